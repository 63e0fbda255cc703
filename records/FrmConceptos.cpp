#include "FrmConceptos.h"

#include "ClsConceptos.h"
#include "ListView.h"
#include "MsgBox.h"
#include "TabControl.h"
#include "TextBox.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>

namespace {

constexpr int kTabAgregar = 0;
constexpr int kTabModificar = 1;

// Columns of the list as the store fills them.
constexpr int kColumnaComision = 1;
// The concept's key, held as text in the list and turned back into a number with toInt, which
// gives 0 for text that is no number.
constexpr int kColumnaIdConcepto = 2;

// The window's variables outlive the window: one opened again still sees them.
struct EstadoVentana
{
    qint32 IdConceptoModificar = 0;
    // The concept's row as "Modificar" loaded it.
    QStringList ConceptoCargado;
};

// Built on the first call and then shared by all windows of this class, so the latest "Modificar"
// decides the key.
EstadoVentana &Estado()
{
    static EstadoVentana estado;
    return estado;
}

} // namespace

// The controls must exist before Conectar, which connects through their pointers.
FrmConceptos::FrmConceptos(QWidget *parent) : ChildWindow(parent)
{
    setObjectName(QStringLiteral("FrmConceptos"));
    CrearControles();
    Conectar();
}

qint32 FrmConceptos::IdConceptoModificar()
{
    return Estado().IdConceptoModificar;
}

void FrmConceptos::Conectar()
{
    connect(CmdGuardar, &QPushButton::clicked, this, &FrmConceptos::CmdGuardar_Click);
    connect(CmdModificar, &QPushButton::clicked, this, &FrmConceptos::CmdModificar_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &FrmConceptos::CmdCancelar_Click);
    connect(CmdModCancelar, &QPushButton::clicked, this, &FrmConceptos::CmdModCancelar_Click);
    connect(LsvLista, &ListView::MouseUp, this, &FrmConceptos::LsvLista_MouseUp);
    connect(mnuModificar, &QAction::triggered, this, &FrmConceptos::mnuModificar_Click);
    connect(mnuBorrar, &QAction::triggered, this, &FrmConceptos::mnuBorrar_Click);
}

// Leaves tab 1's boxes and the remembered key as they are and only disables that tab. Tab 0 is
// selected before its name box takes the focus.
void FrmConceptos::Limpiar()
{
    TxtConcepto->SetText(QString());
    chkComision->setChecked(false);
    DatosConceptos().CargarConceptosEnListView(*LsvLista);
    SSTab->SetTabEnabled(kTabModificar, false);
    SSTab->SetTab(kTabAgregar);
    TxtConcepto->setFocus();
}

void FrmConceptos::Form_Activate()
{
    // An edit in progress on tab 1 is dropped without a word.
    Limpiar();
}

void FrmConceptos::CmdGuardar_Click()
{
    // Only an empty name is refused; blanks are a name.
    if (TxtConcepto->Text().isEmpty()) {
        Informar(QStringLiteral("Debe ingresar un nombre de Concepto"));
        TxtConcepto->setFocus();
        return;
    }
    // A name in use is refused silently, and so is a test that failed.
    if (!DatosConceptos().NoDuplicarNombreConcepto(TxtConcepto->Text()))
        return;
    // When the save fails, the method ends before Limpiar, so the typed name and the check mark
    // stay for another try.
    if (!DatosConceptos().GuardarConcepto(TxtConcepto->Text(), chkComision->isChecked() ? 1 : 0))
        return;
    Informar(QStringLiteral("El concepto se agregó correctamente"));
    Limpiar();
}

void FrmConceptos::CmdModificar_Click()
{
    if (TxtmodConcepto->Text().isEmpty()) {
        Informar(QStringLiteral("Debe ingresar un nombre de concepto"));
        TxtmodConcepto->setFocus();
        return;
    }
    // No duplicate test here: a concept may take another one's name.
    const Escritura resultado =
        DatosConceptos().ModificarConcepto(TxtmodConcepto->Text(), ChkModComision->isChecked() ? 1 : 0,
                                           Estado().IdConceptoModificar, Estado().ConceptoCargado);
    if (resultado.Cual() == Escritura::Conflicto) {
        // The list as it now stands, and the concept as it now is, when it is still there.
        Limpiar();
        const int fila = LsvLista->FindRow(kColumnaIdConcepto, QString::number(Estado().IdConceptoModificar));
        if (fila > 0) {
            LsvLista->SetSelectedRow(fila);
            mnuModificar_Click();
        }
    }
    if (!resultado)
        return;
    Informar(QStringLiteral("El concepto se modificó correctamente"));
    Limpiar();
}

void FrmConceptos::CmdCancelar_Click()
{
    Limpiar();
}

void FrmConceptos::CmdModCancelar_Click()
{
    Limpiar();
}

void FrmConceptos::LsvLista_MouseUp(int Button, const QPoint &posicion)
{
    // Button 2 is the right button. The position is relative to the list's viewport, while popup
    // expects screen coordinates.
    if (LsvLista->Count() > 0 && Button == 2)
        mnuPopup->popup(LsvLista->viewport()->mapToGlobal(posicion));
}

void FrmConceptos::mnuModificar_Click()
{
    const int fila = LsvLista->SelectedRow();
    if (fila == 0)
        return;
    SSTab->SetTabEnabled(kTabModificar, true);
    TxtmodConcepto->SetText(LsvLista->ItemText(fila));
    ChkModComision->setChecked(LsvLista->SubItem(fila, kColumnaComision) == QLatin1String("Si"));
    Estado().IdConceptoModificar = LsvLista->SubItem(fila, kColumnaIdConcepto).toInt();
    Estado().ConceptoCargado = LsvLista->RowTexts(fila);
    SSTab->SetTab(kTabModificar);
    TxtmodConcepto->SetSelStart(TxtmodConcepto->Text().size());
    TxtmodConcepto->setFocus();
}

void FrmConceptos::mnuBorrar_Click()
{
    const int fila = LsvLista->SelectedRow();
    if (fila == 0)
        return;
    if (MsgBox(QStringLiteral("Confirma que desea borrar el Concepto: ") + LsvLista->ItemText(fila), Botones::SiNo,
               Icono::Pregunta)
        != vbYes)
        return;
    // A concept that another copy deleted first is gone all the same: the list shows it.
    const Escritura resultado = DatosConceptos().BorrarConcepto(LsvLista->SubItem(fila, kColumnaIdConcepto).toInt());
    if (!resultado && resultado.Cual() != Escritura::Conflicto)
        return;
    if (resultado)
        Informar(QStringLiteral("El Concepto se borró correctamente"));
    Limpiar();
}
