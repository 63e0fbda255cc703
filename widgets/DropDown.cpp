#include "DropDown.h"

#include "AppError.h"

#include <QSignalBlocker>

DropDown::DropDown(QWidget *parent) : QComboBox(parent)
{
    setEditable(false);
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::activated, this, [this](int) { emit Click(); });
}

void DropDown::Clear()
{
    clear();
}

void DropDown::AddItem(const QString &texto)
{
    // Qt selects the first entry added to an empty list; a filled list selects nothing.
    if (count() > 0) {
        addItem(texto, 0);
        return;
    }
    // That passing selection is never shown: it raises no change either.
    const QSignalBlocker silencio(this);
    addItem(texto, 0);
    setCurrentIndex(-1);
}

void DropDown::SetItemData(int posicion, qint32 valor)
{
    if (posicion < 0 || posicion >= count())
        throw AppError(QStringLiteral("Valor de propiedad no válido"), 380);
    setItemData(posicion, valor);
}

qint32 DropDown::ItemData(int posicion) const
{
    if (posicion < 0 || posicion >= count())
        throw AppError(QStringLiteral("Valor de propiedad no válido"), 380);
    return itemData(posicion).toInt();
}

void DropDown::SetListIndex(int posicion)
{
    if (posicion < -1 || posicion >= count())
        throw AppError(QStringLiteral("Valor de propiedad no válido"), 380);
    setCurrentIndex(posicion);
    emit Click();
}
