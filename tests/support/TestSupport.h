#pragma once

#include "MDIPrincipal.h"
#include "ModAbrirManual.h"
#include "MsgBox.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantList>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

class DropDown;
class ListView;
class QAction;
class QPushButton;

// Replaces a piece of the program through its Establecer function for as long as it lives, then
// puts back the one it found.
template <class T> class Reemplazo
{
public:
    template <class Establecedor>
    Reemplazo(Establecedor establecer, std::type_identity_t<T> pieza)
        : m_establecer(establecer), m_anterior(m_establecer(std::move(pieza)))
    {}
    ~Reemplazo() { m_establecer(std::move(m_anterior)); }
    Reemplazo(const Reemplazo &) = delete;
    Reemplazo &operator=(const Reemplazo &) = delete;

private:
    std::function<T(T)> m_establecer;
    T m_anterior;
};

// An opener that notes each document or folder in abiertos and tells the program the desktop
// took it; it never offers a choice of program.
AbridorDeDocumentos AbridorQueAnota(QStringList &abiertos);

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
    void Responder(int respuesta) { m_respuestas.append(respuesta); }
    const QList<MensajeMostrado> &Mensajes() const { return m_mensajes; }
    QStringList Textos() const;
    void Limpiar() { m_mensajes.clear(); }

private:
    QList<MensajeMostrado> m_mensajes;
    QList<int> m_respuestas;
    Reemplazo<RespondedorMsgBox> m_respondedor;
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

// The three writers of a window: "Guardar", "Modificar" and the popup's "Borrar", each with
// the statement its store runs ("insert", "update", "delete").
enum class Escritor { Guardar, Modificar, Borrar };
const char *Nombre(Escritor escritor);
QString Operacion(Escritor escritor);
void PrintTo(Escritor escritor, std::ostream *salida);
// A window's three writers as the user reaches them.
struct Escritores
{
    QPushButton *guardar;
    QPushButton *modificar;
    QAction *borrar;
};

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
    // Runs a statement as another copy of the program would: on a connection of its own to the
    // same file, which does not wait for a lock. False when the engine refused it (a lock).
    bool EnOtraCopia(const QString &sql, const QVariantList &parametros = {});
    // Runs accion once, when the program's connection starts a statement whose text begins with
    // comienzo: between the program's own statements, where no window step is.
    void AlEmpezar(const QString &comienzo, std::function<void()> accion);
    // How long the program's connection waits for another connection's lock.
    void EsperaPorBloqueo(int milisegundos);
    QVariant Valor(const QString &sql, const QVariantList &parametros = {});
    int Contar(const QString &tabla);

    QTemporaryDir m_carpeta;
    RegistroMensajes m_mensajes;

    // ---- a database that refuses to write ----
public:
    // The three ways a real database refuses: a trigger that raises, a table that is not
    // there, a file opened for reading only.
    enum class Rechazo { Disparador, SinTabla, SoloLectura };
    static const char *Nombre(Rechazo rechazo);
    // A piece of the description that the refusal carries.
    static QString TextoDe(Rechazo rechazo);

protected:
    // From now on the program's connection refuses `operacion` ("insert", "update" or
    // "delete") on `tabla`; Permitir puts everything back as it was.
    void Rechazar(Rechazo rechazo, const QString &tabla, const QString &operacion);
    void Permitir();
    // Every row of a table as stored, one line each, in the order of its keys.
    QStringList FilasGuardadas(const QString &tabla);
    // The user presses the writer (its button, or the popup's "Borrar" answered Yes) while
    // the database refuses the writer's statement on `tabla`; checks what a refused write
    // leaves: the deletion's question when there is one, then the store's error and nothing
    // else; the window as the user saw it; the table as it was.
    void PulsarRechazado(const QWidget *ventana, const Escritores &escritores, Escritor escritor, Rechazo rechazo,
                         const QString &tabla);

private:
    struct Gancho
    {
        QString comienzo;
        std::function<void()> accion;
    };
    std::unique_ptr<Gancho> m_gancho;
    std::optional<Rechazo> m_rechazo;
    QString m_tablaRechazada;
};

void PrintTo(BaseDePrueba::Rechazo rechazo, std::ostream *salida);

// Every writer refused in every way, for a window's table of cases.
using CasoRechazo = std::tuple<Escritor, BaseDePrueba::Rechazo>;
::testing::internal::ParamGenerator<CasoRechazo> CasosDeRechazo(std::initializer_list<CasoRechazo> salvo = {});
std::string NombreDelCaso(const ::testing::TestParamInfo<CasoRechazo> &caso);

// What the user sees of a window, one line per control: every box, check box, drop-down
// list, date, tab control and list row, with whether it can be used; compared before and
// after, the difference names the control that changed.
std::string LoQueSeVe(const QWidget *ventana);

// The frame's area of child windows.
QMdiArea *AreaDe(const MDIPrincipal &marco);

// The main window shown and active, as the user finds it at start-up, opening the windows
// given; the test fails when it does not become active.
std::unique_ptr<MDIPrincipal> VentanaPrincipalActiva(MDIPrincipal::Ventanas ventanas = {});

// A test of windows inside the main frame, on a fresh database: AbrirMarco shows the frame
// with the windows given, Abrir opens one of them as its menu does and waits until it shows.
class PruebaEnElMarco : public BaseDePrueba
{
protected:
    void AbrirMarco(MDIPrincipal::Ventanas ventanas);
    template <class Ventana> Ventana *Abrir(MDIPrincipal::Formulario formulario)
    {
        auto *ventana = qobject_cast<Ventana *>(mdi->AbrirFormulario(formulario));
        EXPECT_NE(ventana, nullptr);
        if (ventana) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(ventana));
        }
        return ventana;
    }
    // The frame goes first: its windows must not outlive the database.
    void TearDown() override;

    std::unique_ptr<MDIPrincipal> mdi;
};

// ---- the user at the keyboard ----
// Picks an entry of a drop-down list with the arrow keys, as the user does: each step is a Click.
void Elegir(DropDown *combo, const QString &texto);
void ElegirPosicion(DropDown *combo, int destino); // by its position, from 0
// Replaces the text of a text box (TextBox or TextArea) by typing it. The test keyboard has
// Latin-1 keys only; other letters come as an input method puts them.
void Escribir(QWidget *caja, const QString &texto);

// ---- sorting by a header ----
// Plain names, some differing only in letter case, over more rows than the library sorts
// without partitioning: an unstable or case-sensitive compare moves rows of equal names.
extern const QStringList kNombresRepetidos;
// The rows of a list as shown, each one its cells joined by "|".
std::vector<std::string> FilasDeLaLista(const ListView &lista);
// The rows as a list sorted by that column must show them: by the column's text without
// regard to letter case, rows of equal text in the order they had.
std::vector<std::string> OrdenadasSinMayusculas(std::vector<std::string> filas, int columna, Qt::SortOrder orden);
// Three clicks on the name header (clicEnNombre); after each the list must show the rows as
// OrdenadasSinMayusculas sorts the rows it showed before, in the direction it then has.
void ComprobarClicsEnNombre(const ListView &lista, const std::function<void()> &clicEnNombre);
