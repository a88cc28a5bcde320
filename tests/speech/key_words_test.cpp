// The words after a key, with the real calculator writing to a panel held in plain data.
#include "speech/key_words.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/calculator.h"
#include "tests/support/memory_panel.h"

namespace tallivo::speech {
namespace {

// Runs keys as the window does: each typed character (or, after '#', the key clicked on the
// face) between two views of the panel, and keeps the words of the last key.
class Speaker {
  public:
    // Each Speaker owns its own panel, calculator and KeyWords, so nothing typed in one test or
    // table row reaches another. A default Vocabulary gives the window's own words.
    explicit Speaker(Vocabulary vocabulary = {})
        : calculator_(panel_), words_(std::move(vocabulary)) {
        calculator_.SetDecimals(2);
    }

    void Decimals(std::int16_t decimals) { calculator_.SetDecimals(decimals); }

    // Each round overwrites `words`, so only the last key's words come back. The earlier keys must
    // still go through Run, because what KeyWords says can depend on them: after "12+3+g" a 4 is
    // spoken as "15.004", but a 5 typed after that is left to the echo. No keys give an empty
    // string.
    std::string Type(std::string_view keys) {
        std::string words;
        for (const char c : keys) {
            words = Run(static_cast<engine::CharCode>(c), [&] {
                engine::CharCode code = static_cast<engine::CharCode>(c);
                calculator_.TranslateKey(code);
            });
        }
        return words;
    }

    // The typed character is passed as 0, meaning that no character was echoed, so even a plain
    // digit has to be spoken from the display.
    std::string Click(engine::KeyNumber key) {
        return Run(0, [&] { calculator_.PressKey(key); });
    }

  private:
    // The memory counts as on when its indicator shows some text; the text itself is not compared.
    PanelView View() const {
        return {panel_.Entry(), !panel_.MemoryText().empty(), panel_.CountTapeLines()};
    }

    template <typename Key>
    std::string Run(engine::CharCode typed, Key key) {
        // This view has to be taken before the key runs, since the key changes the very panel that
        // the view reads.
        const PanelView before = View();
        key();
        const PanelView after = View();
        std::vector<std::string> written;
        // Only the rows the key added are collected. A tape going from 2 lines to 5 gives rows 2,
        // 3 and 4. When the tape got shorter, as from 3 lines to 0, the smaller count is already
        // the end, so no row is read and `written` stays empty.
        for (engine::TapeIndex row = std::min(before.tapeLines, after.tapeLines);
             row < after.tapeLines; ++row) {
            written.push_back(panel_.Tape().at(static_cast<std::size_t>(row)));
        }
        return words_.For(before, after, written, typed);
    }

    // Declared before calculator_ because members are built in this order and the calculator is
    // given the panel in the constructor.
    MemoryPanel panel_;
    engine::Calculator calculator_;
    KeyWords words_;
};

// The reader's own words in the user's language; the tape's lines and the entry are said as
// the calculator wrote them.
const Vocabulary kGerman{"Streifen gelöscht", "leer", "Speicher", "Speicher gelöscht"};

// One case: the decimals are set first, then `before` is typed with its words ignored, then `last`
// is typed and its words compared.
struct Row {
    const char* name;
    std::int16_t decimals;
    const char* before;  // typed first
    const char* last;    // typed last; its words are checked
    const char* words;
    const Vocabulary* vocabulary = nullptr;  // the window's own words when null
};

// An empty `words` means the reader must stay silent, either because the key echo is enough or
// because nothing worth saying changed. Several new lines are joined with a comma in tape order:
// "12*3" and "=" give "* 3.00, = 36.00". A digit typed onto a total needs the whole display, since
// 4 on 15.00 makes 15.004, which the echo of "4" would not tell.
const Row kRows[] = {
    {"digit on an empty entry: the echo says it", 2, "", "7", ""},
    {"digit on a typed entry: the echo says it", 2, "1", "2", ""},
    {"add says its line", 2, "12", "+", "+ 12.00"},
    {"subtract says its line", 2, "12+5", "-", "- 5.00"},
    {"grand total says the total, not the separator or the empty line", 2, "12+3+", "g",
     "GT 15.00"},
    {"sub total", 2, "12+3+", "s", "ST 15.00"},
    {"equals says both its lines in order", 2, "12*3", "=", "* 3.00, = 36.00"},
    {"equals in Float", engine::kFloat, "12*3", "=", "* 3, = 36"},
    {"digit on a result says the display", 2, "12+3+g", "4", "15.004"},
    {"digit after that is echoed", 2, "12+3+g4", "5", ""},
    {"digit on a result in Float", engine::kFloat, "12+3+g", "4", "154"},
    {"backspace says what is left", 2, "123", "\b", "12"},
    {"clear entry says the display is blank", 2, "123", "e", "blank"},
    {"percent says the display", 2, "50", "%", "0.5"},
    {"memory add turns the memory on", 2, "5", ">", "blank, memory"},
    {"memory add with the memory on", 2, "5>2", ">", "blank"},
    {"memory recall says the display", 2, "5>", "r", "5.00"},
    {"memory recall with nothing kept says nothing", 2, "", "r", ""},
    {"memory clear", 2, "5>", "l", "memory cleared"},
    {"memory clear with the memory off says nothing", 2, "", "l", ""},
    {"clear all", 2, "12+", "c", "tape cleared"},
    {"digit after clear all is echoed", 2, "12+3+gc", "7", ""},
    {"equals with nothing pending changes only the indicator", 2, "12", "=", ""},
    {"clear entry in German", 2, "123", "e", "leer", &kGerman},
    {"memory add in German", 2, "5", ">", "leer, Speicher", &kGerman},
    {"memory clear in German", 2, "5>", "l", "Speicher gelöscht", &kGerman},
    {"clear all in German", 2, "12+", "c", "Streifen gelöscht", &kGerman},
    {"grand total in German: the tape's own words", 2, "12+3+", "g", "GT 15.00", &kGerman},
};

TEST(KeyWordsTest, WordsAfterTheLastKey) {
    for (const Row& row : kRows) {
        Speaker speaker(row.vocabulary != nullptr ? *row.vocabulary : Vocabulary{});
        speaker.Decimals(row.decimals);
        speaker.Type(row.before);
        EXPECT_EQ(speaker.Type(row.last), row.words) << row.name;
    }
}

// A key clicked on the face, or pressed through a screen reader, has no key echo: every change
// of the display is said.
TEST(KeyWordsTest, ClickedDigitsSayTheDisplay) {
    // One Speaker takes all three clicks, so the entry grows from 1 to 12 to 1200 and is said in
    // full each time.
    Speaker speaker;
    EXPECT_EQ(speaker.Click(engine::key::kDigit0 + 1), "1");
    EXPECT_EQ(speaker.Click(engine::key::kDigit0 + 2), "12");
    EXPECT_EQ(speaker.Click(engine::key::kDoubleZero), "1200");
}

// Silence has two different causes here: the comma leaves both views equal, while the point is
// covered by its echo.
TEST(KeyWordsTest, ItsOwnCharacterOnly) {
    Speaker speaker;
    speaker.Type("12");
    // "," is not a decimal key here and changes nothing; the point is echoed as typed.
    EXPECT_EQ(speaker.Type(","), "");
    EXPECT_EQ(speaker.Type("."), "");
}

// ForPaste is given just the entry after the paste, with no earlier view to compare. An empty
// entry is said with the vocabulary's word for blank.
TEST(KeyWordsTest, PasteSaysTheEntry) {
    KeyWords words;
    EXPECT_EQ(words.ForPaste("42"), "42");
    EXPECT_EQ(words.ForPaste(""), "blank");
    EXPECT_EQ(KeyWords(kGerman).ForPaste(""), "leer");
}

// The column padding goes: the leading space is dropped and the run of spaces after GT becomes
// one. A separator gives no words, which is why a grand total is heard as its total alone.
TEST(KeyWordsTest, SpokenLine) {
    EXPECT_EQ(SpokenLine(" GT   15.00"), "GT 15.00");
    EXPECT_EQ(SpokenLine(" ---------------"), "");
    EXPECT_EQ(SpokenLine(""), "");
}

}  // namespace
}  // namespace tallivo::speech

namespace tallivo::speech {
namespace {

using engine::tape_line::LineKind;

TEST(TotalLine, IsASubTotalAGrandTotalOrAResult) {
    // The kinds are listed by hand, so a kind added to LineKind is checked here only once it is
    // added to this list too.
    for (const LineKind kind :
         {LineKind::kAdd, LineKind::kSubtract, LineKind::kFactor, LineKind::kDivisor,
          LineKind::kResult, LineKind::kSubTotal, LineKind::kGrandTotal, LineKind::kSeparator,
          LineKind::kEmpty, LineKind::kOther}) {
        const bool total = kind == LineKind::kResult || kind == LineKind::kSubTotal ||
                           kind == LineKind::kGrandTotal;
        EXPECT_EQ(IsTotalLine(kind), total) << static_cast<int>(kind);
    }
}

// A tape line given by its parts, as the calculator writes it.
struct PartsLine {
    // Separators and empty lines carry an empty amount in the rows below.
    LineKind kind;
    std::string amount;
};

// The words after a correction: the edited line, then the last total on the tape or, where
// the tape has none, the display.
struct CorrectionRow {
    const char* name;
    std::vector<PartsLine> tape;
    // Zero-based row in `tape`, or nullopt when the corrected line no longer exists and only the
    // total is said.
    std::optional<engine::TapeIndex> edited;
    std::string display;
    std::string words;
};

TEST(CorrectionWords, SayTheEditedLineAndTheLastTotal) {
    const std::vector<CorrectionRow> rows{
        {"grand total after the line",
         {{LineKind::kAdd, "12.00"},
          {LineKind::kAdd, "394.50"},
          {LineKind::kSeparator, ""},
          {LineKind::kGrandTotal, "406.50"},
          {LineKind::kEmpty, ""}},
         1,
         "406.50",
         "+ 394.50, total GT 406.50"},
        {"the last of several totals",
         {{LineKind::kAdd, "1.00"},
          {LineKind::kSubTotal, "1.00"},
          {LineKind::kAdd, "2.00"},
          {LineKind::kGrandTotal, "3.00"},
          {LineKind::kEmpty, ""},
          {LineKind::kAdd, "5.00"}},
         5,
         "5.00",
         "+ 5.00, total GT 3.00"},
        {"a result is a total",
         {{LineKind::kFactor, "3"}, {LineKind::kFactor, "4"}, {LineKind::kResult, "12"}},
         0,
         "12",
         "* 3, total = 12"},
        {"no total: the display",
         {{LineKind::kAdd, "12.00"}, {LineKind::kSubtract, "3.00"}},
         1,
         "9.00",
         "- 3.00, total 9.00"},
        {"no total and an empty display",
         {{LineKind::kAdd, "12.00"}},
         0,
         "",
         "+ 12.00, total blank"},
        {"the edited line is gone",
         {{LineKind::kAdd, "2.00"}, {LineKind::kSubTotal, "2.00"}},
         std::nullopt,
         "2.00",
         "total ST 2.00"},
        {"an empty tape", {}, std::nullopt, "0.00", "total 0.00"},
    };
    for (const CorrectionRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Holds the strings that the views below point into, so it is filled completely before a
        // view is taken and left unchanged afterwards.
        std::vector<std::string> texts;
        for (const PartsLine& parts : row.tape) {
            texts.push_back(engine::tape_line::Text(parts.kind, parts.amount));
        }
        // The return type is spelled out on purpose. A deduced one would be a std::string copy,
        // and the views stored below would point into a temporary that is already gone.
        const auto line = [&](engine::TapeIndex at) -> std::string_view {
            return texts.at(static_cast<std::size_t>(at));
        };
        // The search goes by line kind and not by text. With an empty tape the count is 0, and a
        // call for a kind would make `at` throw.
        const std::optional<engine::TapeIndex> total = LastTotalLine(
            static_cast<engine::TapeIndex>(row.tape.size()),
            [&](engine::TapeIndex at) { return row.tape.at(static_cast<std::size_t>(at)).kind; });
        std::optional<std::string_view> edited;
        if (row.edited) {
            edited = line(*row.edited);
        }
        // Left empty when there is no total, which makes ForCorrection say the display instead, or
        // the blank word if the display is empty too.
        std::optional<std::string_view> totalLine;
        if (total) {
            totalLine = line(*total);
        }
        KeyWords words;
        EXPECT_EQ(words.ForCorrection(edited, totalLine, row.display), row.words);
    }
}

// After a correction left a result in the display, a digit typed onto it is followed by the
// whole entry: the key echo alone would not say that the result was extended.
TEST(CorrectionWords, AResultLeftInTheDisplayIsNotKnownAsAnEntry) {
    KeyWords words;
    // The words are dropped; what matters is what this call leaves behind for the next For. Here a
    // total line is given, so the 5 counts as a result and typing 7 says "57".
    static_cast<void>(
        words.ForCorrection(std::string_view(" +   2"), std::string_view(" GT   5"), "5"));
    EXPECT_EQ(words.For({"5", false, 3}, {"57", false, 3}, {}, '7'), "57");
    // Without a total line the 2 counts as a typed entry, so the echo of the 7 is enough.
    static_cast<void>(words.ForCorrection(std::string_view(" +   2"), std::nullopt, "2"));
    EXPECT_EQ(words.For({"2", false, 1}, {"27", false, 1}, {}, '7'), "");
}

struct DescriptionRow {
    const char* name;
    std::string line;
    std::optional<std::string> note;
    bool corrected;
    // Read together with `corrected`: nullopt on a corrected line means the correction added it,
    // while an empty string means the line was there before and was blank.
    std::optional<std::string> was;
    std::string description;
};

TEST(LineDescription, SaysTheNoteAndWhatACorrectionChanged) {
    // The parts come in a fixed order, separated by commas: the words for a blank line, then the
    // note, then the correction. The old line is spoken without its padding, so " +   349.50"
    // becomes "was + 349.50".
    const std::vector<DescriptionRow> rows{
        {"plain line", " +   3.00", std::nullopt, false, std::nullopt, ""},
        {"blank line", "", std::nullopt, false, std::nullopt, "blank line"},
        {"note", " +   3.00", "invoice 4471", false, std::nullopt, "invoice 4471"},
        {"corrected", " +   394.50", std::nullopt, true, " +   349.50", "corrected, was + 349.50"},
        {"added by a correction", " +   7.00", std::nullopt, true, std::nullopt,
         "added by a correction"},
        {"note and correction", " GT   15.00", "rent", true, " GT   12.00",
         "rent, corrected, was GT 12.00"},
        {"was the empty line", " GT   1.00", std::nullopt, true, "", "corrected, was blank line"},
        {"blank line with a note", "", "end of day", false, std::nullopt, "blank line, end of day"},
    };
    for (const DescriptionRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The annotation only points at the row's strings, with null for a missing note or earlier
        // line, so the row has to outlive it.
        const LineAnnotation annotation{row.note ? &*row.note : nullptr, row.corrected,
                                        row.was ? &*row.was : nullptr};
        EXPECT_EQ(LineDescription(row.line, annotation), row.description);
    }
}

}  // namespace
}  // namespace tallivo::speech
