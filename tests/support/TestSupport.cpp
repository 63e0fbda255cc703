#include "TestSupport.h"

#include "ModConexion.h"
#include "Plataforma.h"
#include "Preparacion.h"

#include <QSqlError>
#include <QSqlQuery>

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
