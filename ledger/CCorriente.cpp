#include "CCorriente.h"

#include "AppError.h"
#include "ClsCCorriente.h"
#include "ClsConceptos.h"
#include "ClsExcel.h"
#include "ClsVendedores.h"
#include "DropDown.h"
#include "Etiquetas.h"
#include "ListView.h"
#include "ModAbrirManual.h"
#include "MsgBox.h"
#include "Nombres.h"
#include "Numeros.h"
#include "Plataforma.h"
#include "TabControl.h"
#include "TextBox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

namespace {

constexpr int kTabCuentaCorriente = 0;
constexpr int kTabModificar = 1;
constexpr int kBotonDerecho = 2;

const QString kNinguno = QStringLiteral("NINGUNO");
const QString kFactura = QStringLiteral("FACTURA");
const QString kRaiz = QStringLiteral("HKEY_CURRENT_USER");
const QString kSeparador = QStringLiteral("sMonDecimalSep");
const QString kMensajeSaldo = QStringLiteral("Debe hacer click en el botón 'Ok' para que se calcule el campo 'Saldo'");
const QString kMensajeComprobante = QStringLiteral("Debe ingresar el campo 'Comprobante'");
const QString kMensajeDebe = QStringLiteral("Debe ingresar el campo 'Debe' (debe ser un valor numérico)");
const QString kMensajeHaber = QStringLiteral("Debe ingresar el campo 'Haber' (debe ser un valor numérico)");

// The window's variables outlive the window: one opened again still sees them.
struct EstadoVentana
{
    double PorcentajeComisionVendedor = 0;
    bool FiltroPorFechas = false;
    bool SuprimirClickConcepto = false;
    qint32 IdCCorrienteEnEdicion = 0;
    // The movement's row as "Modificar" loaded it.
    QStringList MovimientoCargado;
};

EstadoVentana &Estado()
{
    static EstadoVentana estado;
    return estado;
}

// A step that fails is skipped and the next one runs.
template <typename Paso> void Intentar(Paso &&paso)
{
    // Only AppError is swallowed; any other exception goes on to the caller. What the step did
    // before it threw stays done.
    try {
        paso();
    } catch (const AppError &) {
    }
}

// A text brought to the user's monetary decimal separator.
QString ConSeparador(QString valor)
{
    return DatosCuentaCorriente().CambiarDecimal(kRaiz, kSeparador, valor);
}

// The box's text brought to the separator; the box keeps the result.
void ArreglarDecimal(TextBox *caja)
{
    caja->SetText(ConSeparador(caja->Text()));
}

// A number in the general number format, then replaced by its own value rounded.
QString Redondeado(double valor, int decimales)
{
    // The trip through text makes the rounding start from the number as the general format writes
    // it, not from the raw double left by a subtraction.
    return FormatoGeneral(Redondear(ConvertirNumero(FormatoGeneral(valor)), decimales));
}

// The balance "Ok" writes for two amounts already brought to the separator; empty when
// they are not both numbers.
QString SaldoDe(const QString &debe, const QString &haber)
{
    // Debit 1500 and credit 200 give 1300; the other way round they give -1300. Callers take the
    // empty text to mean that there is nothing to write.
    if (!EsNumero(debe) || !EsNumero(haber))
        return QString();
    return Redondeado(ConvertirNumero(debe) - ConvertirNumero(haber), 2);
}

// True when the balance box holds what "Ok" would compute from the amount boxes as they
// stand, so that what is stored is always the debit minus the credit. Amounts that "Ok"
// would still bring to the separator are not the ones it computed from.
bool SaldoAlDia(const TextBox *debe, const TextBox *haber, const TextBox *saldo)
{
    // Works on copies, so unlike "Ok" this check leaves the boxes as they are.
    const QString debeOk = ConSeparador(debe->Text());
    const QString haberOk = ConSeparador(haber->Text());
    if (debeOk != debe->Text() || haberOk != haber->Text())
        return false;
    const QString calculado = SaldoDe(debeOk, haberOk);
    // Texts are compared, not numbers: the same balance written another way counts as out of date.
    // The empty test matters because two amounts that are not numbers would otherwise match an
    // empty balance box.
    return !calculado.isEmpty() && calculado == saldo->Text();
}

// Whether "Ok" takes the tax off: any check but an unchecked one.
bool QuitaIva(const QCheckBox *caja)
{
    return caja->checkState() != Qt::Unchecked;
}

// True when the VAT box stands as "Ok" last used it: a change after that leaves the commission
// behind, like a changed amount. A box switched off has "Ok" compute no commission.
bool IvaAlDia(const QCheckBox *caja, bool usado)
{
    return !caja->isEnabledTo(caja->parentWidget()) || QuitaIva(caja) == usado;
}

// A date as the list shows it (the short date, perhaps followed by a time of day).
QDate FechaDeTexto(const QString &texto)
{
    // The error lets the caller's Intentar skip the date and leave its picker alone, instead of
    // handing it an invalid date.
    const QDate fecha = LeerFechaCorta(texto);
    if (!fecha.isValid())
        throw AppError(QStringLiteral("No coinciden los tipos"), 13);
    return fecha;
}

} // namespace

CCorriente::CCorriente(QWidget *parent) : ChildWindow(parent)
{
    setObjectName(QStringLiteral("CCorriente"));
    // The controls must exist before Conectar, which connects their signals through the member
    // pointers.
    CrearControles();
    Conectar();
}

double CCorriente::PorcentajeComisionVendedor()
{
    return Estado().PorcentajeComisionVendedor;
}

bool CCorriente::FiltroPorFechas()
{
    return Estado().FiltroPorFechas;
}

bool CCorriente::SuprimirClickConcepto()
{
    return Estado().SuprimirClickConcepto;
}

qint32 CCorriente::IdCCorrienteEnEdicion()
{
    return Estado().IdCCorrienteEnEdicion;
}

void CCorriente::Conectar()
{
    // The lists' Click also follows a selection made in code, which Limpiar and mnuModificar_Click
    // rely on when they step through the entries.
    connect(CmbVendedor, &DropDown::Click, this, &CCorriente::CmbVendedor_Click);
    connect(CmbNombre, &DropDown::Click, this, &CCorriente::CmbNombre_Click);
    // Filling the list passes through texts that are never on show; the salesperson choice
    // runs Change itself when the text differs once the list is filled.
    connect(CmbNombre, &QComboBox::currentTextChanged, this, [this] {
        if (!m_llenandoNombres)
            CmbNombre_Change();
    });
    connect(CmdFiltrar, &QPushButton::clicked, this, &CCorriente::CmdFiltrar_Click);
    connect(CmdBuscar, &QPushButton::clicked, this, &CCorriente::CmdBuscar_Click);
    connect(CmdLimpiar, &QPushButton::clicked, this, &CCorriente::CmdLimpiar_Click);
    connect(CmdImprimir, &QPushButton::clicked, this, &CCorriente::CmdImprimir_Click);
    // The index is captured by value, so each image keeps its own number after the loop ends.
    for (int i = 0; i < static_cast<int>(ImgAyuda.size()); ++i)
        connect(ImgAyuda[i], &Imagen::Click, this, [this, i] { ImgAyuda_Click(i); });
    connect(SSTab, &TabControl::Click, this, &CCorriente::SSTab_Click);
    connect(LsvLista, &ListView::ColumnClick, this, &CCorriente::LsvLista_ColumnClick);

    connect(CmdOk, &QPushButton::clicked, this, &CCorriente::CmdOk_Click);
    connect(CmdModificarOk, &QPushButton::clicked, this, &CCorriente::CmdModificarOk_Click);
    connect(CmbConcepto, &DropDown::Click, this, &CCorriente::CmbConcepto_Click);
    connect(CmbModificarConcepto, &DropDown::Click, this, &CCorriente::CmbModificarConcepto_Click);
    connect(LblComision, &Etiqueta::DblClick, this, &CCorriente::LblComision_DblClick);
    connect(LblModificarComision, &Etiqueta::DblClick, this, &CCorriente::LblModificarComision_DblClick);
    connect(TxtHaber, &QLineEdit::textChanged, this, &CCorriente::TxtHaber_Change);
    connect(TxtModificarHaber, &QLineEdit::textChanged, this, &CCorriente::TxtModificarHaber_Change);

    connect(CmdGuardar, &QPushButton::clicked, this, &CCorriente::CmdGuardar_Click);
    connect(LsvLista, &ListView::MouseUp, this, &CCorriente::LsvLista_MouseUp);
    connect(mnuModificar, &QAction::triggered, this, &CCorriente::mnuModificar_Click);
    connect(CmdModificar, &QPushButton::clicked, this, &CCorriente::CmdModificar_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &CCorriente::CmdCancelar_Click);
    connect(mnuBorrar, &QAction::triggered, this, &CCorriente::mnuBorrar_Click);
    connect(LsvLista, &ListView::ItemCheck, this, &CCorriente::LsvLista_ItemCheck);
    connect(TimerDescripcion, &QTimer::timeout, this, &CCorriente::TimerDescripcion_Timer);
}

// ---- The default button -------------------------------------------------------------

void CCorriente::HacerPredeterminado(QPushButton *boton)
{
    // Keeps at most one default button: the former one loses the mark before the new one gets it.
    // A null button leaves the window without a default, and Enter then goes on to the base class.
    if (m_predeterminado == boton)
        return;
    if (m_predeterminado)
        m_predeterminado->setDefault(false);
    m_predeterminado = boton;
    if (m_predeterminado)
        m_predeterminado->setDefault(true);
}

void CCorriente::keyPressEvent(QKeyEvent *event)
{
    // Enter presses the focused button, else the window's default button. Boxes and lists
    // leave Enter to their window, so it arrives here.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the numeric keypad arrives with KeypadModifier set, so that one is masked out. Any
    // other modifier, such as Ctrl or Shift, sends the key to the base class.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // The focus widget is the whole application's, so a button outside this window is turned
        // down and the default one is pressed instead.
        auto *boton = qobject_cast<QPushButton *>(QApplication::focusWidget());
        if (!boton || !isAncestorOf(boton))
            boton = m_predeterminado;
        if (boton && boton->isEnabled()) {
            event->accept();
            boton->click();
            return;
        }
    }
    ChildWindow::keyPressEvent(event);
}

// ---- Choosing and listing -----------------------------------------------------------

void CCorriente::Form_Load()
{
    // These lists have to be filled before Limpiar(true) runs, since it walks the salesperson list
    // looking for the reserved entry.
    DatosVendedores().CargarVendedoresEnCombo(*CmbVendedor);
    DatosConceptos().CargarConceptosEnCombo(*CmbConcepto);
    DatosConceptos().CargarConceptosEnCombo(*CmbModificarConcepto);
}

void CCorriente::Form_Activate()
{
    Limpiar(true);
}

void CCorriente::Limpiar(bool pLimpiarCombo)
{
    if (pLimpiarCombo)
        Intentar([&] { CmbNombre->SetListIndex(-1); });
    Intentar([&] { DtpFecha->setDate(QDate::currentDate()); });
    // Runs the concept rule with no concept chosen, unless a save has just suppressed it.
    Intentar([&] { CmbConcepto->SetListIndex(-1); });
    for (TextBox *caja : {TxtComprobante, TxtDebe, TxtHaber, TxtSaldo, TxtComision})
        caja->SetText(QString());
    Intentar([&] {
        const QDate hoy = QDate::currentDate();
        DtpDesde->setDate(QDate(hoy.year(), hoy.month(), 1));
        DtpHasta->setDate(hoy);
    });
    LsvLista->Clear();
    SSTab->SetTabEnabled(kTabModificar, false);
    SSTab->SetTab(kTabCuentaCorriente);

    // The reserved salesperson; each step runs the salesperson choice, which keeps its own
    // position. Without one the last salesperson stays selected.
    if (pLimpiarCombo) {
        Intentar([&] {
            if (MismoNombre(CmbVendedor->Text(), kNinguno))
                return;
            for (int posicion = 0; posicion < CmbVendedor->ListCount(); ++posicion) {
                CmbVendedor->SetListIndex(posicion);
                if (MismoNombre(CmbVendedor->Text(), kNinguno))
                    break;
            }
        });
    }

    Intentar([&] {
        if (!CmbVendedor->Text().isEmpty() && !CmbNombre->Text().isEmpty())
            DatosCuentaCorriente().CargarCuentaCorrienteDelCliente(ClienteElegido(), *LsvLista);
    });
    Estado().SuprimirClickConcepto = false;
}

qint32 CCorriente::ClienteElegido() const
{
    // The key comes from the selected entry, not from the text. A name that was only typed has an
    // index below 0 and no key, which is why ComprobarNombre insists on a selection.
    return CmbNombre->ItemData(CmbNombre->ListIndex());
}

void CCorriente::CmdLimpiar_Click()
{
    Limpiar(true);
}

void CCorriente::CmbVendedor_Click()
{
    try {
        const qint32 idVendedor = CmbVendedor->ItemData(CmbVendedor->ListIndex());
        {
            const QString antes = CmbNombre->Text();
            m_llenandoNombres = true;
            // Lowers the flag even when the load throws; left up, it would keep later edits of the
            // client box from reaching CmbNombre_Change.
            const auto fin = qScopeGuard([this] { m_llenandoNombres = false; });
            DatosCuentaCorriente().CargarClienteEnCombo(idVendedor, *CmbNombre);
            m_llenandoNombres = false;
            if (CmbNombre->Text() != antes)
                CmbNombre_Change();
        }
        // The arrow shows while a client is still to be chosen for this salesperson;
        // CmbNombre_Click hides it.
        ImgFlecha->show();
        Estado().PorcentajeComisionVendedor = DatosVendedores().DevolverComisionVendedor(idVendedor);
        // The rows on show belong to the earlier choice, so they go until the user lists an
        // account again.
        LsvLista->Clear();
    } catch (const AppError &e) {
        Informar(e.Description());
    }
}

void CCorriente::CmbNombre_Click()
{
    // With no client chosen the number box keeps its text.
    Intentar([&] { txtNumCliente->SetText(QString::number(ClienteElegido())); });
    ImgFlecha->hide();
}

void CCorriente::CmbNombre_Change()
{
    // Once the client text changes, Enter lists the account.
    HacerPredeterminado(CmdFiltrar);
}

bool CCorriente::ComprobarNombre()
{
    const QString nombre = CmbNombre->Text();
    QString motivo;
    bool fallo = false;
    if (nombre.isEmpty())
        motivo = QStringLiteral("Debe ingresar o seleccionar el Nombre del Cliente");
    else if (!DatosCuentaCorriente().ExisteCliente(nombre, &fallo))
        motivo = QStringLiteral("El Nombre de cliente '") + nombre
                 + QStringLiteral("' no existe. Debe ingresarlo en la ficha de clientes o para \r\n"
                                  "su seguridad selecciiónelo y no lo escriba");
    else if (CmbNombre->ListIndex() < 0)
        motivo = QStringLiteral("Debe seleccionar el Cliente, si lo escribe correctamente pero no se selecciona, el "
                                "Sistema no puede tomarlo como válido");
    if (motivo.isEmpty())
        return true;
    // A test that could not be made has been shown by the store: one failure, one message.
    if (!fallo)
        Informar(motivo);
    CmbNombre->setFocus();
    return false;
}

void CCorriente::CmdFiltrar_Click()
{
    try {
        if (!ComprobarNombre())
            return;
        DatosCuentaCorriente().CargarCuentaCorrienteDelCliente(ClienteElegido(), *LsvLista);
        // Comes after the load, so a load that throws leaves the flag as it was.
        Estado().FiltroPorFechas = false;
    } catch (const AppError &e) {
        Informar(e.Description());
    }
}

void CCorriente::CmdBuscar_Click()
{
    try {
        // Equal dates pass and search a single day.
        if (DtpDesde->date() > DtpHasta->date()) {
            Informar(QStringLiteral("La fecha 'Desde' no puede ser mayor a la fecha 'Hasta'"));
            DtpDesde->setFocus();
            return;
        }
        if (CmbNombre->Text().isEmpty()) {
            Informar(QStringLiteral("Primero debe seleccionar el Cliente"));
            CmbNombre->setFocus();
            return;
        }
        DatosCuentaCorriente().BuscarCuentaCorrientePorFecha(ClienteElegido(), DtpDesde->date(), DtpHasta->date(),
                                                             *LsvLista);
        Estado().FiltroPorFechas = true;
    } catch (const AppError &e) {
        Informar(e.Description());
    }
}

QString CCorriente::FiltroAplicado() const
{
    if (!Estado().FiltroPorFechas)
        return QStringLiteral("Ninguno");
    return QStringLiteral("Desde: ") + FechaCorta(DtpDesde->date()) + QStringLiteral(" hasta: ")
           + FechaCorta(DtpHasta->date());
}

void CCorriente::CmdImprimir_Click()
{
    // An empty list is turned down before any workbook is made.
    if (LsvLista->Count() == 0) {
        Informar(QStringLiteral("No hay registros en la lista para exportar"));
        return;
    }
    // The list, the texts and the dates as they stand now; the result is not looked at.
    ClsExcel().ExportarListviewCCorrienteAExcel(*LsvLista, CmbVendedor->Text(), CmbNombre->Text(),
                                                txtNumCliente->Text(), FiltroAplicado());
}

void CCorriente::ImgAyuda_Click(int)
{
    AbrirManual(CarpetaPrograma() + QStringLiteral("/Ayuda/CCorriente.doc"));
}

void CCorriente::SSTab_Click(int)
{
    // Going back to tab 0 abandons the change under way.
    if (SSTab->Tab() == kTabCuentaCorriente)
        SSTab->SetTabEnabled(kTabModificar, false);
}

void CCorriente::LsvLista_ColumnClick(int)
{
    // The list keeps the store's date order.
}

// ---- Balance and commission ---------------------------------------------------------

void CCorriente::CmdOk_Click()
{
    try {
        if (CmbConcepto->Text().isEmpty()) {
            Informar(QStringLiteral("Debe seleccionar el Concepto antes de realizar la cuenta"));
            CmbConcepto->setFocus();
            return;
        }
        ArreglarDecimal(TxtDebe);
        ArreglarDecimal(TxtHaber);
        const QString saldo = SaldoDe(TxtDebe->Text(), TxtHaber->Text());
        if (saldo.isEmpty())
            return;
        TxtSaldo->SetText(saldo);
        m_ivaDelOk = QuitaIva(ChkDesglosarIva);
        // A concept without commission leaves the commission box as it is.
        if (!ChkDesglosarIva->isEnabledTo(ChkDesglosarIva->parentWidget()))
            return;
        const double comision = DatosCuentaCorriente().CalcularComision(
            FormatoGeneral(Estado().PorcentajeComisionVendedor), TxtSaldo->Text(), m_ivaDelOk);
        TxtComision->SetText(Redondeado(comision, 1));
    } catch (const AppError &e) {
        Informar(e.Description());
    }
}

void CCorriente::CmdModificarOk_Click()
{
    try {
        ArreglarDecimal(TxtModificarDebe);
        ArreglarDecimal(TxtModificarHaber);
        // Amounts that are not numbers keep the balance; the commission follows the balance shown.
        const QString saldo = SaldoDe(TxtModificarDebe->Text(), TxtModificarHaber->Text());
        if (!saldo.isEmpty())
            TxtModificarSaldo->SetText(saldo);
        m_ivaModificarDelOk = QuitaIva(ChkModificarDesglosarIva);
        if (!ChkModificarDesglosarIva->isEnabledTo(ChkModificarDesglosarIva->parentWidget()))
            return;
        const double comision = DatosCuentaCorriente().CalcularComision(
            FormatoGeneral(Estado().PorcentajeComisionVendedor), TxtModificarSaldo->Text(), m_ivaModificarDelOk);
        TxtModificarComision->SetText(Redondeado(comision, 1));
    } catch (const AppError &e) {
        Informar(e.Description());
    }
}

void CCorriente::CmbConcepto_Click()
{
    // An empty list has no concept to apply the rule to, and the flag marks the reset that follows
    // a save.
    if (CmbConcepto->ListCount() == 0 || Estado().SuprimirClickConcepto)
        return;
    Intentar([&] {
        // With no concept chosen the text is empty: enabled and unchecked.
        const bool eligio = CmbConcepto->ListIndex() >= 0;
        if (!eligio || DatosConceptos().LlevaComision(CmbConcepto->ItemData(CmbConcepto->ListIndex()))) {
            ChkDesglosarIva->setEnabled(true);
            // A concept with commission named "Factura A" is compared as "FACTURA A" and starts
            // checked; one named "Recibo" starts unchecked. The user can still change the check,
            // and Ok reads it as it then stands.
            ChkDesglosarIva->setChecked(CmbConcepto->Text().toUpper().contains(kFactura));
        } else {
            // The check stays as it was.
            ChkDesglosarIva->setEnabled(false);
        }
    });
}

void CCorriente::CmbModificarConcepto_Click()
{
    // With no concept selected the check box keeps its state here, whereas CmbConcepto_Click
    // enables and unchecks it.
    if (CmbModificarConcepto->ListIndex() < 0)
        return;
    if (DatosConceptos().LlevaComision(CmbModificarConcepto->ItemData(CmbModificarConcepto->ListIndex()))) {
        ChkModificarDesglosarIva->setEnabled(true);
        ChkModificarDesglosarIva->setChecked(CmbModificarConcepto->Text().toUpper().contains(kFactura));
    } else {
        ChkModificarDesglosarIva->setEnabled(false);
    }
}

// The box's own state: a switched-off tab disables its page, not the box.
void CCorriente::LblComision_DblClick()
{
    // A double click on the label switches the commission box between locked and open for typing a
    // figure by hand.
    TxtComision->setEnabled(!TxtComision->isEnabledTo(TxtComision->parentWidget()));
}

void CCorriente::LblModificarComision_DblClick()
{
    TxtModificarComision->setEnabled(!TxtModificarComision->isEnabledTo(TxtModificarComision->parentWidget()));
}

void CCorriente::TxtHaber_Change()
{
    // Once the credit is entered Enter presses "Ok", which computes the balance that
    // CmdGuardar_Click asks for.
    HacerPredeterminado(CmdOk);
}

void CCorriente::TxtModificarHaber_Change()
{
    HacerPredeterminado(CmdModificarOk);
}

// ---- Entering, changing and commission marks ----------------------------------------

void CCorriente::CmdGuardar_Click()
{
    try {
        if (!ComprobarNombre())
            return;
        if (TxtComprobante->Text().isEmpty()) {
            Informar(kMensajeComprobante);
            TxtComprobante->setFocus();
            return;
        }
        if (TxtDebe->Text().isEmpty() || !EsNumero(TxtDebe->Text())) {
            Informar(kMensajeDebe);
            TxtDebe->setFocus();
            return;
        }
        if (TxtHaber->Text().isEmpty() || !EsNumero(TxtHaber->Text())) {
            Informar(kMensajeHaber);
            TxtHaber->setFocus();
            return;
        }
        if (!SaldoAlDia(TxtDebe, TxtHaber, TxtSaldo) || !IvaAlDia(ChkDesglosarIva, m_ivaDelOk)) {
            Informar(kMensajeSaldo);
            CmdOk->setFocus();
            return;
        }
        // The balance and the commission are stored as "Ok" left them.
        if (!DatosCuentaCorriente().GuardarCC(ClienteElegido(), DtpFecha->date(), CmbConcepto->Text(),
                                              TxtComprobante->Text(), ConvertirNumero(TxtDebe->Text()),
                                              ConvertirNumero(TxtHaber->Text()), ConvertirNumero(TxtSaldo->Text()),
                                              TxtComision->Text()))
            return;
        Informar(QStringLiteral("El movimiento de la Cuenta Corriente se guardo correctamente"));
        // The VAT check box keeps its state until the user chooses a concept again.
        Estado().SuprimirClickConcepto = true;
        Limpiar(false);
    } catch (const AppError &e) {
        Informar(e.Description());
    }
}

// Tells real movements from the rows the list adds for reading. The popup menu and the commission
// marks depend on it, since they need a row with a movement's key.
bool CCorriente::EsMovimiento(int fila) const
{
    // The separator row is red, the totals row is told by its text.
    return LsvLista->CellColor(fila, ClsCCorriente::ColFecha).rgb() != qRgb(255, 0, 0)
           && LsvLista->ItemText(fila) != QLatin1String(ClsCCorriente::TextoTotales);
}

void CCorriente::LsvLista_MouseUp(int Button, const QPoint &posicion)
{
    if (LsvLista->Count() == 0 || Button != kBotonDerecho)
        return;
    // Row 0 means that nothing is selected; the first row is 1.
    const int fila = LsvLista->SelectedRow();
    if (fila == 0 || !EsMovimiento(fila))
        return;
    // The position arrives in the coordinates of the list's viewport, while popup expects global
    // ones.
    mnuPopup->popup(LsvLista->viewport()->mapToGlobal(posicion));
}

void CCorriente::mnuModificar_Click()
{
    const int fila = LsvLista->SelectedRow();
    if (fila == 0)
        return;
    try {
        SSTab->SetTabEnabled(kTabModificar, true);
        TxtModificarVendedor->SetText(CmbVendedor->Text());
        TxtModificarNombre->SetText(CmbNombre->Text());
        Intentar([&] { DTpModificarFecha->setDate(FechaDeTexto(LsvLista->ItemText(fila))); });
        TxtModificarComprobante->SetText(LsvLista->SubItem(fila, ClsCCorriente::ColComprobante));
        TxtModificarDebe->SetText(LsvLista->SubItem(fila, ClsCCorriente::ColDebe));
        TxtModificarHaber->SetText(LsvLista->SubItem(fila, ClsCCorriente::ColHaber));
        TxtModificarSaldo->SetText(LsvLista->SubItem(fila, ClsCCorriente::ColSaldo));
    } catch (const AppError &e) {
        Informar(e.Description());
        return;
    }

    // The row's concept; each step runs the list's Click. A concept that is no longer in
    // the list (renamed, deleted, or none at all) leaves the last entry selected.
    Intentar([&] {
        const QString concepto = LsvLista->SubItem(fila, ClsCCorriente::ColConcepto);
        if (CmbModificarConcepto->Text() == concepto)
            return;
        for (int posicion = 0; posicion < CmbModificarConcepto->ListCount(); ++posicion) {
            CmbModificarConcepto->SetListIndex(posicion);
            if (CmbModificarConcepto->Text() == concepto)
                break;
        }
    });
    Intentar([&] { TxtModificarComision->SetText(LsvLista->SubItem(fila, ClsCCorriente::ColComision)); });
    Intentar([&] { TxtModificarNumCliente->SetText(txtNumCliente->Text()); });
    Intentar([&] {
        const qint32 idConcepto = CmbModificarConcepto->ItemData(CmbModificarConcepto->ListIndex());
        if (DatosConceptos().LlevaComision(idConcepto)) {
            ChkModificarDesglosarIva->setEnabled(true);
            ChkModificarDesglosarIva->setChecked(CmbModificarConcepto->Text().toUpper().contains(kFactura));
        } else {
            ChkModificarDesglosarIva->setEnabled(false);
        }
    });
    // The commission loaded is the one of the VAT box as it now stands.
    m_ivaModificarDelOk = QuitaIva(ChkModificarDesglosarIva);
    Intentar([&] {
        Estado().IdCCorrienteEnEdicion = ConvertirClave(LsvLista->SubItem(fila, ClsCCorriente::ColIdCCorriente));
        Estado().MovimientoCargado = LsvLista->RowTexts(fila);
    });
    Intentar([&] {
        SSTab->SetTab(kTabModificar);
        DTpModificarFecha->setFocus();
    });
}

void CCorriente::CmdModificar_Click()
{
    try {
        if (TxtModificarComprobante->Text().isEmpty()) {
            Informar(kMensajeComprobante);
            TxtModificarComprobante->setFocus();
            return;
        }
        if (TxtModificarDebe->Text().isEmpty() || !EsNumero(TxtModificarDebe->Text())) {
            Informar(kMensajeDebe);
            TxtModificarDebe->setFocus();
            return;
        }
        if (TxtModificarHaber->Text().isEmpty() || !EsNumero(TxtModificarHaber->Text())) {
            Informar(kMensajeHaber);
            TxtModificarHaber->setFocus();
            return;
        }
        if (!SaldoAlDia(TxtModificarDebe, TxtModificarHaber, TxtModificarSaldo)
            || !IvaAlDia(ChkModificarDesglosarIva, m_ivaModificarDelOk)) {
            Informar(kMensajeSaldo);
            CmdModificarOk->setFocus();
            return;
        }
        // The movement keeps its client: the client is not validated here.
        const Escritura resultado = DatosCuentaCorriente().ModificarCC(
            Estado().IdCCorrienteEnEdicion, DTpModificarFecha->date(), CmbModificarConcepto->Text(),
            TxtModificarComprobante->Text(), ConvertirNumero(TxtModificarDebe->Text()),
            ConvertirNumero(TxtModificarHaber->Text()), ConvertirNumero(TxtModificarSaldo->Text()),
            TxtModificarComision->Text(), Estado().MovimientoCargado);
        if (resultado.Cual() == Escritura::Conflicto) {
            // The ledger as it now stands, and the movement as it now is, when it is still there.
            Limpiar(false);
            const int fila =
                LsvLista->FindRow(ClsCCorriente::ColIdCCorriente, QString::number(Estado().IdCCorrienteEnEdicion));
            if (fila > 0) {
                LsvLista->SetSelectedRow(fila);
                mnuModificar_Click();
            }
        }
        if (!resultado)
            return;
        Informar(QStringLiteral("El movimiento se modificó correctamente"));
        Limpiar(false);
        if (ComprobarNombre())
            DatosCuentaCorriente().CargarCuentaCorrienteDelCliente(ClienteElegido(), *LsvLista);
    } catch (const AppError &e) {
        Informar(e.Description());
    }
}

void CCorriente::CmdCancelar_Click()
{
    try {
        // Nothing has been stored at this point, so cancelling is only the reset followed by a
        // fresh listing of the account.
        Limpiar(false);
        if (ComprobarNombre())
            DatosCuentaCorriente().CargarCuentaCorrienteDelCliente(ClienteElegido(), *LsvLista);
    } catch (const AppError &e) {
        Informar(e.Description());
    }
}

void CCorriente::mnuBorrar_Click()
{
    const int fila = LsvLista->SelectedRow();
    if (fila == 0)
        return;
    try {
        if (!Confirmar(QStringLiteral("Confirma que desea borrar el movimiento con fecha: ")
                       + LsvLista->ItemText(fila)))
            return;
        // A movement that another copy deleted first is gone all the same: the list shows it.
        const Escritura resultado =
            DatosCuentaCorriente().BorrarCC(ConvertirClave(LsvLista->SubItem(fila, ClsCCorriente::ColIdCCorriente)));
        if (!resultado && resultado.Cual() != Escritura::Conflicto)
            return;
        if (resultado)
            Informar(QStringLiteral("El movimiento se borró correctamente"));
        Limpiar(false);
        if (CmbNombre->ListIndex() >= 0)
            DatosCuentaCorriente().CargarCuentaCorrienteDelCliente(ClienteElegido(), *LsvLista);
    } catch (const AppError &e) {
        Informar(e.Description());
    }
}

void CCorriente::MostrarDescripcion(const QString &texto)
{
    LblDescripcionComision->setText(texto);
    // Fits the label to its new text, since the descriptions differ in length.
    LblDescripcionComision->adjustSize();
}

void CCorriente::LsvLista_ItemCheck(int fila, bool marcada)
{
    // Checks set in code raise no second check event.
    try {
        if (!EsMovimiento(fila) || LsvLista->SubItem(fila, ClsCCorriente::ColComision).isEmpty()) {
            LsvLista->SetChecked(fila, false);
            MostrarDescripcion(QStringLiteral("No es una opción correcta"));
        } else {
            MostrarDescripcion(marcada ? QStringLiteral("Comisión Paga") : QStringLiteral("Comisión No paga"));
            // A mark the database did not take goes back to the one it holds, which the row showed before.
            const Escritura resultado = DatosCuentaCorriente().ActualizarComision(
                ConvertirClave(LsvLista->SubItem(fila, ClsCCorriente::ColIdCCorriente)), marcada ? 1 : 0);
            if (!resultado)
                LsvLista->SetChecked(fila, !marcada);
            // A movement another copy deleted: the ledger as it now stands, once the check's own event is over.
            if (resultado.Cual() == Escritura::Conflicto)
                QTimer::singleShot(0, this, [this] {
                    Intentar([&] {
                        if (CmbNombre->ListIndex() >= 0)
                            DatosCuentaCorriente().CargarCuentaCorrienteDelCliente(ClienteElegido(), *LsvLista);
                    });
                });
        }
        // Switched on once, it ticks every 5000 ms for as long as the window exists.
        if (!TimerDescripcion->isActive())
            TimerDescripcion->start();
    } catch (const AppError &e) {
        Informar(e.Description());
        // Nothing was stored.
        Intentar([&] { LsvLista->SetChecked(fila, !marcada); });
    }
}

void CCorriente::TimerDescripcion_Timer()
{
    // Wipes the description at each tick. A running timer is not restarted by a new check, so a
    // text set 4 seconds after the last tick stays for about 1 second, and one set just after a
    // tick for nearly 5.
    MostrarDescripcion(QString());
}
