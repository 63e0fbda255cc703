/*
 * Builds the client window's controls in a fixed order. The tab pages come first, then the boxes,
 * buttons, list and pictures with their object names, then Colocar applies the table of places,
 * and last come the labels, which take their position from the boxes already placed. Object names
 * tie it all together: the same string has to appear where a control is created, in kLugares and,
 * for a labelled box, in the label table.
 */
#include "FichaCliente.h"

#include "Disposicion.h"
#include "DropDown.h"
#include "Etiquetas.h"
#include "Fuentes.h"
#include "ListView.h"
#include "Plataforma.h"
#include "TabControl.h"
#include "TextArea.h"
#include "TextBox.h"

#include <QAction>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <utility>

namespace {

// The rows of boxes start 720 twips apart (855, 1575, 2295, 3015, 3735). A box of 375 leaves 345
// free below it, and the next row's label has to fit there.
constexpr int kAltoCaja = 375;
// Drop-downs share the first row with text boxes but are given 60 twips less height.
constexpr int kAltoLista = 315;
// The notes start at 3735 and so end at 4605, the lowest edge among the controls of either tab.
constexpr int kAltoNota = 870;
// Tab 1 stacks its two buttons at 3735 and 4185, so this height leaves 90 twips between them; a
// button taller than 450 would overlap the next.
constexpr int kAltoBoton = 360;

// Every control's place, in twips.
constexpr Lugar kLugares[] = {
    {"SSTab", 225, 135, 10635, 4830},
    // Tab 0 "Clientes"
    {"CmbVendedores", 180, 855, 2715, kAltoLista},
    {"TxtNombre", 2970, 855, 2490, kAltoCaja},
    {"TxtRazonSocial", 5445, 855, 2265, kAltoCaja},
    {"TxtRut", 7695, 855, 1590, kAltoCaja},
    {"TxtNumeroCliente", 9300, 855, 1050, kAltoCaja},
    {"TxtDireccion", 180, 1575, 6000, kAltoCaja},
    {"TxtMail", 6255, 1575, 4065, kAltoCaja},
    {"TxtTelefono1", 180, 2295, 1950, kAltoCaja},
    {"TxtTelefono2", 2205, 2295, 1950, kAltoCaja},
    {"TxtTelefono3", 4230, 2295, 1950, kAltoCaja},
    {"TxtContacto", 6255, 2295, 4065, kAltoCaja},
    {"TxtRubro", 180, 3015, 1950, kAltoCaja},
    {"TxtNumeroListaPrecio", 2205, 3015, 1950, kAltoCaja},
    {"TxtPrecioTratado", 4230, 3015, 1950, kAltoCaja},
    {"TxtDescuento", 6255, 3015, 1860, kAltoCaja},
    {"TxtFormaPago", 8220, 3015, 2085, kAltoCaja},
    {"TxtNota", 180, 3735, 6000, kAltoNota},
    {"CmdLimpiar", 6255, 3735, 1980, kAltoBoton},
    {"CmdGuardar", 8325, 3735, 1980, kAltoBoton},
    {"CmdImprimir", 6255, 4230, 1980, kAltoBoton},
    {"LblCamposObligatorios", 8415, 4320, 1500, 240},
    // Tab 1 "Modificar Cliente"
    {"CmbModificarVendedor", 180, 855, 2715, kAltoLista},
    {"TxtModificarNombre", 2925, 855, 2580, kAltoCaja},
    {"TxtModificarRazonSocial", 5490, 855, 2175, kAltoCaja},
    {"TxtModificarRut", 7650, 855, 1500, kAltoCaja},
    {"TxtModificarNumDeCliente", 9165, 855, 1005, kAltoCaja},
    {"TxtModificarDireccion", 180, 1575, 6000, kAltoCaja},
    {"TxtModificarMail", 6285, 1575, 3885, kAltoCaja},
    {"TxtModificarTelefono1", 180, 2295, 1950, kAltoCaja},
    {"TxtModificarTelefono2", 2205, 2295, 1950, kAltoCaja},
    {"TxtModificarTelefono3", 4230, 2295, 1950, kAltoCaja},
    {"TxtModificarContacto", 6285, 2295, 3885, kAltoCaja},
    {"TxtModificarRubro", 180, 3015, 1950, kAltoCaja},
    {"TxtModificarNumListaPrecios", 2205, 3015, 1950, kAltoCaja},
    {"TxtModificarPrecioTratado", 4230, 3015, 1950, kAltoCaja},
    {"TxtModificarDescuento", 6255, 3015, 1860, kAltoCaja},
    {"TxtModificarFormaPago", 8190, 3015, 1950, kAltoCaja},
    {"TxtModificarNota", 180, 3735, 6000, kAltoNota},
    {"CmdCancelar", 6480, 3735, 3555, kAltoBoton},
    {"CmdModificar", 6480, 4185, 3555, kAltoBoton},
    // Beside and below the tabs
    {"LsvLista", 225, 5085, 13080, 5505},
    {"ImgAyuda", 11925, 720, 510, 570},
    {"ImgClientes", 11370, 2160, 960, 960},
};

// A box's label stands 225 twips above it, at the same left edge.
constexpr int kSobreLaCaja = 225;
// For a box at 1575 the label starts at 1350, while the box of the row above ends at 855 + 375 =
// 1230, so 120 twips stay free between them. Only the height is fixed; the width comes from the
// text.
constexpr int kAltoEtiqueta = 240;

// The labels of both tabs: the box on each tab, its caption there, and whether a red
// star marks the box as required.
struct Rotulo
{
    // Object names, not captions: the label loop passes both to findChild, so a misspelt name
    // stops at the assertion in a debug build.
    const char *caja0;
    const char *caja1;
    QString texto0;
    QString texto1;
    // One flag for both tabs: a required box gets its star on tab 0 and on tab 1 alike.
    bool obligatorio;
};

// The clients list's sixteen columns; the store fills them and the export reads them by position.
struct ColumnaLista
{
    // The position in the array becomes the column's position in the list, since the columns are
    // added in array order.
    QString titulo;
    int ancho;
};

// "TxtModificarNombre" gives "LblModificarNombre".
QString NombreDeEtiqueta(const char *caja)
{
    // Drops the first three characters whatever they are, so every prefix must be three long:
    // "CmbVendedores" gives "LblVendedores" just as a "Txt" name would.
    return QStringLiteral("Lbl") + QLatin1String(caja).mid(3);
}

} // namespace

// Meant to run once per window: each call would create a full new set of widgets and overwrite the
// member pointers.
void FichaCliente::CrearControles()
{
    setWindowTitle(QStringLiteral("Ficha de Clientes"));
    setWindowIcon(QIcon(QStringLiteral(":/images/tb_cliente.png")));
    SinMaximizar(this);
    SetColorDeFondo(Qt::black);
    // The window's own font is the smaller one. Widgets made through Crear are handed the 9 point
    // font explicitly, while those made with plain new below get no font here and fall back on
    // what Qt passes down from the window.
    setFont(FuenteTahoma(8.25));
    const QFont fuente = FuenteTahoma(9);

    SSTab = Crear<TabControl>(this, "SSTab", fuente);
    // The order of these two calls fixes the tab numbers 0 and 1. The pages are kept as locals
    // because they become the parents of the boxes, which makes a box appear and disappear with
    // its tab.
    QWidget *pestana0 = SSTab->AddPage(QStringLiteral("Clientes"));
    QWidget *pestana1 = SSTab->AddPage(QStringLiteral("Modificar Cliente"));

    // These helpers take the member pointer by reference, so one call both creates the widget and
    // stores it in the class.
    const auto lista = [&](DropDown *&miembro, const char *nombre, QWidget *pagina) {
        miembro = Crear<DropDown>(pagina, nombre, fuente);
    };
    // The limit counts characters and is the only bound on the input set here; there is no check
    // of the content.
    const auto caja = [&](TextBox *&miembro, const char *nombre, QWidget *pagina, int limite) {
        miembro = Crear<TextBox>(pagina, nombre, fuente);
        miembro->SetMaxLength(limite);
    };
    // Takes no limit, unlike the single-line boxes. The scroll bar is always on, so the text width
    // does not change when a note grows past the visible lines.
    const auto nota = [&](TextArea *&miembro, const char *nombre, QWidget *pagina) {
        miembro = Crear<TextArea>(pagina, nombre, fuente);
        miembro->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    };
    const auto boton = [&](QPushButton *&miembro, const char *nombre, const QString &caption, QWidget *pagina) {
        miembro = Crear<QPushButton>(pagina, nombre, fuente, caption);
    };

    // Tab 0: the salesperson filter, a new client, the quick search and the export.
    lista(CmbVendedores, "CmbVendedores", pestana0);
    // The limits on this tab and on tab 1 are equal pair by pair, for example 50 for the name and
    // 100 for the address. Change them together, so that what was entered on one tab still fits
    // the other.
    caja(TxtNombre, "TxtNombre", pestana0, 50);
    caja(TxtRazonSocial, "TxtRazonSocial", pestana0, 50);
    caja(TxtRut, "TxtRut", pestana0, 30);
    caja(TxtNumeroCliente, "TxtNumeroCliente", pestana0, 10);
    caja(TxtDireccion, "TxtDireccion", pestana0, 100);
    caja(TxtMail, "TxtMail", pestana0, 70);
    caja(TxtTelefono1, "TxtTelefono1", pestana0, 30);
    caja(TxtTelefono2, "TxtTelefono2", pestana0, 30);
    caja(TxtTelefono3, "TxtTelefono3", pestana0, 30);
    caja(TxtContacto, "TxtContacto", pestana0, 50);
    caja(TxtRubro, "TxtRubro", pestana0, 30);
    caja(TxtNumeroListaPrecio, "TxtNumeroListaPrecio", pestana0, 30);
    caja(TxtPrecioTratado, "TxtPrecioTratado", pestana0, 30);
    caja(TxtDescuento, "TxtDescuento", pestana0, 30);
    caja(TxtFormaPago, "TxtFormaPago", pestana0, 30);
    nota(TxtNota, "TxtNota", pestana0);
    boton(CmdLimpiar, "CmdLimpiar", QStringLiteral("Limpiar"), pestana0);
    boton(CmdGuardar, "CmdGuardar", QStringLiteral("Guardar"), pestana0);
    boton(CmdImprimir, "CmdImprimir", QStringLiteral("Exportar a Excel"), pestana0);
    // Disabled, so the user can neither type in it nor reach it with the Tab key; code can still
    // set its text.
    TxtNumeroCliente->setEnabled(false);
    TxtNombre->setToolTip(QStringLiteral("Búsqueda Rápida (Presione 'Enter' para buscar)"));
    // Works on a copy of the box's palette and replaces the background role alone, so text and
    // selection colours stay as they were. The tint sets the quick search box apart.
    QPalette naranja = TxtNombre->palette();
    naranja.setColor(QPalette::Base, QColor(255, 224, 192));
    TxtNombre->setPalette(naranja);

    // Kept in a local because it needs further work after Colocar: sizing to its text and a star.
    auto *leyenda = Crear<QLabel>(pestana0, "LblCamposObligatorios", fuente, QStringLiteral("Campos Obligatorios:"));

    // Tab 1: the client that the popup's "Modificar" copied.
    lista(CmbModificarVendedor, "CmbModificarVendedor", pestana1);
    // Same limits as on tab 0, box for box.
    caja(TxtModificarNombre, "TxtModificarNombre", pestana1, 50);
    caja(TxtModificarRazonSocial, "TxtModificarRazonSocial", pestana1, 50);
    caja(TxtModificarRut, "TxtModificarRut", pestana1, 30);
    caja(TxtModificarNumDeCliente, "TxtModificarNumDeCliente", pestana1, 10);
    caja(TxtModificarDireccion, "TxtModificarDireccion", pestana1, 100);
    caja(TxtModificarMail, "TxtModificarMail", pestana1, 70);
    caja(TxtModificarTelefono1, "TxtModificarTelefono1", pestana1, 30);
    caja(TxtModificarTelefono2, "TxtModificarTelefono2", pestana1, 30);
    caja(TxtModificarTelefono3, "TxtModificarTelefono3", pestana1, 30);
    caja(TxtModificarContacto, "TxtModificarContacto", pestana1, 50);
    caja(TxtModificarRubro, "TxtModificarRubro", pestana1, 30);
    caja(TxtModificarNumListaPrecios, "TxtModificarNumListaPrecios", pestana1, 30);
    caja(TxtModificarPrecioTratado, "TxtModificarPrecioTratado", pestana1, 30);
    caja(TxtModificarDescuento, "TxtModificarDescuento", pestana1, 30);
    caja(TxtModificarFormaPago, "TxtModificarFormaPago", pestana1, 30);
    nota(TxtModificarNota, "TxtModificarNota", pestana1);
    boton(CmdCancelar, "CmdCancelar", QStringLiteral("Cancelar"), pestana1);
    boton(CmdModificar, "CmdModificar", QStringLiteral("Modificar"), pestana1);
    // Shown for reference like its twin on tab 0, not editable.
    TxtModificarNumDeCliente->setEnabled(false);
    // The name box on this tab gets a plain white background, in contrast to the tinted search box
    // on tab 0.
    QPalette blanco = TxtModificarNombre->palette();
    blanco.setColor(QPalette::Base, Qt::white);
    TxtModificarNombre->setPalette(blanco);

    // The clients list below the tabs.
    LsvLista = new ListView(this);
    // The list's parent is the window and not a tab page, so it stays visible whichever tab is
    // open. Plain new sets no object name, and the table of places knows the list as "LsvLista".
    LsvLista->setObjectName(QStringLiteral("LsvLista"));
    LsvLista->setToolTip(QStringLiteral("Click derecho para modificar o borrar"));
    // The order is a contract with the code that uses positions: Nombre is 0, Nota 14 and Numero
    // de Cliente 15. A column inserted in the middle would shift all those after it.
    const ColumnaLista columnas[] = {
        {QStringLiteral("Nombre"), 2000},
        {QStringLiteral("Razon Social"), 1440},
        {QStringLiteral("Rut"), 1440},
        {QStringLiteral("Dirección"), 2200},
        {QStringLiteral("Mail"), 1600},
        {QStringLiteral("Teléfono 1"), 1440},
        {QStringLiteral("Teléfono 2"), 1440},
        {QStringLiteral("Teléfono 3"), 1440},
        {QStringLiteral("Contacto"), 1650},
        {QStringLiteral("Rubro"), 1440},
        {QStringLiteral("N° de lista de precios"), 1700},
        {QStringLiteral("Precio tratado"), 1440},
        {QStringLiteral("Descuento"), 1440},
        {QStringLiteral("Forma de pago"), 1440},
        {QStringLiteral("Nota"), 3440},
        {QStringLiteral("Numero de Cliente"), 2000},
    };
    for (const ColumnaLista &c : columnas)
        LsvLista->AddColumn(c.titulo, c.ancho);
    // The columns keep their places: sorting and the export go by position.
    LsvLista->header()->setSectionsMovable(false);
    // The list starts unsorted; the first header click sorts ascending.
    LsvLista->SetSortOrder(Qt::DescendingOrder);

    // The help picture and a decorative one beside the tabs.
    ImgAyuda = new Imagen(this);
    // This name is also the key of the picture's entry in the table of places.
    ImgAyuda->setObjectName(QStringLiteral("ImgAyuda"));
    ImgAyuda->setToolTip(QStringLiteral("Ayuda"));
    ImgAyuda->setCursor(Qt::WhatsThisCursor);
    // The icon is asked for at 32 pixels, while its place is 510 by 570 twips, about 34 by 38
    // pixels at 96 dpi; centring spreads the spare margin evenly.
    ImgAyuda->setAlignment(Qt::AlignCenter);
    ImgAyuda->setPixmap(QIcon(QStringLiteral(":/images/tb_ayuda.png")).pixmap(32, 32));
    // No member points to this label: the window owns it as its parent and deletes it, and its
    // object name is enough to place it.
    auto *imgClientes = new QLabel(this);
    imgClientes->setObjectName(QStringLiteral("ImgClientes"));
    imgClientes->setAlignment(Qt::AlignCenter);
    // Converted with Twips so that the picture's size matches its 960 by 960 place in the table.
    imgClientes->setPixmap(QIcon(QStringLiteral(":/images/icon.png")).pixmap(Twips(960), Twips(960)));

    // The popup of the list.
    mnuPopup = CrearPopup(this, mnuModificar, mnuBorrar);

    // Has to follow the creation of the controls listed in kLugares and precede the labels, which
    // read the geometry of their boxes.
    Colocar(this, kLugares, SSTab);
    // Sized after the placing, so that the width follows the text and not the 1500 twips of the
    // table, and before the star is added, the same order as for the labels below.
    leyenda->adjustSize();
    MarcarObligatorio(leyenda);

    // The labels above the boxes, both tabs alike but for the tax number's.
    const Rotulo rotulos[] = {
        {"CmbVendedores", "CmbModificarVendedor", QStringLiteral("Vendedor"), QStringLiteral("Vendedor"), true},
        {"TxtNombre", "TxtModificarNombre", QStringLiteral("Nombre"), QStringLiteral("Nombre"), true},
        {"TxtRazonSocial", "TxtModificarRazonSocial", QStringLiteral("Razon Social"), QStringLiteral("Razon Social"),
         false},
        {"TxtRut", "TxtModificarRut", QStringLiteral("Rut"), QStringLiteral("Cuit o Rut"), false},
        {"TxtNumeroCliente", "TxtModificarNumDeCliente", QStringLiteral("N° de Cliente"),
         QStringLiteral("N° de Cliente"), false},
        {"TxtDireccion", "TxtModificarDireccion", QStringLiteral("Dirección"), QStringLiteral("Dirección"), true},
        {"TxtMail", "TxtModificarMail", QStringLiteral("Mail"), QStringLiteral("Mail"), false},
        {"TxtTelefono1", "TxtModificarTelefono1", QStringLiteral("Teléfono 1"), QStringLiteral("Teléfono 1"), false},
        {"TxtTelefono2", "TxtModificarTelefono2", QStringLiteral("Teléfono 2"), QStringLiteral("Teléfono 2"), false},
        {"TxtTelefono3", "TxtModificarTelefono3", QStringLiteral("Teléfono 3"), QStringLiteral("Teléfono 3"), false},
        {"TxtContacto", "TxtModificarContacto", QStringLiteral("Contacto"), QStringLiteral("Contacto"), false},
        {"TxtRubro", "TxtModificarRubro", QStringLiteral("Rubro"), QStringLiteral("Rubro"), false},
        {"TxtNumeroListaPrecio", "TxtModificarNumListaPrecios", QStringLiteral("N° de lista de precios"),
         QStringLiteral("N° de lista de precios"), false},
        {"TxtPrecioTratado", "TxtModificarPrecioTratado", QStringLiteral("Precio tratado"),
         QStringLiteral("Precio tratado"), false},
        {"TxtDescuento", "TxtModificarDescuento", QStringLiteral("Descuento"), QStringLiteral("Descuento"), false},
        {"TxtFormaPago", "TxtModificarFormaPago", QStringLiteral("Forma de pago"), QStringLiteral("Forma de pago"),
         false},
        {"TxtNota", "TxtModificarNota", QStringLiteral("Nota"), QStringLiteral("Nota"), false},
    };
    // Each of the 17 entries yields two labels, one per tab, 34 in all.
    for (const Rotulo &r : rotulos) {
        for (const auto &[nombreCaja, texto] : {std::pair{r.caja0, r.texto0}, std::pair{r.caja1, r.texto1}}) {
            // findChild searches the whole tree below the window, so it reaches boxes that sit
            // inside the tab pages.
            auto *control = findChild<QWidget *>(QLatin1String(nombreCaja));
            Q_ASSERT(control);
            // The label shares its box's parent. It therefore shows with the same tab, and the
            // box's x and y can be used for it without conversion.
            auto *etiqueta = Crear<QLabel>(control->parentWidget(), "", fuente, texto);
            etiqueta->setObjectName(NombreDeEtiqueta(nombreCaja));
            // Run only for the width; the next call keeps that width but sets the height to the
            // fixed value.
            etiqueta->adjustSize();
            etiqueta->setGeometry(control->x(), control->y() - Twips(kSobreLaCaja), etiqueta->width(),
                                  Twips(kAltoEtiqueta));
            // Past this point come only the salesperson, the name and the address.
            if (!r.obligatorio)
                continue;
            // The returned star is needed for its right edge, where the picture of the name label
            // begins.
            QLabel *estrella = MarcarObligatorio(etiqueta);
            // The small picture after the name's label on tab 0: the box is also the quick search.
            if (control == TxtNombre) {
                auto *imgNombre = new QLabel(pestana0);
                imgNombre->setObjectName(QStringLiteral("ImgNombre"));
                imgNombre->setPixmap(QIcon(QStringLiteral(":/images/tb_cliente.png")).pixmap(14, 14));
                // These are pixels, not twips. QRect::right() is the last pixel inside the star,
                // so a star that ends at pixel 67 puts the picture at 71 and leaves three pixels
                // between them.
                imgNombre->setGeometry(estrella->geometry().right() + 4, etiqueta->y(), 14, 14);
            }
        }
    }
}
