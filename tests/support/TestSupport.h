#pragma once

#include "MsgBox.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>
#include <QWidget>
#include <gtest/gtest.h>
#include <initializer_list>

// One message box as the program asked for it.
struct MensajeMostrado
{
    QString texto;
    Botones botones;
    Icono icono;
};

// Answers every message box instead of the user and keeps what was shown.
// Yes/No questions take the queued answers in order, Yes when none is queued.
class RegistroMensajes
{
public:
    RegistroMensajes();
    ~RegistroMensajes();
    void Responder(int respuesta) { m_respuestas.append(respuesta); }
    const QList<MensajeMostrado> &Mensajes() const { return m_mensajes; }
    QStringList Textos() const;
    void Limpiar() { m_mensajes.clear(); }

private:
    QList<MensajeMostrado> m_mensajes;
    QList<int> m_respuestas;
    RespondedorMsgBox m_anterior;
};

// A file's bytes; empty when it cannot be read.
QByteArray LeerArchivo(const QString &ruta);
// Makes the file hold exactly these bytes; the test fails when it cannot.
void EscribirArchivo(const QString &ruta, const QByteArray &bytes);

// The fifteen text columns of Cliente, in the order its statements write them.
extern const QStringList kColumnasTextoCliente;

// A label of a window as the user sees it; a required one carries the red "*" after it.
struct RotuloEsperado
{
    const char *nombre;
    QString texto;
    bool obligatorio;
};
void ComprobarRotulos(const QWidget *ventana, std::initializer_list<RotuloEsperado> rotulos);

// A button with its caption on the widget that holds it.
struct BotonEsperado
{
    const char *nombre;
    const char *caption;
    const QWidget *padre;
};
void ComprobarBotones(const QWidget *ventana, std::initializer_list<BotonEsperado> botones);

// A fresh program folder with a database made from the schema; the shared connection
// and command are opened on it for the test and closed after it.
class BaseDePrueba : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString Carpeta() const { return m_carpeta.path(); }
    QString ArchivoBase() const;
    // Runs a statement directly on the file, outside the program's objects.
    void Ejecutar(const QString &sql, const QVariantList &parametros = {});
    QVariant Valor(const QString &sql, const QVariantList &parametros = {});
    int Contar(const QString &tabla);

    QTemporaryDir m_carpeta;
    RegistroMensajes m_mensajes;
};
