/*
 * Drives the salespeople window through the program's main frame against a real database, using
 * the mouse, the keys and its popup actions, then compares three results: the rows stored, the
 * messages recorded and what the controls show. One fixture seeds the table, opens the window and
 * restores the global settings afterwards; the two parameterised suites build on it. Tests read
 * the list through helpers that count rows from 1, and they clear the recorded messages between
 * steps so that each comparison covers one action. The later tests make the store refuse a
 * statement, or let a second connection change the same rows while the window is working.
 */
#include "AppError.h"
#include "CambiarDecimal.h"
#include "FrmVendedores.h"
#include "ListView.h"
#include "MDIPrincipal.h"
#include "ModAbrirManual.h"
#include "ModConexion.h"
#include "Plataforma.h"
#include "TabControl.h"
#include "TestSupport.h"
#include "TextBox.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

// The same wording is expected from Guardar on tab 0 and from Modificar on tab 1, so a change of
// text in one of them alone breaks a test.
const QString kComision =
    QStringLiteral("Debe ingresar una Comisión para el vendedor, la misma debe ser un valor numérico");
// The text quotes the reserved name in capitals even when the user typed "ninguno", so it is
// compared as a fixed string and not built from the box.
const QString kDuplicado =
    QStringLiteral("El vendedor 'NINGUNO' ya existe, es un nombre reservado del sistema. No se puede duplicar");
// Doubles as a switch in TheReservedSalespersonKeepsItsName: a case that expects this text is
// checked as a refusal, any other case as a successful save.
const QString kNoModificar = QStringLiteral("El nombre 'NINGUNO' no se puede modificar, es reservado por el Sistema");
const QString kNoBorrar =
    QStringLiteral("El Nombre 'NINGUNO' no se puede borrar, esto causaría problemas en el sistema");

// Opens the window over four rows: the reserved NINGUNO, which the database already holds as
// IdVendedor 1, plus Perez, Pedro and Ana. Many tests depend on that total of 4 and on those
// names, so another seeded row would mean changing their numbers.
class FrmVendedoresTest : public PruebaEnElMarco
{
protected:
    // The order matters. The separator is set and the rows are inserted before the window opens,
    // because the list is read at that moment and is not refreshed when rows are added behind its
    // back.
    void SetUp() override
    {
        BaseDePrueba::SetUp();
        // Keeps the process-wide default locale so that TearDown can put it back; UsarComa and
        // UsarPunto both overwrite it.
        m_localeAnterior = QLocale();
        UsarComa();
        Agregar(QStringLiteral("Perez"), QStringLiteral("2"), 10);
        Agregar(QStringLiteral("Pedro"), QStringLiteral("5"), 9);
        Agregar(QStringLiteral("Ana"), QStringLiteral("1"), 2.5);
        MDIPrincipal::Ventanas ventanas;
        // The frame gets a factory rather than a finished window, so the form is created when
        // Abrir asks for it, inside the frame and with the seeded rows in place.
        ventanas.formularios[MDIPrincipal::FrmVendedores] = [] { return new FrmVendedores; };
        AbrirMarco(std::move(ventanas));
        w = Abrir<FrmVendedores>(MDIPrincipal::FrmVendedores);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use w
        // without testing it for null.
        ASSERT_NE(w, nullptr);
    }
    // The frame goes first, while the separator reader and the locale it ran with are still in
    // force. After that the global settings are restored, so that one test's choice does not reach
    // the next.
    void TearDown() override
    {
        mdi.reset();
        EstablecerLectorSeparadorMonetario({});
        QLocale::setDefault(m_localeAnterior);
        // Runs after each test of this fixture: a path that leaves the shared record set open
        // fails here, even if the test itself looked at nothing but messages. It has to come
        // before the base class takes its own state down.
        EXPECT_EQ(Registros().State(), adStateClosed);
        PruebaEnElMarco::TearDown();
    }
    // Collects the paths the program asked to have shown. It must stay declared above m_abridor,
    // whose initialiser uses it: members are built in order of declaration and destroyed in
    // reverse, so the list outlives the replacement that writes to it.
    QStringList mostradas;
    // The export shows the reports folder: never a real file browser here.
    Reemplazo<AbridorDeDocumentos> m_abridor{EstablecerAbridor, AbridorQueAnota(mostradas)};
    // Two settings change together: Qt's default locale and the reader that reports the user's
    // monetary separator. Changing one without the other would leave the window with two different
    // ideas of the decimal sign.
    void UsarComa()
    {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        EstablecerLectorSeparadorMonetario([] { return QStringLiteral(","); });
    }
    // Called once the window is already open under the comma, so a test that uses it also shows
    // that the separator is looked up when the user saves and not remembered from the opening.
    void UsarPunto()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        EstablecerLectorSeparadorMonetario([] { return QStringLiteral("."); });
    }
    // Name, CI and percentage vary; the other columns get fixed values that later tests count on.
    // For example, Celular '3' must survive a refused change, and Telefono1 '1' marks the seeded
    // rows that a change should not touch.
    void Agregar(const QString &nombre, const QString &ci, double comision)
    {
        Ejecutar(QStringLiteral("insert into Vendedores (Nombre, CI, Direccion, Mail, Telefono1, Telefono2, "
                                "Celular, PorcentajeComision, Nota) values (?, ?, 'Dir', 'm@x', '1', '2', '3', ?, "
                                "'nota')"),
                 {nombre, ci, comision});
    }
    // The binary collation makes the match exact, so "NINGUNO" and "ninguno" are different names
    // here whatever the column's own rule is. A name without a row gives 0, which the delete tests
    // use as their proof that the row has gone.
    int Id(const QString &nombre)
    {
        return Valor(QStringLiteral("select IdVendedor from Vendedores where Nombre = ? collate binary"), {nombre})
            .toInt();
    }
    // Returns the names in the order shown, so comparing the result checks the contents and the
    // sorting at once. Rows of the list count from 1, hence the loop's bounds.
    QStringList Nombres()
    {
        QStringList nombres;
        for (int f = 1; f <= w->LsvLista->Count(); ++f)
            nombres.append(w->LsvLista->ItemText(f));
        return nombres;
    }
    // Takes columns numbered as in the header, where 0 is the name and therefore not a subitem.
    // Column 7 is the percentage, as formatted text: 2.5 is read back as "2,5" under the comma.
    QStringList Columna(int columna)
    {
        QStringList celdas;
        for (int f = 1; f <= w->LsvLista->Count(); ++f)
            celdas.append(w->LsvLista->SubItem(f, columna));
        return celdas;
    }
    // The user picks the row with the left button.
    void Elegir(const QString &nombre)
    {
        // indexOf gives -1 for a name that is not listed, which becomes row 0 and fails the next
        // check. The search respects letter case, so callers pass the name just as the list shows
        // it.
        const int fila = Nombres().indexOf(nombre) + 1;
        ASSERT_GT(fila, 0) << nombre.toStdString();
        // The model counts from 0 and the list from 1, so row 3 of the list is model index 2.
        // Clicking the real rectangle in the viewport makes the selection pass through the
        // control's own mouse handling.
        const QPoint centro = w->LsvLista->visualRect(w->LsvLista->model()->index(fila - 1, 0)).center();
        QTest::mouseClick(w->LsvLista->viewport(), Qt::LeftButton, {}, centro);
        // A fatal check inside a helper leaves the helper alone, not the test that called it; the
        // caller continues and its own checks run too.
        ASSERT_EQ(w->LsvLista->SelectedRow(), fila);
    }
    // Needs the name to be on show in the list. Afterwards tab 1 holds the row's values, unless
    // the window had no selected row to copy.
    void ModificarDesdeElPopup(const QString &nombre)
    {
        Elegir(nombre);
        w->mnuModificar->trigger();
    }
    void ClickCabecera(int columna)
    {
        QHeaderView *cabecera = w->LsvLista->header();
        // Aims at the middle of the section, away from the edges, where a press would start
        // resizing the column. For column 7 the sections before it add up to 11560 twips and half
        // of its own 1650 is 825, so the click lands at 12385, inside the list's width of 12945.
        const int x = cabecera->sectionViewportPosition(columna) + cabecera->sectionSize(columna) / 2;
        QTest::mouseClick(cabecera->viewport(), Qt::LeftButton, {}, QPoint(x, cabecera->height() / 2));
    }
    // Gives an empty string when nothing was shown, so a missing message appears as a failed
    // comparison instead of reading past an empty list.
    QString Ultimo() const { return m_mensajes.Mensajes().isEmpty() ? QString() : m_mensajes.Mensajes().last().texto; }
    // Requires at least one recorded message, because last() on an empty list is not allowed; call
    // it after an action that is expected to speak.
    Icono UltimoIcono() const { return m_mensajes.Mensajes().last().icono; }

    // Set by SetUp and used as a plain observer: the fixture does not delete it, and it must not
    // be used once TearDown has reset the frame.
    FrmVendedores *w = nullptr;
    QLocale m_localeAnterior;
};

// The percentages are listed in name order, not by value: Ana 2,5, NINGUNO 0, Pedro 9, Perez 10.
// Whole numbers carry no decimals, which the sorting test depends on when it compares them as
// text.
TEST_F(FrmVendedoresTest, OpensOnTabZeroWithTabOneOffAndTheFullList)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Vendedores"));
    EXPECT_EQ(w->SSTab->Tab(), 0);
    EXPECT_FALSE(w->SSTab->TabEnabled(1));
    EXPECT_EQ(w->SSTab->tabText(0), QStringLiteral("Vendedores"));
    EXPECT_EQ(w->SSTab->tabText(1), QStringLiteral("Modificar Vendedor"));
    EXPECT_EQ(Nombres(), (QStringList{"Ana", "NINGUNO", "Pedro", "Perez"}));
    EXPECT_EQ(Columna(7), (QStringList{"2,5", "0", "9", "10"}));
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(FrmVendedoresTest, ControlsCarryTheirNamesLimitsAndCaptions)
{
    // The boxes are looked up by object name, so renaming a control breaks this table even if the
    // member pointer keeps working. The limit of 4 for the percentage leaves room for "2,5", "150"
    // or "-5", but not for "12,50".
    const QList<QPair<const char *, int>> limites = {
        {"TxtNombre", 50},        {"TxtCI", 20},         {"TxtNumeroVendedor", 10},
        {"TxtDireccion", 100},    {"TxtMail", 50},       {"TxtTelefono1", 15},
        {"TxtTelefono2", 15},     {"TxtCelular", 20},    {"TxtPorcentajeComision", 4},
        {"TxtModNombre", 50},     {"TxtModCI", 20},      {"TxtModNumeroVendedor", 10},
        {"TxtModDireccion", 100}, {"TxtModMail", 50},    {"TxtModTelefono1", 15},
        {"TxtModTelefono2", 15},  {"TxtModCelular", 20}, {"TxtModPorcentajeComision", 4},
    };
    for (const auto &[nombre, limite] : limites) {
        auto *caja = w->findChild<TextBox *>(QLatin1String(nombre));
        ASSERT_NE(caja, nullptr) << nombre;
        EXPECT_EQ(caja->MaxLength(), limite) << nombre;
    }
    EXPECT_EQ(w->TxtNota->MaxLength(), 200);
    EXPECT_EQ(w->TxtModNota->MaxLength(), 200);
    EXPECT_FALSE(w->TxtNumeroVendedor->isEnabled());
    EXPECT_FALSE(w->TxtModNumeroVendedor->isEnabled());
    EXPECT_EQ(w->TxtNombre->toolTip(), QStringLiteral("Búsqueda Rápida (Presione 'Enter' para buscar)"));
    EXPECT_EQ(w->TxtNombre->palette().color(QPalette::Base), QColor(0xFF, 0xE0, 0xC0));
    EXPECT_EQ(w->LsvLista->toolTip(), QStringLiteral("Click derecho para modificar o borrar"));

    const QList<QPair<const char *, QString>> botones = {
        {"cmdLimpiar", "Limpiar"},   {"cmdGuardar", "Guardar"},     {"cmdExportarA", "Exportar a Excel"},
        {"CmdCancelar", "Cancelar"}, {"CmdModificar", "Modificar"},
    };
    for (const auto &[nombre, caption] : botones) {
        auto *boton = w->findChild<QPushButton *>(QLatin1String(nombre));
        ASSERT_NE(boton, nullptr) << nombre;
        EXPECT_EQ(boton->text(), caption);
    }

    const QStringList captions = {
        "Nombre",     "Cédula o DNI",    "Dirección",     "Mail", "Teléfono 1",
        "Teléfono 2", "Celular o Móvil", "% de comisión", "Nota", QStringLiteral("N\u00BA de Vendedor")};
    const QList<int> anchos = {2000, 1440, 2200, 1600, 1440, 1440, 1440, 1650, 3440, 2000};
    // Fatal on purpose: the loop below asks the captions and widths for ten entries, and a
    // different column count would make each comparison after it meaningless.
    ASSERT_EQ(w->LsvLista->model()->columnCount(), 10);
    for (int c = 0; c < 10; ++c) {
        EXPECT_EQ(w->LsvLista->model()->headerData(c, Qt::Horizontal).toString(), captions.at(c));
        // Widths are given in twips and compared after conversion, so the expected pixels follow
        // the same rounding as the program's.
        EXPECT_EQ(w->LsvLista->columnWidth(c), Twips(anchos.at(c)));
    }
    EXPECT_EQ(w->LsvLista->geometry(), QRect(Twips(405), Twips(4815), Twips(12945), Twips(3390)));
    EXPECT_EQ(w->SSTab->geometry(), QRect(Twips(405), Twips(270), Twips(10635), Twips(4245)));
    // Controls on a tab count from the tab control's corner.
    EXPECT_EQ(w->TxtNombre->mapTo(w->SSTab, QPoint(0, 0)), QPoint(Twips(180), Twips(855)));
    EXPECT_EQ(w->CmdModificar->mapTo(w->SSTab, QPoint(0, 0)), QPoint(Twips(6660), Twips(3555)));
    EXPECT_EQ(w->TxtNota->size(), QSize(Twips(6000), Twips(870)));

    QStringList popup;
    // Separators have no useful text, so they are turned into a dash; this way the position of the
    // line between the two commands is checked as well.
    for (QAction *a : w->mnuPopup->actions())
        popup.append(a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(popup, (QStringList{"Modificar", "-", "Borrar"}));
}

TEST_F(FrmVendedoresTest, TypingStopsAtTheLimitsButCodeMayGoFurther)
{
    // Keys go through the box's limit, so the fifth and sixth digits are dropped. SetText does
    // not: 250 characters stay whole in a box whose limit is 200, which means that text placed by
    // code is not shortened.
    QTest::keyClicks(w->TxtPorcentajeComision, QStringLiteral("123456"));
    EXPECT_EQ(w->TxtPorcentajeComision->Text(), QStringLiteral("1234"));
    QTest::keyClicks(w->TxtNota, QString(205, QLatin1Char('n')));
    EXPECT_EQ(w->TxtNota->Text().size(), 200);
    w->TxtModNota->SetText(QString(250, QLatin1Char('x')));
    EXPECT_EQ(w->TxtModNota->Text().size(), 250);
}

// One case of the percentage correction: the separator in force, the keys typed, the text the box
// must show afterwards and the number that must reach the table.
struct Separador
{
    bool coma;
    const char *tecleado;
    const char *mostrado;
    double guardado;
};

class ArregloDelSeparador : public FrmVendedoresTest, public ::testing::WithParamInterface<Separador>
{
};

TEST_P(ArregloDelSeparador, ThePercentageIsBroughtToTheUsersSeparatorAndSaved)
{
    const Separador &caso = GetParam();
    // SetUp has already chosen the comma, so the cases with the point switch over while the window
    // is open.
    caso.coma ? UsarComa() : UsarPunto();
    QTest::keyClicks(w->TxtPorcentajeComision, QLatin1String(caso.tecleado));
    // With the name missing the fixed text stays in the box.
    QTest::mouseClick(w->cmdGuardar, Qt::LeftButton);
    // The first save has to fail on the name, yet the percentage is already corrected: with the
    // comma in force "2.5" reads "2,5" before any row exists. So the correction runs ahead of the
    // name check, and the second save starts from the corrected text.
    EXPECT_EQ(m_mensajes.Textos(), QStringList{"Debe ingresar un nombre"});
    EXPECT_EQ(UltimoIcono(), Icono::Informacion);
    EXPECT_EQ(w->TxtPorcentajeComision->Text(), QLatin1String(caso.mostrado));
    EXPECT_TRUE(w->TxtNombre->hasFocus());

    QTest::keyClicks(w->TxtNombre, QStringLiteral("Zulma"));
    QTest::mouseClick(w->cmdGuardar, Qt::LeftButton);
    EXPECT_EQ(Ultimo(), QStringLiteral("El Vendedor se ingresó correctamente"));
    // Reads the column as a number, to prove that the separator on screen does not reach the
    // table: "2,5" and "2.5" both end as 2.5.
    EXPECT_DOUBLE_EQ(
        Valor(QStringLiteral("select PorcentajeComision from Vendedores where Nombre = 'Zulma'")).toDouble(),
        caso.guardado);
}

// Both separators are tried with both spellings. The rest show what is left alone: a negative
// value, one above 100 and zero are all accepted as they are.
INSTANTIATE_TEST_SUITE_P(Configuraciones, ArregloDelSeparador,
                         ::testing::Values(Separador{true, "2.5", "2,5", 2.5}, Separador{true, "2,5", "2,5", 2.5},
                                           Separador{false, "2,5", "2.5", 2.5}, Separador{false, "2.5", "2.5", 2.5},
                                           Separador{true, "-5", "-5", -5}, Separador{false, "150", "150", 150},
                                           Separador{true, "0", "0", 0}));

TEST_F(FrmVendedoresTest, AFailingSeparatorReadShowsItsDescriptionAndSavesNothing)
{
    // Name and percentage are both valid, so the failing reader is what stops the save. Its
    // description is the one message expected, and the point in the box stays uncorrected.
    EstablecerLectorSeparadorMonetario([]() -> QString { throw AppError(QStringLiteral("sin configuración")); });
    QTest::keyClicks(w->TxtNombre, QStringLiteral("Zulma"));
    QTest::keyClicks(w->TxtPorcentajeComision, QStringLiteral("2.5"));
    QTest::mouseClick(w->cmdGuardar, Qt::LeftButton);
    EXPECT_EQ(m_mensajes.Textos(), QStringList{"sin configuración"});
    EXPECT_EQ(w->TxtPorcentajeComision->Text(), QStringLiteral("2.5"));
    EXPECT_EQ(Contar(QStringLiteral("Vendedores")), 4);
}

TEST_F(FrmVendedoresTest, APercentageThatIsNoNumberIsRefused)
{
    // Three kinds of bad input: letters, an empty box and a number with a second separator. The
    // last is four characters long, so it fits the box's limit and really gets as far as the
    // check.
    for (const QString &texto : {QStringLiteral("abc"), QString(), QStringLiteral("1,2,")}) {
        m_mensajes.Limpiar();
        Escribir(w->TxtNombre, QStringLiteral("Zulma"));
        Escribir(w->TxtPorcentajeComision, texto);
        QTest::mouseClick(w->cmdGuardar, Qt::LeftButton);
        EXPECT_EQ(m_mensajes.Textos(), QStringList{kComision}) << texto.toStdString();
        EXPECT_EQ(UltimoIcono(), Icono::Informacion);
        EXPECT_TRUE(w->TxtPorcentajeComision->hasFocus());
    }
    EXPECT_EQ(Contar(QStringLiteral("Vendedores")), 4);
}

TEST_F(FrmVendedoresTest, ASaveClearsTheBoxesAndReloadsTheFullList)
{
    // Narrows the list to two rows first. The five names expected after the save then prove that
    // the reload drops the search instead of repeating it.
    QTest::keyClicks(w->TxtNombre, QStringLiteral("Pe"));
    QTest::keyClick(w->TxtNombre, Qt::Key_Return);
    ASSERT_EQ(Nombres(), (QStringList{"Pedro", "Perez"}));
    // The single and double quotes in the name would break a statement built by joining text, so
    // this also checks how the value travels to the database and back.
    Escribir(w->TxtNombre, QStringLiteral("O'Hara \"Bob\""));
    QTest::keyClicks(w->TxtCI, QStringLiteral("77"));
    QTest::keyClicks(w->TxtDireccion, QStringLiteral("Av. 1"));
    QTest::keyClicks(w->TxtMail, QStringLiteral("b@x"));
    QTest::keyClicks(w->TxtTelefono1, QStringLiteral("11"));
    QTest::keyClicks(w->TxtTelefono2, QStringLiteral("22"));
    QTest::keyClicks(w->TxtCelular, QStringLiteral("33"));
    QTest::keyClicks(w->TxtPorcentajeComision, QStringLiteral("-5"));
    QTest::keyClicks(w->TxtNota, QStringLiteral("una nota"));
    QTest::mouseClick(w->cmdGuardar, Qt::LeftButton);
    EXPECT_EQ(m_mensajes.Textos(), QStringList{"El Vendedor se ingresó correctamente"});
    EXPECT_EQ(UltimoIcono(), Icono::Informacion);

    const int id = Id(QStringLiteral("O'Hara \"Bob\""));
    ASSERT_GT(id, 0);
    EXPECT_EQ(Nombres(), (QStringList{"Ana", "NINGUNO", "O'Hara \"Bob\"", "Pedro", "Perez"}));
    // The new row is the third in name order. Its ten cells are gathered in header order, from the
    // name to the generated number, so two swapped columns would be noticed.
    QStringList fila{w->LsvLista->ItemText(3)};
    for (int c = 1; c <= 9; ++c)
        fila.append(w->LsvLista->SubItem(3, c));
    EXPECT_EQ(fila, (QStringList{"O'Hara \"Bob\"", "77", "Av. 1", "b@x", "11", "22", "33", "-5", "una nota",
                                 QString::number(id)}));
    // Goes through all the text boxes on the first tab, so a box added there later is covered
    // without touching the test.
    for (TextBox *caja : w->SSTab->widget(0)->findChildren<TextBox *>())
        EXPECT_TRUE(caja->Text().isEmpty()) << caja->objectName().toStdString();
    EXPECT_TRUE(w->TxtNota->Text().isEmpty());
    EXPECT_TRUE(w->TxtNombre->hasFocus());
    EXPECT_EQ(w->SSTab->Tab(), 0);
}

TEST_F(FrmVendedoresTest, ASecondNingunoIsRefusedWhileTheDatabaseFindsOne)
{
    // Every letter in any case: the dotless "ı" is an "I" in capitals too.
    for (const QString &nombre : {QStringLiteral("NINGUNO"), QStringLiteral("ninguno"), QStringLiteral("nınguno")}) {
        m_mensajes.Limpiar();
        Escribir(w->TxtNombre, nombre);
        Escribir(w->TxtPorcentajeComision, QStringLiteral("1"));
        // Puts the cursor at the start, so finding it at 7, the length of the name, shows that the
        // refusal moved it to the end.
        w->TxtNombre->SetSelStart(0);
        QTest::mouseClick(w->cmdGuardar, Qt::LeftButton);
        EXPECT_EQ(m_mensajes.Textos(), QStringList{kDuplicado});
        EXPECT_EQ(UltimoIcono(), Icono::Critico);
        EXPECT_EQ(w->TxtNombre->Text(), nombre);
        EXPECT_EQ(w->TxtNombre->cursorPosition(), 7);
        EXPECT_TRUE(w->TxtNombre->hasFocus());
    }
    EXPECT_EQ(Contar(QStringLiteral("Vendedores")), 4);

    // A blank before the word makes another name.
    m_mensajes.Limpiar();
    // The percentage is still the "1" of the last refused attempt, so the name is the one thing
    // rewritten. The save succeeds because the name is compared as typed, without trimming.
    Escribir(w->TxtNombre, QStringLiteral(" NINGUNO"));
    QTest::mouseClick(w->cmdGuardar, Qt::LeftButton);
    EXPECT_EQ(m_mensajes.Textos(), QStringList{"El Vendedor se ingresó correctamente"});
    EXPECT_EQ(Contar(QStringLiteral("Vendedores")), 5);
}

TEST_F(FrmVendedoresTest, NingunoIsSavedWhenTheDatabaseHasNone)
{
    // Takes the reserved name away from row 1. The word alone is then not enough for a refusal:
    // the window has to find it in the table, and here it is stored as an ordinary new row.
    Ejecutar(QStringLiteral("update Vendedores set Nombre = 'Nadie' where IdVendedor = 1"));
    QTest::keyClicks(w->TxtNombre, QStringLiteral("NINGUNO"));
    QTest::keyClicks(w->TxtPorcentajeComision, QStringLiteral("0"));
    QTest::mouseClick(w->cmdGuardar, Qt::LeftButton);
    EXPECT_EQ(m_mensajes.Textos(), QStringList{"El Vendedor se ingresó correctamente"});
    EXPECT_GT(Id(QStringLiteral("NINGUNO")), 1);
}

TEST_F(FrmVendedoresTest, AFailingReservedNameQueryShowsItsDescriptionAndClosesTheResultSet)
{
    // Renaming the table makes the statements on Vendedores fail with a real database error while
    // the data stays intact. With the reserved name in the box, the search for an existing NINGUNO
    // is the step that meets it.
    Ejecutar(QStringLiteral("alter table Vendedores rename to VendedoresAparte"));
    QTest::keyClicks(w->TxtNombre, QStringLiteral("Ninguno"));
    QTest::keyClicks(w->TxtPorcentajeComision, QStringLiteral("1"));
    QTest::mouseClick(w->cmdGuardar, Qt::LeftButton);
    ASSERT_EQ(m_mensajes.Mensajes().size(), 1);
    EXPECT_TRUE(Ultimo().contains(QStringLiteral("No existe la tabla"), Qt::CaseInsensitive)) << Ultimo().toStdString();
    EXPECT_EQ(UltimoIcono(), Icono::Informacion);
    // Checked here, with the window still alive, so that closing the frame in TearDown cannot be
    // what closed the record set.
    EXPECT_EQ(Registros().State(), adStateClosed);
    EXPECT_EQ(w->TxtNombre->Text(), QStringLiteral("Ninguno"));
}

// Uses an ordinary name, so the failure concerns the save itself. One message, untouched boxes and
// a list still at 4 rows show that the window stops at the error: a success text or a reload would
// add a message or change the list.
TEST_F(FrmVendedoresTest, AStoreThatCannotSaveLeavesTheBoxesAsTheyWere)
{
    Ejecutar(QStringLiteral("alter table Vendedores rename to VendedoresAparte"));
    QTest::keyClicks(w->TxtNombre, QStringLiteral("Zulma"));
    QTest::keyClicks(w->TxtPorcentajeComision, QStringLiteral("3"));
    QTest::mouseClick(w->cmdGuardar, Qt::LeftButton);
    ASSERT_EQ(m_mensajes.Mensajes().size(), 1) << "only the store's message";
    EXPECT_TRUE(Ultimo().contains(QStringLiteral("No existe la tabla"), Qt::CaseInsensitive));
    EXPECT_EQ(w->TxtNombre->Text(), QStringLiteral("Zulma"));
    EXPECT_EQ(w->TxtPorcentajeComision->Text(), QStringLiteral("3"));
    EXPECT_EQ(w->LsvLista->Count(), 4);
}

TEST_F(FrmVendedoresTest, ThePopupsModificarCopiesTheRowIntoTabOne)
{
    ModificarDesdeElPopup(QStringLiteral("Ana"));
    EXPECT_TRUE(w->SSTab->TabEnabled(1));
    EXPECT_EQ(w->SSTab->Tab(), 1);
    const QStringList copiado = {w->TxtModNombre->Text(),    w->TxtModCI->Text(),
                                 w->TxtModDireccion->Text(), w->TxtModMail->Text(),
                                 w->TxtModTelefono1->Text(), w->TxtModTelefono2->Text(),
                                 w->TxtModCelular->Text(),   w->TxtModPorcentajeComision->Text(),
                                 w->TxtModNota->Text(),      w->TxtModNumeroVendedor->Text()};
    EXPECT_EQ(copiado, (QStringList{"Ana", "1", "Dir", "m@x", "1", "2", "3", "2,5", "nota",
                                    QString::number(Id(QStringLiteral("Ana")))}));
    EXPECT_TRUE(w->TxtModNombre->hasFocus());
    // The cursor stands after the last letter of "Ana", ready for the user to go on typing.
    EXPECT_EQ(w->TxtModNombre->cursorPosition(), 3);

    // Changing the telephone and the percentage.
    Escribir(w->TxtModTelefono1, QStringLiteral("999"));
    // Typed with a point under the comma, so tab 1 must correct it as tab 0 does: 7.5 is stored
    // and the list shows "7,5".
    Escribir(w->TxtModPorcentajeComision, QStringLiteral("7.5"));
    QTest::mouseClick(w->CmdModificar, Qt::LeftButton);
    EXPECT_EQ(m_mensajes.Textos(), QStringList{"El Vendedor se Modificó correctamente"});
    EXPECT_EQ(Valor(QStringLiteral("select Telefono1 from Vendedores where Nombre = 'Ana'")).toString(),
              QStringLiteral("999"));
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select PorcentajeComision from Vendedores where Nombre = 'Ana'")).toDouble(),
                     7.5);
    EXPECT_FALSE(w->SSTab->TabEnabled(1));
    EXPECT_EQ(w->SSTab->Tab(), 0);
    EXPECT_EQ(Columna(7).first(), QStringLiteral("7,5"));
    EXPECT_EQ(w->TxtModNombre->Text(), QStringLiteral("Ana")) << "Limpiar leaves tab 1 as it was";
}

// The note mixes two kinds of line break. A text control that unifies them would give back
// 610A620A63 when read, so the save must not replace a note the user did not edit with such a
// version.
TEST_F(FrmVendedoresTest, AnUntouchedModificarStoresTheNoteAsItWas)
{
    const int id = Id(QStringLiteral("Perez"));
    Ejecutar(QStringLiteral("update Vendedores set Nota = ? where IdVendedor = ?"), {QStringLiteral("a\r\nb\nc"), id});
    // The row was changed behind the window, so the list is reloaded first; otherwise Modificar
    // would start from the old note.
    QTest::mouseClick(w->cmdLimpiar, Qt::LeftButton);
    ModificarDesdeElPopup(QStringLiteral("Perez"));
    QTest::mouseClick(w->CmdModificar, Qt::LeftButton);
    ASSERT_EQ(m_mensajes.Textos(), QStringList{"El Vendedor se Modificó correctamente"});
    // Compared in hexadecimal because it shows each line break byte by byte: 0D0A after the "a", a
    // single 0A after the "b".
    EXPECT_EQ(Valor(QStringLiteral("select hex(Nota) from Vendedores where IdVendedor = ?"), {id}).toString(),
              QStringLiteral("610D0A620A63"));
}

// Each box gets a different text, so a value written to the wrong column appears in the joined
// string; with repeated values a swap would pass unnoticed.
TEST_F(FrmVendedoresTest, ModificarWritesEveryBoxIntoItsOwnColumnOfTheChosenRow)
{
    const int id = Id(QStringLiteral("Perez"));
    ModificarDesdeElPopup(QStringLiteral("Perez"));
    Escribir(w->TxtModNombre, QStringLiteral("Perez Gil"));
    Escribir(w->TxtModCI, QStringLiteral("c1"));
    Escribir(w->TxtModDireccion, QStringLiteral("d2"));
    Escribir(w->TxtModMail, QStringLiteral("m3"));
    Escribir(w->TxtModTelefono1, QStringLiteral("t4"));
    Escribir(w->TxtModTelefono2, QStringLiteral("t5"));
    Escribir(w->TxtModCelular, QStringLiteral("c6"));
    Escribir(w->TxtModPorcentajeComision, QStringLiteral("7,5"));
    w->TxtModNota->selectAll();
    QTest::keyClicks(w->TxtModNota, QStringLiteral("n8"));
    QTest::mouseClick(w->CmdModificar, Qt::LeftButton);
    ASSERT_EQ(m_mensajes.Textos(), QStringList{"El Vendedor se Modificó correctamente"});

    EXPECT_EQ(Valor(QStringLiteral("select Nombre || '|' || CI || '|' || Direccion || '|' || Mail || '|' || "
                                   "Telefono1 || '|' || Telefono2 || '|' || Celular || '|' || Nota "
                                   "from Vendedores where IdVendedor = ?"),
                    {id})
                  .toString(),
              QStringLiteral("Perez Gil|c1|d2|m3|t4|t5|c6|n8"));
    EXPECT_DOUBLE_EQ(
        Valor(QStringLiteral("select PorcentajeComision from Vendedores where IdVendedor = ?"), {id}).toDouble(), 7.5);
    EXPECT_EQ(Contar(QStringLiteral("Vendedores")), 4);
    // Three seeded rows began with Telefono1 '1'. Perez now has 't4', so 2 remain; a lower count
    // would mean the update reached beyond the chosen row.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from Vendedores where Telefono1 = '1'")).toInt(), 2)
        << "the other rows are left as they were";
}

TEST_F(FrmVendedoresTest, TheReservedSalespersonKeepsItsName)
{
    // What is typed over the reserved name, the message it must cause and the name the table must
    // hold afterwards.
    struct Caso
    {
        QString nombre;
        QString mensaje;
        QString guardado;
    };
    // The empty name gets the reserved-name refusal and not "Debe ingresar un nombre", so for this
    // row that rule comes first. A change of letter case passes, a leading blank does not. The
    // case that stores "Ninguno" has to be last, since the refusals before it expect the capitals
    // to be in place.
    const QList<Caso> casos = {
        {QStringLiteral("NINGUNO"), QStringLiteral("El Vendedor se Modificó correctamente"), QStringLiteral("NINGUNO")},
        {QStringLiteral("Otro"), kNoModificar, QStringLiteral("NINGUNO")},
        {QString(), kNoModificar, QStringLiteral("NINGUNO")},
        {QStringLiteral(" NINGUNO"), kNoModificar, QStringLiteral("NINGUNO")},
        {QStringLiteral("Ninguno"), QStringLiteral("El Vendedor se Modificó correctamente"), QStringLiteral("Ninguno")},
    };
    for (const Caso &caso : casos) {
        m_mensajes.Limpiar();
        // Read from the table in each round, because Elegir needs the exact spelling the list is
        // showing.
        const QString actual = Valor(QStringLiteral("select Nombre from Vendedores where IdVendedor = 1")).toString();
        ModificarDesdeElPopup(actual);
        Escribir(w->TxtModNombre, caso.nombre);
        Escribir(w->TxtModTelefono2, QStringLiteral("444"));
        QTest::mouseClick(w->CmdModificar, Qt::LeftButton);
        EXPECT_EQ(m_mensajes.Textos(), QStringList{caso.mensaje}) << caso.nombre.toStdString();
        EXPECT_EQ(Valor(QStringLiteral("select Nombre from Vendedores where IdVendedor = 1")).toString(),
                  caso.guardado);
        if (caso.mensaje == kNoModificar) {
            EXPECT_EQ(UltimoIcono(), Icono::Critico);
            // The refusal also puts the stored name back in the box, so the user does not have to
            // retype it and the other edits on tab 1 can still be saved.
            EXPECT_EQ(w->TxtModNombre->Text(), QStringLiteral("NINGUNO"));
            EXPECT_EQ(w->TxtModNombre->cursorPosition(), 7);
            EXPECT_TRUE(w->TxtModNombre->hasFocus());
            EXPECT_EQ(w->SSTab->Tab(), 1);
            // A refused change leaves tab 1 in use; cancelling returns to the first tab so the
            // next round can pick its row again.
            QTest::mouseClick(w->CmdCancelar, Qt::LeftButton);
        } else {
            EXPECT_EQ(Valor(QStringLiteral("select Telefono2 from Vendedores where IdVendedor = 1")).toString(),
                      QStringLiteral("444"));
        }
    }
}

// The protection belongs to the row that already carries the reserved name, not to the word.
// Guardar refuses a second NINGUNO, but Modificar lets another row take the name, and the table
// ends with two.
TEST_F(FrmVendedoresTest, AnotherSalespersonMayBeRenamedNinguno)
{
    ModificarDesdeElPopup(QStringLiteral("Pedro"));
    Escribir(w->TxtModNombre, QStringLiteral("NINGUNO"));
    QTest::mouseClick(w->CmdModificar, Qt::LeftButton);
    EXPECT_EQ(m_mensajes.Textos(), QStringList{"El Vendedor se Modificó correctamente"});
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from Vendedores where Nombre = 'NINGUNO'")).toInt(), 2);
}

// Three failures in a row on one loaded salesperson. Each leaves tab 1 filled, so the following
// step rewrites just the boxes it needs. Unlike the reserved row, Perez with an empty name gets
// the plain request for a name.
TEST_F(FrmVendedoresTest, ModificarValidatesTheNameAndThePercentage)
{
    ModificarDesdeElPopup(QStringLiteral("Perez"));
    Escribir(w->TxtModNombre, QString());
    QTest::mouseClick(w->CmdModificar, Qt::LeftButton);
    EXPECT_EQ(m_mensajes.Textos(), QStringList{"Debe ingresar un nombre"});
    EXPECT_TRUE(w->TxtModNombre->hasFocus());

    m_mensajes.Limpiar();
    Escribir(w->TxtModNombre, QStringLiteral("Perez"));
    Escribir(w->TxtModPorcentajeComision, QStringLiteral("x"));
    QTest::mouseClick(w->CmdModificar, Qt::LeftButton);
    EXPECT_EQ(m_mensajes.Textos(), QStringList{kComision});
    EXPECT_TRUE(w->TxtModPorcentajeComision->hasFocus());

    // A store that fails leaves tab 1 current with its contents.
    m_mensajes.Limpiar();
    Escribir(w->TxtModPorcentajeComision, QStringLiteral("1.5"));
    Ejecutar(QStringLiteral("alter table Vendedores rename to VendedoresAparte"));
    QTest::mouseClick(w->CmdModificar, Qt::LeftButton);
    ASSERT_EQ(m_mensajes.Mensajes().size(), 1);
    EXPECT_TRUE(Ultimo().contains(QStringLiteral("No existe la tabla"), Qt::CaseInsensitive));
    EXPECT_EQ(w->SSTab->Tab(), 1);
    EXPECT_EQ(w->TxtModNombre->Text(), QStringLiteral("Perez"));
    // The point was already changed to a comma although the store failed, so the correction
    // happens before the update and is not undone by its error.
    EXPECT_EQ(w->TxtModPorcentajeComision->Text(), QStringLiteral("1,5"));
}

TEST_F(FrmVendedoresTest, CancelarAndLimpiarSwitchTabOneOffAndBringTheFullListBack)
{
    ModificarDesdeElPopup(QStringLiteral("Pedro"));
    // Moves to the first tab without cancelling, and the search that follows must not end the
    // pending change; Limpiar is what switches tab 1 off.
    w->SSTab->setCurrentIndex(0); // the user may still use tab 0
    QTest::keyClicks(w->TxtNombre, QStringLiteral("Ana"));
    QTest::keyClick(w->TxtNombre, Qt::Key_Return);
    EXPECT_EQ(Nombres(), QStringList{"Ana"});
    EXPECT_TRUE(w->SSTab->TabEnabled(1));
    QTest::mouseClick(w->cmdLimpiar, Qt::LeftButton);
    EXPECT_FALSE(w->SSTab->TabEnabled(1));
    EXPECT_TRUE(w->TxtNombre->Text().isEmpty());
    EXPECT_EQ(w->LsvLista->Count(), 4);

    ModificarDesdeElPopup(QStringLiteral("Pedro"));
    QTest::mouseClick(w->CmdCancelar, Qt::LeftButton);
    EXPECT_EQ(w->SSTab->Tab(), 0);
    EXPECT_FALSE(w->SSTab->TabEnabled(1));
    EXPECT_TRUE(w->TxtNombre->hasFocus());
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(FrmVendedoresTest, BorrarRefusesNingunoInAnyCaseAndAsksForTheOthers)
{
    for (const QString &nombre : {QStringLiteral("NINGUNO"), QStringLiteral("ninguno")}) {
        m_mensajes.Limpiar();
        // Changes the spelling directly in the table, then Limpiar reloads the list so that the
        // row can be picked under its new name. The refusal comes before the question: kNoBorrar
        // is the one message recorded.
        Ejecutar(QStringLiteral("update Vendedores set Nombre = ? where IdVendedor = 1"), {nombre});
        QTest::mouseClick(w->cmdLimpiar, Qt::LeftButton);
        Elegir(nombre);
        w->mnuBorrar->trigger();
        EXPECT_EQ(m_mensajes.Textos(), QStringList{kNoBorrar});
        EXPECT_EQ(UltimoIcono(), Icono::Critico);
    }
    EXPECT_EQ(Contar(QStringLiteral("Vendedores")), 4);

    m_mensajes.Limpiar();
    // The answer is prepared before the action, because the question is asked and answered inside
    // trigger().
    m_mensajes.Responder(vbNo);
    Elegir(QStringLiteral("Pedro"));
    w->mnuBorrar->trigger();
    ASSERT_EQ(m_mensajes.Mensajes().size(), 1);
    EXPECT_EQ(m_mensajes.Mensajes().at(0).texto, QStringLiteral("Confirma que desea borrar el Vendedor: Pedro"));
    EXPECT_EQ(m_mensajes.Mensajes().at(0).botones, Botones::SiNo);
    EXPECT_EQ(m_mensajes.Mensajes().at(0).icono, Icono::Pregunta);
    EXPECT_EQ(Contar(QStringLiteral("Vendedores")), 4);
    EXPECT_EQ(w->LsvLista->Count(), 4);

    // No answer is prepared this time; the test relies on the recorder's default reply letting the
    // delete go on.
    m_mensajes.Limpiar();
    Elegir(QStringLiteral("Pedro"));
    w->mnuBorrar->trigger();
    EXPECT_EQ(m_mensajes.Textos(),
              (QStringList{"Confirma que desea borrar el Vendedor: Pedro", "El Vendedor se borró correctamente"}));
    EXPECT_EQ(Id(QStringLiteral("Pedro")), 0);
    // Row 1 still has the lower-case name from the loop. Its place between Ana and Perez shows
    // that the order ignores case, since a plain comparison of character codes would put "ninguno"
    // last.
    EXPECT_EQ(Nombres(), (QStringList{"Ana", "ninguno", "Perez"}));
}

// The user is asked first and the clients are looked for afterwards, so even a yes ends in the
// explanation. Both the salesperson and the client's link to it must stay as they were.
TEST_F(FrmVendedoresTest, BorrarOfASalespersonWithClientsSaysWhyAndDeletesNothing)
{
    const qint32 pedro = Id(QStringLiteral("Pedro"));
    Ejecutar(QStringLiteral("insert into Cliente (IdVendedor, Nombre) values (?, 'Cliente')"), {pedro});
    Elegir(QStringLiteral("Pedro"));
    m_mensajes.Responder(vbYes);
    w->mnuBorrar->trigger();
    EXPECT_EQ(m_mensajes.Textos(), (QStringList{"Confirma que desea borrar el Vendedor: Pedro",
                                                "No se puede borrar el Vendedor porque tiene Clientes asignados. "
                                                "Asigne sus Clientes a otro Vendedor antes de borrarlo"}));
    EXPECT_EQ(UltimoIcono(), Icono::Informacion);
    EXPECT_EQ(Id(QStringLiteral("Pedro")), pedro);
    EXPECT_EQ(Valor(QStringLiteral("select IdVendedor from Cliente")).toInt(), pedro);
    EXPECT_EQ(w->LsvLista->Count(), 4);
}

TEST_F(FrmVendedoresTest, PopupCommandsWithoutASelectedRowDoNothing)
{
    // Rows count from 1, so 0 stands for no selection. Both commands must then return quietly,
    // before any question or copy to tab 1.
    w->LsvLista->SetSelectedRow(0);
    w->mnuModificar->trigger();
    w->mnuBorrar->trigger();
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
    EXPECT_FALSE(w->SSTab->TabEnabled(1));
    EXPECT_EQ(Contar(QStringLiteral("Vendedores")), 4);
}

TEST_F(FrmVendedoresTest, TheRightButtonOpensThePopupOverAFilledListOnly)
{
    const QPoint punto = w->LsvLista->visualRect(w->LsvLista->model()->index(0, 0)).center();
    // The popup opens when the button is released, so a lone release is enough. The left button
    // goes first, as a popup already open would spoil that check.
    QTest::mouseRelease(w->LsvLista->viewport(), Qt::LeftButton, {}, punto);
    EXPECT_FALSE(w->mnuPopup->isVisible());
    QTest::mouseRelease(w->LsvLista->viewport(), Qt::RightButton, {}, punto);
    // The test can get here because the menu opens without waiting for a choice; a call that
    // blocked until the menu closed would hang the run.
    EXPECT_TRUE(w->mnuPopup->isVisible());
    w->mnuPopup->hide();

    QTest::keyClicks(w->TxtNombre, QStringLiteral("zz"));
    QTest::keyClick(w->TxtNombre, Qt::Key_Return);
    ASSERT_EQ(w->LsvLista->Count(), 0);
    // An empty list has no row to measure, so a fixed point near the corner is used.
    QTest::mouseRelease(w->LsvLista->viewport(), Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_FALSE(w->mnuPopup->isVisible());
}

// Typing by itself leaves the list at 4; the search waits for Return or the keypad's Enter. It
// ignores letter case, since "pe" finds Pedro and Perez, and it keeps the text in the box.
TEST_F(FrmVendedoresTest, EnterRunsTheQuickSearchAndOtherKeysDoNothing)
{
    QTest::keyClick(w->TxtNombre, Qt::Key_Return);
    EXPECT_EQ(w->LsvLista->Count(), 4) << "an empty box lists every salesperson";
    QTest::keyClicks(w->TxtNombre, QStringLiteral("pe"));
    EXPECT_EQ(w->LsvLista->Count(), 4);
    QTest::keyClick(w->TxtNombre, Qt::Key_Enter);
    EXPECT_EQ(Nombres(), (QStringList{"Pedro", "Perez"}));
    EXPECT_EQ(w->TxtNombre->Text(), QStringLiteral("pe"));
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(FrmVendedoresTest, HeaderClicksSortByTextAndEveryClickReversesTheDirection)
{
    ClickCabecera(7);
    const QStringList primera = Columna(7);
    ClickCabecera(7);
    const QStringList segunda = Columna(7);
    const QStringList ascendente = {"0", "10", "2,5", "9"}; // as text, 10 before 9
    const QStringList descendente = {"9", "2,5", "10", "0"};
    // Either direction may come first; what counts is that the second click gives the opposite. As
    // text "10" stands before "2,5" and "9", because the first characters decide.
    EXPECT_TRUE((primera == ascendente && segunda == descendente) || (primera == descendente && segunda == ascendente))
        << primera.join(QLatin1Char(' ')).toStdString();
    // The direction is shared by all the columns, so a click on another header reverses the last
    // one used. If the percentages ended descending, the names come out ascending, Ana first.
    const bool ultimaAscendente = segunda == ascendente;

    ClickCabecera(0);
    const QStringList nombres = Nombres();
    EXPECT_EQ(nombres, ultimaAscendente ? (QStringList{"Perez", "Pedro", "NINGUNO", "Ana"})
                                        : (QStringList{"Ana", "NINGUNO", "Pedro", "Perez"}));

    // A later save reloads the list in the chosen order.
    QTest::keyClicks(w->TxtNombre, QStringLiteral("Beto"));
    QTest::keyClicks(w->TxtPorcentajeComision, QStringLiteral("1"));
    QTest::mouseClick(w->cmdGuardar, Qt::LeftButton);
    EXPECT_EQ(Nombres(), ultimaAscendente ? (QStringList{"Perez", "Pedro", "NINGUNO", "Beto", "Ana"})
                                          : (QStringList{"Ana", "Beto", "NINGUNO", "Pedro", "Perez"}));
}

TEST_F(FrmVendedoresTest, HeaderClicksKeepTheOrderOfEqualNamesWhateverTheLetterCase)
{
    for (int i = 0; i < kNombresRepetidos.size(); ++i)
        Agregar(kNombresRepetidos.at(i), QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), 1);
    QTest::mouseClick(w->cmdLimpiar, Qt::LeftButton);
    // The four rows of the fixture are in the list along with the repeated names.
    ASSERT_EQ(w->LsvLista->Count(), kNombresRepetidos.size() + 4);
    ClickCabecera(1); // "CI": equal names stand in another order than the store's
    // The shared check does the clicking through this callback, which keeps it independent of how
    // this window finds its header.
    ComprobarClicsEnNombre(*w->LsvLista, [this] { ClickCabecera(0); });
}

TEST_F(FrmVendedoresTest, ExportingAnEmptyListShowsTheMessage)
{
    // The full list is exported first, as a contrast: that one names a dated file and shows the
    // reports folder once. The search for "zz" then empties the list, and the same button answers
    // with the notice instead.
    QTest::mouseClick(w->cmdExportarA, Qt::LeftButton);
    EXPECT_EQ(m_mensajes.Textos(),
              QStringList{QStringLiteral("Documento generado correctamente: 'Vendedores - ")
                          + QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral(".xls'")});
    EXPECT_EQ(mostradas, QStringList{CarpetaPrograma() + QStringLiteral("/Informes/")});
    m_mensajes.Limpiar();
    QTest::keyClicks(w->TxtNombre, QStringLiteral("zz"));
    QTest::keyClick(w->TxtNombre, Qt::Key_Return);
    QTest::mouseClick(w->cmdExportarA, Qt::LeftButton);
    EXPECT_EQ(m_mensajes.Textos(), QStringList{"No hay registros en la lista para exportar"});
    EXPECT_EQ(UltimoIcono(), Icono::Informacion);
}

TEST_F(FrmVendedoresTest, TheWindowDoesNotReloadWhenTheUserComesBack)
{
    // Inserted without the window knowing. The count staying at 4 shows that activation does not
    // read the table again, so a search or a selection in progress is not disturbed when the user
    // returns.
    Agregar(QStringLiteral("Tardio"), QStringLiteral("9"), 1);
    w->Form_Activate();
    EXPECT_EQ(w->LsvLista->Count(), 4);
}

// ---- a store that refuses: nothing confirmed, nothing thrown away ------------------------

class FrmVendedoresRechazoTest : public FrmVendedoresTest, public ::testing::WithParamInterface<CasoRechazo>
{
};

// Each case pairs one of the three writing commands with one way for the store to refuse it. The
// switch prepares the state that must survive, and the shared helper then triggers the command and
// does the checks.
TEST_P(FrmVendedoresRechazoTest, TheStoresErrorIsShownOnceAndNothingTypedIsLost)
{
    const auto [escritor, rechazo] = GetParam();
    // What the user typed before pressing the button; the percentage already carries the
    // user's separator, so that no box changes on its own.
    switch (escritor) {
    case Escritor::Guardar:
        QTest::keyClicks(w->TxtNombre, QStringLiteral("Zulma"));
        QTest::keyClicks(w->TxtCI, QStringLiteral("77"));
        QTest::keyClicks(w->TxtDireccion, QStringLiteral("Av. 1"));
        QTest::keyClicks(w->TxtTelefono1, QStringLiteral("11"));
        QTest::keyClicks(w->TxtPorcentajeComision, QStringLiteral("3,5"));
        QTest::keyClicks(w->TxtNota, QStringLiteral("una nota"));
        break;
    case Escritor::Modificar:
        // Loads tab 1 and changes three of its boxes, so a reload of the row after the error would
        // be visible as lost text.
        ModificarDesdeElPopup(QStringLiteral("Ana"));
        Escribir(w->TxtModTelefono1, QStringLiteral("999"));
        Escribir(w->TxtModPorcentajeComision, QStringLiteral("7,5"));
        QTest::keyClicks(w->TxtModNota, QStringLiteral(" y otra"));
        break;
    case Escritor::Borrar:
        // Typed on tab 0 meanwhile: a delete that went through would clear it.
        QTest::keyClicks(w->TxtCI, QStringLiteral("a medias"));
        // A salesperson without clients.
        Elegir(QStringLiteral("Pedro"));
        break;
    }
    // The three triggers go in the order save, modify, delete, and escritor tells the helper which
    // of them the case is about.
    PulsarRechazado(w, {w->cmdGuardar, w->CmdModificar, w->mnuBorrar}, escritor, rechazo, QStringLiteral("Vendedores"));
}

INSTANTIATE_TEST_SUITE_P(Escritores, FrmVendedoresRechazoTest, CasosDeRechazo(), NombreDelCaso);

// ---- two copies of the program on one database ----------------------------------------

const QString kVendedorBorrado = QStringLiteral("El Vendedor ya no existe: otro usuario lo borró.");

// Checks that looking for clients and deleting the salesperson act as one step: if another
// connection could write between them, its new client would point to a row that no longer exists.
TEST_F(FrmVendedoresTest, BorrarWhileAnotherCopySavesAClientOfTheSalespersonLeavesNoClientWithoutIt)
{
    const qint32 pedro = Id(QStringLiteral("Pedro"));
    Elegir(QStringLiteral("Pedro"));
    // The other copy saves a client of the salesperson between the program's test for clients and its delete.
    bool guardoLaOtra = false;
    // The callback runs as the delete statement starts, the latest moment at which the other copy
    // could slip in. It captures by reference, so the flag and the id must live until trigger()
    // has returned.
    AlEmpezar(QStringLiteral("delete"), [&] {
        guardoLaOtra =
            EnOtraCopia(QStringLiteral("insert into Cliente (IdVendedor, Nombre) values (?, 'Nuevo')"), {pedro});
    });
    w->mnuBorrar->trigger();

    // Counts clients whose salesperson is missing; the rule to keep is that there are none,
    // whichever of the two copies wins.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from Cliente where IdVendedor not in "
                                   "(select IdVendedor from Vendedores)"))
                  .toInt(),
              0);
    // The other copy's insert must be turned away, so by the time the delete begins the window
    // already keeps other writers out.
    EXPECT_FALSE(guardoLaOtra);
    EXPECT_EQ(Id(QStringLiteral("Pedro")), 0);
    EXPECT_EQ(Ultimo(), QStringLiteral("El Vendedor se borró correctamente"));
}

TEST_F(FrmVendedoresTest, ChangingOrDeletingASalespersonAnotherCopyDeletedSaysSoAndShowsTheListAsItStands)
{
    // "Modificar" of a salesperson that the other copy deleted after it was loaded.
    ModificarDesdeElPopup(QStringLiteral("Pedro"));
    // Deleted after tab 1 was filled, so the window finds out when it tries to save. It then
    // reloads the list and switches tab 1 off, since there is no row left to change.
    ASSERT_TRUE(
        EnOtraCopia(QStringLiteral("delete from Vendedores where IdVendedor = ?"), {Id(QStringLiteral("Pedro"))}));
    Escribir(w->TxtModTelefono1, QStringLiteral("555"));
    m_mensajes.Limpiar();
    QTest::mouseClick(w->CmdModificar, Qt::LeftButton);
    EXPECT_EQ(m_mensajes.Textos(), QStringList{kVendedorBorrado});
    EXPECT_EQ(UltimoIcono(), Icono::Informacion);
    EXPECT_EQ(Nombres(), (QStringList{"Ana", "NINGUNO", "Perez"}));
    EXPECT_FALSE(w->SSTab->TabEnabled(1));

    // "Borrar" of a salesperson that the other copy deleted first.
    ASSERT_TRUE(
        EnOtraCopia(QStringLiteral("delete from Vendedores where IdVendedor = ?"), {Id(QStringLiteral("Perez"))}));
    // Perez is still on show because nothing has reloaded the list since the other copy deleted
    // it; that is how a user would come to pick a row that has gone.
    Elegir(QStringLiteral("Perez"));
    m_mensajes.Limpiar();
    w->mnuBorrar->trigger();
    EXPECT_EQ(m_mensajes.Textos(), (QStringList{"Confirma que desea borrar el Vendedor: Perez", kVendedorBorrado}));
    EXPECT_EQ(Nombres(), (QStringList{"Ana", "NINGUNO"}));
}

// The two copies change different columns, the percentage there and the mobile number here, and
// the save is still refused whole: the changes are not merged. Celular keeps the seeded '3' and
// the other copy's percentage stays.
TEST_F(FrmVendedoresTest, ModificarOverAnotherCopysChangeStoresNothingAndShowsTheSalespersonAsItNowIs)
{
    const qint32 ana = Id(QStringLiteral("Ana"));
    ModificarDesdeElPopup(QStringLiteral("Ana"));
    ASSERT_TRUE(
        EnOtraCopia(QStringLiteral("update Vendedores set PorcentajeComision = 3 where IdVendedor = ?"), {ana}));
    Escribir(w->TxtModCelular, QStringLiteral("099"));
    m_mensajes.Limpiar();
    QTest::mouseClick(w->CmdModificar, Qt::LeftButton);

    EXPECT_EQ(m_mensajes.Textos(),
              QStringList{QStringLiteral("El Vendedor fue modificado por otro usuario. No se guardaron sus cambios: "
                                         "se muestran los datos actuales.")});
    EXPECT_EQ(Valor(QStringLiteral("select PorcentajeComision from Vendedores where IdVendedor = ?"), {ana}).toDouble(),
              3);
    EXPECT_EQ(Valor(QStringLiteral("select Celular from Vendedores where IdVendedor = ?"), {ana}).toString(),
              QStringLiteral("3"));
    EXPECT_EQ(w->SSTab->Tab(), 1);
    // Tab 1 stays current and is filled again from the table: the percentage goes from "2,5" to
    // the other copy's "3", and the typed "099" gives way to the stored "3". The user can then
    // repeat the change over the current data.
    EXPECT_EQ(w->TxtModPorcentajeComision->Text(), QStringLiteral("3"));
    EXPECT_EQ(w->TxtModCelular->Text(), QStringLiteral("3"));
}

} // namespace
