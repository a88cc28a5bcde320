#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Comma-separated values as RFC 4180 has them, read one record at a time, so that a file of
// millions of rows is never held as fields all at once.
namespace tallivo::tapefile {

// A record longer than this is refused: a row of a statement or a spreadsheet is a few
// hundred bytes, and a quote left open would otherwise make the rest of the file one field.
inline constexpr std::size_t kMaxCsvRecordBytes = std::size_t{64} << 10U;
// More records than this are refused, whatever they hold.
inline constexpr std::size_t kMaxCsvRecords = 1'000'000;

enum class CsvFault {
    kUnclosedQuote,   // a quoted field runs to the end of the text
    kStrayQuote,      // a double quote inside a field that does not start with one
    kTextAfterQuote,  // after a closing quote, something else than a comma or a line end
    kRecordTooLong,   // more than kMaxCsvRecordBytes
    kTooManyRecords,  // more than kMaxCsvRecords
};

struct CsvRefusal {
    CsvFault fault = CsvFault::kUnclosedQuote;
    std::size_t line = 0;  // 1-based; for an unclosed quote, the line it opens on
};

struct CsvRecord {
    std::size_t line = 0;  // 1-based, the line the record starts on
    std::vector<std::string> fields;
};

// After the last record.
struct CsvEnd {};

// Fields are separated by commas; a field in double quotes may hold commas, line breaks and
// doubled quotes, which stand for one.  Records end at CR LF, LF or CR, and the last may
// have no line end.  An empty line is a record of one empty field.
class CsvReader {
  public:
    explicit CsvReader(std::string_view text) : text_(text) {}

    // The next record; after the last one or a refusal, the same again on every call.
    [[nodiscard]] std::variant<CsvRecord, CsvEnd, CsvRefusal> Next();

  private:
    [[nodiscard]] std::optional<CsvFault> ReadQuoted(std::string& field);
    [[nodiscard]] std::optional<CsvFault> ReadPlain(std::string& field);
    [[nodiscard]] bool AtLineEnd() const;
    // Passes the line end at the reading position.
    void PassLineEnd();

    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t line_ = 1;
    std::size_t records_ = 0;
    std::optional<CsvRefusal> refused_;
};

}  // namespace tallivo::tapefile
