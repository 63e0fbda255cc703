/*
 * Lays windows out from tables in twips and builds the small parts they share. Colocar finds each
 * control by its object name, so controls must be created and named before it runs.
 * MarcarObligatorio reads the label's geometry, so the label needs its place first.
 */
#include "Disposicion.h"

#include "Fuentes.h"
#include "Plataforma.h"
#include "TabControl.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

void Colocar(QWidget *ventana, std::span<const Lugar> lugares, const TabControl *pestanas)
{
    // The tab control first: its pages' origin depends on its size.
    for (const Lugar &lugar : lugares)
        if (pestanas && QLatin1String(lugar.control) == pestanas->objectName())
            const_cast<TabControl *>(pestanas)->setGeometry(Twips(lugar.izquierda), Twips(lugar.arriba),
                                                            Twips(lugar.ancho), Twips(lugar.alto));
    const QPoint origen = pestanas ? pestanas->OrigenDePaginas() : QPoint();
    for (const Lugar &lugar : lugares) {
        QWidget *control = ventana->findChild<QWidget *>(QLatin1String(lugar.control));
        Q_ASSERT_X(control, "Colocar", lugar.control);
        if (!control)
            continue;
        QRect rect(Twips(lugar.izquierda), Twips(lugar.arriba), Twips(lugar.ancho), Twips(lugar.alto));
        // setGeometry counts from the parent, so a direct child of a page has the pages' origin
        // taken off: x 100 with an origin at 20 gives 80.
        if (pestanas && pestanas->indexOf(control->parentWidget()) >= 0)
            rect.translate(-origen);
        // The natural size replaces the table's width as well as its height.
        if (lugar.alto == 0) {
            control->adjustSize();
            rect.setSize(control->size());
        }
        control->setGeometry(rect);
    }
}

QLabel *MarcarObligatorio(const QWidget *rotulo)
{
    auto *estrella = new QLabel(QStringLiteral("*"), rotulo->parentWidget());
    estrella->setObjectName(rotulo->objectName() + QStringLiteral("Obligatorio"));
    estrella->setFont(FuenteTahoma(9.75, true));
    QPalette paleta = estrella->palette();
    paleta.setColor(QPalette::WindowText, QColor(255, 0, 0));
    estrella->setPalette(paleta);
    estrella->adjustSize();
    // right() is the last pixel inside the label: with x 10 and width 50 it is 59, so the star
    // starts at 62.
    estrella->move(rotulo->geometry().right() + 3, rotulo->y() - 1);
    estrella->show();
    return estrella;
}

void SinMaximizar(QWidget *ventana)
{
    // setWindowFlags hides a window that is already shown, so this belongs before showing it.
    ventana->setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                            | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
}

QMenu *CrearPopup(QWidget *ventana, QAction *&modificar, QAction *&borrar)
{
    auto *popup = new QMenu(QStringLiteral("Popup"), ventana);
    popup->setObjectName(QStringLiteral("mnuPopup"));
    modificar = popup->addAction(QStringLiteral("Modificar"));
    modificar->setObjectName(QStringLiteral("mnuModificar"));
    popup->addSeparator();
    borrar = popup->addAction(QStringLiteral("Borrar"));
    borrar->setObjectName(QStringLiteral("mnuBorrar"));
    return popup;
}
