/*
 * Starts the program in two guarded stages, database first, so that the window factory finds the
 * shared connection and command already set up.
 */
#include "Inicio.h"

#include "AppError.h"
#include "ModConexion.h"
#include "MsgBox.h"
#include "Plataforma.h"
#include "ServerEncrypt.h"

#include <QWidget>

bool Main(const std::function<QWidget *()> &crearVentanaPrincipal)
{
    try {
        if (OtraCopiaEnEjecucion()) {
            MsgBox(QStringLiteral("El Programa ya está en ejecución"), Botones::OK, Icono::Ninguno);
            // If this call returns, the false below keeps main from entering the event loop.
            TerminarProceso(0);
            return false;
        }
        QString cadena;
        {
            // The block ends the reader's life before the connection opens; only the string
            // outlives it.
            ServerEncrypt configuracion;
            configuracion.Initialize(CarpetaPrograma());
            cadena = configuracion.ConnectionString();
        }
        Conexion().Open(cadena);
        Comando().SetActiveConnection(Conexion());
        AgregarIndicesFaltantes(Conexion());
    } catch (const AppError &error) {
        MsgBox(error.Description(), Botones::OK, Icono::Critico);
        TerminarProceso(1);
        return false;
    }

    try {
        QWidget *principal = crearVentanaPrincipal();
        principal->show();
    } catch (const std::exception &) {
        // One fixed text covers whatever std::exception making or showing the window raised.
        MsgBox(QStringLiteral("Problema al interactuar con el archivo de configuración"), Botones::OK, Icono::Critico);
        TerminarProceso(1);
        return false;
    }
    return true;
}
