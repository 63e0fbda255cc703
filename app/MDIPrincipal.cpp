#include "MDIPrincipal.h"

#include "AppError.h"
#include "ChildWindow.h"
#include "ModAbrirManual.h"
#include "MsgBox.h"
#include "Plataforma.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QThreadPool>
#include <QTimer>
#include <QToolBar>
#include <future>

namespace {
// Decoding the picture takes longer than the rest of the start-up: it is read beside it, once per
// process, and the workspace shows its colour alone until the picture is ready. It runs on the
// toolkit's own pool, which the application object waits for as it ends: no thread outlives it.
const std::shared_future<QImage> &ImagenDeFondo()
{
    static const std::shared_future<QImage> imagen = [] {
        auto promesa = std::make_shared<std::promise<QImage>>();
        std::shared_future<QImage> futuro = promesa->get_future().share();
        QThreadPool::globalInstance()->start(
            [promesa] { promesa->set_value(QImage(QStringLiteral(":/images/fondo.png"))); });
        return futuro;
    }();
    return imagen;
}

struct Ubicacion
{
    int ancho;
    int alto;
};

// Outer sizes of the child windows, in twips; all open at the workspace's corner.
constexpr Ubicacion kUbicaciones[MDIPrincipal::CantidadFormularios] = {
    {13695, 11145}, // FichaCliente
    {13695, 9000},  // FrmVendedores
    {12345, 11580}, // CCorriente
    {7335, 5865},   // FrmConceptos
};

const QColor kColorEspacioDeTrabajo(171, 171, 171);

} // namespace

// Resources of a static library are registered by hand.
static void CargarRecursos()
{
    Q_INIT_RESOURCE(resources);
}

MDIPrincipal::MDIPrincipal(Ventanas ventanas, QWidget *parent) : QMainWindow(parent), m_ventanas(std::move(ventanas))
{
    CargarRecursos();
    setObjectName(QStringLiteral("MDIPrincipal"));
    setWindowTitle(QStringLiteral("Menú Principal"));
    setWindowIcon(QIcon(QStringLiteral(":/images/icon.png")));

    m_area = new QMdiArea(this);
    m_area->setObjectName(QStringLiteral("Area"));
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_area);
    m_area->viewport()->installEventFilter(this);
    connect(m_area, &QMdiArea::subWindowActivated, this, &MDIPrincipal::Activado);

    ImagenDeFondo();
    CrearMenus();
    CrearToolbar();
    PintarFondo();

    // Menu shortcuts act before the focused control sees the keys.
    qApp->installEventFilter(this);

    resize(Twips(14340), Twips(11190));
    Centrar();
}

void MDIPrincipal::Centrar()
{
    if (const QScreen *pantalla = QGuiApplication::primaryScreen()) {
        const QRect zona = pantalla->availableGeometry();
        move(zona.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
}

void MDIPrincipal::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_desdeMostrada.isValid())
        m_desdeMostrada.start();
    AjustarAlMarco();
}

void MDIPrincipal::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    AjustarAlMarco();
}

void MDIPrincipal::AjustarAlMarco()
{
    // The size given is the outer one. The window manager tells the border and caption
    // only once it has framed the window, which may come just after the first showing;
    // later showings (a restore) must not move or resize what the user arranged.
    if (m_dimensionado || !m_desdeMostrada.isValid())
        return;
    if (m_desdeMostrada.elapsed() > 3000) {
        m_dimensionado = true;
        return;
    }
    const QSize marco = frameGeometry().size() - size();
    if (marco.width() <= 0 && marco.height() <= 0)
        return;
    m_dimensionado = true;
    resize(QSize(Twips(14340), Twips(11190)) - marco);
    Centrar();
}

MDIPrincipal::~MDIPrincipal()
{
    qApp->removeEventFilter(this);
    // The area reports its children going away while the frame is half destroyed.
    disconnect(m_area, nullptr, this, nullptr);
    m_area->viewport()->removeEventFilter(this);
}

void MDIPrincipal::CrearMenus()
{
    auto comando = [this](QMenu *menu, const char *nombre, const QString &caption, auto handler,
                          const QKeySequence &atajo = QKeySequence()) {
        QAction *accion = menu ? menu->addAction(caption) : menuBar()->addAction(caption);
        accion->setObjectName(QLatin1String(nombre));
        if (!atajo.isEmpty()) {
            accion->setShortcut(atajo);
            accion->setShortcutContext(Qt::ApplicationShortcut);
            m_atajos.append(atajo);
        }
        connect(accion, &QAction::triggered, this, handler);
        return accion;
    };
    auto submenu = [this](QMenu *padre, const char *nombre, const QString &caption) {
        QMenu *menu = padre ? padre->addMenu(caption) : menuBar()->addMenu(caption);
        menu->setObjectName(QLatin1String(nombre));
        menu->menuAction()->setObjectName(QLatin1String(nombre));
        return menu;
    };

    comando(nullptr, "MnuFichaCliente", QStringLiteral("Ficha de Cliente"), &MDIPrincipal::MnuFichaCliente_Click);
    comando(nullptr, "mnuVendedores", QStringLiteral("Vendedores"), &MDIPrincipal::mnuVendedores_Click);
    comando(nullptr, "MnuCuentaCorriente", QStringLiteral("Cuenta Corriente"), &MDIPrincipal::MnuCuentaCorriente_Click);
    QMenu *parametros = submenu(nullptr, "mnuParametros", QStringLiteral("Parámetros"));
    comando(parametros, "mnuTipoConceptos", QStringLiteral("Tipos de Conceptos"), &MDIPrincipal::mnuTipoConceptos_Click,
            QKeySequence(Qt::CTRL | Qt::Key_C));
    QMenu *reportes = submenu(nullptr, "mnuReportes", QStringLiteral("Reportes"));
    QMenu *cuenta = submenu(reportes, "mnuReporteCuentaCorriente", QStringLiteral("Cuenta Corriente"));
    comando(cuenta, "mnuDistintoDe0", QStringLiteral("Total de saldos positivos y negativos"),
            &MDIPrincipal::mnuDistintoDe0_Click, QKeySequence(Qt::CTRL | Qt::Key_T));
    comando(nullptr, "MnuAyuda", QStringLiteral("Ayuda"), &MDIPrincipal::MnuAyuda_Click);
}

void MDIPrincipal::CrearToolbar()
{
    struct Boton
    {
        const char *imagen; // nullptr: separator
        QString tooltip;
    };
    const Boton botones[] = {
        {"tb_cliente", QStringLiteral("Ficha de Cliente")},
        {"tb_vendedores", QStringLiteral("Vendedores")},
        {"tb_ccorriente", QStringLiteral("Cuenta Corriente")},
        {"tb_saldos", QStringLiteral("Total de Saldos positivos y negativos")},
        {nullptr, QString()},
        {nullptr, QString()},
        {"tb_ayuda", QStringLiteral("Ayuda")},
    };
    m_toolbar = addToolBar(QStringLiteral("Toolbar"));
    m_toolbar->setObjectName(QStringLiteral("Toolbar"));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->setIconSize(QSize(32, 32));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    int numero = 0;
    for (const Boton &boton : botones) {
        ++numero;
        if (!boton.imagen) {
            m_botones.append(m_toolbar->addSeparator());
            continue;
        }
        QAction *accion =
            m_toolbar->addAction(QIcon(QStringLiteral(":/images/%1.png").arg(QLatin1String(boton.imagen))), QString());
        accion->setToolTip(boton.tooltip);
        connect(accion, &QAction::triggered, this, [this, numero] { Toolbar_ButtonClick(numero); });
        m_botones.append(accion);
    }
}

QAction *MDIPrincipal::Boton(int numero) const
{
    return numero >= 1 && numero <= m_botones.size() ? m_botones.at(numero - 1) : nullptr;
}

void MDIPrincipal::PintarFondo()
{
    const bool lista = ImagenDeFondo().wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    if (!lista && !m_esperaDelFondo) {
        m_esperaDelFondo = new QTimer(this);
        connect(m_esperaDelFondo, &QTimer::timeout, this, [this] {
            if (ImagenDeFondo().wait_for(std::chrono::seconds(0)) != std::future_status::ready)
                return;
            m_esperaDelFondo->stop();
            PintarFondo();
        });
        m_esperaDelFondo->start(10);
    }
    if (!lista) {
        m_area->setBackground(QBrush(kColorEspacioDeTrabajo));
        return;
    }
    // The picture stands at the workspace's corner over the workspace colour.
    static const QPixmap fondo = QPixmap::fromImage(ImagenDeFondo().get());
    const QSize tamano = m_area->viewport()->size().expandedTo(fondo.size());
    QPixmap lienzo(tamano);
    lienzo.fill(kColorEspacioDeTrabajo);
    QPainter pintor(&lienzo);
    pintor.drawPixmap(0, 0, fondo);
    pintor.end();
    m_area->setBackground(QBrush(lienzo));
}

ChildWindow *MDIPrincipal::Abierto(Formulario formulario) const
{
    const QMdiSubWindow *marco = m_hijas[formulario];
    return marco ? qobject_cast<ChildWindow *>(marco->widget()) : nullptr;
}

ChildWindow *MDIPrincipal::AbrirFormulario(Formulario formulario)
{
    // Load: create the window once and run its load event.
    QMdiSubWindow *marco = m_hijas[formulario];
    if (!marco) {
        if (!m_ventanas.formularios[formulario])
            return nullptr;
        ChildWindow *ventana = m_ventanas.formularios[formulario]();
        marco = new QMdiSubWindow;
        marco->setWidget(ventana);
        marco->setAttribute(Qt::WA_DeleteOnClose);
        marco->setWindowTitle(ventana->windowTitle());
        marco->setWindowIcon(ventana->windowIcon().isNull() ? windowIcon() : ventana->windowIcon());
        marco->setWindowFlags(ventana->windowFlags() | Qt::SubWindow);
        m_area->addSubWindow(marco, marco->windowFlags());
        m_hijas[formulario] = marco;
        ventana->Form_Load();
    }
    // Place and size it; a minimised window is restored first.
    if (marco->isMinimized() || marco->isMaximized())
        marco->showNormal();
    const Ubicacion &u = kUbicaciones[formulario];
    marco->setGeometry(0, 0, Twips(u.ancho), Twips(u.alto));
    // Show it: it becomes the active child, which runs its activation when it was not.
    marco->show();
    m_area->setActiveSubWindow(marco);
    return qobject_cast<ChildWindow *>(marco->widget());
}

void MDIPrincipal::Activado(QMdiSubWindow *ventana)
{
    // The frame losing focus reports "no window"; only a change of child is an activation.
    if (!ventana || ventana == m_ultimaActiva)
        return;
    m_ultimaActiva = ventana;
    if (auto *hija = qobject_cast<ChildWindow *>(ventana->widget()))
        hija->Form_Activate();
}

void MDIPrincipal::mnuDistintoDe0_Click()
{
    try {
        if (m_ventanas.reporteSaldos)
            m_ventanas.reporteSaldos();
    } catch (const AppError &error) {
        Informar(error.Description());
    }
}

void MDIPrincipal::MnuAyuda_Click()
{
    AbrirManual(CarpetaPrograma() + QStringLiteral("/Ayuda/mdi.doc"));
}

void MDIPrincipal::Toolbar_ButtonClick(int numero)
{
    switch (numero) {
    case 1:
        MnuFichaCliente_Click();
        break;
    case 2:
        mnuVendedores_Click();
        break;
    case 3:
        MnuCuentaCorriente_Click();
        break;
    case 4:
        mnuDistintoDe0_Click();
        break;
    case 7:
        MnuAyuda_Click();
        break;
    default:
        break;
    }
}

void MDIPrincipal::closeEvent(QCloseEvent *event)
{
    // Children close first; the frame itself stays unless the user confirms.
    m_area->closeAllSubWindows();
    event->ignore();
    if (MsgBox(QStringLiteral("Confirma que desea cerrar el programa"), Botones::SiNo, Icono::Pregunta) == vbYes)
        TerminarProceso(0);
}

bool MDIPrincipal::eventFilter(QObject *objeto, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *tecla = static_cast<QKeyEvent *>(event);
        const QKeySequence pulsada(tecla->modifiers() | tecla->key());
        if (m_atajos.contains(pulsada) && isActiveWindow())
            return true; // not accepted: the menu's shortcut fires
    }
    if (objeto == m_area->viewport() && event->type() == QEvent::Resize)
        PintarFondo();
    return QMainWindow::eventFilter(objeto, event);
}
