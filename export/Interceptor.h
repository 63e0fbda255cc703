#pragma once

#include <QString>
#include <functional>

// Every member of the workbook layer and of the file-system object announces itself
// here before it acts ("Workbooks.Add", "Font.Bold", "SaveAs", "CreateFolder"...). Tests
// make one member fail by throwing AppError from the interceptor; the program sets none.
using InterceptorDeMiembros = std::function<void(const QString &miembro)>;

// Returns the previous interceptor; an empty function removes it.
InterceptorDeMiembros EstablecerInterceptor(InterceptorDeMiembros interceptor);
void AnunciarMiembro(const QString &miembro);
