#include "Aplicacion.h"
#include "Inicio.h"
#include "Programa.h"

#include <QLocale>

int main(int argc, char **argv)
{
    Aplicacion app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Cuenta Corriente"));
    QApplication::setOrganizationName(QStringLiteral("CuentaCorriente"));
    // Without regional settings (the POSIX locale) dates and numbers follow Spanish ones.
    if (QLocale::system().language() == QLocale::C)
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    if (!Main([] { return new MDIPrincipal(VentanasDelPrograma()); }))
        return 0;
    return app.exec();
}
