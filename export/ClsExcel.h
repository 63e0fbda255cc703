#pragma once

#include <QDate>
#include <QString>
#include <functional>

class ListView;

// Writes what a list shows, or the report of non-zero balances, as a workbook in the
// reports folder, then shows that folder. A fresh instance serves one call; every
// failure ends the call with its description in a message and the result false.
class ClsExcel
{
public:
    bool ExportarListviewCCorrienteAExcel(ListView &pLista, const QString &pVendedor, const QString &pNombre,
                                          const QString &pNumeroCliente, const QString &pFiltroAplicado);
    bool ExportarSaldosDistintoDe0();
    bool ExportarListviewClienteAExcel(const QString &pNombreVendedor, ListView &pLista);
    bool ExportarListviewVendedoresAExcel(ListView &pLista);
};

// The reports folder under the program's folder, with its closing separator.
QString CarpetaInformes();

// A client's or salesperson's name as it may stand inside a file name: path separators,
// the characters that file names cannot hold (on any desktop) and control characters
// become "_", so the file always lands directly in the reports folder.
QString NombreParaArchivo(const QString &nombre);

// The day that dates the files and the title blocks; tests fix it (an empty function
// restores the system's date). Returns the previous clock.
QDate FechaDeHoy();
std::function<QDate()> EstablecerFechaDeHoy(std::function<QDate()> reloj);
