#include "ClsFichaCliente.h"

#include "Almacenes.h"
#include "AppError.h"
#include "ListView.h"
#include "ModConexion.h"
#include "MsgBox.h"

namespace {

// The fields that columns 1 to 14 of the clients list show, in order; column 15 holds the key.
constexpr const char *kCampos[] = {
    "Razon_Social", "Rut",   "Direccion",          "Mail",          "Telefono_1", "Telefono_2", "Telefono_3",
    "Contacto",     "Rubro", "NumeroListaPrecios", "Preciotratado", "Descuento",  "FormaPago",  "Nota",
};
constexpr int kUltimaColumnaCopiada = 14;

const QString kRegistro = QStringLiteral("El Cliente");

// The current record as its row of the clients list shows it. A value that cannot be read
// leaves its cell empty; the next ones still count.
QStringList FilaDelCliente()
{
    const auto texto = [](const QString &campo) {
        try {
            return Registros().Fields(campo).Text();
        } catch (const AppError &) {
            return QString();
        }
    };
    QStringList fila{texto(QStringLiteral("nombre"))};
    for (const char *campo : kCampos)
        fila.append(texto(QLatin1String(campo)));
    try {
        fila.append(QString::number(Registros().Fields(QStringLiteral("idcliente")).Long()));
    } catch (const AppError &) {
        fila.append(QString());
    }
    return fila;
}

// Both loaders: the query first, so that one that fails leaves the old rows on show;
// then one row per record that has a name, each value set by itself.
void LlenarLista(const QString &sql, const QVariantList &parametros, ListView &pLista)
{
    try {
        Registros().Open(sql, Conexion(), parametros);
        pLista.Clear();
    } catch (const AppError &e) {
        InformarFallo(e.Description());
        return;
    }

    try {
        while (!Registros().Eof()) {
            // A record without a name adds no row.
            if (!Registros().Fields(QStringLiteral("nombre")).IsNull())
                pLista.AddRow(FilaDelCliente());
            Registros().MoveNext();
        }
        Registros().Close();
    } catch (const AppError &e) {
        // The engine failed while moving through the records: the fill ends with the rows so far.
        InformarFallo(e.Description());
    }
}

} // namespace

ClsFichaCliente &DatosClientes()
{
    static ClsFichaCliente datos;
    return datos;
}

bool ClsFichaCliente::GuardarFicha(qint32 pIdVendedor, const QString &pNombre, const QString &pRazonSocial,
                                   const QString &pRut, const QString &pDireccion, const QString &pMail,
                                   const QString &pTelefono1, const QString &pTelefono2, const QString &pTelefono3,
                                   const QString &pContacto, const QString &pRubro, const QString &pNumeroListaPrecio,
                                   const QString &pPrecioTratado, const QString &pDescuento, const QString &pFormaPago,
                                   const QString &pNota)
{
    // One statement: a salesperson that another copy deleted gets no client.
    return bool(CambiarFila(
        QStringLiteral("insert into cliente (IdVendedor, Nombre, Razon_Social, Rut, Direccion, Mail, Telefono_1, "
                       "Telefono_2, Telefono_3, Contacto, Rubro, NumeroListaPrecios, PrecioTratado, Descuento, "
                       "FormaPago, Nota) select ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ? "
                       "where exists (select 1 from Vendedores where IdVendedor = ?)"),
        {pIdVendedor, pNombre, pRazonSocial, pRut, pDireccion, pMail, pTelefono1, pTelefono2, pTelefono3, pContacto,
         pRubro, pNumeroListaPrecio, pPrecioTratado, pDescuento, pFormaPago, pNota, pIdVendedor},
        QStringLiteral("El Vendedor")));
}

bool ClsFichaCliente::GuardarListaParaImprimir(ListView &pLista)
{
    try {
        Comando().SetCommandText(QStringLiteral("Delete from tmpClientes"));
        Comando().Execute();
        for (int fila = 1; fila <= pLista.Count(); ++fila) {
            // The row's text and columns 1 to 14; the key is not copied.
            QVariantList valores{pLista.ItemText(fila)};
            for (int columna = 1; columna <= kUltimaColumnaCopiada; ++columna)
                valores.append(pLista.SubItem(fila, columna));
            Comando().SetCommandText(
                QStringLiteral("insert into tmpclientes (Nombre, Razon_Social, Rut, Direccion, Mail, Telefono_1, "
                               "Telefono_2, Telefono_3, Contacto, Rubro, NumeroListaPrecios, PrecioTratado, "
                               "Descuento, FormaPago, Nota) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                valores);
            Comando().Execute();
        }
        return true;
    } catch (const AppError &e) {
        Informar(e.Description());
        return false;
    }
}

Escritura ClsFichaCliente::ModificarFicha(qint32 pIdFicha, qint32 pIdVendedor, const QString &pNombre,
                                          const QString &pRazonSocial, const QString &pRut, const QString &pDireccion,
                                          const QString &pMail, const QString &pTelefono1, const QString &pTelefono2,
                                          const QString &pTelefono3, const QString &pContacto, const QString &pRubro,
                                          const QString &pNumeroListaPrecio, const QString &pPrecioTratado,
                                          const QString &pDescuento, const QString &pFormaPago, const QString &pNota,
                                          const QStringList &pCargado)
{
    // The row as loaded, and the salesperson whose list it was in.
    const auto mostrar = [] {
        return FilaDelCliente() << QString::number(Registros().Fields(QStringLiteral("idvendedor")).Long());
    };
    return CambiarFilaSiSigueIgual(
        QStringLiteral("select * from Cliente where idcliente = ?"), {pIdFicha}, mostrar, pCargado,
        QStringLiteral("update Cliente set idvendedor = ?, Nombre = ?, Razon_Social = ?, rut = ?, direccion = ?, "
                       "mail = ?, telefono_1 = ?, telefono_2 = ?, telefono_3 = ?, Contacto = ?, Rubro = ?, "
                       "NumeroListaPrecios = ?, PrecioTratado = ?, Descuento = ?, FormaPago = ?, Nota = ? "
                       "where idcliente = ?"),
        {pIdVendedor, pNombre, pRazonSocial, pRut, pDireccion, pMail, pTelefono1, pTelefono2, pTelefono3, pContacto,
         pRubro, pNumeroListaPrecio, pPrecioTratado, pDescuento, pFormaPago, pNota, pIdFicha},
        kRegistro);
}

Escritura ClsFichaCliente::BorrarFicha(qint32 pIdFicha)
{
    // Movements left without their client would drop out of every balance.
    return BorrarSiNadaDepende(
        QStringLiteral("select IdCliente from CCorriente where IdCliente = ?"),
        QStringLiteral("Delete from Cliente where idcliente = ?"), {pIdFicha},
        QStringLiteral("No se puede borrar el Cliente porque tiene movimientos en su Cuenta Corriente"), kRegistro);
}

void ClsFichaCliente::CargarClientes(qint32 pIdVendedor, ListView &pLista)
{
    LlenarLista(QStringLiteral("select * from cliente where idvendedor = ? "
                               "order by Nombre collate Espanol asc, Razon_Social collate Espanol asc"),
                {pIdVendedor}, pLista);
}

void ClsFichaCliente::BusquedaRapidaCargarClientes(qint32 pIdVendedor, const QString &pNombre, ListView &pLista)
{
    // Without letter case and accents on both sides; the user's own "%" and "_" stay wildcards.
    LlenarLista(QStringLiteral("select * from cliente where idvendedor = ? and Plegado(nombre) like Plegado(?) "
                               "order by Nombre collate Espanol asc, Razon_Social collate Espanol asc"),
                {pIdVendedor, QString(pNombre + QLatin1Char('%'))}, pLista);
}
