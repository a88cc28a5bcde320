/*
 * Turns text into a quoted form that fits on one line and back again, and checks bytes for UTF-8
 * and for control characters. ReadQuoted takes an escape just in the spelling AppendQuoted gives
 * it, so that a text has one written form. It does not look for bad UTF-8 or raw control
 * characters itself: the document reader rules them out for the whole line first.
 */
#include "document/quoted_text.h"

namespace tallivo::document {
namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";

// The second byte of a C1 control character, whose first is 0xC2.
bool IsC1Second(unsigned char c) {
    return c >= 0x80U && c <= 0x9FU;
}

// Lower-case digits alone: "1b" gives 1 * 16 + 11 = 27. An empty or short piece gives a value too,
// so the callers test the length. They pass four digits at most, which fits an unsigned.
std::optional<unsigned> HexValue(std::string_view digits) {
    unsigned value = 0;
    for (const char c : digits) {
        const std::size_t at = kHexDigits.find(c);
        if (at == std::string_view::npos) {
            return std::nullopt;
        }
        value = value * 16 + static_cast<unsigned>(at);
    }
    return value;
}

// Highest digit first: 27 in two digits is shifted by 4 and then 0, giving "1b". shift is signed
// so that the loop can end below 0.
void AppendHex(std::string& out, unsigned value, int digits) {
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
        out += kHexDigits[(value >> static_cast<unsigned>(shift)) & 0xFU];
    }
}

}  // namespace

void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Here continue goes on to the next byte, while break leads to the tests below the switch.
        switch (c) {
            case '"':
                out += "\\\"";
                continue;
            case '\\':
                out += "\\\\";
                continue;
            case '\n':
                out += "\\n";
                continue;
            case '\t':
                out += "\\t";
                continue;
            case '\r':
                out += "\\r";
                continue;
            default:
                break;
        }
        if (c < 0x20U || c == 0x7FU) {
            out += "\\x";
            AppendHex(out, c, 2);
        } else if (c == 0xC2U && i + 1 < text.size() &&
                   IsC1Second(static_cast<unsigned char>(text[i + 1]))) {
            out += "\\u00";
            AppendHex(out, static_cast<unsigned char>(text[++i]), 2);
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
}

// Takes one quoted text off the front of rest; on failure rest stays as it was. From "a\tb" 7 it
// returns a, tab, b and leaves the space and the 7.
std::optional<std::string> ReadQuoted(std::string_view& rest) {
    if (rest.empty() || rest.front() != '"') {
        return std::nullopt;
    }
    std::string text;
    std::size_t i = 1;
    while (true) {
        // The plain stretch up to the next quote or escape is taken whole.
        const std::size_t stop = rest.find_first_of("\"\\", i);
        if (stop == std::string_view::npos) {
            return std::nullopt;
        }
        text.append(rest.substr(i, stop - i));
        i = stop;
        if (rest[i] == '"') {
            break;
        }
        if (i + 1 >= rest.size()) {
            return std::nullopt;
        }
        const char kind = rest[i + 1];
        // i is now at most rest.size(), so the substr calls below cannot throw. They may give
        // fewer digits than asked for, hence the size tests.
        i += 2;
        switch (kind) {
            case '"':
            case '\\':
                text += kind;
                break;
            case 'n':
                text += '\n';
                break;
            case 't':
                text += '\t';
                break;
            case 'r':
                text += '\r';
                break;
            case 'x': {
                // \x1b passes; \x41 and \x0a do not, as AppendQuoted writes those as A and \n.
                const std::optional<unsigned> value = HexValue(rest.substr(i, 2));
                // Only what has no shorter form.
                if (rest.size() < i + 2 || !value || (*value >= 0x20U && *value != 0x7FU) ||
                    *value == '\n' || *value == '\t' || *value == '\r') {
                    return std::nullopt;
                }
                text += static_cast<char>(*value);
                i += 2;
                break;
            }
            case 'u': {
                const std::optional<unsigned> value = HexValue(rest.substr(i, 4));
                if (rest.size() < i + 4 || !value || *value < 0x80U || *value > 0x9FU) {
                    return std::nullopt;
                }
                text += static_cast<char>(0xC2U);
                text += static_cast<char>(*value);
                i += 4;
                break;
            }
            default:
                return std::nullopt;
        }
    }
    rest.remove_prefix(i + 1);
    return text;
}

bool IsUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80U) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        unsigned low = 0x80U;   // the bounds of the second byte, which rule out overlong
        unsigned high = 0xBFU;  // forms, surrogates and code points past U+10FFFF
        // C0 and C1 could start nothing but overlong forms, so two-byte leads begin at C2.
        if (lead >= 0xC2U && lead <= 0xDFU) {
            length = 2;
        } else if (lead >= 0xE0U && lead <= 0xEFU) {
            length = 3;
            // E0 80 80 would be an overlong U+0000 and ED A0 80 the surrogate U+D800; both fail on
            // their second byte.
            low = lead == 0xE0U ? 0xA0U : 0x80U;
            high = lead == 0xEDU ? 0x9FU : 0xBFU;
        } else if (lead >= 0xF0U && lead <= 0xF4U) {
            length = 4;
            // After F0 the second byte has to be 0x90 or more to reach U+10000, after F4 0x8F or
            // less to stay within U+10FFFF.
            low = lead == 0xF0U ? 0x90U : 0x80U;
            high = lead == 0xF4U ? 0x8FU : 0xBFU;
        } else {
            return false;
        }
        // A character cut off at the end fails here, before bytes past the end are read.
        if (i + length > bytes.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(bytes[i + k]);
            const unsigned min = k == 1 ? low : 0x80U;
            const unsigned max = k == 1 ? high : 0xBFU;
            if (c < min || c > max) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

// Expects valid UTF-8, where C2 is a lead byte wherever it stands, so the pair test cannot mistake
// the middle of another character for a control. Escapes are printable ASCII and do not count.
bool HasControlCharacter(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20U || c == 0x7FU ||
            (c == 0xC2U && i + 1 < text.size() &&
             IsC1Second(static_cast<unsigned char>(text[i + 1])))) {
            return true;
        }
    }
    return false;
}

}  // namespace tallivo::document
