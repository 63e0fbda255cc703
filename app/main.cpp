#include "Aplicacion.h"
#include "MDIPrincipal.h"
#include "ModConexion.h"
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
    RegistrarVentanasDelPrograma();
    if (!Main([] { return new MDIPrincipal; }))
        return 0;
    return app.exec();
}
