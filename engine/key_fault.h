#pragma once

namespace tallivo::engine {

// What a key press does with an exception that escaped its action or its tape follow.  It
// runs inside the handler, so it can look at the exception in flight.  There are two
// definitions and a program links one of them:
//  - tallivo_engine, the calculator people use: the fault is skipped, and the key press goes
//    on as after a failed step;
//  - tallivo_engine_checked, for the tests and the fuzzer: anything but std::bad_alloc is a
//    bug, so it aborts with the exception's what() instead of hiding.
void HandleKeyFault() noexcept;

}  // namespace tallivo::engine
