/*
 * Builds the controls of the concepts window and stores each in its public member, which is null
 * until then. CrearControles first makes the tab control and its two pages, because the pages are
 * the parents of the add and change fields, then the list below them with its popup. Positions
 * come last, from kLugares, whose entries use the same object names that are given to Crear. A
 * control that is renamed or added therefore needs both its Crear call and its table row changed
 * together.
 */
#include "FrmConceptos.h"

#include "Disposicion.h"
#include "Fuentes.h"
#include "ListView.h"
#include "TabControl.h"
#include "TextBox.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace {

// Every control's place, in twips.
constexpr Lugar kLugares[] = {
    {"SSTab", 360, 315, 6315, 2085},
    // Tab 0 "Agregar Conceptos"
    {"LblConcepto", 180, 585, 0, 0},
    {"TxtConcepto", 180, 855, 4065, 375},
    {"chkComision", 4410, 855, 1860, 285},
    {"CmdCancelar", 3555, 1485, 1215, 360},
    {"CmdGuardar", 4860, 1485, 1215, 360},
    // Tab 1 "Modificar Conceptos"
    {"LblModConcepto", 180, 630, 0, 0},
    {"TxtmodConcepto", 180, 900, 4065, 375},
    {"ChkModComision", 4410, 900, 1860, 285},
    {"CmdModCancelar", 3555, 1530, 1215, 360},
    {"CmdModificar", 4860, 1530, 1215, 360},
    // Below the tabs
    {"LsvLista", 405, 2655, 6285, 2265},
};

// One limit serves both name boxes, so a name accepted on the add tab also fits in full when it is
// loaded into the change tab.
constexpr int kLargoNombre = 50;

} // namespace

void FrmConceptos::CrearControles()
{
    setWindowTitle(QStringLiteral("Conceptos del Sistema"));
    SinMaximizar(this);
    SetColorDeFondo(Qt::black);
    setFont(FuenteTahoma(8.25));
    const QFont fuente = FuenteTahoma(9);

    SSTab = Crear<TabControl>(this, "SSTab", fuente);
    QWidget *pestana0 = SSTab->AddPage(QStringLiteral("Agregar Conceptos"));
    QWidget *pestana1 = SSTab->AddPage(QStringLiteral("Modificar Conceptos"));

    // Both captions are used once per tab, so the two forms keep the same wording.
    const QString rotulo = QStringLiteral("Nombre del Concepto");
    const QString casilla = QStringLiteral("Calcular Comisión");

    // Tab 0: a new concept.
    Crear<QLabel>(pestana0, "LblConcepto", fuente, rotulo);
    TxtConcepto = Crear<TextBox>(pestana0, "TxtConcepto", fuente);
    chkComision = Crear<QCheckBox>(pestana0, "chkComision", fuente, casilla);
    CmdCancelar = Crear<QPushButton>(pestana0, "CmdCancelar", fuente, QStringLiteral("Cancelar"));
    CmdGuardar = Crear<QPushButton>(pestana0, "CmdGuardar", fuente, QStringLiteral("Guardar"));

    // Tab 1: the concept chosen with the popup's "Modificar".
    Crear<QLabel>(pestana1, "LblModConcepto", fuente, rotulo);
    TxtmodConcepto = Crear<TextBox>(pestana1, "TxtmodConcepto", fuente);
    ChkModComision = Crear<QCheckBox>(pestana1, "ChkModComision", fuente, casilla);
    CmdModCancelar = Crear<QPushButton>(pestana1, "CmdModCancelar", fuente, QStringLiteral("Cancelar"));
    CmdModificar = Crear<QPushButton>(pestana1, "CmdModificar", fuente, QStringLiteral("Modificar"));
    TxtConcepto->SetMaxLength(kLargoNombre);
    TxtmodConcepto->SetMaxLength(kLargoNombre);

    // The list below the tabs.
    LsvLista = Crear<ListView>(this, "LsvLista", fuente);
    LsvLista->setToolTip(QStringLiteral("Click derecho para modificar o borrar"));
    LsvLista->AddColumn(QStringLiteral("Conceptos Guardados"), 4800);
    LsvLista->AddColumn(QStringLiteral("Comisión"), 1440);
    // Width 0 keeps the key out of the user's sight while each row still has a column for it.
    LsvLista->AddColumn(QStringLiteral("IdConcepto"), 0);

    // The popup of the list.
    mnuPopup = CrearPopup(this, mnuModificar, mnuBorrar);

    // Has to follow the last Crear call, since the table names controls of the window itself and
    // of both pages.
    Colocar(this, kLugares, SSTab);

    // The red star after each name's label marks the field as required.
    for (const char *nombre : {"LblConcepto", "LblModConcepto"})
        MarcarObligatorio(findChild<QLabel *>(QLatin1String(nombre)));
}
