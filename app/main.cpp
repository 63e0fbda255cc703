/*
 * Starts the desktop application: it sets the names and locale, gives the main window's class the
 * factories for four forms and the action of the balance report, then hands Main a factory for the
 * main window. The registrations come before Main, so they are in place by the time that window
 * can be built.
 */
#include "Aplicacion.h"
#include "CCorriente.h"
#include "ClsExcel.h"
#include "FichaCliente.h"
#include "FrmConceptos.h"
#include "FrmVendedores.h"
#include "MDIPrincipal.h"
#include "ModConexion.h"

#include <QLocale>

int main(int argc, char **argv)
{
    Aplicacion app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Cuenta Corriente"));
    QApplication::setOrganizationName(QStringLiteral("CuentaCorriente"));
    // Without regional settings (the POSIX locale) dates and numbers follow Spanish ones.
    if (QLocale::system().language() == QLocale::C)
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    MDIPrincipal::RegistrarFormulario(MDIPrincipal::FichaCliente, [] { return new FichaCliente; });
    MDIPrincipal::RegistrarFormulario(MDIPrincipal::FrmVendedores, [] { return new FrmVendedores; });
    MDIPrincipal::RegistrarFormulario(MDIPrincipal::FrmConceptos, [] { return new FrmConceptos; });
    MDIPrincipal::RegistrarFormulario(MDIPrincipal::CCorriente, [] { return new CCorriente; });
    MDIPrincipal::RegistrarReporteSaldos([] { ClsExcel().ExportarSaldosDistintoDe0(); });
    // A false result ends the program with code 0 and no event loop.
    if (!Main([] { return new MDIPrincipal; }))
        return 0;
    return app.exec();
}
