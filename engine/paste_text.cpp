#include "engine/paste_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "engine/number_text.h"

namespace tallivo::engine {
namespace {

using CodePoints = std::vector<char32_t>;
using Range = std::pair<char32_t, char32_t>;

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kMinusSign = 0x2212;

// Unicode 14 general categories, the whole of them (checked against Qt's tables in the
// window's tests).
constexpr std::array<Range, 21> kCurrencySymbols = {{
    {0x0024, 0x0024},   {0x00A2, 0x00A5}, {0x058F, 0x058F}, {0x060B, 0x060B},   {0x07FE, 0x07FF},
    {0x09F2, 0x09F3},   {0x09FB, 0x09FB}, {0x0AF1, 0x0AF1}, {0x0BF9, 0x0BF9},   {0x0E3F, 0x0E3F},
    {0x17DB, 0x17DB},   {0x20A0, 0x20C0}, {0xA838, 0xA838}, {0xFDFC, 0xFDFC},   {0xFE69, 0xFE69},
    {0xFF04, 0xFF04},   {0xFFE0, 0xFFE1}, {0xFFE5, 0xFFE6}, {0x11FDD, 0x11FE0}, {0x1E2FF, 0x1E2FF},
    {0x1ECB0, 0x1ECB0},
}};
constexpr std::array<Range, 7> kSpaceSeparators = {{
    {0x0020, 0x0020},
    {0x00A0, 0x00A0},
    {0x1680, 0x1680},
    {0x2000, 0x200A},
    {0x202F, 0x202F},
    {0x205F, 0x205F},
    {0x3000, 0x3000},
}};

template <std::size_t N>
bool InRanges(const std::array<Range, N>& ranges, char32_t c) {
    const auto* after = std::upper_bound(ranges.begin(), ranges.end(), c,
                                         [](char32_t v, const Range& r) { return v < r.first; });
    return after != ranges.begin() && c <= std::prev(after)->second;
}

// White space in the Unicode sense: the space separators, the ASCII controls tab to
// carriage return, next line, and the line and paragraph separators.
bool IsWhiteSpace(char32_t c) {
    return IsSpaceSeparator(c) || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0x2028 ||
           c == 0x2029;
}

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

// Decodes UTF-8; each byte of a malformed sequence (overlong forms and surrogates
// included) becomes U+FFFD.
CodePoints Decode(std::string_view text) {
    CodePoints out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t c = lead;
        char32_t least = 0;
        if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            c = lead & 0x07U;
            least = 0x10000;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            c = lead & 0x0FU;
            least = 0x800;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
            c = lead & 0x1FU;
            least = 0x80;
        } else if (lead >= 0x80) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        bool whole = i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; whole && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            whole = (next & 0xC0U) == 0x80U;
            c = (c << 6U) | (next & 0x3FU);
        }
        if (!whole || c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

void Encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0U | (c >> 6U));
        out += static_cast<char>(0x80U | (c & 0x3FU));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0U | (c >> 12U));
        out += static_cast<char>(0x80U | ((c >> 6U) & 0x3FU));
        out += static_cast<char>(0x80U | (c & 0x3FU));
    } else {
        out += static_cast<char>(0xF0U | (c >> 18U));
        out += static_cast<char>(0x80U | ((c >> 12U) & 0x3FU));
        out += static_cast<char>(0x80U | ((c >> 6U) & 0x3FU));
        out += static_cast<char>(0x80U | (c & 0x3FU));
    }
}

std::string Encode(const CodePoints& text) {
    std::string out;
    out.reserve(text.size());
    for (const char32_t c : text) {
        Encode(c, out);
    }
    return out;
}

// The first line of `text`, decoded, with the white space around it gone.
CodePoints TrimmedFirstLine(std::string_view text) {
    const std::size_t end = text.find_first_of("\r\n");
    const CodePoints line = Decode(text.substr(0, end));
    const auto first = std::find_if_not(line.begin(), line.end(), IsWhiteSpace);
    const auto last = std::find_if_not(line.rbegin(), line.rend(), IsWhiteSpace).base();
    return first < last ? CodePoints(first, last) : CodePoints{};
}

std::size_t DigitsFrom(const CodePoints& text, std::size_t at) {
    std::size_t n = 0;
    while (at + n < text.size() && IsDigit(text[at + n])) {
        ++n;
    }
    return n;
}

// Whether every `group` mark groups digits: a digit before it, and after it two or three
// digits followed by another mark, or exactly three digits followed by anything else.
bool GroupsDigits(const CodePoints& text, char32_t group) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != group) {
            continue;
        }
        if (i == 0 || !IsDigit(text[i - 1])) {
            return false;
        }
        const std::size_t digits = DigitsFrom(text, i + 1);
        const std::size_t after = i + 1 + digits;
        const bool anotherGroup = after < text.size() && text[after] == group;
        if (anotherGroup ? (digits != 2 && digits != 3) : digits != 3) {
            return false;
        }
    }
    return true;
}

CodePoints WithoutSignsAndSpaces(const CodePoints& line) {
    CodePoints out;
    out.reserve(line.size());
    for (const char32_t c : line) {
        if (IsCurrencySymbol(c) || IsSpaceSeparator(c)) {
            continue;
        }
        out.push_back(c == kMinusSign ? U'-' : c);
    }
    return out;
}

// Takes an accountant's "(12.50)", a trailing "12.50-" or a leading "+" off `text`; true
// when the amount is negative.
bool TakeSign(CodePoints& text) {
    if (text.size() >= 2 && text.front() == U'(' && text.back() == U')') {
        text.erase(text.begin());
        text.pop_back();
        return true;
    }
    if (!text.empty() && text.back() == U'-') {
        text.pop_back();
        return true;
    }
    if (!text.empty() && text.front() == U'+') {
        text.erase(text.begin());
    }
    return false;
}

// Which marks stand for the decimal point and for grouping in `text`.
NumberMarks MarksIn(const CodePoints& text, const NumberMarks& locale) {
    const auto lastComma = std::find(text.rbegin(), text.rend(), U',');
    const auto lastPoint = std::find(text.rbegin(), text.rend(), U'.');
    if (lastComma == text.rend() || lastPoint == text.rend()) {
        return locale;
    }
    // Reverse iterators: the smaller distance from the end is the later mark.
    return lastPoint < lastComma ? NumberMarks{U'.', U','} : NumberMarks{U',', U'.'};
}

}  // namespace

bool IsCurrencySymbol(char32_t c) {
    return InRanges(kCurrencySymbols, c);
}

bool IsSpaceSeparator(char32_t c) {
    return InRanges(kSpaceSeparators, c);
}

std::string CleanPastedText(std::string_view text, const NumberMarks& marks) {
    CodePoints body = WithoutSignsAndSpaces(TrimmedFirstLine(text));
    const bool negative = TakeSign(body);

    NumberMarks used = MarksIn(body, marks);
    const auto groups = std::count(body.begin(), body.end(), used.group);
    const bool hasDecimal = std::find(body.begin(), body.end(), used.decimal) != body.end();
    bool removeGroups = used.group != used.decimal;
    if (groups > 0 && !GroupsDigits(body, used.group)) {
        removeGroups = false;
        if (groups == 1 && !hasDecimal) {
            used.decimal = used.group;  // "1.5" where "." groups: nobody groups one digit
        }
    }

    CodePoints out;
    out.reserve(body.size() + 1);
    if (negative) {
        out.push_back(U'-');
    }
    for (const char32_t c : body) {
        if (c == used.decimal) {
            out.push_back(U'.');
        } else if (!(removeGroups && c == used.group)) {
            out.push_back(c);
        }
    }
    return Encode(out);
}

std::string PasteExcerpt(std::string_view text) {
    const CodePoints line = TrimmedFirstLine(text);
    if (line.size() > kExcerptLength) {
        return Encode(CodePoints(line.begin(), line.begin() + kExcerptLength)) + "…";
    }
    return Encode(line);
}

std::variant<PastedAmount, PasteRefusal> ReadPastedAmount(std::string_view text,
                                                          const NumberMarks& marks) {
    PasteRefusal refusal{PasteFault::kNothing, PasteExcerpt(text)};
    if (refusal.excerpt.empty()) {
        return refusal;
    }
    const std::string cleaned = CleanPastedText(text, marks);
    refusal.fault = PasteFault::kNotANumber;
    // ParseEntry also reads a lone "." as 0 for the point key; a pasted amount needs a digit.
    if (std::none_of(cleaned.begin(), cleaned.end(), [](char c) { return IsDigit(c); })) {
        return refusal;
    }
    const std::optional<double> value = ParseEntry(cleaned);
    if (!value) {
        return refusal;
    }
    if (!std::isfinite(*value)) {
        refusal.fault = PasteFault::kOutOfRange;
        return refusal;
    }
    // A pasted "-0" or "(0.00)" is plain zero: a sign on nothing is no amount.
    const double amount = *value == 0.0 ? 0.0 : *value;
    // The entry holds at most the 15 significant digits the calculator shows; its value is
    // what that text reads as.
    std::optional<std::string> entry = FormatGeneral(amount);
    const std::optional<double> shown = entry ? ParseEntry(*entry) : std::nullopt;
    if (!shown) {
        return refusal;
    }
    return PastedAmount{*shown, std::move(*entry)};
}

}  // namespace tallivo::engine
