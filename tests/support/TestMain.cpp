#include "Aplicacion.h"
#include "ModAbrirManual.h"
#include "Plataforma.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// One QApplication for every test of an executable; settings and paths go to test
// locations so that no test touches the user's own files.
int main(int argc, char **argv)
{
    QStandardPaths::setTestModeEnabled(true);
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    Aplicacion app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Cuenta Corriente"));
    // Settings of their own: a test that changes one does not reach a test running beside it.
    const QTemporaryDir ajustes;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ajustes.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ajustes.path());
    // A running copy of the program does not count as "another copy" for the tests.
    EstablecerRutaCerrojoDeCopia(
        QDir::tempPath() + QStringLiteral("/cuentacorriente-prueba-%1.lock").arg(QCoreApplication::applicationPid()));
    // No test opens a real document viewer or file browser.
    EstablecerAbridor({[](const QString &) { return true; }, [](const QString &) {}});
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
