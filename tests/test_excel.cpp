/*
 * Drives ClsExcel's exports, reads the saved workbooks back with LeerLibro and compares cells,
 * styles, file names, messages and the folder shown to the user. An export takes a list or the
 * database, fills a sheet through the Excel layer, saves it into Informes, confirms, quits the
 * application and then shows the folder; failures are injected by member name through the
 * interceptor. Clock, locale, document opener, interceptor and message responder are replaced for
 * the whole process, so the fixture and scoped objects must put them back. The LibroTest cases use
 * the workbook layer without ClsExcel.
 */
#include "AppError.h"
#include "ClsCCorriente.h"
#include "ClsExcel.h"
#include "ClsFichaCliente.h"
#include "ClsVendedores.h"
#include "Excel.h"
#include "Interceptor.h"
#include "LibroLeido.h"
#include "ListView.h"
#include "ModAbrirManual.h"
#include "ModConexion.h"
#include "Numeros.h"
#include "Plataforma.h"
#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QScopeGuard>
#include <csignal>
#include <fcntl.h>
#include <minizip/unzip.h>
#include <ostream>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Failures show texts as texts.
void PrintTo(const QString &texto, std::ostream *os)
{
    *os << '"' << texto.toStdString() << '"';
}

namespace {

// ---- Lists as the windows hold them

void Columnas(ListView &lista, int cuantas)
{
    // These captions c0, c1 and so on should not appear in a sheet: the exports are expected to
    // write headings of their own.
    for (int c = 0; c < cuantas; ++c)
        lista.AddColumn(QStringLiteral("c%1").arg(c), 1000);
}

// The first text becomes the item and the others its sub-items, counted from 1. The row number is
// returned so that the caller can go on to check or colour that row. An empty list of texts gives
// an empty item, since value(0) tolerates a missing index.
int AgregarFila(ListView &lista, const QStringList &textos)
{
    const int fila = lista.AddItem(textos.value(0));
    for (int c = 1; c < textos.size(); ++c)
        lista.SetSubItem(fila, c, textos.at(c));
    return fila;
}

// The ledger list: a movement per row, then the separator and totals rows.
void AgregarMovimiento(ListView &lista, const QStringList &textos, bool marcada = false)
{
    const int fila = AgregarFila(lista, textos);
    // The check mark ends up in the Pago Comisión column: SI when checked, NO when not, and
    // nothing when the row has no commission.
    lista.SetChecked(fila, marcada);
}

// Adds the two rows with which a ledger list ends, separator first and totals last. The export
// relies on that order: it leaves out the second-to-last row and styles the last one as totals.
void AgregarCierre(ListView &lista, const QString &debe, const QString &haber, const QString &saldo)
{
    const int separador =
        AgregarFila(lista, {QString(26, u'-'), QString(35, u'-'), QString(32, u'-'), QString(15, u'-'),
                            QString(15, u'-'), QString(18, u'-'), QString(13, u'-'), QString(13, u'-')});
    lista.SetRowColor(separador, QColor(Qt::red));
    AgregarFila(lista, {QStringLiteral("Totales:"), QString(), QString(), debe, haber, saldo});
}

// The degree sign, built from its code point and used in headings such as N° de Cliente.
const QString kGrado = QString(QChar(0x00B0));

// While it lives, no file of the process can grow beyond that many bytes: writing past
// the limit fails as on a full disk, instead of ending the process.
class LimiteDeArchivo
{
public:
    // The signal is ignored before the limit is lowered. By default SIGXFSZ ends the process,
    // while with the signal ignored a write past the limit simply fails with an error the export
    // can report.
    explicit LimiteDeArchivo(rlim_t bytes)
    {
        m_senal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_anterior);
        // Only the soft limit changes. The hard one keeps its value, so the destructor can raise
        // the soft limit again without special rights.
        rlimit limite = m_anterior;
        limite.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
    }
    // Undoes the steps in reverse: the limit goes back up first, so there is no moment at which
    // the low limit and the old signal action hold together.
    ~LimiteDeArchivo()
    {
        setrlimit(RLIMIT_FSIZE, &m_anterior);
        std::signal(SIGXFSZ, m_senal);
    }
    // A copy would restore the limit and the signal a second time, possibly in the middle of
    // another object's life.
    LimiteDeArchivo(const LimiteDeArchivo &) = delete;
    LimiteDeArchivo &operator=(const LimiteDeArchivo &) = delete;

private:
    rlimit m_anterior{};
    // The signal action found at construction, put back by the destructor.
    void (*m_senal)(int) = SIG_DFL;
};

// Gives every export test a fixed date, a recorder in place of the file browser, a Spanish locale
// and three lists shaped like those of the windows.
class ExcelTest : public BaseDePrueba
{
protected:
    void SetUp() override
    {
        BaseDePrueba::SetUp();
        // The default locale belongs to the whole process, so it is kept here and restored in
        // TearDown; decimal commas would otherwise leak into other suites.
        m_localeAnterior = QLocale();
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        Columnas(vendedores, 10);
        Columnas(clientes, 16);
        // One column more than the ledger sheet has headings: the ninth holds a value that is not
        // exported.
        Columnas(ccorriente, 9);
        ccorriente.SetCheckboxes(true);
    }

    void TearDown() override
    {
        // An interceptor set by a test would otherwise stay in force and make the next test fail
        // at the same member.
        EstablecerInterceptor({});
        QLocale::setDefault(m_localeAnterior);
        // Checked after every test of the suite: whether an export succeeds or fails, it must
        // leave the shared result set closed.
        EXPECT_EQ(Registros().State(), adStateClosed);
        BaseDePrueba::TearDown();
    }

    // Ends in a slash, because file names are appended directly and the folder shown to the user
    // is compared in this form.
    QString Informes() const { return CarpetaPrograma() + QStringLiteral("/Informes/"); }
    // What Informes holds, hidden entries and folders included, in code-point order.
    QStringList Archivos() const
    {
        // Hidden entries are included so that a forgotten temporary, whose name starts with a dot,
        // shows up in the comparisons.
        QStringList nombres =
            QDir(Informes()).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
        // entryList ignores letter case by default. Sorting again by code point puts names with a
        // dot first and capitals before small letters, as in Vendedores before ajeno.txt.
        nombres.sort();
        return nombres;
    }
    QString Confirmacion(const QString &archivo) const
    {
        return QStringLiteral("Documento generado correctamente: '") + archivo + QLatin1Char('\'');
    }
    // Every member named here fails with that description.
    void Fallar(const QString &miembro, const QString &descripcion = QStringLiteral("falla provocada"))
    {
        // The stored function outlives this call, so it captures copies. Setting it also replaces
        // any earlier interceptor, which means that only one failing member is active at a time.
        EstablecerInterceptor([miembro, descripcion](const QString &m) {
            if (m == miembro)
                throw AppError(descripcion);
        });
    }
    // The n-th cell value written (through a range or a cell) fails with that description.
    void FallarEnElValor(int n, const QString &descripcion)
    {
        // The counter lives inside the stored function and starts from zero with each call. The
        // name is tested before the increment, so only written values count: with n = 5, four
        // values pass and the fifth throws.
        EstablecerInterceptor([n, descripcion, valores = 0](const QString &m) mutable {
            if ((m == QLatin1String("Range.Value") || m == QLatin1String("Cells.Value")) && ++valores == n)
                throw AppError(descripcion);
        });
    }
    // A file made in the program's folder tree anywhere but Informes.
    QStringList ArchivosFueraDeInformes() const
    {
        QStringList fuera;
        for (QDirIterator it(Carpeta(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
            const QString ruta = it.next();
            // absolutePath has no slash at the end, so one is added before comparing with
            // Informes().
            if (ruta.endsWith(QLatin1String(".xls")) && QFileInfo(ruta).absolutePath() + QLatin1Char('/') != Informes())
                fuera.append(ruta);
        }
        return fuera;
    }
    void AgregarVendedorALista(const QStringList &textos) { AgregarFila(vendedores, textos); }
    // Adds a client of salesperson 1 and returns its key. The highest key is the row just inserted
    // as long as keys grow and nothing else inserts in between.
    int Cliente(const QString &nombre)
    {
        Ejecutar(QStringLiteral("insert into Cliente (IdVendedor, Nombre) values (1, ?)"), {nombre});
        return Valor(QStringLiteral("select max(IdCliente) from Cliente")).toInt();
    }
    // Debe and Haber stay at 0 because the balances report is expected to add up the Saldo column
    // alone.
    void Movimiento(int idCliente, double saldo)
    {
        Ejecutar(QStringLiteral("insert into CCorriente (IdCliente, Fecha, Concepto, Debe, Haber, Saldo) "
                                "values (?, '2026-01-01', 'Venta', 0, 0, ?)"),
                 {idCliente, saldo});
    }

    // Read by the clock function at each call, so a test can move the day forward by assigning a
    // new date.
    QDate hoy{2026, 12, 20};
    QStringList mostradas;
    // Members are destroyed in reverse order of declaration. Both replacements refer to hoy or
    // mostradas and have to stay declared after them, so that they end first.
    Reemplazo<std::function<QDate()>> m_reloj{EstablecerFechaDeHoy, [this] { return hoy; }};
    Reemplazo<AbridorDeDocumentos> m_abridor{EstablecerAbridor, AbridorQueAnota(mostradas)};
    ListView vendedores, clientes, ccorriente;

private:
    QLocale m_localeAnterior;
};

// ---- Salespeople list

TEST_F(ExcelTest, SalespeopleListWritesTitleHeaderAndRows)
{
    // Ten texts, one per column. The sixth is empty, and the telephone and the number look like
    // numbers, which is what the checks on F5, E5 and J5 depend on.
    AgregarVendedorALista({QStringLiteral("Ana"), QStringLiteral("1.234.567-8"), QStringLiteral("Calle 1"),
                           QStringLiteral("ana@x.com"), QStringLiteral("111"), QString(), QStringLiteral("099"),
                           QStringLiteral("2,5"), QStringLiteral("nota"), QStringLiteral("7")});

    EXPECT_TRUE(ClsExcel().ExportarListviewVendedoresAExcel(vendedores));

    const QString archivo = QStringLiteral("Vendedores - 20-12-2026.xls");
    EXPECT_EQ(m_mensajes.Textos(), QStringList{Confirmacion(archivo)});
    // The confirmation is the only message, so value(0) is that one.
    EXPECT_EQ(m_mensajes.Mensajes().value(0).icono, Icono::Informacion);
    EXPECT_EQ(m_mensajes.Mensajes().value(0).botones, Botones::OK);
    EXPECT_EQ(Archivos(), QStringList{archivo});
    EXPECT_EQ(mostradas, QStringList{Informes()});

    const LibroLeido libro = LeerLibro(Informes() + archivo);
    // An ASSERT, because the lookups below mean nothing for a workbook that could not be read.
    ASSERT_TRUE(libro.valido);
    EXPECT_EQ(libro.hojas, QStringList{QStringLiteral("Vendedores")});
    EXPECT_EQ(libro.Texto("A1"), QStringLiteral("Listado de Vendedores"));
    EXPECT_EQ(libro.Texto("A2"), QStringLiteral("Fecha: ") + FechaCorta(hoy));
    // Here the date is part of a text cell. The ledger differs: its B5 holds a real date value.
    EXPECT_EQ(libro.Tipo("A2"), QStringLiteral("s"));
    EXPECT_TRUE(libro.EsTitulo("A1"));
    EXPECT_TRUE(libro.EsTitulo("A2"));
    // The heading style stops at column A; the cells beside the title remain plain.
    EXPECT_TRUE(libro.SinEstilo("B1"));
    EXPECT_TRUE(libro.SinEstilo("B2"));
    // The sheet has the title in rows 1 and 2, an empty row 3, the headings in row 4 and the data
    // from row 5 on.
    for (int c = 1; c <= 10; ++c) {
        EXPECT_FALSE(libro.Existe(LibroLeido::Ref(c, 3))) << "row 3 stays empty and unstyled";
        EXPECT_TRUE(libro.EsTitulo(LibroLeido::Ref(c, 4))) << c;
        EXPECT_FALSE(libro.EsTitulo(LibroLeido::Ref(c, 5))) << c;
    }
    EXPECT_FALSE(libro.Existe("K4"));
    EXPECT_EQ(libro.Fila(4, 10),
              (QStringList{QStringLiteral("Nombre"), QStringLiteral("Cédula o DNI"), QStringLiteral("Dirección"),
                           QStringLiteral("Mail"), QStringLiteral("Teléfono 1"), QStringLiteral("Teléfono 2"),
                           QStringLiteral("Celular o Móvil"), QStringLiteral("% de comisión"), QStringLiteral("Nota"),
                           QStringLiteral("N") + kGrado + QStringLiteral(" de Vendedor")}));
    EXPECT_EQ(libro.Fila(5, 10),
              (QStringList{QStringLiteral("Ana"), QStringLiteral("1.234.567-8"), QStringLiteral("Calle 1"),
                           QStringLiteral("ana@x.com"), QStringLiteral("111"), QString(), QStringLiteral("099"),
                           QStringLiteral("2,5"), QStringLiteral("nota"), QStringLiteral("7")}));
    // Texts stay texts, numbers included; an empty sub-item is an empty cell.
    EXPECT_EQ(libro.Tipo("E5"), QStringLiteral("s"));
    EXPECT_EQ(libro.Tipo("J5"), QStringLiteral("s"));
    EXPECT_FALSE(libro.Existe("F5"));
    EXPECT_FALSE(libro.Existe("A6"));
}

TEST_F(ExcelTest, SalespeopleColumnHCarriesTheNumberFormatEverywhere)
{
    AgregarVendedorALista(
        {QStringLiteral("Ana"), {}, {}, {}, {}, {}, {}, QStringLiteral("10"), {}, QStringLiteral("2")});
    ASSERT_TRUE(ClsExcel().ExportarListviewVendedoresAExcel(vendedores));
    const LibroLeido libro = LeerLibro(Informes() + QStringLiteral("Vendedores - 20-12-2026.xls"));
    ASSERT_TRUE(libro.valido);
    EXPECT_EQ(libro.Estilo("H5").formato, QStringLiteral("#"));
    // The format is applied to the whole column, heading included, after the heading was styled.
    // It must add to that style and not replace it.
    EXPECT_EQ(libro.Estilo("H4").formato, QStringLiteral("#"));
    EXPECT_TRUE(libro.EsTitulo("H4")) << "the header keeps its heading style";
    ASSERT_TRUE(libro.estilosDeColumna.contains(8)) << "the empty cells below are formatted too";
    // Cells that were never written take their look from the column. The column number, 8 for H,
    // leads to an index, and the index to the style itself.
    EXPECT_EQ(libro.estilos.value(libro.estilosDeColumna.value(8)).formato, QStringLiteral("#"));
    // The neighbouring columns and the title must not pick up the number format.
    for (const char *otra : {"G4", "I4", "G5", "A1", "A2"})
        EXPECT_TRUE(libro.Estilo(otra).formato.isEmpty()) << otra;
}

TEST_F(ExcelTest, SalespeopleNumberFormatComesAfterTheFitting)
{
    AgregarVendedorALista(
        {QStringLiteral("Ana"), {}, {}, {}, {}, {}, {}, QStringLiteral("1"), {}, QStringLiteral("2")});
    QStringList miembros;
    // Runs of the same member are stored once, so the sequence does not depend on how many cells
    // or columns were handled.
    EstablecerInterceptor([&miembros](const QString &m) {
        if (miembros.isEmpty() || miembros.last() != m)
            miembros.append(m);
    });
    ASSERT_TRUE(ClsExcel().ExportarListviewVendedoresAExcel(vendedores));
    // The sheet gets its name as soon as it has been added, before any value is written.
    EXPECT_EQ(miembros.mid(0, 5),
              (QStringList{"Application", "Workbooks.Add", "Workbooks.Item", "Worksheets.Add", "Name"}));
    // Taking everything from the first AutoFit to the end also proves that no member is called
    // after Quit. The number format has to come after the fitting.
    EXPECT_EQ(miembros.mid(miembros.indexOf("Columns.AutoFit")),
              (QStringList{"Columns.AutoFit", "NumberFormat", "FolderExists", "CreateFolder", "SaveAs", "Quit"}));
    // The heading style's five settings, in their order, on the title and then on the header row.
    const QStringList estilo = {"Font.Size", "Font.Bold", "Font.Color", "Interior.Color", "Font.Name"};
    const int primero = miembros.indexOf("Font.Size");
    EXPECT_EQ(miembros.mid(primero, 10), estilo + estilo);
}

TEST_F(ExcelTest, SalespeopleRowsFollowTheListOrderAndExtent)
{
    ClsVendedores &datos = DatosVendedores();
    // The numbers are padded to two digits, Vendedor 01 to Vendedor 39, so sorting as text gives
    // the same order as sorting as numbers.
    for (int i = 1; i < 40; ++i)
        Ejecutar(QStringLiteral("insert into Vendedores (Nombre, CI, Direccion, Mail, Telefono1, Telefono2, Celular, "
                                "PorcentajeComision, Nota) values (?, '', '', '', '', '', '', ?, '')"),
                 {QStringLiteral("Vendedor %1").arg(i, 2, 10, QLatin1Char('0')), i / 2.0});
    datos.CargarVendedores(vendedores);
    // The 39 inserted rows plus the salesperson NINGUNO that the prepared base already holds.
    ASSERT_EQ(vendedores.Count(), 40);
    // The list is sorted after loading, so its order differs from the order in which the store
    // delivered the rows. The export has to follow what the list shows.
    vendedores.SetSortKey(0);
    vendedores.SetSortOrder(Qt::DescendingOrder);
    vendedores.SetSorted(true);

    ASSERT_TRUE(ClsExcel().ExportarListviewVendedoresAExcel(vendedores));
    const LibroLeido libro = LeerLibro(Informes() + QStringLiteral("Vendedores - 20-12-2026.xls"));
    // List row i goes to sheet row 4 + i, so the 40th lands in row 44 and A45 must not exist.
    for (int i = 1; i <= 40; ++i) {
        QStringList esperada{vendedores.ItemText(i)};
        for (int c = 1; c <= 9; ++c)
            esperada.append(vendedores.SubItem(i, c));
        EXPECT_EQ(libro.Fila(4 + i, 10), esperada) << i;
    }
    EXPECT_EQ(libro.Texto("A5"), QStringLiteral("Vendedor 39"));
    // In descending order the second row is Vendedor 38, whose commission is 38 / 2 = 19.
    EXPECT_EQ(libro.Texto("H6"), FormatoGeneral(19));
    EXPECT_FALSE(libro.Existe("A45"));
}

TEST_F(ExcelTest, SalespeopleEmptyListGivesTitleAndHeaderOnly)
{
    ASSERT_TRUE(ClsExcel().ExportarListviewVendedoresAExcel(vendedores));
    const LibroLeido libro = LeerLibro(Informes() + QStringLiteral("Vendedores - 20-12-2026.xls"));
    ASSERT_TRUE(libro.valido);
    EXPECT_EQ(libro.Texto("J4"), QStringLiteral("N") + kGrado + QStringLiteral(" de Vendedor"));
    EXPECT_FALSE(libro.Existe("A5"));
    // The column's format does not depend on there being any data rows.
    EXPECT_EQ(libro.estilos.value(libro.estilosDeColumna.value(8)).formato, QStringLiteral("#"));
}

// ---- Clients list

TEST_F(ExcelTest, ClientListWritesTitleHeaderAndTheStoresRows)
{
    ClsFichaCliente &datos = DatosClientes();
    ASSERT_TRUE(datos.GuardarFicha(1, QStringLiteral("Lopez"), QStringLiteral("Lopez S.A."), QStringLiteral("21"),
                                   QStringLiteral("Av. 1"), QStringLiteral("l@x"), QStringLiteral("1"),
                                   QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("Juan"),
                                   QStringLiteral("Ferreteria"), QStringLiteral("4"), QStringLiteral("10,5"),
                                   QStringLiteral("5%"), QStringLiteral("Contado"), QStringLiteral("Nota \"larga\"")));
    // Saved second but listed first, because the list comes ordered by name: Diaz goes to row 6
    // and Lopez to row 7. The empty fields test how blanks are exported.
    ASSERT_TRUE(datos.GuardarFicha(1, QStringLiteral("Diaz"), QString(), QString(), QString(), QString(), QString(),
                                   QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                                   QString(), QString()));
    datos.CargarClientes(1, clientes);
    ASSERT_EQ(clientes.Count(), 2);

    EXPECT_TRUE(ClsExcel().ExportarListviewClienteAExcel(QStringLiteral("NINGUNO"), clientes));
    const QString archivo = QStringLiteral("Clientes - NINGUNO - 20-12-2026.xls");
    EXPECT_EQ(m_mensajes.Textos(), QStringList{Confirmacion(archivo)});
    EXPECT_EQ(mostradas, QStringList{Informes()});

    const LibroLeido libro = LeerLibro(Informes() + archivo);
    ASSERT_TRUE(libro.valido);
    EXPECT_EQ(libro.hojas, QStringList{QStringLiteral("Clientes")});
    EXPECT_EQ(libro.Texto("A1"), QStringLiteral("Listado de Clientes"));
    EXPECT_EQ(libro.Texto("A2"), QStringLiteral("Vendedor: NINGUNO"));
    EXPECT_EQ(libro.Texto("A3"), QStringLiteral("Fecha: ") + FechaCorta(hoy));
    for (const char *ref : {"A1", "A2", "A3"})
        EXPECT_TRUE(libro.EsTitulo(ref)) << ref;
    EXPECT_TRUE(libro.SinEstilo("B1"));
    // The client sheet has one title row more than the salespeople's: row 4 is empty, the headings
    // stand in row 5 and the data starts in row 6 without style.
    for (int c = 1; c <= 16; ++c) {
        EXPECT_FALSE(libro.Existe(LibroLeido::Ref(c, 4)));
        EXPECT_TRUE(libro.EsTitulo(LibroLeido::Ref(c, 5))) << c;
        EXPECT_TRUE(libro.SinEstilo(LibroLeido::Ref(c, 6))) << c;
    }
    EXPECT_FALSE(libro.Existe("Q5"));
    const QString n = QStringLiteral("N") + kGrado;
    EXPECT_EQ(libro.Fila(5, 16),
              (QStringList{"Nombre", "Razón Social", "Rut", "Dirección", "Mail", "Teléfono 1", "Teléfono 2",
                           "Teléfono 3", "Contacto", "Rubro", n + " Lista de Precios", "Precio Tratado", "Descuento",
                           "Forma de Pago", "Nota", n + " de Cliente"}));
    // The expected cells are taken from the list itself, one item and 15 sub-items, so the sheet
    // has to repeat exactly what the window shows.
    for (int i = 1; i <= 2; ++i) {
        QStringList esperada{clientes.ItemText(i)};
        for (int c = 1; c <= 15; ++c)
            esperada.append(clientes.SubItem(i, c));
        EXPECT_EQ(libro.Fila(5 + i, 16), esperada) << i;
    }
    EXPECT_EQ(libro.Texto("A6"), QStringLiteral("Diaz"));
    EXPECT_EQ(libro.Texto("O7"), QStringLiteral("Nota \"larga\""));
    EXPECT_TRUE(libro.Vacia("B6")) << "empty fields give empty cells";
    // The client's number comes out as text because the list holds texts; only the balances report
    // writes it as a number.
    EXPECT_EQ(libro.Tipo("P6"), QStringLiteral("s"));
}

TEST_F(ExcelTest, ClientListOfManyRowsFillsEveryRow)
{
    // Row i goes to sheet row 5 + i: client 95 is read from row 100 and client 250 from row 255.
    // The markup characters in column B must survive being written as XML.
    for (int i = 1; i <= 250; ++i)
        AgregarFila(clientes, {QStringLiteral("Cliente %1").arg(i), QStringLiteral("RS <%1> & 'co'").arg(i)});
    ASSERT_TRUE(ClsExcel().ExportarListviewClienteAExcel(QStringLiteral("Pérez"), clientes));
    const LibroLeido libro = LeerLibro(Informes() + QStringLiteral("Clientes - Pérez - 20-12-2026.xls"));
    ASSERT_TRUE(libro.valido);
    EXPECT_EQ(libro.Texto("A6"), QStringLiteral("Cliente 1"));
    EXPECT_EQ(libro.Texto("A255"), QStringLiteral("Cliente 250"));
    EXPECT_EQ(libro.Texto("B100"), QStringLiteral("RS <95> & 'co'"));
    EXPECT_FALSE(libro.Existe("A256"));
}

TEST_F(ExcelTest, ClientListWithAnEmptySalespersonName)
{
    AgregarFila(clientes, {QStringLiteral("Uno")});
    ASSERT_TRUE(ClsExcel().ExportarListviewClienteAExcel(QString(), clientes));
    // An empty name leaves both separators in place, hence the two blanks between the dashes.
    const QString archivo = QStringLiteral("Clientes -  - 20-12-2026.xls");
    EXPECT_EQ(Archivos(), QStringList{archivo});
    EXPECT_EQ(m_mensajes.Textos(), QStringList{Confirmacion(archivo)});
    EXPECT_EQ(LeerLibro(Informes() + archivo).Texto("A2"), QStringLiteral("Vendedor: "));
}

TEST_F(ExcelTest, ClientListTextsReadBackAsTheListHoldsThem)
{
    // Texts the file would otherwise read differently: escapes of its own, control
    // characters, markup, blanks at either end, line breaks.
    const QStringList textos = {QStringLiteral("Uno"),
                                QStringLiteral("Ref _x0041_ fin"),
                                QStringLiteral("_x005F_x0041_"),
                                QStringLiteral("a_x00e9_b_X0041_"),
                                QStringLiteral("<b>&amp;</b> \"'"),
                                QStringLiteral("  blancos  "),
                                QStringLiteral("tab\there"),
                                QStringLiteral("línea 1\r\nlínea 2"),
                                QString(QStringLiteral("ctrl")) + QChar(1) + QChar(0x1F) + QStringLiteral("z"),
                                QStringLiteral("Ñandú 😀"),
                                QStringLiteral("_x"),
                                QStringLiteral("x_"),
                                QStringLiteral("__x0041__"),
                                QStringLiteral("ü"),
                                QStringLiteral("15%"),
                                QStringLiteral("16")};
    AgregarFila(clientes, textos);
    // The workbook format reads _x0041_ as an escaped A. A writer has to escape the first
    // underscore itself, or the cell and the title would read back as A.
    ASSERT_TRUE(ClsExcel().ExportarListviewClienteAExcel(QStringLiteral("_x0041_"), clientes));
    const QString archivo = QStringLiteral("Clientes - _x0041_ - 20-12-2026.xls");
    const LibroLeido libro = LeerLibro(Informes() + archivo);
    ASSERT_TRUE(libro.valido);
    // The 16 texts fill the row's 16 columns, so one comparison covers them all.
    EXPECT_EQ(libro.Fila(6, 16), textos);
    EXPECT_EQ(libro.Texto("A2"), QStringLiteral("Vendedor: _x0041_"));
}

TEST_F(ExcelTest, ClientListEmptyGivesTitleAndHeaderOnly)
{
    ASSERT_TRUE(ClsExcel().ExportarListviewClienteAExcel(QStringLiteral("NINGUNO"), clientes));
    const LibroLeido libro = LeerLibro(Informes() + QStringLiteral("Clientes - NINGUNO - 20-12-2026.xls"));
    ASSERT_TRUE(libro.valido);
    EXPECT_TRUE(libro.EsTitulo("P5"));
    EXPECT_FALSE(libro.Existe("A6"));
}

// ---- Names that would leave the reports folder

struct NombreInseguro
{
    const char *nombre;
    // The form expected inside the file name: path separators, characters such as : * ? and
    // control characters become underscores, while dots and accents stay.
    const char *enArchivo;
};

// The test framework finds this overload through the type's namespace and uses it to show a
// readable name for a failing parameter.
void PrintTo(const NombreInseguro &n, std::ostream *os)
{
    *os << n.nombre;
}

// Joins the export fixture with a parameter, so that every name runs with a folder and lists of
// its own.
class NombresInsegurosTest : public ExcelTest, public ::testing::WithParamInterface<NombreInseguro>
{
};

TEST_P(NombresInsegurosTest, ClientAndLedgerFilesStayDirectlyInInformes)
{
    const QString nombre = QString::fromUtf8(GetParam().nombre);
    const QString enArchivo = QString::fromUtf8(GetParam().enArchivo);
    AgregarFila(clientes, {QStringLiteral("Uno")});
    // The ledger export takes the last two rows for separator and totals, so the list gets them
    // even without movements.
    AgregarCierre(ccorriente, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));

    ASSERT_TRUE(ClsExcel().ExportarListviewClienteAExcel(nombre, clientes));
    ASSERT_TRUE(ClsExcel().ExportarListviewCCorrienteAExcel(ccorriente, QStringLiteral("V"), nombre,
                                                            QStringLiteral("1"), QStringLiteral("Ninguno")));

    const QString deClientes = QStringLiteral("Clientes - ") + enArchivo + QStringLiteral(" - 20-12-2026.xls");
    const QString deCuenta = QStringLiteral("C.Corriente - ") + enArchivo + QStringLiteral(" - 20-12-2026.xls");
    EXPECT_EQ(m_mensajes.Textos(), (QStringList{Confirmacion(deClientes), Confirmacion(deCuenta)}));
    // Sorted by code point like Archivos(): C.Corriente comes before Clientes because the dot
    // precedes the letter l.
    QStringList esperados{deClientes, deCuenta};
    esperados.sort();
    EXPECT_EQ(Archivos(), esperados);
    // Looks through the fixture's folder tree for a workbook that a name such as ../../fuera could
    // have carried out of Informes.
    EXPECT_EQ(ArchivosFueraDeInformes(), QStringList());
    // The title keeps the name as it was given.
    EXPECT_EQ(LeerLibro(Informes() + deClientes).Texto("A2"), QStringLiteral("Vendedor: ") + nombre);
    EXPECT_EQ(LeerLibro(Informes() + deCuenta).Texto("B2"), nombre);
}

// Each forbidden character is replaced singly: the five characters ? " < > | at the end of the
// fifth name give five underscores. A name made of two dots is kept, since it is only part of a
// longer file name.
INSTANTIATE_TEST_SUITE_P(Nombres, NombresInsegurosTest,
                         ::testing::Values(NombreInseguro{"../../fuera", ".._.._fuera"},
                                           NombreInseguro{"a/b\\c", "a_b_c"},
                                           NombreInseguro{"/etc/passwd", "_etc_passwd"}, NombreInseguro{"..", ".."},
                                           NombreInseguro{"x:y*z?\"<>|", "x_y_z_____"},
                                           NombreInseguro{"tab\there\nline", "tab_here_line"},
                                           NombreInseguro{"Núñez & Cía.", "Núñez & Cía."}));

TEST(NombreParaArchivo, KeepsOrdinaryNamesAndReplacesTheRest)
{
    EXPECT_EQ(NombreParaArchivo(QStringLiteral("Lopez")), QStringLiteral("Lopez"));
    EXPECT_EQ(NombreParaArchivo(QStringLiteral("O'Brien")), QStringLiteral("O'Brien"));
    EXPECT_EQ(NombreParaArchivo(QStringLiteral("a/b")), QStringLiteral("a_b"));
    // A null character is replaced like any other control character and does not cut the name
    // short.
    EXPECT_EQ(NombreParaArchivo(QString(QChar(0))), QStringLiteral("_"));
    EXPECT_EQ(NombreParaArchivo(QString()), QString());
}

// ---- Ledger

TEST_F(ExcelTest, LedgerWritesTitleMovementsAndTotals)
{
    // The eighth text, 3, must not reach the sheet: in that position the export writes the state
    // of the commission payment. The ninth is not exported either.
    AgregarMovimiento(ccorriente, {"2026-12-01", "Venta", "F-1", "100", "0", "100", "5", "3", "11"});
    AgregarMovimiento(ccorriente, {"2026-12-02", "Pago", "R-1", "0", "40", "-40", "", "3", "12"});
    AgregarMovimiento(ccorriente, {"2026-12-03", "Venta", "F-2", "10,5", "0", "10,5", "0,5", "3", "13"}, true);
    // The totals are texts handed over as they are; the export copies them and does not add up the
    // movements.
    AgregarCierre(ccorriente, QStringLiteral("110,5"), QStringLiteral("40"), QStringLiteral("70,5"));

    EXPECT_TRUE(ClsExcel().ExportarListviewCCorrienteAExcel(ccorriente, QStringLiteral("NINGUNO"),
                                                            QStringLiteral("Lopez"), QStringLiteral("3"),
                                                            QStringLiteral("Desde: 01/12/2026 hasta: 20/12/2026")));
    const QString archivo = QStringLiteral("C.Corriente - Lopez - 20-12-2026.xls");
    EXPECT_EQ(m_mensajes.Textos(), QStringList{Confirmacion(archivo)});
    EXPECT_EQ(mostradas, QStringList{Informes()});

    const LibroLeido libro = LeerLibro(Informes() + archivo);
    ASSERT_TRUE(libro.valido);
    EXPECT_EQ(libro.hojas, QStringList{QStringLiteral("Cuenta Corriente")});
    const QString n = QStringLiteral("N") + kGrado;
    EXPECT_EQ(libro.Fila(1, 2), (QStringList{"Vendedor:", "NINGUNO"}));
    EXPECT_EQ(libro.Fila(2, 2), (QStringList{"Nombre:", "Lopez"}));
    EXPECT_EQ(libro.Fila(3, 2), (QStringList{n + " de Cliente:", "3"}));
    EXPECT_EQ(libro.Fila(4, 2), (QStringList{"Filtro Aplicado:", "Desde: 01/12/2026 hasta: 20/12/2026"}));
    EXPECT_EQ(libro.Texto("A5"), QStringLiteral("Fecha:"));
    // B5 holds the day as a date value, shown in the short date format.
    EXPECT_EQ(libro.Tipo("B5"), QStringLiteral("n"));
    // Spreadsheets store a day as the number of days since 30 December 1899, which for 20 December
    // 2026 is 46376.
    EXPECT_EQ(libro.Texto("B5").toInt(), QDate(1899, 12, 30).daysTo(hoy));
    // Format 14 is the built-in short date, which the spreadsheet program shows according to its
    // own regional settings.
    EXPECT_EQ(libro.Estilo("B5").numFmtId, 14);
    for (int fila = 1; fila <= 5; ++fila)
        for (int c = 1; c <= 2; ++c)
            EXPECT_TRUE(libro.EsTitulo(LibroLeido::Ref(c, fila))) << fila << " " << c;
    EXPECT_TRUE(libro.SinEstilo("C1"));
    // Five title rows, an empty row 6, the headings in row 7 and the movements from row 8 on.
    for (int c = 1; c <= 8; ++c) {
        EXPECT_FALSE(libro.Existe(LibroLeido::Ref(c, 6)));
        EXPECT_TRUE(libro.EsTitulo(LibroLeido::Ref(c, 7))) << c;
    }
    // The list's ninth column has no heading in the sheet.
    EXPECT_FALSE(libro.Existe("I7"));
    EXPECT_EQ(libro.Fila(7, 8),
              (QStringList{"Fecha", "Concepto", "Comprobante", "Debe", "Haber", "Saldo", "Comisión", "Pago Comisión"}));

    // The last column follows two facts: a commission of 5 not marked as paid gives NO, no
    // commission gives nothing, and 0,5 with the check mark gives SI.
    EXPECT_EQ(libro.Fila(8, 9), (QStringList{"2026-12-01", "Venta", "F-1", "100", "0", "100", "5", "NO", ""}));
    EXPECT_EQ(libro.Fila(9, 9), (QStringList{"2026-12-02", "Pago", "R-1", "0", "40", "-40", "", "", ""}));
    EXPECT_EQ(libro.Fila(10, 9), (QStringList{"2026-12-03", "Venta", "F-2", "10,5", "0", "10,5", "0,5", "SI", ""}));
    EXPECT_EQ(libro.Tipo("D8"), QStringLiteral("s")) << "amounts stay as the list shows them";
    // Without a commission the payment cell is not written at all, instead of being written as an
    // empty text.
    EXPECT_FALSE(libro.Existe("H9"));
    // The separator is the list's fourth row and would fall on sheet row 11. That row stays empty
    // and the gap is not closed, so the totals, fifth in the list, stand in row 7 + 5 = 12.
    for (int c = 1; c <= 9; ++c)
        EXPECT_FALSE(libro.Existe(LibroLeido::Ref(c, 11))) << "the separator row is skipped";
    EXPECT_EQ(libro.Fila(12, 8), (QStringList{"Totales:", "", "", "110,5", "40", "70,5", "", ""}));
    for (int c = 1; c <= 6; ++c)
        EXPECT_TRUE(libro.EsTitulo(LibroLeido::Ref(c, 12))) << c;
    // The heading style of the totals ends at column F, the balance.
    EXPECT_TRUE(libro.SinEstilo("G12"));
    EXPECT_TRUE(libro.SinEstilo("H12"));
    for (int fila = 8; fila <= 10; ++fila)
        EXPECT_TRUE(libro.SinEstilo(LibroLeido::Ref(1, fila)));
    EXPECT_FALSE(libro.Existe("A13"));
}

TEST_F(ExcelTest, LedgerOfAClientWithoutMovements)
{
    AgregarCierre(ccorriente, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
    ASSERT_TRUE(ClsExcel().ExportarListviewCCorrienteAExcel(ccorriente, QStringLiteral("NINGUNO"),
                                                            QStringLiteral("Lopez"), QStringLiteral("3"),
                                                            QStringLiteral("Ninguno")));
    const LibroLeido libro = LeerLibro(Informes() + QStringLiteral("C.Corriente - Lopez - 20-12-2026.xls"));
    ASSERT_TRUE(libro.valido);
    EXPECT_EQ(libro.Texto("B4"), QStringLiteral("Ninguno"));
    // The separator is the first list row here, so row 8 stays empty and the totals move up to row
    // 9.
    EXPECT_FALSE(libro.Existe("A8"));
    EXPECT_EQ(libro.Fila(9, 6), (QStringList{"Totales:", "", "", "0", "0", "0"}));
    for (int c = 1; c <= 6; ++c)
        EXPECT_TRUE(libro.EsTitulo(LibroLeido::Ref(c, 9))) << c;
    EXPECT_FALSE(libro.Existe("G9"));
}

TEST_F(ExcelTest, LedgerListWithoutClosingRowsLosesItsSecondToLastRow)
{
    // Plain movements with no closing rows show that the export goes by position and not by the
    // dashes: Dos, second to last of three, is dropped, and Tres is styled as the totals.
    AgregarMovimiento(ccorriente, {"2026-12-01", "Uno", "", "1", "0", "1", "", "3", "1"});
    AgregarMovimiento(ccorriente, {"2026-12-02", "Dos", "", "2", "0", "2", "", "3", "2"});
    AgregarMovimiento(ccorriente, {"2026-12-03", "Tres", "", "3", "0", "3", "", "3", "3"});
    ASSERT_TRUE(ClsExcel().ExportarListviewCCorrienteAExcel(ccorriente, {}, QStringLiteral("L"), {}, {}));
    const LibroLeido libro = LeerLibro(Informes() + QStringLiteral("C.Corriente - L - 20-12-2026.xls"));
    EXPECT_EQ(libro.Texto("B8"), QStringLiteral("Uno"));
    EXPECT_FALSE(libro.Existe("B9"));
    EXPECT_EQ(libro.Texto("B10"), QStringLiteral("Tres"));
    EXPECT_TRUE(libro.EsTitulo("A10"));
    EXPECT_TRUE(libro.SinEstilo("A8"));
    // Empty arguments give empty cells that keep the heading style.
    EXPECT_TRUE(libro.Vacia("B1"));
    EXPECT_TRUE(libro.EsTitulo("B1"));
}

TEST_F(ExcelTest, LedgerListOfOneRowIsWrittenAndStyledAsTotals)
{
    // With a single row there is no second-to-last one to skip, so it goes to row 8 as the totals.
    AgregarFila(ccorriente,
                {QStringLiteral("Totales:"), {}, {}, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")});
    ASSERT_TRUE(ClsExcel().ExportarListviewCCorrienteAExcel(ccorriente, {}, QStringLiteral("L"), {}, {}));
    const LibroLeido libro = LeerLibro(Informes() + QStringLiteral("C.Corriente - L - 20-12-2026.xls"));
    EXPECT_EQ(libro.Texto("A8"), QStringLiteral("Totales:"));
    EXPECT_TRUE(libro.EsTitulo("F8"));
}

TEST_F(ExcelTest, LedgerAsTheLedgerStoreListsIt)
{
    // Here the list is filled by the ledger store from database rows instead of by hand, which
    // ties the store's layout to what the export expects of its last two rows.
    const int lopez = Cliente(QStringLiteral("Lopez"));
    const QString alta = QStringLiteral("insert into CCorriente (IdCliente, Fecha, Concepto, Comprobante, Debe, Haber, "
                                        "Saldo, Comision, PagoComision) values (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    Ejecutar(alta, {lopez, "2026-12-01", "Venta", "F-1", 100, 0, 100, "5", 0});
    Ejecutar(alta, {lopez, "2026-12-02", "Pago", "R-1", 0, 40, -40, "", 0});
    Ejecutar(alta, {lopez, "2026-12-03", "Venta", "F-2", 10.5, 0, 10.5, "0,5", 1});
    DatosCuentaCorriente().CargarCuentaCorrienteDelCliente(lopez, ccorriente);
    // Three movements plus the separator and the totals row that the store adds.
    ASSERT_EQ(ccorriente.Count(), 5);

    ASSERT_TRUE(ClsExcel().ExportarListviewCCorrienteAExcel(ccorriente, QStringLiteral("NINGUNO"),
                                                            QStringLiteral("Lopez"), QString::number(lopez),
                                                            QStringLiteral("Ninguno")));
    const LibroLeido libro = LeerLibro(Informes() + QStringLiteral("C.Corriente - Lopez - 20-12-2026.xls"));
    ASSERT_TRUE(libro.valido);
    // The expected texts are built with the program's own formatting functions, so the comparison
    // follows the locale set by the fixture.
    EXPECT_EQ(libro.Fila(8, 9), (QStringList{FechaCorta(QDate(2026, 12, 1)), "Venta", "F-1", FormatoGeneral(100),
                                             FormatoGeneral(0), FormatoGeneral(100), "5", "NO", ""}));
    EXPECT_EQ(libro.Fila(9, 9), (QStringList{FechaCorta(QDate(2026, 12, 2)), "Pago", "R-1", FormatoGeneral(0),
                                             FormatoGeneral(40), FormatoGeneral(-40), "", "", ""}));
    EXPECT_EQ(libro.Fila(10, 9), (QStringList{FechaCorta(QDate(2026, 12, 3)), "Venta", "F-2", FormatoGeneral(10.5),
                                              FormatoGeneral(0), FormatoGeneral(10.5), "0,5", "SI", ""}));
    for (int c = 1; c <= 9; ++c)
        EXPECT_FALSE(libro.Existe(LibroLeido::Ref(c, 11))) << "the red separator row is skipped";
    // The totals come from the store: 100 + 10.5 = 110.5 of debit, 40 of credit, and 100 - 40 +
    // 10.5 = 70.5 of balance.
    EXPECT_EQ(libro.Fila(12, 9), (QStringList{"Totales:", "", "", FormatoGeneral(110.5), FormatoGeneral(40),
                                              FormatoGeneral(70.5), "", "", ""}));
    for (int c = 1; c <= 6; ++c)
        EXPECT_TRUE(libro.EsTitulo(LibroLeido::Ref(c, 12))) << c;
    EXPECT_TRUE(libro.SinEstilo("G12"));
    EXPECT_FALSE(libro.Existe("A13"));
}

TEST_F(ExcelTest, LedgerWithAnEmptyClientName)
{
    AgregarCierre(ccorriente, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
    ASSERT_TRUE(ClsExcel().ExportarListviewCCorrienteAExcel(ccorriente, {}, {}, {}, {}));
    EXPECT_EQ(Archivos(), QStringList{QStringLiteral("C.Corriente -  - 20-12-2026.xls")});
}

// ---- Balances report

TEST_F(ExcelTest, BalancesReportListsNonZeroBalancesByName)
{
    // The client that sorts last is created first, so the order of the report cannot come from the
    // order of insertion. Its balance is 100 - 30.25 = 69.75.
    const int zeta = Cliente(QStringLiteral("Zeta"));
    Movimiento(zeta, 100);
    Movimiento(zeta, -30.25);
    const int cero = Cliente(QStringLiteral("Cero"));
    Movimiento(cero, 50);
    // 50 - 50 = 0: a client whose movements cancel out is left out of the report.
    Movimiento(cero, -50);
    const int ana = Cliente(QStringLiteral("Ana"));
    Movimiento(ana, -12.5);
    const int mario1 = Cliente(QStringLiteral("Mario"));
    Movimiento(mario1, 1);
    // Two clients with the same name must remain two rows, so the sums have to be grouped by key
    // and not by name.
    const int mario2 = Cliente(QStringLiteral("Mario"));
    Movimiento(mario2, 2);
    Cliente(QStringLiteral("Sin movimientos"));
    const int borrado = Cliente(QStringLiteral("Borrado"));
    Movimiento(borrado, 9);
    // The balance of 9 must not show up once the client's own row is gone.
    Ejecutar(QStringLiteral("delete from Cliente where IdCliente = ?"), {borrado});

    EXPECT_TRUE(ClsExcel().ExportarSaldosDistintoDe0());
    const QString archivo = QStringLiteral("C.Corriente - Total de Saldos 20-12-2026.xls");
    EXPECT_EQ(m_mensajes.Textos(), QStringList{Confirmacion(archivo)});
    EXPECT_EQ(mostradas, QStringList{Informes()});
    EXPECT_EQ(Registros().State(), adStateClosed);

    const LibroLeido libro = LeerLibro(Informes() + archivo);
    ASSERT_TRUE(libro.valido);
    EXPECT_EQ(libro.hojas, QStringList{QStringLiteral("Total de Saldos")});
    EXPECT_EQ(libro.Fila(1, 3),
              (QStringList{"Nombre", QStringLiteral("N") + kGrado + " de Cliente", "Total de Saldo"}));
    for (const char *ref : {"A1", "B1", "C1"})
        EXPECT_TRUE(libro.EsTitulo(ref)) << ref;
    EXPECT_FALSE(libro.Existe("D1"));
    // The value is read as the file stores it, a number with a decimal point, whatever the locale.
    EXPECT_EQ(libro.Fila(2, 3), (QStringList{"Ana", QString::number(ana), "-12.5"}));
    // The order between two equal names is not fixed, so rows 3 and 4 are accepted either way
    // round.
    const QStringList mario = {libro.Fila(3, 3).join('|'), libro.Fila(4, 3).join('|')};
    EXPECT_TRUE(mario.contains(QStringLiteral("Mario|%1|1").arg(mario1))) << mario.join(' ').toStdString();
    EXPECT_TRUE(mario.contains(QStringLiteral("Mario|%1|2").arg(mario2))) << mario.join(' ').toStdString();
    EXPECT_EQ(libro.Fila(5, 3), (QStringList{"Zeta", QString::number(zeta), "69.75"}));
    EXPECT_FALSE(libro.Existe("A6"));
    // The database's values: the name as text, the key and the sum as numbers.
    EXPECT_EQ(libro.Tipo("A2"), QStringLiteral("s"));
    EXPECT_EQ(libro.Tipo("B2"), QStringLiteral("n"));
    EXPECT_EQ(libro.Tipo("C2"), QStringLiteral("n"));
    for (int fila = 2; fila <= 5; ++fila)
        EXPECT_TRUE(libro.SinEstilo(LibroLeido::Ref(1, fila)));
}

TEST_F(ExcelTest, BalancesReportListsTheClientsInSpanishOrder)
{
    // In Spanish order an accent does not move a letter and ñ is a letter of its own after n:
    // Nuñez comes before Ñandú, and Ñandú before Oviedo. By plain code points the accented
    // capitals would all follow Zapata.
    for (const char *nombre : {"Zapata", "Ñandú", "Úrsula", "Álvarez", "Oviedo", "Abril", "Nuñez", "Ugarte", "Ávila"})
        Movimiento(Cliente(QString::fromUtf8(nombre)), 10);
    ASSERT_TRUE(ClsExcel().ExportarSaldosDistintoDe0());
    const LibroLeido libro = LeerLibro(Informes() + QStringLiteral("C.Corriente - Total de Saldos 20-12-2026.xls"));
    ASSERT_TRUE(libro.valido);
    QStringList nombres;
    // The clients fill consecutive rows, so the first absent cell in column A ends the list.
    for (int fila = 2; libro.Existe(LibroLeido::Ref(1, fila)); ++fila)
        nombres.append(libro.Texto(LibroLeido::Ref(1, fila)));
    EXPECT_EQ(nombres.join(QStringLiteral(", ")),
              QStringLiteral("Abril, Álvarez, Ávila, Nuñez, Ñandú, Oviedo, Ugarte, Úrsula, Zapata"));
}

TEST_F(ExcelTest, BalancesReportComparesAndShowsBalancesInCents)
{
    struct Caso
    {
        const char *nombre;
        std::vector<double> saldos;
        const char *mostrado; // empty: not listed
    };
    // In binary arithmetic 0.1 + 0.2 - 0.3 leaves a tiny remainder, so a plain comparison with
    // zero would list that client. Rounding to cents applies to the sum: 0.005 + 0.004 = 0.009
    // shows as 0.01, while 0.004 alone rounds to nothing.
    const Caso casos[] = {{"Cero en decimales", {0.1, 0.2, -0.3}, ""},
                          {"Cero al reves", {-0.3, 0.2, 0.1}, ""},
                          {"Medio centavo", {0.004}, ""},
                          {"Tres decimos", {0.1, 0.2}, "0.3"},
                          {"Un centavo", {0.005, 0.004}, "0.01"},
                          {"Deuda", {-10.1, -0.2}, "-10.3"}};
    for (const Caso &caso : casos) {
        const int id = Cliente(QString::fromUtf8(caso.nombre));
        for (const double saldo : caso.saldos)
            Movimiento(id, saldo);
    }
    ASSERT_TRUE(ClsExcel().ExportarSaldosDistintoDe0());
    const LibroLeido libro = LeerLibro(Informes() + QStringLiteral("C.Corriente - Total de Saldos 20-12-2026.xls"));
    ASSERT_TRUE(libro.valido);
    QMap<QString, QString> listados;
    for (int fila = 2; libro.Existe(LibroLeido::Ref(1, fila)); ++fila) {
        const QStringList celdas = libro.Fila(fila, 3);
        // Keyed by the name, which is different in each case, with the displayed sum as the value.
        listados.insert(celdas.value(0), celdas.value(2));
        EXPECT_EQ(libro.Tipo(LibroLeido::Ref(3, fila)), QStringLiteral("n"));
    }
    for (const Caso &caso : casos)
        EXPECT_EQ(listados.value(QString::fromUtf8(caso.nombre)), QString::fromUtf8(caso.mostrado)) << caso.nombre;
    // Catches a client listed by mistake: only Tres decimos, Un centavo and Deuda have a balance
    // once rounded.
    EXPECT_EQ(listados.size(), 3);
}

TEST_F(ExcelTest, BalancesReportWithNothingToReport)
{
    const int cero = Cliente(QStringLiteral("Cero"));
    // A movement exists but sums to zero, which counts as nothing to report.
    Movimiento(cero, 0);
    EXPECT_TRUE(ClsExcel().ExportarSaldosDistintoDe0());
    const QString archivo = QStringLiteral("C.Corriente - Total de Saldos 20-12-2026.xls");
    // The notice does not end the export: the workbook with just its headings is still saved and
    // confirmed.
    EXPECT_EQ(m_mensajes.Textos(),
              (QStringList{QStringLiteral("No hay Clientes con Saldos positivos o negativos al momento..."),
                           Confirmacion(archivo)}));
    EXPECT_EQ(m_mensajes.Mensajes().value(0).icono, Icono::Informacion);
    EXPECT_EQ(mostradas, QStringList{Informes()});
    const LibroLeido libro = LeerLibro(Informes() + archivo);
    ASSERT_TRUE(libro.valido);
    EXPECT_TRUE(libro.EsTitulo("C1"));
    EXPECT_FALSE(libro.Existe("A2"));
}

TEST_F(ExcelTest, BalancesReportFailsAtTheQueryWhenTheResultSetIsStillOpen)
{
    // Leaves the shared result set open, so the report's own Open throws before any row is read.
    Registros().Open(QStringLiteral("select 1"), Conexion());
    EXPECT_FALSE(ClsExcel().ExportarSaldosDistintoDe0());
    ASSERT_EQ(m_mensajes.Mensajes().size(), 1);
    // The report's messages end in the number of the step that failed; 110 is the query.
    EXPECT_TRUE(m_mensajes.Textos().value(0).endsWith(QStringLiteral(" - Nro línea: 110")))
        << m_mensajes.Textos().value(0).toStdString();
    EXPECT_EQ(Registros().State(), adStateClosed) << "a repeated run starts on a closed result set";
    EXPECT_TRUE(mostradas.isEmpty());
    // The query runs before the folder is prepared, so a failure there leaves nothing on disk.
    EXPECT_FALSE(QFileInfo::exists(Informes()));

    m_mensajes.Limpiar();
    // The failed run closed the result set that was left open, so the same call now works without
    // help.
    EXPECT_TRUE(ClsExcel().ExportarSaldosDistintoDe0());
}

TEST_F(ExcelTest, BalancesReportShowsTheDatabasesDescription)
{
    Ejecutar(QStringLiteral("drop table CCorriente"));
    EXPECT_FALSE(ClsExcel().ExportarSaldosDistintoDe0());
    const QString texto = m_mensajes.Textos().value(0);
    EXPECT_TRUE(texto.contains(QStringLiteral("CCorriente"))) << texto.toStdString();
    EXPECT_TRUE(texto.endsWith(QStringLiteral(" - Nro línea: 110"))) << texto.toStdString();
}

// Ties an intercepted member to the step number that the report's message must carry when that
// member fails.
struct PasoNumerado
{
    const char *miembro;
    int linea;
};

void PrintTo(const PasoNumerado &p, std::ostream *os)
{
    *os << p.miembro << " " << p.linea;
}

class PasosDelInformeTest : public ExcelTest, public ::testing::WithParamInterface<PasoNumerado>
{
};

TEST_P(PasosDelInformeTest, TheMessageNamesTheFailingStep)
{
    // One client with a balance, so that the run does not show the notice about nothing to report
    // before the failure.
    Movimiento(Cliente(QStringLiteral("Ana")), 5);
    Fallar(QString::fromLatin1(GetParam().miembro), QStringLiteral("se cayó"));
    EXPECT_FALSE(ClsExcel().ExportarSaldosDistintoDe0());
    const QString esperado = QStringLiteral("se cayó - Nro línea: %1").arg(GetParam().linea);
    // The last message is checked and not the first, because a failure in Quit comes after the
    // confirmation.
    EXPECT_EQ(m_mensajes.Textos().value(m_mensajes.Textos().size() - 1), esperado);
    // Only a failure at step 160, Quit, finds the file already confirmed to the user.
    EXPECT_EQ(m_mensajes.Textos().contains(Confirmacion("C.Corriente - Total de Saldos 20-12-2026.xls")),
              GetParam().linea >= 160);
    EXPECT_EQ(Registros().State(), adStateClosed);
    EXPECT_TRUE(mostradas.isEmpty());
    const bool guardado = QFileInfo::exists(Informes() + "C.Corriente - Total de Saldos 20-12-2026.xls");
    // A failure in SaveAs, step 158, strikes before the file exists; from the step after it the
    // file stays in Informes although the export returns false.
    EXPECT_EQ(guardado, GetParam().linea > 158);
}

INSTANTIATE_TEST_SUITE_P(Pasos, PasosDelInformeTest,
                         ::testing::Values(PasoNumerado{"Application", 100}, PasoNumerado{"Workbooks.Add", 102},
                                           PasoNumerado{"Workbooks.Item", 104}, PasoNumerado{"Worksheets.Add", 106},
                                           PasoNumerado{"Name", 108}, PasoNumerado{"Font.Size", 118},
                                           PasoNumerado{"Font.Bold", 120}, PasoNumerado{"Font.Color", 122},
                                           PasoNumerado{"Interior.Color", 124}, PasoNumerado{"Font.Name", 126},
                                           PasoNumerado{"Columns.AutoFit", 146}, PasoNumerado{"FolderExists", 148},
                                           PasoNumerado{"CreateFolder", 150}, PasoNumerado{"SaveAs", 158},
                                           PasoNumerado{"Quit", 160}));

TEST_F(ExcelTest, BalancesReportNumbersTheCellsAndTheSave)
{
    Movimiento(Cliente(QStringLiteral("Ana")), 5);
    // The three headings are values 1 to 3, Ana's name is the fourth and her number the fifth,
    // which belongs to step 136. The fourth is used in a later test and gives 134.
    FallarEnElValor(5, QStringLiteral("celda"));
    EXPECT_FALSE(ClsExcel().ExportarSaldosDistintoDe0());
    EXPECT_EQ(m_mensajes.Textos(), QStringList{QStringLiteral("celda - Nro línea: 136")});

    // An old file of the day is replaced by the save at 158; when that fails the file stays.
    m_mensajes.Limpiar();
    // The earlier failure came before the folder was made, so it is created here for the old file.
    QDir().mkpath(Informes());
    QFile viejo(Informes() + "C.Corriente - Total de Saldos 20-12-2026.xls");
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write("viejo");
    viejo.close();
    Fallar(QStringLiteral("SaveAs"), QStringLiteral("en uso"));
    EXPECT_FALSE(ClsExcel().ExportarSaldosDistintoDe0());
    EXPECT_EQ(m_mensajes.Textos(), QStringList{QStringLiteral("en uso - Nro línea: 158")});
    // The content is read again and not just the name: a failed save must leave the old file
    // whole.
    ASSERT_TRUE(viejo.open(QIODevice::ReadOnly));
    EXPECT_EQ(viejo.readAll(), QByteArray("viejo"));
}

// No message of the report is up while its reading holds the file: another copy writes meanwhile.
TEST_F(ExcelTest, AnotherCopyCanWriteWhileTheBalancesReportsMessagesAreUp)
{
    QStringList mostrados;
    QStringList sinEscribir;
    // Answers the message boxes instead of the fixture's recorder, and uses the moment at which a
    // message is up to try a write from another connection.
    const Reemplazo<RespondedorMsgBox> respondedor(
        EstablecerRespondedorMsgBox, [&](const QString &texto, Botones, Icono) {
            mostrados << texto;
            // The update changes no value but still needs the write lock, so it fails if the
            // report's reading keeps the file. The texts of messages that blocked it are
            // collected.
            if (!EnOtraCopia(QStringLiteral("update Cliente set Nota = Nota")))
                sinEscribir << texto;
            return int(vbOK);
        });
    // Nothing to report, then a failure while rows are still to be read, then the confirmation.
    EXPECT_TRUE(ClsExcel().ExportarSaldosDistintoDe0());
    // Two clients, so that when the fourth value, Ana's name, fails, Beto's row is still unread
    // and the result set has to be closed before the message.
    Movimiento(Cliente(QStringLiteral("Ana")), 5);
    Movimiento(Cliente(QStringLiteral("Beto")), 7);
    FallarEnElValor(4, QStringLiteral("celda"));
    EXPECT_FALSE(ClsExcel().ExportarSaldosDistintoDe0());
    // Without this the third run would fail as well.
    EstablecerInterceptor({});
    EXPECT_TRUE(ClsExcel().ExportarSaldosDistintoDe0());

    const QString confirmacion = Confirmacion(QStringLiteral("C.Corriente - Total de Saldos 20-12-2026.xls"));
    // The first run gives the notice and the confirmation, the second just the error, the third
    // just the confirmation.
    EXPECT_EQ(mostrados, (QStringList{QStringLiteral("No hay Clientes con Saldos positivos o negativos al momento..."),
                                      confirmacion, QStringLiteral("celda - Nro línea: 134"), confirmacion}));
    EXPECT_TRUE(sinEscribir.isEmpty()) << sinEscribir.join(QStringLiteral(" / ")).toStdString();
}

TEST_F(ExcelTest, BalancesReportWhenInformesIsAFile)
{
    // An ordinary file occupies the folder's name, so creating the folder fails at step 150.
    QFile estorbo(Carpeta() + QStringLiteral("/Informes"));
    ASSERT_TRUE(estorbo.open(QIODevice::WriteOnly));
    estorbo.close();
    EXPECT_FALSE(ClsExcel().ExportarSaldosDistintoDe0());
    // No client has a balance in this test, so the notice comes first and the error second.
    ASSERT_EQ(m_mensajes.Mensajes().size(), 2) << m_mensajes.Textos().join(" | ").toStdString();
    EXPECT_TRUE(m_mensajes.Textos().value(1).endsWith(QStringLiteral(" - Nro línea: 150")));
    EXPECT_TRUE(mostradas.isEmpty());
}

// ---- The frame's folder, replacement and failures

TEST_F(ExcelTest, InformesIsCreatedOnceAndKeepsEarlierFiles)
{
    ASSERT_FALSE(QFileInfo::exists(Informes()));
    ASSERT_TRUE(ClsExcel().ExportarListviewVendedoresAExcel(vendedores));
    EXPECT_TRUE(QFileInfo(Informes()).isDir());

    QFile ajeno(Informes() + QStringLiteral("ajeno.txt"));
    ASSERT_TRUE(ajeno.open(QIODevice::WriteOnly));
    ajeno.close();
    // The fixture's clock reads this variable, so the second export gets the name of the next day
    // and stands beside the first.
    hoy = QDate(2026, 12, 21);
    ASSERT_TRUE(ClsExcel().ExportarListviewVendedoresAExcel(vendedores));
    EXPECT_EQ(Archivos(), (QStringList{"Vendedores - 20-12-2026.xls", "Vendedores - 21-12-2026.xls", "ajeno.txt"}));
}

TEST_F(ExcelTest, SameDaySameNameReplacesTheFileAlsoWhenReadOnly)
{
    AgregarFila(clientes, {QStringLiteral("Primero")});
    ASSERT_TRUE(ClsExcel().ExportarListviewClienteAExcel(QStringLiteral("Ana"), clientes));
    const QString ruta = Informes() + QStringLiteral("Clientes - Ana - 20-12-2026.xls");
    // On a POSIX system replacing a directory entry takes rights on the folder and not on the old
    // file, so a read-only report must not stop the new one.
    ASSERT_TRUE(QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));

    // Emptied first so that the new row is again the list's first and lands in A6.
    clientes.Clear();
    AgregarFila(clientes, {QStringLiteral("Segundo")});
    ASSERT_TRUE(ClsExcel().ExportarListviewClienteAExcel(QStringLiteral("Ana"), clientes));
    EXPECT_EQ(LeerLibro(ruta).Texto("A6"), QStringLiteral("Segundo"));
    EXPECT_EQ(Archivos(), QStringList{QStringLiteral("Clientes - Ana - 20-12-2026.xls")});

    // Another salesperson's export of the day stands beside it.
    ASSERT_TRUE(ClsExcel().ExportarListviewClienteAExcel(QStringLiteral("Beto"), clientes));
    EXPECT_EQ(Archivos().size(), 2);
}

TEST_F(ExcelTest, TheConfirmationComesOnceTheFileIsWritten)
{
    ASSERT_TRUE(ClsExcel().ExportarListviewVendedoresAExcel(vendedores));
    const QString ruta = Informes() + QStringLiteral("Vendedores - 20-12-2026.xls");
    ASSERT_TRUE(QFileInfo::exists(ruta));

    // Notes at each message whether the report exists at that moment. The first export already put
    // a file there, so a replacement that removed it and had not yet written the new one would be
    // noticed.
    QList<bool> existia;
    {
        const Reemplazo<RespondedorMsgBox> respondedor(EstablecerRespondedorMsgBox,
                                                       [&](const QString &, Botones, Icono) {
                                                           existia.append(QFileInfo::exists(ruta));
                                                           // The caller receives the OK button, as if the user
                                                           // had closed the message.
                                                           return int(vbOK);
                                                       });
        EXPECT_TRUE(ClsExcel().ExportarListviewVendedoresAExcel(vendedores));
    }
    // One entry also means one message during that export.
    EXPECT_EQ(existia, QList<bool>{true}) << "the new file stands when the user is told";
    EXPECT_TRUE(QFileInfo::exists(ruta));
}

TEST_F(ExcelTest, InformesBeingAFileStopsTheExport)
{
    QFile estorbo(Carpeta() + QStringLiteral("/Informes"));
    ASSERT_TRUE(estorbo.open(QIODevice::WriteOnly));
    estorbo.write("no soy una carpeta");
    estorbo.close();
    AgregarFila(clientes, {QStringLiteral("Uno")});

    EXPECT_FALSE(ClsExcel().ExportarListviewClienteAExcel(QStringLiteral("Ana"), clientes));
    ASSERT_EQ(m_mensajes.Mensajes().size(), 1);
    // The other exports pass on the folder's error without a step number; that suffix belongs to
    // the balances report.
    EXPECT_TRUE(m_mensajes.Textos().value(0).startsWith(QStringLiteral("El archivo ya existe")))
        << m_mensajes.Textos().value(0).toStdString();
    EXPECT_EQ(m_mensajes.Mensajes().value(0).icono, Icono::Informacion);
    EXPECT_TRUE(mostradas.isEmpty());
    // The obstacle itself must be left as it was and not be removed to make room.
    EXPECT_TRUE(QFileInfo(Carpeta() + QStringLiteral("/Informes")).isFile());
    EXPECT_EQ(ArchivosFueraDeInformes(), QStringList());
}

TEST_F(ExcelTest, AFailedSaveIsNeverConfirmedAndWritesNothing)
{
    // A folder of the file's name: nothing to delete, and the save cannot take its place.
    QDir().mkpath(Informes() + QStringLiteral("Vendedores - 20-12-2026.xls"));
    // The report's name is taken by a folder, and a file cannot be moved over a folder.
    EXPECT_FALSE(ClsExcel().ExportarListviewVendedoresAExcel(vendedores));
    ASSERT_EQ(m_mensajes.Mensajes().size(), 1);
    EXPECT_TRUE(m_mensajes.Textos().value(0).startsWith(QStringLiteral("No se pudo guardar el libro")))
        << m_mensajes.Textos().value(0).toStdString();
    EXPECT_TRUE(mostradas.isEmpty());
    EXPECT_EQ(Archivos(), QStringList{QStringLiteral("Vendedores - 20-12-2026.xls")}) << "no temporary file is left";
    EXPECT_TRUE(QFileInfo(Informes() + QStringLiteral("Vendedores - 20-12-2026.xls")).isDir());
}

TEST_F(ExcelTest, AWriteErrorDuringTheSaveKeepsTheEarlierFileAndLeavesNoTemporary)
{
    QDir().mkpath(Informes());
    const QString ruta = Informes() + QStringLiteral("Vendedores - 20-12-2026.xls");
    EscribirArchivo(ruta, "el informe de esta mañana");

    // A real write error: the process may write no file beyond 1 KiB, far less than a workbook.
    bool guardado = true;
    {
        // The limit holds for the whole process, so it is confined to this block and gone before
        // the checks read files again.
        const LimiteDeArchivo limite(1024);
        guardado = ClsExcel().ExportarListviewVendedoresAExcel(vendedores);
    }
    EXPECT_FALSE(guardado);
    ASSERT_EQ(m_mensajes.Mensajes().size(), 1);
    EXPECT_TRUE(m_mensajes.Textos().value(0).startsWith(QStringLiteral("No se pudo guardar el libro")))
        << m_mensajes.Textos().value(0).toStdString();
    EXPECT_TRUE(mostradas.isEmpty());
    // The listing shows hidden entries, so a half-written temporary would appear beside the old
    // file.
    EXPECT_EQ(Archivos(), QStringList{QStringLiteral("Vendedores - 20-12-2026.xls")}) << "no temporary file is left";
    EXPECT_EQ(LeerArchivo(ruta), QByteArray("el informe de esta mañana"));

    // Once the disk takes it, the same export replaces the file.
    m_mensajes.Limpiar();
    ASSERT_TRUE(ClsExcel().ExportarListviewVendedoresAExcel(vendedores));
    EXPECT_TRUE(LeerLibro(ruta).valido);
}

// An export killed while it writes (here by the file-size signal, as by kill -9: no clean-up
// runs) leaves its hidden temporary; the next export removes it, never the temporary of an
// export that still runs.
TEST_F(ExcelTest, TheNextExportRemovesTheTemporaryOfAKilledOneAndKeepsThatOfOneThatRuns)
{
    QDir().mkpath(Informes());
    // The child works on copies of the lists and of the fixture, so its death leaves the parent's
    // state untouched.
    const pid_t muerta = ::fork();
    ASSERT_GE(muerta, 0);
    if (muerta == 0) {
        // A limit of 0 keeps the killed child from leaving a core file.
        const rlimit sinNucleo{0, 0};
        ::setrlimit(RLIMIT_CORE, &sinNucleo);
        // Soft and hard limit alike, and the signal keeps its default action: unlike with
        // LimiteDeArchivo, the first write past 1024 bytes ends the process here.
        const rlimit limite{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limite);
        // If this should return, _exit ends the child without running the parent's destructors,
        // and WIFSIGNALED below then reports that nothing was killed.
        ClsExcel().ExportarListviewVendedoresAExcel(vendedores);
        ::_exit(0);
    }
    int estado = 0;
    ASSERT_EQ(::waitpid(muerta, &estado, 0), muerta);
    ASSERT_TRUE(WIFSIGNALED(estado)) << "the export was not killed";
    const QStringList dejados = Archivos();
    // The single entry is the hidden temporary; the report's own name must not have appeared.
    ASSERT_EQ(dejados.size(), 1);
    ASSERT_TRUE(dejados.value(0).startsWith(QStringLiteral(".libro-"))) << dejados.value(0).toStdString();
    // One that an earlier version left, which took no lock at all.
    EscribirArchivo(Informes() + QStringLiteral(".libro-00000000000000aa.tmp"), "a medias");

    // Another copy's export under way holds its temporary.
    int listo[2], seguir[2];
    // The pipe listo tells the parent that the lock is held, and seguir keeps the child alive
    // until the parent lets go. Without them the export could run before the lock is taken or
    // after it is gone.
    ASSERT_EQ(::pipe(listo), 0);
    ASSERT_EQ(::pipe(seguir), 0);
    const QString enCurso = Informes() + QStringLiteral(".libro-00000000000000bb.tmp");
    const pid_t otra = ::fork();
    ASSERT_GE(otra, 0);
    if (otra == 0) {
        ::close(listo[0]);
        ::close(seguir[1]);
        // O_EXCL makes sure that the child creates the file itself and does not pick up an
        // existing one.
        const int archivo = ::open(QFile::encodeName(enCurso).constData(), O_RDWR | O_CREAT | O_EXCL, 0666);
        // The lock marks a temporary as being in use. It belongs to the open descriptor, so the
        // system drops it when the process ends, however that happens.
        const bool tomado = archivo >= 0 && ::flock(archivo, LOCK_EX) == 0;
        // A failure is sent as the byte 0 instead of silence, so the parent's check fails and does
        // not wait for nothing.
        char byte = tomado ? '1' : '0';
        ::write(listo[1], &byte, 1);
        ::read(seguir[0], &byte, 1);
        ::_exit(0);
    }
    ::close(listo[1]);
    ::close(seguir[0]);
    char byte = 0;
    // The parent has closed its copy of the writing end, so if the child died early this read
    // would return 0 instead of blocking.
    ASSERT_EQ(::read(listo[0], &byte, 1), 1);
    ASSERT_EQ(byte, '1');

    ASSERT_TRUE(ClsExcel().ExportarListviewVendedoresAExcel(vendedores));
    // Gone are the killed export's temporary and the one ending in aa, which nobody locks; the one
    // ending in bb is locked and stays.
    EXPECT_EQ(Archivos(), (QStringList{QStringLiteral(".libro-00000000000000bb.tmp"),
                                       QStringLiteral("Vendedores - 20-12-2026.xls")}));

    // Once that export has ended without its clean-up, the next one removes its temporary too.
    ::close(seguir[1]);
    // Closing the last writing end of seguir makes the child's read return, so it exits and its
    // lock is released. The wait guarantees that this has happened before the next export.
    ASSERT_EQ(::waitpid(otra, &estado, 0), otra);
    ::close(listo[0]);
    ASSERT_TRUE(ClsExcel().ExportarListviewVendedoresAExcel(vendedores));
    EXPECT_EQ(Archivos(), QStringList{QStringLiteral("Vendedores - 20-12-2026.xls")});
    EXPECT_TRUE(LeerLibro(Informes() + QStringLiteral("Vendedores - 20-12-2026.xls")).valido);
}

// What a link planted under the report's name points at.
enum class Destino { ArchivoDeSoloLectura, Carpeta, Nada };

// Names the parameter in failure messages in words instead of as raw bytes.
void PrintTo(Destino d, std::ostream *os)
{
    *os << (d == Destino::ArchivoDeSoloLectura ? "a read-only file" : d == Destino::Carpeta ? "a folder" : "nothing");
}

class EnlacePlantadoTest : public ExcelTest, public ::testing::WithParamInterface<Destino>
{
};

TEST_P(EnlacePlantadoTest, TheLinkIsReplacedAndItsTargetLeftAlone)
{
    // The link's target lies outside Informes, so it does not appear in Archivos().
    const QString ajeno = Carpeta() + QStringLiteral("/ajeno");
    const QFileDevice::Permissions soloLectura = QFileDevice::ReadOwner | QFileDevice::ReadUser;
    switch (GetParam()) {
    case Destino::ArchivoDeSoloLectura:
        EscribirArchivo(ajeno, "de otro");
        ASSERT_TRUE(QFile::setPermissions(ajeno, soloLectura));
        break;
    case Destino::Carpeta:
        ASSERT_TRUE(QDir().mkpath(ajeno));
        break;
    case Destino::Nada:
        break;
    }
    // Read back from the disk, so the later comparison is with the rights as the system reports
    // them. In the case without a target the value is not used.
    const QFileDevice::Permissions derechos = QFile::permissions(ajeno);
    QDir().mkpath(Informes());
    const QString ruta = Informes() + QStringLiteral("Vendedores - 20-12-2026.xls");
    // The first argument is the target and the second the link; a symbolic link may point at
    // something that does not exist.
    ASSERT_TRUE(QFile::link(ajeno, ruta));

    EXPECT_TRUE(ClsExcel().ExportarListviewVendedoresAExcel(vendedores))
        << m_mensajes.Textos().join(" | ").toStdString();
    // The report's name must now belong to a regular file: the link was replaced, not followed.
    EXPECT_FALSE(QFileInfo(ruta).isSymLink());
    EXPECT_TRUE(LeerLibro(ruta).valido);
    EXPECT_EQ(Archivos(), QStringList{QStringLiteral("Vendedores - 20-12-2026.xls")});
    switch (GetParam()) {
    case Destino::ArchivoDeSoloLectura:
        EXPECT_EQ(LeerArchivo(ajeno), QByteArray("de otro"));
        EXPECT_EQ(QFile::permissions(ajeno), derechos) << "no right changed through the link";
        break;
    case Destino::Carpeta:
        // A save that followed the link would have left something inside the folder.
        EXPECT_EQ(QDir(ajeno).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        break;
    case Destino::Nada:
        EXPECT_FALSE(QFileInfo::exists(ajeno)) << "nothing written through the link";
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Destinos, EnlacePlantadoTest,
                         ::testing::Values(Destino::ArchivoDeSoloLectura, Destino::Carpeta, Destino::Nada));

TEST_F(ExcelTest, AProgramFolderWithBlanksIsShownAsItIs)
{
    const QString conBlancos = Carpeta() + QStringLiteral("/Mi Programa");
    ASSERT_TRUE(QDir().mkpath(conBlancos));
    EstablecerCarpetaPrograma(conBlancos);
    ASSERT_TRUE(ClsExcel().ExportarListviewVendedoresAExcel(vendedores));
    // The opener receives the path with its blanks as they are, without quotes or escapes.
    EXPECT_EQ(mostradas, QStringList{conBlancos + QStringLiteral("/Informes/")});
    EXPECT_TRUE(QFileInfo::exists(conBlancos + QStringLiteral("/Informes/Vendedores - 20-12-2026.xls")));
}

// A folder that can be written on another file system than `carpeta`; empty when the machine
// has none.
QString OtroSistemaDeArchivos(const QString &carpeta)
{
    // st_dev identifies the file system a path lies on. Two paths with different values cannot be
    // joined by a plain rename, which is the situation the next test needs.
    struct stat propia = {};
    if (::stat(QFile::encodeName(carpeta).constData(), &propia) != 0)
        return QString();
    // Tried in order; the first that is a writable folder on another device is taken.
    const QString candidatas[] = {QStringLiteral("/dev/shm"), QStringLiteral("/run/user/%1").arg(::getuid()),
                                  QStringLiteral("/var/tmp"), QStringLiteral("/tmp"), QDir::homePath()};
    for (const QString &candidata : candidatas) {
        struct stat otra = {};
        if (::stat(QFile::encodeName(candidata).constData(), &otra) == 0 && otra.st_dev != propia.st_dev
            && QFileInfo(candidata).isDir() && QFileInfo(candidata).isWritable())
            return candidata;
    }
    return QString();
}

TEST_F(ExcelTest, EveryExportSavesWhenTheTemporaryFolderIsOnAnotherFileSystem)
{
    const QString otro = OtroSistemaDeArchivos(Carpeta());
    if (otro.isEmpty())
        GTEST_SKIP() << "this machine has no second file system that can be written";
    QTemporaryDir temporal(otro + QStringLiteral("/cuentacorriente-XXXXXX"));
    ASSERT_TRUE(temporal.isValid());
    // A null result means that the variable was not set, which differs from being set to nothing,
    // so the guard can restore either state.
    const QByteArray tmpdir = qgetenv("TMPDIR");
    // A scope guard and not a final statement, because a failing ASSERT returns early and TMPDIR
    // would stay changed for the tests that follow.
    const auto restaurar = qScopeGuard([&tmpdir] {
        if (tmpdir.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpdir);
    });
    qputenv("TMPDIR", QFile::encodeName(temporal.path()));
    // Confirms that the change took effect; otherwise the exports would run with the usual folder
    // and prove nothing.
    ASSERT_EQ(QDir::tempPath(), temporal.path());

    AgregarVendedorALista({QStringLiteral("Ana"), QString(), QString(), QString(), QString(), QString(), QString(),
                           QStringLiteral("2,5"), QString(), QStringLiteral("7")});
    AgregarFila(clientes, {QStringLiteral("Lopez"), QStringLiteral("Lopez S.A.")});
    AgregarMovimiento(ccorriente, {"2026-12-01", "Venta", "F-1", "100", "0", "100", "5", "3", "11"});
    AgregarCierre(ccorriente, QStringLiteral("100"), QStringLiteral("0"), QStringLiteral("100"));
    // The balances report reads the database and not the lists, so it needs a client and a
    // movement of its own.
    Movimiento(Cliente(QStringLiteral("Lopez")), 100);
    const struct
    {
        const char *archivo;
        std::function<bool()> exportar;
    } exportaciones[] = {
        {"Vendedores - 20-12-2026.xls", [this] { return ClsExcel().ExportarListviewVendedoresAExcel(vendedores); }},
        {"Clientes - NINGUNO - 20-12-2026.xls",
         [this] { return ClsExcel().ExportarListviewClienteAExcel(QStringLiteral("NINGUNO"), clientes); }},
        {"C.Corriente - Lopez - 20-12-2026.xls",
         [this] {
             return ClsExcel().ExportarListviewCCorrienteAExcel(ccorriente, QStringLiteral("NINGUNO"),
                                                                QStringLiteral("Lopez"), QStringLiteral("3"),
                                                                QStringLiteral("Todos"));
         }},
        {"C.Corriente - Total de Saldos 20-12-2026.xls", [] { return ClsExcel().ExportarSaldosDistintoDe0(); }},
    };
    QStringList escritos;
    for (const auto &e : exportaciones) {
        // Adds the file's name to any failure inside the loop, where the line number is the same
        // for all four exports.
        SCOPED_TRACE(e.archivo);
        const QString archivo = QString::fromUtf8(e.archivo);
        m_mensajes.Limpiar();
        EXPECT_TRUE(e.exportar());
        EXPECT_EQ(m_mensajes.Textos().join(QLatin1Char('|')).toStdString(), Confirmacion(archivo).toStdString());
        EXPECT_TRUE(LeerLibro(Informes() + archivo).valido);
        escritos.append(archivo);
    }
    escritos.sort();
    EXPECT_EQ(Archivos().join(QLatin1Char('|')).toStdString(), escritos.join(QLatin1Char('|')).toStdString());
    // The other file system must be left without remains of a workbook.
    EXPECT_TRUE(QDir(temporal.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

// A member to make fail, with what should already have happened by then in an export from a list.
struct PasoDelMarco
{
    const char *miembro;
    bool confirmado; // the confirmation came before the failure
    bool guardado;   // the file stands in Informes afterwards
};

void PrintTo(const PasoDelMarco &p, std::ostream *os)
{
    *os << p.miembro;
}

class PasosDelMarcoTest : public ExcelTest, public ::testing::WithParamInterface<PasoDelMarco>
{
};

TEST_P(PasosDelMarcoTest, TheFirstFailingStepEndsEveryExport)
{
    // Each list gets at least the rows that its export needs to reach the writing of cells.
    AgregarVendedorALista(
        {QStringLiteral("Ana"), {}, {}, {}, {}, {}, {}, QStringLiteral("1"), {}, QStringLiteral("2")});
    AgregarFila(clientes, {QStringLiteral("Uno")});
    AgregarCierre(ccorriente, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
    // The balances report is left out because its messages carry a step number and are covered by
    // PasosDelInformeTest.
    const std::function<bool()> exportaciones[] = {
        [&] { return ClsExcel().ExportarListviewVendedoresAExcel(vendedores); },
        [&] { return ClsExcel().ExportarListviewClienteAExcel(QStringLiteral("Ana"), clientes); },
        [&] { return ClsExcel().ExportarListviewCCorrienteAExcel(ccorriente, {}, QStringLiteral("Ana"), {}, {}); },
    };
    for (const auto &exportar : exportaciones) {
        m_mensajes.Limpiar();
        mostradas.clear();
        // The folder is only created when absent, so it is removed before each round; a folder
        // left from the round before would keep CreateFolder from being called.
        QDir(Informes()).removeRecursively();
        Fallar(QString::fromLatin1(GetParam().miembro), QStringLiteral("falla de %1").arg(GetParam().miembro));
        EXPECT_FALSE(exportar());
        const QString error = QStringLiteral("falla de %1").arg(GetParam().miembro);
        // The confirmation's file name differs between the exports, so the first text is taken as
        // it came and only its opening words are checked afterwards.
        const QStringList esperados =
            GetParam().confirmado ? QStringList{m_mensajes.Textos().value(0), error} : QStringList{error};
        EXPECT_EQ(m_mensajes.Textos(), esperados);
        if (GetParam().confirmado) {
            EXPECT_TRUE(m_mensajes.Textos().value(0).startsWith(QStringLiteral("Documento generado correctamente: '")));
        }
        EXPECT_TRUE(mostradas.isEmpty());
        // Archivos() is empty when the folder does not exist as well, so one check covers the
        // steps before and after its creation.
        EXPECT_EQ(!Archivos().isEmpty(), GetParam().guardado) << GetParam().miembro;
    }
}

// Only Quit comes after the save and the confirmation. The export still returns false then and
// does not show the folder.
INSTANTIATE_TEST_SUITE_P(
    Marco, PasosDelMarcoTest,
    ::testing::Values(PasoDelMarco{"Application", false, false}, PasoDelMarco{"Workbooks.Add", false, false},
                      PasoDelMarco{"Name", false, false}, PasoDelMarco{"Range.Value", false, false},
                      PasoDelMarco{"Font.Bold", false, false}, PasoDelMarco{"Interior.Color", false, false},
                      PasoDelMarco{"Cells.Value", false, false}, PasoDelMarco{"Columns.AutoFit", false, false},
                      PasoDelMarco{"CreateFolder", false, false}, PasoDelMarco{"SaveAs", false, false},
                      PasoDelMarco{"Quit", true, true}));

TEST_F(ExcelTest, AFailureAtTheFirstStepCreatesNoFolder)
{
    Fallar(QStringLiteral("Application"), QStringLiteral("No se puede crear el componente ActiveX"));
    EXPECT_FALSE(ClsExcel().ExportarListviewVendedoresAExcel(vendedores));
    EXPECT_EQ(m_mensajes.Textos(), QStringList{QStringLiteral("No se puede crear el componente ActiveX")});
    EXPECT_FALSE(QFileInfo::exists(Informes()));
}

TEST_F(ExcelTest, AFailedSaveKeepsTheEarlierFileByteForByte)
{
    ASSERT_TRUE(ClsExcel().ExportarListviewVendedoresAExcel(vendedores));
    const QString ruta = Informes() + QStringLiteral("Vendedores - 20-12-2026.xls");
    // The first export's bytes are the reference for the comparison after the failed one.
    const QByteArray antes = LeerArchivo(ruta);
    ASSERT_FALSE(antes.isEmpty());
    Fallar(QStringLiteral("SaveAs"), QStringLiteral("disco lleno"));
    m_mensajes.Limpiar();
    EXPECT_FALSE(ClsExcel().ExportarListviewVendedoresAExcel(vendedores));
    EXPECT_EQ(m_mensajes.Textos(), QStringList{QStringLiteral("disco lleno")});
    EXPECT_EQ(Archivos(), QStringList{QStringLiteral("Vendedores - 20-12-2026.xls")});
    EXPECT_EQ(LeerArchivo(ruta), antes);
    // mostradas is not cleared between the two exports, so it still holds the entry of the first.
    EXPECT_TRUE(mostradas.size() == 1) << "only the first export showed the folder";
}

TEST_F(ExcelTest, ATooLongTextIsCutAtTheCellsLimitBeforeACharacterThatDoesNotFit)
{
    const int limite = Excel::kLargoMaximoDeTexto;
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    struct Caso
    {
        QString texto;
        QString escrito;
    };
    const QString x(limite, u'x');
    // The limit counts UTF-16 units and the emoji takes two. After limite - 1 characters only one
    // unit is left, so the whole emoji is dropped and the text ends one short; after limite - 2 it
    // fits exactly. A ñ takes one unit and fills the last place.
    const Caso casos[] = {
        {x, x},
        {x + QStringLiteral("y"), x},
        {QString(limite - 1, u'x') + emoji + QStringLiteral("zz"), QString(limite - 1, u'x')},
        {QString(limite - 2, u'x') + emoji + QStringLiteral("zz"), QString(limite - 2, u'x') + emoji},
        {QString(limite - 1, u'x') + QStringLiteral("ñ") + emoji, QString(limite - 1, u'x') + QStringLiteral("ñ")},
    };
    for (const Caso &caso : casos)
        AgregarFila(clientes, {QStringLiteral("Uno"), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, caso.texto});
    ASSERT_TRUE(ClsExcel().ExportarListviewClienteAExcel(QStringLiteral("Ana"), clientes));
    EXPECT_EQ(m_mensajes.Textos(), QStringList{Confirmacion(QStringLiteral("Clientes - Ana - 20-12-2026.xls"))});
    const LibroLeido libro = LeerLibro(Informes() + QStringLiteral("Clientes - Ana - 20-12-2026.xls"));
    ASSERT_TRUE(libro.valido);
    for (int i = 0; i < static_cast<int>(std::size(casos)); ++i) {
        // The long texts sit in the 15th column, Nota, and the data starts in row 6.
        const QString leido = libro.Texto(LibroLeido::Ref(15, 6 + i));
        EXPECT_EQ(leido.size(), casos[i].escrito.size()) << i;
        // Compared inside EXPECT_TRUE, so that a failure prints the case's index and not thousands
        // of characters.
        EXPECT_TRUE(leido == casos[i].escrito) << i;
    }
}

TEST_F(ExcelTest, ColumnsAreAsWideAsTheirWidestText)
{
    AgregarVendedorALista({QStringLiteral("Ana"),
                           {},
                           QStringLiteral("Una dirección bastante más larga que las otras"),
                           {},
                           {},
                           {},
                           {},
                           QStringLiteral("1"),
                           {},
                           QStringLiteral("2")});
    ASSERT_TRUE(ClsExcel().ExportarListviewVendedoresAExcel(vendedores));
    const LibroLeido libro = LeerLibro(Informes() + QStringLiteral("Vendedores - 20-12-2026.xls"));
    ASSERT_TRUE(libro.valido);
    for (int c = 1; c <= 10; ++c)
        EXPECT_GT(libro.anchos.value(c), 0) << c;
    // Column C holds the long address, while column D has just its heading Mail.
    EXPECT_GT(libro.anchos.value(3), libro.anchos.value(4));
    // The text has 46 characters, so the width must reach at least 46 * 0.8 = 36.8 units; the
    // factor leaves room for proportional letters that are narrower than a digit.
    EXPECT_GE(libro.anchos.value(3), QStringLiteral("Una dirección bastante más larga que las otras").size() * 0.8);
    // The title in bold Verdana makes column A wider than its plain data.
    Excel::Estilo titulo;
    // Repeats the heading style's font, so that the width can be worked out here with the same
    // function and compared with the file.
    titulo.tamanoFuente = 10;
    titulo.negrita = true;
    titulo.nombreFuente = QStringLiteral("Verdana");
    // The file keeps the width with the cell's margins (5 pixels of a 7-pixel digit).
    EXPECT_NEAR(libro.anchos.value(1), Excel::AnchoParaTexto(QStringLiteral("Listado de Vendedores"), titulo) + 5.0 / 7,
                0.1);
    EXPECT_GT(Excel::AnchoParaTexto(QStringLiteral("Listado"), titulo),
              Excel::AnchoParaTexto(QStringLiteral("Listado"), Excel::Estilo()));
}

// ---- The workbook layer on its own

class LibroTest : public ::testing::Test
{
protected:
    // Each test has a folder of its own, which is removed with its contents when the test ends.
    QTemporaryDir carpeta;
    QString Ruta() const { return carpeta.path() + QStringLiteral("/libro.xlsx"); }
};

TEST_F(LibroTest, RefusesBadReferencesAndSheetNames)
{
    Excel::Application aplicacion;
    Excel::Workbook &libro = aplicacion.Workbooks().Add();
    Excel::Worksheet &hoja = libro.Worksheets().Add();
    // A sheet that has not been named yet gets a default name with its number.
    EXPECT_EQ(hoja.Name(), QStringLiteral("Hoja1"));
    EXPECT_THROW(hoja.Range(QStringLiteral("A0"), QStringLiteral("A1")), AppError);
    EXPECT_THROW(hoja.Range(QStringLiteral("1A"), QStringLiteral("A1")), AppError);
    // XFD is the last column of a sheet, number 16384, so XFE lies one beyond it. Rows and columns
    // count from 1, which is why A0 and Cells(0, 1) fail as well.
    EXPECT_THROW(hoja.Range(QStringLiteral("XFE1"), QStringLiteral("A1")), AppError);
    EXPECT_THROW(hoja.Cells(0, 1), AppError);
    EXPECT_THROW(hoja.Columns(QStringLiteral("H1")), AppError);
    EXPECT_THROW(hoja.SetName(QStringLiteral("a/b")), AppError);
    // A sheet name may have 31 characters at most, and this one has 32.
    EXPECT_THROW(hoja.SetName(QString(32, u'x')), AppError);
    Excel::Worksheet &otra = libro.Worksheets().Add();
    // Sheet names are unique without regard to letter case, so HOJA1 clashes with the first
    // sheet's Hoja1.
    EXPECT_THROW(otra.SetName(QStringLiteral("HOJA1")), AppError);
    EXPECT_THROW(aplicacion.Workbooks().Item(2), AppError);
    aplicacion.Quit();
    // After Quit the application object refuses further use instead of starting again.
    EXPECT_THROW(aplicacion.Workbooks(), AppError);
}

TEST_F(LibroTest, ColoursKeepRedInTheLowByte)
{
    Excel::Application aplicacion;
    Excel::Workbook &libro = aplicacion.Workbooks().Add();
    Excel::Worksheet &hoja = libro.Worksheets().Add();
    hoja.SetName(QStringLiteral("Colores"));
    hoja.Range(QStringLiteral("A1"), QStringLiteral("B2")).SetValue(QStringLiteral("x"));
    // 255 is 0x0000FF. Red is the low byte, so the file, which writes alpha, red, green and blue,
    // shows FFFF0000.
    hoja.Range(QStringLiteral("A1"), QStringLiteral("A1")).Font().SetColor(255);
    // 16711680 is 0xFF0000, which puts 255 in the high byte, blue, and gives FF0000FF in the file.
    hoja.Range(QStringLiteral("B2"), QStringLiteral("B2")).Interior().SetColor(16711680);
    hoja.Cells(3, 1).SetValue(42.5);
    // A truth value keeps its own cell type, b, and is not stored as a number or a text.
    hoja.Cells(3, 2).SetValue(true);
    libro.SaveAs(Ruta());
    const LibroLeido leido = LeerLibro(Ruta());
    ASSERT_TRUE(leido.valido);
    EXPECT_EQ(leido.hojas, QStringList{QStringLiteral("Colores")});
    EXPECT_EQ(leido.Texto("B1"), QStringLiteral("x")) << "a range value fills every cell";
    EXPECT_EQ(leido.Estilo("A1").colorFuente, QStringLiteral("FFFF0000"));
    EXPECT_EQ(leido.Estilo("B2").relleno, QStringLiteral("FF0000FF"));
    EXPECT_EQ(leido.Texto("A3"), QStringLiteral("42.5"));
    EXPECT_EQ(leido.Tipo("B3"), QStringLiteral("b"));

    // A second save replaces the file with the whole new workbook; a folder is never replaced.
    hoja.Cells(3, 1).SetValue(QStringLiteral("otra vez"));
    // The workbook stays usable after a save, so it can be changed and saved again under the same
    // name.
    libro.SaveAs(Ruta());
    EXPECT_EQ(LeerLibro(Ruta()).Texto("A3"), QStringLiteral("otra vez"));
    const QString carpetaDeEseNombre = carpeta.path() + QStringLiteral("/carpeta.xlsx");
    ASSERT_TRUE(QDir().mkdir(carpetaDeEseNombre));
    EXPECT_THROW(libro.SaveAs(carpetaDeEseNombre), AppError);
    // Hidden entries are listed too, so the failed save onto the folder must have cleared away its
    // temporary.
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("carpeta.xlsx"), QStringLiteral("libro.xlsx")}));
}

} // namespace

namespace {

TEST_F(ExcelTest, AFileBrowserThatCannotStartIsReportedAfterTheSave)
{
    // Replaces the fixture's recorder with an opener whose first function reports that it could
    // not start the browser.
    EstablecerAbridor({[](const QString &) { return false; }, [](const QString &) {}});
    // The result is false although the file was saved and confirmed: it stands for the whole run,
    // showing the folder included.
    EXPECT_FALSE(ClsExcel().ExportarListviewVendedoresAExcel(vendedores));
    ASSERT_EQ(m_mensajes.Textos().size(), 2);
    EXPECT_EQ(m_mensajes.Textos().value(0), Confirmacion(QStringLiteral("Vendedores - 20-12-2026.xls")));
    EXPECT_TRUE(m_mensajes.Textos().value(1).startsWith(QStringLiteral("No se pudo abrir el explorador")))
        << m_mensajes.Textos().value(1).toStdString();
    EXPECT_EQ(Archivos(), QStringList{QStringLiteral("Vendedores - 20-12-2026.xls")}) << "the file stays saved";
}

} // namespace
