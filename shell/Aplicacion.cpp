#include "Aplicacion.h"

#include "AppError.h"
#include "MsgBox.h"

#include <QImageReader>
#include <QLibraryInfo>
#include <clocale>
#include <fontconfig/fontconfig.h>
#include <thread>

namespace {
std::jthread &Fuentes()
{
    static std::jthread fuentes;
    return fuentes;
}

std::jthread &Complementos()
{
    static std::jthread complementos;
    return complementos;
}

// Reading the fonts' configuration begins before the toolkit's own start-up, which takes about as long.
int &ConFuentesAparte(int &argc)
{
    // The toolkit then finds the configuration loaded and only lists the fonts.
    Fuentes() = std::jthread([] { FcInit(); });
    return argc;
}
} // namespace

Aplicacion::Aplicacion(int &argc, char **argv) : QApplication(ConFuentesAparte(argc), argv)
{
    // Each icon the toolkit reads from a file asks every image plugin installed; they are
    // found through the application object.
    Complementos() = std::jthread([] { QImageReader::supportedImageFormats(); });
    // Qt has just set every C library category from the environment. What the user reads
    // and types goes through QLocale; numbers that libraries write for themselves (the
    // workbook's XML) must keep "." whatever the user's locale.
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

void EsperarPreparacionAparte()
{
    for (std::jthread *aparte : {&Fuentes(), &Complementos()})
        if (aparte->joinable())
            aparte->join();
}
