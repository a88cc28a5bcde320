// The stored session's format: what is written reads back bit for bit, a journal of key
// records replays to what the panel showed after each key, and damaged files are told apart
// from a torn last record.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/calculator.h"
#include "session/crc32.h"
#include "session/session_format.h"
#include "tests/session/memory_panel_state.h"
#include "tests/session/panel_state_difference.h"
#include "tests/support/memory_panel.h"
#include "tests/support/tape_change_panel.h"
#include "tests/support/version1_writer.h"

namespace tallivo::session::test {
namespace {

// Builds a session from values that a lossy store or a plain comparison would get wrong: an empty
// tape line, multi-byte text, negative zero, a NaN with a payload, infinity, the smallest
// denormal, and 0.1, which has no exact binary form. The round-trip test and the field-by-field
// test both start from it, and the latter needs each of its changes to differ from the value set
// here.
tape::BaseState SampleSession() {
    tape::BaseState session;
    session.tape = {" +   12.00", "", " ---------------", " GT   15.00", "Ünïcode € line"};
    session.panel.selected = 3;
    session.panel.entry = "-0.5";
    session.panel.operatorText = "*";
    session.panel.memoryText = "M";
    session.panel.memoryTooltip = " 1.25 ";
    engine::Registers& regs = session.registers;
    regs.dblTotal = -0.0;
    regs.dblFirst = std::bit_cast<double>(std::uint64_t{0x7FF8000000000123});  // NaN, payload
    regs.dblSecond = std::numeric_limits<double>::infinity();
    regs.dblResult = std::numeric_limits<double>::denorm_min();
    regs.dblMemory = 0.1;
    regs.strOp = "D";
    regs.intDP = 2;
    regs.strFormat = "0.00";
    return session;
}

// Compares the tape directly and leaves the panel and registers to PanelStateDifference, which
// returns an empty string when they match and otherwise the name of the field that differs.
void ExpectSameSession(const tape::BaseState& actual, const tape::BaseState& expected) {
    EXPECT_EQ(actual.tape, expected.tape);
    EXPECT_EQ(PanelStateDifference(actual, expected), "");
}

std::string FileOf(const tape::BaseState& session) {
    std::string file;
    AppendSessionFile(file, session);
    return file;
}

TEST(Crc32, MatchesTheCheckValue) {
    // The published CRC-32 check value. It pins the polynomial, the bit order and the final
    // inversion, which a round trip through the same function could not do.
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926U);
    EXPECT_EQ(Crc32(""), 0U);
}

TEST(SessionFile, ReadsBackBitForBit) {
    const tape::BaseState session = SampleSession();
    const LoadedSession loaded = LoadSession(FileOf(session));
    ASSERT_EQ(loaded.fault, SessionFault::kNone);
    EXPECT_FALSE(loaded.tornTail);
    ExpectSameSession(loaded.session, session);
    // The bits are checked here directly as well, since a NaN is unequal even to itself and ==
    // could not confirm the payload.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(loaded.session.registers.dblFirst), 0x7FF8000000000123U);
    // -0.0 == 0.0 holds, so only the sign bit shows that the minus survived.
    EXPECT_TRUE(std::signbit(loaded.session.registers.dblTotal));
}

// The tests here compare what was stored with PanelStateDifference: a change in any one field
// of the panel or the registers must count as a change.
TEST(StoredPanel, ChangeInAnyOneFieldIsAChange) {
    // Each name is also the exact text expected back from PanelStateDifference, so renaming a
    // field there means renaming it here. Some changes are invisible to ==: the total goes from
    // -0.0 to 0.0.
    const std::vector<std::pair<const char*, std::function<void(tape::BaseState&)>>> changes = {
        {"selected line", [](tape::BaseState& p) { p.panel.selected = 2; }},
        {"entry", [](tape::BaseState& p) { p.panel.entry = "-0.50"; }},
        {"operator indicator", [](tape::BaseState& p) { p.panel.operatorText = "/"; }},
        {"memory indicator", [](tape::BaseState& p) { p.panel.memoryText = ""; }},
        {"memory tooltip", [](tape::BaseState& p) { p.panel.memoryTooltip = " 1.5 "; }},
        {"total register", [](tape::BaseState& p) { p.registers.dblTotal = 0.0; }},
        {"first register",
         [](tape::BaseState& p) {
             // Old and new value are both NaN and differ only in the payload, 0x123 against 0x124,
             // so only a comparison of the bits tells them apart.
             p.registers.dblFirst = std::bit_cast<double>(std::uint64_t{0x7FF8000000000124});
         }},
        {"second register",
         [](tape::BaseState& p) {
             p.registers.dblSecond = -std::numeric_limits<double>::infinity();
         }},
        {"result register", [](tape::BaseState& p) { p.registers.dblResult = 0.0; }},
        {"memory register",
         [](tape::BaseState& p) { p.registers.dblMemory = 0.30000000000000004; }},
        {"pending operation", [](tape::BaseState& p) { p.registers.strOp = "M"; }},
        {"decimal setting", [](tape::BaseState& p) { p.registers.intDP = 3; }},
        {"Fixed pattern", [](tape::BaseState& p) { p.registers.strFormat = "0.000"; }},
    };
    const tape::BaseState stored = SampleSession();
    for (const auto& [field, change] : changes) {
        // A fresh copy for each round keeps the earlier changes out, so exactly one field differs.
        tape::BaseState changed = stored;
        change(changed);
        EXPECT_EQ(PanelStateDifference(changed, stored), field);
    }
    // Two samples built separately must count as equal even though they hold a NaN.
    EXPECT_EQ(PanelStateDifference(SampleSession(), stored), "");
}

TEST(SessionFile, StartsWithItsMagicAndVersion) {
    const std::string file = FileOf(tape::BaseState{});
    EXPECT_EQ(file.substr(0, 16), "TALLIVO SESSION\n");
    // The version follows the 16 magic bytes as four bytes, lowest first. The explicit length 4 is
    // needed because the string would otherwise end at the first zero byte.
    EXPECT_EQ(file.substr(16, 4), std::string("\x01\x00\x00\x00", 4));
}

TEST(SessionFile, SplitsALongTapeIntoRecords) {
    tape::BaseState session;
    // Three lines more than two full multiples, so the tape does not end on a multiple of the
    // limit. Each line holds its own index, so a lost, repeated or swapped line shows up in the
    // comparison.
    for (std::size_t n = 0; n < kLinesPerRecord * 2 + 3; ++n) {
        session.tape.push_back(std::to_string(n));
    }
    const LoadedSession loaded = LoadSession(FileOf(session));
    ASSERT_EQ(loaded.fault, SessionFault::kNone);
    ExpectSameSession(loaded.session, session);
}

TEST(SessionFile, EmptyFileIsAnEmptySession) {
    const LoadedSession loaded = LoadSession("");
    EXPECT_EQ(loaded.fault, SessionFault::kNone);
    EXPECT_TRUE(loaded.session.tape.empty());
    EXPECT_EQ(loaded.validLength, 0U);
}

// A journal written as the window writes it: one record per typed character, through the
// panel that notes the tape's changes.
struct Journal {
    MemoryPanel shown;
    // Members are initialised in the order declared: shown must exist before noted takes it, and
    // noted before calc does. Reordering them would pass on objects not yet constructed.
    TapeChangePanel noted{shown};
    engine::Calculator calc{noted};
    std::string file = SessionHeader(kSessionVersion1);
    std::vector<tape::BaseState> states;  // after 0, 1, 2 ... keys
    // ends[k] is also where the record of key k + 1 starts, which the damage table uses to find
    // its records.
    std::vector<std::size_t> ends;        // where the file ends after 0, 1, 2 ... keys

    explicit Journal(std::string_view keys) {
        noted.SetNoting(true);
        calc.SetDecimals(2);
        // A fresh file holds the panel as the keeping started.
        const tape::BaseState start = StateOf(shown, calc);
        // This record already carries the decimal setting 2, so a file cut at ends[0] loads as the
        // state before the first key.
        AppendPanelRecord(file, start.panel, start.registers);
        Snap();
        for (const char key : keys) {
            engine::CharCode code = key;
            calc.TranslateKey(code);
            // The change and the panel state are both taken after the key has been handled, so one
            // record brings tape and panel to the same moment.
            const TapeChange change = noted.TakeChange();
            const tape::BaseState after = StateOf(shown, calc);
            AppendRecord(file, change, after.panel, after.registers);
            Snap();
        }
    }
    // Must run after the record is appended. It keeps states and ends the same length, with equal
    // indexes meaning the same number of keys.
    void Snap() {
        states.push_back(StateOf(shown, calc));
        ends.push_back(file.size());
    }
};

constexpr std::string_view kKeys = "12+3+s4>5*6=r+c7.25+8-g9/4=l1<2+g";

TEST(SessionJournal, ReplaysToThePanelAfterEachKey) {
    const Journal journal(kKeys);
    for (std::size_t keys = 0; keys < journal.ends.size(); ++keys) {
        SCOPED_TRACE("after " + std::to_string(keys) + " keys");
        const LoadedSession loaded =
            LoadSession(std::string_view(journal.file).substr(0, journal.ends[keys]));
        ASSERT_EQ(loaded.fault, SessionFault::kNone);
        ExpectSameSession(loaded.session, journal.states[keys]);
    }
}

// A kill or a power cut can end the file anywhere inside the last record: what loads is the
// session after every key before it, and the valid length says where to go on appending.
TEST(SessionJournal, CutAnywhereLoadsTheKeysBeforeTheCut) {
    const Journal journal(kKeys);
    std::size_t keys = 0;
    // Starts at ends[0], so the header and the starting panel are always whole, and includes the
    // full file size, where nothing is torn.
    for (std::size_t cut = journal.ends[0]; cut <= journal.file.size(); ++cut) {
        // Moves keys on to the last record that is whole at this cut. With ends of 100 and 150, a
        // cut at 149 still gives 0 keys and a cut at 150 gives 1.
        while (keys + 1 < journal.ends.size() && journal.ends[keys + 1] <= cut) {
            ++keys;
        }
        SCOPED_TRACE("cut at byte " + std::to_string(cut));
        const LoadedSession loaded = LoadSession(std::string_view(journal.file).substr(0, cut));
        ASSERT_EQ(loaded.fault, SessionFault::kNone);
        EXPECT_EQ(loaded.tornTail, cut != journal.ends[keys]);
        EXPECT_EQ(loaded.validLength, journal.ends[keys]);
        ExpectSameSession(loaded.session, journal.states[keys]);
    }
}

// Damaged files, each made from a valid journal of three key records.
struct Damage {
    const char* name;
    std::function<void(std::string& file, const Journal& journal)> damage;
    SessionFault fault;
    int keysLoaded;  // for a file that loads: the keys it holds
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

class DamagedFile : public ::testing::TestWithParam<Damage> {};

// Damages a copy of the file, so the offsets in the journal still describe the undamaged records.
// The loaded session is compared only for cases that are expected to load.
TEST_P(DamagedFile, IsToldApart) {
    const Journal journal("12+");
    std::string file = journal.file;
    GetParam().damage(file, journal);
    const LoadedSession loaded = LoadSession(file);
    ASSERT_EQ(loaded.fault, GetParam().fault);
    if (GetParam().fault == SessionFault::kNone) {
        ExpectSameSession(loaded.session,
                          journal.states[static_cast<std::size_t>(GetParam().keysLoaded)]);
    }
}

// Re-encodes the record at `at` with its CRC made right again after a change to its payload.
void ResealRecord(std::string& file, std::size_t at) {
    // The low two bytes of the record's length are read lowest first: 0x12 0x01 gives 0x0112, or
    // 274. They must still be intact when this is called. The casts keep a byte of 0x80 or more
    // from turning negative.
    const std::string_view payload = std::string_view(file).substr(
        at + kRecordHeadSize,
        static_cast<unsigned char>(file[at]) | static_cast<unsigned char>(file[at + 1]) << 8U);
    const std::uint32_t crc = Crc32(payload);
    for (std::size_t i = 0; i < 4; ++i) {
        // The CRC sits at offset 8 of the head, lowest byte first: 0xCBF43926 is stored as 26 39
        // F4 CB. It covers the payload alone, so writing it does not alter its own input.
        file[at + 8 + i] = static_cast<char>((crc >> (8 * i)) & 0xFFU);
    }
}

// The record of the second key starts here; its payload is the record's flags byte on.
std::size_t SecondRecord(const Journal& journal) {
    return journal.ends[1];
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedFile,
    ::testing::Values(
        Damage{"power cut left zero blocks after the last record",
               [](std::string& f, const Journal&) { f.append(4096, '\0'); }, SessionFault::kNone,
               3},
        Damage{"last record's bytes not written, size grown",
               [](std::string& f, const Journal& j) {
                   // The third record keeps its first 12 bytes, length and CRC among them, and the
                   // rest becomes zeros. That counts as a torn tail, so two keys load.
                   std::fill(f.begin() + static_cast<std::ptrdiff_t>(j.ends[2]) + 12, f.end(),
                             '\0');
               },
               SessionFault::kNone, 2},
        Damage{"last record cut in its head",
               [](std::string& f, const Journal& j) { f.resize(j.ends[2] + 5); },
               SessionFault::kNone, 2},
        Damage{"byte flipped in a middle record",
               [](std::string& f, const Journal& j) { f[SecondRecord(j) + 20] ^= 0x10; },
               SessionFault::kCorrupt, 0},
        Damage{"length of a middle record damaged",
               [](std::string& f, const Journal& j) { f[SecondRecord(j)] ^= 0x01; },
               SessionFault::kCorrupt, 0},
        Damage{"garbage after the last record",
               [](std::string& f, const Journal&) { f += std::string(40, 'x'); },
               SessionFault::kCorrupt, 0},
        Damage{"unknown flag in a sealed record",
               [](std::string& f, const Journal& j) {
                   // The first payload byte holds the flags. Resealing makes the CRC match again,
                   // so the loader has to reject the flag itself.
                   f[SecondRecord(j) + kRecordHeadSize] |= 0x40;
                   ResealRecord(f, SecondRecord(j));
               },
               SessionFault::kCorrupt, 0},
        Damage{"decimal setting out of range in a sealed record",
               [](std::string& f, const Journal& j) {
                   // The flags, the line count, then a panel whose entry is "1": the setting
                   // sits 2 bytes before the Fixed pattern's text "0.00" at the end.
                   const std::size_t end = j.ends[2];
                   // Counts back from the end of the second key's record over the four characters
                   // of "0.00", the four bytes before them and the two bytes of the setting.
                   f[end - 4 - 4 - 2] = 9;
                   ResealRecord(f, SecondRecord(j));
               },
               SessionFault::kCorrupt, 0},
        Damage{"not a session", [](std::string& f, const Journal&) { f = "[Set]\nDP=2\n"; },
               SessionFault::kNotASession, 0},
        Damage{"shorter than the header", [](std::string& f, const Journal&) { f.resize(10); },
               SessionFault::kNotASession, 0},
        Damage{"a newer version",
               [](std::string& f, const Journal&) { f[16] = kKeptSessionVersion + 1; },
               SessionFault::kUnknownVersion, 0},
        Damage{"selected line past the tape",
               [](std::string& f, const Journal& j) {
                   std::string record;
                   tape::PanelTexts panel = j.states[3].panel;
                   panel.selected = 7;
                   AppendPanelRecord(record, panel, j.states[3].registers);
                   f += record;
               },
               SessionFault::kCorrupt, 0}),
    [](const ::testing::TestParamInfo<Damage>& tested) {
        // GoogleTest accepts only letters, digits and underscores in test names, so "not a
        // session" becomes "not_a_session". Names must stay distinct after this replacement.
        std::string name = tested.param.name;
        for (char& c : name) {
            // The cast is needed because isalnum is undefined for negative char values.
            c = std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
        }
        return name;
    });

}  // namespace
}  // namespace tallivo::session::test
