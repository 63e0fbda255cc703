#pragma once

#include <QFont>
#include <QString>
#include <QWidget>
#include <span>

class QAction;
class QLabel;
class QMenu;
class TabControl;

// What every window's layout shares: a table of places in twips, the red mark of a
// required field, the list's popup and the child-window flags.

// A control's place, in twips from the window's corner; controls on a tab page count
// from the tab control's corner. A height of 0 leaves the control its natural size.
struct Lugar
{
    const char *control;
    int izquierda, arriba, ancho, alto;
};

// Places every named control of the window from the table.
void Colocar(QWidget *ventana, std::span<const Lugar> lugares, const TabControl *pestanas);

// Creates a control with its name (object name) and font.
template <class Control, class... Argumentos>
Control *Crear(QWidget *padre, const char *nombre, const QFont &fuente, Argumentos &&...argumentos)
{
    auto *control = new Control(std::forward<Argumentos>(argumentos)..., padre);
    control->setObjectName(QLatin1String(nombre));
    control->setFont(fuente);
    return control;
}

// The red "*" right after a label.
QLabel *MarcarObligatorio(const QWidget *rotulo);

// A child window with a system menu, minimise and close buttons, but no maximise button.
void SinMaximizar(QWidget *ventana);

// The list's popup: "Modificar", a separator, "Borrar".
QMenu *CrearPopup(QWidget *ventana, QAction *&modificar, QAction *&borrar);
