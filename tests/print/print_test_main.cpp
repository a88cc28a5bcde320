// Runs the printing tests inside a QApplication.  Built with TALLIVO_TEST_WITHOUT_PRINTERS, the
// process sees no print service at all, as on a machine with no printer installed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests happens at build time, where there may be no display to open.
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
#ifdef TALLIVO_TEST_WITHOUT_PRINTERS
    // libcups reads CUPS_SERVER once, at its first request; a socket nobody listens on means
    // no printers.
    const QTemporaryDir nowhere;
    qputenv("CUPS_SERVER", nowhere.filePath(QStringLiteral("no-cups-here.sock")).toLocal8Bit());
#endif
    const QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
