/*
 * Runs the concept store behind DatosConceptos() against a database table and checks three
 * outcomes: what lands in a list view and a combo, what the user is told, and what the table holds
 * afterwards. Most tests prepare rows with direct SQL, so that a fault in the store's own writes
 * cannot hide one in its reads. Queries go through one shared result set, Registros(), and many
 * tests end by checking that it is closed, because one left open makes a later query fail.
 * Failures surface as a false or conflict result plus a recorded message, except in the
 * duplicate-name check, which stays silent.
 */
#include "Almacenes.h"
#include "ClsConceptos.h"
#include "DropDown.h"
#include "ListView.h"
#include "ModConexion.h"
#include "TestSupport.h"

namespace {

// Message expected when a null column is read where a value is required. Tests compare it whole,
// so one changed letter fails them.
const QString kNulo = QStringLiteral("Uso no válido de Null");

// GoogleTest builds a new fixture for each test, so both widgets start without rows, and a test
// that needs old content must call LlenarListaVieja itself.
class ConceptosTest : public BaseDePrueba
{
protected:
    // The column order fixes what the tests read back: the name is the item text, the commission
    // is subitem 1 and the key is subitem 2. The key column has width 0, so it takes no room on
    // screen yet can still be read.
    void SetUp() override
    {
        BaseDePrueba::SetUp();
        lista.AddColumn(QStringLiteral("Conceptos Guardados"), 4800);
        lista.AddColumn(QStringLiteral("Comisión"), 1440);
        lista.AddColumn(QStringLiteral("IdConcepto"), 0);
    }

    // Adds a row without going through GuardarConcepto and returns its key. The key is read back
    // as the highest one in the table, which holds only while new rows get increasing keys.
    qint32 Insertar(const QString &nombre, int comision)
    {
        Ejecutar(QStringLiteral("insert into Conceptos (Nombre, Comision) values (?, ?)"), {nombre, comision});
        return Valor(QStringLiteral("select max(IdConcepto) from Conceptos")).toInt();
    }

    // Finds a key by name, bound as a parameter so that quotes need no escaping. Tests that go on
    // to use the key first assert that it is above 0, since a result without a number converts to
    // 0.
    qint32 IdDe(const QString &nombre)
    {
        return Valor(QStringLiteral("select IdConcepto from Conceptos where Nombre = ?"), {nombre}).toInt();
    }

    // A table without the schema's rules, so that empty values can be stored.
    void TablaSinReglas()
    {
        Ejecutar(QStringLiteral("drop table Conceptos"));
        // The key is a plain integer here: as an SQLite integer primary key, a null would be
        // replaced by a generated number and no unreadable key could be stored. The nocase
        // collation stays, so names still sort and match without regard to letter case.
        Ejecutar(QStringLiteral("create table Conceptos (IdConcepto integer, Nombre text collate nocase, "
                                "Comision integer)"));
    }

    // Puts one recognisable row, "Viejo" with key 99, in both widgets. A later check can then tell
    // a widget that was emptied from one that was never touched.
    void LlenarListaVieja()
    {
        lista.Clear();
        const int fila = lista.AddItem(QStringLiteral("Viejo"));
        lista.SetSubItem(fila, 1, QStringLiteral("Si"));
        lista.SetSubItem(fila, 2, QStringLiteral("99"));
        combo.Clear();
        combo.AddItem(QStringLiteral("Viejo"));
        combo.SetItemData(0, 99);
    }

    // Returns name, commission and key, in that order, for a row counted from 1.
    QStringList Fila(int fila) const { return {lista.ItemText(fila), lista.SubItem(fila, 1), lista.SubItem(fila, 2)}; }

    QStringList Nombres() const
    {
        QStringList nombres;
        // List view rows run from 1 to Count() inclusive, unlike the combo, whose entries start at
        // 0.
        for (int f = 1; f <= lista.Count(); ++f)
            nombres.append(lista.ItemText(f));
        return nombres;
    }

    QStringList Entradas() const
    {
        QStringList entradas;
        for (int i = 0; i < combo.ListCount(); ++i)
            entradas.append(combo.List(i));
        return entradas;
    }

    ListView lista;
    DropDown combo;
};

TEST_F(ConceptosTest, EmptyTableLeavesBothListsEmptyWithoutMessage)
{
    // Without an old row, the zero counts below would also pass if the fills did nothing.
    LlenarListaVieja();
    DatosConceptos().CargarConceptosEnListView(lista);
    DatosConceptos().CargarConceptosEnCombo(combo);
    EXPECT_EQ(lista.Count(), 0);
    EXPECT_EQ(combo.ListCount(), 0);
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
    // A query that yields no rows must still be closed by the fill that opened it.
    EXPECT_EQ(Registros().State(), adStateClosed);
}

TEST_F(ConceptosTest, ListViewShowsNameCommissionAndKeyOrderedByName)
{
    // Inserted against alphabetical order: Venta gets the first key but must appear in row 2, so
    // insertion order cannot pass. The stored 1 must show as "Si" and the 0 as "No".
    const qint32 venta = Insertar(QStringLiteral("Venta"), 1);
    const qint32 cobro = Insertar(QStringLiteral("Cobro"), 0);
    LlenarListaVieja();

    DatosConceptos().CargarConceptosEnListView(lista);

    ASSERT_EQ(lista.Count(), 2);
    EXPECT_EQ(Fila(1), QStringList({QStringLiteral("Cobro"), QStringLiteral("No"), QString::number(cobro)}));
    EXPECT_EQ(Fila(2), QStringList({QStringLiteral("Venta"), QStringLiteral("Si"), QString::number(venta)}));
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
    EXPECT_EQ(Registros().State(), adStateClosed);
}

TEST_F(ConceptosTest, ComboGetsNamesInOrderWithKeysAndNoSelection)
{
    const qint32 venta = Insertar(QStringLiteral("Venta"), 1);
    const qint32 cobro = Insertar(QStringLiteral("Cobro"), 0);
    LlenarListaVieja();
    int clicks = 0;
    // Connected after the old entry is in place, so only signals raised by the fill itself are
    // counted. Filling must not look like a choice made by the user.
    QObject::connect(&combo, &DropDown::Click, [&] { ++clicks; });

    DatosConceptos().CargarConceptosEnCombo(combo);

    EXPECT_EQ(Entradas(), QStringList({QStringLiteral("Cobro"), QStringLiteral("Venta")}));
    // The key must travel with its name: index 0 holds Cobro's key although Cobro was inserted
    // second.
    EXPECT_EQ(combo.ItemData(0), cobro);
    EXPECT_EQ(combo.ItemData(1), venta);
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(combo.Text(), QString());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Registros().State(), adStateClosed);
}

TEST_F(ConceptosTest, NamesSortWithoutRegardToLetterCase)
{
    // fromUtf8 is needed for the accented letter in "Bonificación"; a Latin-1 conversion would
    // garble it.
    for (const char *nombre : {"venta", "Anticipo", "cobro", "Bonificación"})
        Insertar(QString::fromUtf8(nombre), 0);
    DatosConceptos().CargarConceptosEnListView(lista);
    DatosConceptos().CargarConceptosEnCombo(combo);
    const QStringList esperado = {QStringLiteral("Anticipo"), QStringLiteral("Bonificación"), QStringLiteral("cobro"),
                                  QStringLiteral("venta")};
    EXPECT_EQ(Nombres(), esperado);
    EXPECT_EQ(Entradas(), esperado);
}

TEST_F(ConceptosTest, QuotesAndWildcardsInNamesAreShownAsStored)
{
    const QStringList nombres = {QStringLiteral("D'Angelo"), QStringLiteral("Pago \"contado\""),
                                 QStringLiteral("100% _neto"), QStringLiteral("x'); drop table Conceptos; --")};
    for (const QString &n : nombres)
        Insertar(n, 1);
    DatosConceptos().CargarConceptosEnListView(lista);
    // The expected order is computed with a comparison that ignores case, as the column does,
    // which gives "100% _neto", "D'Angelo", the "Pago" name and then the one starting with x.
    QStringList esperado = nombres;
    std::sort(esperado.begin(), esperado.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(Nombres(), esperado);
}

TEST_F(ConceptosTest, FailedQueryKeepsOldRowsAndShowsTheDescription)
{
    Insertar(QStringLiteral("Venta"), 1);
    LlenarListaVieja();
    // Dropped after the widgets are filled, so the query itself fails. Both must keep "Viejo",
    // which means a fill may clear its widget only once its query has succeeded.
    Ejecutar(QStringLiteral("drop table Conceptos"));

    DatosConceptos().CargarConceptosEnListView(lista);
    DatosConceptos().CargarConceptosEnCombo(combo);

    // Two messages, one for each fill: the failure of the first does not stop or silence the
    // second.
    ASSERT_EQ(m_mensajes.Mensajes().size(), 2);
    for (const MensajeMostrado &m : m_mensajes.Mensajes()) {
        EXPECT_TRUE(m.texto.contains(QStringLiteral("No existe la tabla"), Qt::CaseInsensitive))
            << m.texto.toStdString();
        EXPECT_EQ(m.botones, Botones::OK);
        EXPECT_EQ(m.icono, Icono::Informacion);
    }
    ASSERT_EQ(lista.Count(), 1);
    EXPECT_EQ(Fila(1), QStringList({QStringLiteral("Viejo"), QStringLiteral("Si"), QStringLiteral("99")}));
    EXPECT_EQ(Entradas(), QStringList({QStringLiteral("Viejo")}));
    EXPECT_EQ(combo.ItemData(0), 99);
    EXPECT_EQ(Registros().State(), adStateClosed);
}

TEST_F(ConceptosTest, UnreadableKeyStopsTheFillKeepingEarlierRows)
{
    TablaSinReglas();
    // Sorted by name, the null key comes second: Anticipo is added, Bonificación stops the fill,
    // and Cobro is not reached even though its row is good.
    Ejecutar(QStringLiteral("insert into Conceptos values (1, 'Anticipo', 1), (null, 'Bonificación', 0), "
                            "(3, 'Cobro', 0)"));
    LlenarListaVieja();

    DatosConceptos().CargarConceptosEnListView(lista);
    DatosConceptos().CargarConceptosEnCombo(combo);

    EXPECT_EQ(m_mensajes.Textos(), QStringList({kNulo, kNulo}));
    // One row means two things: "Viejo" was cleared before filling, and the row with the
    // unreadable key left no half-filled line behind.
    ASSERT_EQ(lista.Count(), 1);
    EXPECT_EQ(Fila(1), QStringList({QStringLiteral("Anticipo"), QStringLiteral("Si"), QStringLiteral("1")}));
    EXPECT_EQ(Entradas(), QStringList({QStringLiteral("Anticipo")}));
    EXPECT_EQ(combo.ItemData(0), 1);
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(Registros().State(), adStateClosed);
}

TEST_F(ConceptosTest, UnreadableNameStopsTheFillAfterTheListWasEmptied)
{
    TablaSinReglas();
    // An empty name sorts first.
    Ejecutar(QStringLiteral("insert into Conceptos values (1, 'Anticipo', 1), (2, null, 0)"));
    LlenarListaVieja();

    DatosConceptos().CargarConceptosEnListView(lista);
    DatosConceptos().CargarConceptosEnCombo(combo);

    EXPECT_EQ(m_mensajes.Textos(), QStringList({kNulo, kNulo}));
    // Anticipo is missing too, because the null name sorts ahead of it and stops the fill at the
    // first row. The old row is also gone, since by then the query had succeeded and the list had
    // been cleared.
    EXPECT_EQ(lista.Count(), 0);
    EXPECT_EQ(combo.ListCount(), 0);
    EXPECT_EQ(Registros().State(), adStateClosed);
}

TEST_F(ConceptosTest, EmptyCommissionShowsNoInTheList)
{
    TablaSinReglas();
    // A null commission counts as "No" in the list, without a message. LlevaComision treats the
    // same null as an error, so the two readings must not be merged.
    Ejecutar(QStringLiteral("insert into Conceptos values (7, 'Ajuste', null)"));
    DatosConceptos().CargarConceptosEnListView(lista);
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
    ASSERT_EQ(lista.Count(), 1);
    EXPECT_EQ(Fila(1), QStringList({QStringLiteral("Ajuste"), QStringLiteral("No"), QStringLiteral("7")}));
}

TEST_F(ConceptosTest, LlevaComisionReadsTheFlag)
{
    const qint32 venta = Insertar(QStringLiteral("Venta"), 1);
    const qint32 cobro = Insertar(QStringLiteral("Cobro"), 0);
    EXPECT_TRUE(DatosConceptos().LlevaComision(venta));
    EXPECT_FALSE(DatosConceptos().LlevaComision(cobro));
    // LlevaComision also returns false when it fails, so the absence of messages is what shows
    // that Cobro's false is a real answer.
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
    EXPECT_EQ(Registros().State(), adStateClosed);
}

TEST_F(ConceptosTest, LlevaComisionOnADeletedKeyShowsTheErrorAndLeavesTheResultSetClosed)
{
    const qint32 venta = Insertar(QStringLiteral("Venta"), 1);
    // Leaves a key that was valid but now matches no row: the query opens normally and the failure
    // comes from reading a record that is not there.
    Ejecutar(QStringLiteral("delete from Conceptos"));

    EXPECT_FALSE(DatosConceptos().LlevaComision(venta));
    ASSERT_EQ(m_mensajes.Mensajes().size(), 1);
    EXPECT_EQ(m_mensajes.Mensajes().first().texto,
              QStringLiteral("BOF o EOF es True, o el actual registro se eliminó."));
    EXPECT_EQ(m_mensajes.Mensajes().first().icono, Icono::Informacion);
    EXPECT_EQ(Registros().State(), adStateClosed);

    // The next query opens as usual.
    const qint32 cobro = Insertar(QStringLiteral("Cobro"), 1);
    // Would fail if the earlier error had left the shared result set open. The message count
    // staying at 1 shows that this call added none.
    EXPECT_TRUE(DatosConceptos().LlevaComision(cobro));
    EXPECT_EQ(m_mensajes.Mensajes().size(), 1);
}

TEST_F(ConceptosTest, LlevaComisionOnAnEmptyFlagIsAnError)
{
    TablaSinReglas();
    Ejecutar(QStringLiteral("insert into Conceptos values (5, 'Ajuste', null)"));
    // With a null flag the answer is false and the message tells why; the return value alone looks
    // the same as a concept without commission.
    EXPECT_FALSE(DatosConceptos().LlevaComision(5));
    EXPECT_EQ(m_mensajes.Textos(), QStringList({kNulo}));
    EXPECT_EQ(Registros().State(), adStateClosed);
}

TEST_F(ConceptosTest, LlevaComisionFailsWhenTheTableIsMissing)
{
    // Here the query cannot open at all, unlike the deleted key, where it opens and finds nothing.
    Ejecutar(QStringLiteral("drop table Conceptos"));
    EXPECT_FALSE(DatosConceptos().LlevaComision(1));
    ASSERT_EQ(m_mensajes.Mensajes().size(), 1);
    EXPECT_TRUE(m_mensajes.Mensajes().first().texto.contains(QStringLiteral("No existe la tabla")));
    EXPECT_EQ(Registros().State(), adStateClosed);
}

// A name to look up and whether it should be reported as free.
struct CasoNombre
{
    const char *buscado;
    bool libre;
};

TEST_F(ConceptosTest, NoDuplicarNombreConceptoComparesWithTheEngine)
{
    Insertar(QStringLiteral("Venta"), 1);
    Insertar(QStringLiteral("D'Angelo"), 0);
    Insertar(QStringLiteral("Pago \"contado\""), 0);
    const CasoNombre casos[] = {
        {"Venta", false}, {"VENTA", false}, // the column compares without regard to letter case
        {"Venta ", true},                   // no trimming
        {" Venta", true}, {"Vent%", true},  // equality, not a pattern
        {"_enta", true},  {"D'Angelo", false}, {"Pago \"contado\"", false}, {"Cobro", true}, {"' or '1'='1", true},
    };
    for (const CasoNombre &c : casos) {
        // True means the name is free. "' or '1'='1" would match every row if it were pasted into
        // the SQL text, giving false; compared as a plain value it matches none. The streamed name
        // identifies the failing case.
        EXPECT_EQ(DatosConceptos().NoDuplicarNombreConcepto(QString::fromUtf8(c.buscado)), c.libre) << c.buscado;
        // Checked inside the loop because the next case queries through the same result set.
        EXPECT_EQ(Registros().State(), adStateClosed);
    }
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(ConceptosTest, NoDuplicarNombreConceptoFailsSilentlyAsANameInUse)
{
    Ejecutar(QStringLiteral("drop table Conceptos"));
    // A failed check answers like a name already taken, so a caller that trusts the result refuses
    // the name instead of saving it unchecked. No message is shown, unlike in the other
    // operations.
    EXPECT_FALSE(DatosConceptos().NoDuplicarNombreConcepto(QStringLiteral("Cualquiera")));
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
    EXPECT_EQ(Registros().State(), adStateClosed);
}

TEST_F(ConceptosTest, NoDuplicarNombreConceptoWithAResultSetLeftOpenFailsAndClosesIt)
{
    // Another routine's query left open: the test fails, and is refused like a name in use.
    Insertar(QStringLiteral("Venta"), 1);
    // Cobro is not in the table, so with a closed result set the answer would be true. The false
    // can therefore only come from the query that is already open.
    Registros().Open(QStringLiteral("select * from Conceptos"), Conexion());
    EXPECT_FALSE(DatosConceptos().NoDuplicarNombreConcepto(QStringLiteral("Cobro")));
    // The check closes the result set even though it did not open it, so one stray query does not
    // block those that follow.
    EXPECT_EQ(Registros().State(), adStateClosed);
}

TEST_F(ConceptosTest, GuardarThenModificarChangesFlagAndName)
{
    ASSERT_TRUE(DatosConceptos().GuardarConcepto(QStringLiteral("Venta"), 1));
    // The key is looked up by name, since the result of GuardarConcepto is used here only as
    // success or failure.
    const qint32 id = IdDe(QStringLiteral("Venta"));
    ASSERT_GT(id, 0);
    DatosConceptos().CargarConceptosEnListView(lista);
    ASSERT_EQ(lista.Count(), 1);
    EXPECT_EQ(Fila(1), QStringList({QStringLiteral("Venta"), QStringLiteral("Si"), QString::number(id)}));
    EXPECT_TRUE(DatosConceptos().LlevaComision(id));

    ASSERT_TRUE(DatosConceptos().ModificarConcepto(QStringLiteral("Venta contado"), 0, id));
    DatosConceptos().CargarConceptosEnListView(lista);
    // Still one row with the same key: the change must update the concept in place, not add a
    // second one.
    ASSERT_EQ(lista.Count(), 1);
    EXPECT_EQ(Fila(1), QStringList({QStringLiteral("Venta contado"), QStringLiteral("No"), QString::number(id)}));
    EXPECT_FALSE(DatosConceptos().LlevaComision(id));
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(ConceptosTest, NamesWithQuotesAreSavedFoundAndChangedVerbatim)
{
    // The third name would empty the table if it were run as SQL, and the last is two spaces,
    // which must be kept without trimming.
    const QStringList nombres = {QStringLiteral("D'Angelo"), QStringLiteral("Pago \"contado\""),
                                 QStringLiteral("x'); delete from Conceptos; --"), QStringLiteral("  ")};
    for (const QString &n : nombres) {
        SCOPED_TRACE(n.toStdString());
        ASSERT_TRUE(DatosConceptos().NoDuplicarNombreConcepto(n));
        ASSERT_TRUE(DatosConceptos().GuardarConcepto(n, 0));
        // The same question asked before and after saving must flip from free to taken, which
        // shows that the lookup and the save treat the name alike.
        EXPECT_FALSE(DatosConceptos().NoDuplicarNombreConcepto(n));
        const qint32 id = IdDe(n);
        ASSERT_GT(id, 0);
        // The new name carries a quote as well, so "D'Angelo" becomes "D'Angelo's" and the update
        // path is tested with the same kind of text as the insert.
        ASSERT_TRUE(DatosConceptos().ModificarConcepto(n + QStringLiteral("'s"), 1, id));
        EXPECT_EQ(Valor(QStringLiteral("select Nombre from Conceptos where IdConcepto = ?"), {id}).toString(),
                  n + QStringLiteral("'s"));
        EXPECT_EQ(Valor(QStringLiteral("select Comision from Conceptos where IdConcepto = ?"), {id}).toInt(), 1);
    }
    // One row per name: each change reused its row, and no name ran as a statement that removed
    // the others.
    EXPECT_EQ(Contar(QStringLiteral("Conceptos")), nombres.size());
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(ConceptosTest, ModificarOfAMissingKeyChangesNothingAndIsAFailureTold)
{
    const qint32 id = Insertar(QStringLiteral("Venta"), 1);
    // id + 100 matches no row. The statement itself succeeds, so the store has to notice that
    // nothing was changed and report a conflict.
    EXPECT_EQ(DatosConceptos().ModificarConcepto(QStringLiteral("Otro"), 0, id + 100).Cual(), Escritura::Conflicto);
    EXPECT_EQ(Valor(QStringLiteral("select Nombre from Conceptos where IdConcepto = ?"), {id}).toString(),
              QStringLiteral("Venta"));
    EXPECT_EQ(m_mensajes.Textos(), QStringList{QStringLiteral("El Concepto ya no existe: otro usuario lo borró.")});
}

TEST_F(ConceptosTest, ModificarMayGiveAnotherConceptsName)
{
    Insertar(QStringLiteral("Venta"), 1);
    const qint32 cobro = Insertar(QStringLiteral("Cobro"), 0);
    // ModificarConcepto does not look for duplicates itself, and the table accepts them. Keeping
    // names unique depends on a separate call to NoDuplicarNombreConcepto.
    EXPECT_TRUE(DatosConceptos().ModificarConcepto(QStringLiteral("Venta"), 0, cobro));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from Conceptos where Nombre = 'Venta'")).toInt(), 2);
}

TEST_F(ConceptosTest, BorrarRemovesTheConceptAndMovementsKeepTheName)
{
    const qint32 venta = Insertar(QStringLiteral("Venta"), 1);
    const qint32 cobro = Insertar(QStringLiteral("Cobro"), 0);
    // The movement stores the concept's name as text, not its key, so deleting the concept leaves
    // nothing dangling and the name can still be read.
    Ejecutar(QStringLiteral("insert into CCorriente (IdCliente, Concepto, Debe) values (1, 'Venta', 100)"));

    ASSERT_TRUE(DatosConceptos().BorrarConcepto(venta));
    EXPECT_EQ(Contar(QStringLiteral("Conceptos")), 1);
    EXPECT_EQ(IdDe(QStringLiteral("Cobro")), cobro);
    EXPECT_EQ(Valor(QStringLiteral("select Concepto from CCorriente")).toString(), QStringLiteral("Venta"));
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
    // A key that matches no row: another copy deleted it first.
    EXPECT_EQ(DatosConceptos().BorrarConcepto(venta).Cual(), Escritura::Conflicto);
    EXPECT_EQ(m_mensajes.Textos(), QStringList{QStringLiteral("El Concepto ya no existe: otro usuario lo borró.")});
}

TEST_F(ConceptosTest, WritesFailWithTheDescriptionAndWriteNothing)
{
    Ejecutar(QStringLiteral("drop table Conceptos"));
    EXPECT_FALSE(DatosConceptos().GuardarConcepto(QStringLiteral("Venta"), 1));
    EXPECT_FALSE(DatosConceptos().ModificarConcepto(QStringLiteral("Venta"), 1, 1));
    EXPECT_FALSE(DatosConceptos().BorrarConcepto(1));
    // Each of the three writes reports its own failure, so the user gets one message per attempt.
    ASSERT_EQ(m_mensajes.Mensajes().size(), 3);
    for (const MensajeMostrado &m : m_mensajes.Mensajes()) {
        EXPECT_TRUE(m.texto.contains(QStringLiteral("No existe la tabla"), Qt::CaseInsensitive))
            << m.texto.toStdString();
        EXPECT_EQ(m.botones, Botones::OK);
        EXPECT_EQ(m.icono, Icono::Informacion);
    }
}

TEST_F(ConceptosTest, ARuleOfTheTableReachesTheUserAsTheDescription)
{
    // The index is added here because the table alone accepts repeated names.
    Ejecutar(QStringLiteral("create unique index IxUnico on Conceptos (Nombre)"));
    Insertar(QStringLiteral("Venta"), 1);
    const qint32 cobro = Insertar(QStringLiteral("Cobro"), 0);
    // "venta" collides with "Venta" because the index takes on the column's case-insensitive
    // comparison.
    EXPECT_FALSE(DatosConceptos().GuardarConcepto(QStringLiteral("venta"), 0));
    EXPECT_FALSE(DatosConceptos().ModificarConcepto(QStringLiteral("Venta"), 0, cobro));
    ASSERT_EQ(m_mensajes.Mensajes().size(), 2);
    EXPECT_TRUE(m_mensajes.Mensajes().first().texto.startsWith(
        QStringLiteral("Ya existe un registro con el mismo valor en: Conceptos.Nombre")))
        << m_mensajes.Mensajes().first().texto.toStdString();
    // Both refused writes leave the table as it was: two rows, with Cobro still under its own name
    // and key.
    EXPECT_EQ(Contar(QStringLiteral("Conceptos")), 2);
    EXPECT_EQ(IdDe(QStringLiteral("Cobro")), cobro);
}

TEST_F(ConceptosTest, TheSharedInstanceIsOne)
{
    // Compares addresses, so two separate objects with equal content would fail.
    EXPECT_EQ(&DatosConceptos(), &DatosConceptos());
}

} // namespace
