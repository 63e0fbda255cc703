#include "ClsExcel.h"

#include "ListView.h"

// Workbook writing is not built yet: the exports write nothing.
bool ClsExcel::ExportarListviewClienteAExcel(const QString &, ListView &)
{
    return false;
}

bool ClsExcel::ExportarListviewVendedoresAExcel(ListView &)
{
    return false;
}
