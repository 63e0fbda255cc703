/*
 * Fills the salespeople list and combo, stores inserts, changes and deletes, and answers lookups
 * of a commission or a name. Queries run on the shared result set, and the cell readers look at
 * its current row, so they work only while a query is open on one. The quick search, the full list
 * and the check before a change all use the same readers. They differ on an unreadable value: the
 * quick search reports it and ends, while the other two show an empty cell and go on.
 */
#include "ClsVendedores.h"

#include "Almacenes.h"
#include "AppError.h"
#include "DropDown.h"
#include "ListView.h"
#include "ModConexion.h"
#include "Numeros.h"

#include <functional>

namespace {

// Handed to the change and delete helpers to name the record concerned.
const QString kRegistro = QStringLiteral("El Vendedor");

// Sub-items of the salespeople list, as the export reads them.
enum ColumnaVendedor {
    // Starts at 1 because position 0 is the row's own text, the name; counting on from there puts
    // the key at 9.
    ColCI = 1,
    ColDireccion,
    ColMail,
    ColTelefono1,
    ColTelefono2,
    ColCelular,
    ColPorcentajeComision,
    ColNota,
    ColIdVendedor
};

// The statements bind by position, so this order must match the column order of both the insert
// and the update.
QVariantList ValoresVendedor(const QString &pNombre, const QString &pCI, const QString &pDireccion,
                             const QString &pMail, const QString &pTelefono1, const QString &pTelefono2,
                             const QString &pCelular, double pPorcentajeComision, const QString &pNota)
{
    return {pNombre, pCI, pDireccion, pMail, pTelefono1, pTelefono2, pCelular, pPorcentajeComision, pNota};
}

// The cells of the current row, in the list's order; each reader throws on an empty value.
struct Celda
{
    int columna;
    // Reads whichever row is current when it is called, so one list of readers serves a whole
    // loop.
    std::function<QString()> leer;
};

// Builds readers, not values: nothing is read yet, so it can be called before the query opens, as
// ModificarVendedor does.
QList<Celda> CeldasDeLaFila()
{
    // The inner lambda keeps only the pointer, so the field name must be a literal, which outlives
    // this function.
    const auto texto = [](const char *campo) {
        return [campo] { return Registros().Fields(QLatin1String(campo)).Text(); };
    };
    // Rows are made by appending in this order, so an entry's place decides its column: Mail is
    // third and lands in sub-item 3, after the name at 0.
    return {
        {ColCI, texto("CI")},
        {ColDireccion, texto("Direccion")},
        {ColMail, texto("Mail")},
        {ColTelefono1, texto("Telefono1")},
        {ColTelefono2, texto("Telefono2")},
        {ColCelular, texto("celular")},
        {ColPorcentajeComision,
         [] { return FormatoGeneral(Registros().Fields(QStringLiteral("PorcentajeComision")).Double()); }},
        {ColNota, texto("Nota")},
        {ColIdVendedor, [] { return QString::number(Registros().Fields(QStringLiteral("idvendedor")).Long()); }},
    };
}

// The current row as the full salespeople list shows it: an unreadable value leaves its cell empty.
QStringList FilaDelVendedor(const QList<Celda> &celdas)
{
    QStringList fila;
    try {
        fila.append(Registros().Fields(QStringLiteral("nombre")).Text());
    } catch (const AppError &) {
        fila.append(QString());
    }
    // A try for each cell keeps the row at ten entries: if Mail fails, position 3 is empty and
    // Telefono1 still lands at 4.
    for (const Celda &celda : celdas) {
        try {
            fila.append(celda.leer());
        } catch (const AppError &) {
            fila.append(QString());
        }
    }
    return fila;
}

} // namespace

ClsVendedores &DatosVendedores()
{
    static ClsVendedores datos;
    return datos;
}

// Finds names by their beginning: "ana" becomes the pattern "ana%", and an empty text becomes "%",
// which matches every name.
void ClsVendedores::BusquedaRapidaCargarVendedores(const QString &pNombre, ListView &pLista)
{
    try {
        Registros().Open(QStringLiteral("select * from vendedores where Plegado(nombre) like Plegado(?) "
                                        "order by Nombre collate Espanol asc, ci collate Espanol asc"),
                         Conexion(), {QString(pNombre + QLatin1Char('%'))});
        // Only once the query has opened, so a failed search leaves the earlier rows on show.
        pLista.Clear();
        const QList<Celda> celdas = CeldasDeLaFila();
        while (!Registros().Eof()) {
            // Read outside the inner try: a name that fails adds no row and ends the fill.
            QStringList fila{Registros().Fields(QStringLiteral("nombre")).Text()};
            try {
                for (const Celda &celda : celdas)
                    fila.append(celda.leer());
            } catch (const AppError &) {
                // The cells read before the unreadable one still show, ahead of its message.
                pLista.AddRow(fila);
                // Passes to the outer catch, which reports it; the later records are not read.
                // With an unreadable Mail, the last row shows just the name, CI and Direccion.
                throw;
            }
            pLista.AddRow(fila);
            Registros().MoveNext();
        }
        Registros().Close();
    } catch (const AppError &e) {
        InformarFallo(e.Description());
    }
}

// Each entry shows the name and carries the key as its item data, which the windows read back to
// identify the salesperson.
void ClsVendedores::CargarVendedoresEnCombo(DropDown &pCombo)
{
    LlenarDropDown(pCombo,
                   QStringLiteral("select nombre, idVendedor from Vendedores order by nombre collate Espanol asc"), {},
                   QStringLiteral("nombre"), QStringLiteral("idvendedor"));
}

void ClsVendedores::CargarVendedores(ListView &pLista)
{
    try {
        Registros().Open(
            QStringLiteral("select * from Vendedores order by Nombre collate Espanol asc, ci collate Espanol asc"),
            Conexion());
        pLista.Clear();
    } catch (const AppError &e) {
        InformarFallo(e.Description());
        return;
    }

    // From the first row on nothing is reported: an unreadable value leaves its cell empty.
    const QList<Celda> celdas = CeldasDeLaFila();
    // Eof and MoveNext each have their own try, so a failure in either ends the fill quietly with
    // the rows so far. FilaDelVendedor handles its own failures.
    while (true) {
        try {
            if (Registros().Eof())
                break;
        } catch (const AppError &) {
            break;
        }
        pLista.AddRow(FilaDelVendedor(celdas));
        try {
            Registros().MoveNext();
        } catch (const AppError &) {
            break;
        }
    }
    // Reached after the last row and after a failed step alike, hence the close that first checks.
    CerrarRegistrosSiAbierto();
}

bool ClsVendedores::GuardarVendedor(const QString &pNombre, const QString &pCI, const QString &pDireccion,
                                    const QString &pMail, const QString &pTelefono1, const QString &pTelefono2,
                                    const QString &pCelular, double pPorcentajeComision, const QString &pNota)
{
    return EjecutarComando(
        QStringLiteral("insert into vendedores (Nombre, CI, Direccion, Mail, Telefono1, Telefono2, Celular, "
                       "PorcentajeComision, Nota) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        ValoresVendedor(pNombre, pCI, pDireccion, pMail, pTelefono1, pTelefono2, pCelular, pPorcentajeComision, pNota));
}

// The stored row is compared in the form FilaDelVendedor gives it, the same one CargarVendedores
// shows, so pCargado must be a full row of that list: name first, key last. Changing how a cell is
// formatted changes both sides together.
Escritura ClsVendedores::ModificarVendedor(const QString &pNombre, const QString &pCI, const QString &pDireccion,
                                           const QString &pMail, const QString &pTelefono1, const QString &pTelefono2,
                                           const QString &pCelular, double pPorcentajeComision, const QString &pNota,
                                           qint32 pIdVendedor, const QStringList &pCargado)
{
    QVariantList valores =
        ValoresVendedor(pNombre, pCI, pDireccion, pMail, pTelefono1, pTelefono2, pCelular, pPorcentajeComision, pNota);
    // The tenth value, for the "where" at the end of the update.
    valores.append(pIdVendedor);
    const QList<Celda> celdas = CeldasDeLaFila();
    // The lambda holds celdas by reference, so that list has to live until this call returns.
    return CambiarFilaSiSigueIgual(
        QStringLiteral("select * from Vendedores where idvendedor = ?"), {pIdVendedor},
        [&celdas] { return FilaDelVendedor(celdas); }, pCargado,
        QStringLiteral("update vendedores set Nombre = ?, CI = ?, Direccion = ?, Mail = ?, Telefono1 = ?, "
                       "Telefono2 = ?, Celular = ?, PorcentajeComision = ?, Nota = ? where idvendedor = ?"),
        valores, kRegistro);
}

Escritura ClsVendedores::BorrarVendedor(qint32 pIdVendedor)
{
    // Clients left without their salesperson would show in no list.
    return BorrarSiNadaDepende(QStringLiteral("select IdCliente from Cliente where IdVendedor = ?"),
                               QStringLiteral("Delete from Vendedores where idvendedor = ?"), {pIdVendedor},
                               QStringLiteral("No se puede borrar el Vendedor porque tiene Clientes asignados. "
                                              "Asigne sus Clientes a otro Vendedor antes de borrarlo"),
                               kRegistro);
}

// Gives 0 after a failure too, once it has been reported, so a caller cannot tell that from a
// commission of 0.
double ClsVendedores::DevolverComisionVendedor(qint32 pIdVendedor)
{
    try {
        Registros().Open(QStringLiteral("select PorcentajeComision from Vendedores where idvendedor = ?"), Conexion(),
                         {pIdVendedor});
        const double comision = Registros().Fields(QStringLiteral("PorcentajeComision")).Double();
        Registros().Close();
        return comision;
    } catch (const AppError &e) {
        InformarFallo(e.Description());
        return 0;
    }
}

// Compares the whole name, unlike the quick search: "Ana" does not find "Ana María".
bool ClsVendedores::ExisteVendedor(const QString &pNombre, bool *pFallo)
{
    // The typed text unchanged, compared by the connection's collation.
    return ExisteFila(QStringLiteral("select nombre from vendedores where nombre = ? collate SinMayusculas"), {pNombre},
                      pFallo);
}
