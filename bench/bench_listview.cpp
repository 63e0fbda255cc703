// Filling and sorting a large list the way the stores do: one row at a time, cell by cell.
#include "ListView.h"

#include <QApplication>
#include <benchmark/benchmark.h>

static void LlenarLista(benchmark::State &estado)
{
    const int filas = static_cast<int>(estado.range(0));
    // The second argument selects sorting: 0 fills the list in order of arrival, 1 keeps it
    // sorted.
    const bool ordenada = estado.range(1) != 0;
    ListView lista;
    for (int c = 0; c < 16; ++c)
        lista.AddColumn(QStringLiteral("C%1").arg(c), 900);
    lista.SetSortKey(0);
    lista.SetSorted(ordenada);
    for (auto _ : estado) {
        // The clearing lies inside the measured loop, so from the second iteration on the time
        // includes emptying a full list.
        lista.Clear();
        for (int i = 0; i < filas; ++i) {
            // 7919 shares no factor with 1000 or 10000, so each name appears once, out of order:
            // with 1000 rows it goes 0, 919, 838. The cells use the returned index, not i.
            const int fila = lista.AddItem(QStringLiteral("Cliente %1").arg((i * 7919) % filas));
            for (int c = 1; c < 16; ++c)
                lista.SetSubItem(fila, c, QStringLiteral("valor %1").arg(c));
        }
        benchmark::DoNotOptimize(lista.ItemText(1));
    }
    estado.SetItemsProcessed(estado.iterations() * filas);
}
BENCHMARK(LlenarLista)->Args({1000, 0})->Args({1000, 1})->Args({10000, 1})->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
