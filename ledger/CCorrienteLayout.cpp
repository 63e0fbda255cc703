/*
 * Builds the current account window in one pass: CrearControles makes the widgets, stores their
 * addresses in the public members and then puts them in their places. Local lambdas create each
 * kind of control with a shared font, while the positions stand apart in kLugares, so a control's
 * name appears in both. The order matters: pages come before their contents, placing comes after
 * the last control, and the stars of the required fields come after placing. No signal is
 * connected here and no data is loaded.
 */
#include "CCorriente.h"

#include "ClsCCorriente.h"
#include "Disposicion.h"
#include "DropDown.h"
#include "Etiquetas.h"
#include "Fuentes.h"
#include "ListView.h"
#include "Numeros.h"
#include "Plataforma.h"
#include "TabControl.h"
#include "TextBox.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPolygonF>
#include <QPushButton>
#include <QTimer>

namespace {

// Longest text, in characters, that caja allows in the text boxes of both tabs, the disabled ones
// included. Drop-downs and date fields do not get this limit.
constexpr int kLimiteCajas = 100;
// Natural size: labels are as large as their text.
constexpr int kNatural = 0;

// Every control's place, in twips: on a tab from the tab control's corner, in the search
// bar from the bar's corner, elsewhere from the window's.
constexpr Lugar kLugares[] = {
    {"SSTab", 405, 225, 11355, 3300},
    // Tab 0 "Cuenta Corriente"
    {"LblVendedor", 180, 495, kNatural, kNatural},
    {"CmbVendedor", 180, 720, 3795, 330},
    {"LblNombre", 4095, 495, kNatural, kNatural},
    {"CmbNombre", 4095, 720, 3345, 330},
    {"LblNumCliente", 7515, 450, kNatural, kNatural},
    {"txtNumCliente", 7515, 720, 1050, 330},
    {"CmdFiltrar", 8685, 720, 1755, 360},
    {"ImgFlecha", 4410, 1035, 330, 330},
    {"LinCuentaCorriente1", 180, 1305, 11025, 30},
    {"LblFecha", 180, 1485, kNatural, kNatural},
    {"DtpFecha", 180, 1710, 1455, 375},
    {"LblConcepto", 1710, 1485, kNatural, kNatural},
    {"CmbConcepto", 1710, 1710, 4740, 330},
    {"ChkDesglosarIva", 4095, 1485, 2355, 210},
    {"LblComprobante", 6615, 1485, kNatural, kNatural},
    {"TxtComprobante", 6615, 1710, 4515, 375},
    {"LblDebe", 180, 2250, kNatural, kNatural},
    {"TxtDebe", 180, 2475, 1455, 375},
    {"LblHaber", 1755, 2250, kNatural, kNatural},
    {"TxtHaber", 1710, 2475, 1455, 375},
    {"CmdOk", 3240, 2475, 450, 360},
    {"LblSaldo", 3780, 2250, kNatural, kNatural},
    {"TxtSaldo", 3780, 2475, 1455, 375},
    {"LblComision", 5265, 2250, kNatural, kNatural},
    {"TxtComision", 5265, 2475, 1140, 375},
    {"CmdGuardar", 6660, 2475, 2145, 360},
    {"CmdLimpiar", 9000, 2475, 2145, 360},
    {"LinCuentaCorriente2", 180, 3105, 11025, 30},
    // Tab 1 "Modificar"
    {"LblModificarVendedor", 180, 540, kNatural, kNatural},
    {"TxtModificarVendedor", 180, 765, 3615, 375},
    {"LblModificarNombre", 3915, 540, kNatural, kNatural},
    {"TxtModificarNombre", 3915, 765, 3615, 375},
    {"LblModificarNumCliente", 7605, 495, kNatural, kNatural},
    {"TxtModificarNumCliente", 7605, 765, 1095, 330},
    {"LinModificar1", 180, 1350, 11025, 30},
    {"LblModificarFecha", 180, 1530, kNatural, kNatural},
    {"DTpModificarFecha", 180, 1755, 1455, 375},
    {"LblModificarConcepto", 1710, 1530, kNatural, kNatural},
    {"CmbModificarConcepto", 1710, 1755, 4740, 330},
    {"ChkModificarDesglosarIva", 4095, 1530, 2355, 210},
    {"LblModificarComprobante", 6660, 1530, kNatural, kNatural},
    {"TxtModificarComprobante", 6660, 1755, 4515, 375},
    {"LblModificarDebe", 180, 2295, kNatural, kNatural},
    {"TxtModificarDebe", 180, 2520, 1410, 375},
    {"LblModificarHaber", 1710, 2295, kNatural, kNatural},
    {"TxtModificarHaber", 1710, 2520, 1410, 375},
    {"CmdModificarOk", 3240, 2520, 450, 360},
    {"LblModificarSaldo", 3825, 2295, kNatural, kNatural},
    {"TxtModificarSaldo", 3825, 2520, 1410, 375},
    {"LblModificarComision", 5265, 2295, kNatural, kNatural},
    {"TxtModificarComision", 5265, 2520, 1140, 375},
    {"CmdModificar", 6660, 2520, 2145, 360},
    {"CmdCancelar", 9000, 2520, 2145, 360},
    {"LinModificar2", 180, 3150, 11025, 30},
    // The search bar
    {"FraBusqueda", 405, 3645, 11310, 690},
    {"LblCamposObligatorios", 225, 225, kNatural, kNatural},
    {"LinBusqueda1", 2205, 90, 30, 510},
    {"LblDesde", 2475, 225, kNatural, kNatural},
    {"DtpDesde", 3105, 180, 1455, 375},
    {"LblHasta", 4815, 225, kNatural, kNatural},
    {"DtpHasta", 5400, 180, 1455, 375},
    {"CmdBuscar", 7065, 180, 1425, 360},
    {"LinBusqueda2", 8775, 90, 30, 510},
    {"CmdImprimir", 9000, 180, 2145, 360},
    // The list and the status line under it
    {"LsvLista", 405, 4410, 11325, 6405},
    // Just below the list, which ends at 10815: higher up the list would hide its top.
    {"LblDescripcionComision", 450, 10830, kNatural, kNatural},
};

// The help pictures share a name; they are placed one by one.
constexpr Lugar kAyudas[] = {
    {"ImgAyuda", 10620, 585, 510, 570},
    {"ImgAyuda", 10710, 585, 510, 570},
};

// A green arrow pointing up and to the left, drawn once.
QPixmap Flecha()
{
    QPixmap imagen(64, 64);
    imagen.fill(Qt::transparent);
    QPainter pintor(&imagen);
    pintor.setRenderHint(QPainter::Antialiasing);
    // Moving the origin to the centre before turning makes the arrow turn about its own middle.
    // With the two calls swapped the shift would be turned too, and the middle would fall near
    // (45, 0), on the top edge.
    pintor.translate(32, 32);
    pintor.rotate(-45);
    // Drawn upright around the origin, with the tip at (0, -30) because y grows downward. The turn
    // of -45 degrees takes the tip to about (-21, -21), which is pixel (11, 11) of the canvas.
    const QPolygonF contorno{{0, -30}, {22, -6}, {8, -6}, {8, 30}, {-8, 30}, {-8, -6}, {-22, -6}};
    pintor.setPen(QPen(QColor(0, 96, 0), 3));
    pintor.setBrush(QColor(0, 176, 0));
    pintor.drawPolygon(contorno);
    return imagen;
}

} // namespace

// Fills the control members, which are null until this has run, so nothing may use them earlier.
// It suits a single call: a second one would build another set of controls and overwrite the
// pointers to the first.
void CCorriente::CrearControles()
{
    setWindowTitle(QStringLiteral("Cuenta Corriente"));
    setWindowIcon(QIcon(QStringLiteral(":/images/tb_ccorriente.png")));
    SinMaximizar(this);
    SetColorDeFondo(Qt::black);
    setFont(FuenteTahoma(8.25));
    const QFont fuente = FuenteTahoma(9);

    SSTab = Crear<TabControl>(this, "SSTab", fuente);
    // AddPage is called in index order, so the first page is tab 0 and the second tab 1.
    // SetTabEnabled, SetTab and the indices of ImgAyuda rely on that.
    QWidget *pestana0 = SSTab->AddPage(QStringLiteral("Cuenta Corriente"));
    QWidget *pestana1 = SSTab->AddPage(QStringLiteral("Modificar"));
    // The small picture of tab 0 stands in its tab, where it hides nothing.
    SSTab->setTabIcon(0, QIcon(QStringLiteral(":/images/tb_ccorriente.png")));

    // The member comes in as a reference to its pointer, so one call both creates the control and
    // stores it. The name beside it is also the key in kLugares, so a renamed control has to
    // change in both places.
    const auto lista = [&](DropDown *&miembro, const char *nombre, QWidget *padre) {
        miembro = Crear<DropDown>(padre, nombre, fuente);
    };
    const auto caja = [&](TextBox *&miembro, const char *nombre, QWidget *padre) {
        miembro = Crear<TextBox>(padre, nombre, fuente);
        miembro->SetMaxLength(kLimiteCajas);
    };
    const auto boton = [&](QPushButton *&miembro, const char *nombre, const QString &caption, QWidget *padre) {
        miembro = Crear<QPushButton>(padre, nombre, fuente, caption);
    };
    const auto fecha = [&](QDateEdit *&miembro, const char *nombre, QWidget *padre) {
        miembro = Crear<QDateEdit>(padre, nombre, fuente);
        miembro->setCalendarPopup(true);
        miembro->setDisplayFormat(FormatoFechaCorta());
    };
    // Both check boxes start disabled, so the user cannot ask for the tax to be taken out until
    // other code enables them.
    const auto casilla = [&](QCheckBox *&miembro, const char *nombre, QWidget *padre) {
        miembro = Crear<QCheckBox>(padre, nombre, fuente, QStringLiteral("Comisión - desglosar IVA"));
        miembro->setEnabled(false);
    };
    // Labels have no member of their own. The return value lets the caller put a required one in
    // obligatorios; for the others it is simply dropped.
    const auto rotulo = [&](const char *nombre, const QString &texto, QWidget *padre) {
        return Crear<QLabel>(padre, nombre, fuente, texto);
    };
    const auto linea = [&](const char *nombre, QFrame::Shape forma, QWidget *padre) {
        auto *l = Crear<QFrame>(padre, nombre, fuente);
        l->setFrameShape(forma);
        l->setFrameShadow(QFrame::Sunken);
        l->setLineWidth(1);
    };
    // indice must be 0 or 1, the index of the page: ImgAyuda holds two pointers and operator[]
    // does not check the bound. The property Index keeps the same number, which tells the two
    // pictures apart although they share a name.
    const auto ayuda = [&](int indice, QWidget *padre) {
        auto *imagen = Crear<Imagen>(padre, "ImgAyuda", fuente);
        imagen->setProperty("Index", indice);
        imagen->setToolTip(QStringLiteral("Ayuda"));
        imagen->setCursor(Qt::WhatsThisCursor);
        imagen->setAlignment(Qt::AlignCenter);
        imagen->setPixmap(QIcon(QStringLiteral(":/images/tb_ayuda.png")).pixmap(32, 32));
        ImgAyuda[indice] = imagen;
    };

    // The labels that carry the red "*" of a required field.
    QList<QLabel *> obligatorios;

    // Tab 0: the choice of salesperson and client and the entry of a new movement.
    obligatorios << rotulo("LblVendedor", QStringLiteral("Vendedor"), pestana0);
    // Qt moves the focus in creation order unless setTabOrder says otherwise, so the sequence of
    // these calls also shapes the path of the Tab key.
    lista(CmbVendedor, "CmbVendedor", pestana0);
    obligatorios << rotulo("LblNombre", QStringLiteral("Nombre"), pestana0);
    lista(CmbNombre, "CmbNombre", pestana0);
    rotulo("LblNumCliente", QStringLiteral("N\u00BA de Cliente"), pestana0);
    caja(txtNumCliente, "txtNumCliente", pestana0);
    txtNumCliente->setEnabled(false);
    boton(CmdFiltrar, "CmdFiltrar", QStringLiteral("Filtrar"), pestana0);
    ImgFlecha = Crear<QLabel>(pestana0, "ImgFlecha", fuente);
    ImgFlecha->setPixmap(Flecha());
    // The 64-pixel picture is shrunk to the label's 330 twips, which are 22 pixels at 96 dots per
    // inch. Without scaling only a part of the arrow would fit.
    ImgFlecha->setScaledContents(true);
    ImgFlecha->hide();
    ayuda(0, pestana0);
    linea("LinCuentaCorriente1", QFrame::HLine, pestana0);
    obligatorios << rotulo("LblFecha", QStringLiteral("Fecha"), pestana0);
    fecha(DtpFecha, "DtpFecha", pestana0);
    rotulo("LblConcepto", QStringLiteral("Concepto"), pestana0);
    lista(CmbConcepto, "CmbConcepto", pestana0);
    casilla(ChkDesglosarIva, "ChkDesglosarIva", pestana0);
    obligatorios << rotulo("LblComprobante", QStringLiteral("Comprobante"), pestana0);
    caja(TxtComprobante, "TxtComprobante", pestana0);
    obligatorios << rotulo("LblDebe", QStringLiteral("Debe"), pestana0);
    caja(TxtDebe, "TxtDebe", pestana0);
    obligatorios << rotulo("LblHaber", QStringLiteral("Haber"), pestana0);
    caja(TxtHaber, "TxtHaber", pestana0);
    boton(CmdOk, "CmdOk", QStringLiteral("Ok"), pestana0);
    obligatorios << rotulo("LblSaldo", QStringLiteral("Saldo"), pestana0);
    caja(TxtSaldo, "TxtSaldo", pestana0);
    TxtSaldo->setEnabled(false);
    // An Etiqueta and not a QLabel, because the window has LblComision_DblClick and a plain QLabel
    // has no double-click signal. It stays out of obligatorios and so gets no star.
    LblComision = Crear<Etiqueta>(pestana0, "LblComision", fuente, QStringLiteral("Comisión"));
    caja(TxtComision, "TxtComision", pestana0);
    TxtComision->setEnabled(false);
    boton(CmdGuardar, "CmdGuardar", QStringLiteral("Guardar"), pestana0);
    boton(CmdLimpiar, "CmdLimpiar", QStringLiteral("Limpiar"), pestana0);
    linea("LinCuentaCorriente2", QFrame::HLine, pestana0);

    // Tab 1: the movement that the popup's "Modificar" copied.
    obligatorios << rotulo("LblModificarVendedor", QStringLiteral("Vendedor"), pestana1);
    // Salesperson and client are disabled text boxes here, where tab 0 has drop-downs: a change
    // keeps the movement with its client, and ClsCCorriente::ModificarCC does not write the client
    // either.
    caja(TxtModificarVendedor, "TxtModificarVendedor", pestana1);
    TxtModificarVendedor->setEnabled(false);
    obligatorios << rotulo("LblModificarNombre", QStringLiteral("Nombre"), pestana1);
    caja(TxtModificarNombre, "TxtModificarNombre", pestana1);
    TxtModificarNombre->setEnabled(false);
    rotulo("LblModificarNumCliente", QStringLiteral("N\u00BA de Cliente"), pestana1);
    caja(TxtModificarNumCliente, "TxtModificarNumCliente", pestana1);
    TxtModificarNumCliente->setEnabled(false);
    ayuda(1, pestana1);
    linea("LinModificar1", QFrame::HLine, pestana1);
    obligatorios << rotulo("LblModificarFecha", QStringLiteral("Fecha"), pestana1);
    fecha(DTpModificarFecha, "DTpModificarFecha", pestana1);
    rotulo("LblModificarConcepto", QStringLiteral("Concepto"), pestana1);
    lista(CmbModificarConcepto, "CmbModificarConcepto", pestana1);
    casilla(ChkModificarDesglosarIva, "ChkModificarDesglosarIva", pestana1);
    obligatorios << rotulo("LblModificarComprobante", QStringLiteral("Comprobante"), pestana1);
    caja(TxtModificarComprobante, "TxtModificarComprobante", pestana1);
    obligatorios << rotulo("LblModificarDebe", QStringLiteral("Debe"), pestana1);
    caja(TxtModificarDebe, "TxtModificarDebe", pestana1);
    obligatorios << rotulo("LblModificarHaber", QStringLiteral("Haber"), pestana1);
    caja(TxtModificarHaber, "TxtModificarHaber", pestana1);
    boton(CmdModificarOk, "CmdModificarOk", QStringLiteral("Ok"), pestana1);
    obligatorios << rotulo("LblModificarSaldo", QStringLiteral("Saldo"), pestana1);
    caja(TxtModificarSaldo, "TxtModificarSaldo", pestana1);
    TxtModificarSaldo->setEnabled(false);
    LblModificarComision = Crear<Etiqueta>(pestana1, "LblModificarComision", fuente, QStringLiteral("Comisión"));
    caja(TxtModificarComision, "TxtModificarComision", pestana1);
    TxtModificarComision->setEnabled(false);
    boton(CmdModificar, "CmdModificar", QStringLiteral("Modificar"), pestana1);
    boton(CmdCancelar, "CmdCancelar", QStringLiteral("Cancelar"), pestana1);
    linea("LinModificar2", QFrame::HLine, pestana1);

    // Tab 1 opens only through the popup's "Modificar".
    SSTab->SetTabEnabled(1, false);
    SSTab->SetTab(0);

    // The search bar: a borderless frame that keeps the ordinary background on the black window.
    FraBusqueda = Crear<QFrame>(this, "FraBusqueda", fuente);
    FraBusqueda->setFrameShape(QFrame::NoFrame);
    // Qt does not fill a child's background unless asked, so without this the window's black would
    // show through between the labels.
    FraBusqueda->setAutoFillBackground(true);
    QLabel *leyenda = rotulo("LblCamposObligatorios", QStringLiteral("Campos Obligatorios:"), FraBusqueda);
    linea("LinBusqueda1", QFrame::VLine, FraBusqueda);
    rotulo("LblDesde", QStringLiteral("Desde:"), FraBusqueda);
    fecha(DtpDesde, "DtpDesde", FraBusqueda);
    rotulo("LblHasta", QStringLiteral("Hasta:"), FraBusqueda);
    fecha(DtpHasta, "DtpHasta", FraBusqueda);
    boton(CmdBuscar, "CmdBuscar", QStringLiteral("Buscar"), FraBusqueda);
    linea("LinBusqueda2", QFrame::VLine, FraBusqueda);
    boton(CmdImprimir, "CmdImprimir", QStringLiteral("Exportar a Excel"), FraBusqueda);

    // The ledger list: the store fills it; its order is the store's.
    LsvLista = Crear<ListView>(this, "LsvLista", fuente);
    LsvLista->setToolTip(QStringLiteral("Click derecho para modificar o borrar"));
    LsvLista->SetCheckboxes(true);
    // Titles and widths come from ClsCCorriente, so column c here has to be the column that its
    // Col constants name when Listar writes the cells.
    for (int c = 0; c < ClsCCorriente::NumeroColumnas; ++c)
        LsvLista->AddColumn(QString::fromUtf8(ClsCCorriente::TituloColumna[c]), ClsCCorriente::AnchoColumna[c]);
    LsvLista->header()->setSectionsMovable(false);
    // With sorting on, the separator and the totals, which Listar adds as the last two rows, could
    // move in among the movements.
    LsvLista->SetSorted(false);

    // The status line under the list and the timer that empties it.
    LblDescripcionComision = Crear<QLabel>(this, "LblDescripcionComision", fuente);
    // palette() returns a constant reference, so a copy is edited and set back. HighlightedText is
    // usually a light colour, which can be read on the black window.
    QPalette claro = LblDescripcionComision->palette();
    claro.setColor(QPalette::WindowText, claro.color(QPalette::HighlightedText));
    LblDescripcionComision->setPalette(claro);
    LblDescripcionComision->setAutoFillBackground(false);
    TimerDescripcion = new QTimer(this);
    TimerDescripcion->setObjectName(QStringLiteral("TimerDescripcion"));
    // Five seconds, in milliseconds. The timer is not started here and is not single-shot: once
    // started, it fires every five seconds until it is stopped.
    TimerDescripcion->setInterval(5000);

    mnuPopup = CrearPopup(this, mnuModificar, mnuBorrar);

    // Needs the named controls to exist already, so a control added to kLugares has to be created
    // above this line. SSTab goes along because places on a tab are measured from the tab
    // control's corner.
    Colocar(this, kLugares, SSTab);
    // A search by the name ImgAyuda could not tell the pictures apart, so the index pairs each one
    // with its row in kAyudas: 10620 twips from the left on tab 0, 10710 on tab 1.
    for (int i = 0; i < 2; ++i)
        SSTab->Colocar(ImgAyuda[i], kAyudas[i].izquierda, kAyudas[i].arriba, kAyudas[i].ancho, kAyudas[i].alto);
    for (QLabel *l : obligatorios)
        MarcarObligatorio(l);
    // The legend's star stands at 1980 twips, or just after the legend when that is wider.
    QLabel *estrella = MarcarObligatorio(leyenda);
    // At 96 dots per inch 1980 twips are 132 pixels: a star set at x = 120 moves to 132, and one
    // at 140 stays. The height remains as MarcarObligatorio chose it.
    estrella->move(qMax(Twips(1980), estrella->x()), estrella->y());
}
