// The locale whose decimal mark the keyboard follows, chosen from the environment as the C
// library chooses it, and the mark that Qt's locale data gives each; no locale need be
// installed for these.
#include "ui/input/locale_decimal_mark.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tallivo::ui::test {
namespace {

// Checks in two steps how a decimal mark is found: NumericLocaleName picks a locale name from
// environment variables, and DecimalMarkOfLocale turns that name into a mark. Each case holds one
// made-up environment with both expected results. The test hands it over through a lookup
// function, so no case has to change the process's own environment.
struct EnvironmentCase {
    // Becomes the end of the generated test's name, so GoogleTest needs it unique in this list and
    // free of spaces and punctuation.
    const char* name;
    std::map<std::string, QByteArray> variables;
    // Expected back just as the variable held it, encoding and modifier included, as in
    // de_DE@euro.
    const char* locale;
    engine::CharCode mark;
};

class NumericLocale : public testing::TestWithParam<EnvironmentCase> {};

TEST_P(NumericLocale, FollowsTheCLibrarysOrder) {
    const auto& variables = GetParam().variables;
    const QString name = NumericLocaleName([&variables](const char* variable) {
        const auto it = variables.find(variable);
        return it == variables.end() ? QByteArray() : it->second;
    });
    EXPECT_EQ(name.toStdString(), GetParam().locale);
    EXPECT_EQ(DecimalMarkOfLocale(name), GetParam().mark);
}

// LC_ALL beats LC_NUMERIC, which beats LANG, and with none of them the name is C; LC_MESSAGES has
// no say. The territory counts as well as the language: de_DE gives a comma but de_CH a point. A
// locale nobody knows, xx_YY, falls back to the point.
INSTANTIATE_TEST_SUITE_P(
    Environments, NumericLocale,
    testing::Values(
        EnvironmentCase{"Nothing", {}, "C", '.'},
        EnvironmentCase{"LangGerman", {{"LANG", "de_DE.UTF-8"}}, "de_DE.UTF-8", ','},
        EnvironmentCase{"LangAmerican", {{"LANG", "en_US.UTF-8"}}, "en_US.UTF-8", '.'},
        EnvironmentCase{"NumericOverLang",
                        {{"LANG", "en_US.UTF-8"}, {"LC_NUMERIC", "de_DE.UTF-8"}},
                        "de_DE.UTF-8",
                        ','},
        EnvironmentCase{"NumericPointOverCommaLang",
                        {{"LANG", "de_DE.UTF-8"}, {"LC_NUMERIC", "en_GB.UTF-8"}},
                        "en_GB.UTF-8",
                        '.'},
        EnvironmentCase{"AllOverNumeric",
                        {{"LANG", "de_DE.UTF-8"}, {"LC_NUMERIC", "de_DE.UTF-8"}, {"LC_ALL", "C"}},
                        "C",
                        '.'},
        EnvironmentCase{"EmptyAllIsUnset",
                        {{"LANG", "en_US.UTF-8"}, {"LC_NUMERIC", "fr_FR.UTF-8"}, {"LC_ALL", ""}},
                        "fr_FR.UTF-8",
                        ','},
        EnvironmentCase{"EmptyNumericIsUnset",
                        {{"LANG", "nl_NL.UTF-8"}, {"LC_NUMERIC", ""}},
                        "nl_NL.UTF-8",
                        ','},
        EnvironmentCase{"OnlyMessagesSet", {{"LC_MESSAGES", "de_DE.UTF-8"}}, "C", '.'},
        EnvironmentCase{"Posix", {{"LANG", "POSIX"}}, "POSIX", '.'},
        EnvironmentCase{"CUtf8", {{"LANG", "C.UTF-8"}}, "C.UTF-8", '.'},
        EnvironmentCase{"ModifierEuro", {{"LANG", "de_DE@euro"}}, "de_DE@euro", ','},
        EnvironmentCase{"SwissGermanPoint", {{"LANG", "de_CH.UTF-8"}}, "de_CH.UTF-8", '.'},
        EnvironmentCase{"LanguageOnly", {{"LANG", "ru"}}, "ru", ','},
        EnvironmentCase{"Unknown", {{"LANG", "xx_YY.UTF-8"}}, "xx_YY.UTF-8", '.'}),
    [](const testing::TestParamInfo<EnvironmentCase>& tested) { return tested.param.name; });

}  // namespace
}  // namespace tallivo::ui::test
