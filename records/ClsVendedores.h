#pragma once

#include "Almacenes.h"
#include "ModConexion.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

class DropDown;
class ListView;

// The salespeople table: the only code that writes it; it fills the lists that show it.
class ClsVendedores
{
public:
    void BusquedaRapidaCargarVendedores(const QString &pNombre, ListView &pLista);
    void CargarVendedoresEnCombo(DropDown &pCombo);
    void CargarVendedores(ListView &pLista);
    bool GuardarVendedor(const QString &pNombre, const QString &pCI, const QString &pDireccion, const QString &pMail,
                         const QString &pTelefono1, const QString &pTelefono2, const QString &pCelular,
                         double pPorcentajeComision, const QString &pNota);
    // pCargado: the salesperson's row of the list as the window loaded it; the change is
    // stored only over that record.
    Escritura ModificarVendedor(const QString &pNombre, const QString &pCI, const QString &pDireccion,
                                const QString &pMail, const QString &pTelefono1, const QString &pTelefono2,
                                const QString &pCelular, double pPorcentajeComision, const QString &pNota,
                                qint32 pIdVendedor, const QStringList &pCargado = {});
    Escritura BorrarVendedor(qint32 pIdVendedor);
    double DevolverComisionVendedor(qint32 pIdVendedor);
    // Whether a salesperson of that name exists, in any letter case: the test for a second
    // reserved salesperson. False also after a failure, which it has shown; pFallo, when given,
    // tells the two apart.
    bool ExisteVendedor(const QString &pNombre, bool *pFallo = nullptr);
};

// The one instance every window shares, made on first use.
ClsVendedores &DatosVendedores();
