#include "ModConexion.h"

#include "AppError.h"
#include <QSqlQuery>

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

bool HayFilas(const QString &sql, const QVariantList &parametros)
{
    try {
        Registros().Open(sql, Conexion(), parametros);
        const bool hay = !Registros().Eof();
        Registros().Close();
        return hay;
    } catch (const AppError &) {
        // The message box that shows the failure runs an event loop: no query may find the result set open.
        CerrarRegistrosSiAbierto();
        throw;
    }
}

void AgregarIndicesFaltantes(Connection &conexion)
{
    // Only indexes: the rows stay as they are. A database that cannot be written (read-only
    // file, another program writing) opens anyway and is only slower.
    QSqlQuery consulta(conexion.Database());
    for (const char *indice : kIndicesAgregados)
        consulta.exec(QString::fromLatin1(indice));
}
