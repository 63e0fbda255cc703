/*
 * Hands the main frame lambdas, so no window is built until the frame asks for it.
 */
#include "Programa.h"

#include "CCorriente.h"
#include "ClsExcel.h"
#include "FichaCliente.h"
#include "FrmConceptos.h"
#include "FrmVendedores.h"

MDIPrincipal::Ventanas VentanasDelPrograma()
{
    MDIPrincipal::Ventanas ventanas;
    // The frame's QMdiSubWindow takes ownership and deletes the window on closing; the next
    // opening calls the factory again.
    ventanas.formularios[MDIPrincipal::FichaCliente] = [] { return new FichaCliente; };
    ventanas.formularios[MDIPrincipal::FrmVendedores] = [] { return new FrmVendedores; };
    ventanas.formularios[MDIPrincipal::FrmConceptos] = [] { return new FrmConceptos; };
    ventanas.formularios[MDIPrincipal::CCorriente] = [] { return new CCorriente; };
    ventanas.reporteSaldos = [] { ClsExcel().ExportarSaldosDistintoDe0(); };
    return ventanas;
}
