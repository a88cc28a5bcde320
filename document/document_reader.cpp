/*
 * Turns the bytes of a saved tape back into a TapeDocument, or into the first fault and the line
 * it was met on. Reader cuts the bytes at line feeds and gives each line to Line, which tries a
 * quick path for keys and then sends the record by its name to the code for base, inputs or
 * attachments. Fields walks along one record and is used up as it goes. The order of records is
 * kept by stage_, baseField_, writer_ and lastAttachment_. A fault ends the reading at once, so no
 * step has to undo what it did to the half-filled document.
 */
#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <tuple>

#include "document/document_format.h"
#include "document/key_names.h"
#include "document/number_fields.h"
#include "document/quoted_text.h"
#include "document/record_names.h"

namespace tallivo::document {
namespace {

using tape::DocumentLine;

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so the two bytes C3 A9 count
// as one character. The text must be valid UTF-8 already; Line sees to that before a note gets
// here, and the escapes ReadQuoted undoes add whole characters.
std::size_t CountCharacters(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
    }));
}

// Takes 0x20 to 0x7E. A tab, a carriage return or a byte from 0x80 up fails here and so gets the
// full checks in Line.
bool IsPrintableAscii(std::string_view line) {
    return std::all_of(line.begin(), line.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20U && byte < 0x7FU;
    });
}

// What a failed step of the reader says; the line number is added where it is caught.
using Fault = std::optional<DocumentFault>;

// The fields of one record after its name, read left to right, each after one space.
class Fields {
  public:
    explicit Fields(std::string_view rest) : rest_(rest) {}

    // The next field up to a space or the end.
    std::optional<std::string_view> Word() {
        if (!Space()) {
            return std::nullopt;
        }
        const std::size_t end = std::min(rest_.find(' '), rest_.size());
        const std::string_view word = rest_.substr(0, end);
        rest_.remove_prefix(end);
        // Two spaces in a row leave an empty word, which counts as a missing field.
        return word.empty() ? std::nullopt : std::optional(word);
    }
    // The rest of the record as one field.
    std::optional<std::string_view> Rest() {
        if (!Space()) {
            return std::nullopt;
        }
        return std::exchange(rest_, {});
    }
    // Takes the space, then lets ReadQuoted move rest_ past the closing quote; what follows the
    // quote stays for the next field or for AtEnd.
    std::optional<std::string> Quoted() {
        if (!Space()) {
            return std::nullopt;
        }
        return ReadQuoted(rest_);
    }
    // Looks without taking anything, so that Attachment can still choose between Word and Quoted.
    [[nodiscard]] bool StartsQuoted() const { return rest_.starts_with(" \""); }
    [[nodiscard]] bool AtEnd() const { return rest_.empty(); }

  private:
    bool Space() {
        if (!rest_.starts_with(' ')) {
            return false;
        }
        rest_.remove_prefix(1);
        return true;
    }

    // What is still unread, starting with the space before the next field.
    std::string_view rest_;
};

class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    std::variant<tape::TapeDocument, DocumentError> Read() {
        if (bytes_.empty()) {
            return DocumentError{0, DocumentFault::kEmpty};
        }
        // Nearly every line of a long document is an input: room for them all at once, rather
        // than copying them at each doubling.
        document_.inputs.reserve(
            static_cast<std::size_t>(std::count(bytes_.begin(), bytes_.end(), '\n')));
        std::size_t at = 0;
        while (at < bytes_.size()) {
            const std::size_t end = bytes_.find('\n', at);
            // Counted before the line is looked at, so that the first line is 1, as DocumentError
            // has it.
            ++number_;
            if (end == std::string_view::npos) {
                // A last line without its line feed: the file was cut short, unless it never
                // was a tape.
                const Fault fault = number_ == 1 ? Header(bytes_.substr(at)) : std::nullopt;
                return DocumentError{fault ? number_ : 0,
                                     fault ? *fault : DocumentFault::kMissingEnd};
            }
            if (const Fault fault = Line(bytes_.substr(at, end - at))) {
                return DocumentError{number_, *fault};
            }
            at = end + 1;
        }
        // Each line was whole and well formed, but the file stops between two lines, before its
        // end record.
        if (!ended_) {
            return DocumentError{0, DocumentFault::kMissingEnd};
        }
        // document_ is a member, so without the move it would be copied into the result. A Reader
        // is therefore good for one Read.
        return std::move(document_);
    }

  private:
    // The part of the file being read. It goes forward: kBase until the twelfth base field,
    // kBaseLines until the base selection, then kInputs.
    enum class Stage { kBase, kBaseLines, kInputs, kEnded };

    static Fault Header(std::string_view line) {
        // The name is tested first, as substr would throw on a line shorter than kFormatName.
        if (!line.starts_with(kFormatName) || !line.substr(kFormatName.size()).starts_with(' ')) {
            return DocumentFault::kNotATape;
        }
        // The limit is the largest 64-bit number, so that a high version is still read as a
        // number: "Tallivo tape 2" and a version too big for 64 bits both end as kNewerVersion,
        // while one that is not a number is kNotATape.
        const ReadNumber version = ReadUnsigned(line.substr(kFormatName.size() + 1),
                                                std::numeric_limits<std::uint64_t>::max());
        if (version.reading == NumberReading::kMalformed) {
            return DocumentFault::kNotATape;
        }
        if (version.reading == NumberReading::kOutOfRange ||
            version.value > static_cast<std::uint64_t>(kFormatVersion)) {
            return DocumentFault::kNewerVersion;
        }
        return version.value == static_cast<std::uint64_t>(kFormatVersion)
                   ? std::nullopt
                   : Fault(DocumentFault::kNotATape);
    }

    Fault Line(std::string_view line) {
        if (number_ == 1) {
            return Header(line);
        }
        // The end record leaves stage_ at kInputs, so this has to come before KeyInput, which
        // would otherwise take a key after the end.
        if (ended_) {
            return DocumentFault::kTextAfterEnd;
        }
        // Needs no UTF-8 check: what follows the record name has to equal a whole key name, and
        // those are plain ASCII.
        if (KeyInput(line)) {
            return std::nullopt;
        }
        // Nearly every line is printable ASCII, which is UTF-8 without a control character.
        if (!IsPrintableAscii(line)) {
            if (!IsUtf8(line)) {
                return DocumentFault::kInvalidUtf8;
            }
            if (HasControlCharacter(line)) {
                return DocumentFault::kControlCharacter;
            }
        }
        // Tested before the record names, so that a header further down, as when two files are
        // joined, gets its own fault rather than one about its first word.
        if (line.starts_with(kFormatName)) {
            return DocumentFault::kSecondHeader;
        }
        const std::size_t space = std::min(line.find(' '), line.size());
        const std::string_view name = line.substr(0, space);
        // Tells a name the format does not have from a known one in the wrong place, which Record
        // finds.
        if (std::find(record::kAll.begin(), record::kAll.end(), name) == record::kAll.end()) {
            return DocumentFault::kUnknownRecord;
        }
        // The space stays in, since Fields expects one before each field.
        Fields fields(line.substr(space));
        Fault fault = Record(name, fields);
        // The one test for text left over, whatever the record, so the methods below need not look
        // for it. A fault of the record itself goes first.
        if (!fault && !fields.AtEnd()) {
            fault = DocumentFault::kMalformedRecord;
        }
        return fault;
    }

    // Nearly every line of a long tape is a key: one that is whole and names a key is taken
    // here, without the general reading below, which every other line goes through.
    bool KeyInput(std::string_view line) {
        const std::size_t name = record::kKey.size();
        // False is not a fault here: the line goes on to the general reading, which names what is
        // wrong. The space keeps out a longer record name that begins with the same letters.
        if (stage_ != Stage::kInputs || !line.starts_with(record::kKey) || line.size() <= name ||
            line[name] != ' ') {
            return false;
        }
        const std::optional<engine::KeyNumber> key = KeyNamed(line.substr(name + 1));
        if (!key) {
            return false;
        }
        document_.inputs.push_back(tape::DocumentInput{tape::InputKind::kKey, *key, 0});
        StartWriter(DocumentLine{document_.inputs.size() - 1, 0});
        return true;
    }

    Fault Record(std::string_view name, Fields& fields) {
        // These may follow a base line or an input, so they are taken before stage_ is looked at;
        // writer_ says whether there is a line for them.
        if (name == record::kMark || name == record::kNote || name == record::kSelected) {
            return Attachment(name, fields);
        }
        if (stage_ == Stage::kBase) {
            return BaseField(name, fields);
        }
        if (name == record::kLine && stage_ == Stage::kBaseLines) {
            std::optional<std::string> text = fields.Quoted();
            if (!text) {
                return DocumentFault::kMalformedRecord;
            }
            document_.base.tape.push_back(std::move(*text));
            // A base line is its own writer: input holds the kBaseLines marker, and ordinal the
            // line's index on the base tape.
            StartWriter(DocumentLine{DocumentLine::kBaseLines,
                                     static_cast<std::uint32_t>(document_.base.tape.size() - 1)});
            return std::nullopt;
        }
        if (name == record::kBaseSelection && stage_ == Stage::kBaseLines) {
            stage_ = Stage::kInputs;
            // The base selection writes no line, so an attachment right after it is misplaced.
            writer_.reset();
            const std::optional<std::string_view> word = fields.Word();
            if (word == record::kNone) {
                document_.base.panel.selected = engine::kNoTapeLine;
                return std::nullopt;
            }
            if (!word) {
                return DocumentFault::kMalformedRecord;
            }
            // With three base lines, 0 to 2 are taken. With none, size() - 1 wraps round to the
            // largest number and lets the 0 of a bad file through, which is why empty() is tested
            // as well and gives kOutOfRange.
            const ReadNumber selected = ReadUnsigned(*word, document_.base.tape.size() - 1);
            if (selected.reading != NumberReading::kRead || document_.base.tape.empty()) {
                return selected.reading == NumberReading::kMalformed
                           ? DocumentFault::kMalformedRecord
                           : DocumentFault::kOutOfRange;
            }
            document_.base.panel.selected = static_cast<engine::TapeIndex>(selected.value);
            return std::nullopt;
        }
        if (stage_ == Stage::kInputs) {
            if (name == record::kEnd) {
                ended_ = true;
                return std::nullopt;
            }
            if (name == record::kKey || name == record::kAmount || name == record::kSetDecimals) {
                return Input(name, fields);
            }
        }
        // Known records at the wrong stage end here, such as a base line after the base selection
        // or an input before it.
        return DocumentFault::kMisplacedRecord;
    }

    // Reads one of the twelve fields that open the base. Each has to come at its place in kOrder,
    // so none can be missing, doubled or moved.
    Fault BaseField(std::string_view name, Fields& fields) {
        static constexpr std::array<std::string_view, 12> kOrder = {
            record::kDecimals, record::kPattern,  record::kPending,         record::kTotal,
            record::kFirst,    record::kSecond,   record::kResult,          record::kMemory,
            record::kEntry,    record::kOperator, record::kMemoryIndicator, record::kMemoryTooltip};
        if (name != kOrder[baseField_]) {
            return DocumentFault::kMisplacedRecord;
        }
        // Once baseField_ is 12 the stage changes and Record no longer calls this method, so
        // kOrder is not read past its end.
        if (++baseField_ == kOrder.size()) {
            stage_ = Stage::kBaseLines;
        }
        engine::Registers& registers = document_.base.registers;
        tape::PanelTexts& panel = document_.base.panel;
        if (name == record::kDecimals) {
            return Decimals(fields, registers.intDP);
        }
        if (name == record::kPattern) {
            std::optional<std::string> pattern = fields.Quoted();
            if (!pattern) {
                return DocumentFault::kMalformedRecord;
            }
            // The text is well formed but has to be one of the known patterns, hence kOutOfRange
            // and not kMalformedRecord.
            if (std::find(record::kPatterns.begin(), record::kPatterns.end(), *pattern) ==
                record::kPatterns.end()) {
                return DocumentFault::kOutOfRange;
            }
            registers.strFormat = std::move(*pattern);
            return std::nullopt;
        }
        if (name == record::kPending) {
            const std::optional<std::string_view> word = fields.Word();
            // A missing word equals no name, so one search covers both that and an unknown name.
            const auto pending =
                std::find_if(record::kPendingNames.begin(), record::kPendingNames.end(),
                             [&](const auto& known) { return known.second == word; });
            if (pending == record::kPendingNames.end()) {
                return DocumentFault::kMalformedRecord;
            }
            registers.strOp = pending->first;
            return std::nullopt;
        }
        for (const auto& [known, value] : {std::pair{record::kTotal, &registers.dblTotal},
                                           {record::kFirst, &registers.dblFirst},
                                           {record::kSecond, &registers.dblSecond},
                                           {record::kResult, &registers.dblResult},
                                           {record::kMemory, &registers.dblMemory}}) {
            if (name == known) {
                // Rest and not Word, as a register is saved as its bits, a space and its decimal
                // text.
                const std::optional<std::string_view> field = fields.Rest();
                const std::optional<double> read = field ? ReadRegister(*field) : std::nullopt;
                if (!read) {
                    return DocumentFault::kMalformedRecord;
                }
                *value = *read;
                return std::nullopt;
            }
        }
        for (const auto& [known, text] : {std::pair{record::kEntry, &panel.entry},
                                          {record::kOperator, &panel.operatorText},
                                          {record::kMemoryIndicator, &panel.memoryText},
                                          {record::kMemoryTooltip, &panel.memoryTooltip}}) {
            if (name == known) {
                std::optional<std::string> read = fields.Quoted();
                if (!read) {
                    return DocumentFault::kMalformedRecord;
                }
                *text = std::move(*read);
                return std::nullopt;
            }
        }
        // Each name in kOrder has a branch above; one added there without a branch would end here.
        return DocumentFault::kMisplacedRecord;
    }

    // Shared by the base field and the decimals input, so both take 0 to engine::kFloat. A missing
    // word becomes a default ReadNumber, whose reading is kMalformed.
    static Fault Decimals(Fields& fields, std::int16_t& decimals) {
        const std::optional<std::string_view> word = fields.Word();
        const ReadNumber read =
            word ? ReadUnsigned(*word, static_cast<std::uint64_t>(engine::kFloat)) : ReadNumber{};
        if (read.reading != NumberReading::kRead) {
            return read.reading == NumberReading::kMalformed ? DocumentFault::kMalformedRecord
                                                             : DocumentFault::kOutOfRange;
        }
        decimals = static_cast<std::int16_t>(read.value);
        return std::nullopt;
    }

    Fault Input(std::string_view name, Fields& fields) {
        tape::DocumentInput input;
        if (name == record::kKey) {
            // A key gets here when KeyInput passed it over: its name is missing or unknown, or
            // more text follows it. Of "5 6" the 5 is taken here, and Line then finds the 6 left
            // over.
            const std::optional<std::string_view> word = fields.Word();
            if (!word) {
                return DocumentFault::kMalformedRecord;
            }
            const std::optional<engine::KeyNumber> key = KeyNamed(*word);
            if (!key) {
                return DocumentFault::kUnknownKey;
            }
            input.value = *key;
        } else if (name == record::kAmount) {
            std::optional<std::string> amount = fields.Quoted();
            if (!amount) {
                return DocumentFault::kMalformedRecord;
            }
            // AppendAmount adds the input to document_.inputs itself, hence the return before the
            // push_back below. Whether the text is an amount is not judged here.
            document_.AppendAmount(std::move(*amount));
            StartWriter(DocumentLine{document_.inputs.size() - 1, 0});
            return std::nullopt;
        } else {
            input.kind = tape::InputKind::kDecimals;
            if (const Fault fault = Decimals(fields, input.value)) {
                return fault;
            }
        }
        document_.inputs.push_back(input);
        StartWriter(DocumentLine{document_.inputs.size() - 1, 0});
        return std::nullopt;
    }

    // Makes a base line or an input the one that the next attachments belong to, and starts their
    // order anew.
    void StartWriter(DocumentLine line) {
        writer_ = line;
        lastAttachment_.reset();
    }

    Fault Attachment(std::string_view name, Fields& fields) {
        if (!writer_) {
            return DocumentFault::kMisplacedRecord;
        }
        const std::optional<std::string_view> word = fields.Word();
        const bool base = writer_->input == DocumentLine::kBaseLines;
        // A base line is a single line, so 0 is the one ordinal it takes. An input may name any
        // 32-bit ordinal; whether it wrote such a line is not known here.
        const ReadNumber ordinal =
            word ? ReadUnsigned(*word, base ? 0 : std::numeric_limits<std::uint32_t>::max())
                 : ReadNumber{};
        if (ordinal.reading != NumberReading::kRead) {
            return ordinal.reading == NumberReading::kMalformed ? DocumentFault::kMalformedRecord
                                                                : DocumentFault::kOutOfRange;
        }
        const int rank = name == record::kMark ? 0 : name == record::kNote ? 1 : 2;
        // Places compare by ordinal, then rank, and have to rise. Mark 0, note 0, mark 1 are
        // (0,0), (0,1), (1,0) and pass; a note 0 after them is (0,1) again and fails, as does the
        // same place twice. The document has one selection, so a second one fails under whatever
        // line it stands.
        const auto place = std::pair{ordinal.value, rank};
        if ((lastAttachment_ && place <= *lastAttachment_) || (rank == 2 && document_.selected)) {
            return DocumentFault::kAttachmentOrder;
        }
        lastAttachment_ = place;
        DocumentLine line = *writer_;
        // For a base line, line.ordinal is already its index on the base tape, which the 0 just
        // read must not replace.
        if (!base) {
            line.ordinal = static_cast<std::uint32_t>(ordinal.value);
        }
        if (rank == 2) {
            document_.selected = line;
            return std::nullopt;
        }
        // A mark carries either a quoted text or the word kNewLine for a line that had no text
        // before. Empty quotes are still a text and make a different mark.
        if (rank == 0 && !fields.StartsQuoted()) {
            if (fields.Word() != record::kNewLine) {
                return DocumentFault::kMalformedRecord;
            }
            document_.marks.push_back(tape::DocumentMark{line, tape::LineMark{}});
            return std::nullopt;
        }
        std::optional<std::string> text = fields.Quoted();
        if (!text || (rank == 1 && text->empty())) {
            return DocumentFault::kMalformedRecord;
        }
        // Counted after the escapes are undone, so a \n in the file is one character.
        if (rank == 1 && CountCharacters(*text) > tape::kNoteMaxCharacters) {
            return DocumentFault::kNoteTooLong;
        }
        if (rank == 0) {
            document_.marks.push_back(tape::DocumentMark{line, tape::LineMark{std::move(*text)}});
        } else {
            document_.notes.push_back(tape::DocumentNote{line, std::move(*text)});
        }
        return std::nullopt;
    }

    std::string_view bytes_;
    std::size_t number_ = 0;
    tape::TapeDocument document_;
    Stage stage_ = Stage::kBase;
    // Index in kOrder of the base field that has to come next.
    std::size_t baseField_ = 0;
    bool ended_ = false;
    // Empty until the first base line, and again from the base selection to the first input.
    std::optional<DocumentLine> writer_;
    // Ordinal and rank of the last attachment of writer_; empty while it has none.
    std::optional<std::pair<std::uint64_t, int>> lastAttachment_;
};

}  // namespace

std::variant<tape::TapeDocument, DocumentError> ReadDocument(std::string_view bytes) {
    return Reader(bytes).Read();
}

}  // namespace tallivo::document
