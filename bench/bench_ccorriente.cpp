// Listing a client's movements with their totals, from a real database file.
#include "ClsCCorriente.h"
#include "ListView.h"
#include "ModConexion.h"
#include "Preparacion.h"

#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A database with one client holding `movimientos` movements, one a day.
void LlenarBase(int movimientos)
{
    QSqlDatabase &db = Conexion().Database();
    // One transaction holds all the inserts, so SQLite commits once and not after each row.
    db.transaction();
    QSqlQuery consulta(db);
    consulta.prepare(QStringLiteral("insert into CCorriente (IdCliente, Fecha, Concepto, Comprobante, Debe, Haber, "
                                    "Saldo, Comision, PagoComision) values (1, ?, 'Factura', ?, ?, 0, ?, ?, ?)"));
    const QDate inicio(2000, 1, 1);
    for (int i = 0; i < movimientos; ++i) {
        consulta.bindValue(0, inicio.addDays(i).toString(Qt::ISODate));
        consulta.bindValue(1, QStringLiteral("F-%1").arg(i));
        consulta.bindValue(2, 100.0 + i * 0.01);
        consulta.bindValue(3, 100.0 + i * 0.01);
        // Rows 0, 3, 6 and so on get an empty commission; the others get the text 12,5, with a
        // decimal comma.
        consulta.bindValue(4, i % 3 ? QStringLiteral("12,5") : QString(QLatin1String("")));
        consulta.bindValue(5, i % 2);
        consulta.exec();
    }
    db.commit();
}

// Times the refill of one list: database, connection and columns are prepared once, outside the
// measured loop, and each iteration loads client 1 into the same control.
void ListarCuentaCorriente(benchmark::State &estado)
{
    const int movimientos = static_cast<int>(estado.range(0));
    QTemporaryDir carpeta;
    const QString archivo = carpeta.path() + QStringLiteral("/CtaCte.db");
    Preparacion::CrearBaseDeDatos(archivo);
    Conexion().Open(Preparacion::kPrimeraParte + archivo);
    Comando().SetActiveConnection(Conexion());
    LlenarBase(movimientos);

    ListView lista;
    lista.SetCheckboxes(true);
    for (int c = 0; c < ClsCCorriente::NumeroColumnas; ++c)
        lista.AddColumn(QString::fromUtf8(ClsCCorriente::TituloColumna[c]), ClsCCorriente::AnchoColumna[c]);
    for (auto _ : estado) {
        DatosCuentaCorriente().CargarCuentaCorrienteDelCliente(1, lista);
        benchmark::DoNotOptimize(lista.Count());
    }
    // Counts rows, not calls, so the rates at 1000 and 20000 rows can be compared.
    estado.SetItemsProcessed(estado.iterations() * movimientos);
    // The connection is shared and outlives this function, so it is closed here, before carpeta
    // deletes the file; the next size opens its own.
    Conexion().Close();
}
BENCHMARK(ListarCuentaCorriente)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must be set before QApplication is built, which is when Qt picks its platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
