/*
 * Runs the salespeople window between its boxes, its list and the store reached through
 * DatosVendedores. A save brings the percentage to the user's separator, checks the boxes, writes,
 * then clears tab 0 and reloads the list. A change starts in mnuModificar_Click, which copies the
 * selected row into tab 1 and into g; CmdModificar_Click later sends that copy with the new
 * values, so a conflict with another writer can be reported. The list is the source for editing
 * and deleting, so its column order and the indexes used here must agree.
 */
#include "FrmVendedores.h"

#include "Almacenes.h"
#include "AppError.h"
#include "CambiarDecimal.h"
#include "ClsExcel.h"
#include "ClsVendedores.h"
#include "ListView.h"
#include "MsgBox.h"
#include "Nombres.h"
#include "Numeros.h"
#include "TabControl.h"
#include "TextBox.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <cmath>
#include <limits>

namespace {

// Window variables: they outlive the window and keep their value until the process ends.
struct
{
    // Records whether the loaded row had the reserved name. It has to be kept apart, because the
    // box may hold another name by the time CmdModificar_Click runs.
    bool ModificandoNinguno = false;
    // The salesperson's row as "Modificar" loaded it.
    QStringList VendedorCargado;
} g;

// Position of the key among the sub items. MostrarComoEstaAhora also uses it as an index into the
// saved row, so both must number the columns alike.
constexpr int kColIdVendedor = 9;

const QString kNinguno = QStringLiteral("NINGUNO");
const QString kMensajeComision =
    QStringLiteral("Debe ingresar una Comisión para el vendedor, la misma debe ser un valor numérico");

bool EsNinguno(const QString &nombre)
{
    return MismoNombre(nombre, kNinguno);
}

// The typed percentage brought to the user's decimal separator; the box keeps the result.
template <typename Caja> void ArreglarDecimal(Caja *caja)
{
    QString valor = caja->Text();
    // The second argument names the Windows setting for the decimal separator of money, a separate
    // entry from the one for plain numbers.
    caja->SetText(CambiarDecimal(QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("sMonDecimalSep"), valor));
}

bool PorcentajeValido(const QString &texto)
{
    // Only presence and numeric form are tested; no range is applied here.
    return !texto.isEmpty() && EsNumero(texto);
}

// The number at the start of a text (blanks skipped, 0 when there is none), as a 32-bit integer.
qint32 NumeroAlComienzo(const QString &texto)
{
    // Collects the characters of the number first and converts them in one go. Blanks between
    // digits are skipped too: " 1 2.5x" is gathered as "12.5" and ends at the x, giving 12.
    QString numero;
    int i = 0;
    const auto saltarBlancos = [&] {
        while (i < texto.size() && (texto.at(i) == QLatin1Char(' ') || texto.at(i) == QLatin1Char('\t')))
            ++i;
    };
    saltarBlancos();
    if (i < texto.size() && (texto.at(i) == QLatin1Char('-') || texto.at(i) == QLatin1Char('+')))
        numero.append(texto.at(i++));
    bool punto = false;
    for (; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        // isDigit also accepts the digits of other scripts; the bound keeps 0 to 9, and any other
        // digit ends the scan.
        if (c.isDigit() && c.unicode() < 128)
            numero.append(c);
        else if (c == QLatin1Char('.') && !punto) {
            // One point is taken and a second ends the scan, so "1.2.3" is read as 1.2 and returns
            // 1.
            punto = true;
            numero.append(c);
        } else if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            break;
    }
    bool ok = false;
    const double valor = numero.toDouble(&ok);
    if (!ok)
        return 0;
    // With the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    const double redondeado = std::nearbyint(valor); // halves to even
    // The range is tested before the cast, because casting a double that does not fit is
    // undefined. 3000000000 throws, and CmdModificar_Click shows the text to the user.
    if (redondeado < std::numeric_limits<qint32>::min() || redondeado > std::numeric_limits<qint32>::max())
        throw AppError(QStringLiteral("Desbordamiento"), 6);
    return static_cast<qint32>(redondeado);
}

} // namespace

FrmVendedores::FrmVendedores(QWidget *parent) : ChildWindow(parent)
{
    // Conectar passes the control pointers to connect, and they are null until assigned, so the
    // controls must be made first.
    CrearControles();
    Conectar();
}

void FrmVendedores::Conectar()
{
    connect(cmdLimpiar, &QPushButton::clicked, this, &FrmVendedores::cmdLimpiar_Click);
    connect(cmdGuardar, &QPushButton::clicked, this, &FrmVendedores::cmdGuardar_Click);
    connect(cmdExportarA, &QPushButton::clicked, this, &FrmVendedores::cmdExportarA_Click);
    connect(CmdModificar, &QPushButton::clicked, this, &FrmVendedores::CmdModificar_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &FrmVendedores::CmdCancelar_Click);
    connect(TxtNombre, &TextBox::KeyUp, this, &FrmVendedores::TxtNombre_KeyUp);
    connect(LsvLista, &ListView::ColumnClick, this, &FrmVendedores::LsvLista_ColumnClick);
    connect(LsvLista, &ListView::MouseUp, this, &FrmVendedores::LsvLista_MouseUp);
    connect(mnuModificar, &QAction::triggered, this, &FrmVendedores::mnuModificar_Click);
    connect(mnuBorrar, &QAction::triggered, this, &FrmVendedores::mnuBorrar_Click);
}

void FrmVendedores::Form_Load()
{
    // Tab 1 stays disabled until mnuModificar_Click has loaded a row into it.
    SSTab->SetTabEnabled(1, false);
    SSTab->SetTab(0);
    DatosVendedores().CargarVendedores(*LsvLista);
}

// Empties tab 0 only: the boxes of tab 1 and g keep their values, and MostrarComoEstaAhora depends
// on g surviving. The list is not reloaded either, so the callers in this file do that themselves
// straight afterwards.
void FrmVendedores::Limpiar()
{
    TxtNombre->SetText(QString());
    TxtCI->SetText(QString());
    TxtDireccion->SetText(QString());
    TxtMail->SetText(QString());
    TxtTelefono1->SetText(QString());
    TxtTelefono2->SetText(QString());
    TxtCelular->SetText(QString());
    TxtPorcentajeComision->SetText(QString());
    TxtNota->SetText(QString());
    TxtNumeroVendedor->SetText(QString());
    SSTab->SetTabEnabled(1, false);
    SSTab->SetTab(0);
    TxtNombre->setFocus();
}

void FrmVendedores::cmdLimpiar_Click()
{
    Limpiar();
    DatosVendedores().CargarVendedores(*LsvLista);
}

void FrmVendedores::CmdCancelar_Click()
{
    Limpiar();
    DatosVendedores().CargarVendedores(*LsvLista);
}

void FrmVendedores::cmdGuardar_Click()
{
    try {
        // Must come before the checks, since both the validation and ConvertirNumero read the text
        // back from the box.
        ArreglarDecimal(TxtPorcentajeComision);
        if (TxtNombre->Text().isEmpty()) {
            Informar(QStringLiteral("Debe ingresar un nombre"));
            TxtNombre->setFocus();
            return;
        }
        if (!PorcentajeValido(TxtPorcentajeComision->Text())) {
            Informar(kMensajeComision);
            TxtPorcentajeComision->setFocus();
            return;
        }
        // The reserved salesperson is not inserted twice.
        if (EsNinguno(TxtNombre->Text())) {
            // Tells a lookup that failed from a name that was not found; without it, a failed
            // lookup could lead to a second reserved row.
            bool fallo = false;
            const bool existe = DatosVendedores().ExisteVendedor(TxtNombre->Text(), &fallo);
            if (fallo)
                return;
            if (existe) {
                MsgBox(QStringLiteral("El vendedor 'NINGUNO' ya existe, es un nombre reservado del sistema. "
                                      "No se puede duplicar"),
                       Botones::OK, Icono::Critico);
                TxtNombre->SetSelStart(TxtNombre->Text().size());
                TxtNombre->setFocus();
                return;
            }
        }
        // When the store reports failure the boxes keep what was typed, so the user can try again.
        if (!DatosVendedores().GuardarVendedor(TxtNombre->Text(), TxtCI->Text(), TxtDireccion->Text(), TxtMail->Text(),
                                               TxtTelefono1->Text(), TxtTelefono2->Text(), TxtCelular->Text(),
                                               ConvertirNumero(TxtPorcentajeComision->Text()), TxtNota->Text()))
            return;
        Informar(QStringLiteral("El Vendedor se ingresó correctamente"));
        Limpiar();
        DatosVendedores().CargarVendedores(*LsvLista);
    } catch (const AppError &e) {
        Informar(e.Description());
    }
}

void FrmVendedores::CmdModificar_Click()
{
    try {
        ArreglarDecimal(TxtModPorcentajeComision);
        // The flag comes from the loaded name and the test from the typed one. Any spelling that
        // MismoNombre takes as equal is let through; otherwise the name is put back and nothing is
        // written.
        if (g.ModificandoNinguno && !EsNinguno(TxtModNombre->Text())) {
            MsgBox(QStringLiteral("El nombre 'NINGUNO' no se puede modificar, es reservado por el Sistema"),
                   Botones::OK, Icono::Critico);
            TxtModNombre->SetText(kNinguno);
            TxtModNombre->SetSelStart(TxtModNombre->Text().size());
            TxtModNombre->setFocus();
            return;
        }
        if (TxtModNombre->Text().isEmpty()) {
            Informar(QStringLiteral("Debe ingresar un nombre"));
            TxtModNombre->setFocus();
            return;
        }
        if (!PorcentajeValido(TxtModPorcentajeComision->Text())) {
            Informar(kMensajeComision);
            TxtModPorcentajeComision->setFocus();
            return;
        }
        // The key is read back from its box, and the row as it was loaded goes along with the new
        // values.
        const Escritura resultado = DatosVendedores().ModificarVendedor(
            TxtModNombre->Text(), TxtModCI->Text(), TxtModDireccion->Text(), TxtModMail->Text(),
            TxtModTelefono1->Text(), TxtModTelefono2->Text(), TxtModCelular->Text(),
            ConvertirNumero(TxtModPorcentajeComision->Text()), TxtModNota->Text(),
            NumeroAlComienzo(TxtModNumeroVendedor->Text()), g.VendedorCargado);
        // On a conflict what the user typed is lost: tab 1 is refilled from the reloaded row, or
        // closed if the salesperson is no longer listed.
        if (resultado.Cual() == Escritura::Conflicto)
            MostrarComoEstaAhora();
        if (!resultado)
            return;
        Informar(QStringLiteral("El Vendedor se Modificó correctamente"));
        Limpiar();
        DatosVendedores().CargarVendedores(*LsvLista);
    } catch (const AppError &e) {
        Informar(e.Description());
    }
}

void FrmVendedores::mnuModificar_Click()
{
    const int fila = LsvLista->SelectedRow();
    // Rows count from 1, and 0 means that none is selected.
    if (fila == 0)
        return;
    SSTab->SetTabEnabled(1, true);
    // The item text is the name, sub items 1 to 8 are the other data and 9 is the key. A column
    // moved in the store's list must be moved here as well.
    TxtModNombre->SetText(LsvLista->ItemText(fila));
    TxtModCI->SetText(LsvLista->SubItem(fila, 1));
    TxtModDireccion->SetText(LsvLista->SubItem(fila, 2));
    TxtModMail->SetText(LsvLista->SubItem(fila, 3));
    TxtModTelefono1->SetText(LsvLista->SubItem(fila, 4));
    TxtModTelefono2->SetText(LsvLista->SubItem(fila, 5));
    TxtModCelular->SetText(LsvLista->SubItem(fila, 6));
    TxtModPorcentajeComision->SetText(LsvLista->SubItem(fila, 7));
    TxtModNota->SetText(LsvLista->SubItem(fila, 8));
    TxtModNumeroVendedor->SetText(LsvLista->SubItem(fila, kColIdVendedor));
    // Taken from the list and not from the boxes, so it holds the row's own texts even if a box
    // were to alter what it is given.
    g.VendedorCargado = LsvLista->RowTexts(fila);
    // Set on each load, so the flag of a row edited earlier does not linger.
    g.ModificandoNinguno = EsNinguno(TxtModNombre->Text());
    SSTab->SetTab(1);
    TxtModNombre->SetSelStart(TxtModNombre->Text().size());
    TxtModNombre->setFocus();
}

void FrmVendedores::MostrarComoEstaAhora()
{
    // Another copy changed or deleted the salesperson being changed: the list as it now
    // stands, and the salesperson as it now is, when it is still there.
    Limpiar();
    DatosVendedores().CargarVendedores(*LsvLista);
    // The search goes by key, because the name may be what changed. It needs the list just
    // reloaded, and value gives an empty text if the saved row is too short.
    const int fila = LsvLista->FindRow(kColIdVendedor, g.VendedorCargado.value(kColIdVendedor));
    if (fila > 0) {
        // mnuModificar_Click works on the selected row, hence the selection first. It also
        // replaces g.VendedorCargado, so the next save is sent with the current row.
        LsvLista->SetSelectedRow(fila);
        mnuModificar_Click();
    }
}

void FrmVendedores::mnuBorrar_Click()
{
    const int fila = LsvLista->SelectedRow();
    if (fila == 0)
        return;
    const QString nombre = LsvLista->ItemText(fila);
    if (EsNinguno(nombre)) {
        MsgBox(QStringLiteral("El Nombre 'NINGUNO' no se puede borrar, esto causaría problemas en el sistema"),
               Botones::OK, Icono::Critico);
        return;
    }
    if (MsgBox(QStringLiteral("Confirma que desea borrar el Vendedor: ") + nombre, Botones::SiNo, Icono::Pregunta)
        != vbYes)
        return;
    qint32 clave = 0;
    try {
        clave = ConvertirClave(LsvLista->SubItem(fila, kColIdVendedor));
    } catch (const AppError &e) {
        // A row without a readable key cannot be deleted; say why instead of failing.
        Informar(e.Description());
        return;
    }
    // A salesperson that another copy deleted first is gone all the same: the list shows it.
    const Escritura resultado = DatosVendedores().BorrarVendedor(clave);
    // There are three outcomes: success is announced and the list reloaded, a conflict reloads the
    // list without the message, and any other failure leaves the window as it was.
    if (!resultado && resultado.Cual() != Escritura::Conflicto)
        return;
    if (resultado)
        Informar(QStringLiteral("El Vendedor se borró correctamente"));
    Limpiar();
    DatosVendedores().CargarVendedores(*LsvLista);
}

void FrmVendedores::TxtNombre_KeyUp(int KeyCode)
{
    if (KeyCode == 13)
        DatosVendedores().BusquedaRapidaCargarVendedores(TxtNombre->Text(), *LsvLista);
}

void FrmVendedores::LsvLista_ColumnClick(int posicion)
{
    // Columns arrive counted from 1 while the sort key counts from 0, so position 1 sorts by key
    // 0.
    LsvLista->SetSortKey(posicion - 1);
    // The direction flips on each click, whichever column is clicked: after an ascending sort on
    // one column, a click on another sorts it descending.
    LsvLista->SetSortOrder(LsvLista->SortOrder() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
    LsvLista->SetSorted(true);
}

void FrmVendedores::LsvLista_MouseUp(int Button, const QPoint &posicion)
{
    if (LsvLista->Count() >= 1 && Button == 2)
        mnuPopup->popup(LsvLista->viewport()->mapToGlobal(posicion));
}

void FrmVendedores::cmdExportarA_Click()
{
    if (LsvLista->Count() == 0) {
        Informar(QStringLiteral("No hay registros en la lista para exportar"));
        return;
    }
    // The list itself is handed over, so after a quick search the exporter gets the rows that
    // search left.
    ClsExcel().ExportarListviewVendedoresAExcel(*LsvLista);
}
