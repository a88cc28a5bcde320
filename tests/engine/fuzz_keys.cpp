// libFuzzer target: arbitrary streams of typed characters, key numbers and decimal settings.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "invariants.h"
#include "key_events.h"

// Splits the input into three-byte events, a tag and a little-endian 16-bit value, runs each on
// one calculator and aborts on the first broken invariant, which libFuzzer reports as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tallivo;
    MemoryPanel panel;
    engine::Calculator calc(panel);
    // Printing moves the selection to the first line, so the checker also sees whether the key
    // press returns it to the last.
    calc.SetPrintHook([&panel] { panel.SelectTapeLine(0); });
    test::InvariantChecker invariants;
    for (std::size_t i = 0; i + 3 <= size; i += 3) {
        const auto raw = static_cast<std::uint16_t>(data[i + 1] | (data[i + 2] << 8));
        test::RunEvent(calc, data[i], raw);
        const std::string broken = invariants.Broken(calc, panel);
        if (!broken.empty()) {
            std::fprintf(stderr, "invariant broken after event %zu: %s\n", i / 3, broken.c_str());
            std::abort();
        }
    }
    return 0;
}
