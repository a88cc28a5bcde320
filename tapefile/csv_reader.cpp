/*
 * Cuts a text into records of fields in one pass, keeping just a byte position, a line number and
 * a record count between calls. Next hands each field to ReadQuoted or ReadPlain by its first
 * character; on success both leave the position on the comma, line end or end of text that
 * follows. A refusal is stored and given again from then on, since the position may then stand in
 * the middle of a field.
 */
#include "tapefile/csv_reader.h"

#include <algorithm>
#include <utility>

namespace tallivo::tapefile {
namespace {

// Line breaks in `text`, CR LF counted once.
std::size_t LineBreaks(std::string_view text) {
    std::size_t breaks = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A CR right before an LF is passed over and the LF counts for the pair: "a\r\nb\rc" gives
        // 2.
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
            ++breaks;
        }
    }
    return breaks;
}

}  // namespace

bool CsvReader::AtLineEnd() const {
    return at_ < text_.size() && (text_[at_] == '\r' || text_[at_] == '\n');
}

void CsvReader::PassLineEnd() {
    at_ += text_.substr(at_).starts_with("\r\n") ? 2 : 1;
    ++line_;
}

std::optional<CsvFault> CsvReader::ReadQuoted(std::string& field) {
    const std::size_t opened = line_;
    ++at_;
    for (;;) {
        const std::size_t quote = text_.find('"', at_);
        if (quote == std::string_view::npos) {
            // Back to the line where the quote opened, as earlier parts of the field may have
            // moved line_ on.
            line_ = opened;
            return CsvFault::kUnclosedQuote;
        }
        const std::string_view part = text_.substr(at_, quote - at_);
        // Tested before the part is copied, so that an oversized field is never built.
        if (field.size() + part.size() > kMaxCsvRecordBytes) {
            return CsvFault::kRecordTooLong;
        }
        field += part;
        line_ += LineBreaks(part);
        at_ = quote + 1;
        if (at_ < text_.size() && text_[at_] == '"') {
            field += '"';
            ++at_;
            continue;
        }
        if (at_ < text_.size() && text_[at_] != ',' && !AtLineEnd()) {
            return CsvFault::kTextAfterQuote;
        }
        return std::nullopt;
    }
}

std::optional<CsvFault> CsvReader::ReadPlain(std::string& field) {
    // At the end of the text this gives an empty field, which is how "a," comes to have two.
    const std::size_t end = std::min(text_.find_first_of(",\r\n", at_), text_.size());
    const std::string_view part = text_.substr(at_, end - at_);
    if (part.find('"') != std::string_view::npos) {
        return CsvFault::kStrayQuote;
    }
    if (part.size() > kMaxCsvRecordBytes) {
        return CsvFault::kRecordTooLong;
    }
    field = part;
    at_ = end;
    return std::nullopt;
}

std::variant<CsvRecord, CsvEnd, CsvRefusal> CsvReader::Next() {
    if (refused_) {
        return *refused_;
    }
    if (at_ >= text_.size()) {
        return CsvEnd{};
    }
    if (++records_ > kMaxCsvRecords) {
        refused_ = CsvRefusal{CsvFault::kTooManyRecords, line_};
        return *refused_;
    }
    CsvRecord record{line_, {}};
    const std::size_t start = at_;
    for (;;) {
        std::string field;
        const bool quoted = at_ < text_.size() && text_[at_] == '"';
        if (const std::optional<CsvFault> fault = quoted ? ReadQuoted(field) : ReadPlain(field)) {
            refused_ = CsvRefusal{*fault, *fault == CsvFault::kRecordTooLong ? record.line : line_};
            return *refused_;
        }
        // The field readers bound one field; this bounds the whole record, with its commas and
        // quotes.
        if (at_ - start > kMaxCsvRecordBytes) {
            refused_ = CsvRefusal{CsvFault::kRecordTooLong, record.line};
            return *refused_;
        }
        record.fields.push_back(std::move(field));
        if (at_ < text_.size() && text_[at_] == ',') {
            ++at_;
            continue;
        }
        if (AtLineEnd()) {
            PassLineEnd();
        }
        return record;
    }
}

}  // namespace tallivo::tapefile
