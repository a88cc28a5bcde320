// Which form a chosen file is written in: its own extension, else the dialog's filter.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "tapefile/file_format.h"

namespace tallivo::tapefile::test {
namespace {

// Checks how FormatOfFile settles the form of a file from its path and the dialog's filter, and
// which extension ExtensionOf gives for each form. Each table case pairs a path with a filter and
// the form expected from them, and a single parameterized test compares the result.
struct NameCase {
    const char* name;
    std::string path;
    FileFormat filter;
    FileFormat format;
};

void PrintTo(const NameCase& nameCase, std::ostream* out) {
    *out << nameCase.name;
}

class FormatOfFileTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(FormatOfFileTest, ExtensionDecidesElseTheFilter) {
    EXPECT_EQ(FormatOfFile(GetParam().path, GetParam().filter), GetParam().format);
}

// Where a known extension decides, the filter names another form, except in the first case, so a
// wrong priority would show. Letter case is ignored, and only the part after the last dot of the
// file name counts: "tape.csv.bak" falls back to the filter, as do a dot in the folder, a trailing
// dot and "/d/.pdf", whose only dot starts the name.
INSTANTIATE_TEST_SUITE_P(
    Names, FormatOfFileTest,
    ::testing::Values(
        NameCase{"TextNameTextFilter", "/d/tape.txt", FileFormat::kText, FileFormat::kText},
        NameCase{"CsvNameTextFilter", "/d/tape.csv", FileFormat::kText, FileFormat::kCsv},
        NameCase{"PdfNameCsvFilter", "/d/tape.pdf", FileFormat::kCsv, FileFormat::kPdf},
        NameCase{"TextNamePdfFilter", "/d/tape.txt", FileFormat::kPdf, FileFormat::kText},
        NameCase{"UpperCaseExtension", "/d/TAPE.CSV", FileFormat::kText, FileFormat::kCsv},
        NameCase{"MixedCaseExtension", "/d/tape.Pdf", FileFormat::kText, FileFormat::kPdf},
        NameCase{"TallivoNameTextFilter", "/d/tape.tallivo", FileFormat::kText,
                 FileFormat::kTallivo},
        NameCase{"TextNameTallivoFilter", "/d/tape.txt", FileFormat::kTallivo, FileFormat::kText},
        NameCase{"NoExtension", "/d/tape", FileFormat::kCsv, FileFormat::kCsv},
        NameCase{"OtherExtension", "/d/tape.2026", FileFormat::kPdf, FileFormat::kPdf},
        NameCase{"ExtensionOfAnEarlierPart", "/d/tape.csv.bak", FileFormat::kText,
                 FileFormat::kText},
        NameCase{"DotInTheFolderOnly", "/d.csv/tape", FileFormat::kText, FileFormat::kText},
        NameCase{"HiddenFileNamedLikeAnExtension", "/d/.pdf", FileFormat::kCsv, FileFormat::kCsv},
        NameCase{"TrailingDot", "/d/tape.", FileFormat::kCsv, FileFormat::kCsv},
        NameCase{"NameWithoutFolder", "tape.csv", FileFormat::kText, FileFormat::kCsv},
        NameCase{"SpacesAndDigits", "/d/Tallivo tape 2026-12-15 1430.pdf", FileFormat::kText,
                 FileFormat::kPdf}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Extensions come in lower case and without the dot, so a caller building a file name has to add
// it.
TEST(ExtensionOfTest, NamesEachForm) {
    EXPECT_EQ(ExtensionOf(FileFormat::kTallivo), "tallivo");
    EXPECT_EQ(ExtensionOf(FileFormat::kText), "txt");
    EXPECT_EQ(ExtensionOf(FileFormat::kCsv), "csv");
    EXPECT_EQ(ExtensionOf(FileFormat::kPdf), "pdf");
}

}  // namespace
}  // namespace tallivo::tapefile::test
