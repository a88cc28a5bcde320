// The saved tape's text: what is written reads back as the same tape, byte for byte the same
// when written again, and anything else is refused with the line that is wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "document/document_format.h"
#include "saved_tapes.h"

namespace tallivo::document::test {
namespace {

// The line feeds are dropped, and a text that ends in one gives no empty line after it, so the
// number of lines equals the number of line feeds in a written document.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// One tape, given as two scripts for SavedTape. `name` becomes part of the test's name, so it has
// to be unique and made of letters and digits.
struct RoundTrip {
    const char* name;
    const char* base;
    const char* typed;
};

// GoogleTest finds this by the argument's type and names the row in its output instead of dumping
// the bytes of the struct.
void PrintTo(const RoundTrip& c, std::ostream* os) {
    *os << c.name;
}

class DocumentRoundTrip : public testing::TestWithParam<RoundTrip> {};

// Takes the tape through the text twice: once as a document read back, and once more through a
// TapeRecord that opens it and gives a document again. The second way shows that a record built
// from the file holds everything the file said, not just that the reader and the writer agree with
// each other.
TEST_P(DocumentRoundTrip, ReadsBackTheSameTapeAndWritesTheSameBytes) {
    const tape::TapeDocument document = SavedTape(GetParam().base, GetParam().typed);
    const std::string written = WriteDocument(document);
    // Writing the same document twice catches output that hangs on anything but the document.
    EXPECT_EQ(WriteDocument(document), written);
    const auto read = ReadDocument(written);
    // The message is evaluated only when the assertion fails, that is when the variant holds the
    // error, so std::get<DocumentError> cannot throw on a good read.
    ASSERT_TRUE(std::holds_alternative<tape::TapeDocument>(read))
        << "line " << std::get<DocumentError>(read).line << ": "
        << FaultText(std::get<DocumentError>(read).fault) << "\n"
        << written;
    EXPECT_TRUE(std::get<tape::TapeDocument>(read) == document) << written;
    // The bytes are compared besides the documents, so a difference that operator== does not see
    // still fails here.
    EXPECT_EQ(WriteDocument(std::get<tape::TapeDocument>(read)), written);

    tape::TapeRecord opened;
    // Open gives back no value when it took the document.
    ASSERT_EQ(opened.Open(std::get<tape::TapeDocument>(read)), std::nullopt);
    EXPECT_EQ(WriteDocument(tape::DocumentOf(opened)), written);
}

// The rows cover an empty tape, each of the two scripts without the other, and both together. In
// InfinityAndNaN, 1e308 + 1e308 is past the largest double, about 1.8e308, so values that are not
// finite have to survive the text too.
INSTANTIATE_TEST_SUITE_P(
    Rows, DocumentRoundTrip,
    testing::Values(
        RoundTrip{"Empty", "", ""}, RoundTrip{"TypedOnly", "", "@2 1 0 + 4 + s"},
        RoundTrip{"EveryKind", "@2 5 + 6 + s e 3 *", "4 = 1 + @0 1 0 + 2 + p:12.5 - @4 7 > s"},
        RoundTrip{"ClearAllInside", "@2 9 + s", "7 > 1 0 + c 4 + r + s"},
        RoundTrip{"InfinityAndNaN", "@4 p:1e308 + p:1e308 + s 0 / 0 =", "p:-0 + 1 / 0 = 2 + s"},
        RoundTrip{"BaseAlone", "@3 1 2 + 3 - g", ""}),
    [](const auto& tested) { return std::string(tested.param.name); });

// The example of docs/document-format.md.
TEST(DocumentText, IsWrittenAsDocumented) {
    // The three changes after the script each bring a record of their own: the note shows how
    // quotes are escaped, the changed sign turns the second "key +" into "key -" and brings the
    // marks, and the selection adds "selected 0".
    tape::TapeRecord record;
    tape::test::RunScript(record, "@2 1 2 . 5 + 4 + s");
    ASSERT_EQ(record.SetNote(0, "rent \"May\""), std::nullopt);
    ASSERT_EQ(record.ChangeSign(1), std::nullopt);
    record.SelectLine(0);
    // The fields down to base-selection give the state before the first input, which is why they
    // say "decimals 0" although the script sets 2. The number in a note, mark or selected record
    // counts the lines written by the input above it, from 0, not the lines of the tape. A mark
    // holds the text its line had before the correction: " ST   16.50" is 12.50 + 4.00, while the
    // tape now subtracts the 4.00 and comes to 8.50.
    const std::string expected =
        "Tallivo tape 1\n"
        "decimals 0\n"
        "pattern \"\"\n"
        "pending none\n"
        "total 0x0000000000000000 0\n"
        "first 0x0000000000000000 0\n"
        "second 0x0000000000000000 0\n"
        "result 0x0000000000000000 0\n"
        "memory 0x0000000000000000 0\n"
        "entry \"\"\n"
        "operator \"\"\n"
        "memory-indicator \"\"\n"
        "memory-tooltip \"\"\n"
        "base-selection none\n"
        "set-decimals 2\n"
        "key 1\n"
        "key 2\n"
        "key .\n"
        "key 5\n"
        "key +\n"
        "note 0 \"rent \\\"May\\\"\"\n"
        "selected 0\n"
        "key 4\n"
        "key -\n"
        "mark 0 \" +   4.00\"\n"
        "key SubTotal\n"
        "mark 1 \" ST   16.50\"\n"
        "end\n";
    EXPECT_EQ(WriteDocument(tape::DocumentOf(record)), expected);
}

// Marks and notes follow the input that wrote their line, so a correction leaves every
// record it does not touch as it was: an inserted item only adds lines.
TEST(DocumentText, ACorrectionChangesOnlyTheLinesItMust) {
    tape::TapeRecord record;
    tape::test::RunScript(record, "@2 1 0 + 2 0 + 3 0 + 4 0 + 5 0 + s");
    // The notes make the test sharp. The insertion moves items 1 to 4 down by one tape line, so
    // notes numbered by tape line would all have to be rewritten; numbered within their input,
    // they stay as they are.
    for (engine::TapeIndex line = 0; line < 5; ++line) {
        ASSERT_EQ(record.SetNote(line, "item " + std::to_string(line)), std::nullopt);
    }
    const std::vector<std::string> before = LinesOf(WriteDocument(tape::DocumentOf(record)));
    // The 7 goes between 10 and 20, so the subtotal goes from 150 to 157 and needs a mark.
    ASSERT_EQ(record.InsertItemBefore(1, "7", engine::NumberMarks{}, engine::key::kAdd),
              std::nullopt);
    const std::vector<std::string> after = LinesOf(WriteDocument(tape::DocumentOf(record)));
    // The new item's amount, key and mark, and the changed subtotal's mark.
    EXPECT_EQ(after.size(), before.size() + 4);
    // Checks that the old lines are all still there in their old order, with new ones allowed
    // between them. `kept` moves on only when the next old line turns up, so it sticks at the
    // first one that is lost or out of order. Together with the count above, this leaves room for
    // exactly four added lines.
    std::size_t kept = 0;
    for (const std::string& line : after) {
        if (kept < before.size() && line == before[kept]) {
            ++kept;
        }
    }
    EXPECT_EQ(kept, before.size()) << "a line of the old file changed or moved";
}

// A valid document, the base of the rows that spoil it.
std::string Valid() {
    return WriteDocument(SavedTape("@2 5 + 6 +", "7 + s"));
}

// The valid document with the first line that starts with `start` replaced by `with` (several
// lines when it holds line feeds), or with `with` before the end when `start` is empty.
std::string Spoiled(std::string_view start, std::string_view with) {
    const std::string valid = Valid();
    if (start.empty()) {
        // The last 4 bytes are "end" and its line feed; they are cut off and put back after
        // `with`, which therefore needs no line feed of its own.
        return valid.substr(0, valid.size() - 4) + std::string(with) + "\nend\n";
    }
    // The line feed in the search ties `start` to the beginning of a line and leaves the header
    // out. `start` must begin some line: with none found, npos + 1 wraps to 0 and the header would
    // be replaced instead.
    const std::size_t at = valid.find("\n" + std::string(start)) + 1;
    const std::size_t end = valid.find('\n', at);
    // `end` is the position of the old line's feed, which is kept, so `with` must not end in one.
    return valid.substr(0, at) + std::string(with) + valid.substr(end);
}

// The number of the first line after the header that starts with `start`, which may go on
// over lines.
std::size_t LineNumberOf(const std::string& text, std::string_view start) {
    const std::size_t found = text.find("\n" + std::string(start));
    const std::size_t at = found == std::string::npos ? 0 : found + 1;
    return static_cast<std::size_t>(std::count(text.begin(), text.begin() + at, '\n')) + 1;
}

// `bytes` is a std::string because a row may hold NUL bytes, as BinaryJunk does with its length
// given. `lineStart` has to tell the bad line from earlier ones that begin alike, so some go on
// over the line feed: "key \n" finds the key without a name, where "key " would find the first key
// line.
struct Refused {
    const char* name;
    std::string bytes;
    DocumentFault fault;
    std::string_view lineStart;  // of the line named; "" for the file as a whole
};

void PrintTo(const Refused& c, std::ostream* os) {
    *os << c.name;
}

class DocumentRefused : public testing::TestWithParam<Refused> {};

// The fault and the line are both checked, since a file refused for the right reason at the wrong
// line would send the user to the wrong place.
TEST_P(DocumentRefused, NamesTheLine) {
    const Refused& c = GetParam();
    const auto read = ReadDocument(c.bytes);
    ASSERT_TRUE(std::holds_alternative<DocumentError>(read)) << c.bytes;
    const DocumentError& error = std::get<DocumentError>(read);
    // The texts are compared so that a failure prints words instead of numbers. This tells faults
    // apart only as long as no two share a text, which EveryFaultHasItsOwnText checks.
    EXPECT_EQ(FaultText(error.fault), FaultText(c.fault));
    const std::size_t line = c.lineStart.empty() ? 0 : LineNumberOf(c.bytes, c.lineStart);
    EXPECT_EQ(error.line, line) << c.bytes;
}

// Most rows change one thing in the valid document, so that no other fault can be met first. Some
// values are picked to catch a shortcut in the reader: 4294967296 is 2 to the 32nd and would
// become 0, a line that exists, if cut to 32 bits; 0x4059000000000000 is the double 100, so the
// 101 beside it contradicts the bits; C2 85 is valid UTF-8 but a C1 control character. A row for a
// new fault should name the first line at which the reader can tell.
INSTANTIATE_TEST_SUITE_P(
    Rows, DocumentRefused,
    testing::Values(
        Refused{"Empty", "", DocumentFault::kEmpty, ""},
        Refused{"NotATape", "Some other text\nend\n", DocumentFault::kNotATape, "Some"},
        Refused{"BinaryJunk",
                std::string("\x7f"
                            "ELF\x02\x01\x01\0\0\n",
                            10),
                DocumentFault::kNotATape, "\x7f"},
        Refused{"NewerVersion", "Tallivo tape 2\nend\n", DocumentFault::kNewerVersion, "Tallivo"},
        Refused{"FarNewerVersion", "Tallivo tape 99999999999999999999999\n",
                DocumentFault::kNewerVersion, "Tallivo"},
        Refused{"VersionWithALeadingZero", "Tallivo tape 01\n", DocumentFault::kNotATape,
                "Tallivo"},
        Refused{"SecondHeader", Spoiled("", "Tallivo tape 1"), DocumentFault::kSecondHeader,
                "Tallivo tape 1\nend"},
        Refused{"MissingEnd", Valid().substr(0, Valid().size() - 4), DocumentFault::kMissingEnd,
                ""},
        Refused{"TextAfterEnd", Valid() + "colour red\n", DocumentFault::kTextAfterEnd, "colour"},
        Refused{"EmptyLineAfterEnd", Valid() + "\n", DocumentFault::kTextAfterEnd, "\n"},
        Refused{"InvalidUtf8", Spoiled("entry", "entry \"\xC3\x28\""), DocumentFault::kInvalidUtf8,
                "entry"},
        Refused{"OverlongUtf8", Spoiled("entry", "entry \"\xC0\xAF\""), DocumentFault::kInvalidUtf8,
                "entry"},
        Refused{"Surrogate", Spoiled("entry", "entry \"\xED\xA0\x80\""),
                DocumentFault::kInvalidUtf8, "entry"},
        Refused{"CarriageReturn", Spoiled("entry", "entry \"\"\r"),
                DocumentFault::kControlCharacter, "entry"},
        Refused{"RawTab", Spoiled("entry", "entry \"\t\""), DocumentFault::kControlCharacter,
                "entry"},
        Refused{"RawC1", Spoiled("entry", "entry \"\xC2\x85\""), DocumentFault::kControlCharacter,
                "entry"},
        Refused{"UnknownRecord", Spoiled("", "colour red"), DocumentFault::kUnknownRecord,
                "colour"},
        Refused{"UnknownKey", Spoiled("key", "key Sqrt"), DocumentFault::kUnknownKey, "key Sqrt"},
        Refused{"KeyByNumber", Spoiled("key +", "key 17"), DocumentFault::kUnknownKey, "key 17"},
        // A key line is read by a shortcut of its own; its near misses are read as any line.
        Refused{"KeyOfALetter", Spoiled("key +", "key a"), DocumentFault::kUnknownKey, "key a"},
        Refused{"KeyWithoutAName", Spoiled("key +", "key "), DocumentFault::kMalformedRecord,
                "key \n"},
        Refused{"KeyWithACarriageReturn", Spoiled("key +", "key +\r"),
                DocumentFault::kControlCharacter, "key +\r"},
        Refused{"KeyOfAByteAbove127", Spoiled("key +", "key \xE9"), DocumentFault::kInvalidUtf8,
                "key \xE9"},
        Refused{"KeyWithoutASpace", Spoiled("key +", "key+"), DocumentFault::kUnknownRecord,
                "key+"},
        Refused{"BaseFieldOutOfOrder", Spoiled("pattern", "pending none"),
                DocumentFault::kMisplacedRecord, "pending none"},
        Refused{"InputAmongTheBase", Spoiled("entry", "key +"), DocumentFault::kMisplacedRecord,
                "key +"},
        Refused{"BaseLineAfterTheInputs", Spoiled("", "line \" +   1.00\""),
                DocumentFault::kMisplacedRecord, "line \" +   1.00\""},
        Refused{"NoteBeforeAnyLine", Spoiled("entry", "note 0 \"x\""),
                DocumentFault::kMisplacedRecord, "note 0 \"x\""},
        Refused{"TrailingSpace", Spoiled("key +", "key + "), DocumentFault::kMalformedRecord,
                "key + "},
        Refused{"TwoSpaces", Spoiled("key +", "key  +"), DocumentFault::kMalformedRecord, "key  +"},
        Refused{"UnquotedAmount", Spoiled("key +", "amount 7"), DocumentFault::kMalformedRecord,
                "amount 7"},
        Refused{"UnendedQuote", Spoiled("key +", "amount \"7"), DocumentFault::kMalformedRecord,
                "amount \"7"},
        Refused{"UnknownEscape", Spoiled("key +", "amount \"\\q\""),
                DocumentFault::kMalformedRecord, "amount \"\\q"},
        Refused{"EscapeOfAPlainCharacter", Spoiled("key +", "amount \"\\x41\""),
                DocumentFault::kMalformedRecord, "amount \"\\x41"},
        Refused{"UpperCaseHexEscape", Spoiled("key +", "amount \"\\x1B\""),
                DocumentFault::kMalformedRecord, "amount \"\\x1B"},
        Refused{"RegisterBitsCut", Spoiled("total", "total 0x40590000000000 100"),
                DocumentFault::kMalformedRecord, "total"},
        Refused{"RegisterDecimalEdited", Spoiled("total", "total 0x4059000000000000 101"),
                DocumentFault::kMalformedRecord, "total"},
        Refused{"DecimalsOutOfRange", Spoiled("decimals", "decimals 5"), DocumentFault::kOutOfRange,
                "decimals"},
        Refused{"SetDecimalsOutOfRange", Spoiled("", "set-decimals 9"), DocumentFault::kOutOfRange,
                "set-decimals 9"},
        Refused{"NegativeDecimals", Spoiled("", "set-decimals -1"), DocumentFault::kMalformedRecord,
                "set-decimals -1"},
        Refused{"UnknownPattern", Spoiled("pattern", "pattern \"#.##\""),
                DocumentFault::kOutOfRange, "pattern"},
        Refused{"UnknownPending", Spoiled("pending", "pending add"),
                DocumentFault::kMalformedRecord, "pending"},
        Refused{"BaseSelectionPastTheBase", Spoiled("base-selection", "base-selection 9"),
                DocumentFault::kOutOfRange, "base-selection"},
        Refused{"BaseLineNoteOfASecondLine", Spoiled("line", "line \"x\"\nnote 1 \"y\""),
                DocumentFault::kOutOfRange, "note 1"},
        Refused{"OrdinalPast32Bits", Spoiled("key SubTotal", "key SubTotal\nnote 4294967296 \"y\""),
                DocumentFault::kOutOfRange, "note 4294967296"},
        Refused{"NoteTwice", Spoiled("key SubTotal", "key SubTotal\nnote 1 \"a\"\nnote 1 \"b\""),
                DocumentFault::kAttachmentOrder, "note 1 \"b\""},
        Refused{"NoteBeforeMark", Spoiled("key SubTotal", "key SubTotal\nnote 1 \"a\"\nmark 1 new"),
                DocumentFault::kAttachmentOrder, "mark 1 new"},
        Refused{"SecondSelection", Spoiled("", "key +\nselected 0"),
                DocumentFault::kAttachmentOrder, "selected 0\nend"},
        Refused{"EmptyNote", Spoiled("", "key +\nnote 0 \"\""), DocumentFault::kMalformedRecord,
                "note 0 \"\""},
        Refused{"NoteOver200Characters",
                Spoiled("", "key +\nnote 0 \"" + std::string(201, 'n') + "\""),
                DocumentFault::kNoteTooLong, "note 0 \"nnn"},
        Refused{"MarkOfNothing", Spoiled("", "key +\nmark 0 old"), DocumentFault::kMalformedRecord,
                "mark 0 old"}),
    [](const auto& tested) { return std::string(tested.param.name); });

// The other side of the limit from the row NoteOver200Characters. At 400 bytes, the note passes
// only if characters are counted and not bytes.
TEST(DocumentText, ANoteOf200CharactersIsTaken) {
    // 200 characters of two bytes each.
    std::string note;
    for (int i = 0; i < 200; ++i) {
        note += "\xC3\xA9";
    }
    const auto read = ReadDocument(Spoiled("", "key +\nnote 0 \"" + note + "\""));
    ASSERT_TRUE(std::holds_alternative<tape::TapeDocument>(read));
    // The added note stands last in the file, so it is the last one in the document.
    EXPECT_EQ(std::get<tape::TapeDocument>(read).notes.back().text, note);
}

// Wherever a file is cut, what is left is refused, never read as a shorter tape.
TEST(DocumentText, CutShortAnywhereIsRefused) {
    const std::string valid = Valid();
    // The last cut, at size - 1, takes only the final line feed, so an "end" without its feed is
    // refused as well.
    for (std::size_t length = 0; length < valid.size(); ++length) {
        const auto read = ReadDocument(std::string_view(valid).substr(0, length));
        ASSERT_TRUE(std::holds_alternative<DocumentError>(read)) << "cut at " << length;
        const DocumentFault fault = std::get<DocumentError>(read).fault;
        // The header with its line feed is 15 bytes, so only cuts at 1 to 14 may say that this is
        // no tape. From 15 on a cut in the middle of a record, say after "deci", has to be
        // reported as a missing end and not as a malformed record, because the user should learn
        // that the file is cut short.
        EXPECT_TRUE(fault == DocumentFault::kMissingEnd || fault == DocumentFault::kEmpty ||
                    (length < 15 && fault == DocumentFault::kNotATape))
            << "cut at " << length << ": " << FaultText(fault);
    }
}

TEST(DocumentText, EveryFaultHasItsOwnText) {
    std::set<std::string_view> texts;
    // The loop takes the faults as numbered from 0 without gaps and kTextAfterEnd as the last one.
    // A fault added behind it is not checked until this bound and the one below name the new last
    // fault.
    for (int fault = 0; fault <= static_cast<int>(DocumentFault::kTextAfterEnd); ++fault) {
        const std::string_view text = FaultText(static_cast<DocumentFault>(fault));
        EXPECT_FALSE(text.empty()) << fault;
        texts.insert(text);
    }
    // The set keeps equal texts once, so it is smaller than the number of faults as soon as two
    // share one.
    EXPECT_EQ(texts.size(), static_cast<std::size_t>(DocumentFault::kTextAfterEnd) + 1);
}

}  // namespace
}  // namespace tallivo::document::test
