// Spanish names as the stores order, find and compare them, on a real database file.

#include "ClsCCorriente.h"
#include "ClsConceptos.h"
#include "ClsFichaCliente.h"
#include "ClsVendedores.h"
#include "DropDown.h"
#include "ListView.h"
#include "ModConexion.h"
#include "Nombres.h"
#include "TestSupport.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

// The separator is a comma followed by a space, so no name in a test may hold that pair. An empty
// text gives a list with one empty entry, not an empty list, which matters where a test expects no
// rows at all.
QStringList Partir(const char *nombres)
{
    return QString::fromUtf8(nombres).split(QStringLiteral(", "));
}

// Rows of a ListView are numbered from 1, so the loop runs up to and including Count().
QStringList Nombres(const ListView &lista)
{
    QStringList nombres;
    for (int f = 1; f <= lista.Count(); ++f)
        nombres.append(lista.ItemText(f));
    return nombres;
}

// Unlike the rows of a ListView, these entries count from 0 and end one short of ListCount().
QStringList Entradas(const DropDown &combo)
{
    QStringList entradas;
    for (int i = 0; i < combo.ListCount(); ++i)
        entradas.append(combo.List(i));
    return entradas;
}

// The clients of one salesperson as the issue measured them, in the order they were typed.
const char *const kClientesAlAzar = "Zapata, Ñandú, Úrsula, Álvarez, Oviedo, Abril, Nuñez, Ugarte, Ávila";
// By plain character codes Álvarez, Ávila, Ñandú and Úrsula would all come after Zapata. Here the
// accent does not move a name away from its base letter, so Álvarez stands between Abril and
// Ávila, while Ñ comes after the whole of N: Nuñez, then Ñandú.
const char *const kClientesEnOrden = "Abril, Álvarez, Ávila, Nuñez, Ñandú, Oviedo, Ugarte, Úrsula, Zapata";

class NombresTest : public BaseDePrueba
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, because AgregarVendedor below already needs the database.
        BaseDePrueba::SetUp();
        for (int c = 0; c < 16; ++c)
            lista.AddColumn(QStringLiteral("C%1").arg(c), 1000);
        vendedor = AgregarVendedor(QStringLiteral("Laura"));
    }
    void TearDown() override
    {
        // Checked before the base teardown runs, so that what is seen is the state the test's own
        // operations left.
        EXPECT_EQ(Registros().State(), adStateClosed) << "every operation closes the shared result set";
        BaseDePrueba::TearDown();
    }

    // Returns the new salesperson's key, read back as the highest one in the table. That holds as
    // long as a new row gets a higher key than those already there.
    qint32 AgregarVendedor(const QString &nombre)
    {
        Ejecutar(QStringLiteral("insert into Vendedores (Nombre, CI, Direccion, Mail, Telefono1, Telefono2, Celular, "
                                "PorcentajeComision, Nota) values (?, '', '', '', '', '', '', 0, '')"),
                 {nombre});
        return Valor(QStringLiteral("select max(IdVendedor) from Vendedores")).toInt();
    }
    // The clients all belong to the fixture's salesperson and are inserted in the order given, so
    // a list that comes back in another order was sorted by the code under test.
    void AgregarClientes(const QStringList &nombres)
    {
        for (const QString &nombre : nombres)
            Ejecutar(QStringLiteral("insert into Cliente (IdVendedor, Nombre, Razon_Social) values (?, ?, '')"),
                     {vendedor, nombre});
    }

    // Tests load this list several times over. Each load is expected to replace the rows of the
    // one before, not to add to them.
    ListView lista;
    qint32 vendedor = 0;
};

TEST_F(NombresTest, ClientsListAndDropDownAreInSpanishOrderAndTheHeaderSortAgrees)
{
    AgregarClientes(Partir(kClientesAlAzar));
    DatosClientes().CargarClientes(vendedor, lista);
    EXPECT_EQ(Nombres(lista), Partir(kClientesEnOrden));
    DropDown combo;
    DatosCuentaCorriente().CargarClienteEnCombo(vendedor, combo);
    EXPECT_EQ(Entradas(combo), Partir(kClientesEnOrden));

    // A click on the name's header sorts the same way, and back.
    lista.SetSortKey(0);
    lista.SetSortOrder(Qt::AscendingOrder);
    lista.SetSorted(true);
    // The rows already stood in this order, so this pass shows that the header sort agrees with
    // the store. The descending pass below is the one that shows the sort moves rows.
    EXPECT_EQ(Nombres(lista), Partir(kClientesEnOrden));
    lista.SetSortOrder(Qt::DescendingOrder);
    // An exact reversal can be expected because no two of the nine names compare as equal; ties
    // would leave the order within them open.
    QStringList alReves = Partir(kClientesEnOrden);
    std::reverse(alReves.begin(), alReves.end());
    EXPECT_EQ(Nombres(lista), alReves);
}

TEST_F(NombresTest, NamesThatDifferOnlyInAccentsOrCaseStandTogetherInOneOrder)
{
    // Names equal but for their accents follow them; equal but for the letter case, they keep
    // the store's order, which the header sort keeps too.
    AgregarClientes(Partir("Ávila, álvarez, Alvarez, Avila, ALVAREZ, Álvarez"));
    DatosClientes().CargarClientes(vendedor, lista);
    const QStringList guardado = Nombres(lista);
    // The slices below take rows 0-1, 2-3 and 4-5, so they mean something only with all six names
    // present.
    ASSERT_EQ(guardado.size(), 6);
    // Alvarez and ALVAREZ differ only in case and may come in either order. A slice of two that
    // contains both fixes the pair without fixing which is first.
    const QStringList sinAcento = guardado.mid(0, 2);
    EXPECT_TRUE(sinAcento.contains(QStringLiteral("Alvarez")) && sinAcento.contains(QStringLiteral("ALVAREZ")))
        << guardado.join(QStringLiteral(", ")).toStdString();
    const QStringList conAcento = guardado.mid(2, 2);
    EXPECT_TRUE(conAcento.contains(QStringLiteral("álvarez")) && conAcento.contains(QStringLiteral("Álvarez")))
        << guardado.join(QStringLiteral(", ")).toStdString();
    // These two differ by an accent, so their order is settled: the plain form comes first.
    EXPECT_EQ(guardado.mid(4), Partir("Avila, Ávila"));
    lista.SetSorted(true);
    // Rows that compare as equal must keep their places. A sort that is not stable could swap
    // Alvarez and ALVAREZ and fail here.
    EXPECT_EQ(Nombres(lista), guardado);
}

TEST_F(NombresTest, SalespeopleAndConceptsAreInSpanishOrder)
{
    // Laura is removed so that the expected lists hold just the three names added here and
    // NINGUNO, which a new database already contains.
    Ejecutar(QStringLiteral("delete from Vendedores where IdVendedor = ?"), {vendedor});
    for (const char *nombre : {"Zoe", "Ángela", "Bruno"})
        AgregarVendedor(QString::fromUtf8(nombre));
    const QStringList vendedores = Partir("Ángela, Bruno, NINGUNO, Zoe");
    DatosVendedores().CargarVendedores(lista);
    EXPECT_EQ(Nombres(lista), vendedores);
    DropDown combo;
    DatosVendedores().CargarVendedoresEnCombo(combo);
    EXPECT_EQ(Entradas(combo), vendedores);

    for (const char *nombre : {"Venta", "Ñapa", "Égida", "Nota", "ajuste"})
        Ejecutar(QStringLiteral("insert into Conceptos (Nombre, Comision) values (?, 0)"), {QString::fromUtf8(nombre)});
    // The lower-case ajuste comes first although its character code is higher than that of V, and
    // Ñapa follows Nota.
    const QStringList conceptos = Partir("ajuste, Égida, Nota, Ñapa, Venta");
    ListView listaConceptos;
    for (int c = 0; c < 3; ++c)
        listaConceptos.AddColumn(QStringLiteral("C%1").arg(c), 1000);
    DatosConceptos().CargarConceptosEnListView(listaConceptos);
    EXPECT_EQ(Nombres(listaConceptos), conceptos);
    // The combo still holds the salespeople from above; the comparison that follows also proves
    // that loading empties it first.
    DatosConceptos().CargarConceptosEnCombo(combo);
    EXPECT_EQ(Entradas(combo), conceptos);
}

TEST_F(NombresTest, QuickSearchIgnoresLetterCaseAndAccents)
{
    AgregarClientes(Partir("Álvarez, Pérez, Ñandú, Nandino, Alba, Ávila"));
    // Laura is renamed, so the salespeople to be searched are Ñandú, Nandino, Álvarez and NINGUNO.
    Ejecutar(QStringLiteral("update Vendedores set Nombre = ? where IdVendedor = ?"),
             {QStringLiteral("Ñandú"), vendedor});
    AgregarVendedor(QStringLiteral("Nandino"));
    AgregarVendedor(QStringLiteral("Álvarez"));
    struct Caso
    {
        const char *tecleado;
        const char *clientes; // as listed
        const char *vendedores;
    };
    // Text without wildcards matches the start of a name: "a" finds Alba, Álvarez and Ávila, but
    // not Nandino or Ñandú, which hold an a further on. "%ez" lets anything precede the ending, so
    // Pérez is found too.
    const Caso casos[] = {
        {"álv", "Álvarez", "Álvarez"},
        {"ALV", "Álvarez", "Álvarez"},
        {"alv", "Álvarez", "Álvarez"},
        {"ÁLV", "Álvarez", "Álvarez"},
        {"perez", "Pérez", ""},
        {"PEREZ", "Pérez", ""},
        {"ñan", "Ñandú", "Ñandú"},
        {"ÑAN", "Ñandú", "Ñandú"},
        // Ñ is a letter of its own, not an N with an accent.
        {"nan", "Nandino", "Nandino"},
        {"ñandu", "Ñandú", "Ñandú"},
        {"a", "Alba, Álvarez, Ávila", "Álvarez"},
        // The user's own wildcards still count.
        {"%ez", "Álvarez, Pérez", "Álvarez"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tecleado);
        const QString tecleado = QString::fromUtf8(c.tecleado);
        DatosClientes().BusquedaRapidaCargarClientes(vendedor, tecleado, lista);
        // The rows are joined into one text, so that a search without results equals the empty
        // text of the table. Splitting the expected text instead would give one empty name.
        EXPECT_EQ(Nombres(lista).join(QStringLiteral(", ")), QString::fromUtf8(c.clientes));
        DatosVendedores().BusquedaRapidaCargarVendedores(tecleado, lista);
        EXPECT_EQ(Nombres(lista).join(QStringLiteral(", ")), QString::fromUtf8(c.vendedores));
    }
    // Searches that find nothing, such as "perez" among the salespeople, must not show a message
    // either.
    EXPECT_EQ(m_mensajes.Textos(), QStringList());
}

TEST_F(NombresTest, NameTestsIgnoreTheCaseOfEveryLetterButNotTheAccents)
{
    AgregarClientes(Partir("Ñandú, Pérez, Strauß"));
    Ejecutar(QStringLiteral("insert into Conceptos (Nombre, Comision) values (?, 1)"), {QStringLiteral("Débito Ñ")});
    struct Caso
    {
        const char *nombre;
        bool existe;
    };
    // Case is compared by full folding, in which ß equals ss, so STRAUSS finds Strauß. The whole
    // name has to match: a trailing space or a missing last letter makes it another name.
    const Caso clientes[] = {
        {"Ñandú", true},   {"ÑANDÚ", true},   {"ñandú", true}, {"ñANDú", true},  {"Ñandu", false},
        {"Nandú", false},  {"PÉREZ", true},   {"pérez", true}, {"Perez", false}, {"PEREZ", false},
        {"STRAUSS", true}, {"Ñandú ", false}, {"Ñand", false},
    };
    for (const Caso &c : clientes)
        EXPECT_EQ(DatosCuentaCorriente().ExisteCliente(QString::fromUtf8(c.nombre)), c.existe) << c.nombre;
    // For concepts the field existe holds the expected return value, which has the opposite sense:
    // NoDuplicarNombreConcepto gives true when the name is still free. "DÉBITO ñ" is taken by
    // "Débito Ñ" and gives false; "Debito Ñ" lacks the accent and gives true.
    const Caso conceptos[] = {
        {"Débito Ñ", false}, {"DÉBITO ñ", false}, {"débito ñ", false}, {"Debito Ñ", true}, {"Débito N", true}};
    for (const Caso &c : conceptos)
        EXPECT_EQ(DatosConceptos().NoDuplicarNombreConcepto(QString::fromUtf8(c.nombre)), c.existe) << c.nombre;
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(NombresTest, TheFileStaysOneThatTheSqliteToolReadsAndWrites)
{
    const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    ASSERT_FALSE(sqlite3.isEmpty()) << "the install step installs the sqlite3 tool";
    AgregarClientes(Partir("Úrsula, Abril"));
    DatosClientes().CargarClientes(vendedor, lista);
    ASSERT_EQ(Nombres(lista), Partir("Abril, Úrsula"));

    // While the program holds its connection, the tool writes a row, sorts with its own rules
    // and finds nothing of the program's in the schema.
    QProcess herramienta;
    // The arguments go straight to the tool without a shell, so the SQL needs no further quoting.
    // Only %1 is a place marker for arg(); the % signs of the like patterns are followed by a
    // letter or a quote and stay as they are.
    herramienta.start(
        sqlite3, {ArchivoBase(), QStringLiteral("insert into Cliente (IdVendedor, Nombre, Razon_Social) values (%1, "
                                                "'Ñandú', ''); update Cliente set Razon_Social = 'x' where Nombre = "
                                                "'Abril'; select Nombre from Cliente order by Nombre; "
                                                "select count(*) from sqlite_master where sql like '%Espanol%' or "
                                                "sql like '%SinMayusculas%' or sql like '%Plegado%'; "
                                                "pragma integrity_check;")
                                     .arg(vendedor)});
    ASSERT_TRUE(herramienta.waitForFinished());
    EXPECT_EQ(herramienta.exitCode(), 0) << herramienta.readAllStandardError().toStdString();
    // The tool prints one value per line: the three names, then 0 for the schema count and ok from
    // the integrity check. Its byte order happens to agree with the Spanish one for these names,
    // since Ñ has a lower code than Ú.
    EXPECT_EQ(QString::fromUtf8(herramienta.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              Partir("Abril, Ñandú, Úrsula, 0, ok"));

    DatosClientes().CargarClientes(vendedor, lista);
    EXPECT_EQ(Nombres(lista), Partir("Abril, Ñandú, Úrsula"));
    // Row 1 is Abril, and the x is the Razon_Social the tool wrote, so its update reaches the
    // program's open connection.
    EXPECT_EQ(lista.SubItem(1, 1), QStringLiteral("x"));
    DatosClientes().BusquedaRapidaCargarClientes(vendedor, QStringLiteral("ÑAN"), lista);
    EXPECT_EQ(Nombres(lista), QStringList{QStringLiteral("Ñandú")});
}

TEST(CompararNombres, SpanishOrderWithEnieAfterN)
{
    // Neighbours show one rule or another: "a" before the longer Abril, Alvarez before Álvarez
    // when only the accent differs, NINGUNO between Nandu and Nuñez whatever its case, and Ñandú
    // after the last N.
    const char *const enOrden[] = {"a",       "Abril", "Alvarez", "Álvarez", "Ávila",  "Bruno",    "Nandu",
                                   "NINGUNO", "Nuñez", "Nuñoz",   "Ñandú",   "Oviedo", "pingüino", "Zapata"};
    // Comparing the 13 neighbouring pairs is enough to fix the order of the 14 names; i + 1 keeps
    // the second index inside the array.
    for (size_t i = 0; i + 1 < std::size(enOrden); ++i)
        EXPECT_LT(CompararNombres(QString::fromUtf8(enOrden[i]), QString::fromUtf8(enOrden[i + 1])), 0)
            << enOrden[i] << " < " << enOrden[i + 1];
    EXPECT_EQ(CompararNombres(QStringLiteral("ñandú"), QStringLiteral("ÑANDÚ")), 0);
    EXPECT_TRUE(MismoNombre(QStringLiteral("ÑANDÚ"), QStringLiteral("ñandú")));
    EXPECT_FALSE(MismoNombre(QStringLiteral("Perez"), QStringLiteral("Pérez")));
    // The folding for searches drops the accents and the diaeresis but keeps ñ, which is why "nan"
    // does not find Ñandú.
    EXPECT_EQ(PlegarParaBuscar(QStringLiteral("ÁLVAREZ Ñandú pingüino")), QStringLiteral("alvarez ñandu pinguino"));
}

} // namespace
