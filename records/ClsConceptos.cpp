#include "ClsConceptos.h"

#include "Almacenes.h"
#include "AppError.h"
#include "DropDown.h"
#include "ListView.h"
#include "ModConexion.h"

namespace {

const QString kRegistro = QStringLiteral("El Concepto");

// The current row as the concepts list shows it: the name, "Si" or "No" for the commission and
// the key. Every value is read before the row is made, so a row that cannot be read adds nothing.
QStringList FilaDelConcepto()
{
    const QString nombre = Registros().Fields(QStringLiteral("nombre")).Text();
    const QVariant comision = Registros().Fields(QStringLiteral("comision")).Value();
    const QString idConcepto = QString::number(Registros().Fields(QStringLiteral("IdConcepto")).Long());
    // An empty value counts as no commission.
    return {nombre, !comision.isNull() && comision.toBool() ? QStringLiteral("Si") : QStringLiteral("No"), idConcepto};
}

} // namespace

ClsConceptos &DatosConceptos()
{
    static ClsConceptos datos;
    return datos;
}

void ClsConceptos::CargarConceptosEnListView(ListView &pLista)
{
    try {
        // Opened before the list is emptied: a query that fails leaves the old rows on show.
        Registros().Open(QStringLiteral("select * from conceptos order by nombre collate Espanol asc"), Conexion());
        pLista.Clear();
        while (!Registros().Eof()) {
            pLista.AddRow(FilaDelConcepto());
            Registros().MoveNext();
        }
        Registros().Close();
    } catch (const AppError &e) {
        InformarFallo(e.Description());
    }
}

void ClsConceptos::CargarConceptosEnCombo(DropDown &pCombo)
{
    LlenarDropDown(pCombo, QStringLiteral("select * from Conceptos order by nombre collate Espanol asc"), {},
                   QStringLiteral("nombre"), QStringLiteral("IdConcepto"));
}

bool ClsConceptos::LlevaComision(qint32 pIdConcepto)
{
    try {
        Registros().Open(QStringLiteral("Select comision from Conceptos where idconcepto = ?"), Conexion(),
                         {pIdConcepto});
        // No row, or an empty value, is an error.
        const bool resultado = Registros().Fields(QStringLiteral("comision")).Boolean();
        Registros().Close();
        return resultado;
    } catch (const AppError &e) {
        // Closed here too, so that the next query of any store can open.
        InformarFallo(e.Description());
        return false;
    }
}

bool ClsConceptos::NoDuplicarNombreConcepto(const QString &pNombre)
{
    try {
        // The connection's collation compares the names in any letter case; the text goes as typed.
        Registros().Open(QStringLiteral("select nombre from conceptos where nombre = ? collate SinMayusculas"),
                         Conexion(), {pNombre});
        const bool resultado = Registros().Eof();
        Registros().Close();
        return resultado;
    } catch (const AppError &) {
        // A failed test counts as a name in use, silently.
        CerrarRegistrosSiAbierto();
        return false;
    }
}

bool ClsConceptos::GuardarConcepto(const QString &pNombre, qint16 pComision)
{
    return EjecutarComando(QStringLiteral("insert into conceptos (Nombre, Comision) values (?, ?)"),
                           {pNombre, int(pComision)});
}

Escritura ClsConceptos::ModificarConcepto(const QString &pNombre, qint16 pComision, qint32 pIdConcepto,
                                          const QStringList &pCargado)
{
    return CambiarFilaSiSigueIgual(QStringLiteral("select * from Conceptos where idconcepto = ?"), {pIdConcepto},
                                   FilaDelConcepto, pCargado,
                                   QStringLiteral("update conceptos set Nombre = ?, Comision = ? where idconcepto = ?"),
                                   {pNombre, int(pComision), pIdConcepto}, kRegistro);
}

Escritura ClsConceptos::BorrarConcepto(qint32 pIdConcepto)
{
    return CambiarFila(QStringLiteral("delete from Conceptos where idconcepto = ?"), {pIdConcepto}, kRegistro);
}
