#pragma once

#include "ChildWindow.h"

#include <array>

class DropDown;
class Etiqueta;
class Imagen;
class ListView;
class QAction;
class QCheckBox;
class QDateEdit;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class TabControl;
class TextBox;

// The current account of one client: choose a salesperson and a client, list the
// movements (all of them or between two dates), enter a new one on tab 0, change one on
// tab 1, delete one from the list's popup and mark commissions as paid with the check boxes.
class CCorriente : public ChildWindow
{
    Q_OBJECT
public:
    explicit CCorriente(QWidget *parent = nullptr);

    // Resets the window; with pLimpiarCombo the client choice is cleared too and the
    // salesperson list goes back to "NINGUNO".
    void Limpiar(bool pLimpiarCombo);
    // True when the chosen client is valid; otherwise the reason has been shown and the
    // focus is on CmbNombre.
    bool ComprobarNombre();

    // Choosing and listing.
    void Form_Load() override;
    void Form_Activate() override;
    void CmbVendedor_Click();
    void CmbNombre_Click();
    void CmbNombre_Change();
    void CmdFiltrar_Click();
    void CmdBuscar_Click();
    void CmdLimpiar_Click();
    void CmdImprimir_Click();
    void ImgAyuda_Click(int Index);
    void SSTab_Click(int PreviousTab);
    void LsvLista_ColumnClick(int posicion);

    // Balance and commission.
    void CmdOk_Click();
    void CmdModificarOk_Click();
    void CmbConcepto_Click();
    void CmbModificarConcepto_Click();
    void LblComision_DblClick();
    void LblModificarComision_DblClick();
    void TxtHaber_Change();
    void TxtModificarHaber_Change();

    // Entering, changing and commission marks.
    void CmdGuardar_Click();
    void LsvLista_MouseUp(int Button, const QPoint &posicion);
    void mnuModificar_Click();
    void CmdModificar_Click();
    void CmdCancelar_Click();
    void mnuBorrar_Click();
    void LsvLista_ItemCheck(int fila, bool marcada);
    void TimerDescripcion_Timer();

    // The filter that an export names: the two dates after "Buscar", else "Ninguno".
    QString FiltroAplicado() const;

    // The window's variables: they outlive the window until the process ends.
    static double PorcentajeComisionVendedor();
    static bool FiltroPorFechas();
    static bool SuprimirClickConcepto();
    static qint32 IdCCorrienteEnEdicion();

    TabControl *SSTab = nullptr;

    // Tab 0 "Cuenta Corriente"
    DropDown *CmbVendedor = nullptr;
    DropDown *CmbNombre = nullptr;
    TextBox *txtNumCliente = nullptr;
    QPushButton *CmdFiltrar = nullptr;
    QLabel *ImgFlecha = nullptr;
    QDateEdit *DtpFecha = nullptr;
    DropDown *CmbConcepto = nullptr;
    QCheckBox *ChkDesglosarIva = nullptr;
    TextBox *TxtComprobante = nullptr;
    TextBox *TxtDebe = nullptr;
    TextBox *TxtHaber = nullptr;
    QPushButton *CmdOk = nullptr;
    TextBox *TxtSaldo = nullptr;
    Etiqueta *LblComision = nullptr;
    TextBox *TxtComision = nullptr;
    QPushButton *CmdGuardar = nullptr;
    QPushButton *CmdLimpiar = nullptr;

    // Tab 1 "Modificar"
    TextBox *TxtModificarVendedor = nullptr;
    TextBox *TxtModificarNombre = nullptr;
    TextBox *TxtModificarNumCliente = nullptr;
    QDateEdit *DTpModificarFecha = nullptr;
    DropDown *CmbModificarConcepto = nullptr;
    QCheckBox *ChkModificarDesglosarIva = nullptr;
    TextBox *TxtModificarComprobante = nullptr;
    TextBox *TxtModificarDebe = nullptr;
    TextBox *TxtModificarHaber = nullptr;
    QPushButton *CmdModificarOk = nullptr;
    TextBox *TxtModificarSaldo = nullptr;
    Etiqueta *LblModificarComision = nullptr;
    TextBox *TxtModificarComision = nullptr;
    QPushButton *CmdModificar = nullptr;
    QPushButton *CmdCancelar = nullptr;

    // The help picture of each tab, by index.
    std::array<Imagen *, 2> ImgAyuda{};

    // The search bar below the tabs.
    QFrame *FraBusqueda = nullptr;
    QDateEdit *DtpDesde = nullptr;
    QDateEdit *DtpHasta = nullptr;
    QPushButton *CmdBuscar = nullptr;
    QPushButton *CmdImprimir = nullptr;

    ListView *LsvLista = nullptr;
    QLabel *LblDescripcionComision = nullptr;
    QTimer *TimerDescripcion = nullptr;

    QMenu *mnuPopup = nullptr;
    QAction *mnuModificar = nullptr;
    QAction *mnuBorrar = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void CrearControles();
    void Conectar();
    void HacerPredeterminado(QPushButton *boton);
    void MostrarDescripcion(const QString &texto);
    bool EsMovimiento(int fila) const;
    // The item value of the chosen client; throws when none is chosen.
    qint32 ClienteElegido() const;

    QPushButton *m_predeterminado = nullptr;
    // The VAT box of each tab as its last "Ok" (or the loading of the movement) used it.
    bool m_ivaDelOk = false;
    bool m_ivaModificarDelOk = false;
    // True while the salesperson choice fills the client list.
    bool m_llenandoNombres = false;
};
