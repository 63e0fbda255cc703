/*
 * Drives the concepts window inside a real MDI frame with mostly simulated mouse and keyboard
 * input, then checks the fields, the list, the recorded message boxes and the Conceptos table. The
 * fixture registers the window factories and opens the frame; its helpers insert rows by SQL,
 * behind the window's back, so a test can tell what the window has loaded from what the table
 * holds. The usual path is to insert rows, open the window, select a row through the popup, act on
 * one of the two tabs and compare the results. The later tests make the store refuse a write, or
 * change a row through a second copy of the program while this window still shows the old one.
 */
#include "ChildWindow.h"
#include "ClsConceptos.h"
#include "FrmConceptos.h"
#include "ListView.h"
#include "MDIPrincipal.h"
#include "ModConexion.h"
#include "TabControl.h"
#include "TestSupport.h"
#include "TextBox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

// List rows count from 1 throughout these helpers and tests, as ListView's ItemText and SubItem
// take them; only the Qt model underneath counts from 0.
class FrmConceptosTest : public PruebaEnElMarco
{
protected:
    // Names BaseDePrueba's SetUp outright, so the class in between is skipped and the frame is
    // opened here, with this fixture's own windows.
    void SetUp() override
    {
        BaseDePrueba::SetUp();
        MDIPrincipal::Ventanas ventanas;
        // A factory is registered rather than an instance, so the frame can build the window again
        // after it has been closed.
        ventanas.formularios[MDIPrincipal::FrmConceptos] = [] { return new FrmConceptos; };
        // Another child window, to leave the concepts window and come back.
        ventanas.formularios[MDIPrincipal::FichaCliente] = [] {
            auto *otra = new ChildWindow;
            otra->setWindowTitle(QStringLiteral("Otra"));
            return otra;
        };
        // The table is moved into the frame, so both windows have to be registered before this
        // call.
        AbrirMarco(std::move(ventanas));
    }

    // Gives null if the frame hands back something other than a FrmConceptos. When the window is
    // already open the same instance comes back. Pending events are run first, so that activation
    // and focus have settled before the test looks.
    FrmConceptos *Abrir()
    {
        auto *w = qobject_cast<FrmConceptos *>(mdi->AbrirFormulario(MDIPrincipal::FrmConceptos));
        QApplication::processEvents();
        return w;
    }

    // Writes straight to the table, so an open window doesn't show the row until it reloads its
    // list. The key returned is the highest in the table, which is the new row's only as long as
    // each insert gets a key above the existing ones.
    qint32 Insertar(const QString &nombre, int comision)
    {
        Ejecutar(QStringLiteral("insert into Conceptos (Nombre, Comision) values (?, ?)"), {nombre, comision});
        return Valor(QStringLiteral("select max(IdConcepto) from Conceptos")).toInt();
    }

    // Name, "Si" or "No", and the key as text, for instance {"Cobro", "No", "2"}. The key comes
    // from the hidden third column, so comparing a whole row also proves which record it stands
    // for.
    QStringList Fila(FrmConceptos *w, int fila) const
    {
        return {w->LsvLista->ItemText(fila), w->LsvLista->SubItem(fila, 1), w->LsvLista->SubItem(fila, 2)};
    }

    // Takes a row from 1 and subtracts one for the model. The point is in viewport coordinates, so
    // clicks made with it must be sent to the list's viewport(), not to the list.
    QPoint CentroDeFila(FrmConceptos *w, int fila) const
    {
        return w->LsvLista->visualRect(w->LsvLista->model()->index(fila - 1, 0)).center();
    }

    // Selects a row with the left button and opens the popup over it with the right one.
    void PopupSobre(FrmConceptos *w, int fila)
    {
        // The left click sets the selection that the popup's commands act on later. The right
        // button needs only a release, since that is the event that opens the popup.
        QTest::mouseClick(w->LsvLista->viewport(), Qt::LeftButton, {}, CentroDeFila(w, fila));
        QTest::mouseRelease(w->LsvLista->viewport(), Qt::RightButton, {}, CentroDeFila(w, fila));
        // A failed ASSERT leaves this helper only; the test that called it carries on with its
        // next line.
        ASSERT_TRUE(w->mnuPopup->isVisible());
        // The popup took the activation; choosing from it gives it back to the frame.
        w->mnuPopup->hide();
        // QApplication::focusWidget() reports nothing while no window of the program is active, so
        // the wait is needed by the focus checks that follow in many tests.
        mdi->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
    }

    // What a freshly cleared window shows.
    void EsperarLimpia(FrmConceptos *w)
    {
        // Covers tab 0 and the state of the tabs. Tab 1's own fields are left out on purpose of
        // this check, because clearing the window doesn't empty them.
        EXPECT_EQ(w->TxtConcepto->Text(), QString());
        EXPECT_FALSE(w->chkComision->isChecked());
        // Tab 1 can be reached only while it holds a concept copied from the list, so a cleared
        // window has it disabled.
        EXPECT_FALSE(w->SSTab->TabEnabled(1));
        EXPECT_EQ(w->SSTab->Tab(), 0);
        EXPECT_EQ(QApplication::focusWidget(), w->TxtConcepto);
    }
};

TEST_F(FrmConceptosTest, ControlsCarryTheirNamesCaptionsAndLimits)
{
    FrmConceptos *w = Abrir();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Conceptos del Sistema"));
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(w->SSTab->count(), 2);
    EXPECT_EQ(w->SSTab->tabText(0), QStringLiteral("Agregar Conceptos"));
    EXPECT_EQ(w->SSTab->tabText(1), QStringLiteral("Modificar Conceptos"));
    // The controls are looked up by object name, so these strings must stay equal to the names set
    // in the window.
    for (const char *nombre : {"TxtConcepto", "TxtmodConcepto"}) {
        auto *caja = w->findChild<TextBox *>(QLatin1String(nombre));
        ASSERT_NE(caja, nullptr) << nombre;
        EXPECT_EQ(caja->MaxLength(), 50);
    }
    for (const char *nombre : {"chkComision", "ChkModComision"}) {
        auto *casilla = w->findChild<QCheckBox *>(QLatin1String(nombre));
        ASSERT_NE(casilla, nullptr) << nombre;
        EXPECT_EQ(casilla->text(), QStringLiteral("Calcular Comisión"));
    }
    ComprobarBotones(w, {{"CmdCancelar", "Cancelar", w->SSTab->widget(0)},
                         {"CmdGuardar", "Guardar", w->SSTab->widget(0)},
                         {"CmdModCancelar", "Cancelar", w->SSTab->widget(1)},
                         {"CmdModificar", "Modificar", w->SSTab->widget(1)}});
    ComprobarRotulos(w, {{"LblConcepto", QStringLiteral("Nombre del Concepto"), true},
                         {"LblModConcepto", QStringLiteral("Nombre del Concepto"), true}});

    ListView *lista = w->findChild<ListView *>(QStringLiteral("LsvLista"));
    // Ties the object name to the member: both have to lead to the same list.
    ASSERT_EQ(lista, w->LsvLista);
    EXPECT_EQ(lista->toolTip(), QStringLiteral("Click derecho para modificar o borrar"));
    ASSERT_EQ(lista->model()->columnCount(), 3);
    EXPECT_EQ(lista->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Conceptos Guardados"));
    EXPECT_EQ(lista->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Comisión"));
    EXPECT_EQ(lista->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("IdConcepto"));
    EXPECT_EQ(lista->columnWidth(0), 320);
    EXPECT_EQ(lista->columnWidth(1), 96);
    // Hidden but not removed: this column carries the key of each row, and the tests read it back
    // through SubItem(row, 2).
    EXPECT_TRUE(lista->isColumnHidden(2));

    ASSERT_NE(w->mnuPopup, nullptr);
    const auto acciones = w->mnuPopup->actions();
    // The separator counts as an action, hence three entries for two commands.
    ASSERT_EQ(acciones.size(), 3);
    EXPECT_EQ(acciones[0], w->mnuModificar);
    EXPECT_EQ(w->mnuModificar->text(), QStringLiteral("Modificar"));
    EXPECT_TRUE(acciones[1]->isSeparator());
    EXPECT_EQ(acciones[2], w->mnuBorrar);
    EXPECT_EQ(w->mnuBorrar->text(), QStringLiteral("Borrar"));
}

TEST_F(FrmConceptosTest, PlacesComeFromTheTwipsTable)
{
    FrmConceptos *w = Abrir();
    // Places are exact pixels, given as x, y, width and height. Moving or resizing a control means
    // changing its rectangle here too.
    EXPECT_EQ(w->SSTab->geometry(), QRect(24, 21, 421, 139));
    EXPECT_EQ(w->LsvLista->geometry(), QRect(27, 177, 419, 151));
    // On a tab, places count from the tab control's corner.
    const QPoint pagina = w->SSTab->widget(0)->mapTo(w->SSTab, QPoint(0, 0));
    // A control's geometry counts from its page, so the page's offset inside the tab control is
    // added before comparing. With a page at (2, 24), a box at (10, 33) would come out at (12,
    // 57).
    EXPECT_EQ(w->TxtConcepto->geometry().translated(pagina), QRect(12, 57, 271, 25));
    EXPECT_EQ(w->chkComision->geometry().translated(pagina), QRect(294, 57, 124, 19));
    EXPECT_EQ(w->CmdGuardar->geometry().translated(pagina), QRect(324, 99, 81, 24));
    const QPoint pagina1 = w->SSTab->widget(1)->mapTo(w->SSTab, QPoint(0, 0));
    // Tab 1's controls sit three pixels lower than those of tab 0: 60 against 57 for the box and
    // 102 against 99 for the button.
    EXPECT_EQ(w->TxtmodConcepto->geometry().translated(pagina1), QRect(12, 60, 271, 25));
    EXPECT_EQ(w->CmdModificar->geometry().translated(pagina1), QRect(324, 102, 81, 24));
    // Everything fits inside the window.
    for (QWidget *control : {static_cast<QWidget *>(w->SSTab), static_cast<QWidget *>(w->LsvLista)})
        EXPECT_TRUE(w->rect().contains(control->geometry())) << control->objectName().toStdString();
}

TEST_F(FrmConceptosTest, OpeningClearsTheWindowAndLoadsTheList)
{
    // Venta goes in first and gets the lower key, yet Cobro is expected in row 1: the list is
    // ordered by name, not by key.
    const qint32 venta = Insertar(QStringLiteral("Venta"), 1);
    const qint32 cobro = Insertar(QStringLiteral("Cobro"), 0);
    FrmConceptos *w = Abrir();
    EsperarLimpia(w);
    ASSERT_EQ(w->LsvLista->Count(), 2);
    EXPECT_EQ(Fila(w, 1), QStringList({QStringLiteral("Cobro"), QStringLiteral("No"), QString::number(cobro)}));
    EXPECT_EQ(Fila(w, 2), QStringList({QStringLiteral("Venta"), QStringLiteral("Si"), QString::number(venta)}));
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(FrmConceptosTest, TypingStopsAtFiftyCharacters)
{
    FrmConceptos *w = Abrir();
    // Sixty keys are sent to a box limited to fifty, so the last ten must be dropped without a
    // message.
    QTest::keyClicks(w->TxtConcepto, QString(60, QLatin1Char('a')));
    EXPECT_EQ(w->TxtConcepto->Text().size(), 50);
}

TEST_F(FrmConceptosTest, GuardarWithAnEmptyNameIsRefused)
{
    FrmConceptos *w = Abrir();
    Insertar(QStringLiteral("Venta"), 1); // not on show until the list is reloaded
    w->chkComision->setChecked(true);
    QTest::mouseClick(w->CmdGuardar, Qt::LeftButton);

    ASSERT_EQ(m_mensajes.Mensajes().size(), 1);
    EXPECT_EQ(m_mensajes.Mensajes()[0].texto, QStringLiteral("Debe ingresar un nombre de Concepto"));
    EXPECT_EQ(m_mensajes.Mensajes()[0].botones, Botones::OK);
    EXPECT_EQ(m_mensajes.Mensajes()[0].icono, Icono::Informacion);
    // The list still shows nothing while the table holds one row, which proves that the refusal
    // neither reloaded the list nor added a record.
    EXPECT_EQ(w->LsvLista->Count(), 0);
    EXPECT_TRUE(w->chkComision->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), w->TxtConcepto);
    EXPECT_EQ(Contar(QStringLiteral("Conceptos")), 1);
}

TEST_F(FrmConceptosTest, GuardarWithANameInUseDoesNothingVisible)
{
    // Venta is inserted before the window opens and Cobro after it. A list count of 1 at the end
    // therefore means no reload, and a table count of 2 means nothing was added.
    Insertar(QStringLiteral("Venta"), 0);
    FrmConceptos *w = Abrir();
    Insertar(QStringLiteral("Cobro"), 0);
    // Differs from the stored "Venta" only in case, so the test for a name in use has to ignore
    // case.
    QTest::keyClicks(w->TxtConcepto, QStringLiteral("VENTA"));
    w->chkComision->setChecked(true);
    QTest::mouseClick(w->CmdGuardar, Qt::LeftButton);

    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
    EXPECT_EQ(w->TxtConcepto->Text(), QStringLiteral("VENTA"));
    EXPECT_TRUE(w->chkComision->isChecked());
    EXPECT_EQ(w->LsvLista->Count(), 1);
    EXPECT_EQ(Contar(QStringLiteral("Conceptos")), 2);
}

// One concept to add: what is typed, whether the box is ticked, and the text expected in the
// list's second column.
struct CasoGuardar
{
    const char *nombre;
    bool comision;
    const char *columna;
};

TEST_F(FrmConceptosTest, GuardarAddsTheConceptAndClearsTheWindow)
{
    // The third name holds an apostrophe and double quotes, which must reach the table unchanged
    // instead of ending an SQL string early.
    const CasoGuardar casos[] = {
        {"Venta", true, "Si"},
        {"Cobro", false, "No"},
        {"D'Angelo \"el bueno\"", true, "Si"},
        {"   ", false, "No"}, // blanks are a name
    };
    // One window serves all the cases, so each case also relies on the previous save having
    // emptied the name and unticked the box.
    FrmConceptos *w = Abrir();
    for (const CasoGuardar &c : casos) {
        SCOPED_TRACE(c.nombre);
        m_mensajes.Limpiar();
        QTest::keyClicks(w->TxtConcepto, QString::fromUtf8(c.nombre));
        // A point 5 pixels from the left edge falls on the tick box itself, however wide the
        // control is compared with its caption.
        if (c.comision)
            QTest::mouseClick(w->chkComision, Qt::LeftButton, {}, QPoint(5, w->chkComision->height() / 2));
        EXPECT_EQ(w->chkComision->isChecked(), c.comision);
        QTest::mouseClick(w->CmdGuardar, Qt::LeftButton);

        ASSERT_EQ(m_mensajes.Textos(), QStringList({QStringLiteral("El concepto se agregó correctamente")}));
        EXPECT_EQ(m_mensajes.Mensajes()[0].icono, Icono::Informacion);
        EsperarLimpia(w);
        bool hallado = false;
        // The row is searched for by name because its number shifts as names are added: Venta is
        // row 1 after the first case, but row 2 once Cobro sorts ahead of it.
        for (int f = 1; f <= w->LsvLista->Count(); ++f) {
            if (w->LsvLista->ItemText(f) != QString::fromUtf8(c.nombre))
                continue;
            hallado = true;
            EXPECT_EQ(w->LsvLista->SubItem(f, 1), QLatin1String(c.columna));
        }
        EXPECT_TRUE(hallado);
        // Reads the flag back from the table as well, since the list alone could show a value that
        // was never stored.
        EXPECT_EQ(
            Valor(QStringLiteral("select Comision from Conceptos where Nombre = ?"), {QString::fromUtf8(c.nombre)})
                .toInt(),
            c.comision ? 1 : 0);
    }
    EXPECT_EQ(w->LsvLista->Count(), 4);
}

TEST_F(FrmConceptosTest, GuardarRefusedByTheDatabaseKeepsTheFields)
{
    FrmConceptos *w = Abrir();
    // The trigger makes SQLite abort the insert with this text, so the failure comes from the
    // database after the window's own checks have passed.
    Ejecutar(QStringLiteral("create trigger NoAgregar before insert on Conceptos begin "
                            "select raise(abort, 'Alta rechazada'); end"));
    QTest::keyClicks(w->TxtConcepto, QStringLiteral("Venta"));
    w->chkComision->setChecked(true);
    QTest::mouseClick(w->CmdGuardar, Qt::LeftButton);

    ASSERT_EQ(m_mensajes.Mensajes().size(), 1);
    // Looks for the trigger's text inside the message rather than an exact match, as the error may
    // carry other words around it.
    EXPECT_TRUE(m_mensajes.Mensajes()[0].texto.contains(QStringLiteral("Alta rechazada")));
    EXPECT_EQ(w->TxtConcepto->Text(), QStringLiteral("Venta"));
    EXPECT_TRUE(w->chkComision->isChecked());
    EXPECT_EQ(Contar(QStringLiteral("Conceptos")), 0);
}

TEST_F(FrmConceptosTest, PopupOpensOnlyOnARightReleaseOverANonEmptyList)
{
    FrmConceptos *w = Abrir();
    // An empty list has no row to aim at, so a fixed point near its top left corner is used.
    const QPoint punto(20, 10);
    QTest::mouseRelease(w->LsvLista->viewport(), Qt::RightButton, {}, punto);
    EXPECT_FALSE(w->mnuPopup->isVisible());

    Insertar(QStringLiteral("Venta"), 1);
    // Limpiar() reloads the list, which brings in the row just inserted; the popup needs a list
    // with something in it.
    w->Limpiar();
    // The same point with the left button must not open the popup, so it is the button that
    // decides and not the place.
    QTest::mouseRelease(w->LsvLista->viewport(), Qt::LeftButton, {}, CentroDeFila(w, 1));
    EXPECT_FALSE(w->mnuPopup->isVisible());
    QTest::mouseRelease(w->LsvLista->viewport(), Qt::RightButton, {}, CentroDeFila(w, 1));
    EXPECT_TRUE(w->mnuPopup->isVisible());
    w->mnuPopup->hide();
}

TEST_F(FrmConceptosTest, PopupModificarCopiesTheRowIntoTabOne)
{
    // Inserted in the opposite order to the list's, so row 1 is Cobro with the second key. Taking
    // the row number for the key would give Venta's.
    Insertar(QStringLiteral("Venta"), 1);
    const qint32 cobro = Insertar(QStringLiteral("Cobro"), 0);
    FrmConceptos *w = Abrir();
    // A ticked box on tab 1 from an earlier change is overwritten.
    w->ChkModComision->setChecked(true);
    PopupSobre(w, 1);
    // trigger() runs the command directly, which works although PopupSobre has already hidden the
    // menu.
    w->mnuModificar->trigger();

    EXPECT_TRUE(w->SSTab->TabEnabled(1));
    EXPECT_EQ(w->SSTab->Tab(), 1);
    EXPECT_EQ(w->TxtmodConcepto->Text(), QStringLiteral("Cobro"));
    EXPECT_FALSE(w->ChkModComision->isChecked());
    // Position 5 is the end of "Cobro", so whatever the user types next is appended to the name.
    EXPECT_EQ(w->TxtmodConcepto->cursorPosition(), 5);
    EXPECT_EQ(QApplication::focusWidget(), w->TxtmodConcepto);
    // The key is read through the class, not the instance: it is kept outside any one window.
    EXPECT_EQ(FrmConceptos::IdConceptoModificar(), cobro);

    // Again from tab 1: the new row replaces the one held.
    PopupSobre(w, 2);
    w->mnuModificar->trigger();
    EXPECT_EQ(w->TxtmodConcepto->Text(), QStringLiteral("Venta"));
    EXPECT_TRUE(w->ChkModComision->isChecked());
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(FrmConceptosTest, ModificarWithAnEmptyNameIsRefusedOnTabOne)
{
    Insertar(QStringLiteral("Venta"), 1);
    FrmConceptos *w = Abrir();
    PopupSobre(w, 1);
    w->mnuModificar->trigger();
    // Replaces what the row copied into the box with an empty name.
    Escribir(w->TxtmodConcepto, QString());
    QTest::mouseClick(w->CmdModificar, Qt::LeftButton);

    // Texts are compared exactly, and this one writes "concepto" in lower case where the refusal
    // on tab 0 writes "Concepto".
    EXPECT_EQ(m_mensajes.Textos(), QStringList({QStringLiteral("Debe ingresar un nombre de concepto")}));
    EXPECT_EQ(m_mensajes.Mensajes()[0].icono, Icono::Informacion);
    EXPECT_EQ(w->SSTab->Tab(), 1);
    EXPECT_TRUE(w->SSTab->TabEnabled(1));
    EXPECT_EQ(QApplication::focusWidget(), w->TxtmodConcepto);
    EXPECT_EQ(Valor(QStringLiteral("select Nombre from Conceptos")).toString(), QStringLiteral("Venta"));
}

TEST_F(FrmConceptosTest, ModificarChangesNameAndFlagThenClears)
{
    const qint32 venta = Insertar(QStringLiteral("Venta"), 1);
    FrmConceptos *w = Abrir();
    PopupSobre(w, 1);
    w->mnuModificar->trigger();
    // The cursor was left at the end of "Venta", so these keys produce "Venta a plazo".
    QTest::keyClicks(w->TxtmodConcepto, QStringLiteral(" a plazo"));
    w->ChkModComision->setChecked(false);
    QTest::mouseClick(w->CmdModificar, Qt::LeftButton);

    EXPECT_EQ(m_mensajes.Textos(), QStringList({QStringLiteral("El concepto se modificó correctamente")}));
    EsperarLimpia(w);
    ASSERT_EQ(w->LsvLista->Count(), 1);
    // The key is still the one Venta was given, so the record was updated in place and not deleted
    // and added again.
    EXPECT_EQ(Fila(w, 1), QStringList({QStringLiteral("Venta a plazo"), QStringLiteral("No"), QString::number(venta)}));
}

// A stored concept and the change made to it. The test clicks the box exactly once, so marcar must
// be the opposite of comision.
struct CasoMarca
{
    const char *nombre;
    int comision;
    bool marcar;
    const char *columna;
};

TEST_F(FrmConceptosTest, ModificarSavesTheFlagOfTabOne)
{
    // Tab 0's box stays unticked throughout: only tab 1's box may decide the flag.
    const CasoMarca casos[] = {{"Cobro", 0, true, "Si"}, {"Venta", 1, false, "No"}};
    for (const CasoMarca &c : casos)
        Insertar(QLatin1String(c.nombre), c.comision);
    FrmConceptos *w = Abrir();
    for (const CasoMarca &c : casos) {
        SCOPED_TRACE(c.nombre);
        m_mensajes.Limpiar();
        // Row numbers follow name order, and stay valid for the second case because the first
        // changes only the flag, not the name.
        const int fila = QLatin1String(c.nombre) == QLatin1String("Cobro") ? 1 : 2;
        PopupSobre(w, fila);
        w->mnuModificar->trigger();
        ASSERT_EQ(w->ChkModComision->isChecked(), c.comision == 1);
        QTest::mouseClick(w->ChkModComision, Qt::LeftButton, {}, QPoint(5, w->ChkModComision->height() / 2));
        ASSERT_EQ(w->ChkModComision->isChecked(), c.marcar);
        // Guards the premise of the test: were tab 0's box ticked too, saving from the wrong box
        // could go unnoticed in the first case.
        ASSERT_FALSE(w->chkComision->isChecked());
        QTest::mouseClick(w->CmdModificar, Qt::LeftButton);

        EXPECT_EQ(m_mensajes.Textos(), QStringList({QStringLiteral("El concepto se modificó correctamente")}));
        EXPECT_EQ(w->LsvLista->SubItem(fila, 1), QLatin1String(c.columna));
        EXPECT_EQ(
            Valor(QStringLiteral("select Comision from Conceptos where Nombre = ?"), {QLatin1String(c.nombre)}).toInt(),
            c.marcar ? 1 : 0);
    }
}

TEST_F(FrmConceptosTest, ModificarChangesTheConceptCopiedNotTheRowSelectedLater)
{
    const qint32 cobro = Insertar(QStringLiteral("Cobro"), 0);
    const qint32 venta = Insertar(QStringLiteral("Venta"), 1);
    FrmConceptos *w = Abrir();
    PopupSobre(w, 1);
    w->mnuModificar->trigger();
    // Choosing another row in the list does not change which concept tab 1 holds.
    QTest::mouseClick(w->LsvLista->viewport(), Qt::LeftButton, {}, CentroDeFila(w, 2));
    // Makes sure the selection really moved to Venta; otherwise the test would pass without
    // proving anything.
    ASSERT_EQ(w->LsvLista->SelectedRow(), 2);
    Escribir(w->TxtmodConcepto, QStringLiteral("Cobranza"));
    QTest::mouseClick(w->CmdModificar, Qt::LeftButton);

    EXPECT_EQ(m_mensajes.Textos(), QStringList({QStringLiteral("El concepto se modificó correctamente")}));
    // Both records are read by key: Cobro, copied into tab 1, has the new name, and Venta,
    // selected at the time of saving, is untouched.
    EXPECT_EQ(Valor(QStringLiteral("select Nombre from Conceptos where IdConcepto = ?"), {cobro}).toString(),
              QStringLiteral("Cobranza"));
    EXPECT_EQ(Valor(QStringLiteral("select Nombre from Conceptos where IdConcepto = ?"), {venta}).toString(),
              QStringLiteral("Venta"));
}

TEST_F(FrmConceptosTest, HeaderClicksLeaveTheListInNameOrder)
{
    Insertar(QStringLiteral("Venta"), 0);
    // Ajuste is the only one with the flag set, so sorting by the second column from "No" to "Si"
    // would put it last instead of first.
    Insertar(QStringLiteral("Ajuste"), 1);
    Insertar(QStringLiteral("Cobro"), 0);
    FrmConceptos *w = Abrir();
    QHeaderView *cabecera = w->LsvLista->header();
    // The second column is clicked twice, with the first in between, so a sort that is set off or
    // reversed by a click would show up.
    for (int columna : {1, 0, 1}) {
        // Aims at the middle of the header section. With widths of 320 and 96 and no scrolling,
        // that is x = 160 for the first column and 320 + 48 = 368 for the second.
        const QPoint punto(cabecera->sectionViewportPosition(columna) + cabecera->sectionSize(columna) / 2,
                           cabecera->height() / 2);
        QTest::mouseClick(cabecera->viewport(), Qt::LeftButton, {}, punto);
        QStringList nombres;
        for (int f = 1; f <= w->LsvLista->Count(); ++f)
            nombres.append(w->LsvLista->ItemText(f));
        EXPECT_EQ(nombres, QStringList({QStringLiteral("Ajuste"), QStringLiteral("Cobro"), QStringLiteral("Venta")}))
            << "after a click on column " << columna;
    }
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(FrmConceptosTest, ModificarAcceptsAnotherConceptsName)
{
    Insertar(QStringLiteral("Venta"), 1);
    const qint32 cobro = Insertar(QStringLiteral("Cobro"), 0);
    FrmConceptos *w = Abrir();
    PopupSobre(w, 1);
    w->mnuModificar->trigger();
    // Adding a concept under a name in use is refused, but changing one to such a name is
    // accepted, so two records may end up sharing a name.
    Escribir(w->TxtmodConcepto, QStringLiteral("Venta"));
    QTest::mouseClick(w->CmdModificar, Qt::LeftButton);

    EXPECT_EQ(m_mensajes.Textos(), QStringList({QStringLiteral("El concepto se modificó correctamente")}));
    // Has to ask by key, as the name now matches two records.
    EXPECT_EQ(Valor(QStringLiteral("select Nombre from Conceptos where IdConcepto = ?"), {cobro}).toString(),
              QStringLiteral("Venta"));
    EXPECT_EQ(w->LsvLista->Count(), 2);
}

TEST_F(FrmConceptosTest, ModificarRefusedByTheDatabaseKeepsTabOne)
{
    Insertar(QStringLiteral("Venta"), 1);
    FrmConceptos *w = Abrir();
    Ejecutar(QStringLiteral("create trigger NoCambiar before update on Conceptos begin "
                            "select raise(abort, 'Cambio rechazado'); end"));
    PopupSobre(w, 1);
    w->mnuModificar->trigger();
    Escribir(w->TxtmodConcepto, QStringLiteral("Otra"));
    QTest::mouseClick(w->CmdModificar, Qt::LeftButton);

    ASSERT_EQ(m_mensajes.Mensajes().size(), 1);
    EXPECT_TRUE(m_mensajes.Mensajes()[0].texto.contains(QStringLiteral("Cambio rechazado")));
    EXPECT_EQ(w->SSTab->Tab(), 1);
    EXPECT_EQ(w->TxtmodConcepto->Text(), QStringLiteral("Otra"));
    // The list keeps the stored name while tab 1 keeps the rejected one, so the user can correct
    // it and try again.
    EXPECT_EQ(w->LsvLista->ItemText(1), QStringLiteral("Venta"));
}

TEST_F(FrmConceptosTest, InChangingTabZeroStillSaves)
{
    Insertar(QStringLiteral("Venta"), 1);
    FrmConceptos *w = Abrir();
    PopupSobre(w, 1);
    w->mnuModificar->trigger();
    // The user goes back to tab 0; tab 1 keeps its contents meanwhile.
    QTest::mouseClick(w->SSTab->tabBar(), Qt::LeftButton, {}, w->SSTab->tabBar()->tabRect(0).center());
    EXPECT_EQ(w->SSTab->Tab(), 0);
    EXPECT_TRUE(w->SSTab->TabEnabled(1));
    EXPECT_EQ(w->TxtmodConcepto->Text(), QStringLiteral("Venta"));
    QTest::keyClicks(w->TxtConcepto, QStringLiteral("Cobro"));
    QTest::mouseClick(w->CmdGuardar, Qt::LeftButton);
    EXPECT_EQ(m_mensajes.Textos(), QStringList({QStringLiteral("El concepto se agregó correctamente")}));
    // A save on tab 0 clears the whole window, so the change that was pending on tab 1 is dropped
    // and that tab is disabled.
    EsperarLimpia(w);
    EXPECT_EQ(w->LsvLista->Count(), 2);
}

TEST_F(FrmConceptosTest, BothCancelButtonsClear)
{
    Insertar(QStringLiteral("Venta"), 1);
    FrmConceptos *w = Abrir();
    for (QPushButton *cancelar : {w->CmdCancelar, w->CmdModCancelar}) {
        SCOPED_TRACE(cancelar->objectName().toStdString());
        PopupSobre(w, 1);
        w->mnuModificar->trigger();
        // "Modificar" leaves tab 1 in front, but CmdCancelar lives on tab 0, so that tab is
        // brought forward before its button can be clicked.
        if (cancelar == w->CmdCancelar)
            w->SSTab->SetTab(0);
        QTest::keyClicks(w->TxtConcepto, QStringLiteral("a medias"));
        w->chkComision->setChecked(true);
        // The prefix sorts these names after Venta, so row 1 is still Venta on the second round.
        // They also reveal the reload: the final count of 3 is Venta plus one row per button.
        Insertar(QStringLiteral("Zeta ") + cancelar->objectName(), 0);
        QTest::mouseClick(cancelar, Qt::LeftButton);
        EsperarLimpia(w);
        // Tab 1 keeps its fields until the next "Modificar" overwrites them.
        EXPECT_EQ(w->TxtmodConcepto->Text(), QStringLiteral("Venta"));
    }
    EXPECT_EQ(w->LsvLista->Count(), 3);
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(FrmConceptosTest, BorrarAnsweredNoChangesNothing)
{
    Insertar(QStringLiteral("Venta"), 1);
    Insertar(QStringLiteral("Cobro"), 0);
    FrmConceptos *w = Abrir();
    Insertar(QStringLiteral("Ajuste"), 0); // would show on a reload
    // Row 2 is Venta as the window loaded it. The Ajuste added behind its back isn't in the list,
    // so it doesn't shift the numbers.
    PopupSobre(w, 2);
    // The answer has to be set beforehand, because the question is asked and answered while
    // trigger() is still running.
    m_mensajes.Responder(vbNo);
    w->mnuBorrar->trigger();

    ASSERT_EQ(m_mensajes.Mensajes().size(), 1);
    EXPECT_EQ(m_mensajes.Mensajes()[0].texto, QStringLiteral("Confirma que desea borrar el Concepto: Venta"));
    EXPECT_EQ(m_mensajes.Mensajes()[0].botones, Botones::SiNo);
    EXPECT_EQ(m_mensajes.Mensajes()[0].icono, Icono::Pregunta);
    EXPECT_EQ(w->LsvLista->Count(), 2);
    EXPECT_EQ(Contar(QStringLiteral("Conceptos")), 3);
}

TEST_F(FrmConceptosTest, BorrarAnsweredYesRemovesTheRow)
{
    Insertar(QStringLiteral("Venta"), 1);
    const qint32 cobro = Insertar(QStringLiteral("Cobro"), 0);
    FrmConceptos *w = Abrir();
    PopupSobre(w, 2);
    m_mensajes.Responder(vbYes);
    w->mnuBorrar->trigger();

    // The order matters: first the question, naming the concept, and then the confirmation once
    // the row is gone.
    EXPECT_EQ(m_mensajes.Textos(), QStringList({QStringLiteral("Confirma que desea borrar el Concepto: Venta"),
                                                QStringLiteral("El Concepto se borró correctamente")}));
    EXPECT_EQ(m_mensajes.Mensajes()[1].icono, Icono::Informacion);
    EsperarLimpia(w);
    ASSERT_EQ(w->LsvLista->Count(), 1);
    EXPECT_EQ(Fila(w, 1), QStringList({QStringLiteral("Cobro"), QStringLiteral("No"), QString::number(cobro)}));
}

TEST_F(FrmConceptosTest, BorrarRefusedByTheDatabaseShowsOnlyTheError)
{
    Insertar(QStringLiteral("Venta"), 1);
    FrmConceptos *w = Abrir();
    Ejecutar(QStringLiteral("create trigger NoBorrar before delete on Conceptos begin "
                            "select raise(abort, 'Baja rechazada'); end"));
    PopupSobre(w, 1);
    // No answer is set here, yet the delete is expected to reach the trigger, so the test relies
    // on the recorder's default answer counting as yes.
    w->mnuBorrar->trigger();

    // Two messages, the question and the error: the confirmation of a delete must not appear.
    ASSERT_EQ(m_mensajes.Mensajes().size(), 2);
    EXPECT_TRUE(m_mensajes.Mensajes()[1].texto.contains(QStringLiteral("Baja rechazada")));
    EXPECT_EQ(w->LsvLista->Count(), 1);
    EXPECT_EQ(Contar(QStringLiteral("Conceptos")), 1);
}

TEST_F(FrmConceptosTest, PopupCommandsWithoutASelectedRowDoNothing)
{
    Insertar(QStringLiteral("Venta"), 1);
    FrmConceptos *w = Abrir();
    // Row 0 means no selection, since rows count from 1.
    w->LsvLista->SetSelectedRow(0);
    ASSERT_EQ(w->LsvLista->SelectedRow(), 0);
    w->mnuModificar->trigger();
    w->mnuBorrar->trigger();
    EXPECT_FALSE(w->SSTab->TabEnabled(1));
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
    EXPECT_EQ(Contar(QStringLiteral("Conceptos")), 1);
}

TEST_F(FrmConceptosTest, ComingBackFromAnotherWindowClearsEvenAChangeInProgress)
{
    Insertar(QStringLiteral("Venta"), 1);
    FrmConceptos *w = Abrir();
    PopupSobre(w, 1);
    w->mnuModificar->trigger();
    // Leaves a change half done on both tabs: tab 1 holds Venta and is still enabled, while tab 0
    // gets a name and a tick.
    w->SSTab->SetTab(0);
    QTest::keyClicks(w->TxtConcepto, QStringLiteral("a medias"));
    w->chkComision->setChecked(true);
    Insertar(QStringLiteral("Cobro"), 0);

    mdi->AbrirFormulario(MDIPrincipal::FichaCliente);
    QApplication::processEvents();
    // The frame must bring back the window already open instead of building a second one, or the
    // clean state would prove nothing.
    ASSERT_EQ(Abrir(), w);

    EsperarLimpia(w);
    // Cobro was added while the window was open, so seeing it shows that coming back also reloads
    // the list.
    EXPECT_EQ(w->LsvLista->Count(), 2);
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(FrmConceptosTest, TheKeyToChangeOutlivesTheWindow)
{
    const qint32 cobro = Insertar(QStringLiteral("Cobro"), 0);
    FrmConceptos *w = Abrir();
    PopupSobre(w, 1);
    w->mnuModificar->trigger();
    ASSERT_EQ(FrmConceptos::IdConceptoModificar(), cobro);

    AreaDe(*mdi)->activeSubWindow()->close();
    // Closing only schedules the window's destruction. The deferred delete is forced through here,
    // so that the frame has let go of the window before Abrir() asks for another.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(mdi->Abierto(MDIPrincipal::FrmConceptos), nullptr);
    FrmConceptos *otra = Abrir();
    ASSERT_NE(otra, nullptr);
    EsperarLimpia(otra);
    // The new window starts with tab 1 disabled, yet the key chosen in the old one is still held,
    // as it belongs to the class.
    EXPECT_EQ(FrmConceptos::IdConceptoModificar(), cobro);
}

// ---- a store that refuses: nothing confirmed, nothing thrown away ------------------------

class FrmConceptosRechazoTest : public FrmConceptosTest, public ::testing::WithParamInterface<CasoRechazo>
{
};

// Runs once per pair of writer and kind of refusal; the writer decides what is prepared before the
// button or command is used.
TEST_P(FrmConceptosRechazoTest, TheStoresErrorIsShownOnceAndNothingTypedIsLost)
{
    const auto [escritor, rechazo] = GetParam();
    Insertar(QStringLiteral("Venta"), 1);
    Insertar(QStringLiteral("Cobro"), 0);
    FrmConceptos *w = Abrir();
    // What the user typed before pressing the button (after the popup, whose closing
    // activates the window again and clears it).
    switch (escritor) {
    case Escritor::Guardar:
        QTest::keyClicks(w->TxtConcepto, QStringLiteral("Ajuste"));
        w->chkComision->setChecked(true);
        break;
    case Escritor::Modificar:
        // Row 1 is Cobro, stored without the flag. Both the name and the box are then changed, so
        // losing either one would show.
        PopupSobre(w, 1);
        w->mnuModificar->trigger();
        Escribir(w->TxtmodConcepto, QStringLiteral("Cobranza"));
        w->ChkModComision->setChecked(true);
        break;
    case Escritor::Borrar:
        // Row 2 is Venta, the concept the delete will try to remove.
        PopupSobre(w, 2);
        // Typed on tab 0 meanwhile: a delete that went through would clear it.
        QTest::keyClicks(w->TxtConcepto, QStringLiteral("a medias"));
        w->chkComision->setChecked(true);
        break;
    }
    PulsarRechazado(w, {w->CmdGuardar, w->CmdModificar, w->mnuBorrar}, escritor, rechazo, QStringLiteral("Conceptos"));
}

// Without its table the name test answers as for a name in use, before any insert is tried.
INSTANTIATE_TEST_SUITE_P(Escritores, FrmConceptosRechazoTest,
                         CasosDeRechazo({{Escritor::Guardar, BaseDePrueba::Rechazo::SinTabla}}), NombreDelCaso);

TEST_F(FrmConceptosTest, GuardarWithoutTheTableIsRefusedSilentlyAndKeepsWhatWasTyped)
{
    Insertar(QStringLiteral("Venta"), 1);
    FrmConceptos *w = Abrir();
    QTest::keyClicks(w->TxtConcepto, QStringLiteral("Ajuste"));
    w->chkComision->setChecked(true);
    // A snapshot of what the window shows, taken after typing and before the refusal, so that any
    // change to it afterwards is caught.
    const std::string antes = LoQueSeVe(w);
    Rechazar(Rechazo::SinTabla, QStringLiteral("Conceptos"), QStringLiteral("insert"));
    QTest::mouseClick(w->CmdGuardar, Qt::LeftButton);
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty()) << m_mensajes.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(LoQueSeVe(w), antes);
    // Even when the query fails, the shared recordset must be left closed for whoever uses it
    // next.
    EXPECT_EQ(Registros().State(), adStateClosed);
    // The table has to be made available again before its rows can be counted.
    Permitir();
    EXPECT_EQ(Contar(QStringLiteral("Conceptos")), 1);
}

// ---- two copies of the program on one database ----------------------------------------

TEST_F(FrmConceptosTest, ChangingOrDeletingAConceptAnotherCopyDeletedSaysSoAndShowsTheListAsItStands)
{
    const QString borrado = QStringLiteral("El Concepto ya no existe: otro usuario lo borró.");
    // The three names are already in alphabetical order, so they load as rows 1, 2 and 3.
    const qint32 cobro = Insertar(QStringLiteral("Cobro"), 0);
    const qint32 factura = Insertar(QStringLiteral("Factura"), 1);
    const qint32 venta = Insertar(QStringLiteral("Venta"), 1);
    FrmConceptos *w = Abrir();

    // "Modificar" of a concept that the other copy deleted after it was loaded.
    PopupSobre(w, 1);
    w->mnuModificar->trigger();
    // Deletes the record from outside while tab 1 holds a copy of it; the window learns of this
    // only when it tries to save.
    ASSERT_TRUE(EnOtraCopia(QStringLiteral("delete from Conceptos where IdConcepto = ?"), {cobro}));
    Escribir(w->TxtmodConcepto, QStringLiteral("Cobranza"));
    QTest::mouseClick(w->CmdModificar, Qt::LeftButton);
    EXPECT_EQ(m_mensajes.Textos(), QStringList{borrado});
    EXPECT_EQ(m_mensajes.Mensajes().last().icono, Icono::Informacion);
    // The failed save reloads the list, leaving Factura and Venta, and disables tab 1 because its
    // concept no longer exists.
    ASSERT_EQ(w->LsvLista->Count(), 2);
    EXPECT_EQ(Fila(w, 1), (QStringList{"Factura", "Si", QString::number(factura)}));
    EXPECT_FALSE(w->SSTab->TabEnabled(1));
    EXPECT_EQ(Contar(QStringLiteral("Conceptos")), 2);

    // "Borrar" of a concept that the other copy deleted first.
    ASSERT_TRUE(EnOtraCopia(QStringLiteral("delete from Conceptos where IdConcepto = ?"), {venta}));
    // Row 2 is still Venta: the list was last loaded before the second delete, so the window goes
    // on offering a record the table has lost.
    PopupSobre(w, 2);
    m_mensajes.Limpiar();
    w->mnuBorrar->trigger();
    // The question is asked first all the same, since the missing record is noticed only when the
    // delete is carried out.
    EXPECT_EQ(m_mensajes.Textos(), (QStringList{"Confirma que desea borrar el Concepto: Venta", borrado}));
    ASSERT_EQ(w->LsvLista->Count(), 1);
    EXPECT_EQ(w->LsvLista->ItemText(1), QStringLiteral("Factura"));
}

TEST_F(FrmConceptosTest, ModificarOverAnotherCopysChangeStoresNothingAndShowsTheConceptAsItNowIs)
{
    const qint32 venta = Insertar(QStringLiteral("Venta"), 1);
    FrmConceptos *w = Abrir();
    PopupSobre(w, 1);
    w->mnuModificar->trigger();
    // The other copy changes the flag while this user changes the name. That still counts as a
    // conflict, although the two edits touch different fields.
    ASSERT_TRUE(EnOtraCopia(QStringLiteral("update Conceptos set Comision = 0 where IdConcepto = ?"), {venta}));
    Escribir(w->TxtmodConcepto, QStringLiteral("Venta contado"));
    QTest::mouseClick(w->CmdModificar, Qt::LeftButton);

    EXPECT_EQ(m_mensajes.Textos(),
              QStringList{QStringLiteral("El Concepto fue modificado por otro usuario. No se guardaron sus cambios: "
                                         "se muestran los datos actuales.")});
    // Joins name and flag into one string, so a single comparison shows that the other copy's flag
    // stands and the name typed here was not stored.
    EXPECT_EQ(Valor(QStringLiteral("select Nombre || '|' || Comision from Conceptos")).toString(),
              QStringLiteral("Venta|0"));
    EXPECT_EQ(Fila(w, 1), (QStringList{"Venta", "No", QString::number(venta)}));
    // Unlike the deleted concept, this one still exists, so tab 1 stays in front with the current
    // data: "Venta contado" gives way to "Venta" and the box is unticked.
    EXPECT_EQ(w->SSTab->Tab(), 1);
    EXPECT_EQ(w->TxtmodConcepto->Text(), QStringLiteral("Venta"));
    EXPECT_FALSE(w->ChkModComision->isChecked());
}

} // namespace
