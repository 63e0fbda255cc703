#pragma once

#include <QApplication>
#include <QTranslator>

// The program's application object. An error that no handler caught would end the
// process without a word (and lose what the user had typed); it is shown instead.
class Aplicacion : public QApplication
{
    Q_OBJECT
public:
    Aplicacion(int &argc, char **argv);
    bool notify(QObject *receptor, QEvent *evento) override;

private:
    QTranslator m_traduccionQt;
};
