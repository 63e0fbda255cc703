#include "FichaCliente.h"
#include "FrmConceptos.h"
#include "FrmVendedores.h"
#include "MDIPrincipal.h"
#include "ModConexion.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Cuenta Corriente"));
    QApplication::setOrganizationName(QStringLiteral("CuentaCorriente"));
    MDIPrincipal::RegistrarFormulario(MDIPrincipal::FichaCliente, [] { return new FichaCliente; });
    MDIPrincipal::RegistrarFormulario(MDIPrincipal::FrmVendedores, [] { return new FrmVendedores; });
    MDIPrincipal::RegistrarFormulario(MDIPrincipal::FrmConceptos, [] { return new FrmConceptos; });
    if (!Main([] { return new MDIPrincipal; }))
        return 0;
    return app.exec();
}
