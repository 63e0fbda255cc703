#pragma once

#include <QComboBox>

// Pick-only drop-down list. Every position set in code, -1 and an unchanged position
// included, runs Click before SetListIndex returns; the user's choice runs it too.
class DropDown : public QComboBox
{
    Q_OBJECT
public:
    explicit DropDown(QWidget *parent = nullptr);

    void Clear();
    void AddItem(const QString &texto);
    int ListCount() const { return count(); }
    void SetItemData(int posicion, qint32 valor);
    qint32 ItemData(int posicion) const; // throws AppError past the end
    int ListIndex() const { return currentIndex(); }
    void SetListIndex(int posicion); // throws AppError past the end
    QString Text() const { return currentIndex() < 0 ? QString() : currentText(); }
    QString List(int posicion) const { return itemText(posicion); }

signals:
    void Click();
};
