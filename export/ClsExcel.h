#pragma once

#include <QString>

class ListView;

// Writes what a list shows, or the report of non-zero balances, as a workbook in the
// reports folder. A fresh instance serves one call.
class ClsExcel
{
public:
    bool ExportarListviewClienteAExcel(const QString &pNombreVendedor, ListView &pLista);
    bool ExportarListviewVendedoresAExcel(ListView &pLista);
};
