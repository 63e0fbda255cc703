#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

// One QApplication for every test of an executable; settings and paths go to test
// locations so that no test touches the user's own files.
int main(int argc, char **argv)
{
    QStandardPaths::setTestModeEnabled(true);
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Cuenta Corriente"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
