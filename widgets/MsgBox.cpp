/*
 * Asks the installed responder for the answer, or runs a modal box when there is none. Both routes
 * return an int to the same caller, so code that asks a question need not know which one answered.
 */
#include "MsgBox.h"

#include "Reemplazable.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {
Reemplazable<RespondedorMsgBox> &Respondedor()
{
    static Reemplazable<RespondedorMsgBox> respondedor;
    return respondedor;
}
} // namespace

RespondedorMsgBox EstablecerRespondedorMsgBox(RespondedorMsgBox respondedor)
{
    return Respondedor().Establecer(std::move(respondedor));
}

int MsgBox(const QString &texto, Botones botones, Icono icono)
{
    if (Respondedor().Actual())
        return Respondedor().Actual()(texto, botones, icono);

    // With no active window this is null and the box simply has no parent.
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
        // Any outcome but a click on "Sí" counts as vbNo, including closing the box; Enter picks
        // "Sí", the default.
        return box.clickedButton() == static_cast<QAbstractButton *>(si) ? vbYes : vbNo;
    }
    box.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
    box.exec();
    // Dismissing the box without the button also gives vbOK.
    return vbOK;
}
