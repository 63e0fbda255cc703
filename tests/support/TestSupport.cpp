/*
 * Gives the tests a throwaway database, replacements for message boxes and document openers, and
 * helpers that read and drive windows through their controls. SetUp creates the database in a
 * temporary folder and opens the program's shared connection on it; TearDown detaches what hangs
 * on that connection before closing it. Rechazar makes writes fail and Permitir undoes it, with
 * PulsarRechazado placing one user action between the two. LoQueSeVe, FilasGuardadas and
 * FilasDeLaLista turn state into text, so a check is a plain comparison of before and after.
 */
#include "TestSupport.h"

#include "Almacenes.h"
#include "Cotejos.h"
#include "DropDown.h"
#include "ListView.h"
#include "MDIPrincipal.h"
#include "ModConexion.h"
#include "Nombres.h"
#include "Plataforma.h"
#include "Preparacion.h"
#include "TabControl.h"
#include "TextArea.h"
#include "TextBox.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <algorithm>
#include <sqlite3.h>
#include <vector>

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
    // A missing file and an empty one look the same to the caller, since both give an empty array.
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return QByteArray();
    return archivo.readAll();
}

void EscribirArchivo(const QString &ruta, const QByteArray &bytes)
{
    QFile archivo(ruta);
    // A failed ASSERT leaves only this function: the calling test is marked as failed but runs on.
    // The bytes are on disk at return because the QFile destructor flushes and closes.
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) << ruta.toStdString();
    ASSERT_EQ(archivo.write(bytes), bytes.size()) << ruta.toStdString();
}

AbridorDeDocumentos AbridorQueAnota(QStringList &abiertos)
{
    // The lambda keeps a reference to abiertos, so the list must outlive the opener and every copy
    // of it. The second callable, the one for choosing a program, ignores its document.
    return {[&abiertos](const QString &documento) {
                abiertos.append(documento);
                return true;
            },
            [](const QString &) {}};
}

RegistroMensajes::RegistroMensajes()
    : m_respondedor(EstablecerRespondedorMsgBox, [this](const QString &texto, Botones botones, Icono icono) {
          // The responder captures this, so the record must stay at its address while it is
          // installed. m_respondedor is declared last in the class: it is built after the two
          // lists it writes to and destroyed before them.
          m_mensajes.append({texto, botones, icono});
          // A box with just OK takes nothing from the queue. With vbNo queued, an OK box returns
          // vbOK and the next question still gets vbNo.
          if (botones == Botones::OK)
              return int(vbOK);
          return m_respuestas.isEmpty() ? int(vbYes) : m_respuestas.takeFirst();
      })
{}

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
    // A fatal failure here makes GoogleTest skip the test body; TearDown still runs.
    ASSERT_TRUE(m_carpeta.isValid());
    EstablecerCarpetaPrograma(Carpeta());
    Preparacion::CrearBaseDeDatos(ArchivoBase());
    // The records, connection and command are shared by the whole process, so whatever is still
    // open on another file is closed before the connection opens on this one.
    CerrarRegistrosSiAbierto();
    Conexion().Close();
    Conexion().Open(Preparacion::kPrimeraParte + ArchivoBase());
    Comando().SetActiveConnection(Conexion());
}

namespace {
const QString kOtraCopia = QStringLiteral("otra copia");

// The engine's handle under the program's connection.
sqlite3 *Manejador()
{
    // The driver's handle is a QVariant that holds a sqlite3 pointer, so data() gives the address
    // of that pointer and one dereference yields it. Ask for it anew each time: closing the
    // connection ends the handle, and Reabrir leaves the program with another one.
    return *static_cast<sqlite3 *const *>(Conexion().Database().driver()->handle().data());
}
} // namespace

void BaseDePrueba::TearDown()
{
    // The engine holds a raw pointer to the Gancho, so the trace is switched off while the
    // connection is still open and before the object is freed.
    if (m_gancho) {
        sqlite3_trace_v2(Manejador(), 0, nullptr, nullptr);
        m_gancho.reset();
    }
    if (QSqlDatabase::contains(kOtraCopia)) {
        // The false keeps database() from opening the connection just to close it. The temporary
        // QSqlDatabase dies with this statement, which matters because removeDatabase wants no
        // other copy in use.
        QSqlDatabase::database(kOtraCopia, false).close();
        QSqlDatabase::removeDatabase(kOtraCopia);
    }
    // This just forgets a refusal still in force; Permitir is what undoes one.
    m_rechazo.reset();
    CerrarRegistrosSiAbierto();
    Conexion().Close();
}

void BaseDePrueba::Ejecutar(const QString &sql, const QVariantList &parametros)
{
    // This is the program's own connection, so the statement joins any transaction open there and
    // can set off an action left by AlEmpezar. Parameters are bound by position, from 0.
    QSqlQuery consulta(Conexion().Database());
    ASSERT_TRUE(consulta.prepare(sql)) << consulta.lastError().text().toStdString();
    for (int i = 0; i < parametros.size(); ++i)
        consulta.bindValue(i, parametros.at(i));
    ASSERT_TRUE(consulta.exec()) << consulta.lastError().text().toStdString();
}

bool BaseDePrueba::EnOtraCopia(const QString &sql, const QVariantList &parametros)
{
    // The second connection is opened on first use and kept until TearDown, so a transaction begun
    // in one call, with its locks, is still there in the next.
    if (!QSqlDatabase::contains(kOtraCopia)) {
        QSqlDatabase otra = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kOtraCopia);
        otra.setDatabaseName(ArchivoBase());
        // Options take effect when the connection opens, so they are set first. With a timeout of
        // 0 a locked file is reported at once instead of holding up the test, which runs on the
        // same thread as the program's connection.
        otra.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        EXPECT_TRUE(otra.open()) << otra.lastError().text().toStdString();
    }
    QSqlQuery consulta(QSqlDatabase::database(kOtraCopia));
    // A statement that cannot be prepared also fails the test, whereas a refusal by exec is just
    // returned as false for the caller to judge.
    EXPECT_TRUE(consulta.prepare(sql)) << consulta.lastError().text().toStdString();
    for (int i = 0; i < parametros.size(); ++i)
        consulta.bindValue(i, parametros.at(i));
    return consulta.exec();
}

void BaseDePrueba::AlEmpezar(const QString &comienzo, std::function<void()> accion)
{
    // The Gancho lives on the heap so that its address stays fixed for the engine. A second call
    // replaces the earlier hook, whether or not it has run.
    m_gancho = std::make_unique<Gancho>(Gancho{comienzo, std::move(accion)});
    // SQLite takes a plain function pointer, so the lambda captures nothing and gets the Gancho
    // back through contexto. For this event the last argument is the statement's SQL text, with
    // its placeholders unexpanded.
    sqlite3_trace_v2(
        Manejador(), SQLITE_TRACE_STMT,
        [](unsigned, void *contexto, void *, void *texto) {
            auto *gancho = static_cast<Gancho *>(contexto);
            // The match is on the start of the text without regard to case: "update cliente"
            // matches "UPDATE Cliente set Nota = ?", but leading blanks in the statement would
            // prevent it.
            if (gancho->accion
                && QString::fromUtf8(static_cast<const char *>(texto))
                       .startsWith(gancho->comienzo, Qt::CaseInsensitive)) {
                // The action is taken out before it runs. Statements it executes on this same
                // connection come back into this callback, find no action and pass through;
                // otherwise a matching one would recurse. The explicit nullptr is needed because a
                // moved-from std::function has no guaranteed state.
                const std::function<void()> pendiente = std::move(gancho->accion);
                gancho->accion = nullptr;
                pendiente();
            }
            return 0;
        },
        m_gancho.get());
}

void BaseDePrueba::EsperaPorBloqueo(int milisegundos)
{
    // Zero or a negative number turns waiting off. The setting belongs to the current handle, so
    // it is lost when Reabrir closes the connection.
    sqlite3_busy_timeout(Manejador(), milisegundos);
}

QVariant BaseDePrueba::Valor(const QString &sql, const QVariantList &parametros)
{
    QSqlQuery consulta(Conexion().Database());
    consulta.prepare(sql);
    for (int i = 0; i < parametros.size(); ++i)
        consulta.bindValue(i, parametros.at(i));
    // A statement that fails and one that finds no row both give an invalid QVariant, and neither
    // fails the test by itself.
    if (!consulta.exec() || !consulta.next())
        return QVariant();
    return consulta.value(0);
}

int BaseDePrueba::Contar(const QString &tabla)
{
    // A table name cannot be a bound parameter, so it is joined into the text. A failed query
    // gives 0, the same as an empty table.
    return Valor(QStringLiteral("select count(*) from ") + tabla).toInt();
}

void ComprobarRotulos(const QWidget *ventana, std::initializer_list<RotuloEsperado> rotulos)
{
    for (const auto &r : rotulos) {
        auto *rotulo = ventana->findChild<QLabel *>(QLatin1String(r.nombre));
        // A missing label ends the whole check, so the labels after it in the list are not looked
        // at.
        ASSERT_NE(rotulo, nullptr) << r.nombre;
        EXPECT_EQ(rotulo->text(), r.texto) << r.nombre;
        // The star is a separate label named after the first one: for "Rut" it is
        // "RutObligatorio". Its mere existence is compared with obligatorio, so an unexpected star
        // fails just as a missing one does.
        auto *estrella = ventana->findChild<QLabel *>(QLatin1String(r.nombre) + QStringLiteral("Obligatorio"));
        EXPECT_EQ(estrella != nullptr, r.obligatorio) << r.nombre;
        if (!estrella)
            continue;
        EXPECT_EQ(estrella->text(), QStringLiteral("*"));
        EXPECT_EQ(estrella->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        EXPECT_TRUE(estrella->font().bold());
        // Both positions are relative to the parent widget, so the two labels need the same
        // parent. right() is the last pixel inside: a label at x 10 with width 50 ends at 59, and
        // a star at 60 passes.
        EXPECT_GT(estrella->x(), rotulo->geometry().right()) << r.nombre;
    }
}

void ComprobarBotones(const QWidget *ventana, std::initializer_list<BotonEsperado> botones)
{
    for (const auto &b : botones) {
        auto *boton = ventana->findChild<QPushButton *>(QLatin1String(b.nombre));
        ASSERT_NE(boton, nullptr) << b.nombre;
        EXPECT_EQ(boton->text(), QLatin1String(b.caption));
        // The button must sit directly on padre; being somewhere deeper inside it is not enough.
        EXPECT_EQ(boton->parentWidget(), b.padre) << b.nombre;
    }
}

// ---- a database that refuses to write ----------------------------------------------

const char *BaseDePrueba::Nombre(Rechazo rechazo)
{
    switch (rechazo) {
    case Rechazo::Disparador:
        return "Disparador";
    case Rechazo::SinTabla:
        return "SinTabla";
    case Rechazo::SoloLectura:
        return "SoloLectura";
    }
    return "";
}

QString BaseDePrueba::TextoDe(Rechazo rechazo)
{
    // PulsarRechazado looks for these pieces in the error box, ignoring case. The first is also
    // placed between single quotes in the trigger that Rechazar creates, so it must not contain a
    // quote itself.
    switch (rechazo) {
    case Rechazo::Disparador:
        return QStringLiteral("Escritura rechazada");
    case Rechazo::SinTabla:
        return QStringLiteral("No existe la tabla");
    case Rechazo::SoloLectura:
        return QStringLiteral("sólo lectura");
    }
    return QString();
}

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
// instead of a raw value.
void PrintTo(BaseDePrueba::Rechazo rechazo, std::ostream *salida)
{
    *salida << BaseDePrueba::Nombre(rechazo);
}

const char *Nombre(Escritor escritor)
{
    switch (escritor) {
    case Escritor::Guardar:
        return "Guardar";
    case Escritor::Modificar:
        return "Modificar";
    case Escritor::Borrar:
        return "Borrar";
    }
    return "";
}

QString Operacion(Escritor escritor)
{
    // Rechazar puts these words straight into "create trigger ... before insert on ...", so they
    // must be SQL keywords.
    switch (escritor) {
    case Escritor::Guardar:
        return QStringLiteral("insert");
    case Escritor::Modificar:
        return QStringLiteral("update");
    case Escritor::Borrar:
        return QStringLiteral("delete");
    }
    return QString();
}

void PrintTo(Escritor escritor, std::ostream *salida)
{
    *salida << Nombre(escritor);
}

::testing::internal::ParamGenerator<CasoRechazo> CasosDeRechazo(std::initializer_list<CasoRechazo> salvo)
{
    // Three writers by three refusals give nine cases, less those in salvo; leaving out one pair
    // gives eight. ValuesIn copies the vector, so it may be local.
    std::vector<CasoRechazo> casos;
    for (Escritor escritor : {Escritor::Guardar, Escritor::Modificar, Escritor::Borrar})
        for (BaseDePrueba::Rechazo rechazo :
             {BaseDePrueba::Rechazo::Disparador, BaseDePrueba::Rechazo::SinTabla, BaseDePrueba::Rechazo::SoloLectura})
            if (std::find(salvo.begin(), salvo.end(), CasoRechazo{escritor, rechazo}) == salvo.end())
                casos.emplace_back(escritor, rechazo);
    return ::testing::ValuesIn(casos);
}

std::string NombreDelCaso(const ::testing::TestParamInfo<CasoRechazo> &caso)
{
    // Gives names such as "Guardar_SinTabla". GoogleTest accepts just letters, digits and
    // underscores here, and each name must be unique within the suite.
    return std::string(Nombre(std::get<0>(caso.param))) + "_" + BaseDePrueba::Nombre(std::get<1>(caso.param));
}

namespace {
// The program's own connection opened again, for reading only or not.
void Reabrir(const QString &opciones)
{
    // Options count only at opening, hence the close first. What had been registered on the old
    // handle went with it, so the comparisons are registered again on the new one.
    QSqlDatabase &db = Conexion().Database();
    db.close();
    db.setConnectOptions(opciones);
    ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
    RegistrarComparaciones(db);
}
} // namespace

void BaseDePrueba::Rechazar(Rechazo rechazo, const QString &tabla, const QString &operacion)
{
    // One refusal at a time: there is a single m_rechazo to remember it, and the trigger's name is
    // fixed.
    ASSERT_FALSE(m_rechazo.has_value());
    switch (rechazo) {
    case Rechazo::Disparador:
        // For "insert" on Cliente this reads "create trigger Rechazo before insert on Cliente
        // begin select raise(abort, 'Escritura rechazada'); end". SQLite triggers fire per row, so
        // an update or delete that matches no row is not refused.
        Ejecutar(QStringLiteral("create trigger Rechazo before ") + operacion + QStringLiteral(" on ") + tabla
                 + QStringLiteral(" begin select raise(abort, '") + TextoDe(rechazo) + QStringLiteral("'); end"));
        break;
    case Rechazo::SinTabla:
        // Cliente becomes ClienteAparte, so reads of the table fail as well as writes, whatever
        // operacion says.
        Ejecutar(QStringLiteral("alter table ") + tabla + QStringLiteral(" rename to ") + tabla
                 + QStringLiteral("Aparte"));
        break;
    case Rechazo::SoloLectura:
        // This refuses writes to the whole file; tabla and operacion play no part.
        Reabrir(QStringLiteral("QSQLITE_OPEN_READONLY"));
        break;
    }
    m_rechazo = rechazo;
    m_tablaRechazada = tabla;
}

void BaseDePrueba::Permitir()
{
    // With no refusal in force there is nothing to undo, so an extra call does nothing.
    if (!m_rechazo)
        return;
    const Rechazo rechazo = *m_rechazo;
    m_rechazo.reset();
    switch (rechazo) {
    case Rechazo::Disparador:
        Ejecutar(QStringLiteral("drop trigger Rechazo"));
        break;
    case Rechazo::SinTabla:
        Ejecutar(QStringLiteral("alter table ") + m_tablaRechazada + QStringLiteral("Aparte rename to ")
                 + m_tablaRechazada);
        break;
    case Rechazo::SoloLectura:
        // Empty options bring back the driver's default opening, for reading and writing.
        Reabrir(QString());
        break;
    }
}

QStringList BaseDePrueba::FilasGuardadas(const QString &tabla)
{
    QSqlQuery consulta(Conexion().Database());
    // Without an explicit order SQLite promises none, and two readings could differ with the same
    // data. The table must have a rowid.
    EXPECT_TRUE(consulta.exec(QStringLiteral("select * from ") + tabla + QStringLiteral(" order by rowid")))
        << consulta.lastError().text().toStdString();
    QStringList filas;
    while (consulta.next()) {
        QStringList valores;
        // NULL is spelled out to tell it from an empty text: a row of 1, NULL and '' becomes
        // "1|NULL|".
        for (int c = 0; c < consulta.record().count(); ++c)
            valores.append(consulta.isNull(c) ? QStringLiteral("NULL") : consulta.value(c).toString());
        filas.append(valores.join(QLatin1Char('|')));
    }
    return filas;
}

void BaseDePrueba::PulsarRechazado(const QWidget *ventana, const Escritores &escritores, Escritor escritor,
                                   Rechazo rechazo, const QString &tabla)
{
    // Both pictures are taken before the refusal starts, because under SinTabla the table could
    // not be read by its name. Clearing the messages lets the count below start from zero.
    const std::string antes = LoQueSeVe(ventana);
    const QStringList filas = FilasGuardadas(tabla);
    m_mensajes.Limpiar();
    Rechazar(rechazo, tabla, Operacion(escritor));
    switch (escritor) {
    case Escritor::Guardar:
        QTest::mouseClick(escritores.guardar, Qt::LeftButton);
        break;
    case Escritor::Modificar:
        QTest::mouseClick(escritores.modificar, Qt::LeftButton);
        break;
    case Escritor::Borrar:
        // The action is triggered directly, without opening the popup. A disabled button or action
        // does nothing here, which then shows up as a missing message.
        escritores.borrar->trigger();
        break;
    }

    // For Borrar, message 0 is the question and message 1 the error, two in all; for the other
    // writers the error is message 0 and the only one. The question gets Yes as long as the test
    // has queued no other answer.
    const int preguntas = escritor == Escritor::Borrar ? 1 : 0;
    EXPECT_EQ(m_mensajes.Mensajes().size(), preguntas + 1) << m_mensajes.Textos().join(QLatin1Char('|')).toStdString();
    // The count above is an EXPECT and does not stop the function, so this guard keeps at() within
    // the list when the error never came.
    if (m_mensajes.Mensajes().size() > preguntas) {
        const MensajeMostrado &error = m_mensajes.Mensajes().at(preguntas);
        EXPECT_TRUE(error.texto.contains(TextoDe(rechazo), Qt::CaseInsensitive)) << error.texto.toStdString();
        EXPECT_EQ(error.icono, Icono::Informacion);
        EXPECT_EQ(error.botones, Botones::OK);
    }
    // The window is compared while the refusal still holds, but the table only after Permitir,
    // since SinTabla has it under another name until then.
    EXPECT_EQ(LoQueSeVe(ventana), antes);
    Permitir();
    EXPECT_EQ(FilasGuardadas(tabla), filas);
}

// ---- what the user sees -------------------------------------------------------------

namespace {
// The item's text, then every sub-item.
QStringList CeldasDeFila(const ListView &lista, int fila)
{
    // Column 0 is the item's own text, so sub-items start at 1. Rows also count from 1.
    QStringList celdas{lista.ItemText(fila)};
    for (int c = 1; c < lista.model()->columnCount(); ++c)
        celdas.append(lista.SubItem(fila, c));
    return celdas;
}
} // namespace

std::string LoQueSeVe(const QWidget *ventana)
{
    QStringList lineas;
    // Asking relative to the direct parent gives the control's own setting: a box inside a
    // disabled frame still reads "(activo)" unless it was disabled itself.
    const auto uso = [ventana](const QWidget *w) {
        return w->isEnabledTo(w->parentWidget() ? w->parentWidget() : ventana) ? QStringLiteral(" (activo)")
                                                                               : QStringLiteral(" (inactivo)");
    };
    // The search goes down through all levels and includes hidden controls. Kinds not named below,
    // such as labels and push buttons, add no line, so a change in them goes unnoticed.
    for (const QWidget *w : ventana->findChildren<QWidget *>()) {
        const QString nombre = w->objectName();
        if (const auto *caja = qobject_cast<const TextBox *>(w)) {
            lineas.append(nombre + QStringLiteral(": \"") + caja->Text() + QLatin1Char('"') + uso(w));
        } else if (const auto *area = qobject_cast<const TextArea *>(w)) {
            lineas.append(nombre + QStringLiteral(": \"") + area->Text() + QLatin1Char('"') + uso(w));
        } else if (const auto *casilla = qobject_cast<const QCheckBox *>(w)) {
            lineas.append(nombre + (casilla->isChecked() ? QStringLiteral(": marcada") : QStringLiteral(": sin marcar"))
                          + uso(w));
        } else if (const auto *lista = qobject_cast<const DropDown *>(w)) {
            // Reads as the index, the text and the number of entries, for example: Rubro: 2
            // "Kiosco" de 5 (activo).
            lineas.append(nombre + QStringLiteral(": ") + QString::number(lista->ListIndex()) + QStringLiteral(" \"")
                          + lista->Text() + QStringLiteral("\" de ") + QString::number(lista->ListCount()) + uso(w));
        } else if (const auto *fecha = qobject_cast<const QDateEdit *>(w)) {
            lineas.append(nombre + QStringLiteral(": ") + fecha->date().toString(Qt::ISODate) + uso(w));
        } else if (const auto *pestanas = qobject_cast<const TabControl *>(w)) {
            // One sign follows for each tab, + when enabled and - when not: "pestaña 0 + -" has
            // its second tab disabled.
            QString linea = nombre + QStringLiteral(": pestaña ") + QString::number(pestanas->Tab());
            for (int i = 0; i < pestanas->count(); ++i)
                linea += pestanas->TabEnabled(i) ? QStringLiteral(" +") : QStringLiteral(" -");
            lineas.append(linea);
        } else if (const auto *filas = qobject_cast<const ListView *>(w)) {
            lineas.append(nombre + QStringLiteral(": ") + QString::number(filas->Count())
                          + QStringLiteral(" filas, elegida ") + QString::number(filas->SelectedRow()));
            for (int f = 1; f <= filas->Count(); ++f)
                lineas.append(QStringLiteral("  ")
                              + (filas->Checked(f) ? QStringLiteral("[x] ") : QStringLiteral("[ ] "))
                              + CeldasDeFila(*filas, f).join(QStringLiteral(" | ")));
        }
    }
    return lineas.join(QLatin1Char('\n')).toStdString();
}

QMdiArea *AreaDe(const MDIPrincipal &marco)
{
    return marco.findChild<QMdiArea *>(QStringLiteral("Area"));
}

std::unique_ptr<MDIPrincipal> VentanaPrincipalActiva(MDIPrincipal::Ventanas ventanas)
{
    auto mdi = std::make_unique<MDIPrincipal>(std::move(ventanas));
    mdi->show();
    mdi->activateWindow();
    // The keyboard helpers depend on focus, which needs an active window. The frame is returned
    // even when the wait fails.
    EXPECT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
    return mdi;
}

void PruebaEnElMarco::AbrirMarco(MDIPrincipal::Ventanas ventanas)
{
    mdi = VentanaPrincipalActiva(std::move(ventanas));
}

void PruebaEnElMarco::TearDown()
{
    mdi.reset();
    BaseDePrueba::TearDown();
}

void ElegirPosicion(DropDown *combo, int destino)
{
    combo->setFocus();
    // With nothing selected, Home gives the arrow keys an entry to start from.
    if (combo->currentIndex() < 0)
        QTest::keyClick(combo, Qt::Key_Home);
    // At most one of the two loops does any work: from 1 to 3 it is two Downs. They end only on
    // reaching destino, so it must be an existing position; Elegir makes sure of that through
    // findText.
    while (combo->currentIndex() < destino)
        QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > destino)
        QTest::keyClick(combo, Qt::Key_Up);
}

void Elegir(DropDown *combo, const QString &texto)
{
    const int destino = combo->findText(texto);
    ASSERT_GE(destino, 0) << texto.toStdString();
    ElegirPosicion(combo, destino);
    ASSERT_EQ(combo->Text(), texto);
}

void Escribir(QWidget *caja, const QString &texto)
{
    auto *linea = qobject_cast<TextBox *>(caja);
    auto *area = qobject_cast<TextArea *>(caja);
    caja->setFocus();
    if (linea)
        linea->selectAll();
    if (area)
        area->selectAll();
    // Deleting the selection with a key, before any typing, means an empty texto still leaves the
    // box empty.
    QTest::keyClick(caja, Qt::Key_Delete);
    // The round trip through Latin-1 tells whether every letter has a key: "ñ" survives it, "€"
    // does not. One such letter is enough for the whole text to be inserted in one go.
    if (QString::fromLatin1(texto.toLatin1()) == texto)
        QTest::keyClicks(caja, texto);
    else if (linea)
        linea->insert(texto);
    else if (area)
        area->insertPlainText(texto);
}

// ---- sorting by a header ------------------------------------------------------------

const QStringList kNombresRepetidos = {
    QStringLiteral("beto"),  QStringLiteral("Ana"),   QStringLiteral("carla"), QStringLiteral("ANA"),
    QStringLiteral("Beto"),  QStringLiteral("dario"), QStringLiteral("ana"),   QStringLiteral("Carla"),
    QStringLiteral("BETO"),  QStringLiteral("Dario"), QStringLiteral("ana"),   QStringLiteral("elena"),
    QStringLiteral("Ana"),   QStringLiteral("CARLA"), QStringLiteral("beto"),  QStringLiteral("Elena"),
    QStringLiteral("dario"), QStringLiteral("ANA"),   QStringLiteral("Carla"), QStringLiteral("Beto"),
    QStringLiteral("elena"), QStringLiteral("ana"),   QStringLiteral("DARIO"), QStringLiteral("Ana"),
};

std::vector<std::string> FilasDeLaLista(const ListView &lista)
{
    std::vector<std::string> filas;
    for (int f = 1; f <= lista.Count(); ++f)
        filas.push_back(CeldasDeFila(lista, f).join(QLatin1Char('|')).toStdString());
    return filas;
}

std::vector<std::string> OrdenadasSinMayusculas(std::vector<std::string> filas, int columna, Qt::SortOrder orden)
{
    // The row is split again at "|", so a cell that contains one would shift the columns after it.
    // For "Ana|12", column 1 is "12"; a column that is not there counts as empty text.
    const auto clave = [columna](const std::string &fila) {
        return QString::fromStdString(fila).split(QLatin1Char('|')).value(columna);
    };
    std::stable_sort(filas.begin(), filas.end(), [&](const std::string &a, const std::string &b) {
        const int comparacion = clave(a).compare(clave(b), Qt::CaseInsensitive);
        // Descending swaps the comparison instead of reversing the result, so equal rows keep
        // their order both ways: beto, Ana, ANA gives Ana, ANA, beto ascending and beto, Ana, ANA
        // descending.
        return orden == Qt::AscendingOrder ? comparacion < 0 : comparacion > 0;
    });
    return filas;
}

void ComprobarClicsEnNombre(const ListView &lista, const std::function<void()> &clicEnNombre)
{
    for (int clic = 1; clic <= 3; ++clic) {
        SCOPED_TRACE(clic);
        // Where equal names end up depends on the order before the click, so each round starts
        // from the rows then shown. The direction is read after the click, once the list has
        // settled on it.
        const std::vector<std::string> antes = FilasDeLaLista(lista);
        clicEnNombre();
        EXPECT_EQ(FilasDeLaLista(lista), OrdenadasSinMayusculas(antes, 0, lista.SortOrder()));
    }
}
