/*
 * Drives the client window FichaCliente with simulated keys and clicks, then compares its boxes,
 * list, messages and focus with what the database holds. Rows go straight into the tables through
 * the fixture's helpers, and the window reads them when it loads, so a row added after Abrir shows
 * up only once something reloads the list. Fifteen client texts travel by position between
 * TextosDe, the column list and the box lists of both tabs, so one order has to hold in all of
 * them. Captured messages gather in m_mensajes and paths to open in abiertos. The last tests make
 * the database refuse writes or let a second copy of the program change it midway.
 */
#include "ClsFichaCliente.h"
#include "DropDown.h"
#include "Etiquetas.h"
#include "FichaCliente.h"
#include "ListView.h"
#include "MDIPrincipal.h"
#include "ModAbrirManual.h"
#include "ModConexion.h"
#include "Plataforma.h"
#include "TabControl.h"
#include "TestSupport.h"
#include "TextArea.h"
#include "TextBox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include <algorithm>

namespace {

// The salesperson that a newly prepared test database already holds, under key 1. Tests therefore
// pass a literal 1 to AgregarCliente to put a client on the list shown at opening.
const QString kNinguno = QStringLiteral("NINGUNO");

// The texts of a client as the window's boxes take them, Nombre to Nota.
QStringList TextosDe(const QString &nombre)
{
    // Position carries the meaning: tests replace entries by index, such as 1 for the company
    // name, 2 for the tax number and 5 for the first telephone. Three entries are built from the
    // name, so "Beta" also gives "Beta SA" and "Calle Beta"; the other twelve are equal for each
    // client and cannot tell two of them apart.
    return {nombre,
            nombre + QStringLiteral(" SA"),
            QStringLiteral("21-555"),
            QStringLiteral("Calle ") + nombre,
            QStringLiteral("x@y.uy"),
            QStringLiteral("111"),
            QStringLiteral("222"),
            QStringLiteral("333"),
            QStringLiteral("Ana"),
            QStringLiteral("Ferreteria"),
            QStringLiteral("L4"),
            QStringLiteral("10,5"),
            QStringLiteral("5%"),
            QStringLiteral("Contado"),
            QStringLiteral("Una nota")};
}

// Fixture that opens the main frame with this one window registered in it. Its helpers fall into
// three groups: those that write rows, those that read rows or controls back, and those that act
// on the window as a user would.
class FrmFichaClienteTest : public PruebaEnElMarco
{
protected:
    void SetUp() override
    {
        // The call names BaseDePrueba, so a SetUp belonging to PruebaEnElMarco would be passed
        // over; the frame is opened below instead, with a window table made for these tests.
        BaseDePrueba::SetUp();
        MDIPrincipal::Ventanas ventanas;
        // The frame builds the window through this function when AbrirFormulario is asked for it.
        // The key must be the one Abrir uses, or nothing is registered under it.
        ventanas.formularios[MDIPrincipal::FichaCliente] = [] { return new FichaCliente; };
        AbrirMarco(std::move(ventanas));
    }

    void TearDown() override
    {
        // The frame goes first, while whatever the base class takes down afterwards is still there
        // for the windows being destroyed.
        mdi.reset();
        PruebaEnElMarco::TearDown();
    }

    // Opens the window through the frame, as the program does. Rows that a test expects in the
    // first list must be inserted before this call, because loading fills the combos and the list.
    FichaCliente *Abrir()
    {
        // The cast gives null if the frame returns no window or one of another class, which is why
        // some tests check the result before using it.
        auto *w = qobject_cast<FichaCliente *>(mdi->AbrirFormulario(MDIPrincipal::FichaCliente));
        // Lets events already waiting, such as showing and layout, be handled before the test
        // looks at sizes or focus.
        QApplication::processEvents();
        return w;
    }

    // Inserts a salesperson and returns its key, read back as the highest one in the table. That
    // is the new row as long as keys grow with each insert and nothing else inserts in between.
    qint32 AgregarVendedor(const QString &nombre)
    {
        Ejecutar(QStringLiteral("insert into Vendedores (Nombre) values (?)"), {nombre});
        return Valor(QStringLiteral("select max(IdVendedor) from Vendedores")).toInt();
    }

    // Inserts a client straight into the table, past the window's own checks. The salesperson's
    // key is not looked up first, which lets a test store a client whose salesperson has been
    // deleted.
    qint32 AgregarCliente(qint32 idVendedor, const QString &nombre, const QString &razonSocial = QString())
    {
        QStringList textos = TextosDe(nombre);
        // A null string means "not given" and keeps the name followed by " SA". An empty but
        // non-null string would be stored as an empty company name.
        if (!razonSocial.isNull())
            textos[1] = razonSocial;
        QVariantList valores{idVendedor};
        for (const QString &t : textos)
            valores.append(t);
        // Sixteen marks: one for IdVendedor and fifteen for the texts. A column added to
        // kColumnasTextoCliente needs one more mark here and one more entry in TextosDe, at the
        // same position.
        Ejecutar(QStringLiteral("insert into Cliente (IdVendedor, ") + kColumnasTextoCliente.join(QStringLiteral(", "))
                     + QStringLiteral(") values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 valores);
        return Valor(QStringLiteral("select max(IdCliente) from Cliente")).toInt();
    }

    // IdVendedor and the fifteen texts as stored.
    QStringList Guardado(qint32 idCliente)
    {
        // The key lands at index 0 and text i at index i + 1, so tests compare the result with a
        // one-entry list holding the key followed by the expected texts.
        QStringList valores;
        valores.append(
            Valor(QStringLiteral("select IdVendedor from Cliente where IdCliente = ?"), {idCliente}).toString());
        // One query per column, since a column name cannot be bound as a parameter and has to be
        // part of the statement. A null column would read as an empty text here, so telling the
        // two apart needs a query of its own.
        for (const QString &c : kColumnasTextoCliente)
            valores.append(
                Valor(QStringLiteral("select ") + c + QStringLiteral(" from Cliente where IdCliente = ?"), {idCliente})
                    .toString());
        return valores;
    }

    // The first column from top to bottom. Comparing the result with a list checks the sort order
    // as well as which clients are shown.
    static QStringList Nombres(const ListView *lista)
    {
        QStringList nombres;
        for (int f = 1; f <= lista->Count(); ++f)
            nombres.append(lista->ItemText(f));
        return nombres;
    }

    // Gives the first row with that name, or 0 when there is none. Rows of the list count from 1,
    // so 0 can never be mistaken for a row.
    static int FilaDe(const ListView *lista, const QString &nombre)
    {
        for (int f = 1; f <= lista->Count(); ++f)
            if (lista->ItemText(f) == nombre)
                return f;
        return 0;
    }

    static QPoint CentroDeFila(FichaCliente *w, int fila)
    {
        // Inside the first column: the row is wider than the viewport.
        const QRect rect = w->LsvLista->visualRect(w->LsvLista->model()->index(fila - 1, 0));
        // Across, the middle of column 0; down, the middle of the row as it is drawn now. The
        // model counts rows from 0, hence fila - 1 in the index above. The point is in viewport
        // coordinates, so the mouse events must be sent to the viewport.
        return QPoint(w->LsvLista->columnWidth(0) / 2, rect.center().y());
    }

    // Selects a row with the left button and opens the popup over it with the right one.
    void PopupSobre(FichaCliente *w, int fila)
    {
        // The menu commands work on the selected row, so the row is selected first; the
        // right-button release that follows serves to open the menu.
        QTest::mouseClick(w->LsvLista->viewport(), Qt::LeftButton, {}, CentroDeFila(w, fila));
        QTest::mouseRelease(w->LsvLista->viewport(), Qt::RightButton, {}, CentroDeFila(w, fila));
        // An ASSERT may only stand in a function returning void, and when it fails it leaves this
        // helper, not the test that called it.
        ASSERT_TRUE(w->mnuPopup->isVisible());
        // The menu is put away at once. Tests then trigger its actions directly, which works on a
        // hidden menu and leaves no popup holding the mouse during later clicks.
        w->mnuPopup->hide();
    }


    // The boxes of tab 0 in the order of TextosDe, so the two lists can be paired by index.
    // TxtNumeroCliente is left out because it shows the key and cannot be typed into. The element
    // type is QWidget because the note is a TextArea and the others are TextBox.
    static QList<QWidget *> CajasPestana0(FichaCliente *w)
    {
        return {w->TxtNombre,
                w->TxtRazonSocial,
                w->TxtRut,
                w->TxtDireccion,
                w->TxtMail,
                w->TxtTelefono1,
                w->TxtTelefono2,
                w->TxtTelefono3,
                w->TxtContacto,
                w->TxtRubro,
                w->TxtNumeroListaPrecio,
                w->TxtPrecioTratado,
                w->TxtDescuento,
                w->TxtFormaPago,
                w->TxtNota};
    }

    // The same fifteen in the same order for tab 1, again without the box of the client's number.
    // A client copied from the list can thus be compared with TextosDe in one step.
    static QList<QWidget *> CajasPestana1(FichaCliente *w)
    {
        return {w->TxtModificarNombre,
                w->TxtModificarRazonSocial,
                w->TxtModificarRut,
                w->TxtModificarDireccion,
                w->TxtModificarMail,
                w->TxtModificarTelefono1,
                w->TxtModificarTelefono2,
                w->TxtModificarTelefono3,
                w->TxtModificarContacto,
                w->TxtModificarRubro,
                w->TxtModificarNumListaPrecios,
                w->TxtModificarPrecioTratado,
                w->TxtModificarDescuento,
                w->TxtModificarFormaPago,
                w->TxtModificarNota};
    }

    // Reads either kind of box, as QWidget itself has no Text. The argument must be a TextBox or a
    // TextArea: whatever is not the first is taken to be the second.
    static QString TextoDe(QWidget *caja)
    {
        if (auto *linea = qobject_cast<TextBox *>(caja))
            return linea->Text();
        return qobject_cast<TextArea *>(caja)->Text();
    }

    static QStringList Textos(const QList<QWidget *> &cajas)
    {
        QStringList textos;
        for (QWidget *c : cajas)
            textos.append(TextoDe(c));
        return textos;
    }

    // Pairs boxes and texts by position. The list of texts must be at least as long as the list of
    // boxes; any texts beyond that would be ignored.
    static void Llenar(const QList<QWidget *> &cajas, const QStringList &textos)
    {
        for (int i = 0; i < cajas.size(); ++i)
            Escribir(cajas.at(i), textos.at(i));
    }

    // What Limpiar leaves on tab 0.
    static void EsperarLimpia(FichaCliente *w)
    {
        // Fifteen empty texts, one per box. A null QString equals an empty one in this comparison,
        // so it does not matter which of them a cleared box returns.
        EXPECT_EQ(Textos(CajasPestana0(w)), QStringList(15, QString()));
        // Checked apart because the box is not part of CajasPestana0, and "Modificar" in the popup
        // menu fills it too.
        EXPECT_EQ(w->TxtNumeroCliente->Text(), QString());
        EXPECT_FALSE(w->SSTab->TabEnabled(1));
        EXPECT_EQ(w->SSTab->Tab(), 0);
        // The cursor has to end in the name box, ready for the next client or search. This needs
        // the window to be active, which it is when opened through the frame.
        EXPECT_EQ(QApplication::focusWidget(), w->TxtNombre);
    }

    // Paths handed to the document opener, in order. It must be declared before m_abridor: members
    // are built in order of declaration and destroyed in reverse, so the list exists for as long
    // as the opener that writes to it.
    QStringList abiertos;
    // Puts an opener that only takes notes in the place of the real one, so tests can compare the
    // path without starting another application.
    Reemplazo<AbridorDeDocumentos> m_abridor{EstablecerAbridor, AbridorQueAnota(abiertos)};
};

// Finds controls by object name instead of by member, so that names, captions, limits and parents
// are all pinned down. Renaming a control in the window breaks the match here even if the program
// still builds.
TEST_F(FrmFichaClienteTest, ControlsCarryTheirNamesCaptionsAndLimits)
{
    FichaCliente *w = Abrir();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Ficha de Clientes"));
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    // An exact comparison of doubles is fine here, since 8.25 has an exact binary form.
    EXPECT_EQ(w->font().pointSizeF(), 8.25);
    // Stops the test if a page is missing, because both pages are dereferenced or compared further
    // down.
    ASSERT_EQ(w->SSTab->count(), 2);
    EXPECT_EQ(w->SSTab->tabText(0), QStringLiteral("Clientes"));
    EXPECT_EQ(w->SSTab->tabText(1), QStringLiteral("Modificar Cliente"));

    // One entry per TextBox: object name, greatest number of characters, and the index of the tab
    // page that must be its parent. The two notes are TextArea controls and are checked in a loop
    // of their own.
    const struct
    {
        const char *nombre;
        int limite;
        int pestana;
    } cajas[] = {
        {"TxtNombre", 50, 0},
        {"TxtRazonSocial", 50, 0},
        {"TxtRut", 30, 0},
        {"TxtNumeroCliente", 10, 0},
        {"TxtDireccion", 100, 0},
        {"TxtMail", 70, 0},
        {"TxtTelefono1", 30, 0},
        {"TxtTelefono2", 30, 0},
        {"TxtTelefono3", 30, 0},
        {"TxtContacto", 50, 0},
        {"TxtRubro", 30, 0},
        {"TxtNumeroListaPrecio", 30, 0},
        {"TxtPrecioTratado", 30, 0},
        {"TxtDescuento", 30, 0},
        {"TxtFormaPago", 30, 0},
        {"TxtModificarNombre", 50, 1},
        {"TxtModificarRazonSocial", 50, 1},
        {"TxtModificarRut", 30, 1},
        {"TxtModificarNumDeCliente", 10, 1},
        {"TxtModificarDireccion", 100, 1},
        {"TxtModificarMail", 70, 1},
        {"TxtModificarTelefono1", 30, 1},
        {"TxtModificarTelefono2", 30, 1},
        {"TxtModificarTelefono3", 30, 1},
        {"TxtModificarContacto", 50, 1},
        {"TxtModificarRubro", 30, 1},
        {"TxtModificarNumListaPrecios", 30, 1},
        {"TxtModificarPrecioTratado", 30, 1},
        {"TxtModificarDescuento", 30, 1},
        {"TxtModificarFormaPago", 30, 1},
    };
    for (const auto &c : cajas) {
        // The search matches both class and object name, so null means that either the name or the
        // type of the box is different.
        auto *caja = w->findChild<TextBox *>(QLatin1String(c.nombre));
        ASSERT_NE(caja, nullptr) << c.nombre;
        EXPECT_EQ(caja->MaxLength(), c.limite) << c.nombre;
        EXPECT_EQ(caja->parentWidget(), w->SSTab->widget(c.pestana)) << c.nombre;
        EXPECT_EQ(caja->font().pointSizeF(), 9) << c.nombre;
    }
    // The client's number is the key given by the database, so both boxes that show it are closed
    // to typing.
    EXPECT_FALSE(w->TxtNumeroCliente->isEnabled());
    EXPECT_FALSE(w->TxtModificarNumDeCliente->isEnabled());
    EXPECT_EQ(w->TxtNombre->toolTip(), QStringLiteral("Búsqueda Rápida (Presione 'Enter' para buscar)"));
    // The tinted background belongs to the one name box that doubles as a search field; its
    // counterpart on tab 1 is plain white.
    EXPECT_EQ(w->TxtNombre->palette().color(QPalette::Base), QColor(255, 224, 192));
    EXPECT_EQ(w->TxtModificarNombre->palette().color(QPalette::Base), QColor(255, 255, 255));

    for (const char *nombre : {"TxtNota", "TxtModificarNota"}) {
        auto *nota = w->findChild<TextArea *>(QLatin1String(nombre));
        ASSERT_NE(nota, nullptr) << nombre;
        // A limit of 0 stands for no limit: the typing test below enters 400 characters into the
        // note and finds them all there.
        EXPECT_EQ(nota->MaxLength(), 0);
        EXPECT_EQ(nota->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }
    for (const char *nombre : {"CmbVendedores", "CmbModificarVendedor"})
        ASSERT_NE(w->findChild<DropDown *>(QLatin1String(nombre)), nullptr) << nombre;

    // Each entry gives object name, caption and parent page. "Cancelar" and "Modificar" sit on tab
    // 1, so they can be reached only while that tab is showing.
    ComprobarBotones(w, {{"CmdLimpiar", "Limpiar", w->SSTab->widget(0)},
                         {"CmdGuardar", "Guardar", w->SSTab->widget(0)},
                         {"CmdImprimir", "Exportar a Excel", w->SSTab->widget(0)},
                         {"CmdCancelar", "Cancelar", w->SSTab->widget(1)},
                         {"CmdModificar", "Modificar", w->SSTab->widget(1)}});

    // Labels above the boxes; the required ones carry a red star after them.
    ComprobarRotulos(w, {
                            {"LblVendedores", QStringLiteral("Vendedor"), true},
                            {"LblModificarVendedor", QStringLiteral("Vendedor"), true},
                            {"LblNombre", QStringLiteral("Nombre"), true},
                            {"LblModificarNombre", QStringLiteral("Nombre"), true},
                            {"LblDireccion", QStringLiteral("Dirección"), true},
                            {"LblModificarDireccion", QStringLiteral("Dirección"), true},
                            {"LblRut", QStringLiteral("Rut"), false},
                            {"LblModificarRut", QStringLiteral("Cuit o Rut"), false},
                            {"LblRazonSocial", QStringLiteral("Razon Social"), false},
                            {"LblNumeroCliente", QStringLiteral("N° de Cliente"), false},
                            {"LblModificarNumDeCliente", QStringLiteral("N° de Cliente"), false},
                            {"LblNumeroListaPrecio", QStringLiteral("N° de lista de precios"), false},
                            {"LblModificarNumListaPrecios", QStringLiteral("N° de lista de precios"), false},
                            {"LblFormaPago", QStringLiteral("Forma de pago"), false},
                            {"LblNota", QStringLiteral("Nota"), false},
                        });
    // The legend and its star are two labels; the star's object name is that of the legend with
    // "Obligatorio" added.
    auto *leyenda = w->findChild<QLabel *>(QStringLiteral("LblCamposObligatorios"));
    ASSERT_NE(leyenda, nullptr);
    EXPECT_EQ(leyenda->text(), QStringLiteral("Campos Obligatorios:"));
    ASSERT_NE(w->findChild<QLabel *>(QStringLiteral("LblCamposObligatoriosObligatorio")), nullptr);

    ListView *lista = w->findChild<ListView *>(QStringLiteral("LsvLista"));
    // The child found by name has to be the very object the member points to, not merely another
    // list of that name.
    ASSERT_EQ(lista, w->LsvLista);
    EXPECT_EQ(lista->toolTip(), QStringLiteral("Click derecho para modificar o borrar"));
    // Titles and widths of the columns from left to right. Widths are in twips, 1440 to the inch,
    // and are converted with Twips before being compared with pixels.
    const struct
    {
        QString titulo;
        int ancho;
    } columnas[] = {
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
    // The loop reads sixteen entries of columnas, so a different count stops the test here. The
    // last column, index 15, holds the client's key, which other tests read with SubItem(fila,
    // 15).
    ASSERT_EQ(lista->model()->columnCount(), 16);
    for (int c = 0; c < 16; ++c) {
        EXPECT_EQ(lista->model()->headerData(c, Qt::Horizontal).toString(), columnas[c].titulo);
        EXPECT_EQ(lista->columnWidth(c), Twips(columnas[c].ancho)) << c;
    }

    auto *ayuda = w->findChild<Imagen *>(QStringLiteral("ImgAyuda"));
    ASSERT_EQ(ayuda, w->ImgAyuda);
    EXPECT_EQ(ayuda->toolTip(), QStringLiteral("Ayuda"));
    // Qt sets this attribute once a widget is given a cursor of its own, so this checks that the
    // picture has one without fixing its shape.
    EXPECT_TRUE(ayuda->testAttribute(Qt::WA_SetCursor));

    ASSERT_NE(w->mnuPopup, nullptr);
    const auto acciones = w->mnuPopup->actions();
    // A separator is an action too, so two commands and the line between them make three.
    ASSERT_EQ(acciones.size(), 3);
    EXPECT_EQ(acciones[0], w->mnuModificar);
    EXPECT_EQ(w->mnuModificar->text(), QStringLiteral("Modificar"));
    EXPECT_TRUE(acciones[1]->isSeparator());
    EXPECT_EQ(acciones[2], w->mnuBorrar);
    EXPECT_EQ(w->mnuBorrar->text(), QStringLiteral("Borrar"));
}

TEST_F(FrmFichaClienteTest, PlacesComeFromTheTwipsTable)
{
    FichaCliente *w = Abrir();
    // Left, top, width and height are converted one by one, so each is rounded by itself. Adding
    // twips first and converting the sum could differ by a pixel.
    const auto px = [](int l, int t, int a, int h) { return QRect(Twips(l), Twips(t), Twips(a), Twips(h)); };
    EXPECT_EQ(w->SSTab->geometry(), px(225, 135, 10635, 4830));
    EXPECT_EQ(w->LsvLista->geometry(), px(225, 5085, 13080, 5505));
    EXPECT_EQ(w->ImgAyuda->geometry(), px(11925, 720, 510, 570));
    // Places measured from the corner of the tab control, although each control's real parent is a
    // page inside it. The loop below adds the page's offset before comparing.
    const struct
    {
        QWidget *control;
        QRect lugar;
    } enPestanas[] = {
        {w->CmbVendedores, px(180, 855, 2715, 315)},
        {w->TxtNombre, px(2970, 855, 2490, 375)},
        {w->TxtNumeroCliente, px(9300, 855, 1050, 375)},
        {w->TxtFormaPago, px(8220, 3015, 2085, 375)},
        {w->TxtNota, px(180, 3735, 6000, 870)},
        {w->CmdGuardar, px(8325, 3735, 1980, 360)},
        {w->CmdImprimir, px(6255, 4230, 1980, 360)},
        {w->CmbModificarVendedor, px(180, 855, 2715, 315)},
        {w->TxtModificarNombre, px(2925, 855, 2580, 375)},
        {w->TxtModificarMail, px(6285, 1575, 3885, 375)},
        {w->TxtModificarFormaPago, px(8190, 3015, 1950, 375)},
        {w->CmdCancelar, px(6480, 3735, 3555, 360)},
        {w->CmdModificar, px(6480, 4185, 3555, 360)},
    };
    for (const auto &e : enPestanas) {
        // On a tab, places count from the tab control's corner; a hidden page has the shown one's size.
        const QPoint pagina = e.control->parentWidget()->mapTo(w->SSTab, QPoint(0, 0));
        EXPECT_EQ(e.control->geometry().translated(pagina), e.lugar) << e.control->objectName().toStdString();
        // The rectangle of page 0 serves for controls of both tabs, because the page on show is
        // the one sure to have its final size.
        EXPECT_TRUE(w->SSTab->widget(0)->rect().contains(e.control->geometry()))
            << e.control->objectName().toStdString();
    }
    // Labels stand 225 twips above their boxes.
    auto *rotulo = w->findChild<QLabel *>(QStringLiteral("LblTelefono2"));
    ASSERT_NE(rotulo, nullptr);
    // Label and box share a parent, so their positions can be subtracted directly, and the x of
    // both must be equal.
    EXPECT_EQ(rotulo->pos(), w->TxtTelefono2->pos() - QPoint(0, Twips(225)));
    // Everything fits inside the window.
    for (QWidget *control :
         {static_cast<QWidget *>(w->SSTab), static_cast<QWidget *>(w->LsvLista), static_cast<QWidget *>(w->ImgAyuda)})
        EXPECT_TRUE(w->rect().contains(control->geometry())) << control->objectName().toStdString();
}

TEST_F(FrmFichaClienteTest, TypingStopsAtEachBoxLimitAndTheNoteHasNone)
{
    FichaCliente *w = Abrir();
    // These five boxes have limits of 50, 30, 100, 70 and 50, each below the 120 characters typed,
    // so in each case the limit is what stops the text.
    for (TextBox *caja : {w->TxtNombre, w->TxtRut, w->TxtDireccion, w->TxtMail, w->TxtContacto}) {
        QTest::keyClicks(caja, QString(120, QLatin1Char('a')));
        EXPECT_EQ(caja->Text().size(), caja->MaxLength()) << caja->objectName().toStdString();
    }
    QTest::keyClicks(w->TxtNota, QString(400, QLatin1Char('n')));
    EXPECT_EQ(w->TxtNota->Text().size(), 400);
}

// The limit counts UTF-16 units, and a character outside the basic plane takes two of them.
// Cutting between the two would leave half a character that has no valid UTF-8 form.
TEST_F(FrmFichaClienteTest, APastedNameIsStoredWithoutHalfACharacter)
{
    FichaCliente *w = Abrir();
    // 49 letters plus the two units of the pasted character make 51, one over the box's limit of
    // 50. A plain cut at 50 would keep the first half of the pair; what must be stored is the 49
    // letters alone.
    const QString letras(49, QLatin1Char('a'));
    w->TxtNombre->setFocus();
    QApplication::clipboard()->setText(letras + QStringLiteral("\U0001F600"));
    w->TxtNombre->paste();
    // Guardar refuses a client without an address, so one is typed to let the save reach the
    // database.
    QTest::keyClicks(w->TxtDireccion, QStringLiteral("Calle"));
    QTest::mouseClick(w->CmdGuardar, Qt::LeftButton);
    ASSERT_EQ(m_mensajes.Textos(), QStringList{QStringLiteral("El Cliente se ingresó correctamente")});
    // The bytes in the file, as any other reader of the database gets them.
    EXPECT_EQ(Valor(QStringLiteral("select hex(Nombre) from Cliente")).toString(),
              QString::fromLatin1(letras.toUtf8().toHex().toUpper()));
}

TEST_F(FrmFichaClienteTest, OpeningSelectsNingunoAndListsItsClients)
{
    // One name sorts before NINGUNO and one after it, which puts it at position 1. A window that
    // just took the first or the last entry would be caught.
    const qint32 alvarez = AgregarVendedor(QStringLiteral("Alvarez"));
    AgregarVendedor(QStringLiteral("Zapata"));
    AgregarCliente(alvarez, QStringLiteral("De Alvarez"));
    // Inserted as Beta then Alfa, so finding Alfa first shows that the list is sorted and not in
    // the order of entry.
    AgregarCliente(1, QStringLiteral("Beta"));
    AgregarCliente(1, QStringLiteral("Alfa"));
    FichaCliente *w = Abrir();

    EXPECT_FALSE(w->SSTab->TabEnabled(1));
    EXPECT_EQ(w->SSTab->Tab(), 0);
    for (DropDown *combo : {w->CmbVendedores, w->CmbModificarVendedor}) {
        ASSERT_EQ(combo->ListCount(), 3);
        EXPECT_EQ(combo->List(0), QStringLiteral("Alvarez"));
        EXPECT_EQ(combo->List(1), kNinguno);
        EXPECT_EQ(combo->List(2), QStringLiteral("Zapata"));
        // The item data is the salesperson's key, not its position; here both happen to be 1 for
        // NINGUNO, and the line after it checks a key that is not the position.
        EXPECT_EQ(combo->ItemData(1), 1);
        EXPECT_EQ(combo->ItemData(0), alvarez);
    }
    EXPECT_EQ(w->CmbVendedores->ListIndex(), 1);
    // The combo of tab 1 has nothing chosen until a client is copied there with "Modificar".
    EXPECT_EQ(w->CmbModificarVendedor->ListIndex(), -1);
    EXPECT_EQ(Nombres(w->LsvLista), (QStringList{QStringLiteral("Alfa"), QStringLiteral("Beta")}));
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

// Loading tries the entries from the top by selecting them, and each selection raises Click as if
// the user had chosen it. The count fixes how many happen before NINGUNO is reached.
TEST_F(FrmFichaClienteTest, EachSelectionAtLoadRunsClick)
{
    AgregarVendedor(QStringLiteral("Alvarez"));
    AgregarVendedor(QStringLiteral("Beto"));
    // Built without the frame, so the spy can be attached before Form_Load runs. Through Abrir the
    // clicks would be over before the test got hold of the window.
    auto *w = new FichaCliente;
    QSignalSpy clicks(w->CmbVendedores, &DropDown::Click);
    w->Form_Load();
    // Positions 0, 1 and 2: the third is "NINGUNO".
    EXPECT_EQ(clicks.count(), 3);
    EXPECT_EQ(w->CmbVendedores->Text(), kNinguno);
    // No frame owns this window, so the test has to delete it.
    delete w;
}

TEST_F(FrmFichaClienteTest, NingunoInAnyLetterCaseIsChosen)
{
    // Changes the letter case of the row that is already there, keeping key 1 and its clients.
    Ejecutar(QStringLiteral("update Vendedores set Nombre = 'Ninguno' where IdVendedor = 1"));
    AgregarVendedor(QStringLiteral("Alvarez"));
    // Zapata sorts last. If "Ninguno" were not recognised, the last entry would stay selected, as
    // the next test shows, and the list would come out empty.
    AgregarVendedor(QStringLiteral("Zapata"));
    AgregarCliente(1, QStringLiteral("Del ninguno"));
    FichaCliente *w = Abrir();
    EXPECT_EQ(w->CmbVendedores->Text(), QStringLiteral("Ninguno"));
    EXPECT_EQ(Nombres(w->LsvLista), QStringList{QStringLiteral("Del ninguno")});
}

TEST_F(FrmFichaClienteTest, WithoutNingunoTheLastSalespersonIsChosen)
{
    Ejecutar(QStringLiteral("delete from Vendedores"));
    // Sorted, the entries are Beto, Zapata and Zulema, so the last is position 2. Beto has a
    // client as well, so a wrong choice would show up in the list and not only in the combo.
    AgregarVendedor(QStringLiteral("Zapata"));
    const qint32 beto = AgregarVendedor(QStringLiteral("Beto"));
    const qint32 ultimo = AgregarVendedor(QStringLiteral("Zulema"));
    AgregarCliente(beto, QStringLiteral("De Beto"));
    AgregarCliente(ultimo, QStringLiteral("De Zulema"));
    FichaCliente *w = Abrir();
    EXPECT_EQ(w->CmbVendedores->ListIndex(), 2);
    EXPECT_EQ(w->CmbVendedores->Text(), QStringLiteral("Zulema"));
    EXPECT_EQ(Nombres(w->LsvLista), QStringList{QStringLiteral("De Zulema")});
}

TEST_F(FrmFichaClienteTest, WithoutSalespeopleNothingIsSelectedAndGuardarRefuses)
{
    Ejecutar(QStringLiteral("delete from Vendedores"));
    // A client whose salesperson no longer exists: it must not be listed, yet it is the one row
    // still counted after the refused save.
    AgregarCliente(1, QStringLiteral("Huérfano"));
    FichaCliente *w = Abrir();
    EXPECT_EQ(w->CmbVendedores->ListCount(), 0);
    EXPECT_EQ(w->CmbVendedores->ListIndex(), -1);
    EXPECT_EQ(w->LsvLista->Count(), 0);

    // The boxes are filled completely, which leaves the missing salesperson as the only ground for
    // refusal.
    Llenar(CajasPestana0(w), TextosDe(QStringLiteral("Nuevo")));
    QTest::mouseClick(w->CmdGuardar, Qt::LeftButton);
    EXPECT_EQ(m_mensajes.Textos(), QStringList{QStringLiteral("Debe seleccionar un Vendedor por defecto")});
    EXPECT_EQ(m_mensajes.Mensajes().value(0).icono, Icono::Informacion);
    EXPECT_EQ(QApplication::focusWidget(), w->CmbVendedores);
    EXPECT_EQ(Textos(CajasPestana0(w)), TextosDe(QStringLiteral("Nuevo")));
    EXPECT_EQ(Contar(QStringLiteral("Cliente")), 1);

    // Listing steps are skipped: the quick search and "Limpiar" leave the list alone.
    m_mensajes.Limpiar();
    // With no entry selected there is no key to list by, so Enter and "Limpiar" must go through
    // without a message as well as without rows.
    QTest::keyClick(w->TxtNombre, Qt::Key_Return);
    QTest::mouseClick(w->CmdLimpiar, Qt::LeftButton);
    EXPECT_EQ(w->LsvLista->Count(), 0);
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(FrmFichaClienteTest, ChoosingASalespersonListsItsClientsAndKeepsTheBoxes)
{
    const qint32 perez = AgregarVendedor(QStringLiteral("Pérez"));
    AgregarCliente(perez, QStringLiteral("Gama"));
    AgregarCliente(perez, QStringLiteral("Delta"));
    AgregarCliente(1, QStringLiteral("Alfa"));
    FichaCliente *w = Abrir();
    ASSERT_EQ(Nombres(w->LsvLista), QStringList{QStringLiteral("Alfa")});
    // Half-typed text that must outlive the change of salesperson: choosing one reloads the list
    // but, unlike "Limpiar", does not empty the boxes.
    QTest::keyClicks(w->TxtNombre, QStringLiteral("a medias"));
    QTest::keyClicks(w->TxtDireccion, QStringLiteral("Calle"));

    Elegir(w->CmbVendedores, QStringLiteral("Pérez"));
    EXPECT_EQ(Nombres(w->LsvLista), (QStringList{QStringLiteral("Delta"), QStringLiteral("Gama")}));
    EXPECT_EQ(w->TxtNombre->Text(), QStringLiteral("a medias"));
    EXPECT_EQ(w->TxtDireccion->Text(), QStringLiteral("Calle"));
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(FrmFichaClienteTest, EnterInTheNameBoxIsAQuickSearch)
{
    const qint32 perez = AgregarVendedor(QStringLiteral("Pérez"));
    // Three names begin with "mar" once case is set aside, and "Gómez" does not. "Marta%" carries
    // a percent sign, which is a wildcard in SQL patterns but here is part of the name.
    for (const char *n : {"Martínez", "martin", "Gómez", "Marta%"})
        AgregarCliente(1, QString::fromUtf8(n));
    // This name also begins with "Mar" but belongs to Pérez, so it shows whether the search stays
    // within the selected salesperson.
    AgregarCliente(perez, QStringLiteral("Mario"));
    FichaCliente *w = Abrir();
    ASSERT_EQ(w->LsvLista->Count(), 4);

    QTest::keyClicks(w->TxtNombre, QStringLiteral("Mar"));
    // Typing alone does not search.
    EXPECT_EQ(w->LsvLista->Count(), 4);
    QTest::keyClick(w->TxtNombre, Qt::Key_Return);
    // Order without regard to case or accents: "marta%" comes before "martin" because a precedes
    // i, and "martin" before "martinez" because it is the shorter.
    EXPECT_EQ(Nombres(w->LsvLista),
              (QStringList{QStringLiteral("Marta%"), QStringLiteral("martin"), QStringLiteral("Martínez")}));
    // The keys are added to what the box already holds, so it now reads "Marti", while the list
    // still shows the result for "Mar".
    QTest::keyClicks(w->TxtNombre, QStringLiteral("ti"));
    EXPECT_EQ(w->LsvLista->Count(), 3);
    // This is Enter on the numeric keypad, a different key code from Key_Return; both must search.
    QTest::keyClick(w->TxtNombre, Qt::Key_Enter);
    // Accents and letter case do not count.
    EXPECT_EQ(Nombres(w->LsvLista), (QStringList{QStringLiteral("martin"), QStringLiteral("Martínez")}));

    // Another salesperson: all of its clients, whatever the box holds.
    Elegir(w->CmbVendedores, QStringLiteral("Pérez"));
    EXPECT_EQ(Nombres(w->LsvLista), QStringList{QStringLiteral("Mario")});
    EXPECT_EQ(w->TxtNombre->Text(), QStringLiteral("Marti"));
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

// One refused save: the label for the failure trace, what is typed, the message expected, and the
// object name of the box that must receive the focus. It serves the checks of both Guardar and
// Modificar.
struct CasoValidacion
{
    const char *caso;
    QString nombre;
    QString direccion;
    QString mensaje;
    const char *foco;
};

TEST_F(FrmFichaClienteTest, GuardarChecksNameThenAddress)
{
    // The first case leaves both boxes empty and expects the message about the name, which fixes
    // the order of the two checks. The other two fail just one check each.
    const CasoValidacion casos[] = {
        {"both empty", QString(), QString(), QStringLiteral("Debe ingresar un nombre"), "TxtNombre"},
        {"no name", QString(), QStringLiteral("Calle 1"), QStringLiteral("Debe ingresar un nombre"), "TxtNombre"},
        {"no address", QStringLiteral("Acme"), QString(), QStringLiteral("Debe ingresar una dirección"),
         "TxtDireccion"},
    };
    FichaCliente *w = Abrir();
    for (const CasoValidacion &c : casos) {
        SCOPED_TRACE(c.caso);
        // Textos returns everything since the last Limpiar, so without this the second round would
        // also hold the first round's message.
        m_mensajes.Limpiar();
        Escribir(w->TxtNombre, c.nombre);
        Escribir(w->TxtDireccion, c.direccion);
        Escribir(w->TxtRut, QStringLiteral("rut"));
        QTest::mouseClick(w->CmdGuardar, Qt::LeftButton);
        ASSERT_EQ(m_mensajes.Textos(), QStringList{c.mensaje});
        EXPECT_EQ(m_mensajes.Mensajes()[0].icono, Icono::Informacion);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(c.foco));
        EXPECT_EQ(w->TxtNombre->Text(), c.nombre);
        EXPECT_EQ(w->TxtDireccion->Text(), c.direccion);
        // The tax number stands for the boxes that play no part in the check: a refusal must not
        // clear them.
        EXPECT_EQ(w->TxtRut->Text(), QStringLiteral("rut"));
    }
    EXPECT_EQ(Contar(QStringLiteral("Cliente")), 0);
}

TEST_F(FrmFichaClienteTest, GuardarStoresTheClientUnderTheSelectedSalespersonAndClears)
{
    const qint32 perez = AgregarVendedor(QStringLiteral("Pérez"));
    AgregarCliente(perez, QStringLiteral("Existente"));
    FichaCliente *w = Abrir();
    Elegir(w->CmbVendedores, QStringLiteral("Pérez"));
    // Holds both an apostrophe and double quotes, which would break a statement put together by
    // joining text. It must come back from the database character for character.
    QStringList textos = TextosDe(QStringLiteral("O'Hara \"Nuevo\""));
    Llenar(CajasPestana0(w), textos);
    QTest::mouseClick(w->CmdGuardar, Qt::LeftButton);

    ASSERT_EQ(m_mensajes.Textos(), QStringList{QStringLiteral("El Cliente se ingresó correctamente")});
    EXPECT_EQ(m_mensajes.Mensajes()[0].icono, Icono::Informacion);
    EsperarLimpia(w);
    EXPECT_EQ(w->CmbVendedores->Text(), QStringLiteral("Pérez"));
    EXPECT_EQ(Nombres(w->LsvLista), (QStringList{QStringLiteral("Existente"), textos[0]}));
    const qint32 id = Valor(QStringLiteral("select max(IdCliente) from Cliente")).toInt();
    // Joins the expected key and the fifteen texts into the shape that Guardado returns, so one
    // comparison covers the whole row.
    EXPECT_EQ(Guardado(id), QStringList{QString::number(perez)} + textos);
    const int fila = FilaDe(w->LsvLista, textos[0]);
    ASSERT_GT(fila, 0);
    // The key is in the last column, which is where the row of the list is tied to its row in the
    // table.
    EXPECT_EQ(w->LsvLista->SubItem(fila, 15), QString::number(id));
}

TEST_F(FrmFichaClienteTest, BlanksAreANameAndAnAddressAndEmptyBoxesAreEmptyTexts)
{
    FichaCliente *w = Abrir();
    // Blanks are neither trimmed nor counted as empty: two spaces pass the check for a name and
    // are stored as two spaces.
    QTest::keyClicks(w->TxtNombre, QStringLiteral("  "));
    QTest::keyClicks(w->TxtDireccion, QStringLiteral(" "));
    QTest::mouseClick(w->CmdGuardar, Qt::LeftButton);
    EXPECT_EQ(m_mensajes.Textos(), QStringList{QStringLiteral("El Cliente se ingresó correctamente")});
    const qint32 id = Valor(QStringLiteral("select max(IdCliente) from Cliente")).toInt();
    EXPECT_EQ(Valor(QStringLiteral("select Nombre from Cliente where IdCliente = ?"), {id}).toString(),
              QStringLiteral("  "));
    // Boxes left empty must be stored as empty texts. Counting nulls in SQL is necessary because
    // reading a null through toString would give the same empty text.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from Cliente where Nota is null or Mail is null")).toInt(), 0);
}

TEST_F(FrmFichaClienteTest, GuardarRefusedByTheDatabaseKeepsTheBoxes)
{
    FichaCliente *w = Abrir();
    // Created after the window is open, the trigger makes SQLite abort any insert into Cliente
    // with this text, standing in for a failure of the store itself.
    Ejecutar(QStringLiteral("create trigger NoAgregar before insert on Cliente begin "
                            "select raise(abort, 'Alta rechazada'); end"));
    const QStringList textos = TextosDe(QStringLiteral("Acme"));
    Llenar(CajasPestana0(w), textos);
    QTest::mouseClick(w->CmdGuardar, Qt::LeftButton);
    ASSERT_EQ(m_mensajes.Mensajes().size(), 1);
    // The driver may put words of its own around the trigger's text, so the message is searched
    // for it and not compared whole.
    EXPECT_TRUE(m_mensajes.Textos()[0].contains(QStringLiteral("Alta rechazada")));
    EXPECT_EQ(Textos(CajasPestana0(w)), textos);
    EXPECT_EQ(Contar(QStringLiteral("Cliente")), 0);
}

TEST_F(FrmFichaClienteTest, PopupOpensOnlyOnARightReleaseOverANonEmptyList)
{
    FichaCliente *w = Abrir();
    // The list has no rows yet, so even a right-button release inside it must not open the menu.
    QTest::mouseRelease(w->LsvLista->viewport(), Qt::RightButton, {}, QPoint(20, 10));
    EXPECT_FALSE(w->mnuPopup->isVisible());

    AgregarCliente(1, QStringLiteral("Alfa"));
    // "Limpiar" is used here to reload the list, because the client was inserted behind the
    // window's back.
    QTest::mouseClick(w->CmdLimpiar, Qt::LeftButton);
    ASSERT_EQ(w->LsvLista->Count(), 1);
    // A left-button release over the same row rules out a menu that opens on whichever button is
    // released.
    QTest::mouseRelease(w->LsvLista->viewport(), Qt::LeftButton, {}, CentroDeFila(w, 1));
    EXPECT_FALSE(w->mnuPopup->isVisible());
    QTest::mouseRelease(w->LsvLista->viewport(), Qt::RightButton, {}, CentroDeFila(w, 1));
    EXPECT_TRUE(w->mnuPopup->isVisible());
    w->mnuPopup->hide();
}

TEST_F(FrmFichaClienteTest, PopupModificarCopiesTheRowIntoTabOne)
{
    const qint32 perez = AgregarVendedor(QStringLiteral("Pérez"));
    AgregarCliente(perez, QStringLiteral("Alfa"));
    const qint32 beta = AgregarCliente(perez, QStringLiteral("Beta"));
    FichaCliente *w = Abrir();
    Elegir(w->CmbVendedores, QStringLiteral("Pérez"));
    // Sorted by name, row 2 is Beta. Taking the second row shows that the selected row is copied
    // and not simply the first.
    PopupSobre(w, 2);
    w->mnuModificar->trigger();

    EXPECT_TRUE(w->SSTab->TabEnabled(1));
    EXPECT_EQ(w->SSTab->Tab(), 1);
    EXPECT_EQ(Textos(CajasPestana1(w)), TextosDe(QStringLiteral("Beta")));
    EXPECT_EQ(w->TxtModificarNumDeCliente->Text(), QString::number(beta));
    // The number is copied to tab 0 as well; clearing the window afterwards must empty that box
    // too.
    EXPECT_EQ(w->TxtNumeroCliente->Text(), QString::number(beta));
    EXPECT_EQ(w->CmbModificarVendedor->Text(), QStringLiteral("Pérez"));
    EXPECT_EQ(FichaCliente::IdClienteModificar(), beta);
    // The cursor stands after the last character, and "Beta" has four.
    EXPECT_EQ(w->TxtModificarNombre->cursorPosition(), 4);
    EXPECT_EQ(QApplication::focusWidget(), w->TxtModificarNombre);
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(FrmFichaClienteTest, ModificarMovesTheClientAndTheFilterFollows)
{
    const qint32 perez = AgregarVendedor(QStringLiteral("Pérez"));
    const qint32 id = AgregarCliente(1, QStringLiteral("Viajero"));
    AgregarCliente(perez, QStringLiteral("Local"));
    FichaCliente *w = Abrir();
    // Viajero is the one client of NINGUNO, so it is row 1 of the list shown at opening.
    PopupSobre(w, 1);
    w->mnuModificar->trigger();
    ASSERT_EQ(w->CmbModificarVendedor->Text(), kNinguno);
    Elegir(w->CmbModificarVendedor, QStringLiteral("Pérez"));
    QStringList nuevos = TextosDe(QStringLiteral("Viajero 'dos'"));
    Llenar(CajasPestana1(w), nuevos);
    // Typed on tab 0 while tab 1 is on show, to prove that a successful change also clears the
    // first tab.
    QTest::keyClicks(w->TxtNombre, QStringLiteral("tipeado"));
    QTest::mouseClick(w->CmdModificar, Qt::LeftButton);

    ASSERT_EQ(m_mensajes.Textos(), QStringList{QStringLiteral("El Cliente se modificó correctamente")});
    EXPECT_EQ(m_mensajes.Mensajes()[0].icono, Icono::Informacion);
    EXPECT_EQ(Guardado(id), QStringList{QString::number(perez)} + nuevos);
    EsperarLimpia(w);
    // After the client moves from NINGUNO to Pérez, the filter on tab 0 moves too, so the changed
    // client stays in view.
    EXPECT_EQ(w->CmbVendedores->Text(), QStringLiteral("Pérez"));
    EXPECT_EQ(Nombres(w->LsvLista), (QStringList{QStringLiteral("Local"), nuevos[0]}));
}

TEST_F(FrmFichaClienteTest, AnUntouchedModificarStoresTheNoteAsItWas)
{
    const qint32 id = AgregarCliente(1, QStringLiteral("Alfa"));
    // Mixed line ends on purpose: CR LF after a, a bare LF after b. Text editing controls turn
    // both into one kind, so a note read back from the control would differ from the one stored,
    // though nobody touched it.
    const QString nota = QStringLiteral("a\r\nb\nc");
    Ejecutar(QStringLiteral("update Cliente set Nota = ? where IdCliente = ?"), {nota, id});
    FichaCliente *w = Abrir();
    PopupSobre(w, 1);
    w->mnuModificar->trigger();
    QTest::mouseClick(w->CmdModificar, Qt::LeftButton);
    ASSERT_EQ(m_mensajes.Textos(), QStringList{QStringLiteral("El Cliente se modificó correctamente")});
    // The bytes are 61 for a, 0D0A, 62 for b, 0A and 63 for c: both kinds of line end are just as
    // they were before the change.
    EXPECT_EQ(Valor(QStringLiteral("select hex(Nota) from Cliente where IdCliente = ?"), {id}).toString(),
              QStringLiteral("610D0A620A63"));
}

TEST_F(FrmFichaClienteTest, ModificarChecksNameThenAddress)
{
    const qint32 id = AgregarCliente(1, QStringLiteral("Alfa"));
    const CasoValidacion casos[] = {
        {"no name", QString(), QStringLiteral("Calle"), QStringLiteral("Debe ingresar un nombre"),
         "TxtModificarNombre"},
        {"no address", QStringLiteral("Alfa"), QString(), QStringLiteral("Debe ingresar una dirección"),
         "TxtModificarDireccion"},
    };
    FichaCliente *w = Abrir();
    PopupSobre(w, 1);
    w->mnuModificar->trigger();
    // Both cases run on the same opened client. A refusal leaves tab 1 on show, so the second
    // round can type there without opening it again.
    for (const CasoValidacion &c : casos) {
        SCOPED_TRACE(c.caso);
        m_mensajes.Limpiar();
        Escribir(w->TxtModificarNombre, c.nombre);
        Escribir(w->TxtModificarDireccion, c.direccion);
        QTest::mouseClick(w->CmdModificar, Qt::LeftButton);
        ASSERT_EQ(m_mensajes.Textos(), QStringList{c.mensaje});
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(c.foco));
        EXPECT_EQ(w->SSTab->Tab(), 1);
        EXPECT_EQ(w->TxtModificarNombre->Text(), c.nombre);
    }
    EXPECT_EQ(Guardado(id), QStringList{QStringLiteral("1")} + TextosDe(QStringLiteral("Alfa")));
}

TEST_F(FrmFichaClienteTest, TwoSalespeopleOfOneNameAreToldApartByTheirKeys)
{
    const qint32 a = AgregarVendedor(QStringLiteral("Pérez"));
    const qint32 b = AgregarVendedor(QStringLiteral("Pérez"));
    const qint32 deA = AgregarCliente(a, QStringLiteral("De A"));
    const qint32 deB = AgregarCliente(b, QStringLiteral("De B"));
    FichaCliente *w = Abrir();
    // The names are equal, so positions are looked up by the key held as item data. The order
    // between the two entries is not assumed; the lines below work for either one.
    const int posA = w->CmbVendedores->findData(a);
    const int posB = w->CmbVendedores->findData(b);
    ASSERT_GE(posA, 0);
    ASSERT_GE(posB, 0);
    ASSERT_EQ(w->CmbModificarVendedor->findData(b), posB);
    // The later of the two, so that a search by name from position 0 would find the other one.
    const int tardia = std::max(posA, posB);
    // Takes the key that goes with the later position. Say a is at 1 and b at 2: tardia is 2,
    // idTardia is b, deTardia is "De B", and the temprana values name a and "De A".
    const qint32 idTardia = tardia == posA ? a : b;
    const int temprana = std::min(posA, posB);
    const qint32 idTemprana = tardia == posA ? b : a;
    const QString deTardia = idTardia == b ? QStringLiteral("De B") : QStringLiteral("De A");
    const QString deTemprana = idTardia == b ? QStringLiteral("De A") : QStringLiteral("De B");
    // Picks by position, because choosing by text could not tell the two entries apart.
    ElegirPosicion(w->CmbVendedores, tardia);
    ASSERT_EQ(w->CmbVendedores->ListIndex(), tardia);
    ASSERT_EQ(Nombres(w->LsvLista), QStringList{deTardia});

    // Tab 1 starts with the filter's own entry, and an untouched change keeps the client there.
    PopupSobre(w, 1);
    w->mnuModificar->trigger();
    EXPECT_EQ(w->CmbModificarVendedor->ListIndex(), tardia);
    // Watches for the filter being selected again. It already stands on the right salesperson, so
    // no Click is expected, yet the list must still show the client.
    QSignalSpy clicks(w->CmbVendedores, &DropDown::Click);
    QTest::mouseClick(w->CmdModificar, Qt::LeftButton);
    ASSERT_EQ(m_mensajes.Textos(), QStringList{QStringLiteral("El Cliente se modificó correctamente")});
    // Entry 0 of Guardado is the salesperson's key, the only value here that tells which of the
    // two holds the client.
    EXPECT_EQ(Guardado(idTardia == b ? deB : deA).value(0), QString::number(idTardia));
    EXPECT_EQ(w->CmbVendedores->ListIndex(), tardia);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(Nombres(w->LsvLista), QStringList{deTardia});

    // A client moved to the other one of that name: the filter follows it there.
    ElegirPosicion(w->CmbVendedores, temprana);
    ASSERT_EQ(Nombres(w->LsvLista), QStringList{deTemprana});
    PopupSobre(w, 1);
    w->mnuModificar->trigger();
    EXPECT_EQ(w->CmbModificarVendedor->ListIndex(), temprana);
    // Same text, different key: a program that compared names would see no change of salesperson
    // here.
    ElegirPosicion(w->CmbModificarVendedor, tardia);
    m_mensajes.Limpiar();
    QTest::mouseClick(w->CmdModificar, Qt::LeftButton);
    ASSERT_EQ(m_mensajes.Textos(), QStringList{QStringLiteral("El Cliente se modificó correctamente")});
    EXPECT_EQ(Guardado(idTardia == b ? deA : deB).value(0), QString::number(idTardia));
    EXPECT_EQ(w->CmbVendedores->ListIndex(), tardia);
    // Both clients now belong to the later salesperson, whichever that was, so this expectation
    // does not depend on the order of the combo.
    EXPECT_EQ(Nombres(w->LsvLista), (QStringList{QStringLiteral("De A"), QStringLiteral("De B")}));

    // A new client goes to the salesperson whose list is on show.
    m_mensajes.Limpiar();
    QTest::keyClicks(w->TxtNombre, QStringLiteral("Nuevo"));
    QTest::keyClicks(w->TxtDireccion, QStringLiteral("Calle"));
    QTest::mouseClick(w->CmdGuardar, Qt::LeftButton);
    ASSERT_EQ(m_mensajes.Textos(), QStringList{QStringLiteral("El Cliente se ingresó correctamente")});
    EXPECT_EQ(Valor(QStringLiteral("select IdVendedor from Cliente where Nombre = 'Nuevo'")).toInt(), idTardia);
    EXPECT_EQ(Nombres(w->LsvLista),
              (QStringList{QStringLiteral("De A"), QStringLiteral("De B"), QStringLiteral("Nuevo")}));
    // The earlier one has lost its client and gained none, so neither the move nor the new client
    // went to the entry found first by name.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from Cliente where IdVendedor = ?"), {idTemprana}).toInt(), 0);
}

TEST_F(FrmFichaClienteTest, AnErrorInsideModificarShowsItsDescriptionAndChangesNothing)
{
    const qint32 id = AgregarCliente(1, QStringLiteral("Alfa"));
    FichaCliente *w = Abrir();
    PopupSobre(w, 1);
    w->mnuModificar->trigger();
    // No salesperson chosen on tab 1: its item value cannot be read.
    w->CmbModificarVendedor->SetListIndex(-1);
    // The name is edited so that the checks below can tell the two apart: the table must keep
    // "Alfa" while the box keeps "Otro".
    Escribir(w->TxtModificarNombre, QStringLiteral("Otro"));
    QTest::mouseClick(w->CmdModificar, Qt::LeftButton);
    ASSERT_EQ(m_mensajes.Mensajes().size(), 1);
    EXPECT_EQ(m_mensajes.Mensajes()[0].icono, Icono::Informacion);
    // The wording of the error is left open; what matters is that it is not empty and not the
    // confirmation.
    EXPECT_NE(m_mensajes.Textos()[0], QStringLiteral("El Cliente se modificó correctamente"));
    EXPECT_FALSE(m_mensajes.Textos()[0].isEmpty());
    EXPECT_EQ(Guardado(id), QStringList{QStringLiteral("1")} + TextosDe(QStringLiteral("Alfa")));
    EXPECT_EQ(w->SSTab->Tab(), 1);
    EXPECT_EQ(w->TxtModificarNombre->Text(), QStringLiteral("Otro"));
}

TEST_F(FrmFichaClienteTest, ModificarRefusedByTheDatabaseKeepsTabOne)
{
    AgregarCliente(1, QStringLiteral("Alfa"));
    FichaCliente *w = Abrir();
    // The trigger must come after AgregarCliente and may come after Abrir, as loading does not
    // update the table. It lets the edit get as far as the database before failing.
    Ejecutar(QStringLiteral("create trigger NoCambiar before update on Cliente begin "
                            "select raise(abort, 'Cambio rechazado'); end"));
    PopupSobre(w, 1);
    w->mnuModificar->trigger();
    Escribir(w->TxtModificarNombre, QStringLiteral("Otro"));
    QTest::mouseClick(w->CmdModificar, Qt::LeftButton);
    ASSERT_EQ(m_mensajes.Mensajes().size(), 1);
    EXPECT_TRUE(m_mensajes.Textos()[0].contains(QStringLiteral("Cambio rechazado")));
    EXPECT_EQ(w->SSTab->Tab(), 1);
    EXPECT_EQ(w->TxtModificarNombre->Text(), QStringLiteral("Otro"));
    // The list still shows the old name, so a refused change does not leave the window ahead of
    // the table.
    EXPECT_EQ(w->LsvLista->ItemText(1), QStringLiteral("Alfa"));
}

TEST_F(FrmFichaClienteTest, CancelarEmptiesTabZeroTooAndReloads)
{
    AgregarCliente(1, QStringLiteral("Alfa"));
    FichaCliente *w = Abrir();
    // Tab 0 is filled before the menu moves the window to tab 1, because cancelling there has to
    // throw away this text as well.
    Llenar(CajasPestana0(w), TextosDe(QStringLiteral("A medias")));
    PopupSobre(w, 1);
    w->mnuModificar->trigger();
    // Inserted after the list was loaded, so its presence at the end proves that "Cancelar"
    // reloads.
    AgregarCliente(1, QStringLiteral("Beta"));
    QTest::mouseClick(w->CmdCancelar, Qt::LeftButton);

    EsperarLimpia(w);
    // Tab 1 keeps the copied client until the next "Modificar".
    EXPECT_EQ(w->TxtModificarNombre->Text(), QStringLiteral("Alfa"));
    EXPECT_EQ(Nombres(w->LsvLista), (QStringList{QStringLiteral("Alfa"), QStringLiteral("Beta")}));
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(FrmFichaClienteTest, LimpiarEmptiesTabZeroAndReloadsKeepingTheSalesperson)
{
    const qint32 perez = AgregarVendedor(QStringLiteral("Pérez"));
    FichaCliente *w = Abrir();
    Elegir(w->CmbVendedores, QStringLiteral("Pérez"));
    Llenar(CajasPestana0(w), TextosDe(QStringLiteral("Borrador")));
    // The list read Pérez's clients before this one existed; seeing it afterwards proves the
    // reload, under the salesperson that was kept.
    AgregarCliente(perez, QStringLiteral("Nuevo"));
    QTest::mouseClick(w->CmdLimpiar, Qt::LeftButton);
    EsperarLimpia(w);
    EXPECT_EQ(w->CmbVendedores->Text(), QStringLiteral("Pérez"));
    EXPECT_EQ(Nombres(w->LsvLista), QStringList{QStringLiteral("Nuevo")});
}

TEST_F(FrmFichaClienteTest, ShowingTabZeroSwitchesTabOneOff)
{
    AgregarCliente(1, QStringLiteral("Alfa"));
    FichaCliente *w = Abrir();
    PopupSobre(w, 1);
    w->mnuModificar->trigger();
    ASSERT_EQ(w->SSTab->Tab(), 1);
    // Clicks the tab's own label, as a user would. Leaving tab 1 this way disables it but does not
    // empty its boxes.
    QTest::mouseClick(w->SSTab->tabBar(), Qt::LeftButton, {}, w->SSTab->tabBar()->tabRect(0).center());
    EXPECT_EQ(w->SSTab->Tab(), 0);
    EXPECT_FALSE(w->SSTab->TabEnabled(1));
    EXPECT_EQ(Textos(CajasPestana1(w)), TextosDe(QStringLiteral("Alfa")));
    // The user cannot go back to it.
    QTest::mouseClick(w->SSTab->tabBar(), Qt::LeftButton, {}, w->SSTab->tabBar()->tabRect(1).center());
    EXPECT_EQ(w->SSTab->Tab(), 0);
}

TEST_F(FrmFichaClienteTest, BorrarAnsweredNoChangesNothing)
{
    AgregarCliente(1, QStringLiteral("Alfa"));
    AgregarCliente(1, QStringLiteral("Beta"));
    FichaCliente *w = Abrir();
    AgregarCliente(1, QStringLiteral("Gama")); // would show on a reload
    PopupSobre(w, 2);
    // The answer has to be given before the action is triggered, since the question is asked and
    // answered within that call.
    m_mensajes.Responder(vbNo);
    w->mnuBorrar->trigger();
    ASSERT_EQ(m_mensajes.Mensajes().size(), 1);
    EXPECT_EQ(m_mensajes.Mensajes()[0].texto, QStringLiteral("Confirma que desea borrar el Cliente: Beta"));
    EXPECT_EQ(m_mensajes.Mensajes()[0].botones, Botones::SiNo);
    EXPECT_EQ(m_mensajes.Mensajes()[0].icono, Icono::Pregunta);
    EXPECT_EQ(Nombres(w->LsvLista), (QStringList{QStringLiteral("Alfa"), QStringLiteral("Beta")}));
    // Counts Gama too, which is in the table but not in the list shown, so three rows here and two
    // names above agree.
    EXPECT_EQ(Contar(QStringLiteral("Cliente")), 3);
}

TEST_F(FrmFichaClienteTest, BorrarAnsweredYesDeletesAClientWithoutMovements)
{
    AgregarCliente(1, QStringLiteral("Alfa"));
    AgregarCliente(1, QStringLiteral("Beta"));
    FichaCliente *w = Abrir();
    // Text on tab 0 that has nothing to do with the deletion, so EsperarLimpia has something to
    // find cleared.
    QTest::keyClicks(w->TxtRut, QStringLiteral("tipeado"));
    PopupSobre(w, 2);
    m_mensajes.Responder(vbYes);
    w->mnuBorrar->trigger();
    // The question comes first and names the client of the selected row; the confirmation follows
    // the delete.
    EXPECT_EQ(m_mensajes.Textos(), (QStringList{QStringLiteral("Confirma que desea borrar el Cliente: Beta"),
                                                QStringLiteral("El Cliente se borró correctamente")}));
    EXPECT_EQ(m_mensajes.Mensajes().value(1).icono, Icono::Informacion);
    EsperarLimpia(w);
    EXPECT_EQ(Nombres(w->LsvLista), QStringList{QStringLiteral("Alfa")});
}

TEST_F(FrmFichaClienteTest, BorrarOfAClientWithMovementsSaysWhyAndDeletesNothing)
{
    AgregarCliente(1, QStringLiteral("Alfa"));
    const qint32 beta = AgregarCliente(1, QStringLiteral("Beta"));
    // One row in the account table is enough to stop the deletion; only its IdCliente matters
    // here, the amounts do not.
    Ejecutar(QStringLiteral("insert into CCorriente (IdCliente, Fecha, Concepto, Debe, Haber, Saldo) "
                            "values (?, '2024-03-01', 'Venta', 10, 0, 10)"),
             {beta});
    FichaCliente *w = Abrir();
    QTest::keyClicks(w->TxtRut, QStringLiteral("tipeado"));
    PopupSobre(w, 2);
    m_mensajes.Responder(vbYes);
    w->mnuBorrar->trigger();
    EXPECT_EQ(m_mensajes.Textos(),
              (QStringList{QStringLiteral("Confirma que desea borrar el Cliente: Beta"),
                           QStringLiteral("No se puede borrar el Cliente porque tiene movimientos en su Cuenta "
                                          "Corriente")}));
    EXPECT_EQ(m_mensajes.Mensajes().value(1).icono, Icono::Informacion);
    // The client is compared in full, and the movement counted after it, so that neither of the
    // two was deleted on the way to the refusal.
    EXPECT_EQ(Guardado(beta), QStringList{QStringLiteral("1")} + TextosDe(QStringLiteral("Beta")));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CCorriente where IdCliente = ?"), {beta}).toInt(), 1);
    // The window stops there: the list and the typed boxes stay.
    EXPECT_EQ(Nombres(w->LsvLista), (QStringList{QStringLiteral("Alfa"), QStringLiteral("Beta")}));
    EXPECT_EQ(w->TxtRut->Text(), QStringLiteral("tipeado"));
}

TEST_F(FrmFichaClienteTest, BorrarRefusedByTheDatabaseShowsOnlyTheError)
{
    AgregarCliente(1, QStringLiteral("Alfa"));
    FichaCliente *w = Abrir();
    Ejecutar(QStringLiteral("create trigger NoBorrar before delete on Cliente begin "
                            "select raise(abort, 'Baja rechazada'); end"));
    PopupSobre(w, 1);
    // No answer is prepared here, and the question still leads to the delete: the second message
    // expected below is the database's error, not silence.
    w->mnuBorrar->trigger();
    ASSERT_EQ(m_mensajes.Mensajes().size(), 2);
    EXPECT_TRUE(m_mensajes.Textos()[1].contains(QStringLiteral("Baja rechazada")));
    EXPECT_EQ(w->LsvLista->Count(), 1);
}

TEST_F(FrmFichaClienteTest, PopupCommandsWithoutASelectedRowDoNothing)
{
    AgregarCliente(1, QStringLiteral("Alfa"));
    FichaCliente *w = Abrir();
    // Row 0 means that nothing is selected. The actions are triggered directly, because the popup
    // helper would select a row first.
    w->LsvLista->SetSelectedRow(0);
    ASSERT_EQ(w->LsvLista->SelectedRow(), 0);
    w->mnuModificar->trigger();
    w->mnuBorrar->trigger();
    EXPECT_FALSE(w->SSTab->TabEnabled(1));
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
    EXPECT_EQ(Contar(QStringLiteral("Cliente")), 1);
}

TEST_F(FrmFichaClienteTest, HeaderClicksSortAndReverseAndLaterFillsKeepTheOrder)
{
    // The company names run 2, 3, 1 against Beta, Alfa, Gama, so the order by the second column
    // differs from the order by name and the two sorts cannot be confused.
    AgregarCliente(1, QStringLiteral("Beta"), QStringLiteral("2"));
    AgregarCliente(1, QStringLiteral("Alfa"), QStringLiteral("3"));
    AgregarCliente(1, QStringLiteral("Gama"), QStringLiteral("1"));
    FichaCliente *w = Abrir();
    ASSERT_EQ(Nombres(w->LsvLista),
              (QStringList{QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("Gama")}));
    QHeaderView *cabecera = w->LsvLista->header();
    const auto clicEn = [&](int columna) {
        // Five pixels into the section and halfway down the header: inside the title, and past the
        // edge where a press would resize the column.
        const QPoint punto(cabecera->sectionViewportPosition(columna) + 5, cabecera->height() / 2);
        QTest::mouseClick(cabecera->viewport(), Qt::LeftButton, {}, punto);
    };
    // Ascending by company name gives 1, 2, 3, which is Gama, Beta, Alfa. The second click on the
    // same title turns it round.
    clicEn(1); // "Razon Social"
    const QStringList primera = Nombres(w->LsvLista);
    EXPECT_EQ(primera, (QStringList{QStringLiteral("Gama"), QStringLiteral("Beta"), QStringLiteral("Alfa")}));
    clicEn(1);
    QStringList invertida = primera;
    std::reverse(invertida.begin(), invertida.end());
    EXPECT_EQ(Nombres(w->LsvLista), invertida);
    // The sort key is the column index counted from 0, so the second column is 1.
    EXPECT_EQ(w->LsvLista->SortKey(), 1);

    AgregarCliente(1, QStringLiteral("Delta"), QStringLiteral("0"));
    QTest::mouseClick(w->CmdLimpiar, Qt::LeftButton);
    // Delta has company name "0". The order left by the second click is descending, 3, 2, 1, 0, so
    // after the reload it comes last; had the order been forgotten, sorting by name would put it
    // third.
    EXPECT_EQ(Nombres(w->LsvLista), (QStringList{QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("Gama"),
                                                 QStringLiteral("Delta")}));
}

TEST_F(FrmFichaClienteTest, HeaderClicksKeepTheOrderOfEqualNamesWhateverTheLetterCase)
{
    // Company names become "01", "02" and so on. The padding to two digits makes the order as text
    // equal the order of entry, where "10" would otherwise come before "2".
    for (int i = 0; i < kNombresRepetidos.size(); ++i)
        AgregarCliente(1, kNombresRepetidos.at(i), QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')));
    FichaCliente *w = Abrir();
    ASSERT_EQ(w->LsvLista->Count(), kNombresRepetidos.size());
    QHeaderView *cabecera = w->LsvLista->header();
    const auto clicEn = [&](int columna) {
        const QPoint punto(cabecera->sectionViewportPosition(columna) + 5, cabecera->height() / 2);
        QTest::mouseClick(cabecera->viewport(), Qt::LeftButton, {}, punto);
    };
    clicEn(1); // "Razon Social": equal names stand in another order than the store's
    // The helper gets the click as a function, so it can press the title of the name column as
    // often as it needs and look at the list in between.
    ComprobarClicsEnNombre(*w->LsvLista, [&] { clicEn(0); });
}

TEST_F(FrmFichaClienteTest, ExportRefusesAnEmptyList)
{
    FichaCliente *w = Abrir();
    // Nothing has been listed yet, so the export must stop at the message without creating or
    // opening anything.
    QTest::mouseClick(w->CmdImprimir, Qt::LeftButton);
    EXPECT_EQ(m_mensajes.Textos(), QStringList{QStringLiteral("No hay registros en la lista para exportar")});
    EXPECT_EQ(m_mensajes.Mensajes().value(0).icono, Icono::Informacion);

    m_mensajes.Limpiar();
    AgregarCliente(1, QStringLiteral("Alfa"));
    QTest::mouseClick(w->CmdLimpiar, Qt::LeftButton);
    QTest::mouseClick(w->CmdImprimir, Qt::LeftButton);
    EXPECT_EQ(m_mensajes.Textos().size(), 1);
    // Only the beginning is compared, because what follows "Clientes - " is not fixed by this
    // test.
    EXPECT_TRUE(
        m_mensajes.Textos().value(0).startsWith(QStringLiteral("Documento generado correctamente: 'Clientes - ")));
    // The path opened is the folder of reports, not the document. One entry in all also shows that
    // the refused first attempt opened nothing.
    EXPECT_EQ(abiertos, QStringList{CarpetaPrograma() + QStringLiteral("/Informes/")});
    EXPECT_EQ(w->LsvLista->Count(), 1);
}

TEST_F(FrmFichaClienteTest, HelpPictureOpensTheClientsDocument)
{
    FichaCliente *w = Abrir();
    QTest::mouseClick(w->ImgAyuda, Qt::LeftButton);
    EXPECT_EQ(abiertos, QStringList{CarpetaPrograma() + QStringLiteral("/Ayuda/Clientes.doc")});
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(FrmFichaClienteTest, AFailedListQueryKeepsTheRowsOnShow)
{
    AgregarVendedor(QStringLiteral("Pérez"));
    AgregarCliente(1, QStringLiteral("Alfa"));
    FichaCliente *w = Abrir();
    ASSERT_EQ(w->LsvLista->Count(), 1);
    // With the table gone, the query run by the next choice of salesperson fails. The rows already
    // in the list must stay instead of being emptied before the failure is known.
    Ejecutar(QStringLiteral("drop table Cliente"));
    Elegir(w->CmbVendedores, QStringLiteral("Pérez"));
    EXPECT_EQ(Nombres(w->LsvLista), QStringList{QStringLiteral("Alfa")});
    EXPECT_EQ(m_mensajes.Mensajes().size(), 1);
    // The shared recordset must be left closed after the error, or the next query to use it would
    // find it still open.
    EXPECT_EQ(Registros().State(), adStateClosed);
}

TEST_F(FrmFichaClienteTest, TheKeyToChangeOutlivesTheWindow)
{
    const qint32 alfa = AgregarCliente(1, QStringLiteral("Alfa"));
    FichaCliente *w = Abrir();
    PopupSobre(w, 1);
    w->mnuModificar->trigger();
    ASSERT_EQ(FichaCliente::IdClienteModificar(), alfa);

    // Closes the window through the subwindow that the frame wraps round it, the same path as its
    // close button.
    AreaDe(*mdi)->activeSubWindow()->close();
    // Closing leaves the deletion as a posted event, and Qt holds those back until control returns
    // to an outer event loop. Sending them here destroys the window now, so the next line can ask
    // the frame for it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(mdi->Abierto(MDIPrincipal::FichaCliente), nullptr);
    FichaCliente *otra = Abrir();
    ASSERT_NE(otra, nullptr);
    EXPECT_FALSE(otra->SSTab->TabEnabled(1));
    EXPECT_EQ(otra->CmbVendedores->Text(), kNinguno);
    EXPECT_EQ(otra->LsvLista->Count(), 1);
    // The key is read without a window object, so the value set in the first window is still there
    // in the second, although its tab 1 is switched off and shows no client.
    EXPECT_EQ(FichaCliente::IdClienteModificar(), alfa);
}

// ---- a store that refuses: nothing confirmed, nothing thrown away ------------------------

class FrmFichaClienteRechazoTest : public FrmFichaClienteTest, public ::testing::WithParamInterface<CasoRechazo>
{
};

// Runs once for each pair of writing command and kind of refusal. The steps before the switch are
// common; the switch brings the window to the point where only the last press is missing.
TEST_P(FrmFichaClienteRechazoTest, TheStoresErrorIsShownOnceAndNothingTypedIsLost)
{
    const auto [escritor, rechazo] = GetParam();
    AgregarVendedor(QStringLiteral("Pérez"));
    // Clients without movements.
    AgregarCliente(1, QStringLiteral("Alfa"));
    AgregarCliente(1, QStringLiteral("Beta"));
    FichaCliente *w = Abrir();
    // Typed on tab 0 in every case: a write that went through would clear it.
    Llenar(CajasPestana0(w), TextosDe(QStringLiteral("Gama")));
    // Each branch stops just short of writing, so the press itself happens under the refusal that
    // PulsarRechazado receives.
    switch (escritor) {
    case Escritor::Guardar:
        // Tab 0 is already filled and has a salesperson selected, so nothing more is needed.
        break;
    case Escritor::Modificar:
        PopupSobre(w, 1);
        w->mnuModificar->trigger();
        // Given to another salesperson: a change that went through would move the filter.
        Elegir(w->CmbModificarVendedor, QStringLiteral("Pérez"));
        Llenar(CajasPestana1(w), TextosDe(QStringLiteral("Alfa 'dos'")));
        break;
    case Escritor::Borrar:
        // Row 2 is Beta. Without movements in its account, the deletion is not stopped by that
        // check and gets as far as the store.
        PopupSobre(w, 2);
        break;
    }
    // The controls are listed as save, change, delete, the same order as the branches above. The
    // table name tells the helper which rows are at stake.
    PulsarRechazado(w, {w->CmdGuardar, w->CmdModificar, w->mnuBorrar}, escritor, rechazo, QStringLiteral("Cliente"));
}

// Makes a separate test out of each case, named by NombreDelCaso, so a failure report tells which
// command and which refusal it was.
INSTANTIATE_TEST_SUITE_P(Escritores, FrmFichaClienteRechazoTest, CasosDeRechazo(), NombreDelCaso);

// ---- two copies of the program on one database ----------------------------------------

const QString kClienteBorrado = QStringLiteral("El Cliente ya no existe: otro usuario lo borró.");
// Compared whole in two tests: one where another copy changed a text, and one where it moved the
// client to another salesperson.
const QString kClienteCambiado = QStringLiteral(
    "El Cliente fue modificado por otro usuario. No se guardaron sus cambios: se muestran los datos actuales.");

// Deleting a client takes a look for movements and then the delete. If another copy could write
// between the two, its movement would be left pointing to a client that is gone.
TEST_F(FrmFichaClienteTest, BorrarWhileAnotherCopyEntersAMovementLeavesNoMovementWithoutItsClient)
{
    const qint32 id = AgregarCliente(1, QStringLiteral("Siete"));
    FichaCliente *w = Abrir();
    PopupSobre(w, 1);
    // The other copy saves a movement for the client between the program's test for movements and its delete.
    bool guardoLaOtra = false;
    // Runs the given function at the moment a statement beginning with this text starts, which
    // places the other copy's write at the tightest point without depending on timing. The
    // variable is captured by reference, and trigger returns before it goes out of scope.
    AlEmpezar(QStringLiteral("delete"), [&] {
        guardoLaOtra = EnOtraCopia(QStringLiteral("insert into CCorriente (IdCliente, Fecha, Concepto, Comprobante, "
                                                  "Debe, Haber, Saldo, Comision) values (?, '2024-05-01', 'Venta', "
                                                  "'F1', 1234, 0, 1234, '')"),
                                   {id});
    });
    w->mnuBorrar->trigger();

    // Counts movements whose client is missing. This is the rule that matters in the end,
    // whichever of the two copies gets its write in.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CCorriente where IdCliente not in "
                                   "(select IdCliente from Cliente)"))
                  .toInt(),
              0);
    // The other copy could not write while the delete held the database; it is told so and tries again.
    EXPECT_FALSE(guardoLaOtra);
    EXPECT_EQ(Contar(QStringLiteral("Cliente")), 0);
    EXPECT_EQ(m_mensajes.Textos().last(), QStringLiteral("El Cliente se borró correctamente"));
}

TEST_F(FrmFichaClienteTest, GuardarForASalespersonAnotherCopyDeletesMeanwhileStoresNoClientWithoutIt)
{
    const qint32 perez = AgregarVendedor(QStringLiteral("Pérez"));
    FichaCliente *w = Abrir();
    Elegir(w->CmbVendedores, QStringLiteral("Pérez"));
    Escribir(w->TxtNombre, QStringLiteral("Nuevo"));
    Escribir(w->TxtDireccion, QStringLiteral("Calle 1"));
    // The other copy deletes the salesperson, who has no clients yet, while the client is being stored.
    AlEmpezar(QStringLiteral("insert into cliente"), [&] {
        // Here the other copy is expected to succeed, so the salesperson is truly gone by the time
        // the insert does its work. The window had it selected and could not know.
        EXPECT_TRUE(EnOtraCopia(QStringLiteral("delete from Vendedores where IdVendedor = ?"), {perez}));
    });
    QTest::mouseClick(w->CmdGuardar, Qt::LeftButton);

    EXPECT_EQ(m_mensajes.Textos(), QStringList{QStringLiteral("El Vendedor ya no existe: otro usuario lo borró.")});
    EXPECT_EQ(Contar(QStringLiteral("Cliente")), 0);
    // The typed name stays, so the client can be saved again under another salesperson.
    EXPECT_EQ(w->TxtNombre->Text(), QStringLiteral("Nuevo"));
}

TEST_F(FrmFichaClienteTest, ChangingOrDeletingAClientAnotherCopyDeletedSaysSoAndShowsTheListAsItStands)
{
    const qint32 alfa = AgregarCliente(1, QStringLiteral("Alfa"));
    const qint32 beta = AgregarCliente(1, QStringLiteral("Beta"));
    AgregarCliente(1, QStringLiteral("Gamma"));
    FichaCliente *w = Abrir();

    // "Modificar" of a client that the other copy deleted after it was loaded.
    PopupSobre(w, 1);
    w->mnuModificar->trigger();
    // Done after the client was copied into tab 1, so the window still holds a client that the
    // table no longer has.
    ASSERT_TRUE(EnOtraCopia(QStringLiteral("delete from Cliente where IdCliente = ?"), {alfa}));
    Escribir(w->TxtModificarRut, QStringLiteral("99"));
    m_mensajes.Limpiar();
    QTest::mouseClick(w->CmdModificar, Qt::LeftButton);
    EXPECT_EQ(m_mensajes.Textos(), QStringList{kClienteBorrado});
    EXPECT_EQ(m_mensajes.Mensajes().last().icono, Icono::Informacion);
    EXPECT_EQ(Nombres(w->LsvLista), (QStringList{QStringLiteral("Beta"), QStringLiteral("Gamma")}));
    // There is no longer a client to change, so the window leaves tab 1 and disables it, unlike
    // after a conflict where the client still exists.
    EXPECT_FALSE(w->SSTab->TabEnabled(1));
    EXPECT_EQ(Contar(QStringLiteral("Cliente")), 2);

    // "Borrar" of a client that the other copy deleted first.
    ASSERT_TRUE(EnOtraCopia(QStringLiteral("delete from Cliente where IdCliente = ?"), {beta}));
    // After the reload row 1 is Beta, deleted from the table but still in the list, which is what
    // allows the command to be given at all.
    PopupSobre(w, 1);
    m_mensajes.Limpiar();
    w->mnuBorrar->trigger();
    // The question is asked as usual, because the window learns that the client is gone only when
    // it tries to delete it.
    ASSERT_EQ(m_mensajes.Mensajes().size(), 2);
    EXPECT_EQ(m_mensajes.Textos()[1], kClienteBorrado);
    EXPECT_EQ(Nombres(w->LsvLista), QStringList{QStringLiteral("Gamma")});
}

// The two copies change different columns. Writing all of tab 1 would put the old telephone back
// over the new one, so the change is refused as a whole instead of being merged.
TEST_F(FrmFichaClienteTest, ModificarOverAnotherCopysChangeStoresNothingAndShowsTheClientAsItNowIs)
{
    const qint32 id = AgregarCliente(1, QStringLiteral("Alfa"));
    FichaCliente *w = Abrir();
    PopupSobre(w, 1);
    w->mnuModificar->trigger();
    // B sets the first telephone; A, who loaded the client before, changes its tax number.
    ASSERT_TRUE(EnOtraCopia(QStringLiteral("update Cliente set Telefono_1 = '099 123' where IdCliente = ?"), {id}));
    Escribir(w->TxtModificarRut, QStringLiteral("21-999"));
    m_mensajes.Limpiar();
    QTest::mouseClick(w->CmdModificar, Qt::LeftButton);

    EXPECT_EQ(m_mensajes.Textos(), QStringList{kClienteCambiado});
    QStringList deB = TextosDe(QStringLiteral("Alfa"));
    // Index 5 is the first telephone in TextosDe. The tax number stays at its old value, because
    // A's edit must not have been stored.
    deB[5] = QStringLiteral("099 123");
    EXPECT_EQ(Guardado(id), QStringList{QStringLiteral("1")} + deB);
    // Tab 1 holds the client as it now is, ready to be changed again.
    EXPECT_EQ(w->SSTab->Tab(), 1);
    EXPECT_EQ(Textos(CajasPestana1(w)), deB);
    // Column 5 of the list is the same telephone, so the list was reloaded too and not just tab 1.
    EXPECT_EQ(w->LsvLista->SubItem(1, 5), QStringLiteral("099 123"));

    // Changed again over what it now holds, it is stored.
    Escribir(w->TxtModificarRut, QStringLiteral("21-999"));
    m_mensajes.Limpiar();
    // This time the stored row equals what tab 1 was last loaded with, so the change goes through.
    // The final row has both edits: B's telephone and A's tax number.
    QTest::mouseClick(w->CmdModificar, Qt::LeftButton);
    EXPECT_EQ(m_mensajes.Textos(), QStringList{QStringLiteral("El Cliente se modificó correctamente")});
    deB[2] = QStringLiteral("21-999");
    EXPECT_EQ(Guardado(id), QStringList{QStringLiteral("1")} + deB);
}

TEST_F(FrmFichaClienteTest, ModificarAfterAnotherCopyMovedTheClientStoresNothing)
{
    const qint32 perez = AgregarVendedor(QStringLiteral("Pérez"));
    const qint32 id = AgregarCliente(1, QStringLiteral("Alfa"));
    FichaCliente *w = Abrir();
    PopupSobre(w, 1);
    w->mnuModificar->trigger();
    // Only the salesperson changes and the fifteen texts stay equal, so comparing the texts alone
    // would miss it. Tab 1 is left untouched as well: a save without edits must not move the
    // client back.
    ASSERT_TRUE(EnOtraCopia(QStringLiteral("update Cliente set IdVendedor = ? where IdCliente = ?"), {perez, id}));
    m_mensajes.Limpiar();
    QTest::mouseClick(w->CmdModificar, Qt::LeftButton);
    EXPECT_EQ(m_mensajes.Textos(), QStringList{kClienteCambiado});
    EXPECT_EQ(Guardado(id).first(), QString::number(perez));
    // The filter still stands on NINGUNO, and its one client now belongs to Pérez, so the reloaded
    // list is empty.
    EXPECT_EQ(w->LsvLista->Count(), 0);
}

} // namespace
