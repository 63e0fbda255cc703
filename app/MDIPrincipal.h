#pragma once

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <functional>

class ChildWindow;
class QMdiArea;
class QMdiSubWindow;
class QTimer;
class QToolBar;

// The main frame: a router that opens each child window at most once at the top-left
// corner of its workspace, runs the balances report and opens the main help document.
class MDIPrincipal : public QMainWindow
{
    Q_OBJECT
public:
    enum Formulario { FichaCliente, FrmVendedores, CCorriente, FrmConceptos, CantidadFormularios };

    // What the frame opens: a factory for each window and the balances report, given by the
    // program (VentanasDelPrograma); one left empty does nothing.
    struct Ventanas
    {
        std::function<ChildWindow *()> formularios[CantidadFormularios];
        std::function<void()> reporteSaldos;
    };

    explicit MDIPrincipal(Ventanas ventanas, QWidget *parent = nullptr);
    ~MDIPrincipal() override;

    ChildWindow *AbrirFormulario(Formulario formulario);
    ChildWindow *Abierto(Formulario formulario) const;
    QToolBar *Toolbar() const { return m_toolbar; }
    // Toolbar buttons from 1, separators counted.
    QAction *Boton(int numero) const;

    void MnuFichaCliente_Click() { AbrirFormulario(FichaCliente); }
    void mnuVendedores_Click() { AbrirFormulario(FrmVendedores); }
    void MnuCuentaCorriente_Click() { AbrirFormulario(CCorriente); }
    void mnuTipoConceptos_Click() { AbrirFormulario(FrmConceptos); }
    void mnuDistintoDe0_Click();
    void MnuAyuda_Click();
    void Toolbar_ButtonClick(int numero);

    // The frame offers no menu for hiding its toolbar.
    QMenu *createPopupMenu() override { return nullptr; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *event) override;

private:
    void CrearMenus();
    void CrearToolbar();
    void PintarFondo();
    void Centrar();
    void AjustarAlMarco();
    void Activado(QMdiSubWindow *ventana);

    const Ventanas m_ventanas;
    QMdiArea *m_area = nullptr;
    QTimer *m_esperaDelFondo = nullptr; // until the picture is decoded
    QToolBar *m_toolbar = nullptr;
    QList<QAction *> m_botones;
    QList<QKeySequence> m_atajos;
    QPointer<QMdiSubWindow> m_hijas[CantidadFormularios];
    QPointer<QMdiSubWindow> m_ultimaActiva;
    QElapsedTimer m_desdeMostrada;
    bool m_dimensionado = false;
};
