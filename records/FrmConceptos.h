#pragma once

#include "ChildWindow.h"

class ListView;
class QAction;
class QCheckBox;
class QMenu;
class QPushButton;
class TabControl;
class TextBox;

// The concepts register: add on tab 0, change on tab 1, delete from the list's popup.
class FrmConceptos : public ChildWindow
{
    Q_OBJECT
public:
    explicit FrmConceptos(QWidget *parent = nullptr);

    void Limpiar();

    void Form_Activate() override;
    void CmdGuardar_Click();
    void CmdModificar_Click();
    void CmdCancelar_Click();
    void CmdModCancelar_Click();
    void LsvLista_MouseUp(int Button, const QPoint &posicion);
    void mnuModificar_Click();
    void mnuBorrar_Click();

    // The key of the concept that the popup's "Modificar" copied into tab 1.
    static qint32 IdConceptoModificar();

    TabControl *SSTab = nullptr;

    TextBox *TxtConcepto = nullptr;
    QCheckBox *chkComision = nullptr;
    QPushButton *CmdCancelar = nullptr;
    QPushButton *CmdGuardar = nullptr;

    TextBox *TxtmodConcepto = nullptr;
    QCheckBox *ChkModComision = nullptr;
    QPushButton *CmdModCancelar = nullptr;
    QPushButton *CmdModificar = nullptr;

    ListView *LsvLista = nullptr;

    QMenu *mnuPopup = nullptr;
    QAction *mnuModificar = nullptr;
    QAction *mnuBorrar = nullptr;

private:
    void CrearControles();
    void Conectar();
};
