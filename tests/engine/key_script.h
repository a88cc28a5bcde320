#pragma once

#include <charconv>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/calculator.h"

namespace tallivo::test {

// Runs a script of key presses, tokens separated by spaces:
//   a single character is typed (TranslateKey), e.g. "1", "+", "g";
//   "00" clicks the 00 key, which has no character;
//   "BS", "CR" and "ESC" type Backspace, Enter and Escape;
//   "#n" presses key number n; "@n" chooses decimal setting n.
inline void RunScript(engine::Calculator& calc, std::string_view script) {
    std::istringstream tokens{std::string(script)};
    std::string token;
    while (tokens >> token) {
        auto number = [&token] {
            int value = 0;
            std::from_chars(token.data() + 1, token.data() + token.size(), value);
            return static_cast<std::int16_t>(value);
        };
        engine::CharCode code = 0;
        if (token == "00") {
            calc.PressKey(engine::key::kDoubleZero);
            continue;
        }
        if (token.size() > 1 && token[0] == '#') {
            calc.PressKey(number());
            continue;
        }
        if (token.size() > 1 && token[0] == '@') {
            calc.SetDecimals(number());
            continue;
        }
        if (token == "BS") {
            code = 8;
        } else if (token == "CR") {
            code = 13;
        } else if (token == "ESC") {
            code = 27;
        } else {
            code = static_cast<unsigned char>(token[0]);
        }
        calc.TranslateKey(code);
    }
}

}  // namespace tallivo::test
