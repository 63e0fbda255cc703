#include "TestSupport.h"

#include "ModConexion.h"
#include "Plataforma.h"
#include "Preparacion.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>

const QStringList kColumnasTextoCliente = {
    QStringLiteral("Nombre"),
    QStringLiteral("Razon_Social"),
    QStringLiteral("Rut"),
    QStringLiteral("Direccion"),
    QStringLiteral("Mail"),
    QStringLiteral("Telefono_1"),
    QStringLiteral("Telefono_2"),
    QStringLiteral("Telefono_3"),
    QStringLiteral("Contacto"),
    QStringLiteral("Rubro"),
    QStringLiteral("NumeroListaPrecios"),
    QStringLiteral("PrecioTratado"),
    QStringLiteral("Descuento"),
    QStringLiteral("FormaPago"),
    QStringLiteral("Nota"),
};

QByteArray LeerArchivo(const QString &ruta)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return QByteArray();
    return archivo.readAll();
}

void EscribirArchivo(const QString &ruta, const QByteArray &bytes)
{
    QFile archivo(ruta);
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) << ruta.toStdString();
    ASSERT_EQ(archivo.write(bytes), bytes.size()) << ruta.toStdString();
}

RegistroMensajes::RegistroMensajes()
{
    m_anterior = EstablecerRespondedorMsgBox([this](const QString &texto, Botones botones, Icono icono) {
        m_mensajes.append({texto, botones, icono});
        if (botones == Botones::OK)
            return int(vbOK);
        return m_respuestas.isEmpty() ? int(vbYes) : m_respuestas.takeFirst();
    });
}

RegistroMensajes::~RegistroMensajes()
{
    EstablecerRespondedorMsgBox(m_anterior);
}

QStringList RegistroMensajes::Textos() const
{
    QStringList textos;
    for (const auto &m : m_mensajes)
        textos.append(m.texto);
    return textos;
}

QString BaseDePrueba::ArchivoBase() const
{
    return Carpeta() + QLatin1Char('/') + Preparacion::kNombreBase;
}

void BaseDePrueba::SetUp()
{
    ASSERT_TRUE(m_carpeta.isValid());
    EstablecerCarpetaPrograma(Carpeta());
    Preparacion::CrearBaseDeDatos(ArchivoBase());
    CerrarRegistrosSiAbierto();
    Conexion().Close();
    Conexion().Open(Preparacion::kPrimeraParte + ArchivoBase());
    Comando().SetActiveConnection(Conexion());
}

void BaseDePrueba::TearDown()
{
    CerrarRegistrosSiAbierto();
    Conexion().Close();
}

void BaseDePrueba::Ejecutar(const QString &sql, const QVariantList &parametros)
{
    QSqlQuery consulta(Conexion().Database());
    ASSERT_TRUE(consulta.prepare(sql)) << consulta.lastError().text().toStdString();
    for (int i = 0; i < parametros.size(); ++i)
        consulta.bindValue(i, parametros.at(i));
    ASSERT_TRUE(consulta.exec()) << consulta.lastError().text().toStdString();
}

QVariant BaseDePrueba::Valor(const QString &sql, const QVariantList &parametros)
{
    QSqlQuery consulta(Conexion().Database());
    consulta.prepare(sql);
    for (int i = 0; i < parametros.size(); ++i)
        consulta.bindValue(i, parametros.at(i));
    if (!consulta.exec() || !consulta.next())
        return QVariant();
    return consulta.value(0);
}

int BaseDePrueba::Contar(const QString &tabla)
{
    return Valor(QStringLiteral("select count(*) from ") + tabla).toInt();
}

void ComprobarRotulos(const QWidget *ventana, std::initializer_list<RotuloEsperado> rotulos)
{
    for (const auto &r : rotulos) {
        auto *rotulo = ventana->findChild<QLabel *>(QLatin1String(r.nombre));
        ASSERT_NE(rotulo, nullptr) << r.nombre;
        EXPECT_EQ(rotulo->text(), r.texto) << r.nombre;
        auto *estrella = ventana->findChild<QLabel *>(QLatin1String(r.nombre) + QStringLiteral("Obligatorio"));
        EXPECT_EQ(estrella != nullptr, r.obligatorio) << r.nombre;
        if (!estrella)
            continue;
        EXPECT_EQ(estrella->text(), QStringLiteral("*"));
        EXPECT_EQ(estrella->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        EXPECT_TRUE(estrella->font().bold());
        EXPECT_GT(estrella->x(), rotulo->geometry().right()) << r.nombre;
    }
}

void ComprobarBotones(const QWidget *ventana, std::initializer_list<BotonEsperado> botones)
{
    for (const auto &b : botones) {
        auto *boton = ventana->findChild<QPushButton *>(QLatin1String(b.nombre));
        ASSERT_NE(boton, nullptr) << b.nombre;
        EXPECT_EQ(boton->text(), QLatin1String(b.caption));
        EXPECT_EQ(boton->parentWidget(), b.padre) << b.nombre;
    }
}
