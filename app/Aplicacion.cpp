#include "Aplicacion.h"

#include "AppError.h"
#include "MsgBox.h"

#include <QLibraryInfo>
#include <clocale>

Aplicacion::Aplicacion(int &argc, char **argv) : QApplication(argc, argv)
{
    // Qt has just set every C library category from the environment. What the user reads
    // and types goes through QLocale; numbers that libraries write for themselves (the
    // workbook's XML) must keep "." whatever the user's locale. The program starts no thread
    // of its own: setlocale is not safe beside one that reads the locale.
    std::setlocale(LC_NUMERIC, "C");
    // Every text of the program is Spanish, the toolkit's own too (system menus, dialogs).
    if (m_traduccionQt.load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&m_traduccionQt);
}

bool Aplicacion::notify(QObject *receptor, QEvent *evento)
{
    try {
        return QApplication::notify(receptor, evento);
    } catch (const AppError &error) {
        MsgBox(error.Description(), Botones::OK, Icono::Critico);
        return false;
    }
}
