// The decimal point stays "." when the process runs in a locale whose decimal mark is a comma.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <string>

#include "engine/number_text.h"

namespace tallivo::test {
namespace {

bool TrySetCommaLocale() {
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "nl_NL.UTF-8"}) {
        if (std::setlocale(LC_ALL, name) != nullptr) {
            return true;
        }
    }
    return false;
}

// Compiles a German locale into a private folder when the machine has none installed.
bool BuildPrivateCommaLocale() {
    const auto dir = std::filesystem::temp_directory_path() / "tallivo-locale-test";
    std::filesystem::create_directories(dir);
    const std::string command =
        "localedef -i de_DE -f UTF-8 '" + (dir / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
        return false;
    }
    setenv("LOCPATH", dir.c_str(), 1);
    return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

class CommaLocale : public testing::Test {
  protected:
    void SetUp() override {
        if (!TrySetCommaLocale() && !BuildPrivateCommaLocale()) {
            GTEST_SKIP() << "no locale with a decimal comma can be set on this machine";
        }
        // The C++ global locale too, for code that formats through streams.
        std::locale::global(std::locale(std::setlocale(LC_ALL, nullptr)));
    }
    void TearDown() override {
        std::locale::global(std::locale::classic());
        std::setlocale(LC_ALL, "C");
    }
};

TEST_F(CommaLocale, ConversionsKeepThePoint) {
    // The locale really is in force: the C library now writes a comma.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.1f", 2.5);
    ASSERT_STREQ(buffer, "2,5");

    EXPECT_EQ(engine::FormatGeneral(1234.5), "1234.5");
    EXPECT_EQ(engine::FormatGeneral(2.5e-7), "2.5E-07");
    EXPECT_EQ(engine::FormatFixed(1234567.891, "0.00"), "1234567.89");
    EXPECT_EQ(engine::ParseEntry("2.5"), 2.5);
    EXPECT_EQ(engine::ParseEntry("2,5"), std::nullopt);
}

}  // namespace
}  // namespace tallivo::test
