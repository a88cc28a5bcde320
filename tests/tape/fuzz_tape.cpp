// libFuzzer target: arbitrary streams of keys, pastes, corrections, notes, undo and redo on a
// tape record.  After each, the record must equal the fuzzer's own list of what it typed,
// corrected by the fuzzer and typed afresh, and a fresh run of its own inputs; an edit must
// undo and redo exactly.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "record_operations.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tallivo::tape;
    if (size == 0) {
        return 0;
    }
    // The first byte chooses how often the record keeps a checkpoint, so replays start at
    // every distance from a splice.
    TapeRecord record({}, 1 + data[0] % 16);
    test::TypedWork work;
    for (std::size_t i = 1; i + 3 <= size; i += 3) {
        const auto raw = static_cast<std::uint16_t>(data[i + 1] | (data[i + 2] << 8));
        const std::string broken = test::RunAndCheck(record, work, data[i], raw).broken;
        if (!broken.empty()) {
            std::fprintf(stderr, "broken after operation %zu: %s\n", i / 3, broken.c_str());
            std::abort();
        }
    }
    return 0;
}
