#pragma once

#include <string>
#include <string_view>
#include <variant>

// Reading an amount out of pasted text: what a user copies from a bank statement, a
// spreadsheet or a web page ("$1,234.50", "1.234,50 €", "(12.50)") made into an entry.
namespace tallivo::engine {

// The marks the user's locale writes in numbers, as Unicode code points.
struct NumberMarks {
    char32_t decimal = U'.';
    char32_t group = U',';
};

enum class PasteFault {
    kNothing,     // no text, or only white space
    kNotANumber,  // no number once cleaned up
    kOutOfRange,  // a number beyond the largest a register holds
    kTapeFull,    // the tape holds as many amounts as it can (tape::kMaxAmounts)
};

// Why a paste was refused, with the start of the pasted line to show in a note.
struct PasteRefusal {
    PasteFault fault = PasteFault::kNothing;
    std::string excerpt;  // the first line, trimmed, at most kExcerptLength characters and "…"
};

inline constexpr std::size_t kExcerptLength = 24;

// The excerpt a refusal of `text` shows.
[[nodiscard]] std::string PasteExcerpt(std::string_view text);

// The clean-up alone, on UTF-8 text; its result is what ParseEntry is asked to read.
//  - only the first line counts, and white space around it goes;
//  - currency symbols (Unicode category Sc) and spaces of every kind (category Zs: the
//    no-break, thin and narrow no-break spaces too) go wherever they stand;
//  - "(12.50)" and "12.50-" become "-12.50"; a "+" in front goes; U+2212 MINUS SIGN is "-";
//  - where both "," and "." occur, the last of them is the decimal mark and the other is
//    grouping; otherwise the locale's marks hold;
//  - grouping goes only where it groups digits: each mark after a digit and before two or
//    three digits, the last before exactly three.  A single mark that groups nothing, as
//    in "1.5" where "." groups, is the decimal mark; any other stray mark stays, so the
//    text is refused rather than read as a different amount;
//  - the decimal mark becomes ".".
// Every other character stays as it is (invalid UTF-8 becomes U+FFFD).
[[nodiscard]] std::string CleanPastedText(std::string_view text, const NumberMarks& marks);

// A pasted amount, in the form the calculator writes numbers (FormatGeneral: at most 15
// significant digits), and the value that text reads as.
struct PastedAmount {
    double value = 0.0;
    std::string entry;
};

// The cleaned text when it holds digits and ParseEntry reads it as a finite number.
[[nodiscard]] std::variant<PastedAmount, PasteRefusal> ReadPastedAmount(std::string_view text,
                                                                        const NumberMarks& marks);

// Unicode general categories the clean-up needs, for code points of any plane.
[[nodiscard]] bool IsCurrencySymbol(char32_t c);  // Sc
[[nodiscard]] bool IsSpaceSeparator(char32_t c);  // Zs

}  // namespace tallivo::engine
