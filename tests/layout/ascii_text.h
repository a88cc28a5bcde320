#pragma once

#include <string>
#include <string_view>

#include "layout/tape_line.h"

// The tests' tape texts are ASCII, with "..." standing for the ellipsis that shortens an amount.
namespace tallivo::layout::test {

inline std::string Narrow(std::u16string_view text) {
    std::string narrow;
    for (const char16_t c : text) {
        narrow += c == kEllipsis ? std::string("...") : std::string(1, static_cast<char>(c));
    }
    return narrow;
}

inline std::u16string Wide(std::string_view text) {
    std::u16string wide;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i, 3) == "...") {
            wide += kEllipsis;
            i += 2;
        } else {
            wide += static_cast<char16_t>(text[i]);
        }
    }
    return wide;
}

}  // namespace tallivo::layout::test
