#include "ClsFichaCliente.h"

#include "AppError.h"
#include "ListView.h"
#include "ModConexion.h"
#include "MsgBox.h"

namespace {

// Columns 1 to 14 of the clients list with the field each one shows; column 15 holds the key.
struct Columna
{
    int posicion;
    const char *campo;
};

constexpr Columna kColumnas[] = {
    {1, "Razon_Social"},   {2, "Rut"},        {3, "Direccion"},  {4, "Mail"},  {5, "Telefono_1"},
    {6, "Telefono_2"},     {7, "Telefono_3"}, {8, "Contacto"},   {9, "Rubro"}, {10, "NumeroListaPrecios"},
    {11, "Preciotratado"}, {12, "Descuento"}, {13, "FormaPago"}, {14, "Nota"},
};
constexpr int kColumnaIdCliente = 15;
constexpr int kUltimaColumnaCopiada = 14;

// Shows a failure once the result set is closed again: the message box runs an event
// loop, and no other query may find the shared result set still open.
void InformarFallo(const AppError &error)
{
    CerrarRegistrosSiAbierto();
    Informar(error.Description());
}

// Both loaders: the query first, so that one that fails leaves the old rows on show;
// then one row per record that has a name, each value set by itself.
void LlenarLista(const QString &sql, const QVariantList &parametros, ListView &pLista)
{
    try {
        Registros().Open(sql, Conexion(), parametros);
        pLista.Clear();
    } catch (const AppError &e) {
        InformarFallo(e);
        return;
    }

    try {
        while (!Registros().Eof()) {
            QString nombre;
            bool conNombre = true;
            try {
                nombre = Registros().Fields(QStringLiteral("nombre")).Text();
            } catch (const AppError &) {
                conNombre = false;
            }
            if (conNombre) {
                const int fila = pLista.AddItem(nombre);
                // A value that cannot be read leaves its cell empty; the next ones still count.
                for (const Columna &c : kColumnas) {
                    try {
                        pLista.SetSubItem(fila, c.posicion, Registros().Fields(QLatin1String(c.campo)).Text());
                    } catch (const AppError &) {
                    }
                }
                try {
                    pLista.SetSubItem(fila, kColumnaIdCliente,
                                      QString::number(Registros().Fields(QStringLiteral("idcliente")).Long()));
                } catch (const AppError &) {
                }
            }
            Registros().MoveNext();
        }
        Registros().Close();
    } catch (const AppError &e) {
        // The engine failed while moving through the records: the fill ends with the rows so far.
        InformarFallo(e);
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
    return EjecutarComando(
        QStringLiteral("insert into cliente (IdVendedor, Nombre, Razon_Social, Rut, Direccion, Mail, Telefono_1, "
                       "Telefono_2, Telefono_3, Contacto, Rubro, NumeroListaPrecios, PrecioTratado, Descuento, "
                       "FormaPago, Nota) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {pIdVendedor, pNombre, pRazonSocial, pRut, pDireccion, pMail, pTelefono1, pTelefono2, pTelefono3, pContacto,
         pRubro, pNumeroListaPrecio, pPrecioTratado, pDescuento, pFormaPago, pNota});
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

bool ClsFichaCliente::ModificarFicha(qint32 pIdFicha, qint32 pIdVendedor, const QString &pNombre,
                                     const QString &pRazonSocial, const QString &pRut, const QString &pDireccion,
                                     const QString &pMail, const QString &pTelefono1, const QString &pTelefono2,
                                     const QString &pTelefono3, const QString &pContacto, const QString &pRubro,
                                     const QString &pNumeroListaPrecio, const QString &pPrecioTratado,
                                     const QString &pDescuento, const QString &pFormaPago, const QString &pNota)
{
    return EjecutarComando(
        QStringLiteral("update Cliente set idvendedor = ?, Nombre = ?, Razon_Social = ?, rut = ?, direccion = ?, "
                       "mail = ?, telefono_1 = ?, telefono_2 = ?, telefono_3 = ?, Contacto = ?, Rubro = ?, "
                       "NumeroListaPrecios = ?, PrecioTratado = ?, Descuento = ?, FormaPago = ?, Nota = ? "
                       "where idcliente = ?"),
        {pIdVendedor, pNombre, pRazonSocial, pRut, pDireccion, pMail, pTelefono1, pTelefono2, pTelefono3, pContacto,
         pRubro, pNumeroListaPrecio, pPrecioTratado, pDescuento, pFormaPago, pNota, pIdFicha});
}

bool ClsFichaCliente::BorrarFicha(qint32 pIdFicha)
{
    // Movements left without their client would drop out of every balance.
    return BorrarSiNadaDepende(
        QStringLiteral("select IdCliente from CCorriente where IdCliente = ?"),
        QStringLiteral("Delete from Cliente where idcliente = ?"), {pIdFicha},
        QStringLiteral("No se puede borrar el Cliente porque tiene movimientos en su Cuenta Corriente"));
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
