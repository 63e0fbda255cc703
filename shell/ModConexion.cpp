/*
 * Holds the program's one connection, command and result set, and runs the start-up that makes
 * them usable. Main goes in a fixed order: the check for another copy, the settings, the
 * connection, the command bound to it, and last the window, whose code may then use all three
 * objects.
 */
#include "ModConexion.h"

#include "AppError.h"
#include "MsgBox.h"
#include "Plataforma.h"
#include "ServerEncrypt.h"

#include <QWidget>

Connection &Conexion()
{
    static Connection conexion;
    return conexion;
}

Command &Comando()
{
    static Command comando;
    return comando;
}

Recordset &Registros()
{
    static Recordset registros;
    return registros;
}

void CerrarRegistrosSiAbierto()
{
    if (Registros().State() == adStateOpen)
        Registros().Close();
}

bool EjecutarComando(const QString &sql, const QVariantList &parametros)
{
    try {
        Comando().SetCommandText(sql, parametros);
        Comando().Execute();
        return true;
    } catch (const AppError &error) {
        Informar(error.Description());
        return false;
    }
}

bool Main(const std::function<QWidget *()> &crearVentanaPrincipal)
{
    try {
        // Asked first, so a second copy ends before it reads the settings or opens the database.
        // The call also takes the lock for this copy.
        if (OtraCopiaEnEjecucion()) {
            MsgBox(QStringLiteral("El Programa ya está en ejecución"), Botones::OK, Icono::Ninguno);
            TerminarProceso(0);
            // Reached when a replacement set with EstablecerTerminador returns instead of ending
            // the process.
            return false;
        }
        QString cadena;
        {
            ServerEncrypt configuracion;
            configuracion.Initialize(CarpetaPrograma());
            cadena = configuracion.ConnectionString();
        }
        Conexion().Open(cadena);
        Comando().SetActiveConnection(Conexion());
    } catch (const AppError &error) {
        MsgBox(error.Description(), Botones::OK, Icono::Critico);
        TerminarProceso(1);
        return false;
    }

    try {
        QWidget *principal = crearVentanaPrincipal();
        principal->show();
    } catch (const std::exception &) {
        MsgBox(QStringLiteral("Problema al interactuar con el archivo de configuración"), Botones::OK, Icono::Critico);
        TerminarProceso(1);
        return false;
    }
    return true;
}
