#pragma once

#include <QStringList>
#include <QVariantList>
#include <functional>

// What every store shares: the message of a failure, the test for a row, writes through the
// shared command that tell the user how they went (the dependants check among them), and the
// filling of a drop-down list from a query.

// Shows a failure in an information box once the shared result set is closed (when it is open):
// the box runs an event loop, and while it is up no other query may find the result set open
// and no other copy may find the file locked by it. Every reading that fails ends so.
void InformarFallo(const QString &descripcion);

// Whether the query finds a row. False also after a failure, which it has shown; pFallo, when
// given, tells the two apart.
bool ExisteFila(const QString &sql, const QVariantList &parametros, bool *pFallo);

// Runs one insert, update or delete through the shared command. A failure shows its
// description in an information box and gives false: what every store's writer does.
bool EjecutarComando(const QString &sql, const QVariantList &parametros = {});

// What a store's change or delete did. True only when it was stored; a failure and a conflict
// with another copy have been shown to the user already. After a conflict the window shows the
// list again as it now stands.
class Escritura
{
public:
    enum Estado { Hecho, Fallo, Conflicto };
    Escritura(Estado estado) : m_estado(estado) {}
    explicit operator bool() const { return m_estado == Hecho; }
    Estado Cual() const { return m_estado; }

private:
    Estado m_estado;
};

// A change, delete or guarded insert of one row, run through the shared command. A statement that
// touches no row means another copy deleted the record: a conflict, told with registro
// ("El Cliente") as the subject.
Escritura CambiarFila(const QString &sql, const QVariantList &parametros, const QString &registro);

// A change stored only over the record as the window loaded it (cargado: the record as its
// list showed it). In one write transaction the row is read again (sqlFila, by its key) and
// shown as the list shows it (mostrar, on the current row of the shared result set); when it
// is gone or shows otherwise, nothing is written and the user is told. An empty cargado
// compares nothing.
Escritura CambiarFilaSiSigueIgual(const QString &sqlFila, const QVariantList &clave,
                                  const std::function<QStringList()> &mostrar, const QStringList &cargado,
                                  const QString &sql, const QVariantList &parametros, const QString &registro);

// A delete that would leave rows of another table pointing at nothing: when the query of
// those rows finds one, motivo is shown and nothing is deleted. The test and the delete are
// one write transaction, so no other copy writes between them. A record already gone is a
// conflict as for CambiarFila.
Escritura BorrarSiNadaDepende(const QString &sqlDependientes, const QString &sqlBorrado, const QVariantList &parametros,
                              const QString &motivo, const QString &registro);

class DropDown;
// Fills a drop-down list from a query: each row's text field as an entry, its key field as
// the entry's item value, in the query's order, nothing selected. The query opens before
// the list is emptied unless vaciarAntes; a failure closes the shared result set, shows its
// description and keeps the entries added before it.
void LlenarDropDown(DropDown &pCombo, const QString &sql, const QVariantList &parametros, const QString &campoTexto,
                    const QString &campoClave, bool vaciarAntes = false);
