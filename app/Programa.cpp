#include "Programa.h"

#include "CCorriente.h"
#include "ClsExcel.h"
#include "FichaCliente.h"
#include "FrmConceptos.h"
#include "FrmVendedores.h"
#include "MDIPrincipal.h"

void RegistrarVentanasDelPrograma()
{
    MDIPrincipal::RegistrarFormulario(MDIPrincipal::FichaCliente, [] { return new FichaCliente; });
    MDIPrincipal::RegistrarFormulario(MDIPrincipal::FrmVendedores, [] { return new FrmVendedores; });
    MDIPrincipal::RegistrarFormulario(MDIPrincipal::FrmConceptos, [] { return new FrmConceptos; });
    MDIPrincipal::RegistrarFormulario(MDIPrincipal::CCorriente, [] { return new CCorriente; });
    MDIPrincipal::RegistrarReporteSaldos([] { ClsExcel().ExportarSaldosDistintoDe0(); });
}
