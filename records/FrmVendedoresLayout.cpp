/*
 * Builds the salespeople window in an order that matters. The tab pages come first, as parents of
 * the boxes and buttons, followed by the list and its popup. Colocar then positions everything
 * from kLugares by object name, and only after that are the captions made, because each takes its
 * place from the box below it. The captions are found through names too: a prefix for the tab plus
 * the short name kept in Rotulo. Renaming a box therefore touches its creation, kLugares and the
 * caption list.
 */
#include "FrmVendedores.h"

#include "Disposicion.h"
#include "Fuentes.h"
#include "ListView.h"
#include "Plataforma.h"
#include "TabControl.h"
#include "TextBox.h"

#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace {

// Every control's place, in twips.
constexpr Lugar kLugares[] = {
    {"SSTab", 405, 270, 10635, 4245},
    // Tab 0 "Vendedores"
    {"TxtNombre", 180, 855, 6000, 375},
    {"TxtCI", 6255, 855, 2220, 375},
    {"TxtNumeroVendedor", 8580, 855, 1725, 375},
    {"TxtDireccion", 180, 1575, 6000, 375},
    {"TxtMail", 6255, 1575, 4065, 375},
    {"TxtTelefono1", 180, 2295, 1950, 375},
    {"TxtTelefono2", 2205, 2295, 1950, 375},
    {"TxtCelular", 4230, 2295, 1950, 375},
    {"TxtPorcentajeComision", 6255, 2295, 1005, 375},
    {"TxtNota", 180, 3015, 6000, 870},
    {"cmdLimpiar", 6255, 3015, 1980, 360},
    {"cmdGuardar", 8325, 3015, 1980, 360},
    {"cmdExportarA", 6255, 3510, 1980, 360},
    {"LblCamposObligatorios", 8415, 3600, 1500, 240},
    {"ImgIcono", 60, 405, 240, 240},
    // Tab 1 "Modificar Vendedor"
    {"TxtModNombre", 270, 810, 6000, 375},
    {"TxtModCI", 6345, 810, 2220, 375},
    {"TxtModNumeroVendedor", 8670, 810, 1725, 375},
    {"TxtModDireccion", 270, 1530, 6000, 375},
    {"TxtModMail", 6345, 1530, 4065, 375},
    {"TxtModTelefono1", 270, 2250, 1950, 375},
    {"TxtModTelefono2", 2295, 2250, 1950, 375},
    {"TxtModCelular", 4320, 2250, 1950, 375},
    {"TxtModPorcentajeComision", 6345, 2250, 1005, 375},
    {"TxtModNota", 270, 2970, 6000, 870},
    {"CmdCancelar", 6660, 3105, 3555, 360},
    {"CmdModificar", 6660, 3555, 3555, 360},
    // Below the tabs
    {"LsvLista", 405, 4815, 12945, 3390},
};

// A box's label stands just above it, at the same left edge.
constexpr int kAltoEtiqueta = 240;

// The label's caption, and whether a red star marks the box as required.
struct Rotulo
{
    // The box's object name without its "Txt" or "TxtMod" prefix, so one entry serves both tabs.
    const char *caja;
    QString texto;
    // Controls the star only; the check that refuses an empty box is in the save handlers.
    bool obligatorio;
};

} // namespace

void FrmVendedores::CrearControles()
{
    setWindowTitle(QStringLiteral("Vendedores"));
    setWindowIcon(QIcon(QStringLiteral(":/images/tb_vendedores.png")));
    SinMaximizar(this);
    SetColorDeFondo(Qt::black);
    setFont(FuenteTahoma(8.25));
    const QFont fuente = FuenteTahoma(9);

    SSTab = Crear<TabControl>(this, "SSTab", fuente);
    QWidget *pestana0 = SSTab->AddPage(QStringLiteral("Vendedores"));
    QWidget *pestana1 = SSTab->AddPage(QStringLiteral("Modificar Vendedor"));

    // Takes the member pointer by reference, so one call creates the box, names it, limits its
    // length and stores it in the class.
    const auto caja = [&](TextBox *&miembro, const char *nombre, QWidget *pagina, int limite) {
        miembro = Crear<TextBox>(pagina, nombre, fuente);
        miembro->SetMaxLength(limite);
    };
    const auto nota = [&](TextArea *&miembro, const char *nombre, QWidget *pagina) {
        miembro = Crear<TextArea>(pagina, nombre, fuente);
        miembro->SetMaxLength(200);
        miembro->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    };
    const auto boton = [&](QPushButton *&miembro, const char *nombre, const QString &caption, QWidget *pagina) {
        miembro = Crear<QPushButton>(pagina, nombre, fuente, caption);
    };

    // Tab 0: a new salesperson, the quick search and the export.
    caja(TxtNombre, "TxtNombre", pestana0, 50);
    // The limits from here on are repeated with the same values on tab 1, so what was typed as a
    // new record fits when it is loaded for a change. Change them in pairs.
    caja(TxtCI, "TxtCI", pestana0, 20);
    caja(TxtNumeroVendedor, "TxtNumeroVendedor", pestana0, 10);
    caja(TxtDireccion, "TxtDireccion", pestana0, 100);
    caja(TxtMail, "TxtMail", pestana0, 50);
    caja(TxtTelefono1, "TxtTelefono1", pestana0, 15);
    caja(TxtTelefono2, "TxtTelefono2", pestana0, 15);
    caja(TxtCelular, "TxtCelular", pestana0, 20);
    // Four characters hold "12.5" but not "12.55", and the decimal separator counts as one of
    // them.
    caja(TxtPorcentajeComision, "TxtPorcentajeComision", pestana0, 4);
    nota(TxtNota, "TxtNota", pestana0);
    boton(cmdLimpiar, "cmdLimpiar", QStringLiteral("Limpiar"), pestana0);
    boton(cmdGuardar, "cmdGuardar", QStringLiteral("Guardar"), pestana0);
    boton(cmdExportarA, "cmdExportarA", QStringLiteral("Exportar a Excel"), pestana0);
    TxtNumeroVendedor->setEnabled(false);
    TxtNombre->setToolTip(QStringLiteral("Búsqueda Rápida (Presione 'Enter' para buscar)"));
    // Starts from the box's own palette, so only the background colour changes and the other
    // colours are kept.
    QPalette naranja = TxtNombre->palette();
    naranja.setColor(QPalette::Base, QColor(0xFF, 0xE0, 0xC0));
    TxtNombre->setPalette(naranja);

    // Kept in a local variable because it is needed again after Colocar, when its star is added.
    auto *leyenda = Crear<QLabel>(pestana0, "LblCamposObligatorios", fuente, QStringLiteral("Campos Obligatorios:"));
    auto *imgIcono = new QLabel(pestana0);
    // This label is made without Crear, so the name that kLugares refers to is set by hand.
    imgIcono->setObjectName(QStringLiteral("ImgIcono"));
    imgIcono->setPixmap(QIcon(QStringLiteral(":/images/tb_vendedores.png")).pixmap(Twips(240), Twips(240)));

    // Tab 1: the salesperson chosen with the popup's "Modificar".
    caja(TxtModNombre, "TxtModNombre", pestana1, 50);
    caja(TxtModCI, "TxtModCI", pestana1, 20);
    caja(TxtModNumeroVendedor, "TxtModNumeroVendedor", pestana1, 10);
    caja(TxtModDireccion, "TxtModDireccion", pestana1, 100);
    caja(TxtModMail, "TxtModMail", pestana1, 50);
    caja(TxtModTelefono1, "TxtModTelefono1", pestana1, 15);
    caja(TxtModTelefono2, "TxtModTelefono2", pestana1, 15);
    caja(TxtModCelular, "TxtModCelular", pestana1, 20);
    caja(TxtModPorcentajeComision, "TxtModPorcentajeComision", pestana1, 4);
    nota(TxtModNota, "TxtModNota", pestana1);
    boton(CmdCancelar, "CmdCancelar", QStringLiteral("Cancelar"), pestana1);
    boton(CmdModificar, "CmdModificar", QStringLiteral("Modificar"), pestana1);
    TxtModNumeroVendedor->setEnabled(false);

    // The list below the tabs.
    LsvLista = Crear<ListView>(this, "LsvLista", fuente);
    LsvLista->setToolTip(QStringLiteral("Click derecho para modificar o borrar"));
    // The order of the columns is a contract with FrmVendedores: mnuModificar_Click reads the name
    // as the item text and the rest as sub-items 1 to 9.
    LsvLista->AddColumn(QStringLiteral("Nombre"), 2000);
    LsvLista->AddColumn(QStringLiteral("Cédula o DNI"), 1440);
    LsvLista->AddColumn(QStringLiteral("Dirección"), 2200);
    LsvLista->AddColumn(QStringLiteral("Mail"), 1600);
    LsvLista->AddColumn(QStringLiteral("Teléfono 1"), 1440);
    LsvLista->AddColumn(QStringLiteral("Teléfono 2"), 1440);
    LsvLista->AddColumn(QStringLiteral("Celular o Móvil"), 1440);
    LsvLista->AddColumn(QStringLiteral("% de comisión"), 1650);
    LsvLista->AddColumn(QStringLiteral("Nota"), 3440);
    // Sub-item 9, the key used for changing and deleting. It must keep this position.
    LsvLista->AddColumn(QStringLiteral("N\u00BA de Vendedor"), 2000);

    // The popup of the list.
    mnuPopup = CrearPopup(this, mnuModificar, mnuBorrar);

    // Must run before the captions are made, since they read the final position of their boxes.
    Colocar(this, kLugares, SSTab);
    // The label is fitted to its text before the star is attached to it.
    leyenda->adjustSize();
    MarcarObligatorio(leyenda);

    // Labels above the boxes, both tabs alike.
    const QList<Rotulo> rotulos = {
        {"Nombre", QStringLiteral("Nombre"), true},
        {"CI", QStringLiteral("Cédula o DNI"), false},
        {"NumeroVendedor", QStringLiteral("N° de Vendedor"), false},
        {"Direccion", QStringLiteral("Dirección"), false},
        {"Mail", QStringLiteral("Mail"), false},
        {"Telefono1", QStringLiteral("Teléfono 1"), false},
        {"Telefono2", QStringLiteral("Teléfono 2"), false},
        {"Celular", QStringLiteral("Celular o Móvil"), false},
        {"PorcentajeComision", QStringLiteral("Porcentaje de comisión %"), true},
        {"Nota", QStringLiteral("Nota"), false},
    };
    // Two prefixes times ten entries give twenty captions.
    for (const QString &prefijo : {QStringLiteral("Txt"), QStringLiteral("TxtMod")}) {
        for (const Rotulo &r : rotulos) {
            // The lookup must succeed, because the result is used at once without a null test. An
            // entry whose name has no box on one of the tabs would crash here.
            QWidget *control = findChild<QWidget *>(prefijo + QLatin1String(r.caja));
            // The caption gets the same parent as its box, so both use the same coordinates.
            auto *etiqueta = Crear<QLabel>(control->parentWidget(), "", fuente, r.texto);
            // mid(3) cuts off "Txt": the first prefix leaves nothing and gives "LblNombre", the
            // second leaves "Mod" and gives "LblModNombre".
            etiqueta->setObjectName(QStringLiteral("Lbl") + prefijo.mid(3) + QLatin1String(r.caja));
            etiqueta->adjustSize();
            // The caption's bottom touches the top of its box. The rows in kLugares leave room for
            // it: on tab 0 the first row ends at 855 + 375 = 1230 and the caption of the next
            // starts at 1575 - 240 = 1335.
            etiqueta->setGeometry(control->x(), control->y() - Twips(kAltoEtiqueta), etiqueta->width(),
                                  Twips(kAltoEtiqueta));
            if (!r.obligatorio)
                continue;
            QLabel *estrella = MarcarObligatorio(etiqueta);
            // The small picture beside the name's label on tab 0.
            if (prefijo == QLatin1String("Txt") && qstrcmp(r.caja, "Nombre") == 0) {
                auto *imgNombre = new QLabel(etiqueta->parentWidget());
                imgNombre->setObjectName(QStringLiteral("ImgNombre"));
                imgNombre->setPixmap(QIcon(QStringLiteral(":/images/tb_cliente.png")).pixmap(14, 14));
                // QRect::right() is the last pixel inside the rectangle, so adding 4 leaves three
                // free pixels: a star covering 60 to 67 puts the picture at 71.
                imgNombre->setGeometry(estrella->geometry().right() + 4, etiqueta->y(), 14, 14);
            }
        }
    }
}
