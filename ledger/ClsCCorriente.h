#pragma once

#include "Almacenes.h"
#include "ModConexion.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QtGlobal>

class DropDown;
class ListView;

// The clients' current-account ledger: the table CCorriente, one row per movement.
// Also fixes the layout of the ledger list that the ledger window and the export read.
class ClsCCorriente
{
public:
    // Positions of the ledger list's columns (0 is the item text, the rest are sub-items).
    static constexpr int ColFecha = 0;
    static constexpr int ColConcepto = 1;
    static constexpr int ColComprobante = 2;
    static constexpr int ColDebe = 3;
    static constexpr int ColHaber = 4;
    static constexpr int ColSaldo = 5;
    static constexpr int ColComision = 6;
    static constexpr int ColIdCliente = 7;    // hidden
    static constexpr int ColIdCCorriente = 8; // hidden
    static constexpr int NumeroColumnas = 9;

    // Header texts (UTF-8) and widths in twips of the nine columns, in position order (width 0 hides).
    static constexpr const char *TituloColumna[NumeroColumnas] = {
        "Fecha", "Concepto", "Comprobante", "Debe", "Haber", "Saldo", "Comisión", "IdCliente", "IdCCorriente"};
    static constexpr int AnchoColumna[NumeroColumnas] = {2000, 2400, 2200, 1100, 1100, 1470, 1000, 0, 0};

    // Text of the totals row's item; every complete listing ends with the separator row and then this row.
    static constexpr const char *TextoTotales = "Totales:";

    void CargarClienteEnCombo(qint32 pIdVendedor, DropDown &pCombo);
    void CargarCuentaCorrienteDelCliente(qint32 pidCliente, ListView &pLista);
    void BuscarCuentaCorrientePorFecha(qint32 pidCliente, const QDate &pDesde, const QDate &pHasta, ListView &pLista);
    // True when the mark was stored; after a failure or conflict (already shown) the movement
    // keeps its old mark.
    Escritura ActualizarComision(qint32 pIdCCorriente, qint16 pComisionPaga);
    bool GuardarCC(qint32 pidCliente, const QDate &pFecha, const QString &pConcepto, const QString &pComprobante,
                   double pDebe, double pHaber, double pSaldo, const QString &pComision);
    // pCargado: the movement's row of the ledger list as the window loaded it; the change is
    // stored only over that record.
    Escritura ModificarCC(qint32 pidCC, const QDate &pFecha, const QString &pConcepto, const QString &pComprobante,
                          double pDebe, double pHaber, double pSaldo, const QString &pComision,
                          const QStringList &pCargado = {});
    Escritura BorrarCC(qint32 pidCC);
    // False also after a failure, which it has shown; pFallo, when given, tells the two apart.
    bool ExisteCliente(const QString &pNombre, bool *pFallo = nullptr);
    bool GuardarListaParaImprimir(const QString &pNombre, ListView &pLista);

    // Commission on a balance, unrounded; 0 after an error (already shown to the user).
    // pComisionVendedor: the salesperson's percentage in the general number format;
    // pMonto: the balance as the balance box shows it; pDesglosarIVA: take the tax off first.
    double CalcularComision(const QString &pComisionVendedor, const QString &pMonto, bool pDesglosarIVA);

    // Brings a typed number to the user's monetary decimal separator (see CambiarDecimal.h).
    QString CambiarDecimal(const QString &Principal, const QString &Leer, QString &Valor);

private:
    void Listar(const QString &sql, const QVariantList &parametros, ListView &pLista);
    void AgregarTotales(ListView &pLista, double pDebe, double pHaber, double pSaldo);
};

// The one instance every window shares, made on first use.
ClsCCorriente &DatosCuentaCorriente();
