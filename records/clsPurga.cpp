/*
 * Deletes old rows from three tables by one cutoff date and turns any AppError into a message and
 * a false result.
 */
#include "clsPurga.h"

#include "AppError.h"
#include "ModConexion.h"
#include "MsgBox.h"

bool clsPurga::PurgarTablas(const QDateTime &pFecha)
{
    try {
        if (!pFecha.isValid())
            throw AppError(QStringLiteral("Fecha no válida"), 13);
        // The time of day is dropped. From 1 May of a common year the cutoff is 1 January, and
        // rows of that day stay.
        const QDate corte = pFecha.date().addDays(-120);
        // Dates are stored as ISO text, so they compare in calendar order.
        const QString fecha = corte.toString(Qt::ISODate);
        const char *tablas[] = {"File_Transfer", "g_max", "Salida"};
        for (const char *tabla : tablas) {
            Comando().SetCommandText(
                QStringLiteral("delete from %1 where Fecha_Procesado < ?").arg(QLatin1String(tabla)), {fecha});
            Comando().Execute();
        }
        return true;
    } catch (const AppError &) {
        Informar(QStringLiteral("La purga no fue finalizada con exito."));
        return false;
    }
}
