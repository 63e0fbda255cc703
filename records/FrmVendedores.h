/*
 * Declares the salespeople window, with one set of boxes for adding, a matching set for changing
 * and one list that serves both. Selecting a row and choosing to modify it fills the second set,
 * and saving from either set ends by clearing the first and reloading the list.
 */
#pragma once

#include "ChildWindow.h"
#include "TextArea.h"

class ListView;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class TabControl;
class TextBox;

// The salespeople register: add on tab 0, change on tab 1, delete from the list's popup.
class FrmVendedores : public ChildWindow
{
    Q_OBJECT
public:
    explicit FrmVendedores(QWidget *parent = nullptr);

    void Limpiar();

    void Form_Load() override;
    void cmdLimpiar_Click();
    void CmdCancelar_Click();
    void cmdGuardar_Click();
    void CmdModificar_Click();
    void mnuModificar_Click();
    void mnuBorrar_Click();
    void TxtNombre_KeyUp(int KeyCode);
    void LsvLista_ColumnClick(int posicion);
    void LsvLista_MouseUp(int Button, const QPoint &posicion);
    void cmdExportarA_Click();

    TabControl *SSTab = nullptr;

    TextBox *TxtNombre = nullptr;
    TextBox *TxtCI = nullptr;
    TextBox *TxtNumeroVendedor = nullptr;
    TextBox *TxtDireccion = nullptr;
    TextBox *TxtMail = nullptr;
    TextBox *TxtTelefono1 = nullptr;
    TextBox *TxtTelefono2 = nullptr;
    TextBox *TxtCelular = nullptr;
    TextBox *TxtPorcentajeComision = nullptr;
    TextArea *TxtNota = nullptr;
    QPushButton *cmdLimpiar = nullptr;
    QPushButton *cmdGuardar = nullptr;
    QPushButton *cmdExportarA = nullptr;

    // Counterparts of the ten boxes above, filled from the selected row by mnuModificar_Click.
    TextBox *TxtModNombre = nullptr;
    TextBox *TxtModCI = nullptr;
    // More than a display: CmdModificar_Click reads the key of the row to update from this box.
    TextBox *TxtModNumeroVendedor = nullptr;
    TextBox *TxtModDireccion = nullptr;
    TextBox *TxtModMail = nullptr;
    TextBox *TxtModTelefono1 = nullptr;
    TextBox *TxtModTelefono2 = nullptr;
    TextBox *TxtModCelular = nullptr;
    TextBox *TxtModPorcentajeComision = nullptr;
    TextArea *TxtModNota = nullptr;
    QPushButton *CmdCancelar = nullptr;
    QPushButton *CmdModificar = nullptr;

    ListView *LsvLista = nullptr;

    QMenu *mnuPopup = nullptr;
    QAction *mnuModificar = nullptr;
    QAction *mnuBorrar = nullptr;

private:
    void CrearControles();
    void Conectar();
    // Called after a change met a conflict; reloads the list and reopens the same salesperson if
    // still listed.
    void MostrarComoEstaAhora();
};
