/*
 * Drives the current-account window inside its main frame as a user would, with clicks, keys and
 * menu triggers, and checks the widgets, the recorded messages and the database rows. The fixture
 * prepares the database and the frame under comma settings; a test then usually seeds data, opens
 * the window with Abrir and works through the pointer w, which the driving helpers share. So Abrir
 * has to run before a helper that touches a widget, and seeding before Abrir where the lists
 * filled at opening must show the data. Movements go from the entry boxes through "Ok", which
 * computes balance and commission, to a save, and come back through the list. Two parameterised
 * fixtures repeat work with the other decimal separator and with a store that refuses to write.
 */
#include "AppError.h"
#include "CCorriente.h"
#include "CambiarDecimal.h"
#include "ClsCCorriente.h"
#include "ClsExcel.h"
#include "DropDown.h"
#include "Etiquetas.h"
#include "LibroLeido.h"
#include "ListView.h"
#include "MDIPrincipal.h"
#include "ModAbrirManual.h"
#include "ModConexion.h"
#include "Numeros.h"
#include "Plataforma.h"
#include "TabControl.h"
#include "TestSupport.h"
#include "TextBox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

#include <functional>
#include <memory>
#include <vector>

namespace {

// The salesperson a new database already holds under id 1: Sembrar gives that id a client without
// inserting it first. The window goes back to this entry on opening and on "Limpiar", so comparing
// with it tells whether a reset took place.
const QString kNinguno = QStringLiteral("NINGUNO");
const QString kSinNombre = QStringLiteral("Debe ingresar o seleccionar el Nombre del Cliente");
// The field texts serve both tabs, because "Guardar" and "Modificar" answer the same bad field
// with the same wording. They are compared whole, so a changed accent or quote in the window's
// message fails the tests of both buttons.
const QString kComprobante = QStringLiteral("Debe ingresar el campo 'Comprobante'");
const QString kDebe = QStringLiteral("Debe ingresar el campo 'Debe' (debe ser un valor numérico)");
const QString kHaber = QStringLiteral("Debe ingresar el campo 'Haber' (debe ser un valor numérico)");
// Expected in more cases than an empty balance box: also when an amount was changed after "Ok",
// when an amount still carries the separator that "Ok" would replace, and when the VAT box was
// switched after "Ok".
const QString kSaldo = QStringLiteral("Debe hacer click en el botón 'Ok' para que se calcule el campo 'Saldo'");
const QString kGuardado = QStringLiteral("El movimiento de la Cuenta Corriente se guardo correctamente");
const QString kSinConcepto = QStringLiteral("Debe seleccionar el Concepto antes de realizar la cuenta");

// Builds the whole text expected for a client that the list still offers but the table no longer
// holds. The line break in the middle belongs to the message and is compared with the rest.
QString NoExiste(const QString &nombre)
{
    return QStringLiteral("El Nombre de cliente '") + nombre
           + QStringLiteral("' no existe. Debe ingresarlo en la ficha de clientes o para \r\nsu seguridad "
                            "selecciiónelo y no lo escriba");
}

// A function and not a constant, so that the day is read when an expectation runs, close to the
// moment the window fills in its own default dates.
QDate Hoy()
{
    return QDate::currentDate();
}

// GoogleTest makes a new instance for each test, so the window pointer and the seeded ids start
// again at null and 0. An ASSERT_ inside a helper returns from that helper alone: the test that
// called it goes on with the failure recorded. The helpers that use ASSERT_ return void because
// the macro demands it.
class FrmCCorrienteTest : public PruebaEnElMarco
{
protected:
    void SetUp() override
    {
        BaseDePrueba::SetUp();
        // The default locale belongs to the whole process. It is kept before UsarComa replaces it
        // and put back in TearDown, or a test that ended under English settings would hand them on
        // to the next one.
        m_localeAnterior = QLocale();
        UsarComa();
        MDIPrincipal::Ventanas ventanas;
        // The frame gets factories, not windows: the lambda runs when AbrirFormulario needs the
        // form. Tests can therefore seed the database after SetUp and still have the window read
        // that data when it opens.
        ventanas.formularios[MDIPrincipal::CCorriente] = [] { return new CCorriente; };
        // Another child window to leave the ledger for and come back.
        ventanas.formularios[MDIPrincipal::FrmConceptos] = [] { return new ChildWindow; };
        // Comes last, so the frame is built with the base set up, the separator settings in force
        // and both factories in place.
        AbrirMarco(std::move(ventanas));
    }

    void TearDown() override
    {
        // The frame is released before the separator reader and the locale change back, so the
        // window under test does not see the settings switch under it.
        mdi.reset();
        EstablecerLectorSeparadorMonetario({});
        QLocale::setDefault(m_localeAnterior);
        // Runs after each test of this fixture. A path of the window that leaves the shared
        // recordset open, for example when an error cuts a handler short, fails here even if the
        // test's own expectations held.
        EXPECT_EQ(Registros().State(), adStateClosed);
        PruebaEnElMarco::TearDown();
    }

    static void UsarComa()
    {
        // Two settings decide how amounts look: the default QLocale and the reader of the monetary
        // separator. They are switched together so that the texts the window writes and the
        // separator "Ok" brings into the boxes agree.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        EstablecerLectorSeparadorMonetario([] { return QStringLiteral(","); });
    }
    // Can also be called while the window is open. OkBringsTheSeparatorInAndRoundsTheBalanceToEven
    // does so and expects the next "Ok" to follow the new separator, without opening the window
    // again.
    static void UsarPunto()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        EstablecerLectorSeparadorMonetario([] { return QStringLiteral("."); });
    }

    // Opens the window through the frame, as the menu of the program would, and keeps it in w for
    // the other helpers. The cast gives null if the frame returns another kind of form, which the
    // expectation records. The pending events are processed before returning, so a test meets the
    // window after its opening steps have run and not halfway through them.
    CCorriente *Abrir()
    {
        w = qobject_cast<CCorriente *>(mdi->AbrirFormulario(MDIPrincipal::CCorriente));
        EXPECT_NE(w, nullptr);
        QApplication::processEvents();
        return w;
    }

    // ---- data written straight into the file ----
    qint32 AgregarVendedor(const QString &nombre, double porcentaje)
    {
        Ejecutar(QStringLiteral("insert into Vendedores (Nombre, PorcentajeComision) values (?, ?)"),
                 {nombre, porcentaje});
        // The highest id is that of the row just inserted as long as nothing else writes between
        // the two statements. That holds here because seeding runs before the test brings in a
        // second copy of the program.
        return Valor(QStringLiteral("select max(IdVendedor) from Vendedores")).toInt();
    }
    qint32 AgregarCliente(qint32 idVendedor, const QString &nombre)
    {
        Ejecutar(QStringLiteral("insert into Cliente (IdVendedor, Nombre) values (?, ?)"), {idVendedor, nombre});
        return Valor(QStringLiteral("select max(IdCliente) from Cliente")).toInt();
    }
    qint32 AgregarConcepto(const QString &nombre, bool comision)
    {
        // The flag decides more than a label: for a concept stored with 0 the window switches the
        // VAT box off, and "Ok" leaves the commission box alone.
        Ejecutar(QStringLiteral("insert into Conceptos (Nombre, Comision) values (?, ?)"), {nombre, comision ? 1 : 0});
        return Valor(QStringLiteral("select max(IdConcepto) from Conceptos")).toInt();
    }
    qint32 AgregarMovimiento(qint32 idCliente, const QString &fecha, const QString &concepto,
                             const QString &comprobante, double debe, double haber, const QString &comision,
                             bool paga = false)
    {
        // The balance written here is the plain difference, with no rounding: 715.282 and 0.5
        // store 714.782, where a save through the window stores two decimals. The commission is a
        // text column, so "12,3" goes in with its comma and an empty text means that the movement
        // has no commission.
        Ejecutar(QStringLiteral("insert into CCorriente (IdCliente, Fecha, Concepto, Comprobante, Debe, Haber, "
                                "Saldo, Comision, PagoComision) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {idCliente, fecha, concepto, comprobante, debe, haber, debe - haber, comision, paga ? 1 : 0});
        return Valor(QStringLiteral("select max(IdCCorriente) from CCorriente")).toInt();
    }
    QVariant Campo(qint32 id, const QString &columna)
    {
        // A column name cannot be a bound parameter, so it is joined into the statement, while the
        // id is bound. For a row that is gone the result is an invalid QVariant, which
        // BorrarAsksFirstAndDeletesOnYes uses to prove the deletion.
        return Valor(QStringLiteral("select ") + columna + QStringLiteral(" from CCorriente where IdCCorriente = ?"),
                     {id});
    }

    // The usual book: Pérez (15 %) with two clients, NINGUNO with one, three concepts and
    // three movements of Acme.
    void Sembrar()
    {
        perez = AgregarVendedor(QStringLiteral("Pérez"), 15);
        acme = AgregarCliente(perez, QStringLiteral("Acme"));
        beta = AgregarCliente(perez, QStringLiteral("Beta"));
        // Salesperson 1 is the NINGUNO row that comes with the database. Its client lets the tests
        // tell a refilled client list from an emptied one after the window goes back to NINGUNO.
        delNinguno = AgregarCliente(1, QStringLiteral("Del Ninguno"));
        factura = AgregarConcepto(QStringLiteral("Factura"), true);
        // Inserted before "Nota de crédito" although the window lists it after it. The lists go by
        // name, Factura, Nota de crédito, Recibo, so the last entry of the list is not the last
        // row inserted, and the tests that end on the last concept can tell the two apart.
        recibo = AgregarConcepto(QStringLiteral("Recibo"), true);
        nota = AgregarConcepto(QStringLiteral("Nota de crédito"), false);
        // The three movements cover the cases the list has to tell apart: m1 has a commission
        // marked as paid, m2 has no commission and m3 has one still unpaid. Their balances are
        // 1220, -500.5 and 100, so the totals row must show 819,5.
        m1 = AgregarMovimiento(acme, QStringLiteral("2024-03-05"), QStringLiteral("Factura"), QStringLiteral("F-1"),
                               1220, 0, QStringLiteral("150"), true);
        m2 = AgregarMovimiento(acme, QStringLiteral("2024-03-20"), QStringLiteral("Recibo"), QStringLiteral("R-1"), 0,
                               500.5, QString());
        m3 = AgregarMovimiento(acme, QStringLiteral("2024-04-02"), QStringLiteral("Factura"), QStringLiteral("F-2"),
                               100, 0, QStringLiteral("12,3"), false);
        // Belongs to another client on purpose. The table holds four rows while Acme's ledger
        // lists three, so a listing that ignored the client would show up in the counts.
        AgregarMovimiento(beta, QStringLiteral("2024-03-10"), QStringLiteral("Factura"), QStringLiteral("B-1"), 10, 0,
                          QString());
    }

    // ---- driving the widgets ----
    static void Pulsar(QPushButton *boton) { QTest::mouseClick(boton, Qt::LeftButton); }

    // The salesperson has to be chosen first: that choice refills the client list and leaves no
    // client selected, so a client picked before it would be lost.
    void ElegirCliente(const QString &vendedor, const QString &cliente)
    {
        Elegir(w->CmbVendedor, vendedor);
        Elegir(w->CmbNombre, cliente);
    }
    // Acme's ledger on show: its movements and the two closing rows.
    void ListarAcme(int filas = 5)
    {
        // The count includes the two closing rows, a line of dashes and the totals. Acme's three
        // seeded movements give 5, and a test that adds one more movement for Acme passes 6.
        ElegirCliente(QStringLiteral("Pérez"), QStringLiteral("Acme"));
        Pulsar(w->CmdFiltrar);
        ASSERT_EQ(w->LsvLista->Count(), filas);
    }

    // Returns one column from top to bottom, closing rows included. Rows count from 1 as in the
    // list's own interface, and column 0 is the item text while the others are sub-items, hence
    // the two ways of reading.
    QStringList Columna(int columna) const
    {
        QStringList celdas;
        for (int f = 1; f <= w->LsvLista->Count(); ++f)
            celdas.append(columna == 0 ? w->LsvLista->ItemText(f) : w->LsvLista->SubItem(f, columna));
        return celdas;
    }
    // Looks the movement up in the hidden id column and returns its row, counted from 1. When the
    // id is not listed, indexOf gives -1 and the result is 0, which tests use as "not in the
    // list".
    int FilaDe(qint32 id) const { return Columna(ClsCCorriente::ColIdCCorriente).indexOf(QString::number(id)) + 1; }
    QPoint CentroDeFila(int fila) const
    {
        // The model counts rows from 0 and the helpers from 1, so one is taken off. The vertical
        // position comes from the row's rectangle and the horizontal one from half the first
        // column's width, which keeps the click away from the check box at the start of the row.
        const QRect rect = w->LsvLista->visualRect(w->LsvLista->model()->index(fila - 1, 0));
        return QPoint(w->LsvLista->columnWidth(0) / 2, rect.center().y());
    }
    void ElegirFila(int fila)
    {
        QTest::mouseClick(w->LsvLista->viewport(), Qt::LeftButton, {}, CentroDeFila(fila));
        // Makes sure the click really selected the row. The popup commands work on the selected
        // row, so without this check a missed click would look like a command that does nothing.
        ASSERT_EQ(w->LsvLista->SelectedRow(), fila);
    }
    bool PopupSobre(int fila, Qt::MouseButton boton = Qt::RightButton)
    {
        // Sends a release without a press, so the row selected before stays selected and the test
        // controls selection and popup separately. The menu's visibility is read straight
        // afterwards, and the menu is hidden again so that an open popup cannot swallow the next
        // mouse event.
        QTest::mouseRelease(w->LsvLista->viewport(), boton, {}, CentroDeFila(fila));
        const bool visible = w->mnuPopup->isVisible();
        w->mnuPopup->hide();
        return visible;
    }
    // The user clicks the check box at the start of the row.
    void ClickCasilla(int fila)
    {
        const QModelIndex item = w->LsvLista->model()->index(fila - 1, 0);
        const QRect fila0 = w->LsvLista->visualRect(item);
        // The position of the check box is asked of the style instead of being a fixed offset,
        // since it varies with style and font. For that the option has to describe the cell as the
        // list draws it: initFrom fills in the general state and the lines below replace the
        // rectangle, the features, the text and the font.
        QStyleOptionViewItem opcion;
        opcion.initFrom(w->LsvLista->viewport());
        opcion.rect = QRect(w->LsvLista->header()->sectionViewportPosition(0), fila0.top(), w->LsvLista->columnWidth(0),
                            fila0.height());
        // Without the check-indicator feature the style reserves no room for a box, and its
        // rectangle would be no use as a click target.
        opcion.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        opcion.text = item.data().toString();
        opcion.font = w->LsvLista->font();
        opcion.widget = w->LsvLista;
        const QRect casilla =
            w->LsvLista->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opcion, w->LsvLista);
        QTest::mouseClick(w->LsvLista->viewport(), Qt::LeftButton, {}, casilla.center());
    }
    void Tic()
    {
        // One tick of the timer, as the event loop would deliver it.
        ASSERT_TRUE(w->TimerDescripcion->isActive());
        // QTimer reacts only to an event that carries its own timer id, and it has a valid id only
        // while it runs; hence the assertion above. Sending the event directly spares the test the
        // five seconds of the real interval.
        QTimerEvent tic(w->TimerDescripcion->timerId());
        QCoreApplication::sendEvent(w->TimerDescripcion, &tic);
    }
    // The amount boxes of each tab with the "Ok" that computes the balance and the button that saves it.
    struct Montos
    {
        // Names the tab in the trace of a failure, since the same loop body runs for both tabs.
        const char *pestana;
        TextBox *debe;
        TextBox *haber;
        TextBox *saldo;
        TextBox *comision;
        QCheckBox *iva;
        Etiqueta *etiqueta;
        QPushButton *ok;
        QPushButton *guardar;
    };
    // Lets one test body run on both tabs, which follow the same rules with different widgets. The
    // entries hold plain pointers into the open window, so the list is made after Abrir. Tests
    // find out which tab they are on by comparing the save button, because tab 1 also needs a
    // movement loaded through the popup before its boxes can be used.
    std::vector<Montos> PestanasDeMontos() const
    {
        return {{"Cuenta Corriente", w->TxtDebe, w->TxtHaber, w->TxtSaldo, w->TxtComision, w->ChkDesglosarIva,
                 w->LblComision, w->CmdOk, w->CmdGuardar},
                {"Modificar", w->TxtModificarDebe, w->TxtModificarHaber, w->TxtModificarSaldo, w->TxtModificarComision,
                 w->ChkModificarDesglosarIva, w->LblModificarComision, w->CmdModificarOk, w->CmdModificar}};
    }
    // Gives an empty text when nothing was reported, because last() on an empty list is not
    // allowed. It is therefore usable in a failure message whatever the recorder holds.
    QString Ultimo() const { return m_mensajes.Mensajes().isEmpty() ? QString() : m_mensajes.Mensajes().last().texto; }
    QWidget *Foco() const { return QApplication::focusWidget(); }
    // The button that Enter presses when no button has the focus, as the toolkit holds it; none at first.
    QPushButton *Predeterminado() const
    {
        // Goes through the push buttons of the whole window, both tabs and the search frame
        // included, because Enter depends on a single default among them. A second default button
        // fails the expectation; with none the result is null.
        QPushButton *predeterminado = nullptr;
        for (QPushButton *boton : w->findChildren<QPushButton *>()) {
            if (!boton->isDefault())
                continue;
            EXPECT_EQ(predeterminado, nullptr) << "one default button at most";
            predeterminado = boton;
        }
        return predeterminado;
    }

    // Set by Abrir and null until then. The frame made the window, so the tests do not delete it.
    CCorriente *w = nullptr;
    QLocale m_localeAnterior;
    QStringList m_abiertos;
    // Declared after m_abiertos because it is built with that list, and members are built in the
    // order of declaration. They are destroyed in reverse, so this replacement goes before the
    // list it writes to. While it is in place, help documents are noted down and not opened.
    Reemplazo<AbridorDeDocumentos> m_abridor{EstablecerAbridor, AbridorQueAnota(m_abiertos)};
    qint32 perez = 0, acme = 0, beta = 0, delNinguno = 0;
    qint32 factura = 0, recibo = 0, nota = 0;
    qint32 m1 = 0, m2 = 0, m3 = 0;
};

// ---- the window as built ------------------------------------------------------------

TEST_F(FrmCCorrienteTest, ControlsCarryTheirNamesCaptionsAndLimits)
{
    Abrir();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Cuenta Corriente"));
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(w->font().pointSizeF(), 8.25);
    // An assertion that stops the test, since the pages are fetched by index further down and a
    // missing one would give null parents.
    ASSERT_EQ(w->SSTab->count(), 2);
    EXPECT_EQ(w->SSTab->tabText(0), QStringLiteral("Cuenta Corriente"));
    EXPECT_EQ(w->SSTab->tabText(1), QStringLiteral("Modificar"));

    const struct
    {
        const char *nombre;
        int pestana;
        bool activa;
    } cajas[] = {
        {"txtNumCliente", 0, false},
        {"TxtComprobante", 0, true},
        {"TxtDebe", 0, true},
        {"TxtHaber", 0, true},
        {"TxtSaldo", 0, false},
        {"TxtComision", 0, false},
        {"TxtModificarVendedor", 1, false},
        {"TxtModificarNombre", 1, false},
        {"TxtModificarNumCliente", 1, false},
        {"TxtModificarComprobante", 1, true},
        {"TxtModificarDebe", 1, true},
        {"TxtModificarHaber", 1, true},
        {"TxtModificarSaldo", 1, false},
        {"TxtModificarComision", 1, false},
    };
    for (const auto &c : cajas) {
        auto *caja = w->findChild<TextBox *>(QLatin1String(c.nombre));
        ASSERT_NE(caja, nullptr) << c.nombre;
        // The limit matters beyond this table: TypingStopsAtOneHundredCharacters types more than
        // that and expects the rest to be dropped.
        EXPECT_EQ(caja->MaxLength(), 100) << c.nombre;
        EXPECT_EQ(caja->parentWidget(), w->SSTab->widget(c.pestana)) << c.nombre;
        // Asked relative to the page and not with isEnabled(), because tab 1 is disabled until a
        // movement is loaded and its boxes would then all read as disabled. The table therefore
        // records each box's own state: balance and commission are off on both tabs, and the
        // vendor, name and client number of tab 1 are for display.
        EXPECT_EQ(caja->isEnabledTo(caja->parentWidget()), c.activa) << c.nombre;
        EXPECT_EQ(caja->font().pointSizeF(), 9) << c.nombre;
    }
    for (const char *nombre : {"CmbVendedor", "CmbNombre", "CmbConcepto", "CmbModificarConcepto"}) {
        auto *combo = w->findChild<DropDown *>(QLatin1String(nombre));
        ASSERT_NE(combo, nullptr) << nombre;
        // Choosing from the list is the sole way to set a value, so the texts compared elsewhere
        // are always those of a stored row or empty.
        EXPECT_FALSE(combo->isEditable()) << nombre;
    }
    for (QDateEdit *fecha : {w->DtpFecha, w->DTpModificarFecha, w->DtpDesde, w->DtpHasta}) {
        ASSERT_NE(fecha, nullptr);
        EXPECT_TRUE(fecha->calendarPopup()) << fecha->objectName().toStdString();
    }
    EXPECT_EQ(w->DTpModificarFecha->objectName(), QStringLiteral("DTpModificarFecha"));
    for (QCheckBox *casilla : {w->ChkDesglosarIva, w->ChkModificarDesglosarIva}) {
        EXPECT_EQ(casilla->text(), QStringLiteral("Comisión - desglosar IVA"));
        // No concepts have been seeded here, so the box is still off after opening.
        // OpeningFillsTheListsAndResetsToNinguno seeds three and finds it on.
        EXPECT_FALSE(casilla->isEnabledTo(casilla->parentWidget()));
        EXPECT_FALSE(casilla->isChecked());
    }
    ComprobarBotones(w, {
                            {"CmdFiltrar", "Filtrar", w->SSTab->widget(0)},
                            {"CmdOk", "Ok", w->SSTab->widget(0)},
                            {"CmdGuardar", "Guardar", w->SSTab->widget(0)},
                            {"CmdLimpiar", "Limpiar", w->SSTab->widget(0)},
                            {"CmdModificarOk", "Ok", w->SSTab->widget(1)},
                            {"CmdModificar", "Modificar", w->SSTab->widget(1)},
                            {"CmdCancelar", "Cancelar", w->SSTab->widget(1)},
                            {"CmdBuscar", "Buscar", w->FraBusqueda},
                            {"CmdImprimir", "Exportar a Excel", w->FraBusqueda},
                        });

    // Labels; the required ones carry a red star; the concept and the commission none.
    ComprobarRotulos(w, {
                            {"LblVendedor", QStringLiteral("Vendedor"), true},
                            {"LblNombre", QStringLiteral("Nombre"), true},
                            {"LblNumCliente", QStringLiteral("Nº de Cliente"), false},
                            {"LblFecha", QStringLiteral("Fecha"), true},
                            {"LblConcepto", QStringLiteral("Concepto"), false},
                            {"LblComprobante", QStringLiteral("Comprobante"), true},
                            {"LblDebe", QStringLiteral("Debe"), true},
                            {"LblHaber", QStringLiteral("Haber"), true},
                            {"LblSaldo", QStringLiteral("Saldo"), true},
                            {"LblComision", QStringLiteral("Comisión"), false},
                            {"LblModificarVendedor", QStringLiteral("Vendedor"), true},
                            {"LblModificarNombre", QStringLiteral("Nombre"), true},
                            {"LblModificarNumCliente", QStringLiteral("Nº de Cliente"), false},
                            {"LblModificarFecha", QStringLiteral("Fecha"), true},
                            {"LblModificarConcepto", QStringLiteral("Concepto"), false},
                            {"LblModificarComprobante", QStringLiteral("Comprobante"), true},
                            {"LblModificarDebe", QStringLiteral("Debe"), true},
                            {"LblModificarHaber", QStringLiteral("Haber"), true},
                            {"LblModificarSaldo", QStringLiteral("Saldo"), true},
                            {"LblModificarComision", QStringLiteral("Comisión"), false},
                            {"LblCamposObligatorios", QStringLiteral("Campos Obligatorios:"), true},
                            {"LblDesde", QStringLiteral("Desde:"), false},
                            {"LblHasta", QStringLiteral("Hasta:"), false},
                        });
    // The commission labels need this class because they do more than show text: a double click on
    // them switches the commission box on and off, as later tests rely on.
    EXPECT_NE(qobject_cast<Etiqueta *>(w->LblComision), nullptr);
    EXPECT_NE(qobject_cast<Etiqueta *>(w->LblModificarComision), nullptr);

    EXPECT_EQ(w->LsvLista->toolTip(), QStringLiteral("Click derecho para modificar o borrar"));
    const QStringList titulos = {
        QStringLiteral("Fecha"),    QStringLiteral("Concepto"),  QStringLiteral("Comprobante"),
        QStringLiteral("Debe"),     QStringLiteral("Haber"),     QStringLiteral("Saldo"),
        QStringLiteral("Comisión"), QStringLiteral("IdCliente"), QStringLiteral("IdCCorriente")};
    // Widths in twips, in the order of the titles. The 0 of the last two means a hidden column:
    // the ids of client and movement travel with each row unseen, and FilaDe finds movements
    // through the last of them.
    const int anchos[] = {2000, 2400, 2200, 1100, 1100, 1470, 1000, 0, 0};
    ASSERT_EQ(w->LsvLista->model()->columnCount(), 9);
    for (int c = 0; c < 9; ++c) {
        EXPECT_EQ(w->LsvLista->model()->headerData(c, Qt::Horizontal).toString(), titulos[c]);
        EXPECT_EQ(w->LsvLista->isColumnHidden(c), anchos[c] == 0) << c;
        if (anchos[c] > 0) {
            EXPECT_EQ(w->LsvLista->columnWidth(c), Twips(anchos[c])) << c;
        }
    }
    // The list keeps the order in which it was filled. Sorting would move the dashes and the
    // totals row in among the movements.
    EXPECT_FALSE(w->LsvLista->Sorted());

    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(w->ImgAyuda[i], nullptr);
        EXPECT_EQ(w->ImgAyuda[i]->objectName(), QStringLiteral("ImgAyuda"));
        // Both pictures share one object name, so the index property is what tells them apart,
        // here and for code that looks them up by name.
        EXPECT_EQ(w->ImgAyuda[i]->property("Index").toInt(), i);
        EXPECT_EQ(w->ImgAyuda[i]->toolTip(), QStringLiteral("Ayuda"));
        EXPECT_TRUE(w->ImgAyuda[i]->testAttribute(Qt::WA_SetCursor));
        EXPECT_EQ(w->ImgAyuda[i]->parentWidget(), w->SSTab->widget(i));
    }
    EXPECT_EQ(w->TimerDescripcion->interval(), 5000);
    // The timer starts with the first mark on a row, not with the window, so an idle window has
    // nothing ticking.
    EXPECT_FALSE(w->TimerDescripcion->isActive());
    EXPECT_EQ(w->LblDescripcionComision->text(), QString());
    EXPECT_EQ(w->LblDescripcionComision->palette().color(QPalette::WindowText),
              w->palette().color(QPalette::HighlightedText));

    const auto acciones = w->mnuPopup->actions();
    ASSERT_EQ(acciones.size(), 3);
    EXPECT_EQ(acciones[0], w->mnuModificar);
    EXPECT_EQ(w->mnuModificar->text(), QStringLiteral("Modificar"));
    EXPECT_TRUE(acciones[1]->isSeparator());
    EXPECT_EQ(w->mnuBorrar->text(), QStringLiteral("Borrar"));
    // Right after opening, Enter must press nothing. A default button appears once the client text
    // or a credit box changes.
    EXPECT_EQ(Predeterminado(), nullptr);
}

// Compares positions with those of a table in twips, converted with the same Twips function that
// the expectations on column widths use. A control moved by hand in pixels fails here.
TEST_F(FrmCCorrienteTest, PlacesComeFromTheTwipsTableAndEverythingFits)
{
    Abrir();
    // Converts left, top, width and height one by one. Each number is rounded by itself, so the
    // right edge is the sum of two converted values and not the conversion of their sum.
    const auto px = [](int l, int t, int a, int h) { return QRect(Twips(l), Twips(t), Twips(a), Twips(h)); };
    EXPECT_EQ(w->SSTab->geometry(), px(405, 225, 11355, 3300));
    EXPECT_EQ(w->FraBusqueda->geometry(), px(405, 3645, 11310, 690));
    EXPECT_EQ(w->LsvLista->geometry(), px(405, 4410, 11325, 6405));
    EXPECT_EQ(w->DtpDesde->geometry(), px(3105, 180, 1455, 375));
    EXPECT_EQ(w->CmdImprimir->geometry(), px(9000, 180, 2145, 360));
    const struct
    {
        QWidget *control;
        QRect lugar;
    } enPestanas[] = {
        {w->CmbVendedor, px(180, 720, 3795, 330)},
        {w->CmbNombre, px(4095, 720, 3345, 330)},
        {w->txtNumCliente, px(7515, 720, 1050, 330)},
        {w->CmdFiltrar, px(8685, 720, 1755, 360)},
        {w->ImgFlecha, px(4410, 1035, 330, 330)},
        {w->ImgAyuda[0], px(10620, 585, 510, 570)},
        {w->DtpFecha, px(180, 1710, 1455, 375)},
        {w->CmbConcepto, px(1710, 1710, 4740, 330)},
        {w->ChkDesglosarIva, px(4095, 1485, 2355, 210)},
        {w->TxtComprobante, px(6615, 1710, 4515, 375)},
        {w->TxtHaber, px(1710, 2475, 1455, 375)},
        {w->CmdOk, px(3240, 2475, 450, 360)},
        {w->TxtComision, px(5265, 2475, 1140, 375)},
        {w->CmdLimpiar, px(9000, 2475, 2145, 360)},
        {w->TxtModificarNumCliente, px(7605, 765, 1095, 330)},
        {w->ImgAyuda[1], px(10710, 585, 510, 570)},
        {w->TxtModificarDebe, px(180, 2520, 1410, 375)},
        {w->CmdModificarOk, px(3240, 2520, 450, 360)},
        {w->CmdCancelar, px(9000, 2520, 2145, 360)},
    };
    for (const auto &e : enPestanas) {
        // The table gives positions relative to the whole tab control, while a widget's geometry
        // is relative to its page. The page's offset inside the tab control is added before
        // comparing, so the height of the tab bar does not have to be known here.
        const QPoint pagina = e.control->parentWidget()->mapTo(w->SSTab, QPoint(0, 0));
        EXPECT_EQ(e.control->geometry().translated(pagina), e.lugar) << e.control->objectName().toStdString();
        EXPECT_TRUE(w->SSTab->widget(0)->rect().contains(e.control->geometry()))
            << e.control->objectName().toStdString();
    }
    auto *rotulo = w->findChild<QLabel *>(QStringLiteral("LblHaber"));
    // Just the corner is compared, since the size of a label follows its text and font. The label
    // starts at 2250 twips, above its box, which the table puts at 2475.
    EXPECT_EQ(rotulo->pos() + w->SSTab->widget(0)->mapTo(w->SSTab, QPoint(0, 0)), QPoint(Twips(1755), Twips(2250)));
    // The status line stands under the list, inside the window.
    EXPECT_GE(w->LblDescripcionComision->y(), w->LsvLista->geometry().bottom());
    for (QWidget *control : {static_cast<QWidget *>(w->SSTab), static_cast<QWidget *>(w->FraBusqueda),
                             static_cast<QWidget *>(w->LsvLista)})
        EXPECT_TRUE(w->rect().contains(control->geometry())) << control->objectName().toStdString();
    // The list ends at 4410 + 6405 = 10815 twips, so the status line has the 360 twips up to 11175
    // for one line of text. A larger font on the label would fail here before its text is cut off
    // in the window.
    EXPECT_LE(w->LblDescripcionComision->y() + w->LblDescripcionComision->fontMetrics().height(), Twips(11175));
}

TEST_F(FrmCCorrienteTest, TypingStopsAtOneHundredCharacters)
{
    Abrir();
    for (TextBox *caja : {w->TxtComprobante, w->TxtDebe, w->TxtHaber}) {
        // Key events pass through the length limit as a user's typing does. 120 digits go in and
        // the last 20 must be dropped without a message.
        QTest::keyClicks(caja, QString(120, QLatin1Char('7')));
        EXPECT_EQ(caja->Text().size(), 100) << caja->objectName().toStdString();
    }
}

// ---- opening, activation and "Limpiar" ----------------------------------------------

TEST_F(FrmCCorrienteTest, OpeningFillsTheListsAndResetsToNinguno)
{
    Sembrar();
    // Gives NINGUNO a percentage other than the 0 it has by default. Reading 7 below then proves
    // that opening took the value from the record, which a leftover 0 could not.
    Ejecutar(QStringLiteral("update Vendedores set PorcentajeComision = 7 where IdVendedor = 1"));
    Abrir();
    ASSERT_EQ(w->CmbVendedor->ListCount(), 2);
    EXPECT_EQ(w->CmbVendedor->List(0), kNinguno);
    EXPECT_EQ(w->CmbVendedor->List(1), QStringLiteral("Pérez"));
    // The entry carries the id of its record besides the name. Loading the clients and the
    // percentage depends on that id.
    EXPECT_EQ(w->CmbVendedor->ItemData(1), perez);
    EXPECT_EQ(w->CmbVendedor->Text(), kNinguno);
    for (DropDown *conceptos : {w->CmbConcepto, w->CmbModificarConcepto}) {
        ASSERT_EQ(conceptos->ListCount(), 3);
        EXPECT_EQ(conceptos->List(0), QStringLiteral("Factura"));
        EXPECT_EQ(conceptos->ItemData(0), factura);
        EXPECT_EQ(conceptos->ListIndex(), -1);
    }
    // The clients on offer are those of the entry the window reset to, so Acme and Beta must be
    // absent until Pérez is chosen.
    ASSERT_EQ(w->CmbNombre->ListCount(), 1);
    EXPECT_EQ(w->CmbNombre->List(0), QStringLiteral("Del Ninguno"));
    EXPECT_EQ(w->CmbNombre->ListIndex(), -1);
    EXPECT_EQ(CCorriente::PorcentajeComisionVendedor(), 7);
    EXPECT_TRUE(w->ImgFlecha->isVisible());
    EXPECT_EQ(w->LsvLista->Count(), 0);
    EXPECT_EQ(w->DtpFecha->date(), Hoy());
    // The search range proposed on opening runs from the first of the current month to today. The
    // dates of the seeded movements lie outside it, so tests that search set both ends themselves.
    EXPECT_EQ(w->DtpDesde->date(), QDate(Hoy().year(), Hoy().month(), 1));
    EXPECT_EQ(w->DtpHasta->date(), Hoy());
    EXPECT_EQ(w->SSTab->Tab(), 0);
    EXPECT_FALSE(w->SSTab->TabEnabled(1));
    // The concept rule ran with no concept chosen.
    EXPECT_TRUE(w->ChkDesglosarIva->isEnabled());
    // Opening leaves the box enabled but not ticked: without a concept there is no name for the
    // rule to tick it for.
    EXPECT_FALSE(w->ChkDesglosarIva->isChecked());
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(FrmCCorrienteTest, NingunoInAnyLetterCaseIsTakenAndAlreadyChosenItIsLeftAlone)
{
    // Changes the letter case of the stored name, so that an exact comparison with "NINGUNO" would
    // not find the entry.
    Ejecutar(QStringLiteral("update Vendedores set Nombre = 'Ninguno' where IdVendedor = 1"));
    AgregarVendedor(QStringLiteral("Alvarez"), 10);
    AgregarCliente(1, QStringLiteral("Uno"));
    Abrir();
    EXPECT_EQ(w->CmbVendedor->Text(), QStringLiteral("Ninguno"));
    ASSERT_EQ(w->CmbNombre->ListCount(), 1);

    Elegir(w->CmbNombre, QStringLiteral("Uno"));
    // The spy starts after the first reset, so it counts the clicks of "Limpiar" alone. None may
    // come: the entry is already chosen, and choosing it again would reload the clients for
    // nothing. The client list therefore keeps its one entry and just loses its selection.
    QSignalSpy clicks(w->CmbVendedor, &DropDown::Click);
    Pulsar(w->CmdLimpiar);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(w->CmbNombre->ListCount(), 1);
    EXPECT_EQ(w->CmbNombre->ListIndex(), -1);
}

TEST_F(FrmCCorrienteTest, WithoutNingunoTheLastSalespersonStaysAfterEveryStep)
{
    Ejecutar(QStringLiteral("delete from Vendedores"));
    AgregarVendedor(QStringLiteral("Beto"), 5);
    const qint32 zulema = AgregarVendedor(QStringLiteral("Zulema"), 20);
    AgregarCliente(zulema, QStringLiteral("De Zulema"));
    // Built outside the frame so that loading and activation can be called one at a time. With the
    // frame, activation would already have happened before a spy could be attached. The test owns
    // this window and deletes it at the end.
    auto *suelta = new CCorriente;
    suelta->Form_Load();
    QSignalSpy clicks(suelta->CmbVendedor, &DropDown::Click);
    suelta->Form_Activate();
    // The search for NINGUNO steps through the entries with one click each, Beto and then Zulema.
    // Not finding it, the window stays on the last one, and the client list and the percentage of
    // 20 belong to Zulema.
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(suelta->CmbVendedor->Text(), QStringLiteral("Zulema"));
    ASSERT_EQ(suelta->CmbNombre->ListCount(), 1);
    EXPECT_EQ(suelta->CmbNombre->ListIndex(), -1);
    EXPECT_EQ(suelta->LsvLista->Count(), 0);
    EXPECT_EQ(CCorriente::PorcentajeComisionVendedor(), 20);
    delete suelta;
}

// An empty table is a valid start: the step through the salespeople has nothing to visit, and the
// window has to open with no selection and no error message.
TEST_F(FrmCCorrienteTest, WithNoSalespeopleActivationSelectsNothingAndSaysNothing)
{
    Ejecutar(QStringLiteral("delete from Vendedores"));
    Abrir();
    EXPECT_EQ(w->CmbVendedor->ListIndex(), -1);
    EXPECT_EQ(w->CmbNombre->ListCount(), 0);
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(FrmCCorrienteTest, ComingBackToTheWindowDiscardsWhatWasTypedAndEmptiesTheList)
{
    Sembrar();
    Abrir();
    ListarAcme();
    ElegirFila(1);
    // One change is opened and cancelled first, so that tab 1 has already been on and off before
    // the typing starts. The second change below is the one still under way when the window is
    // left.
    w->mnuModificar->trigger();
    ASSERT_EQ(w->SSTab->Tab(), 1);
    Pulsar(w->CmdCancelar);
    Escribir(w->TxtComprobante, QStringLiteral("a medias"));
    Escribir(w->TxtDebe, QStringLiteral("10"));
    w->DtpFecha->setDate(QDate(2020, 1, 1));
    // A change under way on tab 1 is dropped too.
    ElegirFila(1);
    w->mnuModificar->trigger();

    // Activating another child window and coming back makes the ledger run its activation again.
    // The same window must return, because w is still read afterwards, and it has to look as it
    // did when first opened.
    mdi->AbrirFormulario(MDIPrincipal::FrmConceptos);
    mdi->AbrirFormulario(MDIPrincipal::CCorriente);
    QApplication::processEvents();
    EXPECT_EQ(w->CmbVendedor->Text(), kNinguno);
    EXPECT_EQ(w->CmbNombre->ListIndex(), -1);
    EXPECT_EQ(w->LsvLista->Count(), 0);
    EXPECT_EQ(w->TxtComprobante->Text(), QString());
    EXPECT_EQ(w->TxtDebe->Text(), QString());
    EXPECT_EQ(w->DtpFecha->date(), Hoy());
    EXPECT_EQ(w->SSTab->Tab(), 0);
    EXPECT_FALSE(w->SSTab->TabEnabled(1));
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(FrmCCorrienteTest, LimpiarEmptiesTheEntryFieldsAndKeepsTheCommissionBoxesState)
{
    Sembrar();
    Abrir();
    ElegirCliente(QStringLiteral("Pérez"), QStringLiteral("Acme"));
    const QString numero = w->txtNumCliente->Text();
    // Switches the commission box on so that a text can be typed in it. It also gives "Limpiar" a
    // state to keep: the text goes, the box stays enabled.
    QTest::mouseDClick(w->LblComision, Qt::LeftButton);
    ASSERT_TRUE(w->TxtComision->isEnabled());
    Elegir(w->CmbConcepto, QStringLiteral("Factura"));
    Escribir(w->TxtComprobante, QStringLiteral("C"));
    Escribir(w->TxtDebe, QStringLiteral("1"));
    Escribir(w->TxtHaber, QStringLiteral("2"));
    Escribir(w->TxtComision, QStringLiteral("a mano"));
    Pulsar(w->CmdLimpiar);
    for (TextBox *caja : {w->TxtComprobante, w->TxtDebe, w->TxtHaber, w->TxtSaldo, w->TxtComision})
        EXPECT_EQ(caja->Text(), QString()) << caja->objectName().toStdString();
    EXPECT_TRUE(w->TxtComision->isEnabled());
    EXPECT_EQ(w->CmbConcepto->ListIndex(), -1);
    EXPECT_TRUE(w->ChkDesglosarIva->isEnabled());
    EXPECT_FALSE(w->ChkDesglosarIva->isChecked());
    EXPECT_EQ(w->CmbVendedor->Text(), kNinguno);
    EXPECT_EQ(w->CmbNombre->ListIndex(), -1);
    // The client's number is no step of Limpiar.
    EXPECT_EQ(w->txtNumCliente->Text(), numero);
}

// ---- choosing and listing -----------------------------------------------------------

TEST_F(FrmCCorrienteTest, ChoosingASalespersonLoadsItsClientsAndEmptiesTheList)
{
    Sembrar();
    Abrir();
    ListarAcme();
    EXPECT_EQ(w->txtNumCliente->Text(), QString::number(acme));
    EXPECT_FALSE(w->ImgFlecha->isVisible());
    // The percentage follows the salesperson at the moment of choosing. Here it goes from Pérez's
    // 15 to NINGUNO's 0, and "Ok" computes with whichever was chosen last.
    EXPECT_EQ(CCorriente::PorcentajeComisionVendedor(), 15);

    Elegir(w->CmbVendedor, kNinguno);
    EXPECT_EQ(w->LsvLista->Count(), 0);
    ASSERT_EQ(w->CmbNombre->ListCount(), 1);
    EXPECT_EQ(w->CmbNombre->ItemData(0), delNinguno);
    EXPECT_EQ(w->CmbNombre->ListIndex(), -1);
    // The arrow is visible while no client is chosen and hidden once one is, so it comes back when
    // the other salesperson's list takes the client away.
    EXPECT_TRUE(w->ImgFlecha->isVisible());
    EXPECT_EQ(w->txtNumCliente->Text(), QString::number(acme));
    EXPECT_EQ(CCorriente::PorcentajeComisionVendedor(), 0);
}

TEST_F(FrmCCorrienteTest, ChoosingAClientListsNothingUntilFiltrar)
{
    Sembrar();
    Abrir();
    ListarAcme();
    Elegir(w->CmbNombre, QStringLiteral("Beta"));
    EXPECT_EQ(w->txtNumCliente->Text(), QString::number(beta));
    EXPECT_EQ(Columna(2).first(), QStringLiteral("F-1"));

    Pulsar(w->CmdFiltrar);
    // One movement and the two closing rows. In this column the first closing row holds 32 dashes
    // and the totals row is empty.
    EXPECT_EQ(Columna(2), (QStringList{QStringLiteral("B-1"), QString(32, QLatin1Char('-')), QString()}));
    EXPECT_FALSE(CCorriente::FiltroPorFechas());
}

TEST_F(FrmCCorrienteTest, FiltrarListsTheWholeLedgerWithItsClosingRows)
{
    Sembrar();
    Abrir();
    ListarAcme();
    // Movements come in date order, followed by the closing rows. Dates are compared in the short
    // format of the current locale, as the list writes them.
    EXPECT_EQ(Columna(0),
              (QStringList{FechaCorta(QDate(2024, 3, 5)), FechaCorta(QDate(2024, 3, 20)), FechaCorta(QDate(2024, 4, 2)),
                           QString(26, QLatin1Char('-')), QStringLiteral("Totales:")}));
    // 1220 - 500,5 + 100 = 819,5, written with the comma of the current settings and without a
    // trailing zero.
    EXPECT_EQ(Columna(ClsCCorriente::ColSaldo).last(), QStringLiteral("819,5"));
    // The checks reflect the paid mark as stored: m1 was seeded as paid and m3 as unpaid.
    EXPECT_TRUE(w->LsvLista->Checked(1));
    EXPECT_FALSE(w->LsvLista->Checked(3));
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(FrmCCorrienteTest, FiltrarWithoutAClientShowsWhyAndLeavesTheList)
{
    Sembrar();
    Abrir();
    ListarAcme();
    Pulsar(w->CmdLimpiar);
    // Choosing the salesperson again leaves the client open, which is the state under test.
    // "Limpiar" has already emptied the list, and a refused "Filtrar" must not fill it again.
    Elegir(w->CmbVendedor, QStringLiteral("Pérez"));
    Pulsar(w->CmdFiltrar);
    EXPECT_EQ(m_mensajes.Textos(), QStringList{kSinNombre});
    EXPECT_EQ(m_mensajes.Mensajes()[0].icono, Icono::Informacion);
    EXPECT_EQ(Foco(), w->CmbNombre);
    EXPECT_EQ(w->LsvLista->Count(), 0);
}

TEST_F(FrmCCorrienteTest, AClientDeletedMeanwhileIsStillOfferedAndFiltrarNamesIt)
{
    Sembrar();
    Abrir();
    ListarAcme();
    // Removes the row behind the window's back. The client list was filled earlier and still
    // offers the name, so "Filtrar" itself has to look the client up and report it. The list on
    // show stays, with its 5 rows.
    Ejecutar(QStringLiteral("delete from Cliente where IdCliente = ?"), {acme});
    Elegir(w->CmbNombre, QStringLiteral("Beta"));
    Elegir(w->CmbNombre, QStringLiteral("Acme"));
    Pulsar(w->CmdFiltrar);
    EXPECT_EQ(m_mensajes.Textos(), QStringList{NoExiste(QStringLiteral("Acme"))});
    EXPECT_EQ(Foco(), w->CmbNombre);
    EXPECT_EQ(w->LsvLista->Count(), 5);
}

TEST_F(FrmCCorrienteTest, BuscarListsTheDaysBetweenBothDatesIncluded)
{
    Sembrar();
    Abrir();
    ElegirCliente(QStringLiteral("Pérez"), QStringLiteral("Acme"));
    // Both ends fall on a movement's day. The range from 5 to 20 March must bring F-1 and R-1,
    // which with the closing rows makes 4; leaving out either end would give 3.
    w->DtpDesde->setDate(QDate(2024, 3, 5));
    w->DtpHasta->setDate(QDate(2024, 3, 20));
    Pulsar(w->CmdBuscar);
    EXPECT_EQ(Columna(2).mid(0, 2), (QStringList{QStringLiteral("F-1"), QStringLiteral("R-1")}));
    EXPECT_EQ(w->LsvLista->Count(), 4);
    EXPECT_TRUE(CCorriente::FiltroPorFechas());

    // The same day in both.
    w->DtpDesde->setDate(QDate(2024, 4, 2));
    w->DtpHasta->setDate(QDate(2024, 4, 2));
    Pulsar(w->CmdBuscar);
    EXPECT_EQ(Columna(2).first(), QStringLiteral("F-2"));
    // One movement and two closing rows. A range of a single day is valid, so the check on the
    // dates may refuse "Desde" only when it is later than "Hasta".
    EXPECT_EQ(w->LsvLista->Count(), 3);

    // "Filtrar" brings the whole ledger back and ends the date filter.
    Pulsar(w->CmdFiltrar);
    EXPECT_EQ(w->LsvLista->Count(), 5);
    EXPECT_FALSE(CCorriente::FiltroPorFechas());
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(FrmCCorrienteTest, BuscarRefusesAReversedRangeThenAMissingClient)
{
    Sembrar();
    Abrir();
    // No client is chosen either, so two things are wrong at once. The single message shows that
    // the dates are checked first; with the dates put right, the second press reaches the client.
    w->DtpDesde->setDate(QDate(2024, 3, 21));
    w->DtpHasta->setDate(QDate(2024, 3, 20));
    Pulsar(w->CmdBuscar);
    EXPECT_EQ(m_mensajes.Textos(),
              QStringList{QStringLiteral("La fecha 'Desde' no puede ser mayor a la fecha 'Hasta'")});
    EXPECT_EQ(Foco(), w->DtpDesde);

    m_mensajes.Limpiar();
    w->DtpDesde->setDate(QDate(2024, 3, 20));
    Pulsar(w->CmdBuscar);
    EXPECT_EQ(m_mensajes.Textos(), QStringList{QStringLiteral("Primero debe seleccionar el Cliente")});
    EXPECT_EQ(Foco(), w->CmbNombre);

    // A reversed range leaves the list as it was.
    m_mensajes.Limpiar();
    ListarAcme();
    w->DtpDesde->setDate(QDate(2024, 4, 3));
    w->DtpHasta->setDate(QDate(2024, 4, 2));
    Pulsar(w->CmdBuscar);
    // The refusal is a message and nothing else: the client is chosen this time, yet the 5 rows
    // listed before stay.
    EXPECT_EQ(m_mensajes.Textos().size(), 1);
    EXPECT_EQ(w->LsvLista->Count(), 5);
}

TEST_F(FrmCCorrienteTest, ExportingAnEmptyListShowsTheMessage)
{
    Sembrar();
    Abrir();
    // No listing has been asked for since opening, so the list has no rows and the button must
    // stop at a message instead of producing a workbook.
    Pulsar(w->CmdImprimir);
    EXPECT_EQ(m_mensajes.Textos(), QStringList{QStringLiteral("No hay registros en la lista para exportar")});
    EXPECT_EQ(m_mensajes.Mensajes()[0].icono, Icono::Informacion);
}

TEST_F(FrmCCorrienteTest, ExportingAListWritesAWorkbookForTheChosenClient)
{
    Sembrar();
    Abrir();
    ListarAcme();
    Pulsar(w->CmdImprimir);
    ASSERT_EQ(m_mensajes.Textos().size(), 1);
    // Compares just the start of the message, because what follows the client's name is not fixed
    // by the test. The file count below shows that a workbook was really written.
    EXPECT_TRUE(
        m_mensajes.Textos()[0].startsWith(QStringLiteral("Documento generado correctamente: 'C.Corriente - Acme - ")))
        << m_mensajes.Textos()[0].toStdString();
    EXPECT_EQ(QDir(CarpetaInformes()).entryList(QDir::Files).size(), 1);

    // Choosing another client leaves the list, and the export names the new client.
    m_mensajes.Limpiar();
    Elegir(w->CmbNombre, QStringLiteral("Beta"));
    Pulsar(w->CmdImprimir);
    ASSERT_EQ(m_mensajes.Textos().size(), 1);
    EXPECT_TRUE(m_mensajes.Textos()[0].contains(QStringLiteral("C.Corriente - Beta - ")));
}

TEST_F(FrmCCorrienteTest, TheExportsFilterNamesTheDatesAfterBuscarOnly)
{
    Sembrar();
    Abrir();
    ElegirCliente(QStringLiteral("Pérez"), QStringLiteral("Acme"));
    Pulsar(w->CmdFiltrar);
    // The flag behind this text is set by "Buscar" and cleared by "Filtrar". Choosing the client
    // does not touch it.
    EXPECT_EQ(w->FiltroAplicado(), QStringLiteral("Ninguno"));
    w->DtpDesde->setDate(QDate(2024, 3, 1));
    w->DtpHasta->setDate(QDate(2024, 3, 31));
    Pulsar(w->CmdBuscar);
    EXPECT_EQ(w->FiltroAplicado(), QStringLiteral("Desde: ") + FechaCorta(QDate(2024, 3, 1))
                                       + QStringLiteral(" hasta: ") + FechaCorta(QDate(2024, 3, 31)));
    // A save lists the whole ledger but leaves the filter flag as "Buscar" set it.
    Elegir(w->CmbConcepto, QStringLiteral("Recibo"));
    Escribir(w->TxtComprobante, QStringLiteral("R-9"));
    Escribir(w->TxtDebe, QStringLiteral("0"));
    Escribir(w->TxtHaber, QStringLiteral("5"));
    Pulsar(w->CmdOk);
    Pulsar(w->CmdGuardar);
    // Four movements of Acme, the new one included, and the two closing rows: the save lists the
    // ledger without the March range.
    EXPECT_EQ(w->LsvLista->Count(), 6);
    // The dates are those the pickers show now. Saving put them back to the first of the month and
    // today, so the text no longer names the March range that "Buscar" used.
    EXPECT_EQ(w->FiltroAplicado(), QStringLiteral("Desde: ") + FechaCorta(QDate(Hoy().year(), Hoy().month(), 1))
                                       + QStringLiteral(" hasta: ") + FechaCorta(Hoy()));
    Pulsar(w->CmdFiltrar);
    EXPECT_EQ(w->FiltroAplicado(), QStringLiteral("Ninguno"));
}

TEST_F(FrmCCorrienteTest, BothHelpPicturesOpenTheLedgersHelpDocument)
{
    Sembrar();
    Abrir();
    // The first picture is on the page shown at opening and can be clicked at once. The second
    // cannot be seen until a movement is loaded into tab 1, hence the steps before its click.
    QTest::mouseClick(w->ImgAyuda[0], Qt::LeftButton);
    // The picture of tab 1, while a movement is being changed.
    ListarAcme();
    ElegirFila(1);
    w->mnuModificar->trigger();
    ASSERT_TRUE(w->ImgAyuda[1]->isVisible());
    QTest::mouseClick(w->ImgAyuda[1], Qt::LeftButton);
    const QString documento = CarpetaPrograma() + QStringLiteral("/Ayuda/CCorriente.doc");
    // The path is built from the program's folder, and each click adds one entry, so two equal
    // entries mean that both pictures lead to the same document and neither opens it twice.
    EXPECT_EQ(m_abiertos, (QStringList{documento, documento}));
}

TEST_F(FrmCCorrienteTest, AHeaderClickLeavesTheOrder)
{
    Sembrar();
    Abrir();
    ListarAcme();
    const QStringList antes = Columna(2);
    QHeaderView *cabecera = w->LsvLista->header();
    // Column 2 is clicked twice with another in between, so that a list which sorted, or turned
    // its order round on a second click, would be caught in either direction.
    for (int columna : {2, 0, 2}) {
        const int x = cabecera->sectionViewportPosition(columna) + cabecera->sectionSize(columna) / 2;
        QTest::mouseClick(cabecera->viewport(), Qt::LeftButton, {}, QPoint(x, cabecera->height() / 2));
    }
    EXPECT_EQ(Columna(2), antes);
}

// ---- "Ok": balance and commission ---------------------------------------------------

struct CasoComision
{
    const char *porcentaje; // as typed into the salesperson record, "," for decimals
    const char *debe;
    const char *haber;
    // Chooses the concept for the case: "Factura" ticks the VAT box by itself and "Recibo" leaves
    // it empty, so the test does not click the box.
    bool iva;
    // Debit minus credit, with its sign: a debit of 0 and a credit of 1220 give -1220.
    const char *saldo;
    // Worked on the size of the balance, so -1220 gives the same 150 as 1220. With the box ticked,
    // 1220 counts as 1000 and 15 % is 150; without it, 183. The expected figures fit a net amount
    // rounded to a whole number, halves to even: 3,05 / 1,22 is 2,5 and 1,83 / 1,22 is 1,5, both
    // become 2 and give 0,3. The result has one decimal, again halves to even: 12,25 becomes 12,2
    // and 12,75 becomes 12,8.
    const char *comision;
};

// Percentages of 10 and up to 100, where the rate is the percentage over 100.
const CasoComision kCasos[] = {
    {"15", "1220", "0", true, "1220", "150"},      {"15", "1220", "0", false, "1220", "183"},
    {"15", "100", "0", true, "100", "12,3"},       {"15", "0", "1220", true, "-1220", "150"},
    {"15", "3,05", "0", true, "3,05", "0,3"},      {"15", "1,83", "0", true, "1,83", "0,3"},
    {"12,5", "1001", "0", false, "1001", "125,1"}, {"25", "49", "0", false, "49", "12,2"},
    {"25", "51", "0", false, "51", "12,8"},        {"15", "1", "0", false, "1", "0,2"},
    {"0", "1000", "0", true, "1000", "0"},
};

// Adds one parameter to the usual fixture: false keeps the comma that SetUp chose, true changes to
// the point. Both runs use the same table of cases.
class FrmCCorrienteOkTest : public FrmCCorrienteTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(FrmCCorrienteOkTest, OkWritesTheBalanceAndTheCommission)
{
    const bool punto = GetParam();
    // The cases are written with commas. For the point run each text is translated when it is
    // typed or compared, so a case such as "12,3" is expected as "12.3".
    const auto conSeparador = [punto](const char *texto) {
        QString t = QString::fromUtf8(texto);
        return punto ? t.replace(QLatin1Char(','), QLatin1Char('.')) : t;
    };
    // Collects each percentage once. Several cases share 15, and a second salesperson with the
    // same name would make the choice by name ambiguous.
    QStringList porcentajes;
    for (const CasoComision &c : kCasos)
        if (!porcentajes.contains(QString::fromUtf8(c.porcentaje)))
            porcentajes.append(QString::fromUtf8(c.porcentaje));
    for (const QString &p : porcentajes) {
        const qint32 id = AgregarVendedor(QStringLiteral("P ") + p,
                                          QString(p).replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
        AgregarCliente(id, QStringLiteral("Cliente ") + p);
    }
    AgregarConcepto(QStringLiteral("Factura"), true);
    AgregarConcepto(QStringLiteral("Recibo"), true);
    if (punto)
        UsarPunto();
    Abrir();
    for (const CasoComision &c : kCasos) {
        SCOPED_TRACE(std::string(c.porcentaje) + " " + c.debe + " " + c.haber + (c.iva ? " iva" : ""));
        Elegir(w->CmbVendedor, QStringLiteral("P ") + QString::fromUtf8(c.porcentaje));
        Elegir(w->CmbConcepto, c.iva ? QStringLiteral("Factura") : QStringLiteral("Recibo"));
        // Makes sure the concept produced the box state the case counts on. Otherwise a wrong
        // commission could come from the concept rule and not from the arithmetic.
        ASSERT_EQ(w->ChkDesglosarIva->isChecked(), c.iva);
        Escribir(w->TxtDebe, conSeparador(c.debe));
        Escribir(w->TxtHaber, conSeparador(c.haber));
        Pulsar(w->CmdOk);
        EXPECT_EQ(w->TxtSaldo->Text(), conSeparador(c.saldo));
        EXPECT_EQ(w->TxtComision->Text(), conSeparador(c.comision));
    }
    // Messages are checked once at the end, after all the cases, and joined into one text so that
    // a failure shows what was reported.
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty()) << m_mensajes.Textos().join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Separadores, FrmCCorrienteOkTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &caso) { return caso.param ? "Punto" : "Coma"; });

TEST_F(FrmCCorrienteTest, OkBringsTheSeparatorInAndRoundsTheBalanceToEven)
{
    Sembrar();
    Abrir();
    // A concept without commission, so that "Ok" works on the balance alone and no salesperson's
    // percentage comes into play.
    Elegir(w->CmbConcepto, QStringLiteral("Nota de crédito"));
    const struct
    {
        // The text typed into each box, the debit as "Ok" leaves it and the balance. "1220.50"
        // becomes "1220,50" in its own box, keeping the zero, while the computed balance is
        // written as 1220,5. With 150,125 the box keeps its three decimals and the balance goes to
        // the even neighbour, 150,12.
        QString debe, haber, debeLuego, saldo;
    } casos[] = {
        {QStringLiteral("1220.50"), QStringLiteral("0"), QStringLiteral("1220,50"), QStringLiteral("1220,5")},
        {QStringLiteral("150,125"), QStringLiteral("0"), QStringLiteral("150,125"), QStringLiteral("150,12")},
        {QStringLiteral("0"), QStringLiteral("1220"), QStringLiteral("0"), QStringLiteral("-1220")},
    };
    for (const auto &c : casos) {
        Escribir(w->TxtDebe, c.debe);
        Escribir(w->TxtHaber, c.haber);
        Pulsar(w->CmdOk);
        EXPECT_EQ(w->TxtDebe->Text(), c.debeLuego);
        EXPECT_EQ(w->TxtSaldo->Text(), c.saldo);
    }
    // And the other way round for a user whose separator is ".".
    UsarPunto();
    Escribir(w->TxtDebe, QStringLiteral("10,25"));
    Escribir(w->TxtHaber, QStringLiteral("0,25"));
    Pulsar(w->CmdOk);
    EXPECT_EQ(w->TxtDebe->Text(), QStringLiteral("10.25"));
    EXPECT_EQ(w->TxtHaber->Text(), QStringLiteral("0.25"));
    // 10.25 - 0.25 is exactly 10, written without decimals. Both boxes were typed with a comma and
    // show the point after "Ok".
    EXPECT_EQ(w->TxtSaldo->Text(), QStringLiteral("10"));
}

TEST_F(FrmCCorrienteTest, OkWithoutAConceptOnlyAsksForIt)
{
    Sembrar();
    Abrir();
    // Typed with a point under comma settings, so the box would show whether "Ok" had started its
    // work. It keeps "10.5", which means the concept is checked before the separator is brought
    // in.
    Escribir(w->TxtDebe, QStringLiteral("10.5"));
    Escribir(w->TxtHaber, QStringLiteral("1"));
    Pulsar(w->CmdOk);
    EXPECT_EQ(m_mensajes.Textos(), QStringList{kSinConcepto});
    EXPECT_EQ(m_mensajes.Mensajes()[0].icono, Icono::Informacion);
    EXPECT_EQ(Foco(), w->CmbConcepto);
    EXPECT_EQ(w->TxtDebe->Text(), QStringLiteral("10.5"));
    EXPECT_EQ(w->TxtSaldo->Text(), QString());
    EXPECT_EQ(w->TxtComision->Text(), QString());
}

TEST_F(FrmCCorrienteTest, OkWithAnAmountThatIsNoNumberKeepsTheBoxes)
{
    Sembrar();
    Abrir();
    Elegir(w->CmbVendedor, QStringLiteral("Pérez"));
    Elegir(w->CmbConcepto, QStringLiteral("Factura"));
    Escribir(w->TxtDebe, QStringLiteral("1220"));
    Escribir(w->TxtHaber, QStringLiteral("0"));
    Pulsar(w->CmdOk);
    ASSERT_EQ(w->TxtComision->Text(), QStringLiteral("150"));
    // The separator is replaced before the text is tested as a number, so the box ends with
    // "12,a". Then "Ok" stops without a message, and the balance and commission of the previous
    // computation stay on show.
    Escribir(w->TxtDebe, QStringLiteral("12.a"));
    Pulsar(w->CmdOk);
    EXPECT_EQ(w->TxtDebe->Text(), QStringLiteral("12,a"));
    EXPECT_EQ(w->TxtSaldo->Text(), QStringLiteral("1220"));
    EXPECT_EQ(w->TxtComision->Text(), QStringLiteral("150"));
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(FrmCCorrienteTest, TheConceptRuleSetsTheVatBox)
{
    Sembrar();
    AgregarConcepto(QStringLiteral("Pago de FACTURAS"), true);
    AgregarConcepto(QStringLiteral("refactura sin comisión"), false);
    Abrir();
    Elegir(w->CmbVendedor, QStringLiteral("Pérez"));
    const struct
    {
        // The cases build on each other: a concept without commission leaves the tick as the
        // previous step left it. "Nota de crédito" is reached from an entry that ticked the box
        // and keeps the tick, while the last one is reached from "Recibo", which had cleared it.
        QString concepto;
        bool activa;
        bool marcada;
    } casos[] = {
        {QStringLiteral("Factura"), true, true},
        {QStringLiteral("Pago de FACTURAS"), true, true},
        // No commission: switched off, the check as it was (the list's next entry up).
        {QStringLiteral("Nota de crédito"), false, true},
        {QStringLiteral("Recibo"), true, false},
        {QStringLiteral("refactura sin comisión"), false, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.concepto.toStdString());
        // The tick appears for a commission concept with "factura" anywhere in its name, in any
        // letter case. The name alone is not enough: the last case contains it too, but carries no
        // commission.
        Elegir(w->CmbConcepto, c.concepto);
        EXPECT_EQ(w->ChkDesglosarIva->isEnabled(), c.activa);
        EXPECT_EQ(w->ChkDesglosarIva->isChecked(), c.marcada);
    }
    // No commission: "Ok" computes the balance only and the commission box keeps its text.
    QTest::mouseDClick(w->LblComision, Qt::LeftButton);
    Escribir(w->TxtComision, QStringLiteral("a mano"));
    Escribir(w->TxtDebe, QStringLiteral("100"));
    Escribir(w->TxtHaber, QStringLiteral("40"));
    // The chosen concept still carries no commission, so the hand-typed text must survive while
    // 100 - 40 gives a balance of 60.
    Pulsar(w->CmdOk);
    EXPECT_EQ(w->TxtSaldo->Text(), QStringLiteral("60"));
    EXPECT_EQ(w->TxtComision->Text(), QStringLiteral("a mano"));
    // The user's own check counts.
    Elegir(w->CmbConcepto, QStringLiteral("Recibo"));
    // "Recibo" leaves the box unticked, and the user's click overrides that. 1220 then counts as
    // 1000, and 15 % gives 150 in place of 183.
    QTest::mouseClick(w->ChkDesglosarIva, Qt::LeftButton);
    ASSERT_TRUE(w->ChkDesglosarIva->isChecked());
    Escribir(w->TxtDebe, QStringLiteral("1220"));
    Escribir(w->TxtHaber, QStringLiteral("0"));
    Pulsar(w->CmdOk);
    EXPECT_EQ(w->TxtComision->Text(), QStringLiteral("150"));
}

TEST_F(FrmCCorrienteTest, DoubleClickingTheCommissionLabelSwitchesItsBox)
{
    Sembrar();
    Abrir();
    Elegir(w->CmbVendedor, QStringLiteral("Pérez"));
    QTest::mouseDClick(w->LblComision, Qt::LeftButton);
    EXPECT_TRUE(w->TxtComision->isEnabled());
    Escribir(w->TxtComision, QStringLiteral("dos pesos"));
    EXPECT_EQ(w->TxtComision->Text(), QStringLiteral("dos pesos"));
    // A second double click switches the box off again without clearing it. The label changes
    // whether the user may type, not what the box holds.
    QTest::mouseDClick(w->LblComision, Qt::LeftButton);
    EXPECT_FALSE(w->TxtComision->isEnabled());
    EXPECT_EQ(w->TxtComision->Text(), QStringLiteral("dos pesos"));
    // "Ok" overwrites it whenever it computes a commission.
    Elegir(w->CmbConcepto, QStringLiteral("Recibo"));
    Escribir(w->TxtDebe, QStringLiteral("100"));
    Escribir(w->TxtHaber, QStringLiteral("0"));
    Pulsar(w->CmdOk);
    // 15 % of 100, the box for VAT being empty for "Recibo". The computed value replaces the typed
    // text even though that text came from the user.
    EXPECT_EQ(w->TxtComision->Text(), QStringLiteral("15"));

    // The same on tab 1.
    ListarAcme();
    ElegirFila(1);
    w->mnuModificar->trigger();
    EXPECT_FALSE(w->TxtModificarComision->isEnabled());
    QTest::mouseDClick(w->LblModificarComision, Qt::LeftButton);
    EXPECT_TRUE(w->TxtModificarComision->isEnabled());
    Escribir(w->TxtModificarComision, QStringLiteral("a mano"));
    // Saved without pressing "Ok" first. Nothing that feeds the balance has changed since the
    // movement was loaded, so the save accepts it and stores the commission as typed.
    Pulsar(w->CmdModificar);
    EXPECT_EQ(Campo(m1, QStringLiteral("Comision")).toString(), QStringLiteral("a mano"));
    // Clearing leaves the box as the label left it.
    EXPECT_TRUE(w->TxtModificarComision->isEnabledTo(w->SSTab->widget(1)));
}

// ---- the default button -------------------------------------------------------------

TEST_F(FrmCCorrienteTest, EnterPressesTheDefaultButtonThatTheCreditBoxOrTheClientChoiceMade)
{
    Sembrar();
    Abrir();
    Elegir(w->CmbVendedor, QStringLiteral("Pérez"));
    Elegir(w->CmbNombre, QStringLiteral("Acme"));
    // Choosing a client changes its text, and that makes "Filtrar" the default. Enter in the
    // client list then lists the ledger without a click.
    EXPECT_EQ(Predeterminado(), w->CmdFiltrar);
    EXPECT_TRUE(w->CmdFiltrar->isDefault());
    // Enter in the client list runs "Filtrar".
    QTest::keyClick(w->CmbNombre, Qt::Key_Return);
    EXPECT_EQ(w->LsvLista->Count(), 5);

    // A debit box's change leaves the default button alone.
    Elegir(w->CmbConcepto, QStringLiteral("Factura"));
    Escribir(w->TxtDebe, QStringLiteral("1220"));
    // The default stays where the client choice put it: filling in the debit alone does not yet
    // ask for a balance.
    EXPECT_EQ(Predeterminado(), w->CmdFiltrar);
    // The credit box's change makes "Ok" the default.
    Escribir(w->TxtHaber, QStringLiteral("0"));
    EXPECT_EQ(Predeterminado(), w->CmdOk);
    EXPECT_FALSE(w->CmdFiltrar->isDefault());
    // The key goes to the credit box, not to the button, so this shows that the window passes
    // Enter on to its default button. 1220 under "Factura" gives the balance 1220 and the
    // commission 150.
    QTest::keyClick(w->TxtHaber, Qt::Key_Return);
    EXPECT_EQ(w->TxtSaldo->Text(), QStringLiteral("1220"));
    EXPECT_EQ(w->TxtComision->Text(), QStringLiteral("150"));
    // From any box, the keypad's Enter too.
    Escribir(w->TxtDebe, QStringLiteral("100"));
    // The keypad sends Key_Enter with its own modifier, a different key from Key_Return, so it
    // needs its own check. The debit box has the focus and "Ok" is still the default from the
    // credit change.
    QTest::keyClick(w->TxtDebe, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(w->TxtSaldo->Text(), QStringLiteral("100"));
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(FrmCCorrienteTest, FillingTheClientListIsNoChangeOfTheClient)
{
    Sembrar();
    Abrir();
    // Opening fills the client list of "NINGUNO" and chooses none: the client text never changed.
    ASSERT_EQ(w->CmbNombre->ListCount(), 1);
    EXPECT_EQ(Predeterminado(), nullptr);
    Escribir(w->TxtDebe, QStringLiteral("5"));
    // With no default button Enter has nothing to press, so the window must stay silent and not
    // complain about a missing client or concept.
    QTest::keyClick(w->TxtDebe, Qt::Key_Return);
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
    Elegir(w->CmbVendedor, QStringLiteral("Pérez"));
    EXPECT_EQ(Predeterminado(), nullptr);

    // A chosen client that another salesperson's list takes away is a change.
    Elegir(w->CmbNombre, QStringLiteral("Acme"));
    Escribir(w->TxtHaber, QStringLiteral("0"));
    ASSERT_EQ(Predeterminado(), w->CmdOk);
    // Moving the default from "Ok" back to "Filtrar" is the visible effect here: the client text
    // went from "Acme" to empty, which counts as a change although the user did not touch the
    // client list.
    Elegir(w->CmbVendedor, kNinguno);
    EXPECT_EQ(Predeterminado(), w->CmdFiltrar);
}

TEST_F(FrmCCorrienteTest, EnterOnAFocusedButtonPressesThatButton)
{
    Sembrar();
    Abrir();
    ListarAcme();
    Escribir(w->TxtHaber, QStringLiteral("5"));
    ASSERT_EQ(Predeterminado(), w->CmdOk);
    // "Ok" is the default at this point, but the focused button wins. The emptied list and credit
    // box are what "Limpiar" does and "Ok" does not.
    w->CmdLimpiar->setFocus();
    QTest::keyClick(w->CmdLimpiar, Qt::Key_Return);
    EXPECT_EQ(w->LsvLista->Count(), 0);
    EXPECT_EQ(w->TxtHaber->Text(), QString());
}

// ---- "Guardar" ----------------------------------------------------------------------

TEST_F(FrmCCorrienteTest, GuardarChecksInOrderAndMovesTheFocus)
{
    Sembrar();
    Abrir();
    const int antes = Contar(QStringLiteral("CCorriente"));
    // Presses "Guardar" and expects one message, the focus on the widget to correct, and no new
    // row. Because the messages are cleared first, each call judges its own press. An ASSERT_ in
    // here leaves the lambda, not the test.
    const auto esperar = [&](const QString &mensaje, QWidget *foco) {
        m_mensajes.Limpiar();
        Pulsar(w->CmdGuardar);
        ASSERT_EQ(m_mensajes.Textos(), QStringList{mensaje});
        EXPECT_EQ(m_mensajes.Mensajes()[0].icono, Icono::Informacion);
        EXPECT_EQ(Foco(), foco) << mensaje.toStdString();
        EXPECT_EQ(Contar(QStringLiteral("CCorriente")), antes);
    };
    // Every field wrong: the client comes first, then each field in turn.
    Escribir(w->TxtDebe, QStringLiteral("letras"));
    esperar(kSinNombre, w->CmbNombre);
    ElegirCliente(QStringLiteral("Pérez"), QStringLiteral("Acme"));
    esperar(kComprobante, w->TxtComprobante);
    Escribir(w->TxtComprobante, QStringLiteral("X-1"));
    esperar(kDebe, w->TxtDebe);
    // An empty debit and one with letters get the same answer, so both are tried before the box is
    // given a valid amount.
    Escribir(w->TxtDebe, QString());
    esperar(kDebe, w->TxtDebe);
    Escribir(w->TxtDebe, QStringLiteral("10"));
    esperar(kHaber, w->TxtHaber);
    Escribir(w->TxtHaber, QStringLiteral("1x"));
    esperar(kHaber, w->TxtHaber);
    Escribir(w->TxtHaber, QStringLiteral("0"));
    // With all fields valid the balance is still empty, because "Ok" was never pressed. The focus
    // goes to the "Ok" button, the one that can fill it. The missing concept is not reported:
    // "Guardar" leaves that to "Ok".
    esperar(kSaldo, w->CmdOk);
    EXPECT_EQ(w->TxtComprobante->Text(), QStringLiteral("X-1"));
    EXPECT_EQ(w->TxtDebe->Text(), QStringLiteral("10"));

    // A client deleted meanwhile is named.
    Ejecutar(QStringLiteral("delete from Cliente where IdCliente = ?"), {acme});
    esperar(NoExiste(QStringLiteral("Acme")), w->CmbNombre);
}

TEST_F(FrmCCorrienteTest, GuardarStoresWhatTheBoxesShowAndListsTheWholeLedger)
{
    Sembrar();
    Abrir();
    ElegirCliente(QStringLiteral("Pérez"), QStringLiteral("Acme"));
    // A date range on show first.
    w->DtpDesde->setDate(QDate(2024, 4, 1));
    w->DtpHasta->setDate(QDate(2024, 4, 30));
    Pulsar(w->CmdBuscar);
    // April holds one movement of Acme, F-2, and the closing rows make 3. Starting from a filtered
    // list lets the end of the test show that saving lists everything.
    ASSERT_EQ(w->LsvLista->Count(), 3);

    w->DtpFecha->setDate(QDate(2024, 5, 6));
    Elegir(w->CmbConcepto, QStringLiteral("Factura"));
    // Both kinds of quote are in the text, so it comes back unchanged only if it reaches the
    // statement as a value and not as part of the SQL.
    Escribir(w->TxtComprobante, QStringLiteral("O'Hara \"F-9\""));
    Escribir(w->TxtDebe, QStringLiteral("1220"));
    Escribir(w->TxtHaber, QStringLiteral("0"));
    Pulsar(w->CmdOk);
    ASSERT_EQ(w->TxtComision->Text(), QStringLiteral("150"));
    // A debit changed after "Ok" is refused until "Ok" computes the balance and commission again.
    Escribir(w->TxtDebe, QStringLiteral("2000,5"));
    Pulsar(w->CmdGuardar);
    ASSERT_EQ(m_mensajes.Textos(), QStringList{kSaldo});
    EXPECT_EQ(Foco(), w->CmdOk);
    // The four seeded movements and nothing more: the refused save left the table alone. The same
    // boxes are used again, so the refusal must also have kept what was typed.
    EXPECT_EQ(Contar(QStringLiteral("CCorriente")), 4);
    m_mensajes.Limpiar();
    Pulsar(w->CmdOk);
    Pulsar(w->CmdGuardar);

    ASSERT_EQ(m_mensajes.Textos(), QStringList{kGuardado});
    EXPECT_EQ(m_mensajes.Mensajes()[0].icono, Icono::Informacion);
    const qint32 id = Valor(QStringLiteral("select max(IdCCorriente) from CCorriente")).toInt();
    EXPECT_EQ(Campo(id, QStringLiteral("IdCliente")).toInt(), acme);
    // Dates are stored as text with year, month and day, whatever the locale shows in the list.
    EXPECT_EQ(Campo(id, QStringLiteral("Fecha")).toString(), QStringLiteral("2024-05-06"));
    EXPECT_EQ(Campo(id, QStringLiteral("Concepto")).toString(), QStringLiteral("Factura"));
    EXPECT_EQ(Campo(id, QStringLiteral("Comprobante")).toString(), QStringLiteral("O'Hara \"F-9\""));
    EXPECT_EQ(Campo(id, QStringLiteral("Debe")).toDouble(), 2000.5);
    EXPECT_EQ(Campo(id, QStringLiteral("Haber")).toDouble(), 0);
    EXPECT_EQ(Campo(id, QStringLiteral("Saldo")).toDouble(), 2000.5);
    // For 2000,5 with the VAT box ticked: 2000,5 / 1,22 is 1639,75, rounded to 1640, and 15 % of
    // that is 246. The 150 computed before the change would mean an outdated commission had been
    // stored.
    EXPECT_EQ(Campo(id, QStringLiteral("Comision")).toString(), QStringLiteral("246"));
    EXPECT_EQ(Campo(id, QStringLiteral("PagoComision")).toInt(), 0);

    // Cleared, and the whole ledger listed with the new movement.
    for (TextBox *caja : {w->TxtComprobante, w->TxtDebe, w->TxtHaber, w->TxtSaldo, w->TxtComision})
        EXPECT_EQ(caja->Text(), QString());
    // The three seeded movements, the new one and the two closing rows.
    EXPECT_EQ(w->LsvLista->Count(), 6);
    EXPECT_GT(FilaDe(id), 0);
    EXPECT_EQ(w->CmbNombre->Text(), QStringLiteral("Acme"));
    EXPECT_EQ(w->CmbConcepto->ListIndex(), -1);
    // The VAT box keeps its state until a concept is chosen again.
    EXPECT_TRUE(w->ChkDesglosarIva->isChecked());
    // Clearing the concept after a save is done with the concept rule held back, which is why the
    // VAT box keeps its tick. The hold must be released afterwards, or the next choice of a
    // concept would change nothing; choosing "Recibo" below confirms that it does.
    EXPECT_FALSE(CCorriente::SuprimirClickConcepto());
    Elegir(w->CmbConcepto, QStringLiteral("Recibo"));
    EXPECT_FALSE(w->ChkDesglosarIva->isChecked());
}

// Amounts typed into the boxes after "Ok" computed the balance from 1220 and 0.
struct CambioTrasOk
{
    const char *caso;
    // In the last case "1.220" looks like the same amount as 1220, but under comma settings "Ok"
    // turns it into "1,220", which is a little over one. Saving must refuse it and not pick one of
    // the two readings.
    QString debe;
    QString haber;
};

const CambioTrasOk kCambiosTrasOk[] = {
    {"a debit changed", QStringLiteral("5000"), QStringLiteral("0")},
    {"a credit changed", QStringLiteral("1220"), QStringLiteral("20")},
    {"a point that Ok would still turn into the separator", QStringLiteral("1.220"), QStringLiteral("0")},
};

// The user's own settings, with no stand-in: tests/CMakeLists.txt runs this one under mixed
// locale settings too.
TEST_F(FrmCCorrienteTest, UnderTheUsersOwnSettingsOkComputesAndGuardarStoresWhatWasTyped)
{
    // Replaces what SetUp chose by the settings of the machine, both in the locale and in the
    // separator reader. The expected texts are therefore built with s and not written with a fixed
    // separator.
    QLocale::setDefault(QLocale::system());
    EstablecerLectorSeparadorMonetario({});
    const QString s = QLocale().decimalPoint();
    Sembrar();
    Abrir();
    ElegirCliente(QStringLiteral("Pérez"), QStringLiteral("Acme"));
    Elegir(w->CmbConcepto, QStringLiteral("Factura"));
    Escribir(w->TxtComprobante, QStringLiteral("F-9"));
    Escribir(w->TxtDebe, QStringLiteral("1220"));
    Escribir(w->TxtHaber, QStringLiteral("0.005"));
    Pulsar(w->CmdOk);
    EXPECT_EQ(m_mensajes.Textos(), QStringList());
    EXPECT_EQ(w->TxtHaber->Text(), QStringLiteral("0") + s + QStringLiteral("005"));
    // 1220 - 0.005 is 1219.995, and with two decimals, halves to even, that is 1220. The
    // commission is taken from this balance and gives 150.
    EXPECT_EQ(w->TxtSaldo->Text(), QStringLiteral("1220"));
    EXPECT_EQ(w->TxtComision->Text(), QStringLiteral("150"));

    // Thousands grouped as the locale writes large numbers.
    Escribir(w->TxtDebe,
             QStringLiteral("1") + QLocale().groupSeparator() + QStringLiteral("220") + s + QStringLiteral("50"));
    Pulsar(w->CmdOk);
    // The credit still holds 0.005, so the difference is 1220.495, which goes to the even
    // neighbour 1220.50 and is written without its last zero.
    EXPECT_EQ(w->TxtSaldo->Text(), QStringLiteral("1220") + s + QStringLiteral("5"));

    // A lone point counts as the decimal separator, not as grouping, also in a locale that groups
    // with points. So "12.500" means twelve and a half, and the stored values confirm it.
    Escribir(w->TxtDebe, QStringLiteral("12.500"));
    Escribir(w->TxtHaber, QStringLiteral("0"));
    Pulsar(w->CmdOk);
    EXPECT_EQ(w->TxtSaldo->Text(), QStringLiteral("12") + s + QStringLiteral("5"));
    Pulsar(w->CmdGuardar);
    ASSERT_EQ(m_mensajes.Textos(), QStringList{kGuardado});
    const qint32 id = Valor(QStringLiteral("select max(IdCCorriente) from CCorriente")).toInt();
    EXPECT_EQ(Campo(id, QStringLiteral("Debe")).toDouble(), 12.5);
    EXPECT_EQ(Campo(id, QStringLiteral("Saldo")).toDouble(), 12.5);
}

TEST_F(FrmCCorrienteTest, SavingRefusesABalanceThatOkWouldNotComputeFromTheBoxes)
{
    Sembrar();
    Abrir();
    ListarAcme();
    // Taken once, after the window is open; the pointers stay good for both rounds because the
    // window is not rebuilt between them.
    const std::vector<Montos> pestanas = PestanasDeMontos();
    Elegir(w->CmbConcepto, QStringLiteral("Factura"));
    Escribir(w->TxtComprobante, QStringLiteral("F-9"));
    for (const auto &p : pestanas) {
        SCOPED_TRACE(p.pestana);
        // Tab 1 needs a movement loaded before its boxes can be used. This runs after the save on
        // tab 0 has listed the ledger again, so m3 is looked up afresh by its id.
        if (p.guardar == w->CmdModificar) {
            ElegirFila(FilaDe(m3));
            w->mnuModificar->trigger();
        }
        const int antes = Contar(QStringLiteral("CCorriente"));
        for (const CambioTrasOk &c : kCambiosTrasOk) {
            SCOPED_TRACE(c.caso);
            // Starts each case from a balance that "Ok" has just computed, so the refusal can come
            // only from the change typed after it.
            Escribir(p.debe, QStringLiteral("1220"));
            Escribir(p.haber, QStringLiteral("0"));
            Pulsar(p.ok);
            ASSERT_EQ(p.saldo->Text(), QStringLiteral("1220"));
            Escribir(p.debe, c.debe);
            Escribir(p.haber, c.haber);
            m_mensajes.Limpiar();
            Pulsar(p.guardar);
            EXPECT_EQ(m_mensajes.Textos(), QStringList{kSaldo});
            EXPECT_EQ(Foco(), p.ok);
            EXPECT_EQ(Contar(QStringLiteral("CCorriente")), antes);
            // Counting rows would not notice an update, so the stored debit of m3 is read as well:
            // it stays 100 until the accepted save.
            EXPECT_EQ(Campo(m3, QStringLiteral("Debe")).toDouble(), 100);
        }
        // "Ok" again, and the save goes through with the balance of the amounts stored.
        Escribir(p.debe, QStringLiteral("5000"));
        Escribir(p.haber, QStringLiteral("0"));
        m_mensajes.Limpiar();
        Pulsar(p.ok);
        Pulsar(p.guardar);
        EXPECT_EQ(m_mensajes.Mensajes().size(), 1);
        EXPECT_NE(m_mensajes.Textos().value(0), kSaldo);
    }
    // Both tabs have saved by now. No row, seeded or new, may hold a balance that differs from its
    // own amounts, and the two rows with 5000 are the new movement and m3.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CCorriente where Saldo <> Debe - Haber")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CCorriente where Debe = 5000")).toInt(), 2);
    EXPECT_EQ(Campo(m3, QStringLiteral("Saldo")).toDouble(), 5000);
}

// A balance that "Ok" computed from amounts then retyped with the other separator: read the
// way "Ok" would read them they give the same balance, yet "Ok" has not brought them in.
struct SeparadorSinTraer
{
    const char *caso;
    // Selects the separator in force for the case: true for a user with the point, false for one
    // with the comma.
    bool punto;
    // Debit and credit typed before "Ok", followed by the balance it must show.
    QString debe;
    QString haber;
    QString saldo;
    // The amounts typed over them before the save. For the comma user 1,22 is retyped as "1.220":
    // brought to the comma it is "1,220", the same value, so comparing balances cannot notice the
    // difference. The save has to look at the separator itself.
    QString debeOtra;
    QString haberOtra;
};

const SeparadorSinTraer kSeparadoresSinTraer[] = {
    {"comma user, debit retyped with a point", false, QStringLiteral("1,22"), QStringLiteral("0"),
     QStringLiteral("1,22"), QStringLiteral("1.220"), QStringLiteral("0")},
    {"comma user, credit retyped with a point", false, QStringLiteral("5"), QStringLiteral("1,22"),
     QStringLiteral("3,78"), QStringLiteral("5"), QStringLiteral("1.220")},
    {"point user, debit retyped with a comma", true, QStringLiteral("1.22"), QStringLiteral("0"),
     QStringLiteral("1.22"), QStringLiteral("1,220"), QStringLiteral("0")},
    {"point user, credit retyped with a comma", true, QStringLiteral("5"), QStringLiteral("1.22"),
     QStringLiteral("3.78"), QStringLiteral("5"), QStringLiteral("1,220")},
};

TEST_F(FrmCCorrienteTest, SavingRefusesAnAmountOkWouldStillBringToTheSeparatorEvenWhenTheBalanceMatches)
{
    Sembrar();
    Abrir();
    ListarAcme();
    Elegir(w->CmbConcepto, QStringLiteral("Recibo"));
    Escribir(w->TxtComprobante, QStringLiteral("R-9"));
    // A snapshot of the whole table. Comparing it after each refusal covers new rows and changed
    // ones at once, on both tabs.
    const QStringList filas = FilasGuardadas(QStringLiteral("CCorriente"));
    const std::vector<Montos> pestanas = PestanasDeMontos();
    for (const auto &p : pestanas) {
        SCOPED_TRACE(p.pestana);
        if (p.guardar == w->CmdModificar) {
            ElegirFila(FilaDe(m3));
            w->mnuModificar->trigger();
        }
        for (const SeparadorSinTraer &c : kSeparadoresSinTraer) {
            SCOPED_TRACE(c.caso);
            // The last case of tab 0 leaves the point in force, so each case sets its separator
            // anew before it types. The texts that tab 1 loaded do not matter, since both amounts
            // are overwritten.
            c.punto ? UsarPunto() : UsarComa();
            Escribir(p.debe, c.debe);
            Escribir(p.haber, c.haber);
            Pulsar(p.ok);
            ASSERT_EQ(p.saldo->Text().toStdString(), c.saldo.toStdString());
            Escribir(p.debe, c.debeOtra);
            Escribir(p.haber, c.haberOtra);
            m_mensajes.Limpiar();
            Pulsar(p.guardar);
            EXPECT_EQ(m_mensajes.Textos().join(QLatin1Char('|')).toStdString(), kSaldo.toStdString());
            EXPECT_EQ(Foco(), p.ok);
            // The refusal leaves the old balance in its box. For the credit cases that is 5 - 1,22
            // = 3,78.
            EXPECT_EQ(p.saldo->Text().toStdString(), c.saldo.toStdString());
            EXPECT_EQ(FilasGuardadas(QStringLiteral("CCorriente")), filas) << "nothing stored";
        }
    }
}

TEST_F(FrmCCorrienteTest, TheStoredBalanceIsTheRoundedOneTheBalanceBoxShows)
{
    Sembrar();
    // A client without movements, so the totals checked at the end come from the three saved here
    // and nothing else.
    const qint32 gama = AgregarCliente(perez, QStringLiteral("Gama"));
    Abrir();
    ElegirCliente(QStringLiteral("Pérez"), QStringLiteral("Gama"));
    for (const char *comprobante : {"N-1", "N-2", "N-3"}) {
        SCOPED_TRACE(comprobante);
        Elegir(w->CmbConcepto, QStringLiteral("Nota de crédito"));
        Escribir(w->TxtComprobante, QString::fromLatin1(comprobante));
        // 0,125 lies halfway between 0,12 and 0,13, and the balance takes the even 0,12. The debit
        // is stored with its three decimals, the balance with the two on show.
        Escribir(w->TxtDebe, QStringLiteral("0,125"));
        Escribir(w->TxtHaber, QStringLiteral("0"));
        Pulsar(w->CmdOk);
        ASSERT_EQ(w->TxtSaldo->Text().toStdString(), "0,12");
        m_mensajes.Limpiar();
        Pulsar(w->CmdGuardar);
        ASSERT_EQ(m_mensajes.Textos().join(QLatin1Char('|')).toStdString(), kGuardado.toStdString());
        const qint32 id = Valor(QStringLiteral("select max(IdCCorriente) from CCorriente")).toInt();
        EXPECT_EQ(Campo(id, QStringLiteral("Debe")).toDouble(), 0.125);
        EXPECT_EQ(Campo(id, QStringLiteral("Saldo")).toDouble(), 0.12);
    }

    // The totals row of the ledger and the balances report add the stored balances.
    ASSERT_EQ(w->LsvLista->Count(), 5);
    EXPECT_EQ(w->LsvLista->ItemText(5).toStdString(), ClsCCorriente::TextoTotales);
    // The debits add up to 0,375, which is shown as 0,38. The balances add up to 3 x 0,12 = 0,36.
    // Had the full 0,125 been stored, the totals row would show 0,38 for the balance, and the
    // three rows above it would not add up to that.
    EXPECT_EQ(w->LsvLista->SubItem(5, ClsCCorriente::ColDebe).toStdString(), "0,38");
    EXPECT_EQ(w->LsvLista->SubItem(5, ClsCCorriente::ColSaldo).toStdString(), "0,36");
    m_mensajes.Limpiar();
    ASSERT_TRUE(ClsExcel().ExportarSaldosDistintoDe0());
    const QStringList informes = QDir(CarpetaInformes()).entryList(QDir::Files);
    ASSERT_EQ(informes.size(), 1);
    const LibroLeido libro = LeerLibro(CarpetaInformes() + informes.first());
    ASSERT_TRUE(libro.valido);
    QString saldoDeGama;
    // The report has its headings in row 1, so reading starts at row 2 and ends at the first empty
    // cell of column 1. The client is found by its number in column 2, and its balance is read
    // from column 3 as the file stores it, with a point.
    for (int fila = 2; libro.Existe(LibroLeido::Ref(1, fila)); ++fila)
        if (libro.Texto(LibroLeido::Ref(2, fila)) == QString::number(gama))
            saldoDeGama = libro.Texto(LibroLeido::Ref(3, fila));
    EXPECT_EQ(saldoDeGama.toStdString(), "0.36");
}

// The VAT box changed after "Ok" leaves the commission behind like a changed amount; a
// commission typed by hand with the box untouched is stored as typed.
TEST_F(FrmCCorrienteTest, SavingRefusesACommissionThatTheVatBoxChangedAfterOk)
{
    Sembrar();
    // A percentage of 10 keeps the figures easy to tell apart: 5 without the VAT taken off and 4,1
    // with it.
    const qint32 diez = AgregarVendedor(QStringLiteral("Diez"), 10);
    const qint32 cliente = AgregarCliente(diez, QStringLiteral("Gamma"));
    const qint32 movimiento = AgregarMovimiento(cliente, QStringLiteral("2024-05-01"), QStringLiteral("Recibo"),
                                                QStringLiteral("R-7"), 30, 0, QStringLiteral("3"));
    Abrir();
    ElegirCliente(QStringLiteral("Diez"), QStringLiteral("Gamma"));
    Pulsar(w->CmdFiltrar);
    const std::vector<Montos> pestanas = PestanasDeMontos();
    // Reads the stored commission for either tab: tab 0 creates a movement, known by its voucher
    // R-8, and tab 1 changes the one seeded above, known by its id.
    const auto guardado = [&](const QPushButton *guardar) {
        return guardar == w->CmdGuardar
                   ? Valor(QStringLiteral("select Comision from CCorriente where Comprobante = 'R-8'")).toString()
                   : Campo(movimiento, QStringLiteral("Comision")).toString();
    };
    // Brings the tab to the point where amounts can be typed. Both ways lead to the concept
    // "Recibo", which enables the VAT box without ticking it; the assertions in the loop check
    // that.
    const auto preparar = [&](const QPushButton *guardar) {
        if (guardar == w->CmdGuardar) {
            Elegir(w->CmbConcepto, QStringLiteral("Recibo"));
            Escribir(w->TxtComprobante, QStringLiteral("R-8"));
        } else {
            ElegirFila(FilaDe(movimiento));
            w->mnuModificar->trigger();
        }
    };
    for (const auto &p : pestanas) {
        SCOPED_TRACE(p.pestana);
        // Debe 50 at 10 %: 5, or 4,1 with the tax taken off.
        preparar(p.guardar);
        ASSERT_TRUE(p.iva->isEnabled());
        ASSERT_FALSE(p.iva->isChecked());
        Escribir(p.debe, QStringLiteral("50"));
        Escribir(p.haber, QStringLiteral("0"));
        Pulsar(p.ok);
        ASSERT_EQ(p.comision->Text(), QStringLiteral("5"));
        // Changes the VAT box and nothing else. The amounts still give the same balance, so the
        // save must notice the box itself and send the user back to "Ok".
        QTest::mouseClick(p.iva, Qt::LeftButton);
        ASSERT_TRUE(p.iva->isChecked());
        m_mensajes.Limpiar();
        const int antes = Contar(QStringLiteral("CCorriente"));
        Pulsar(p.guardar);
        EXPECT_EQ(m_mensajes.Textos(), QStringList{kSaldo});
        EXPECT_EQ(Foco(), p.ok);
        EXPECT_EQ(Contar(QStringLiteral("CCorriente")), antes);
        EXPECT_EQ(Campo(movimiento, QStringLiteral("Comision")).toString(), QStringLiteral("3"));
        EXPECT_EQ(p.comision->Text(), QStringLiteral("5")) << "nothing typed is lost";
        Pulsar(p.ok);
        // 50 / 1,22 is 40,98, rounded to 41, and 10 % of that is 4,1.
        EXPECT_EQ(p.comision->Text(), QStringLiteral("4,1"));
        m_mensajes.Limpiar();
        Pulsar(p.guardar);
        ASSERT_EQ(m_mensajes.Mensajes().size(), 1);
        EXPECT_NE(m_mensajes.Textos().value(0), kSaldo);
        EXPECT_EQ(guardado(p.guardar), QStringLiteral("4,1"));

        // Typed by hand after "Ok", the box ticked and unticked again: stored as typed.
        if (p.guardar == w->CmdGuardar)
            Ejecutar(QStringLiteral("delete from CCorriente where Comprobante = 'R-8'"));
        preparar(p.guardar);
        Escribir(p.debe, QStringLiteral("50"));
        Escribir(p.haber, QStringLiteral("0"));
        Pulsar(p.ok);
        // Two clicks bring the box back to the state it had at "Ok". The save compares states and
        // does not remember that the box was touched, so it accepts.
        QTest::mouseClick(p.iva, Qt::LeftButton);
        QTest::mouseClick(p.iva, Qt::LeftButton);
        QTest::mouseDClick(p.etiqueta, Qt::LeftButton);
        ASSERT_TRUE(p.comision->isEnabled());
        // 7,5 matches neither 5 nor 4,1. A save that computed the commission again, or compared it
        // with a computed one, would store another value or refuse.
        Escribir(p.comision, QStringLiteral("7,5"));
        m_mensajes.Limpiar();
        Pulsar(p.guardar);
        ASSERT_EQ(m_mensajes.Mensajes().size(), 1);
        EXPECT_NE(m_mensajes.Textos().value(0), kSaldo);
        EXPECT_EQ(guardado(p.guardar), QStringLiteral("7,5"));
    }
}

TEST_F(FrmCCorrienteTest, GuardarWithoutAConceptOrCommissionStoresEmptyTexts)
{
    Sembrar();
    Abrir();
    ElegirCliente(QStringLiteral("Pérez"), QStringLiteral("Beta"));
    Escribir(w->TxtComprobante, QStringLiteral("S/N"));
    Escribir(w->TxtDebe, QStringLiteral("5"));
    Escribir(w->TxtHaber, QStringLiteral("1"));
    // Without a concept "Ok" refuses: the balance cannot be had, so "Guardar" refuses too.
    Pulsar(w->CmdOk);
    Pulsar(w->CmdGuardar);
    // Two presses, two messages: "Ok" asks for the concept and leaves the balance empty, and
    // "Guardar" then asks for the balance. This is how a movement without a concept is kept from
    // being saved, although "Guardar" does not ask for the concept itself.
    EXPECT_EQ(m_mensajes.Textos(), (QStringList{kSinConcepto, kSaldo}));
    m_mensajes.Limpiar();
    Elegir(w->CmbConcepto, QStringLiteral("Nota de crédito"));
    Pulsar(w->CmdOk);
    Pulsar(w->CmdGuardar);
    ASSERT_EQ(m_mensajes.Textos(), QStringList{kGuardado});
    const qint32 id = Valor(QStringLiteral("select max(IdCCorriente) from CCorriente")).toInt();
    EXPECT_EQ(Campo(id, QStringLiteral("Comision")).toString(), QString());
    // No commission is stored as an empty text and not as NULL, so both checks are needed:
    // toString() gives an empty text for either.
    EXPECT_FALSE(Campo(id, QStringLiteral("Comision")).isNull());
    EXPECT_EQ(Campo(id, QStringLiteral("Saldo")).toDouble(), 4);
}

// ---- the popup, "Modificar", "Cancelar" and "Borrar" ----------------------------------

TEST_F(FrmCCorrienteTest, ThePopupOpensOnlyOverAMovementRowWithTheRightButton)
{
    Sembrar();
    Abrir();
    ListarAcme();
    // No row selected.
    EXPECT_FALSE(PopupSobre(1));
    ElegirFila(2);
    EXPECT_TRUE(PopupSobre(2));
    EXPECT_FALSE(PopupSobre(2, Qt::LeftButton));
    // Rows 4 and 5 are the dashes and the totals. They can be selected like the others, so the
    // popup has to be refused by looking at what the row is.
    ElegirFila(4);
    EXPECT_FALSE(PopupSobre(4));
    ElegirFila(5);
    EXPECT_FALSE(PopupSobre(5));
    // An empty list opens none.
    Pulsar(w->CmdLimpiar);
    QTest::mouseRelease(w->LsvLista->viewport(), Qt::RightButton, {}, QPoint(20, 10));
    EXPECT_FALSE(w->mnuPopup->isVisible());
}

TEST_F(FrmCCorrienteTest, PopupCommandsWithoutASelectedRowDoNothing)
{
    Sembrar();
    Abrir();
    ListarAcme();
    // The commands are triggered directly, past the popup that would not open. They have to check
    // the selection themselves, so neither a tab change nor a question nor a deletion may follow.
    w->mnuModificar->trigger();
    w->mnuBorrar->trigger();
    EXPECT_FALSE(w->SSTab->TabEnabled(1));
    EXPECT_EQ(Contar(QStringLiteral("CCorriente")), 4);
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(FrmCCorrienteTest, ThePopupsModificarCopiesTheMovementIntoTabOne)
{
    Sembrar();
    Abrir();
    ListarAcme();
    ElegirFila(FilaDe(m1));
    // Counts the steps through the concept list. Each step runs the concept rule, so the number of
    // clicks shows how the entry was reached and the VAT box shows the rule's last result.
    QSignalSpy clicks(w->CmbModificarConcepto, &DropDown::Click);
    w->mnuModificar->trigger();

    EXPECT_TRUE(w->SSTab->TabEnabled(1));
    EXPECT_EQ(w->SSTab->Tab(), 1);
    EXPECT_EQ(Foco(), w->DTpModificarFecha);
    EXPECT_EQ(w->TxtModificarVendedor->Text(), QStringLiteral("Pérez"));
    EXPECT_EQ(w->TxtModificarNombre->Text(), QStringLiteral("Acme"));
    EXPECT_EQ(w->TxtModificarNumCliente->Text(), QString::number(acme));
    EXPECT_EQ(w->DTpModificarFecha->date(), QDate(2024, 3, 5));
    EXPECT_EQ(w->TxtModificarComprobante->Text(), QStringLiteral("F-1"));
    EXPECT_EQ(w->TxtModificarDebe->Text(), QStringLiteral("1220"));
    EXPECT_EQ(w->TxtModificarHaber->Text(), QStringLiteral("0"));
    EXPECT_EQ(w->TxtModificarSaldo->Text(), QStringLiteral("1220"));
    EXPECT_EQ(w->TxtModificarComision->Text(), QStringLiteral("150"));
    EXPECT_EQ(w->CmbModificarConcepto->Text(), QStringLiteral("Factura"));
    // "Factura" is the first entry, so one step is enough.
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(w->ChkModificarDesglosarIva->isEnabled());
    EXPECT_TRUE(w->ChkModificarDesglosarIva->isChecked());
    EXPECT_EQ(CCorriente::IdCCorrienteEnEdicion(), m1);
    // Loading the movement writes into the credit box of this tab, and a change there makes this
    // tab's "Ok" the default.
    EXPECT_EQ(Predeterminado(), w->CmdModificarOk);

    // The next movement: its concept is stepped to from the first entry, one Click per step.
    clicks.clear();
    Pulsar(w->CmdCancelar);
    ElegirFila(FilaDe(m2));
    w->mnuModificar->trigger();
    EXPECT_EQ(w->CmbModificarConcepto->Text(), QStringLiteral("Recibo"));
    // From the top of the list: "Factura", "Nota de crédito", "Recibo". The search starts again at
    // the first entry even though "Factura" was already on show.
    EXPECT_EQ(clicks.count(), 3);
    EXPECT_TRUE(w->ChkModificarDesglosarIva->isEnabled());
    EXPECT_FALSE(w->ChkModificarDesglosarIva->isChecked());
    // A movement without commission leaves the box empty.
    EXPECT_EQ(w->TxtModificarComision->Text(), QString());
    EXPECT_EQ(w->TxtModificarHaber->Text(), QStringLiteral("500,5"));
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(FrmCCorrienteTest, ModificarStoresTheChangeAndKeepsClientAndPaidMark)
{
    Sembrar();
    Abrir();
    ListarAcme();
    ElegirFila(FilaDe(m1));
    w->mnuModificar->trigger();
    w->DTpModificarFecha->setDate(QDate(2024, 3, 6));
    Escribir(w->TxtModificarComprobante, QStringLiteral("F-1 bis"));
    Escribir(w->TxtModificarDebe, QStringLiteral("244.0"));
    // Enter in the credit box presses "Ok" of tab 1, the default since the movement was loaded.
    // The debit "244.0" becomes "244,0"; 244 / 1,22 is 200 and 15 % gives 30.
    QTest::keyClick(w->TxtModificarHaber, Qt::Key_Return);
    EXPECT_EQ(w->TxtModificarDebe->Text(), QStringLiteral("244,0"));
    EXPECT_EQ(w->TxtModificarSaldo->Text(), QStringLiteral("244"));
    EXPECT_EQ(w->TxtModificarComision->Text(), QStringLiteral("30"));
    Pulsar(w->CmdModificar);

    ASSERT_EQ(m_mensajes.Textos(), QStringList{QStringLiteral("El movimiento se modificó correctamente")});
    EXPECT_EQ(Campo(m1, QStringLiteral("Fecha")).toString(), QStringLiteral("2024-03-06"));
    EXPECT_EQ(Campo(m1, QStringLiteral("Comprobante")).toString(), QStringLiteral("F-1 bis"));
    EXPECT_EQ(Campo(m1, QStringLiteral("Debe")).toDouble(), 244);
    EXPECT_EQ(Campo(m1, QStringLiteral("Saldo")).toDouble(), 244);
    EXPECT_EQ(Campo(m1, QStringLiteral("Comision")).toString(), QStringLiteral("30"));
    EXPECT_EQ(Campo(m1, QStringLiteral("Concepto")).toString(), QStringLiteral("Factura"));
    EXPECT_EQ(Campo(m1, QStringLiteral("IdCliente")).toInt(), acme);
    // m1 was seeded as paid. The update must leave this column alone, because tab 1 has no box for
    // it and the user could not see it being lost.
    EXPECT_EQ(Campo(m1, QStringLiteral("PagoComision")).toInt(), 1);
    EXPECT_FALSE(w->SSTab->TabEnabled(1));
    EXPECT_EQ(w->SSTab->Tab(), 0);
    EXPECT_EQ(w->LsvLista->Count(), 5);
    EXPECT_EQ(w->LsvLista->SubItem(FilaDe(m1), ClsCCorriente::ColComprobante), QStringLiteral("F-1 bis"));
}

// Under a comma locale the amounts come into tab one as the list shows them and go back
// as numbers, never as 0.
TEST_F(FrmCCorrienteTest, AnUntouchedModificarStoresTheAmountsAsTheListShowsThem)
{
    Sembrar();
    const qint32 m4 = AgregarMovimiento(acme, QStringLiteral("2024-04-10"), QStringLiteral("Factura"),
                                        QStringLiteral("F-3"), 715.282, 0.5, QStringLiteral("87,9"));
    Abrir();
    ListarAcme(6);
    // The list shows two decimals: 715.282 appears as 715,28 and the balance 714.782 as 714,78.
    EXPECT_EQ(w->LsvLista->SubItem(FilaDe(m4), ClsCCorriente::ColSaldo), QStringLiteral("714,78"));
    ElegirFila(FilaDe(m4));
    w->mnuModificar->trigger();
    Escribir(w->TxtModificarComprobante, QStringLiteral("F-3 bis"));
    // "Ok" is not pressed, yet the save is accepted: 715,28 - 0,5 is 714,78, the balance already
    // in the box. What is stored afterwards is the listed amount, so the third decimal of 715.282
    // is gone. The commission text goes back unchanged.
    Pulsar(w->CmdModificar);

    ASSERT_EQ(m_mensajes.Textos(), QStringList{QStringLiteral("El movimiento se modificó correctamente")});
    EXPECT_DOUBLE_EQ(Campo(m4, QStringLiteral("Debe")).toDouble(), 715.28);
    EXPECT_DOUBLE_EQ(Campo(m4, QStringLiteral("Haber")).toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(Campo(m4, QStringLiteral("Saldo")).toDouble(), 714.78);
    EXPECT_EQ(Campo(m4, QStringLiteral("Comision")).toString(), QStringLiteral("87,9"));
}

TEST_F(FrmCCorrienteTest, ModificarOfAMovementWhoseConceptIsGoneTakesTheLastConcept)
{
    Sembrar();
    AgregarMovimiento(acme, QStringLiteral("2024-05-01"), QStringLiteral("Concepto viejo"), QStringLiteral("V-1"), 5, 0,
                      QString());
    Abrir();
    ListarAcme(6);
    // The added movement has the latest date, so it is row 4, after Acme's three and before the
    // closing rows.
    ElegirFila(4);
    w->mnuModificar->trigger();
    // The steps go through the whole list without a match and stay on the last entry by name.
    // Saving then writes that concept over the old one.
    EXPECT_EQ(w->CmbModificarConcepto->Text(), QStringLiteral("Recibo"));
    Pulsar(w->CmdModificar);
    const qint32 id = Valor(QStringLiteral("select IdCCorriente from CCorriente where Comprobante = 'V-1'")).toInt();
    EXPECT_EQ(Campo(id, QStringLiteral("Concepto")).toString(), QStringLiteral("Recibo"));
}

TEST_F(FrmCCorrienteTest, AMovementWithoutConceptIsSteppedLikeAConceptThatIsGone)
{
    Sembrar();
    const qint32 id = AgregarMovimiento(acme, QStringLiteral("2024-05-01"), QStringLiteral(""), QStringLiteral("V-2"),
                                        5, 0, QString());
    Abrir();
    ListarAcme(6);
    // Nothing chosen yet in tab 1: its empty text already matches, so nothing is stepped.
    QSignalSpy clicks(w->CmbModificarConcepto, &DropDown::Click);
    ElegirFila(FilaDe(id));
    w->mnuModificar->trigger();
    EXPECT_EQ(w->CmbModificarConcepto->ListIndex(), -1);
    EXPECT_EQ(clicks.count(), 0);
    Pulsar(w->CmdCancelar);

    // With a concept on show, every entry is stepped through and the last one stays.
    ElegirFila(FilaDe(m1));
    w->mnuModificar->trigger();
    ASSERT_EQ(w->CmbModificarConcepto->Text(), QStringLiteral("Factura"));
    Pulsar(w->CmdCancelar);
    clicks.clear();
    ElegirFila(FilaDe(id));
    w->mnuModificar->trigger();
    // Three clicks for three concepts: an empty text matches none of them, and the list does not
    // go back to having nothing selected.
    EXPECT_EQ(clicks.count(), 3);
    EXPECT_EQ(w->CmbModificarConcepto->Text(), QStringLiteral("Recibo"));
    Pulsar(w->CmdModificar);
    EXPECT_EQ(Campo(id, QStringLiteral("Concepto")).toString(), QStringLiteral("Recibo"));
}

TEST_F(FrmCCorrienteTest, ModificarChecksInOrderAndMovesTheFocus)
{
    Sembrar();
    Abrir();
    ListarAcme();
    ElegirFila(FilaDe(m3));
    w->mnuModificar->trigger();
    // As in the test for "Guardar", but here the proof that nothing was stored is the old voucher
    // F-2, since an update does not change the number of rows.
    const auto esperar = [&](const QString &mensaje, QWidget *foco) {
        m_mensajes.Limpiar();
        Pulsar(w->CmdModificar);
        ASSERT_EQ(m_mensajes.Textos(), QStringList{mensaje});
        EXPECT_EQ(Foco(), foco) << mensaje.toStdString();
        EXPECT_EQ(Campo(m3, QStringLiteral("Comprobante")).toString(), QStringLiteral("F-2"));
    };
    // Two fields are emptied at once, so the message about the voucher shows that it is checked
    // before the debit.
    Escribir(w->TxtModificarComprobante, QString());
    Escribir(w->TxtModificarDebe, QString());
    esperar(kComprobante, w->TxtModificarComprobante);
    Escribir(w->TxtModificarComprobante, QStringLiteral("F-2b"));
    esperar(kDebe, w->TxtModificarDebe);
    Escribir(w->TxtModificarDebe, QStringLiteral("x"));
    esperar(kDebe, w->TxtModificarDebe);
    Escribir(w->TxtModificarDebe, QStringLiteral("7"));
    Escribir(w->TxtModificarHaber, QString());
    esperar(kHaber, w->TxtModificarHaber);
    Escribir(w->TxtModificarHaber, QStringLiteral("0"));
    // The balance box cannot be typed into, so its text is set directly to reach the last check.
    w->TxtModificarSaldo->SetText(QString());
    esperar(kSaldo, w->CmdModificarOk);
}

TEST_F(FrmCCorrienteTest, OkOfTabOneWithADebitThatIsNoNumberRecomputesTheCommissionFromTheBalance)
{
    Sembrar();
    Abrir();
    ListarAcme();
    ElegirFila(FilaDe(m3));
    w->mnuModificar->trigger();
    ASSERT_TRUE(w->ChkModificarDesglosarIva->isEnabled());
    // Taking the tick off makes the recomputation visible. The movement came in with 12,3, which
    // is also what 100 gives with the tick; without it 15 % of 100 is 15.
    QTest::mouseClick(w->ChkModificarDesglosarIva, Qt::LeftButton);
    ASSERT_FALSE(w->ChkModificarDesglosarIva->isChecked());
    Escribir(w->TxtModificarDebe, QStringLiteral("nada"));
    Pulsar(w->CmdModificarOk);
    // The debit is no number, so the balance keeps the loaded 100, and the commission is worked
    // out from that and not from the boxes.
    EXPECT_EQ(w->TxtModificarSaldo->Text(), QStringLiteral("100"));
    EXPECT_EQ(w->TxtModificarComision->Text(), QStringLiteral("15"));
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(FrmCCorrienteTest, ACommissionThatCannotBeComputedShowsWhyAndZero)
{
    Sembrar();
    Abrir();
    ListarAcme();
    ElegirFila(FilaDe(m3));
    w->mnuModificar->trigger();
    Escribir(w->TxtModificarDebe, QStringLiteral("nada"));
    // With a debit that is no number and an empty balance, nothing is left to compute from. The
    // user gets one message and the commission box shows 0 and not the earlier 12,3.
    w->TxtModificarSaldo->SetText(QString());
    Pulsar(w->CmdModificarOk);
    EXPECT_EQ(m_mensajes.Textos().size(), 1);
    EXPECT_EQ(m_mensajes.Mensajes().value(0).icono, Icono::Informacion);
    // The wording of the message is left open here; what counts is that there is exactly one and
    // that the box does not keep a commission for amounts that cannot be read.
    EXPECT_EQ(w->TxtModificarComision->Text(), QStringLiteral("0"));
}

TEST_F(FrmCCorrienteTest, ASeparatorThatCannotBeReadShowsItsDescriptionAndComputesNothing)
{
    Sembrar();
    Abrir();
    Elegir(w->CmbConcepto, QStringLiteral("Factura"));
    Escribir(w->TxtDebe, QStringLiteral("10.5"));
    Escribir(w->TxtHaber, QStringLiteral("0"));
    // Replaced after the boxes are filled, so the failure comes up during "Ok". The description of
    // the error is what the user sees, and the debit keeps its point because no separator could be
    // brought in. TearDown puts the usual reader back.
    EstablecerLectorSeparadorMonetario([]() -> QString { throw AppError(QStringLiteral("sin configuración")); });
    Pulsar(w->CmdOk);
    EXPECT_EQ(m_mensajes.Textos(), QStringList{QStringLiteral("sin configuración")});
    EXPECT_EQ(w->TxtDebe->Text(), QStringLiteral("10.5"));
    EXPECT_EQ(w->TxtSaldo->Text(), QString());
    EXPECT_EQ(w->TxtComision->Text(), QString());
}

TEST_F(FrmCCorrienteTest, AMovementWithATimeOfDayComesIntoTabOneWithItsDay)
{
    Sembrar();
    const qint32 id = AgregarMovimiento(acme, QStringLiteral("2031-12-31 10:30:00"), QStringLiteral("Recibo"),
                                        QStringLiteral("T-1"), 0, 5, QString());
    Abrir();
    ListarAcme(6);
    ElegirFila(FilaDe(id));
    w->mnuModificar->trigger();
    // The time of day must not stop the date from being read, or the picker would keep some other
    // day and a save would store it.
    EXPECT_EQ(w->DTpModificarFecha->date(), QDate(2031, 12, 31));
}

TEST_F(FrmCCorrienteTest, CancelarAndShowingTabZeroAbandonTheChange)
{
    Sembrar();
    Abrir();
    ListarAcme();
    ElegirFila(FilaDe(m1));
    w->mnuModificar->trigger();
    Escribir(w->TxtModificarComprobante, QStringLiteral("cambiado"));
    Pulsar(w->CmdCancelar);
    EXPECT_FALSE(w->SSTab->TabEnabled(1));
    EXPECT_EQ(w->SSTab->Tab(), 0);
    EXPECT_EQ(w->LsvLista->Count(), 5);
    EXPECT_EQ(Campo(m1, QStringLiteral("Comprobante")).toString(), QStringLiteral("F-1"));

    // The user clicks tab 0 while tab 1 is on.
    ElegirFila(FilaDe(m1));
    w->mnuModificar->trigger();
    QTabBar *barra = w->SSTab->tabBar();
    // The click goes to the tab bar itself, at the centre of the first tab, as a user would leave
    // the change without "Cancelar". It has to end the same way: tab 1 off again and nothing
    // stored.
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(0).center());
    EXPECT_EQ(w->SSTab->Tab(), 0);
    EXPECT_FALSE(w->SSTab->TabEnabled(1));
    EXPECT_EQ(Campo(m1, QStringLiteral("Comprobante")).toString(), QStringLiteral("F-1"));
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(FrmCCorrienteTest, BorrarAsksFirstAndDeletesOnYes)
{
    Sembrar();
    Abrir();
    ListarAcme();
    ElegirFila(FilaDe(m2));
    // The first question gets a No. The row stays selected and the list untouched, so the command
    // can be triggered again below without another click.
    m_mensajes.Responder(vbNo);
    w->mnuBorrar->trigger();
    ASSERT_EQ(m_mensajes.Mensajes().size(), 1);
    EXPECT_EQ(m_mensajes.Mensajes()[0].texto,
              QStringLiteral("Confirma que desea borrar el movimiento con fecha: ") + FechaCorta(QDate(2024, 3, 20)));
    EXPECT_EQ(m_mensajes.Mensajes()[0].botones, Botones::SiNo);
    EXPECT_EQ(m_mensajes.Mensajes()[0].icono, Icono::Pregunta);
    EXPECT_EQ(Contar(QStringLiteral("CCorriente")), 4);
    EXPECT_EQ(w->LsvLista->Count(), 5);

    m_mensajes.Limpiar();
    // No answer is queued this time and the deletion goes ahead. The question is the first
    // message, so the confirmation that it is gone is read from the last one.
    w->mnuBorrar->trigger();
    EXPECT_EQ(m_mensajes.Textos().last(), QStringLiteral("El movimiento se borró correctamente"));
    EXPECT_EQ(Contar(QStringLiteral("CCorriente")), 3);
    EXPECT_FALSE(Campo(m2, QStringLiteral("IdCCorriente")).isValid());
    // Two movements and two closing rows; the list is filled again by the deletion itself.
    EXPECT_EQ(w->LsvLista->Count(), 4);
    EXPECT_EQ(FilaDe(m2), 0);
}

// ---- commission-paid marks and the status line ----------------------------------------

TEST_F(FrmCCorrienteTest, MarkingACommissionStoresItAtOnceAndTheStatusLineSaysSo)
{
    Sembrar();
    Abrir();
    ListarAcme();
    const int fila = FilaDe(m3);
    ASSERT_FALSE(w->LsvLista->Checked(fila));
    // One click has three effects that must agree: the check on the row, the value in the table,
    // written without a save button, and the text of the status line.
    ClickCasilla(fila);
    EXPECT_TRUE(w->LsvLista->Checked(fila));
    EXPECT_EQ(Campo(m3, QStringLiteral("PagoComision")).toInt(), 1);
    EXPECT_EQ(w->LblDescripcionComision->text(), QStringLiteral("Comisión Paga"));
    EXPECT_TRUE(w->TimerDescripcion->isActive());

    ClickCasilla(fila);
    EXPECT_FALSE(w->LsvLista->Checked(fila));
    EXPECT_EQ(Campo(m3, QStringLiteral("PagoComision")).toInt(), 0);
    EXPECT_EQ(w->LblDescripcionComision->text(), QStringLiteral("Comisión No paga"));

    // m1 starts as paid, so this covers taking away a mark that was there from the beginning and
    // not just one set a moment ago.
    ClickCasilla(FilaDe(m1));
    EXPECT_EQ(Campo(m1, QStringLiteral("PagoComision")).toInt(), 0);
    // A new listing shows the stored marks.
    Pulsar(w->CmdFiltrar);
    EXPECT_FALSE(w->LsvLista->Checked(FilaDe(m1)));
    EXPECT_FALSE(w->LsvLista->Checked(FilaDe(m3)));
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(FrmCCorrienteTest, MarksWithoutACommissionOrOnTheClosingRowsAreRefused)
{
    Sembrar();
    Abrir();
    ListarAcme();
    for (int fila : {FilaDe(m2), 4, 5}) {
        SCOPED_TRACE(fila);
        // Cleared before each click, so the text found afterwards belongs to this row and is not
        // left from the one before.
        w->LblDescripcionComision->clear();
        ClickCasilla(fila);
        EXPECT_FALSE(w->LsvLista->Checked(fila));
        EXPECT_EQ(w->LblDescripcionComision->text(), QStringLiteral("No es una opción correcta"));
        // A refused mark also starts the timer, as its explanation has to disappear in the same
        // way as the others.
        EXPECT_TRUE(w->TimerDescripcion->isActive());
    }
    EXPECT_EQ(Campo(m2, QStringLiteral("PagoComision")).toInt(), 0);
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(FrmCCorrienteTest, AMarkWhoseKeyCannotBeReadShowsTheStatusThenTheError)
{
    Sembrar();
    Abrir();
    ListarAcme();
    const int fila = FilaDe(m3);
    // Spoils the hidden id of the row, the key under which the mark is stored. The steps of the
    // handler then show in what is left behind: the status text was already written, the error
    // message follows, and the check returns to the stored state.
    w->LsvLista->SetSubItem(fila, ClsCCorriente::ColIdCCorriente, QStringLiteral("x"));
    ClickCasilla(fila);
    EXPECT_EQ(w->LblDescripcionComision->text(), QStringLiteral("Comisión Paga"));
    ASSERT_EQ(m_mensajes.Mensajes().size(), 1);
    EXPECT_EQ(m_mensajes.Mensajes()[0].icono, Icono::Informacion);
    EXPECT_EQ(Campo(m3, QStringLiteral("PagoComision")).toInt(), 0);
    EXPECT_FALSE(w->LsvLista->Checked(fila)) << "nothing was stored";
    // The error ends the handler before the timer is switched on.
    EXPECT_FALSE(w->TimerDescripcion->isActive());
}

TEST_F(FrmCCorrienteTest, AMarkTheDatabaseRefusesGoesBackToTheStoredOneWithoutASecondEvent)
{
    Sembrar();
    Abrir();
    ListarAcme();
    // Runs on the program's own connection, because query_only applies to the connection that sets
    // it and the window has to meet the refusal.
    const auto programa = [](const QString &sql) { ASSERT_TRUE(QSqlQuery(Conexion().Database()).exec(sql)); };
    const struct
    {
        // Each case has a step that makes the database refuse and a part of the message it must
        // lead to. The message is checked by content, since the rest of its wording is not fixed
        // here.
        const char *caso;
        std::function<void()> preparar;
        QString motivo;
    } negativas[] = {
        {"read-only", [&] { programa(QStringLiteral("PRAGMA query_only = ON")); }, QStringLiteral("sólo lectura")},
        {"locked",
         [&] {
             // The read-only state of the first case is lifted before the trigger is put in place;
             // otherwise the write would still be refused for the first reason.
             programa(QStringLiteral("PRAGMA query_only = OFF"));
             Ejecutar(QStringLiteral("create trigger Bloqueada before update of PagoComision on CCorriente "
                                     "begin select raise(abort, 'database is locked'); end"));
         },
         QStringLiteral("database is locked")},
    };
    // Counts the events of the check boxes. The user's click raises one; putting the check back
    // must be silent, or the handler would run again, try to store once more and report a second
    // error.
    QSignalSpy marcas(w->LsvLista, &ListView::ItemCheck);
    for (const auto &negativa : negativas) {
        SCOPED_TRACE(negativa.caso);
        negativa.preparar();
        // One unpaid, one paid.
        for (qint32 id : {m3, m1}) {
            SCOPED_TRACE(id);
            const int fila = FilaDe(id);
            // The stored value is read before the click and is the measure for all that follows,
            // so one body serves the unpaid m3 and the paid m1.
            const bool guardada = Campo(id, QStringLiteral("PagoComision")).toBool();
            ASSERT_EQ(w->LsvLista->Checked(fila), guardada);
            m_mensajes.Limpiar();
            marcas.clear();
            ClickCasilla(fila);
            ASSERT_EQ(m_mensajes.Mensajes().size(), 1);
            EXPECT_TRUE(m_mensajes.Textos().at(0).contains(negativa.motivo)) << m_mensajes.Textos().at(0).toStdString();
            EXPECT_EQ(w->LsvLista->Checked(fila), guardada);
            EXPECT_EQ(marcas.count(), 1) << "the check put back raises no event of its own";
            EXPECT_EQ(Campo(id, QStringLiteral("PagoComision")).toBool(), guardada);
        }
    }
    // The list agrees with a fresh listing of what is stored.
    Pulsar(w->CmdFiltrar);
    EXPECT_FALSE(w->LsvLista->Checked(FilaDe(m3)));
    EXPECT_TRUE(w->LsvLista->Checked(FilaDe(m1)));
}

TEST_F(FrmCCorrienteTest, EachTimerTickEmptiesTheStatusLineAndTheTimerKeepsRunning)
{
    Sembrar();
    Abrir();
    ListarAcme();
    EXPECT_FALSE(w->TimerDescripcion->isActive());
    ClickCasilla(FilaDe(m3));
    ASSERT_EQ(w->LblDescripcionComision->text(), QStringLiteral("Comisión Paga"));
    // Delivered by hand, one tick at a time. The timer must still be running afterwards: it
    // repeats and is not stopped by its own tick.
    Tic();
    EXPECT_EQ(w->LblDescripcionComision->text(), QString());
    EXPECT_TRUE(w->TimerDescripcion->isActive());
    ClickCasilla(FilaDe(m3));
    EXPECT_EQ(w->LblDescripcionComision->text(), QStringLiteral("Comisión No paga"));
    Tic();
    EXPECT_EQ(w->LblDescripcionComision->text(), QString());
    // A tick with nothing to clear changes nothing and does not end the timer.
    Tic();
    EXPECT_TRUE(w->TimerDescripcion->isActive());
}

TEST_F(FrmCCorrienteTest, ChecksSetByTheStoreRaiseNoEvent)
{
    Sembrar();
    Abrir();
    // Attached before the ledger is listed. m1 is stored as paid, so filling the list sets at
    // least one check, and that must not be taken for a click of the user: it would write to the
    // table and start the status line.
    QSignalSpy marcas(w->LsvLista, &ListView::ItemCheck);
    ListarAcme();
    EXPECT_EQ(marcas.count(), 0);
    EXPECT_EQ(w->LblDescripcionComision->text(), QString());
    EXPECT_FALSE(w->TimerDescripcion->isActive());
}

// ---- the VAT box of tab 1 and a store that refuses --------------------------------------

TEST_F(FrmCCorrienteTest, ThePopupsModificarSwitchesTheVatBoxOffForAConceptWithoutCommission)
{
    Sembrar();
    const qint32 n1 = AgregarMovimiento(acme, QStringLiteral("2024-04-10"), QStringLiteral("Nota de crédito"),
                                        QStringLiteral("N-1"), 0, 50, QString());
    Abrir();
    ListarAcme(6);
    QCheckBox *iva = w->ChkModificarDesglosarIva;
    // The last assertion keeps the checks on the VAT box from passing on an earlier state when the
    // popup command did not open tab 1.
    const auto modificar = [&](qint32 id) {
        ElegirFila(FilaDe(id));
        w->mnuModificar->trigger();
        ASSERT_EQ(w->SSTab->Tab(), 1);
    };
    // A concept with commission: on and marked.
    modificar(m1);
    // Asked relative to the parent, so the result is the box's own state and does not depend on
    // whether tab 1 is enabled.
    ASSERT_TRUE(iva->isEnabledTo(iva->parentWidget()));
    ASSERT_TRUE(iva->isChecked());
    Pulsar(w->CmdCancelar);

    // The concept stepped to carries none: off, the mark as it was.
    modificar(n1);
    EXPECT_EQ(w->CmbModificarConcepto->Text(), QStringLiteral("Nota de crédito"));
    EXPECT_FALSE(iva->isEnabledTo(iva->parentWidget()));
    // The tick is left from the movement opened before. The box is off, so "Ok" computes no
    // commission and the tick has no effect.
    EXPECT_TRUE(iva->isChecked());
    Pulsar(w->CmdCancelar);

    // The concept already on show no longer carries one: nothing is stepped, the rule alone
    // switches the box off.
    modificar(m1);
    ASSERT_TRUE(iva->isEnabledTo(iva->parentWidget()));
    Pulsar(w->CmdCancelar);
    Ejecutar(QStringLiteral("update Conceptos set Comision = 0 where IdConcepto = ?"), {factura});
    QSignalSpy clicks(w->CmbModificarConcepto, &DropDown::Click);
    modificar(m3);
    // m1 and m3 share "Factura", so the right entry is already chosen and no click would run the
    // concept rule. The box must go off all the same, because the concept was changed in the table
    // just before.
    ASSERT_EQ(clicks.count(), 0);
    EXPECT_FALSE(iva->isEnabledTo(iva->parentWidget()));
    EXPECT_TRUE(iva->isChecked());
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(FrmCCorrienteTest, OkOfTabOneWithTheVatBoxOffLeavesTheCommissionBoxAlone)
{
    Sembrar();
    // A commission typed by hand when the movement was entered.
    const qint32 n1 = AgregarMovimiento(acme, QStringLiteral("2024-04-10"), QStringLiteral("Nota de crédito"),
                                        QStringLiteral("N-1"), 100, 0, QStringLiteral("7"));
    Abrir();
    ListarAcme(6);
    ElegirFila(FilaDe(n1));
    w->mnuModificar->trigger();
    ASSERT_FALSE(w->ChkModificarDesglosarIva->isEnabledTo(w->ChkModificarDesglosarIva->parentWidget()));
    ASSERT_EQ(w->TxtModificarComision->Text(), QStringLiteral("7"));

    Escribir(w->TxtModificarDebe, QStringLiteral("1220"));
    Pulsar(w->CmdModificarOk);
    // 1220 - 0; the balance follows the new debit while the commission stays at the stored 7,
    // since the concept carries none.
    EXPECT_EQ(w->TxtModificarSaldo->Text(), QStringLiteral("1220"));
    EXPECT_EQ(w->TxtModificarComision->Text(), QStringLiteral("7"));

    // Typed now, it stays too, and is what "Modificar" stores.
    QTest::mouseDClick(w->LblModificarComision, Qt::LeftButton);
    Escribir(w->TxtModificarComision, QStringLiteral("a mano"));
    Escribir(w->TxtModificarHaber, QStringLiteral("20"));
    Pulsar(w->CmdModificarOk);
    // 1220 - 20 = 1200.
    EXPECT_EQ(w->TxtModificarSaldo->Text(), QStringLiteral("1200"));
    EXPECT_EQ(w->TxtModificarComision->Text(), QStringLiteral("a mano"));
    Pulsar(w->CmdModificar);
    EXPECT_EQ(m_mensajes.Textos(), QStringList{QStringLiteral("El movimiento se modificó correctamente")});
    EXPECT_EQ(Campo(n1, QStringLiteral("Comision")).toString(), QStringLiteral("a mano"));
    EXPECT_EQ(Campo(n1, QStringLiteral("Saldo")).toDouble(), 1200);
}

// Takes a pair of values as parameter: the button or command that writes, and the way the store
// refuses it. The list of pairs and the names of the cases come from the shared test support.
class FrmCCorrienteRechazoTest : public FrmCCorrienteTest, public ::testing::WithParamInterface<CasoRechazo>
{
};

TEST_P(FrmCCorrienteRechazoTest, TheStoresErrorIsShownOnceAndNothingTypedIsLost)
{
    const auto [escritor, rechazo] = GetParam();
    Sembrar();
    Abrir();
    ListarAcme();
    // Prepares the window for the one write under test, with all checks of the window satisfied,
    // so that the refusal comes from the store and not from a validation. The commissions asserted
    // on the way are 150 for 1220 and 30 for 244.
    switch (escritor) {
    case Escritor::Guardar:
        w->DtpFecha->setDate(QDate(2024, 5, 6));
        Elegir(w->CmbConcepto, QStringLiteral("Factura"));
        Escribir(w->TxtComprobante, QStringLiteral("F-9"));
        Escribir(w->TxtDebe, QStringLiteral("1220"));
        Escribir(w->TxtHaber, QStringLiteral("0"));
        Pulsar(w->CmdOk);
        ASSERT_EQ(w->TxtComision->Text(), QStringLiteral("150"));
        break;
    case Escritor::Modificar:
        ElegirFila(FilaDe(m1));
        w->mnuModificar->trigger();
        w->DTpModificarFecha->setDate(QDate(2024, 3, 6));
        Escribir(w->TxtModificarComprobante, QStringLiteral("F-1 bis"));
        Escribir(w->TxtModificarDebe, QStringLiteral("244"));
        Pulsar(w->CmdModificarOk);
        ASSERT_EQ(w->TxtModificarComision->Text(), QStringLiteral("30"));
        break;
    case Escritor::Borrar:
        // Typed on tab 0 meanwhile: a delete that went through would clear it.
        Elegir(w->CmbConcepto, QStringLiteral("Recibo"));
        Escribir(w->TxtComprobante, QStringLiteral("a medias"));
        Escribir(w->TxtDebe, QStringLiteral("5"));
        ElegirFila(FilaDe(m2));
        break;
    }
    // Kept before the press. After a refusal the window must still know which movement is being
    // changed, so that the user can try again.
    const qint32 enEdicion = CCorriente::IdCCorrienteEnEdicion();
    // Gets the three writing controls and picks the one for this case. The shared helper presses
    // it under the refusal; the lines after it add what is particular to this window.
    PulsarRechazado(w, {w->CmdGuardar, w->CmdModificar, w->mnuBorrar}, escritor, rechazo, QStringLiteral("CCorriente"));
    EXPECT_EQ(CCorriente::IdCCorrienteEnEdicion(), enEdicion);
    // The next choice of a concept still runs the concept rule.
    EXPECT_FALSE(CCorriente::SuprimirClickConcepto());
    // The refused write must have closed the shared recordset too, even though an error cut it
    // short.
    EXPECT_EQ(Registros().State(), adStateClosed);
}

INSTANTIATE_TEST_SUITE_P(Escritores, FrmCCorrienteRechazoTest, CasosDeRechazo(), NombreDelCaso);

// ---- two copies of the program on one database ----------------------------------------

TEST_F(FrmCCorrienteTest, ChangingOrDeletingAMovementAnotherCopyDeletedSaysSoAndShowsTheLedgerAsItStands)
{
    const QString borrado = QStringLiteral("El movimiento ya no existe: otro usuario lo borró.");
    Sembrar();
    Abrir();
    ListarAcme();

    // "Modificar" of a movement that the other copy deleted after it was loaded.
    ElegirFila(FilaDe(m1));
    w->mnuModificar->trigger();
    // The deletion happens through the other copy while the movement is open in tab 1, so this
    // window has no way to notice before it tries to store.
    ASSERT_TRUE(EnOtraCopia(QStringLiteral("delete from CCorriente where IdCCorriente = ?"), {m1}));
    Escribir(w->TxtModificarComprobante, QStringLiteral("F-1 bis"));
    Pulsar(w->CmdModificar);
    EXPECT_EQ(m_mensajes.Textos(), QStringList{borrado});
    EXPECT_EQ(m_mensajes.Mensajes().last().icono, Icono::Informacion);
    EXPECT_EQ(Columna(ClsCCorriente::ColComprobante).mid(0, 2), (QStringList{"R-1", "F-2"}));
    // Two movements are left and the closing rows make 4. The message is followed by a new
    // listing, so the row of m1 is gone without the user asking for it.
    EXPECT_EQ(w->LsvLista->Count(), 4);
    EXPECT_FALSE(w->SSTab->TabEnabled(1));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CCorriente where Comprobante = 'F-1 bis'")).toInt(), 0);

    // "Borrar" of a movement that the other copy deleted first.
    ASSERT_TRUE(EnOtraCopia(QStringLiteral("delete from CCorriente where IdCCorriente = ?"), {m2}));
    // The list was filled before this deletion and still shows m2, so the row can be selected and
    // the command reaches the table.
    ElegirFila(FilaDe(m2));
    m_mensajes.Limpiar();
    w->mnuBorrar->trigger();
    // The first message is the question to confirm, the second the news that the movement is gone.
    ASSERT_EQ(m_mensajes.Mensajes().size(), 2);
    EXPECT_EQ(m_mensajes.Textos()[1], borrado);
    EXPECT_EQ(w->LsvLista->Count(), 3);
    EXPECT_EQ(FilaDe(m3), 1);
}

TEST_F(FrmCCorrienteTest, ModificarOverAnotherCopysChangeStoresNothingAndShowsTheMovementAsItNowIs)
{
    Sembrar();
    Abrir();
    ListarAcme();
    ElegirFila(FilaDe(m3));
    w->mnuModificar->trigger();
    // The other copy changes the amounts while this one changes the voucher. The two do not touch
    // the same columns, and the save is refused all the same: any difference from the movement as
    // loaded counts.
    ASSERT_TRUE(
        EnOtraCopia(QStringLiteral("update CCorriente set Debe = 250, Saldo = 250 where IdCCorriente = ?"), {m3}));
    Escribir(w->TxtModificarComprobante, QStringLiteral("F-2 bis"));
    Pulsar(w->CmdModificar);

    EXPECT_EQ(m_mensajes.Textos(),
              QStringList{QStringLiteral("El movimiento fue modificado por otro usuario. No se guardaron sus cambios: "
                                         "se muestran los datos actuales.")});
    EXPECT_EQ(Campo(m3, QStringLiteral("Debe")).toDouble(), 250);
    EXPECT_EQ(Campo(m3, QStringLiteral("Comprobante")).toString(), QStringLiteral("F-2"));
    EXPECT_EQ(w->LsvLista->SubItem(FilaDe(m3), ClsCCorriente::ColDebe), QStringLiteral("250"));
    // Tab 1 stays open with the current data, so the user can enter the change again on top of it.
    // The typed "F-2 bis" is replaced by the stored voucher.
    EXPECT_EQ(w->SSTab->Tab(), 1);
    EXPECT_EQ(w->TxtModificarDebe->Text(), QStringLiteral("250"));
    EXPECT_EQ(w->TxtModificarComprobante->Text(), QStringLiteral("F-2"));
}

TEST_F(FrmCCorrienteTest, MarkingAMovementAnotherCopyDeletedSaysSoAndShowsTheLedgerAsItStands)
{
    Sembrar();
    Abrir();
    ListarAcme();
    ASSERT_TRUE(EnOtraCopia(QStringLiteral("delete from CCorriente where IdCCorriente = ?"), {m3}));
    // The row is still listed because the list was filled before the other copy deleted the
    // movement.
    ClickCasilla(FilaDe(m3));
    EXPECT_EQ(m_mensajes.Textos(), QStringList{QStringLiteral("El movimiento ya no existe: otro usuario lo borró.")});
    // Lets queued events run before the list is read, so the expectations see the ledger after the
    // window has listed it again.
    QApplication::processEvents();
    EXPECT_EQ(FilaDe(m3), 0);
    EXPECT_EQ(w->LsvLista->Count(), 4);
    EXPECT_EQ(Contar(QStringLiteral("CCorriente")), 3);
}

TEST_F(FrmCCorrienteTest, GuardarForAClientAnotherCopyDeletesMeanwhileStoresNoMovementWithoutItsClient)
{
    // No ledger is seeded, so the table of movements is empty and the count at the end must be 0.
    Ejecutar(QStringLiteral("insert into Cliente (IdVendedor, Nombre) values (1, 'Siete')"));
    const qint32 siete = Valor(QStringLiteral("select max(IdCliente) from Cliente")).toInt();
    // Without commission, so "Ok" needs only the amounts and the test does not depend on a
    // percentage.
    AgregarConcepto(QStringLiteral("Venta"), false);
    Abrir();
    ElegirCliente(kNinguno, QStringLiteral("Siete"));
    Elegir(w->CmbConcepto, QStringLiteral("Venta"));
    Escribir(w->TxtComprobante, QStringLiteral("F-1"));
    Escribir(w->TxtDebe, QStringLiteral("1234"));
    Escribir(w->TxtHaber, QStringLiteral("0"));
    Pulsar(w->CmdOk);
    ASSERT_EQ(w->TxtSaldo->Text(), QStringLiteral("1234"));
    // The other copy deletes the client after the window found it and before the movement is stored.
    AlEmpezar(QStringLiteral("insert into CCorriente"),
              [&] { EXPECT_TRUE(EnOtraCopia(QStringLiteral("delete from Cliente where IdCliente = ?"), {siete})); });
    // The client is found when the window checks it and deleted when the insert begins. The
    // window's own check cannot catch this; the store has to report it, and the typed voucher
    // stays in its box.
    Pulsar(w->CmdGuardar);

    EXPECT_EQ(m_mensajes.Textos(), QStringList{QStringLiteral("El Cliente ya no existe: otro usuario lo borró.")});
    EXPECT_EQ(Contar(QStringLiteral("CCorriente")), 0);
    EXPECT_EQ(w->TxtComprobante->Text(), QStringLiteral("F-1"));
}

TEST_F(FrmCCorrienteTest, GuardarOnALockedDatabaseShowsTheStoresMessageOnly)
{
    Sembrar();
    Abrir();
    ElegirCliente(QStringLiteral("Pérez"), QStringLiteral("Acme"));
    Elegir(w->CmbConcepto, QStringLiteral("Recibo"));
    Escribir(w->TxtComprobante, QStringLiteral("R-9"));
    Escribir(w->TxtDebe, QStringLiteral("0"));
    Escribir(w->TxtHaber, QStringLiteral("50"));
    Pulsar(w->CmdOk);
    ASSERT_EQ(w->TxtSaldo->Text(), QStringLiteral("-50"));
    // Another copy is writing the file: nobody else may read or write it meanwhile.
    EsperaPorBloqueo(0);
    ASSERT_TRUE(EnOtraCopia(QStringLiteral("begin exclusive")));
    m_mensajes.Limpiar();
    // Pressed twice to show that the first refusal leaves nothing behind: the second gives the
    // same single message and not an error about a transaction or recordset left open.
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        Pulsar(w->CmdGuardar);
        ASSERT_EQ(m_mensajes.Mensajes().size(), 1) << m_mensajes.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(m_mensajes.Textos()[0].contains(QStringLiteral("bloqueada"))) << Ultimo().toStdString();
        m_mensajes.Limpiar();
    }
    // The exclusive lock keeps others from reading too, so it is given up before the rows are
    // counted.
    ASSERT_TRUE(EnOtraCopia(QStringLiteral("rollback")));
    EXPECT_EQ(Contar(QStringLiteral("CCorriente")), 4);
    EXPECT_EQ(w->TxtComprobante->Text(), QStringLiteral("R-9"));
    // Once the other copy is done, the same "Guardar" stores the movement.
    Pulsar(w->CmdGuardar);
    EXPECT_EQ(m_mensajes.Textos(), QStringList{kGuardado});
    EXPECT_EQ(Contar(QStringLiteral("CCorriente")), 5);
}

} // namespace
