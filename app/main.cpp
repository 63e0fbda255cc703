#include "MDIPrincipal.h"
#include "ModConexion.h"
#include "Ventanas.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Cuenta Corriente"));
    QApplication::setOrganizationName(QStringLiteral("CuentaCorriente"));
    RegistrarVentanas();
    if (!Main([] { return new MDIPrincipal; }))
        return 0;
    return app.exec();
}
