#include "MsgBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {
RespondedorMsgBox &Respondedor()
{
    static RespondedorMsgBox respondedor;
    return respondedor;
}
} // namespace

RespondedorMsgBox EstablecerRespondedorMsgBox(RespondedorMsgBox respondedor)
{
    RespondedorMsgBox anterior = std::move(Respondedor());
    Respondedor() = std::move(respondedor);
    return anterior;
}

int MsgBox(const QString &texto, Botones botones, Icono icono)
{
    if (Respondedor())
        return Respondedor()(texto, botones, icono);

    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(QApplication::applicationName());
    box.setText(texto);
    switch (icono) {
    case Icono::Ninguno:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case Icono::Informacion:
        box.setIcon(QMessageBox::Information);
        break;
    case Icono::Pregunta:
        box.setIcon(QMessageBox::Question);
        break;
    case Icono::Critico:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    if (botones == Botones::SiNo) {
        QPushButton *si = box.addButton(QStringLiteral("Sí"), QMessageBox::YesRole);
        box.addButton(QStringLiteral("No"), QMessageBox::NoRole);
        box.setDefaultButton(si);
        box.exec();
        return box.clickedButton() == static_cast<QAbstractButton *>(si) ? vbYes : vbNo;
    }
    box.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
    box.exec();
    return vbOK;
}
