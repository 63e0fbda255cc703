/*
 * Checks which rows the purge removes from File_Transfer, g_max and Salida, and how it reports a
 * failure. Rows are inserted with a processing date as text, clsPurga is given a day, and the
 * remaining rows and shown messages are counted.
 */
#include "ModConexion.h"
#include "TestSupport.h"
#include "clsPurga.h"

namespace {

class PurgaTest : public BaseDePrueba
{
protected:
    void Procesado(const char *tabla, const QString &fecha)
    {
        // A table name cannot be bound as a parameter, so it is put into the text; the date is
        // bound.
        Ejecutar(QStringLiteral("insert into %1 (Fecha_Procesado) values (?)").arg(QLatin1String(tabla)), {fecha});
    }
    int Filas(const char *tabla) { return Contar(QLatin1String(tabla)); }
};

TEST_F(PurgaTest, DeletesWhatWasProcessedBeforeTheCutOffDay)
{
    // For 31 May 2010 the cut-off is 31 January. The last second of 30 January still goes, while
    // both rows of the 31st stay: 2 of 4.
    for (const char *tabla : {"File_Transfer", "g_max", "Salida"}) {
        Procesado(tabla, QStringLiteral("2010-01-30"));
        Procesado(tabla, QStringLiteral("2010-01-30 23:59:59"));
        Procesado(tabla, QStringLiteral("2010-01-31"));
        Procesado(tabla, QStringLiteral("2010-01-31 08:00:00"));
    }
    // A time of day on the given date changes nothing.
    EXPECT_TRUE(clsPurga().PurgarTablas(QDateTime(QDate(2010, 5, 31), QTime(17, 45))));
    for (const char *tabla : {"File_Transfer", "g_max", "Salida"})
        EXPECT_EQ(Filas(tabla), 2) << tabla;
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
    EXPECT_TRUE(clsPurga().PurgarTablas(QDateTime(QDate(2010, 5, 31), QTime())));
    EXPECT_EQ(Filas("Salida"), 2) << "nothing before the cut-off is no failure";
}

TEST_F(PurgaTest, AMissingTableStopsAfterTheDeletionsThatRan)
{
    for (const char *tabla : {"File_Transfer", "Salida"})
        Procesado(tabla, QStringLiteral("2010-01-01"));
    // The table in the middle is removed. File_Transfer is purged before it and ends empty; Salida
    // comes after it and keeps its row. The first deletion is not undone.
    Ejecutar(QStringLiteral("drop table g_max"));
    EXPECT_FALSE(clsPurga().PurgarTablas(QDateTime(QDate(2010, 5, 31), QTime())));
    EXPECT_EQ(Filas("File_Transfer"), 0);
    EXPECT_EQ(Filas("Salida"), 1);
    // ASSERT stops the test here when no message came, as at(0) needs one.
    ASSERT_EQ(m_mensajes.Mensajes().size(), 1);
    EXPECT_EQ(m_mensajes.Mensajes().at(0).texto, QStringLiteral("La purga no fue finalizada con exito."));
    EXPECT_EQ(m_mensajes.Mensajes().at(0).icono, Icono::Informacion);
}

} // namespace
