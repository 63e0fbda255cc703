#include "Aplicacion.h"
#include "ModAbrirManual.h"
#include "Plataforma.h"

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>
#include <gtest/gtest.h>
#include <locale.h>

namespace {
// A locale the machine has not generated leaves the C library on "C" without a word,
// and hides every fault that only a comma locale shows: refuse to run then.
bool ElLocaleFueTomado()
{
    bool tomado = true;
    for (const char *variable : {"LC_ALL", "LC_NUMERIC", "LC_MONETARY", "LANG"}) {
        const QByteArray pedido = qgetenv(variable);
        if (pedido.isEmpty() || pedido == "C" || pedido == "POSIX")
            continue;
        // newlocale, not setlocale: the toolkit's threads may be reading the locale already.
        const locale_t existe = newlocale(LC_ALL_MASK, pedido.constData(), locale_t(nullptr));
        if (existe) {
            freelocale(existe);
            continue;
        }
        std::fprintf(stderr, "El locale pedido %s=\"%s\" no existe en esta máquina: genérelo con locale-gen.\n",
                     variable, pedido.constData());
        tomado = false;
    }
    return tomado;
}
} // namespace

// One QApplication for every test of an executable; settings and paths go to test
// locations so that no test touches the user's own files.
int main(int argc, char **argv)
{
    QStandardPaths::setTestModeEnabled(true);
    // What the tests make outside their own folders goes into this one, removed when they end:
    // the copy locks, and the toolkit's runtime folder when the session gives none.
    const QTemporaryDir propia;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(propia.path()));
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    Aplicacion app(argc, argv);
    if (!ElLocaleFueTomado())
        return 2;
    QApplication::setApplicationName(QStringLiteral("Cuenta Corriente"));
    // Settings of their own: a test that changes one does not reach a test running beside it.
    const QTemporaryDir ajustes;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ajustes.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ajustes.path());
    // A running copy of the program does not count as "another copy" for the tests.
    EstablecerRutaCerrojoDeCopia(propia.filePath(QStringLiteral("copia.lock")));
    EstablecerCarpetaCerrojoDeReserva(propia.filePath(QStringLiteral("reserva")));
    // No test opens a real document viewer or file browser.
    EstablecerAbridor({[](const QString &) { return true; }, [](const QString &) {}});
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
