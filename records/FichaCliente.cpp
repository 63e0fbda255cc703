/*
 * Runs the clients window: it lists the clients of the chosen salesperson, adds one from tab 0,
 * changes one on tab 1, deletes and exports. The salesperson combo drives the list, and selecting
 * an entry reloads it through Click. Choosing "Modificar" copies the selected row into tab 1 and
 * remembers it with its key; CmdModificar_Click then hands that copy to the store, which can tell
 * whether the record has changed since. After a write or a conflict the entry boxes are emptied
 * and the list is read again.
 */
#include "FichaCliente.h"

#include "AppError.h"
#include "ClsExcel.h"
#include "ClsFichaCliente.h"
#include "ClsVendedores.h"
#include "DropDown.h"
#include "Etiquetas.h"
#include "ListView.h"
#include "ModAbrirManual.h"
#include "MsgBox.h"
#include "Nombres.h"
#include "Plataforma.h"
#include "TabControl.h"
#include "TextArea.h"
#include "TextBox.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace {

constexpr int kTabClientes = 0;
constexpr int kTabModificar = 1;
constexpr int kTeclaEnter = 13;

// Columns of the clients list as the store fills them.
enum ColumnaLista {
    // These follow the order in which FilaDelCliente builds a row: the name at 0, fourteen fields,
    // then the key at 15. A column added there moves the ones after it here.
    kColNombre = 0,
    kColRazonSocial,
    kColRut,
    kColDireccion,
    kColMail,
    kColTelefono1,
    kColTelefono2,
    kColTelefono3,
    kColContacto,
    kColRubro,
    kColNumeroListaPrecios,
    kColPrecioTratado,
    kColDescuento,
    kColFormaPago,
    kColNota,
    kColIdCliente,
};

const QString kNinguno = QStringLiteral("NINGUNO");

// The window's variables outlive the window: one opened again still sees them.
struct EstadoVentana
{
    // Zero until a client is first loaded for a change. Limpiar leaves it alone, and
    // MostrarComoEstaAhora depends on that to find the client again.
    qint32 IdClienteModificar = 0;
    // The client as "Modificar" loaded it: its row, then its salesperson's key.
    QStringList ClienteCargado;
};

EstadoVentana &Estado()
{
    static EstadoVentana estado;
    return estado;
}

// True when the entry chosen in the list is the salesperson of that key: two salespeople may share a name.
bool EsElElegido(const DropDown &combo, qint32 idVendedor)
{
    // The index is tested first, so that ItemData is not asked for an entry when none is selected.
    return combo.ListIndex() >= 0 && combo.ItemData(combo.ListIndex()) == idVendedor;
}

} // namespace

// The controls must exist before Conectar, which connects their signals.
FichaCliente::FichaCliente(QWidget *parent) : ChildWindow(parent)
{
    setObjectName(QStringLiteral("FichaCliente"));
    CrearControles();
    Conectar();
}

qint32 FichaCliente::IdClienteModificar()
{
    return Estado().IdClienteModificar;
}

// To be run once per window: a second run would connect every signal again, and one click on
// CmdGuardar would then save twice.
void FichaCliente::Conectar()
{
    connect(CmbVendedores, &DropDown::Click, this, &FichaCliente::CmbVendedores_Click);
    connect(TxtNombre, &TextBox::KeyUp, this, &FichaCliente::TxtNombre_KeyUp);
    connect(CmdGuardar, &QPushButton::clicked, this, &FichaCliente::CmdGuardar_Click);
    connect(CmdLimpiar, &QPushButton::clicked, this, &FichaCliente::CmdLimpiar_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &FichaCliente::CmdCancelar_Click);
    connect(CmdModificar, &QPushButton::clicked, this, &FichaCliente::CmdModificar_Click);
    connect(CmdImprimir, &QPushButton::clicked, this, &FichaCliente::CmdImprimir_Click);
    connect(ImgAyuda, &Imagen::Click, this, &FichaCliente::ImgAyuda_Click);
    connect(LsvLista, &ListView::MouseUp, this, &FichaCliente::LsvLista_MouseUp);
    connect(LsvLista, &ListView::ColumnClick, this, &FichaCliente::LsvLista_ColumnClick);
    connect(mnuModificar, &QAction::triggered, this, &FichaCliente::mnuModificar_Click);
    connect(mnuBorrar, &QAction::triggered, this, &FichaCliente::mnuBorrar_Click);
    connect(SSTab, &TabControl::Click, this, &FichaCliente::SSTab_Click);
}

// Leaves idVendedor untouched when nothing is selected; the callers set it to 0 beforehand.
bool FichaCliente::VendedorSeleccionado(qint32 &idVendedor) const
{
    if (CmbVendedores->ListIndex() < 0)
        return false;
    idVendedor = CmbVendedores->ItemData(CmbVendedores->ListIndex());
    return true;
}

// With no salesperson selected the list keeps its rows.
void FichaCliente::ListarClientesDelVendedor()
{
    qint32 idVendedor = 0;
    if (VendedorSeleccionado(idVendedor))
        DatosClientes().CargarClientes(idVendedor, *LsvLista);
}

void FichaCliente::Form_Load()
{
    SSTab->SetTabEnabled(kTabModificar, false);
    SSTab->SetTab(kTabClientes);
    DatosVendedores().CargarVendedoresEnCombo(*CmbVendedores);
    // The same entries as the filter, so that a client can be moved to another salesperson and
    // mnuModificar_Click can find the filter's key here.
    DatosVendedores().CargarVendedoresEnCombo(*CmbModificarVendedor);

    // The first "NINGUNO" in any letter case; without one the last entry stays selected.
    // Each selection lists that salesperson's clients through Click.
    for (int p = 0; p <= CmbVendedores->ListCount(); ++p) {
        // The text is tested before the next entry is selected, so one extra pass is needed to
        // test the last one. With "Ana", "NINGUNO" and "Zoe", passes 0 and 1 select the first two
        // and pass 2 stops on the match. Without a match among three entries, pass 3 ends the loop
        // with the third selected.
        if (MismoNombre(CmbVendedores->Text(), kNinguno))
            break;
        if (p >= CmbVendedores->ListCount())
            break;
        CmbVendedores->SetListIndex(p);
    }
    // Covers a loop that stopped before selecting anything; with an empty combo it does nothing.
    ListarClientesDelVendedor();
}

void FichaCliente::CmbVendedores_Click()
{
    // The entry fields keep what was typed.
    ListarClientesDelVendedor();
}

// The name box doubles as the search box: Enter lists the chosen salesperson's clients whose name
// begins with its text. An empty box brings back every named client.
void FichaCliente::TxtNombre_KeyUp(int KeyCode)
{
    if (KeyCode != kTeclaEnter)
        return;
    qint32 idVendedor = 0;
    if (VendedorSeleccionado(idVendedor))
        DatosClientes().BusquedaRapidaCargarClientes(idVendedor, TxtNombre->Text(), *LsvLista);
}

void FichaCliente::CmdGuardar_Click()
{
    try {
        // Only the empty text is refused: blanks pass.
        if (CmbVendedores->Text().isEmpty()) {
            Informar(QStringLiteral("Debe seleccionar un Vendedor por defecto"));
            CmbVendedores->setFocus();
            return;
        }
        if (TxtNombre->Text().isEmpty()) {
            Informar(QStringLiteral("Debe ingresar un nombre"));
            TxtNombre->setFocus();
            return;
        }
        if (TxtDireccion->Text().isEmpty()) {
            Informar(QStringLiteral("Debe ingresar una dirección"));
            TxtDireccion->setFocus();
            return;
        }
        qint32 idVendedor = 0;
        // The result is not needed: without a selected entry the key stays 0, and GuardarFicha
        // inserts only when a salesperson with the given key exists.
        VendedorSeleccionado(idVendedor);
        // A client that was not stored leaves the boxes as typed, so the user can correct them and
        // try again.
        if (!DatosClientes().GuardarFicha(idVendedor, TxtNombre->Text(), TxtRazonSocial->Text(), TxtRut->Text(),
                                          TxtDireccion->Text(), TxtMail->Text(), TxtTelefono1->Text(),
                                          TxtTelefono2->Text(), TxtTelefono3->Text(), TxtContacto->Text(),
                                          TxtRubro->Text(), TxtNumeroListaPrecio->Text(), TxtPrecioTratado->Text(),
                                          TxtDescuento->Text(), TxtFormaPago->Text(), TxtNota->Text()))
            return;
        Informar(QStringLiteral("El Cliente se ingresó correctamente"));
        Limpiar();
        DatosClientes().CargarClientes(idVendedor, *LsvLista);
    } catch (const AppError &e) {
        Informar(e.Description());
    }
}

// Empties tab 0's boxes and closes tab 1, but touches neither the combos, nor tab 1's own boxes,
// nor the remembered client. CmdModificar_Click still reads its combo after this call, and
// MostrarComoEstaAhora the remembered key.
void FichaCliente::Limpiar()
{
    for (TextBox *caja :
         {TxtNombre, TxtRazonSocial, TxtRut, TxtDireccion, TxtMail, TxtTelefono1, TxtTelefono2, TxtTelefono3,
          TxtContacto, TxtRubro, TxtNumeroListaPrecio, TxtPrecioTratado, TxtDescuento, TxtFormaPago})
        caja->SetText(QString());
    TxtNota->SetText(QString());
    TxtNumeroCliente->SetText(QString());
    SSTab->SetTabEnabled(kTabModificar, false);
    SSTab->SetTab(kTabClientes);
    TxtNombre->setFocus();
}

// Listing again also undoes a quick search, so all the salesperson's named clients return.
void FichaCliente::CmdLimpiar_Click()
{
    Limpiar();
    ListarClientesDelVendedor();
}

void FichaCliente::CmdCancelar_Click()
{
    // Tab 0's boxes are emptied too.
    Limpiar();
    ListarClientesDelVendedor();
}

void FichaCliente::LsvLista_MouseUp(int Button, const QPoint &posicion)
{
    // The position is relative to the list's viewport, while the menu opens at screen coordinates.
    // An empty list gets no menu.
    if (LsvLista->Count() > 0 && Button == 2)
        mnuPopup->popup(LsvLista->viewport()->mapToGlobal(posicion));
}

void FichaCliente::mnuModificar_Click()
{
    // Rows count from 1, so 0 means that none is selected.
    const int fila = LsvLista->SelectedRow();
    if (fila == 0)
        return;
    SSTab->SetTabEnabled(kTabModificar, true);

    TxtModificarNombre->SetText(LsvLista->ItemText(fila));
    // Pairs each box with the column it shows. A new field needs its pair here and its place among
    // the arguments in CmdModificar_Click.
    const struct
    {
        TextBox *caja;
        int columna;
    } copias[] = {
        {TxtModificarRazonSocial, kColRazonSocial},
        {TxtModificarRut, kColRut},
        {TxtModificarNumDeCliente, kColIdCliente},
        {TxtModificarDireccion, kColDireccion},
        {TxtModificarMail, kColMail},
        {TxtModificarTelefono1, kColTelefono1},
        {TxtModificarTelefono2, kColTelefono2},
        {TxtModificarTelefono3, kColTelefono3},
        {TxtModificarContacto, kColContacto},
        {TxtModificarRubro, kColRubro},
        {TxtModificarNumListaPrecios, kColNumeroListaPrecios},
        {TxtModificarPrecioTratado, kColPrecioTratado},
        {TxtModificarDescuento, kColDescuento},
        {TxtModificarFormaPago, kColFormaPago},
    };
    for (const auto &c : copias)
        c.caja->SetText(LsvLista->SubItem(fila, c.columna));
    TxtModificarNota->SetText(LsvLista->SubItem(fila, kColNota));
    TxtNumeroCliente->SetText(LsvLista->SubItem(fila, kColIdCliente));

    // Tab 1 starts with the salesperson of the filter.
    qint32 idVendedor = 0;
    // Matched by key, not by name: with two salespeople called "Ana", keys 4 and 9, a filter on 9
    // selects the second. Nothing is selected again when the right entry is already chosen.
    if (VendedorSeleccionado(idVendedor) && !EsElElegido(*CmbModificarVendedor, idVendedor)) {
        for (int p = 0; p < CmbModificarVendedor->ListCount(); ++p) {
            if (CmbModificarVendedor->ItemData(p) == idVendedor) {
                CmbModificarVendedor->SetListIndex(p);
                break;
            }
        }
    }

    // A key cell left empty by an unreadable value converts to 0.
    Estado().IdClienteModificar = LsvLista->SubItem(fila, kColIdCliente).toInt();
    // Taken from the list, not from the boxes, so later typing does not alter it. The
    // salesperson's key goes last because ModificarFicha compares against the row's sixteen texts
    // followed by that key, seventeen in all.
    Estado().ClienteCargado = LsvLista->RowTexts(fila) << QString::number(idVendedor);

    SSTab->SetTab(kTabModificar);
    TxtModificarNombre->SetSelStart(TxtModificarNombre->Text().size());
    TxtModificarNombre->setFocus();
}

void FichaCliente::CmdModificar_Click()
{
    try {
        if (TxtModificarNombre->Text().isEmpty()) {
            Informar(QStringLiteral("Debe ingresar un nombre"));
            TxtModificarNombre->setFocus();
            return;
        }
        if (TxtModificarDireccion->Text().isEmpty()) {
            Informar(QStringLiteral("Debe ingresar una dirección"));
            TxtModificarDireccion->setFocus();
            return;
        }
        // The new values come from the boxes, while the key and the earlier contents come from
        // what mnuModificar_Click remembered. Both must belong to the same client, so they are set
        // together there.
        const Escritura resultado = DatosClientes().ModificarFicha(
            Estado().IdClienteModificar, CmbModificarVendedor->ItemData(CmbModificarVendedor->ListIndex()),
            TxtModificarNombre->Text(), TxtModificarRazonSocial->Text(), TxtModificarRut->Text(),
            TxtModificarDireccion->Text(), TxtModificarMail->Text(), TxtModificarTelefono1->Text(),
            TxtModificarTelefono2->Text(), TxtModificarTelefono3->Text(), TxtModificarContacto->Text(),
            TxtModificarRubro->Text(), TxtModificarNumListaPrecios->Text(), TxtModificarPrecioTratado->Text(),
            TxtModificarDescuento->Text(), TxtModificarFormaPago->Text(), TxtModificarNota->Text(),
            Estado().ClienteCargado);
        // A conflict meets both tests: the window first shows the record as it now is, then leaves
        // without the success message. After another failure tab 1 keeps what was typed.
        if (resultado.Cual() == Escritura::Conflicto)
            MostrarComoEstaAhora();
        if (!resultado)
            return;
        Informar(QStringLiteral("El Cliente se modificó correctamente"));
        Limpiar();

        // The filter follows the client to its salesperson; each selection runs Click.
        const qint32 idVendedor = CmbModificarVendedor->ItemData(CmbModificarVendedor->ListIndex());
        // Walks up from entry 0 until the key matches, and relies on the filter holding that key,
        // as Form_Load fills both combos with the same query.
        for (int p = 0; !EsElElegido(*CmbVendedores, idVendedor); ++p)
            CmbVendedores->SetListIndex(p);
        // Needed when the client keeps its salesperson: the filter already matches, so no
        // selection is made and no Click reloads the list.
        DatosClientes().CargarClientes(idVendedor, *LsvLista);
    } catch (const AppError &e) {
        Informar(e.Description());
    }
}

void FichaCliente::mnuBorrar_Click()
{
    const int fila = LsvLista->SelectedRow();
    if (fila == 0)
        return;
    if (MsgBox(QStringLiteral("Confirma que desea borrar el Cliente: ") + LsvLista->ItemText(fila), Botones::SiNo,
               Icono::Pregunta)
        != vbYes)
        return;
    // A client that another copy deleted first is gone all the same: the list shows it.
    const Escritura resultado = DatosClientes().BorrarFicha(LsvLista->SubItem(fila, kColIdCliente).toInt());
    // Success gives the message and a new list, a conflict gives the new list alone, and another
    // failure, such as a client with account movements, leaves the window as it was.
    if (!resultado && resultado.Cual() != Escritura::Conflicto)
        return;
    if (resultado)
        Informar(QStringLiteral("El Cliente se borró correctamente"));
    Limpiar();
    ListarClientesDelVendedor();
}

void FichaCliente::MostrarComoEstaAhora()
{
    // Another copy changed or deleted the client being changed: the list as it now stands,
    // and the client as it now is, when it is still there.
    Limpiar();
    // Has to come before the search, which looks only at the rows on show. A client that was moved
    // to another salesperson is not found among them, so tab 1 stays closed.
    ListarClientesDelVendedor();
    const int fila = LsvLista->FindRow(kColIdCliente, QString::number(Estado().IdClienteModificar));
    if (fila > 0) {
        // mnuModificar_Click works on the selected row. It replaces what was typed and the
        // remembered row with the present values, so the next attempt is compared with the record
        // as it is now.
        LsvLista->SetSelectedRow(fila);
        mnuModificar_Click();
    }
}

void FichaCliente::LsvLista_ColumnClick(int posicion)
{
    // The header counts from 1, the sort key from 0.
    LsvLista->SetSortKey(posicion - 1);
    // The order flips at every click, also when the column is a different one: after an ascending
    // sort by name, a click on another header sorts that column descending.
    LsvLista->SetSortOrder(LsvLista->SortOrder() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
    LsvLista->SetSorted(true);
}

void FichaCliente::SSTab_Click(int)
{
    // Going back to tab 0 abandons the change.
    if (SSTab->Tab() == kTabClientes)
        SSTab->SetTabEnabled(kTabModificar, false);
}

void FichaCliente::CmdImprimir_Click()
{
    if (LsvLista->Count() == 0) {
        Informar(QStringLiteral("No hay registros en la lista para exportar"));
        return;
    }
    // Hands over the list as it stands, so after a quick search only the matches are exported.
    ClsExcel().ExportarListviewClienteAExcel(CmbVendedores->Text(), *LsvLista);
}

void FichaCliente::ImgAyuda_Click()
{
    // Built from the program's folder, so the current directory does not matter.
    AbrirManual(CarpetaPrograma() + QStringLiteral("/Ayuda/Clientes.doc"));
}
