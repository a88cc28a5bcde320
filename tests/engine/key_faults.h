#pragma once

// Exceptions thrown into a key press from outside the engine's own code: the tape's append,
// the tape follow's select, and the print hook.  Shared by the tests of both fault handlings.

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "engine/calculator.h"
#include "engine/panel.h"

namespace tallivo::test {

enum class FaultSite { kAppendTapeLine, kSelectTapeLine, kPrintHook };

struct KeyFault {
    const char* name;
    FaultSite site;
    void (*raise)();
    const char* message;  // what the exception's what() says; "" for a non-standard one
};

inline void PrintTo(const KeyFault& fault, std::ostream* os) {
    *os << fault.name;
}

// Bugs: the checked engine aborts on them, the shipped one skips them.
inline const KeyFault kBugFaults[] = {
    {"OutOfRangeFromTape", FaultSite::kAppendTapeLine,
     [] { throw std::out_of_range("tape line 3 of 2"); }, "tape line 3 of 2"},
    {"RuntimeErrorFromTapeFollow", FaultSite::kSelectTapeLine,
     [] { throw std::runtime_error("tape view gone"); }, "tape view gone"},
    {"BadFunctionCallFromPrintHook", FaultSite::kPrintHook, [] { throw std::bad_function_call(); },
     "bad_function_call"},
    {"NonStandardFromPrintHook", FaultSite::kPrintHook, [] { throw 42; }, ""},
};

// Running out of memory: both engines skip it.
inline const KeyFault kOutOfMemoryFaults[] = {
    {"OutOfMemoryInTape", FaultSite::kAppendTapeLine, [] { throw std::bad_alloc(); },
     "std::bad_alloc"},
    {"OutOfMemoryInTapeFollow", FaultSite::kSelectTapeLine, [] { throw std::bad_alloc(); },
     "std::bad_alloc"},
    {"OutOfMemoryInPrintHook", FaultSite::kPrintHook, [] { throw std::bad_alloc(); },
     "std::bad_alloc"},
};

// A panel with a two-line tape whose append or select raises the fault, as chosen.
class FaultyPanel final : public engine::Panel {
  public:
    explicit FaultyPanel(const KeyFault& fault) : fault_(fault) {}

    [[nodiscard]] std::string ReadEntry() const override { return "5"; }
    void WriteEntry(std::string_view /*text*/) override {}
    void WriteOperator(std::string_view /*text*/) override {}
    void WriteMemoryIndicator(std::string_view /*text*/) override {}
    void WriteMemoryTooltip(std::string_view /*text*/) override {}
    void AppendTapeLine(engine::tape_line::LineKind /*kind*/,
                        std::string_view /*amount*/) override {
        if (fault_.site == FaultSite::kAppendTapeLine) {
            fault_.raise();
        }
    }
    void ClearTape() override {}
    [[nodiscard]] engine::TapeIndex CountTapeLines() const override { return 2; }
    void SelectTapeLine(engine::TapeIndex index) override {
        if (fault_.site == FaultSite::kSelectTapeLine) {
            fault_.raise();
        }
        selected = index;
    }
    [[nodiscard]] std::string ReadSelectedTapeLine() const override { return ""; }

    engine::TapeIndex selected = engine::kNoTapeLine;

  private:
    const KeyFault& fault_;
};

// A calculator on a faulty panel, with a print hook that raises the fault if it is the
// hook's.  TypeFaultyKey types the character of a key that reaches the fault and gives the
// character code as TranslateKey leaves it.
struct FaultyMachine {
    explicit FaultyMachine(const KeyFault& fault) : panel(fault), site(fault.site) {
        calc.SetDecimals(engine::kFloat);  // + writes its line even for an empty entry
        if (fault.site == FaultSite::kPrintHook) {
            calc.SetPrintHook(fault.raise);
        }
    }

    engine::CharCode TypeFaultyKey() {
        engine::CharCode code = site == FaultSite::kAppendTapeLine ? '+'
                                : site == FaultSite::kPrintHook    ? 'p'
                                                                   : '5';
        calc.TranslateKey(code);
        return code;
    }

    FaultyPanel panel;
    engine::Calculator calc{panel};
    FaultSite site;
};

}  // namespace tallivo::test
