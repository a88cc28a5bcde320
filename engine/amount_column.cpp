/*
 * Splits text into lines and reads one amount from each, giving back either the whole list or a
 * single refusal. ReadAmountColumn drops the byte order mark, then passes each line that LineAt
 * cuts to ReadColumnAmount, which checks its size and line breaks before ReadPastedAmount reads
 * it. LineAt returns views into the caller's text, so that text must stay alive during the read.
 */
#include "engine/amount_column.h"

#include <utility>

namespace tallivo::engine {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The line at `at` of `text`, and where the next one starts.
std::pair<std::string_view, std::size_t> LineAt(std::string_view text, std::size_t at) {
    const std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) {
        return {text.substr(at), text.size()};
    }
    // CR LF must count as one break, or its LF would give an extra blank line and shift later line
    // numbers. In "5\r\n7" the break is at 1 and the next line starts at 3.
    const bool crLf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    return {text.substr(at, end - at), end + (crLf ? 2 : 1)};
}

}  // namespace

std::string_view WithoutByteOrderMark(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    return text;
}

std::variant<PastedAmount, PasteRefusal> ReadColumnAmount(std::string_view text,
                                                          const NumberMarks& marks) {
    // Checked first, so the search and the reading below see at most 1024 bytes.
    if (text.size() > kMaxAmountLineBytes) {
        return PasteRefusal{PasteFault::kNotANumber,
                            PasteExcerpt(text.substr(0, kMaxAmountLineBytes))};
    }
    // A paste reads its first line only; here the rest would be dropped unseen.
    if (text.find_first_of("\r\n") != std::string_view::npos) {
        return PasteRefusal{PasteFault::kNotANumber, PasteExcerpt(text)};
    }
    return ReadPastedAmount(text, marks);
}

std::variant<std::vector<PastedAmount>, ColumnRefusal> ReadAmountColumn(std::string_view text,
                                                                        const NumberMarks& marks) {
    text = WithoutByteOrderMark(text);
    std::vector<PastedAmount> amounts;
    bool headerPassed = false;
    std::size_t lineNumber = 0;
    for (std::size_t at = 0; at < text.size();) {
        const auto [line, next] = LineAt(text, at);
        at = next;
        ++lineNumber;
        std::variant<PastedAmount, PasteRefusal> read = ReadColumnAmount(line, marks);
        if (auto* amount = std::get_if<PastedAmount>(&read)) {
            // Tested before the push: amount 100000 is kept, and only a further amount refuses the
            // column.
            if (amounts.size() == kMaxColumnAmounts) {
                return ColumnRefusal{ColumnFault::kTooMany, lineNumber, {}};
            }
            amounts.push_back(std::move(*amount));
            headerPassed = true;
            continue;
        }
        auto& refusal = std::get<PasteRefusal>(read);
        // A blank line leaves headerPassed alone, so a header may follow blank lines.
        if (refusal.fault == PasteFault::kNothing) {
            continue;
        }
        if (headerPassed) {
            return ColumnRefusal{ColumnFault::kNotAnAmount, lineNumber, std::move(refusal)};
        }
        headerPassed = true;
    }
    if (amounts.empty()) {
        return ColumnRefusal{};
    }
    return amounts;
}

}  // namespace tallivo::engine
