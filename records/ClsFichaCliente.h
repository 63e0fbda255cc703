#pragma once

#include "Almacenes.h"
#include "ModConexion.h"

#include <QString>
#include <QStringList>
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
    // pCargado: the client's row of the list as the window loaded it, then the key of the
    // salesperson whose list it was; the change is stored only over that record.
    Escritura ModificarFicha(qint32 pIdFicha, qint32 pIdVendedor, const QString &pNombre, const QString &pRazonSocial,
                             const QString &pRut, const QString &pDireccion, const QString &pMail,
                             const QString &pTelefono1, const QString &pTelefono2, const QString &pTelefono3,
                             const QString &pContacto, const QString &pRubro, const QString &pNumeroListaPrecio,
                             const QString &pPrecioTratado, const QString &pDescuento, const QString &pFormaPago,
                             const QString &pNota, const QStringList &pCargado = {});
    Escritura BorrarFicha(qint32 pIdFicha);
    void CargarClientes(qint32 pIdVendedor, ListView &pLista);
    void BusquedaRapidaCargarClientes(qint32 pIdVendedor, const QString &pNombre, ListView &pLista);
};

// The one instance every window shares, made on first use.
ClsFichaCliente &DatosClientes();
