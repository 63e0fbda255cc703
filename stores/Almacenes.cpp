/*
 * Runs the stores' queries and writes on the shared connection, and turns each AppError caught
 * here into a message and a result the caller can test. Writes that depend on a check go through
 * EnTransaccion, so the check and the write belong to one transaction. Conflicto means that the
 * row was gone or had changed; Fallo covers the other failures.
 */
#include "Almacenes.h"

#include "AppError.h"
#include "DropDown.h"
#include "ModConexion.h"
#include "MsgBox.h"

void InformarFallo(const QString &descripcion)
{
    CerrarRegistrosSiAbierto();
    Informar(descripcion);
}

// A false result means either no row or a failed query. A caller that must tell them apart passes
// pFallo, which is set on both paths; it may be null.
bool ExisteFila(const QString &sql, const QVariantList &parametros, bool *pFallo)
{
    if (pFallo)
        *pFallo = false;
    try {
        return HayFilas(sql, parametros);
    } catch (const AppError &error) {
        if (pFallo)
            *pFallo = true;
        InformarFallo(error.Description());
        return false;
    }
}

bool EjecutarComando(const QString &sql, const QVariantList &parametros)
{
    try {
        Comando().SetCommandText(sql, parametros);
        Comando().Execute();
        return true;
    } catch (const AppError &error) {
        Informar(error.Description());
        return false;
    }
}

namespace {

QString YaNoExiste(const QString &registro)
{
    return registro + QStringLiteral(" ya no existe: otro usuario lo borró.");
}

// Runs escribir inside one write transaction and confirms it. A failure closes the result set
// and undoes the transaction before its description is shown, so no lock is held while the box
// is up; escribir throws AppError, a conflict after saying so in siFalla.
Escritura EnTransaccion(const std::function<void(Escritura::Estado &siFalla)> &escribir)
{
    // Fallo stands unless escribir changes it just before throwing, so an unexpected error is
    // never reported as a conflict.
    Escritura::Estado siFalla = Escritura::Fallo;
    bool abierta = false;
    try {
        Conexion().BeginTrans();
        // Set only once BeginTrans has succeeded: if that call throws, there is no transaction to
        // undo. A failing commit, on the other hand, does reach the rollback.
        abierta = true;
        escribir(siFalla);
        Conexion().CommitTrans();
        return Escritura::Hecho;
    } catch (const AppError &error) {
        CerrarRegistrosSiAbierto();
        if (abierta) {
            try {
                Conexion().RollbackTrans();
            } catch (const AppError &) {
                // The engine has ended the transaction itself.
            }
        }
        InformarFallo(error.Description());
        return siFalla;
    }
}

} // namespace

Escritura CambiarFila(const QString &sql, const QVariantList &parametros, const QString &registro)
{
    try {
        Comando().SetCommandText(sql, parametros);
        // Execute gives the number of rows affected. SQLite counts a matched row even when the new
        // values equal the old, so 0 means that the row was not found.
        if (Comando().Execute() == 0) {
            Informar(YaNoExiste(registro));
            return Escritura::Conflicto;
        }
        return Escritura::Hecho;
    } catch (const AppError &error) {
        Informar(error.Description());
        return Escritura::Fallo;
    }
}

// Rereads the row and writes only if it still reads as it did when loaded. mostrar builds its
// texts from the shared result set, so it must list the same fields in the same order as cargado.
// If cargado is {"Ana", "100"} and the row now gives {"Ana", "120"}, nothing is written and the
// result is Conflicto.
Escritura CambiarFilaSiSigueIgual(const QString &sqlFila, const QVariantList &clave,
                                  const std::function<QStringList()> &mostrar, const QStringList &cargado,
                                  const QString &sql, const QVariantList &parametros, const QString &registro)
{
    return EnTransaccion([&](Escritura::Estado &siFalla) {
        Registros().Open(sqlFila, Conexion(), clave);
        if (Registros().Eof()) {
            siFalla = Escritura::Conflicto;
            throw AppError(YaNoExiste(registro));
        }
        const QStringList ahora = mostrar();
        Registros().Close();
        // An empty cargado skips the comparison; then the row only has to exist.
        if (!cargado.isEmpty() && ahora != cargado) {
            siFalla = Escritura::Conflicto;
            throw AppError(registro
                           + QStringLiteral(" fue modificado por otro usuario. No se guardaron sus cambios: "
                                            "se muestran los datos actuales."));
        }
        Comando().SetCommandText(sql, parametros);
        Comando().Execute();
    });
}

// The same parametros are bound to both statements, so both must take the same values in the same
// order. Dependent rows give Fallo with motivo as the message; a row already gone gives Conflicto.
Escritura BorrarSiNadaDepende(const QString &sqlDependientes, const QString &sqlBorrado, const QVariantList &parametros,
                              const QString &motivo, const QString &registro)
{
    return EnTransaccion([&](Escritura::Estado &siFalla) {
        if (HayFilas(sqlDependientes, parametros))
            throw AppError(motivo);
        Comando().SetCommandText(sqlBorrado, parametros);
        if (Comando().Execute() == 0) {
            siFalla = Escritura::Conflicto;
            throw AppError(YaNoExiste(registro));
        }
    });
}

void LlenarDropDown(DropDown &pCombo, const QString &sql, const QVariantList &parametros, const QString &campoTexto,
                    const QString &campoClave, bool vaciarAntes)
{
    try {
        if (vaciarAntes)
            pCombo.Clear();
        Registros().Open(sql, Conexion(), parametros);
        pCombo.Clear();
        // Counts along with the entries from 0, which works because the list has just been
        // emptied.
        int posicion = 0;
        while (!Registros().Eof()) {
            // Both values are read first: no entry is left without its key.
            const QString texto = Registros().Fields(campoTexto).Text();
            const qint32 clave = Registros().Fields(campoClave).Long();
            pCombo.AddItem(texto);
            pCombo.SetItemData(posicion, clave);
            ++posicion;
            Registros().MoveNext();
        }
        Registros().Close();
    } catch (const AppError &error) {
        InformarFallo(error.Description());
    }
}
