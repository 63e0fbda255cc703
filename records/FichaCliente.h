/*
 * Declares a child window whose controls are public pointers and whose handlers are public
 * methods, so code outside the class can reach both. The controls form two matching sets, one for
 * a new client and one for changing an existing client, beside a single list and its popup menu.
 * The handlers are ordinary members and not slots, so they have to be connected by member pointer,
 * not by name.
 */
#pragma once

#include "ChildWindow.h"

// These types are used here only through pointers, so their names are enough; a source file that
// calls their members needs the full headers.
class DropDown;
class Imagen;
class ListView;
class QAction;
class QMenu;
class QPushButton;
class TabControl;
class TextArea;
class TextBox;

// The clients register, one salesperson at a time: add on tab 0, change on tab 1,
// delete from the list's popup; the name box of tab 0 is also a quick search.
class FichaCliente : public ChildWindow
{
    Q_OBJECT
public:
    explicit FichaCliente(QWidget *parent = nullptr);

    void Limpiar();

    void Form_Load() override;
    void CmbVendedores_Click();
    void TxtNombre_KeyUp(int KeyCode);
    void CmdGuardar_Click();
    void CmdLimpiar_Click();
    void CmdCancelar_Click();
    void LsvLista_MouseUp(int Button, const QPoint &posicion);
    void mnuModificar_Click();
    void CmdModificar_Click();
    void mnuBorrar_Click();
    void LsvLista_ColumnClick(int posicion);
    void SSTab_Click(int pestanaAnterior);
    void CmdImprimir_Click();
    void ImgAyuda_Click();

    // The key of the client that the popup's "Modificar" copied into tab 1.
    static qint32 IdClienteModificar();

    // Like the pointers below, this is null from construction until it is assigned, so no method
    // that touches a control may run before that.
    TabControl *SSTab = nullptr;

    DropDown *CmbVendedores = nullptr;
    TextBox *TxtNombre = nullptr;
    TextBox *TxtRazonSocial = nullptr;
    TextBox *TxtRut = nullptr;
    TextBox *TxtNumeroCliente = nullptr;
    TextBox *TxtDireccion = nullptr;
    TextBox *TxtMail = nullptr;
    TextBox *TxtTelefono1 = nullptr;
    TextBox *TxtTelefono2 = nullptr;
    TextBox *TxtTelefono3 = nullptr;
    TextBox *TxtContacto = nullptr;
    TextBox *TxtRubro = nullptr;
    TextBox *TxtNumeroListaPrecio = nullptr;
    TextBox *TxtPrecioTratado = nullptr;
    TextBox *TxtDescuento = nullptr;
    TextBox *TxtFormaPago = nullptr;
    TextArea *TxtNota = nullptr;
    QPushButton *CmdLimpiar = nullptr;
    QPushButton *CmdGuardar = nullptr;
    QPushButton *CmdImprimir = nullptr;

    // From here to TxtModificarNota the fields repeat the 17 that start at CmbVendedores, in the
    // same order. A field added for a client needs its pair in the other set.
    DropDown *CmbModificarVendedor = nullptr;
    TextBox *TxtModificarNombre = nullptr;
    TextBox *TxtModificarRazonSocial = nullptr;
    TextBox *TxtModificarRut = nullptr;
    TextBox *TxtModificarNumDeCliente = nullptr;
    TextBox *TxtModificarDireccion = nullptr;
    TextBox *TxtModificarMail = nullptr;
    TextBox *TxtModificarTelefono1 = nullptr;
    TextBox *TxtModificarTelefono2 = nullptr;
    TextBox *TxtModificarTelefono3 = nullptr;
    TextBox *TxtModificarContacto = nullptr;
    TextBox *TxtModificarRubro = nullptr;
    TextBox *TxtModificarNumListaPrecios = nullptr;
    TextBox *TxtModificarPrecioTratado = nullptr;
    TextBox *TxtModificarDescuento = nullptr;
    TextBox *TxtModificarFormaPago = nullptr;
    TextArea *TxtModificarNota = nullptr;
    QPushButton *CmdCancelar = nullptr;
    QPushButton *CmdModificar = nullptr;

    ListView *LsvLista = nullptr;
    Imagen *ImgAyuda = nullptr;

    QMenu *mnuPopup = nullptr;
    QAction *mnuModificar = nullptr;
    QAction *mnuBorrar = nullptr;

private:
    void CrearControles();
    void Conectar();
    // The item value of CmbVendedores' selected entry; false when none is selected.
    bool VendedorSeleccionado(qint32 &idVendedor) const;
    void ListarClientesDelVendedor();
    void MostrarComoEstaAhora();
};
