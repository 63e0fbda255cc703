// Filling and sorting a large list the ways the stores do: a row cell by cell, a whole row, or the
// ledger's batches of whole rows.
//
//   build/bench/bench_listview                      the timings
//   build/bench/bench_listview --a-la-vista CARPETA  the ledger's listing of a folder made by
//                                                   `bench_lado_a_lado --preparar CARPETA FILAS` on a
//                                                   list on show; prints the peak memory in MiB
//   build/bench/bench_listview --en-el-programa CARPETA  the same in the ledger window of the
//                                                   program's main window
#include "CCorriente.h"
#include "ClsCCorriente.h"
#include "DropDown.h"
#include "ListView.h"
#include "MDIPrincipal.h"
#include "ModConexion.h"
#include "MsgBox.h"
#include "Plataforma.h"
#include "Preparacion.h"
#include "Programa.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int kColumnas = 16;

// The clients' sixteen columns; sorted by the column clave, or not sorted when it is -1.
void Columnas(ListView &lista, int clave)
{
    for (int c = 0; c < kColumnas; ++c)
        lista.AddColumn(QStringLiteral("C%1").arg(c), 900);
    lista.SetSortKey(std::max(clave, 0));
    lista.SetSorted(clave >= 0);
}

void ColumnasDelLibro(ListView &lista)
{
    lista.SetCheckboxes(true);
    for (int c = 0; c < ClsCCorriente::NumeroColumnas; ++c)
        lista.AddColumn(QString::fromUtf8(ClsCCorriente::TituloColumna[c]), ClsCCorriente::AnchoColumna[c]);
}

QString Nombre(int i, int filas)
{
    return QStringLiteral("Cliente %1").arg((i * 7919) % filas);
}

void CeldaPorCelda(benchmark::State &estado)
{
    const int filas = static_cast<int>(estado.range(0));
    ListView lista;
    Columnas(lista, static_cast<int>(estado.range(1)));
    for (auto _ : estado) {
        lista.Clear();
        for (int i = 0; i < filas; ++i) {
            const int fila = lista.AddItem(Nombre(i, filas));
            for (int c = 1; c < kColumnas; ++c)
                lista.SetSubItem(fila, c, QStringLiteral("valor %1").arg((i + c) % 97));
        }
        benchmark::DoNotOptimize(lista.ItemText(1));
    }
    estado.SetItemsProcessed(estado.iterations() * filas);
}
// Unsorted, sorted by the name, sorted by a sub-item that each row gets after it is added.
BENCHMARK(CeldaPorCelda)
    ->Args({1000, -1})
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);

QStringList TextosDeLaFila(int i, int filas)
{
    QStringList textos{Nombre(i, filas)};
    for (int c = 1; c < kColumnas; ++c)
        textos << QStringLiteral("valor %1").arg((i + c) % 97);
    return textos;
}

// The clients' and salespeople's loaders: a whole row at a time, sorted or not.
void FilaEntera(benchmark::State &estado)
{
    const int filas = static_cast<int>(estado.range(0));
    ListView lista;
    Columnas(lista, static_cast<int>(estado.range(1)));
    for (auto _ : estado) {
        lista.Clear();
        for (int i = 0; i < filas; ++i)
            lista.AddRow(TextosDeLaFila(i, filas));
        benchmark::DoNotOptimize(lista.ItemText(1));
    }
    estado.SetItemsProcessed(estado.iterations() * filas);
}
BENCHMARK(FilaEntera)->Args({10000, -1})->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMillisecond);

// The ledger's texts, as its store writes them.
QStringList Movimiento(int i)
{
    return {QDate(1900, 1, 1).addDays(i).toString(QStringLiteral("dd/MM/yyyy")),
            QStringLiteral("Factura"),
            QStringLiteral("F-%1").arg(i),
            i % 4 ? QStringLiteral("%1").arg(100.0 + (i % 997) * 0.01) : QStringLiteral("0"),
            i % 4 ? QStringLiteral("0") : QStringLiteral("%1").arg(80.0 + (i % 991) * 0.01),
            QStringLiteral("%1").arg(100.0 + (i % 997) * 0.01),
            i % 3 ? QStringLiteral("12,5") : QString(),
            QStringLiteral("1"),
            QString::number(i + 1)};
}

// The ledger's listing: batches of whole rows, then what a read of every cell costs, and sorting.
void Libro(benchmark::State &estado)
{
    const int filas = static_cast<int>(estado.range(0));
    ListView lista;
    ColumnasDelLibro(lista);
    std::vector<ListView::FilaNueva> tanda;
    for (int i = 0; i < filas; ++i)
        tanda.push_back({Movimiento(i), i % 2 == 0});
    for (auto _ : estado) {
        lista.Clear();
        lista.AddRows(tanda);
        qsizetype largo = 0;
        for (int f = 1; f <= lista.Count(); ++f)
            for (int c = 1; c < ClsCCorriente::NumeroColumnas; ++c)
                largo += lista.SubItem(f, c).size();
        lista.SetSortKey(2);
        lista.SetSorted(true);
        lista.SetSorted(false);
        benchmark::DoNotOptimize(largo);
    }
    estado.SetItemsProcessed(estado.iterations() * filas);
}
BENCHMARK(Libro)->Arg(100000)->Unit(benchmark::kMillisecond);

// The peak of this process's resident memory, in MiB.
double MemoriaMaxima()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return static_cast<double>(uso.ru_maxrss) / 1024.0;
}

void Abrir(const QString &carpeta)
{
    EstablecerCarpetaPrograma(carpeta);
    Conexion().Open(Preparacion::kPrimeraParte + carpeta + QStringLiteral("/CtaCte.db"));
    Comando().SetActiveConnection(Conexion());
}

// The ledger's listing on a list on show, painted, as the user sees it.
int ListadoALaVista(const QString &carpeta)
{
    Abrir(carpeta);
    ListView lista;
    ColumnasDelLibro(lista);
    lista.resize(760, 430);
    lista.show();
    if (!QTest::qWaitForWindowExposed(&lista))
        return 2;
    for (int vez = 0; vez < 2; ++vez) {
        DatosCuentaCorriente().CargarCuentaCorrienteDelCliente(1, lista);
        lista.scrollToBottom();
        QCoreApplication::processEvents();
    }
    CerrarRegistrosSiAbierto();
    Conexion().Close();
    std::printf("%d filas, %.1f MiB\n", lista.Count(), MemoriaMaxima());
    return 0;
}

// The same listing in the program's own ledger window, inside its main window: the default
// salesperson's client, "Filtrar".
int EnElPrograma(const QString &carpeta)
{
    Abrir(carpeta);
    EstablecerRespondedorMsgBox([](const QString &, Botones, Icono) { return static_cast<int>(vbOK); });
    MDIPrincipal mdi(VentanasDelPrograma());
    mdi.show();
    if (!QTest::qWaitForWindowExposed(&mdi))
        return 2;
    auto *w = qobject_cast<CCorriente *>(mdi.AbrirFormulario(MDIPrincipal::CCorriente));
    QCoreApplication::processEvents();
    w->CmbNombre->SetListIndex(w->CmbNombre->findText(QStringLiteral("Cliente 0")));
    for (int vez = 0; vez < 2; ++vez) {
        QTest::mouseClick(w->CmdFiltrar, Qt::LeftButton);
        w->LsvLista->scrollToBottom();
        QCoreApplication::processEvents();
    }
    std::printf("%d filas, %.1f MiB\n", w->LsvLista->Count(), MemoriaMaxima());
    std::fflush(stdout);
    // The windows' teardown is no part of the measure.
    _exit(0);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--a-la-vista") == 0)
        return ListadoALaVista(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && qstrcmp(argv[1], "--en-el-programa") == 0)
        return EnElPrograma(QString::fromLocal8Bit(argv[2]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
