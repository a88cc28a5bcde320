// Tests and fuzzer: a fault inside a key press is a bug and must surface, with its message.
// Running out of memory is no bug of ours and is still skipped.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

#include "engine/key_fault.h"

namespace tallivo::engine {

void HandleKeyFault() noexcept {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tallivo: exception in a key press: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "tallivo: exception in a key press: no std::exception\n");
    }
    std::abort();
}

}  // namespace tallivo::engine
