#include "tapefile/tape_text.h"

#include <array>
#include <utility>

#include "engine/tape_line.h"

namespace tallivo::tapefile {
namespace {

// Each amount line's prefix, with the operation the table shows for it.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kOperations{{
    {tape_line::kAdd, "+"},
    {tape_line::kSubtract, "-"},
    {tape_line::kFactor, "*"},
    {tape_line::kDivisor, "/"},
    {tape_line::kResult, "="},
    {tape_line::kSubTotal, "ST"},
    {tape_line::kGrandTotal, "GT"},
}};

constexpr std::string_view kRecordEnd = "\r\n";

void AppendField(std::string& csv, std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        csv += field;
        return;
    }
    csv += '"';
    for (const char c : field) {
        if (c == '"') {
            csv += '"';
        }
        csv += c;
    }
    csv += '"';
}

}  // namespace

std::string TapeText(const std::vector<std::string>& lines) {
    std::string text;
    std::size_t size = 0;
    for (const std::string& line : lines) {
        size += line.size() + 1;
    }
    text.reserve(size);
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

std::optional<TapeRow> RowOfLine(std::string_view line) {
    if (line.empty() || line == tape_line::kSeparator) {
        return std::nullopt;
    }
    for (const auto& [prefix, operation] : kOperations) {
        if (line.starts_with(prefix)) {
            return TapeRow{std::string(operation), std::string(line.substr(prefix.size()))};
        }
    }
    return TapeRow{std::string(line), {}};
}

std::string TapeCsv(const std::vector<std::string>& lines) {
    std::string csv = "Operation,Amount";
    csv += kRecordEnd;
    for (const std::string& line : lines) {
        if (const auto row = RowOfLine(line)) {
            AppendField(csv, row->operation);
            csv += ',';
            AppendField(csv, row->amount);
            csv += kRecordEnd;
        }
    }
    return csv;
}

}  // namespace tallivo::tapefile
