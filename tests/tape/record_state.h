#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/calculator.h"
#include "engine/keyboard_map.h"
#include "tape/stored_line.h"
#include "tape/tape_record.h"
#include "tests/support/memory_panel.h"

namespace tallivo::tape::test {

// Everything a run shows and keeps: the tape with its marks and notes, the face, and the
// registers, compared bit for bit.
struct Shown {
    std::vector<std::string> tape;
    std::vector<std::string> parts;  // per line: its kind's number, ':' and its amount
    std::vector<std::string> marks;  // per line: "" none, "new", or "was <text>"
    std::vector<std::string> notes;
    PanelTexts panel;
    engine::Registers registers;
};

inline std::string MarkText(const LineMark* mark) {
    if (mark == nullptr) {
        return "";
    }
    return mark->was ? "was " + *mark->was : "new";
}

inline std::string PartsText(engine::tape_line::LineKind kind, std::string_view amount) {
    return std::to_string(static_cast<int>(kind)) + ':' + std::string(amount);
}

// The parts each line's text shows, as a stored line's are recognised: the parts a record
// keeps from the calculator must be these.
inline std::vector<std::string> PartsSeenIn(const std::vector<std::string>& tape) {
    std::vector<std::string> parts;
    for (const std::string& line : tape) {
        const engine::tape_line::LineKind kind = KindOfStoredLine(line);
        parts.push_back(PartsText(kind, engine::tape_line::AmountIn(line, kind)));
    }
    return parts;
}

inline Shown ShownBy(const TapeRecord& record) {
    Shown shown;
    const TapeModel& tape = record.Tape();
    for (engine::TapeIndex i = 0; i < tape.Size(); ++i) {
        shown.tape.push_back(tape.Text(i));
        shown.parts.push_back(PartsText(tape.Kind(i), tape.Amount(i)));
        shown.marks.push_back(MarkText(tape.Mark(i)));
        const std::string* note = tape.Note(i);
        shown.notes.push_back(note != nullptr ? *note : "");
    }
    shown.panel = record.Panel();
    shown.registers = record.Registers();
    return shown;
}

// A fresh calculator given the record's inputs from the start: the state the record must
// show.  No marks or notes: only what the calculator itself makes.
inline Shown FreshRun(const TapeRecord& record) {
    MemoryPanel panel;
    engine::Calculator calc(panel);
    for (const Input& input : record.Inputs()) {
        switch (input.kind) {
            case InputKind::kKey:
                calc.PressKey(input.value);
                break;
            case InputKind::kSetEntry:
                static_cast<void>(calc.PasteEntry(record.AmountText(input), engine::NumberMarks{}));
                break;
            case InputKind::kDecimals:
                calc.SetDecimals(input.value);
                break;
        }
    }
    Shown shown;
    shown.tape = panel.Tape();
    shown.parts = PartsSeenIn(shown.tape);
    shown.panel = PanelTexts{panel.Entry(), panel.OperatorText(), panel.MemoryText(),
                             panel.MemoryTooltip(), panel.Selected()};
    shown.registers = calc.Registers();
    return shown;
}

inline bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// "" when equal, else the first difference.  Marks and notes count only when `withMarks`.
inline std::string Difference(const Shown& a, const Shown& b, bool withMarks = true) {
    std::ostringstream out;
    if (a.tape != b.tape) {
        out << "tape: " << a.tape.size() << " against " << b.tape.size() << " lines";
        for (std::size_t i = 0; i < std::min(a.tape.size(), b.tape.size()); ++i) {
            if (a.tape[i] != b.tape[i]) {
                out << ", line " << i << " \"" << a.tape[i] << "\" against \"" << b.tape[i] << '"';
                break;
            }
        }
        return out.str();
    }
    for (std::size_t i = 0; i < std::min(a.parts.size(), b.parts.size()); ++i) {
        if (a.parts[i] != b.parts[i]) {
            out << "parts of line " << i << " \"" << a.tape[i] << "\": " << a.parts[i]
                << " against " << b.parts[i];
            return out.str();
        }
    }
    if (withMarks && a.marks != b.marks) {
        return "marks differ";
    }
    if (withMarks && a.notes != b.notes) {
        return "notes differ";
    }
    if (!(a.panel == b.panel)) {
        out << "panel: entry \"" << a.panel.entry << "\"/\"" << b.panel.entry << "\", operator \""
            << a.panel.operatorText << "\"/\"" << b.panel.operatorText << "\", memory \""
            << a.panel.memoryText << "\"/\"" << b.panel.memoryText << "\", tooltip \""
            << a.panel.memoryTooltip << "\"/\"" << b.panel.memoryTooltip << "\", selected "
            << a.panel.selected << '/' << b.panel.selected;
        return out.str();
    }
    const engine::Registers& r = a.registers;
    const engine::Registers& s = b.registers;
    if (!SameBits(r.dblTotal, s.dblTotal) || !SameBits(r.dblFirst, s.dblFirst) ||
        !SameBits(r.dblSecond, s.dblSecond) || !SameBits(r.dblResult, s.dblResult) ||
        !SameBits(r.dblMemory, s.dblMemory) || r.strOp != s.strOp || r.intDP != s.intDP ||
        r.strFormat != s.strFormat) {
        out << "registers: total " << r.dblTotal << '/' << s.dblTotal << ", memory " << r.dblMemory
            << '/' << s.dblMemory << ", result " << r.dblResult << '/' << s.dblResult << ", op "
            << r.strOp << '/' << s.strOp << ", dp " << r.intDP << '/' << s.intDP << ", format "
            << r.strFormat << '/' << s.strFormat;
        return out.str();
    }
    return "";
}

// Runs a script, tokens separated by spaces: a single character is typed through the keyboard
// map ("1", "+", "*", "g", ">"); "00" and "BS" are the 00 and Backspace keys; "@n" chooses
// decimal setting n; "p:TEXT" pastes TEXT with the neutral marks.
template <typename Sink>
void RunScript(Sink& sink, std::string_view script) {
    std::istringstream tokens{std::string(script)};
    std::string token;
    while (tokens >> token) {
        if (token == "00") {
            sink.PressKey(engine::key::kDoubleZero);
        } else if (token == "BS") {
            sink.PressKey(engine::key::kBackspace);
        } else if (token.size() > 1 && token[0] == '@') {
            sink.SetDecimals(static_cast<std::int16_t>(std::stoi(token.substr(1))));
        } else if (token.starts_with("p:")) {
            static_cast<void>(sink.PasteEntry(token.substr(2), engine::NumberMarks{}));
        } else if (const auto key =
                       engine::KeyForCharacter(static_cast<engine::CharCode>(token[0]))) {
            sink.PressKey(*key);
        }
    }
}

// The state a fresh calculator shows after `script`.
inline Shown ScriptRun(std::string_view script) {
    MemoryPanel panel;
    engine::Calculator calc(panel);
    RunScript(calc, script);
    Shown shown;
    shown.tape = panel.Tape();
    shown.parts = PartsSeenIn(shown.tape);
    shown.panel = PanelTexts{panel.Entry(), panel.OperatorText(), panel.MemoryText(),
                             panel.MemoryTooltip(), panel.Selected()};
    shown.registers = calc.Registers();
    return shown;
}

}  // namespace tallivo::tape::test
