#include "Aplicacion.h"

#include "AppError.h"
#include "MsgBox.h"

bool Aplicacion::notify(QObject *receptor, QEvent *evento)
{
    try {
        return QApplication::notify(receptor, evento);
    } catch (const AppError &error) {
        MsgBox(error.Description(), Botones::OK, Icono::Critico);
        return false;
    }
}
