#pragma once

#include "Almacenes.h"
#include "ModConexion.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

class DropDown;
class ListView;

// The concepts table: the only code that reads or writes it. It keeps nothing between
// calls; every query runs on the shared result set, every write through the shared command.
class ClsConceptos
{
public:
    void CargarConceptosEnListView(ListView &pLista);
    void CargarConceptosEnCombo(DropDown &pCombo);
    bool LlevaComision(qint32 pIdConcepto);
    bool NoDuplicarNombreConcepto(const QString &pNombre);
    bool GuardarConcepto(const QString &pNombre, qint16 pComision);
    // pCargado: the concept's row of the list as the window loaded it; the change is stored
    // only over that record.
    Escritura ModificarConcepto(const QString &pNombre, qint16 pComision, qint32 pIdConcepto,
                                const QStringList &pCargado = {});
    Escritura BorrarConcepto(qint32 pIdConcepto);
};

// The one instance every window shares, made on first use.
ClsConceptos &DatosConceptos();
