/*
 * Opens the program's main window on a test database and works it the way a user does, through its
 * menu entries, toolbar buttons and one shortcut. A table in each test names the controls that
 * must lead to the same result, and a loop triggers them one after another against the single main
 * window that the fixture built. Each pass must therefore leave a clean state for the next: the
 * window test closes what it opened, and the report test empties the report folder and the
 * recorded messages.
 */
#include "CCorriente.h"
#include "ChildWindow.h"
#include "FichaCliente.h"
#include "FrmConceptos.h"
#include "FrmVendedores.h"
#include "MDIPrincipal.h"
#include "Plataforma.h"
#include "Programa.h"
#include "TestSupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// The main window as the program wires it: its own windows and its own balances report.
class ProgramaTest : public PruebaEnElMarco
{
protected:
    void SetUp() override
    {
        // The qualified call runs the database set-up alone. The frame is then opened here with
        // the program's own windows.
        BaseDePrueba::SetUp();
        AbrirMarco(VentanasDelPrograma());
    }
    // Looks the action up by object name. An unknown name gives nullptr, which the window test
    // checks before triggering.
    QAction *Menu(const char *nombre) const { return mdi->findChild<QAction *>(QLatin1String(nombre)); }
    void CerrarVentanas()
    {
        AreaDe(*mdi)->closeAllSubWindows();
        // Closed subwindows may wait for a deferred delete, and no event loop runs here to carry
        // it out. Without this line they could still be counted in the next pass, which expects
        // exactly one subwindow.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(AreaDe(*mdi)->subWindowList().isEmpty());
    }
};

TEST_F(ProgramaTest, EachMenuEntryAndToolbarButtonOpensItsWindow)
{
    const struct
    {
        const char *menu;
        int boton; // 0: the menu alone opens it
        MDIPrincipal::Formulario formulario;
        std::function<bool(ChildWindow *)> esLaVentana;
        const char *titulo;
    } casos[] = {
        {"MnuFichaCliente", 1, MDIPrincipal::FichaCliente,
         [](ChildWindow *v) { return qobject_cast<FichaCliente *>(v) != nullptr; }, "Ficha de Clientes"},
        {"mnuVendedores", 2, MDIPrincipal::FrmVendedores,
         [](ChildWindow *v) { return qobject_cast<FrmVendedores *>(v) != nullptr; }, "Vendedores"},
        {"MnuCuentaCorriente", 3, MDIPrincipal::CCorriente,
         [](ChildWindow *v) { return qobject_cast<CCorriente *>(v) != nullptr; }, "Cuenta Corriente"},
        {"mnuTipoConceptos", 0, MDIPrincipal::FrmConceptos,
         [](ChildWindow *v) { return qobject_cast<FrmConceptos *>(v) != nullptr; }, "Conceptos del Sistema"},
    };
    for (const auto &c : casos) {
        QList<std::pair<std::string, QAction *>> mandos = {{c.menu, Menu(c.menu)}};
        if (c.boton)
            mandos.append({"toolbar button " + std::to_string(c.boton), mdi->Boton(c.boton)});
        for (const auto &[nombre, mando] : mandos) {
            SCOPED_TRACE(nombre);
            ASSERT_NE(mando, nullptr);
            mando->trigger();
            ChildWindow *ventana = mdi->Abierto(c.formulario);
            ASSERT_NE(ventana, nullptr);
            EXPECT_TRUE(c.esLaVentana(ventana)) << ventana->metaObject()->className();
            EXPECT_EQ(ventana->windowTitle().toStdString(), c.titulo);
            // The form sits inside the subwindow that the MDI area manages, so its parent is what
            // gets compared.
            EXPECT_EQ(AreaDe(*mdi)->activeSubWindow(), ventana->parentWidget());
            EXPECT_EQ(AreaDe(*mdi)->subWindowList().size(), 1);
            CerrarVentanas();
        }
    }
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty()) << m_mensajes.Textos().join(QLatin1Char('|')).toStdString();
}

TEST_F(ProgramaTest, CtrlTItsMenuEntryAndItsButtonRunTheBalancesReport)
{
    Ejecutar(QStringLiteral("insert into Cliente (IdVendedor, Nombre) values (1, 'Lopez')"));
    // A single movement leaves the client with a balance of 10, so the report has a balance other
    // than zero.
    Ejecutar(QStringLiteral("insert into CCorriente (IdCliente, Fecha, Concepto, Debe, Haber, Saldo) "
                            "values (1, '2026-01-01', 'Venta', 10, 0, 10)"));
    const QString informes = Carpeta() + QStringLiteral("/Informes");
    const struct
    {
        const char *mando;
        std::function<void()> usar;
    } mandos[] = {
        {"Ctrl+T", [this] { QTest::keyClick(mdi.get(), Qt::Key_T, Qt::ControlModifier); }},
        {"mnuDistintoDe0", [this] { Menu("mnuDistintoDe0")->trigger(); }},
        {"toolbar button 4", [this] { mdi->Boton(4)->trigger(); }},
    };
    for (const auto &m : mandos) {
        SCOPED_TRACE(m.mando);
        // Starting without the folder makes the one file found below the work of this control.
        QDir(informes).removeRecursively();
        m_mensajes.Limpiar();
        m.usar();
        const QStringList escritos = QDir(informes).entryList(QDir::Files);
        ASSERT_EQ(escritos.size(), 1);
        EXPECT_TRUE(escritos.first().startsWith(QStringLiteral("C.Corriente - Total de Saldos ")))
            << escritos.first().toStdString();
        EXPECT_EQ(m_mensajes.Textos().join(QLatin1Char('|')).toStdString(),
                  "Documento generado correctamente: '" + escritos.first().toStdString() + "'");
    }
}

} // namespace
