#pragma once

#include <QApplication>

// The program's application object. An error that no handler caught would end the
// process without a word (and lose what the user had typed); it is shown instead.
class Aplicacion : public QApplication
{
    Q_OBJECT
public:
    using QApplication::QApplication;
    bool notify(QObject *receptor, QEvent *evento) override;
};
