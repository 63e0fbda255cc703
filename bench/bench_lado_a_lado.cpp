// Each heavy path of the program against the plain tool it stands on, in the same run and on
// the same file: the time of both (median of several runs), their ratio, and in separate child
// processes the peak memory of each.
//
//   build/bench/bench_lado_a_lado            every case at 1,000 and 100,000 rows (the report at 1,000,000)
//   build/bench/bench_lado_a_lado --rapido   only 1,000 rows (the report at 10,000)
//   build/bench/bench_lado_a_lado --preparar CARPETA FILAS [informe]
//   build/bench/bench_lado_a_lado --lado listado|rango|exportacion|informe programa|ancla CARPETA
//                                            one side alone (to profile it); prints its peak memory
//   build/bench/bench_lado_a_lado --help     the usage
#include "Aplicacion.h"
#include "CCorriente.h"
#include "ClsCCorriente.h"
#include "ClsExcel.h"
#include "FichaCliente.h"
#include "FrmConceptos.h"
#include "FrmVendedores.h"
#include "Inicio.h"
#include "ListView.h"
#include "MDIPrincipal.h"
#include "ModAbrirManual.h"
#include "ModConexion.h"
#include "MsgBox.h"
#include "PassPhrase.h"
#include "Plataforma.h"
#include "Preparacion.h"
#include "Programa.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <pthread.h>
#include <sqlite3.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <xlsxwriter.h>

namespace {

// With 10000 movements the report's database gets 100 clients, with 1000 it gets 10.
constexpr int kClientesDelInforme = 100; // movements per client in the report's database

QString BaseDe(const QString &carpeta)
{
    return carpeta + QStringLiteral("/CtaCte.db");
}

// A program folder whose database holds `movimientos` movements: one client with all of them, one a
// day, or for the report `movimientos / 100` clients with 100 each.
void PrepararCarpeta(const QString &carpeta, int movimientos, bool informe)
{
    // The folder is prepared first; the rows then go straight into its database through the
    // sqlite3 library, which keeps the filling of a million rows apart from the program's own
    // classes.
    Preparacion::PrepararCarpeta(carpeta, FraseClave());
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(BaseDe(carpeta)).constData(), &db);
    // A single transaction for all the rows: without it each insert would be committed to disk by
    // itself.
    sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
    sqlite3_stmt *cliente = nullptr;
    sqlite3_prepare_v2(db, "insert into Cliente (IdCliente, IdVendedor, Nombre) values (?, 1, ?)", -1, &cliente,
                       nullptr);
    // Fewer than 100 movements would divide to zero clients, so the report keeps at least one.
    const int clientes = informe ? std::max(1, movimientos / kClientesDelInforme) : 1;
    for (int c = 1; c <= clientes; ++c) {
        // The multiplication makes the names run in another order than the keys: with 10 clients,
        // keys 1, 2 and 3 are named 9, 8 and 7, so ordering by name differs from ordering by key.
        // With a single client the remainder is 0 and the name is "Cliente 0".
        const QByteArray nombre = "Cliente " + QByteArray::number((c * 7919) % clientes);
        sqlite3_bind_int(cliente, 1, c);
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the binding does not depend on
        // nombre, which dies at the end of each turn.
        sqlite3_bind_text(cliente, 2, nombre.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(cliente);
        // A stepped statement has to be reset before new values can be bound to it.
        sqlite3_reset(cliente);
    }
    sqlite3_finalize(cliente);
    sqlite3_stmt *mov = nullptr;
    sqlite3_prepare_v2(db,
                       "insert into CCorriente (IdCliente, Fecha, Concepto, Comprobante, Debe, Haber, Saldo, "
                       "Comision, PagoComision) values (?, ?, 'Factura', ?, ?, ?, ?, ?, ?)",
                       -1, &mov, nullptr);
    const QDate inicio(1900, 1, 1);
    for (int i = 0; i < movimientos; ++i) {
        // In the report's database the clients take turns, so the rows of one client lie scattered
        // through the table. With 10 clients, i = 25 is client 6 on the third day (25 / 10 = 2
        // days after the start).
        const int c = informe ? i % clientes + 1 : 1;
        const QByteArray fecha = inicio.addDays(informe ? i / clientes : i).toString(Qt::ISODate).toLatin1();
        const QByteArray comprobante = "F-" + QByteArray::number(i);
        // One row in four is a credit and the rest are debits: i = 4 gives debe 0 and haber 80.04,
        // i = 5 gives debe 100.05 and haber 0. The remainders 997 and 991 keep the amounts in a
        // narrow range however many rows there are.
        const double debe = i % 4 ? 100.0 + (i % 997) * 0.01 : 0;
        const double haber = i % 4 ? 0 : 80.0 + (i % 991) * 0.01;
        sqlite3_bind_int(mov, 1, c);
        sqlite3_bind_text(mov, 2, fecha.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(mov, 3, comprobante.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(mov, 4, debe);
        sqlite3_bind_double(mov, 5, haber);
        sqlite3_bind_double(mov, 6, debe - haber);
        // Every third row, from the first on, has no commission at all; the text in the others is
        // a literal, so SQLite may point at it without a copy.
        if (i % 3)
            sqlite3_bind_text(mov, 7, "12,5", -1, SQLITE_STATIC);
        else
            sqlite3_bind_null(mov, 7);
        sqlite3_bind_int(mov, 8, i % 2);
        sqlite3_step(mov);
        sqlite3_reset(mov);
    }
    // Statements are finalized before the close, because sqlite3_close refuses to close a
    // connection that still has one.
    sqlite3_finalize(mov);
    sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void Abrir(const QString &carpeta)
{
    // Points the program's shared state at one prepared folder: its base folder, the connection
    // and then the command that uses that connection. The program's paths below, and ListadoQt,
    // need this done first; Cerrar undoes the connection before another folder is opened.
    EstablecerCarpetaPrograma(carpeta);
    Conexion().Open(Preparacion::kPrimeraParte + BaseDe(carpeta));
    Comando().SetActiveConnection(Conexion());
}

void Cerrar()
{
    // The shared recordset goes first, since it may still be reading through the connection closed
    // next.
    CerrarRegistrosSiAbierto();
    Conexion().Close();
}

void Columnas(ListView &lista)
{
    // The check boxes matter to the export, which turns a checked row into SI in its last column.
    lista.SetCheckboxes(true);
    for (int c = 0; c < ClsCCorriente::NumeroColumnas; ++c)
        lista.AddColumn(QString::fromUtf8(ClsCCorriente::TituloColumna[c]), ClsCCorriente::AnchoColumna[c]);
}

// ---- the anchors

// A bare forward-only Qt SQL loop reading every value of the listing's rows.
void ListadoQt(const QString &carpeta)
{
    // Runs on the connection that Abrir opened, so unlike the sqlite3 anchors it does not pay for
    // opening the file on each run.
    QSqlQuery consulta(Conexion().Database());
    // Forward-only lets Qt drop each row after it is read instead of caching the result, which
    // keeps the anchor's memory low.
    consulta.setForwardOnly(true);
    consulta.prepare(QStringLiteral("Select * from Ccorriente where idcliente = ? order by fecha asc"));
    consulta.addBindValue(1);
    consulta.exec();
    const int columnas = consulta.record().count();
    qint64 suma = 0;
    while (consulta.next())
        for (int c = 0; c < columnas; ++c)
            suma += consulta.value(c).toString().size();
    // The parameter is not needed here; the other anchors use it to find their file.
    Q_UNUSED(carpeta);
    // Never true, as sizes are not negative: the test only gives the sum a use, so that the
    // reading loop has a result that counts.
    if (suma < 0)
        std::puts("");
}

// sqlite3 through its C library on a connection of its own that stays open, as the program's does:
// the statement run to its end, each column read. Prepared at each call, as a query asked once is;
// or prepared once and kept, as the program keeps its own.
class ConsultaSqlite
{
public:
    ConsultaSqlite(const QString &carpeta, const char *sql, bool guardada) : m_sql(sql), m_guardada(guardada)
    {
        sqlite3_open_v2(QFile::encodeName(BaseDe(carpeta)).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
        if (m_guardada)
            sqlite3_prepare_v2(m_db, m_sql, -1, &m_consulta, nullptr);
    }
    ~ConsultaSqlite()
    {
        sqlite3_finalize(m_consulta);
        sqlite3_close(m_db);
    }
    ConsultaSqlite(const ConsultaSqlite &) = delete;
    ConsultaSqlite &operator=(const ConsultaSqlite &) = delete;

    void Correr(const std::function<void(sqlite3_stmt *)> &enlazar)
    {
        if (!m_guardada)
            sqlite3_prepare_v2(m_db, m_sql, -1, &m_consulta, nullptr);
        enlazar(m_consulta);
        qint64 suma = 0;
        while (sqlite3_step(m_consulta) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(m_consulta); ++c)
                suma += sqlite3_column_bytes(m_consulta, c);
        sqlite3_reset(m_consulta);
        if (!m_guardada) {
            sqlite3_finalize(m_consulta);
            m_consulta = nullptr;
        }
        if (suma < 0)
            std::puts("");
    }

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_consulta = nullptr;
    const char *m_sql;
    bool m_guardada;
};

const QDate kDesde(1900, 3, 1);
constexpr int kVecesRango = 201;
const QDate kHasta(1900, 3, 31);

struct AnclaRango : ConsultaSqlite
{
    explicit AnclaRango(const QString &carpeta, bool guardada = false)
        : ConsultaSqlite(
            carpeta, "select * from CCorriente where IdCliente = ? and Fecha between ? and ? order by Fecha", guardada)
    {}
    void operator()()
    {
        const QByteArray desde = kDesde.toString(Qt::ISODate).toLatin1();
        const QByteArray hasta = kHasta.toString(Qt::ISODate).toLatin1();
        Correr([&](sqlite3_stmt *s) {
            sqlite3_bind_int(s, 1, 1);
            sqlite3_bind_text(s, 2, desde.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(s, 3, hasta.constData(), -1, SQLITE_TRANSIENT);
        });
    }
};

struct AnclaInforme : ConsultaSqlite
{
    explicit AnclaInforme(const QString &carpeta)
        : ConsultaSqlite(carpeta, "select IdCliente, sum(Saldo) from CCorriente not indexed group by IdCliente", false)
    {}
    void operator()()
    {
        Correr([](sqlite3_stmt *) {});
    }
};

// The cells the ledger export writes, ready as UTF-8, written by libxlsxwriter in its
// constant-memory mode.
std::vector<std::vector<QByteArray>> CeldasDelLibro(const ListView &lista)
{
    // Turns the list into plain bytes ahead of time, so that the anchor's measured time holds only
    // the writing. Rows count from 1; the item text is the first cell and sub-items 1 to 6 follow.
    std::vector<std::vector<QByteArray>> filas;
    for (int i = 1; i <= lista.Count(); ++i) {
        std::vector<QByteArray> fila{lista.ItemText(i).toUtf8()};
        for (int c = 1; c <= 6; ++c)
            fila.push_back(lista.SubItem(i, c).toUtf8());
        // The eighth cell follows the export's rule: SI for a checked row, NO for an unchecked one
        // with a commission, and no cell when the commission is empty.
        if (lista.Checked(i))
            fila.emplace_back("SI");
        else if (!lista.SubItem(i, 6).isEmpty())
            fila.emplace_back("NO");
        filas.push_back(std::move(fila));
    }
    return filas;
}

void LibroXlsxwriter(const QString &carpeta, const std::vector<std::vector<QByteArray>> &filas)
{
    lxw_workbook_options opciones{};
    // In this mode the library keeps only the current row in memory and writes it out when a later
    // one begins. Cells must therefore come in ascending row order, as they do here: rows 0 to 4,
    // then 7 onwards.
    opciones.constant_memory = LXW_TRUE;
    const QByteArray ruta = QFile::encodeName(carpeta + QStringLiteral("/ancla.xlsx"));
    lxw_workbook *libro = workbook_new_opt(ruta.constData(), &opciones);
    lxw_worksheet *hoja = workbook_add_worksheet(libro, "Cuenta Corriente");
    lxw_format *titulo = workbook_add_format(libro);
    format_set_bold(titulo);
    for (int c = 0; c < 8; ++c)
        worksheet_set_column(hoja, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), 12, nullptr);
    for (lxw_row_t f = 0; f < 5; ++f)
        worksheet_write_string(hoja, f, 0, "Etiqueta:", titulo);
    // Rows count from 0 in libxlsxwriter, so 7 is the sheet's row 8, where the program's export
    // also begins its data.
    lxw_row_t fila = 7;
    for (const auto &celdas : filas) {
        // Empty cells are skipped, but c still advances, so the following ones keep their column.
        for (size_t c = 0; c < celdas.size(); ++c)
            if (!celdas[c].isEmpty())
                worksheet_write_string(hoja, fila, static_cast<lxw_col_t>(c), celdas[c].constData(), nullptr);
        ++fila;
    }
    // The close writes the file and also frees the workbook with its sheet and format, so none of
    // them may be used afterwards.
    workbook_close(libro);
}

// ---- the program's paths

void ListadoPrograma(ListView &lista)
{
    DatosCuentaCorriente().CargarCuentaCorrienteDelCliente(1, lista);
}

void RangoPrograma(ListView &lista)
{
    // Uses the same two dates as RangoSqlite; a change to one side alone would make the ratio
    // meaningless.
    DatosCuentaCorriente().BuscarCuentaCorrientePorFecha(1, kDesde, kHasta, lista);
}

void InformePrograma()
{
    ClsExcel().ExportarSaldosDistintoDe0();
}

void ExportacionPrograma(ListView &lista)
{
    // Writes what the list holds at that moment, so it has to be filled with the listing first.
    // "Cliente 0" is the name PrepararCarpeta gives to the only client.
    ClsExcel().ExportarListviewCCorrienteAExcel(lista, QStringLiteral("NINGUNO"), QStringLiteral("Cliente 0"),
                                                QStringLiteral("1"), QStringLiteral("Ninguno"));
}

// ---- start-up, each side a fresh process of its own until its main window is mapped

int ArranquePrograma(int argc, char **argv, const QString &carpeta)
{
    Aplicacion app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Cuenta Corriente"));
    QApplication::setOrganizationName(QStringLiteral("CuentaCorriente"));
    EstablecerCarpetaPrograma(carpeta);
    EstablecerRutaCerrojoDeCopia(carpeta + QStringLiteral("/copia.lock"));
    EstablecerRespondedorMsgBox([](const QString &texto, Botones, Icono) {
        std::fprintf(stderr, "%s\n", texto.toUtf8().constData());
        return static_cast<int>(vbOK);
    });
    QWidget *principal = nullptr;
    if (!Main([&principal] { return principal = new MDIPrincipal(VentanasDelPrograma()); }))
        return 1;
    // Mapped: the measure ends here, not with the teardown.
    _exit(QTest::qWaitForWindowExposed(principal) ? 0 : 2);
}

// Empty, or with one menu and one toolbar button of text: what the first text costs the toolkit
// (its fonts), apart from the program.
int ArranqueVacio(int argc, char **argv, bool conTexto)
{
    QApplication app(argc, argv);
    QMainWindow ventana;
    if (conTexto) {
        ventana.menuBar()->addMenu(QStringLiteral("&Archivo"))->addAction(QStringLiteral("Salir"));
        ventana.addToolBar(QStringLiteral("Barra"))->addAction(QStringLiteral("Clientes"));
    }
    ventana.show();
    // Ends like the program's side, without running destructors: code 0 once the window is
    // exposed, 2 if the wait times out. The same ending on both sides keeps the times comparable.
    _exit(QTest::qWaitForWindowExposed(&ventana) ? 0 : 2);
}

// ---- measuring

const char kUso[] =
    "Uso: bench_lado_a_lado [--rapido]\n"
    "Mide cada camino pesado del programa junto a la herramienta sobre la que se apoya, sobre los mismos\n"
    "archivos (en una carpeta temporal que se borra al terminar o al interrumpirlo), e imprime los dos\n"
    "tiempos, su razón y la memoria máxima de cada parte.\n"
    "  --rapido    sólo 1.000 filas (el informe con 10.000)\n"
    "  --preparar CARPETA FILAS [informe]\n"
    "              prepara una carpeta del programa con FILAS movimientos, para medir un lado solo\n"
    "  --lado listado|rango|exportacion|informe programa|ancla CARPETA\n"
    "              corre un lado solo sobre CARPETA e imprime su memoria máxima en MiB\n"
    "  --help      muestra esta ayuda\n";

sigset_t SenalesDeInterrupcion()
{
    sigset_t senales;
    sigemptyset(&senales);
    sigaddset(&senales, SIGINT);
    sigaddset(&senales, SIGTERM);
    return senales;
}

// Ctrl+C or a kill ends the run without leaving its hundred megabytes of files behind: the two
// signals, blocked in every thread since the start, wait in a thread of their own, which removes
// the folder and ends the process. The folder is moved aside first: the measuring thread (and a
// side it started) keeps writing meanwhile, and a journal made by its name while the folder was
// being emptied kept it from going.
void BorrarAlInterrumpir(const QString &carpeta)
{
    std::thread([senales = SenalesDeInterrupcion(), carpeta] {
        int senal = 0;
        sigwait(&senales, &senal);
        const QString aparte = carpeta + QStringLiteral(".borrando");
        QDir(QDir().rename(carpeta, aparte) ? aparte : carpeta).removeRecursively();
        std::fprintf(stderr, "\ninterrumpido: %s borrada\n", carpeta.toLocal8Bit().constData());
        _exit(128 + senal);
    }).detach();
}

double Mediana(std::vector<double> tiempos)
{
    // Sorts its own copy, so the caller's order is kept. The list must not be empty; the run
    // counts used here are odd (1, 3, 5, 11, 21), so there is a true middle, such as index 10 of
    // 21.
    std::sort(tiempos.begin(), tiempos.end());
    return tiempos[tiempos.size() / 2];
}

double Medir(int veces, const std::function<void()> &paso)
{
    std::vector<double> tiempos;
    for (int i = 0; i < veces; ++i) {
        QElapsedTimer reloj;
        reloj.start();
        paso();
        // Nanoseconds divided by a million give milliseconds with their fraction.
        tiempos.push_back(static_cast<double>(reloj.nsecsElapsed()) / 1e6);
    }
    return Mediana(tiempos);
}

// The two sides in turns, so that both meet the same load of the machine; their medians. Each side
// runs once untimed first, so that both read from warm pages.
std::pair<double, double> MedirPar(int veces, const std::function<void()> &programa, const std::function<void()> &ancla)
{
    ancla();
    programa();
    std::vector<double> p, a;
    for (int i = 0; i < veces; ++i) {
        a.push_back(Medir(1, ancla));
        p.push_back(Medir(1, programa));
    }
    return {Mediana(p), Mediana(a)};
}

// What one child process yields: its whole wall time, and the number it printed, which stays 0
// when it printed none.
struct Resultado
{
    double ms = 0;
    double mib = 0;
};

// The peak of this process's resident memory, in MiB, as the kernel keeps it.
double MemoriaMaxima()
{
    QFile estado(QStringLiteral("/proc/self/status"));
    estado.open(QIODevice::ReadOnly);
    // The kernel's line reads like "VmHWM:   20480 kB": the part after the label is trimmed, its
    // first word taken and divided by 1024, here 20 MiB. Without such a line the result is 0.
    for (const QByteArray &linea : estado.readAll().split('\n'))
        if (linea.startsWith("VmHWM:"))
            return linea.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Runs this program again with the arguments until it ends; its wall time and what it printed.
Resultado Hijo(const QStringList &argumentos)
{
    QProcess hijo;
    hijo.setProcessChannelMode(QProcess::SeparateChannels);
    // Errors are discarded so that standard output carries nothing but the figure read below.
    hijo.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer reloj;
    reloj.start();
    hijo.start(QCoreApplication::applicationFilePath(), argumentos);
    // Waits without a limit, because one side with a million rows may take longer than the default
    // wait.
    hijo.waitForFinished(-1);
    Resultado r;
    // Read as soon as the child ends; it includes creating the process, which is part of what a
    // start-up costs.
    r.ms = static_cast<double>(reloj.nsecsElapsed()) / 1e6;
    r.mib = hijo.readAllStandardOutput().trimmed().toDouble();
    // A failed child is only reported: its figures are still returned and enter the medians, so a
    // message here puts that line of the table in doubt.
    if (hijo.exitStatus() != QProcess::NormalExit || hijo.exitCode() != 0)
        std::fprintf(stderr, "el proceso hijo %s terminó mal (%d)\n",
                     argumentos.join(QLatin1Char(' ')).toUtf8().constData(), hijo.exitCode());
    return r;
}

void Linea(const char *caso, int filas, double programa, double ancla, const char *meta)
{
    // A ratio above 1 means the program is slower than the anchor. The goal is printed as text
    // beside it and is not checked.
    std::printf("%-22s %9d %12.2f %12.2f %8.2f   %s\n", caso, filas, programa, ancla, programa / ancla, meta);
    // Flushed line by line, so progress shows even when the output goes to a file or a pipe.
    std::fflush(stdout);
}

// One side of one case, alone in this process, for its peak memory.
int UnLado(const QString &caso, const QString &lado, const QString &carpeta)
{
    Abrir(carpeta);
    ListView lista;
    Columnas(lista);
    if (caso == QLatin1String("listado"))
        lado == QLatin1String("programa") ? ListadoPrograma(lista) : ListadoQt(carpeta);
    else if (caso == QLatin1String("rango"))
        lado == QLatin1String("programa") ? RangoPrograma(lista) : AnclaRango(carpeta)();
    else if (caso == QLatin1String("informe"))
        lado == QLatin1String("programa") ? InformePrograma() : AnclaInforme(carpeta)();
    else if (caso == QLatin1String("exportacion")) {
        ListadoPrograma(lista);
        if (lado == QLatin1String("programa")) {
            ExportacionPrograma(lista);
        } else {
            const auto celdas = CeldasDelLibro(lista);
            LibroXlsxwriter(carpeta, celdas);
        }
    }
    Cerrar();
    // Read back by the parent with toDouble: a point, whatever the locale printf would follow.
    std::printf("%s\n", QByteArray::number(MemoriaMaxima(), 'f', 1).constData());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const QStringList args = [&] {
        QStringList a;
        for (int i = 1; i < argc; ++i)
            a << QString::fromLocal8Bit(argv[i]);
        return a;
    }();
    const bool ayuda = args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"));
    if (ayuda) {
        std::fputs(kUso, stdout);
        return 0;
    }
    // A measuring run blocks Ctrl+C in all its threads (see BorrarAlInterrumpir); the processes it
    // starts inherit the mask and take the signals as usual again.
    const bool hijo =
        QStringList{QStringLiteral("--arranque"), QStringLiteral("--lado"), QStringLiteral("--preparar")}.contains(
            args.value(0));
    const sigset_t senales = SenalesDeInterrupcion();
    pthread_sigmask(hijo ? SIG_UNBLOCK : SIG_BLOCK, &senales, nullptr);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    if (args.value(0) == QLatin1String("--arranque"))
        return args.value(1) == QLatin1String("programa")
                   ? ArranquePrograma(argc, argv, args.value(2))
                   : ArranqueVacio(argc, argv, args.value(1) == QLatin1String("texto"));

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Cuenta Corriente"));
    QApplication::setOrganizationName(QStringLiteral("CuentaCorriente"));
    EstablecerRespondedorMsgBox([](const QString &, Botones, Icono) { return static_cast<int>(vbOK); });
    EstablecerAbridor({[](const QString &) { return true; }, [](const QString &) {}});
    if (args.value(0) == QLatin1String("--lado"))
        return UnLado(args.value(1), args.value(2), args.value(3));
    if (args.value(0) == QLatin1String("--preparar")) {
        // A folder to profile one side in: --preparar CARPETA FILAS [informe]
        QDir().mkpath(args.value(1));
        PrepararCarpeta(args.value(1), args.value(2).toInt(), args.value(3) == QLatin1String("informe"));
        return 0;
    }

    const bool rapido = args.contains(QStringLiteral("--rapido"));
    if (args.size() > (rapido ? 1 : 0)) {
        std::fputs(kUso, stderr);
        return 2;
    }
    const std::vector<int> tamanos = rapido ? std::vector<int>{1000} : std::vector<int>{1000, 100000};
    const int informe = rapido ? 10000 : 1000000;
    QTemporaryDir raiz;
    BorrarAlInterrumpir(raiz.path());

    std::printf("%-22s %9s %12s %12s %8s   %s\n", "caso", "filas", "programa ms", "ancla ms", "razón", "meta");
    struct Carpeta
    {
        QString ruta;
        int filas;
        bool informe;
    };
    std::vector<Carpeta> carpetas;
    for (const int filas : tamanos) {
        const QString carpeta = raiz.filePath(QStringLiteral("cc%1").arg(filas));
        QDir().mkpath(carpeta);
        PrepararCarpeta(carpeta, filas, false);
        carpetas.push_back({carpeta, filas, false});
        const int veces = filas <= 1000 ? 21 : 5;
        Abrir(carpeta);
        {
            ListView lista;
            Columnas(lista);
            // The first listing fills an empty list (a new one each time), the next ones replace what
            // the list shows.
            const auto qt = [&] { ListadoQt(carpeta); };
            std::vector<std::unique_ptr<ListView>> vacias;
            for (int i = 0; i <= veces; ++i) {
                vacias.push_back(std::make_unique<ListView>());
                Columnas(*vacias.back());
            }
            size_t siguiente = 0;
            const auto [primero, qtPrimero] = MedirPar(
                veces, [&] { ListadoPrograma(*vacias.at(siguiente++)); }, qt);
            vacias.clear();
            Linea("listado (primero)", filas, primero, qtPrimero, "<= 3, Qt SQL");
            const auto [otra, qtOtra] = MedirPar(
                veces, [&] { ListadoPrograma(lista); }, qt);
            Linea("listado (otra vez)", filas, otra, qtOtra, "<= 3, Qt SQL");
            lista.show();
            const auto [visible, qtVisible] = MedirPar(
                veces,
                [&] {
                    ListadoPrograma(lista);
                    QCoreApplication::processEvents();
                },
                qt);
            Linea("listado (a la vista)", filas, visible, qtVisible, "<= 3, Qt SQL");

            // A short query: many turns. The program keeps its statement; beside the anchor that prepares
            // its own at each call, one that keeps it too.
            AnclaRango rangoSqlite(carpeta);
            AnclaRango rangoGuardado(carpeta, true);
            const auto [rango, rangoAncla] = MedirPar(
                kVecesRango, [&] { RangoPrograma(lista); }, [&] { rangoSqlite(); });
            Linea("rango de un mes", filas, rango, rangoAncla, "<= 2, sqlite3 BETWEEN");
            const auto [rango2, rangoAncla2] = MedirPar(
                kVecesRango, [&] { RangoPrograma(lista); }, [&] { rangoGuardado(); });
            Linea("rango (ancla guardada)", filas, rango2, rangoAncla2, "(sqlite3 con la sentencia ya preparada)");

            ListadoPrograma(lista);
            const auto celdas = CeldasDelLibro(lista);
            const auto [libro, libroAncla] = MedirPar(
                veces, [&] { ExportacionPrograma(lista); }, [&] { LibroXlsxwriter(carpeta, celdas); });
            Linea("exportación", filas, libro, libroAncla, "<= 1.5, libxlsxwriter constante");
        }
        Cerrar();
    }
    for (const int filas : rapido ? std::vector<int>{1000, informe} : std::vector<int>{1000, 100000, informe}) {
        const QString carpeta = raiz.filePath(QStringLiteral("inf%1").arg(filas));
        QDir().mkpath(carpeta);
        PrepararCarpeta(carpeta, filas, true);
        carpetas.push_back({carpeta, filas, true});
        const int veces = filas <= 1000 ? 21 : filas <= 100000 ? 5 : 3;
        Abrir(carpeta);
        AnclaInforme informeSqlite(carpeta);
        const auto [programa, ancla] = MedirPar(
            veces, [] { InformePrograma(); }, [&] { informeSqlite(); });
        Linea("informe de saldos", filas, programa, ancla, "<= 1, sqlite3 group by sin índice");
        Cerrar();
    }
    {
        const QString carpeta = raiz.filePath(QStringLiteral("arranque"));
        QDir().mkpath(carpeta);
        Preparacion::PrepararCarpeta(carpeta, FraseClave());
        std::vector<double> programa, vacio, texto;
        for (int i = 0; i < 11; ++i) {
            programa.push_back(Hijo({QStringLiteral("--arranque"), QStringLiteral("programa"), carpeta}).ms);
            vacio.push_back(Hijo({QStringLiteral("--arranque"), QStringLiteral("vacio")}).ms);
            texto.push_back(Hijo({QStringLiteral("--arranque"), QStringLiteral("texto")}).ms);
        }
        Linea("arranque", 0, Mediana(programa), Mediana(vacio), "<= 3, ventana Qt vacía");
        Linea("arranque", 0, Mediana(programa), Mediana(texto), "(ventana Qt con menú y botón)");
    }

    std::printf("\n%-22s %9s %14s %14s\n", "memoria máxima", "filas", "programa MiB", "ancla MiB");
    for (const Carpeta &c : carpetas) {
        const QStringList casos =
            c.informe ? QStringList{QStringLiteral("informe")}
                      : QStringList{QStringLiteral("listado"), QStringLiteral("rango"), QStringLiteral("exportacion")};
        for (const QString &caso : casos) {
            const Resultado p = Hijo({QStringLiteral("--lado"), caso, QStringLiteral("programa"), c.ruta});
            const Resultado a = Hijo({QStringLiteral("--lado"), caso, QStringLiteral("ancla"), c.ruta});
            std::printf("%-22s %9d %14.1f %14.1f\n", caso.toUtf8().constData(), c.filas, p.mib, a.mib);
            std::fflush(stdout);
        }
    }
    return 0;
}
