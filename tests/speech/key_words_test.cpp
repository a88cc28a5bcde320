// The words after a key, with the real calculator writing to a panel held in plain data.
#include "speech/key_words.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/calculator.h"
#include "engine/memory_panel.h"

namespace tallivo::speech {
namespace {

// Runs keys as the window does: each typed character (or, after '#', the key clicked on the
// face) between two views of the panel, and keeps the words of the last key.
class Speaker {
  public:
    explicit Speaker(Vocabulary vocabulary = {})
        : calculator_(panel_), words_(std::move(vocabulary)) {
        calculator_.SetDecimals(2);
    }

    void Decimals(std::int16_t decimals) { calculator_.SetDecimals(decimals); }

    std::string Type(std::string_view keys) {
        std::string words;
        for (const char c : keys) {
            words = Run(static_cast<CharCode>(c), [&] {
                CharCode code = static_cast<CharCode>(c);
                calculator_.TranslateKey(code);
            });
        }
        return words;
    }

    std::string Click(KeyNumber key) {
        return Run(0, [&] { calculator_.PressKey(key); });
    }

  private:
    PanelView View() const {
        return {panel_.entry(), !panel_.memoryText().empty(), panel_.CountTapeLines()};
    }

    template <typename Key>
    std::string Run(CharCode typed, Key key) {
        const PanelView before = View();
        key();
        const PanelView after = View();
        std::vector<std::string> written;
        for (TapeIndex row = std::min(before.tapeLines, after.tapeLines); row < after.tapeLines;
             ++row) {
            written.push_back(panel_.tape().at(static_cast<std::size_t>(row)));
        }
        return words_.For(before, after, written, typed);
    }

    MemoryPanel panel_;
    Calculator calculator_;
    KeyWords words_;
};

struct Row {
    const char* name;
    std::int16_t decimals;
    const char* before;  // typed first
    const char* last;    // typed last; its words are checked
    const char* words;
};

const Row kRows[] = {
    {"digit on an empty entry: the echo says it", 2, "", "7", ""},
    {"digit on a typed entry: the echo says it", 2, "1", "2", ""},
    {"add says its line", 2, "12", "+", "+ 12.00"},
    {"subtract says its line", 2, "12+5", "-", "- 5.00"},
    {"grand total says the total, not the separator or the empty line", 2, "12+3+", "g",
     "GT 15.00"},
    {"sub total", 2, "12+3+", "s", "ST 15.00"},
    {"equals says both its lines in order", 2, "12*3", "=", "* 3.00, = 36.00"},
    {"equals in Float", kFloat, "12*3", "=", "* 3, = 36"},
    {"digit on a result says the display", 2, "12+3+g", "4", "15.004"},
    {"digit after that is echoed", 2, "12+3+g4", "5", ""},
    {"digit on a result in Float", kFloat, "12+3+g", "4", "154"},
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
};

TEST(KeyWordsTest, WordsAfterTheLastKey) {
    for (const Row& row : kRows) {
        Speaker speaker;
        speaker.Decimals(row.decimals);
        speaker.Type(row.before);
        EXPECT_EQ(speaker.Type(row.last), row.words) << row.name;
    }
}

// A key clicked on the face, or pressed through a screen reader, has no key echo: every change
// of the display is said.
TEST(KeyWordsTest, ClickedDigitsSayTheDisplay) {
    Speaker speaker;
    EXPECT_EQ(speaker.Click(key::kDigit0 + 1), "1");
    EXPECT_EQ(speaker.Click(key::kDigit0 + 2), "12");
    EXPECT_EQ(speaker.Click(key::kDoubleZero), "1200");
}

TEST(KeyWordsTest, ItsOwnCharacterOnly) {
    Speaker speaker;
    speaker.Type("12");
    // "," is not a decimal key here and changes nothing; the point is echoed as typed.
    EXPECT_EQ(speaker.Type(","), "");
    EXPECT_EQ(speaker.Type("."), "");
}

// The reader's own words are those of the vocabulary the window gives, in the user's language;
// the tape's lines and the entry are said as the calculator wrote them.
TEST(KeyWordsTest, WordsOfTheGivenVocabulary) {
    const Vocabulary german{"Streifen gelöscht", "leer", "Speicher", "Speicher gelöscht"};
    const Row rows[] = {
        {"clear entry", 2, "123", "e", "leer"},
        {"memory add", 2, "5", ">", "leer, Speicher"},
        {"memory clear", 2, "5>", "l", "Speicher gelöscht"},
        {"clear all", 2, "12+", "c", "Streifen gelöscht"},
        {"grand total: the tape's own words", 2, "12+3+", "g", "GT 15.00"},
    };
    for (const Row& row : rows) {
        Speaker speaker(german);
        speaker.Type(row.before);
        EXPECT_EQ(speaker.Type(row.last), row.words) << row.name;
    }
    KeyWords words(german);
    EXPECT_EQ(words.ForPaste(""), "leer");
}

TEST(KeyWordsTest, PasteSaysTheEntry) {
    KeyWords words;
    EXPECT_EQ(words.ForPaste("42"), "42");
    EXPECT_EQ(words.ForPaste(""), "blank");
}

TEST(KeyWordsTest, SpokenLine) {
    EXPECT_EQ(SpokenLine(" GT   15.00"), "GT 15.00");
    EXPECT_EQ(SpokenLine(" ---------------"), "");
    EXPECT_EQ(SpokenLine(""), "");
}

}  // namespace
}  // namespace tallivo::speech
