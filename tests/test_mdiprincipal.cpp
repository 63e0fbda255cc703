/*
 * Drives the main window with child windows that merely count events, and with recorders in place
 * of the report, the document opener, the program's end and the message boxes. A menu action or
 * Toolbar_ButtonClick leads to a factory in Ventanas, and the child it builds raises the fixture's
 * counters from Form_Load and Form_Activate. Every test has its own fixture, so counts start at
 * zero. After closing children, a test must flush deferred deletions before it asks what is still
 * open.
 */
#include "AppError.h"
#include "ChildWindow.h"
#include "MDIPrincipal.h"
#include "ModAbrirManual.h"
#include "Plataforma.h"
#include "TestSupport.h"
#include "TextBox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

// A child window that counts its load and activation events.
class Contadora : public ChildWindow
{
public:
    // The counters live outside the window because the totals must survive it: a form closed and
    // opened again is a new Contadora that adds to the same int. They must outlive every window
    // built with them.
    explicit Contadora(int *cargas, int *activaciones) : m_cargas(cargas), m_activaciones(activaciones)
    {
        // Gives the child something that takes keyboard focus, which the Ctrl+C test needs. As its
        // parent, the window deletes it.
        caja = new TextBox(this);
        caja->setObjectName(QStringLiteral("Caja"));
    }
    void Form_Load() override { ++*m_cargas; }
    void Form_Activate() override { ++*m_activaciones; }
    TextBox *caja;

private:
    int *m_cargas;
    int *m_activaciones;
};

class MDIPrincipalTest : public ::testing::Test
{
protected:
    // Everything the window calls back into is prepared before the window is built.
    void SetUp() override
    {
        MDIPrincipal::Ventanas ventanas;
        for (int f = 0; f < MDIPrincipal::CantidadFormularios; ++f) {
            // The two arrays have no initialiser, so they hold garbage until this line.
            cargas[f] = activaciones[f] = 0;
            // `f` is captured by value so that each factory keeps its own index; a reference would
            // dangle once the loop ends.
            ventanas.formularios[f] = [this, f] { return new Contadora(&cargas[f], &activaciones[f]); };
        }
        // The flag is read at each call, so a test can make the report fail after the window
        // exists.
        ventanas.reporteSaldos = [this] {
            ++reportes;
            if (reporteQueFalla)
                throw AppError(QStringLiteral("Falló el informe"));
        };
        mdi = VentanaPrincipalActiva(std::move(ventanas));
    }
    // Destroys the window while the counters and recorders its callbacks use are still alive.
    void TearDown() override { mdi.reset(); }
    // The MDI frame around an open form, which is the form's parent widget. The form must be open,
    // since the result of Abierto is dereferenced unchecked.
    QMdiSubWindow *Marco(MDIPrincipal::Formulario f)
    {
        return qobject_cast<QMdiSubWindow *>(mdi->Abierto(f)->parentWidget());
    }
    // Looks the action up by object name; an unknown name gives null.
    QAction *Menu(const char *nombre) { return mdi->findChild<QAction *>(QLatin1String(nombre)); }

    // Both arrays are indexed by MDIPrincipal::Formulario.
    int cargas[MDIPrincipal::CantidadFormularios];
    int activaciones[MDIPrincipal::CantidadFormularios];
    int reportes = 0;
    bool reporteQueFalla = false;
    // Codes handed to the terminator, in order; recording them lets the test process go on.
    QList<int> finales;
    QStringList abiertos;
    // Declared after `finales`, and the next one after `abiertos`: members are destroyed in
    // reverse order, so each list outlives the replacement that writes to it.
    Reemplazo<std::function<void(int)>> m_terminador{EstablecerTerminador,
                                                     [this](int codigo) { finales.append(codigo); }};
    Reemplazo<AbridorDeDocumentos> m_abridor{EstablecerAbridor, AbridorQueAnota(abiertos)};
    RegistroMensajes mensajes;
    std::unique_ptr<MDIPrincipal> mdi;
};

TEST_F(MDIPrincipalTest, MenusAndToolbarAsTheUserSeesThem)
{
    EXPECT_EQ(mdi->windowTitle(), QStringLiteral("Menú Principal"));
    QStringList barra;
    for (QAction *a : mdi->menuBar()->actions())
        barra.append(a->text());
    EXPECT_EQ(barra, (QStringList{QStringLiteral("Ficha de Cliente"), QStringLiteral("Vendedores"),
                                  QStringLiteral("Cuenta Corriente"), QStringLiteral("Parámetros"),
                                  QStringLiteral("Reportes"), QStringLiteral("Ayuda")}));
    EXPECT_EQ(Menu("mnuTipoConceptos")->text(), QStringLiteral("Tipos de Conceptos"));
    EXPECT_EQ(Menu("mnuTipoConceptos")->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
    EXPECT_EQ(Menu("mnuDistintoDe0")->text(), QStringLiteral("Total de saldos positivos y negativos"));
    EXPECT_EQ(Menu("mnuDistintoDe0")->shortcut(), QKeySequence(QStringLiteral("Ctrl+T")));

    // Button n has its text at n - 1. The empty entries hold the places of separators 5 and 6 and
    // are not compared.
    const QStringList tooltips = {QStringLiteral("Ficha de Cliente"),
                                  QStringLiteral("Vendedores"),
                                  QStringLiteral("Cuenta Corriente"),
                                  QStringLiteral("Total de Saldos positivos y negativos"),
                                  QString(),
                                  QString(),
                                  QStringLiteral("Ayuda")};
    for (int n = 1; n <= 7; ++n) {
        ASSERT_NE(mdi->Boton(n), nullptr);
        EXPECT_EQ(mdi->Boton(n)->isSeparator(), n == 5 || n == 6) << n;
        if (!mdi->Boton(n)->isSeparator()) {
            EXPECT_EQ(mdi->Boton(n)->toolTip(), tooltips.at(n - 1));
            EXPECT_FALSE(mdi->Boton(n)->icon().isNull()) << n;
        }
    }
    EXPECT_EQ(mdi->frameGeometry().size(), QSize(Twips(14340), Twips(11190))) << "the outer size";
    EXPECT_EQ(mdi->createPopupMenu(), nullptr) << "no right-click menu hides the toolbar";
    EXPECT_FALSE(mdi->Toolbar()->isMovable());
}

TEST_F(MDIPrincipalTest, TheWorkspaceShowsThePictureAtItsCornerOverItsColour)
{
    const QImage fondo(QStringLiteral(":/images/fondo.png"));
    // A null image has width 0, and the wait below would then pass at once without any picture.
    ASSERT_FALSE(fondo.isNull());
    // The picture is decoded beside the start-up and laid on the workspace once ready.
    QTRY_VERIFY(AreaDe(*mdi)->background().texture().size().width() >= fondo.width());
    const QImage lienzo = AreaDe(*mdi)->background().texture().toImage();
    // Equal colours at equal offsets mean the picture starts at the top left corner; the centre
    // point would not match if it were scaled.
    EXPECT_EQ(lienzo.pixelColor(5, 5), fondo.pixelColor(5, 5));
    EXPECT_EQ(lienzo.pixelColor(fondo.width() / 2, fondo.height() / 2),
              fondo.pixelColor(fondo.width() / 2, fondo.height() / 2));
    // Goes beyond the picture on both axes. A brush repeats its texture, so the canvas must grow
    // with the viewport for the picture to appear once.
    mdi->resize(fondo.width() + 300, fondo.height() + 300);
    QTRY_VERIFY(AreaDe(*mdi)->background().texture().width() >= AreaDe(*mdi)->viewport()->width());
}

TEST_F(MDIPrincipalTest, EachCommandOpensItsWindowOnceAtTheCornerWithItsSize)
{
    struct Caso
    {
        const char *menu;
        // 0 stands for a command with no toolbar button, which is then repeated through its menu.
        int boton;
        MDIPrincipal::Formulario formulario;
        QSize twips;
    };
    const Caso casos[] = {
        {"MnuFichaCliente", 1, MDIPrincipal::FichaCliente, {13695, 11145}},
        {"mnuVendedores", 2, MDIPrincipal::FrmVendedores, {13695, 9000}},
        {"MnuCuentaCorriente", 3, MDIPrincipal::CCorriente, {12345, 11580}},
        {"mnuTipoConceptos", 0, MDIPrincipal::FrmConceptos, {7335, 5865}},
    };
    for (const auto &c : casos) {
        Menu(c.menu)->trigger();
        // Stops here on null, because Marco would dereference it.
        ASSERT_NE(mdi->Abierto(c.formulario), nullptr) << c.menu;
        EXPECT_EQ(Marco(c.formulario)->geometry(), QRect(0, 0, Twips(c.twips.width()), Twips(c.twips.height())));
        EXPECT_EQ(AreaDe(*mdi)->activeSubWindow(), Marco(c.formulario));
        EXPECT_EQ(cargas[c.formulario], 1);
        EXPECT_EQ(activaciones[c.formulario], 1);
        // The user moves it; the toolbar (or the menu) brings it back without loading it again.
        Marco(c.formulario)->setGeometry(40, 30, 200, 150);
        if (c.boton)
            mdi->Toolbar_ButtonClick(c.boton);
        else
            Menu(c.menu)->trigger();
        EXPECT_EQ(Marco(c.formulario)->geometry(), QRect(0, 0, Twips(c.twips.width()), Twips(c.twips.height())));
        EXPECT_EQ(cargas[c.formulario], 1) << "loaded once";
        EXPECT_EQ(activaciones[c.formulario], 1) << "the active window is not activated again";
    }
    // Eight commands were given, two for each form, yet there are only four frames.
    EXPECT_EQ(AreaDe(*mdi)->subWindowList().size(), 4);
}

TEST_F(MDIPrincipalTest, ActivationRunsOnEveryChangeOfChildButNotAfterAMessageBox)
{
    // Concepts goes to 1, Vendors opens over it with 1, and returning to Concepts makes it 2 while
    // Vendors stays at 1.
    Menu("mnuTipoConceptos")->trigger();
    Menu("mnuVendedores")->trigger();
    EXPECT_EQ(activaciones[MDIPrincipal::FrmConceptos], 1);
    Menu("mnuTipoConceptos")->trigger();
    EXPECT_EQ(activaciones[MDIPrincipal::FrmConceptos], 2);
    EXPECT_EQ(activaciones[MDIPrincipal::FrmVendedores], 1);
    MsgBox(QStringLiteral("Aviso"), Botones::OK, Icono::Informacion);
    EXPECT_EQ(activaciones[MDIPrincipal::FrmConceptos], 2);

    // Closed and opened again: a new load.
    Marco(MDIPrincipal::FrmConceptos)->close();
    // Deferred deletions wait for an event loop, which the test body does not enter here, so they
    // are delivered by hand before checking that the form is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(mdi->Abierto(MDIPrincipal::FrmConceptos), nullptr);
    Menu("mnuTipoConceptos")->trigger();
    EXPECT_EQ(cargas[MDIPrincipal::FrmConceptos], 2);
}

TEST_F(MDIPrincipalTest, MinimisedWindowIsRestoredAndPlaced)
{
    Menu("MnuFichaCliente")->trigger();
    // Bringing a window back must undo the minimised state as well as set the position.
    Marco(MDIPrincipal::FichaCliente)->showMinimized();
    Menu("MnuFichaCliente")->trigger();
    EXPECT_FALSE(Marco(MDIPrincipal::FichaCliente)->isMinimized());
    EXPECT_EQ(Marco(MDIPrincipal::FichaCliente)->geometry().topLeft(), QPoint(0, 0));
}

TEST_F(MDIPrincipalTest, CtrlCInATextBoxOfAChildOpensTheConcepts)
{
    Menu("MnuFichaCliente")->trigger();
    auto *ficha = static_cast<Contadora *>(mdi->Abierto(MDIPrincipal::FichaCliente));
    ficha->caja->setText(QStringLiteral("texto"));
    // With text selected, an ordinary copy would replace "antes" in the clipboard, so the check
    // below can tell whether the box kept the keys for itself.
    ficha->caja->selectAll();
    ficha->caja->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("antes"));
    QTest::keyClick(ficha->caja, Qt::Key_C, Qt::ControlModifier);
    EXPECT_NE(mdi->Abierto(MDIPrincipal::FrmConceptos), nullptr);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("antes")) << "the keys copy nothing";
    // Sent to the main window itself this time; Ctrl+T belongs to mnuDistintoDe0, so the report
    // runs once.
    QTest::keyClick(mdi.get(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(reportes, 1);
}

TEST_F(MDIPrincipalTest, ReportAndHelpCommands)
{
    mdi->Toolbar_ButtonClick(4);
    Menu("mnuDistintoDe0")->trigger();
    EXPECT_EQ(reportes, 2);
    mdi->Toolbar_ButtonClick(5);
    mdi->Toolbar_ButtonClick(6);
    EXPECT_EQ(AreaDe(*mdi)->subWindowList().size(), 0) << "separators do nothing";
    mdi->Toolbar_ButtonClick(7);
    Menu("MnuAyuda")->trigger();
    // The same path twice: once from button 7 and once from the menu.
    EXPECT_EQ(abiertos, QStringList(2, CarpetaPrograma() + QStringLiteral("/Ayuda/mdi.doc")));
    EXPECT_TRUE(mensajes.Mensajes().isEmpty());

    // From here the report throws AppError. The command must catch it and show its text in a
    // message box, the first one recorded in this test.
    reporteQueFalla = true;
    mdi->Toolbar_ButtonClick(4);
    ASSERT_EQ(mensajes.Mensajes().size(), 1);
    EXPECT_EQ(mensajes.Mensajes().at(0).texto, QStringLiteral("Falló el informe"));
    EXPECT_EQ(mensajes.Mensajes().at(0).icono, Icono::Informacion);
}

TEST_F(MDIPrincipalTest, ClosingAsksAfterClosingTheChildren)
{
    Menu("MnuFichaCliente")->trigger();
    Menu("mnuTipoConceptos")->trigger();
    // The answer is set beforehand because the question is asked inside close().
    mensajes.Responder(vbNo);
    // False means the close was refused. The children are closed before the question, so answering
    // No leaves the main window visible with an empty workspace.
    EXPECT_FALSE(mdi->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(mensajes.Mensajes().size(), 1);
    EXPECT_EQ(mensajes.Mensajes().at(0).texto, QStringLiteral("Confirma que desea cerrar el programa"));
    EXPECT_EQ(mensajes.Mensajes().at(0).botones, Botones::SiNo);
    EXPECT_EQ(mensajes.Mensajes().at(0).icono, Icono::Pregunta);
    EXPECT_TRUE(mdi->isVisible());
    EXPECT_TRUE(AreaDe(*mdi)->subWindowList().isEmpty());
    EXPECT_TRUE(finales.isEmpty());

    mensajes.Responder(vbYes);
    mdi->close();
    // Exactly one entry: the refused close added nothing and the accepted one ended the program
    // once, with code 0.
    EXPECT_EQ(finales, QList<int>{0});
}

} // namespace
