#pragma once

#include <QString>
#include <QtGlobal>

class ListView;

// The clients table: inserts, changes and deletes one client and fills the clients list
// with one salesperson's clients. It keeps nothing between calls.
class ClsFichaCliente
{
public:
    bool GuardarFicha(qint32 pIdVendedor, const QString &pNombre, const QString &pRazonSocial, const QString &pRut,
                      const QString &pDireccion, const QString &pMail, const QString &pTelefono1,
                      const QString &pTelefono2, const QString &pTelefono3, const QString &pContacto,
                      const QString &pRubro, const QString &pNumeroListaPrecio, const QString &pPrecioTratado,
                      const QString &pDescuento, const QString &pFormaPago, const QString &pNota);
    bool GuardarListaParaImprimir(ListView &pLista);
    bool ModificarFicha(qint32 pIdFicha, qint32 pIdVendedor, const QString &pNombre, const QString &pRazonSocial,
                        const QString &pRut, const QString &pDireccion, const QString &pMail, const QString &pTelefono1,
                        const QString &pTelefono2, const QString &pTelefono3, const QString &pContacto,
                        const QString &pRubro, const QString &pNumeroListaPrecio, const QString &pPrecioTratado,
                        const QString &pDescuento, const QString &pFormaPago, const QString &pNota);
    bool BorrarFicha(qint32 pIdFicha);
    void CargarClientes(qint32 pIdVendedor, ListView &pLista);
    void BusquedaRapidaCargarClientes(qint32 pIdVendedor, const QString &pNombre, ListView &pLista);
};

// The one instance every window shares, made on first use.
ClsFichaCliente &DatosClientes();
