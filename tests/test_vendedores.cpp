#include "Almacenes.h"
#include "ClsVendedores.h"
#include "DropDown.h"
#include "ListView.h"
#include "ModConexion.h"
#include "TestSupport.h"

#include <QLocale>
#include <QSignalSpy>

namespace {

// Compared as a whole text wherever a database null stops an operation, so the accent and the
// wording must match exactly.
const QString kNulo = QStringLiteral("Uso no válido de Null");

// A salespeople list with the window's ten columns.
void PrepararLista(ListView &lista)
{
    // The order fixes the cell numbers used below: the name is the item text and the rest are
    // sub-items 1 to 9, which puts the commission in sub-item 7 and the key in sub-item 9.
    const char *captions[] = {"Nombre", "CI", "Direccion", "Mail", "Tel1", "Tel2", "Celular", "Comision", "Nota", "Id"};
    for (const char *c : captions)
        lista.AddColumn(QLatin1String(c), 1000);
}

// Reads the list back as plain text. The control counts rows from 1 but the result counts from 0,
// so the commission of row 2 is Filas(lista).at(1).at(7).
QList<QStringList> Filas(const ListView &lista)
{
    QList<QStringList> filas;
    for (int f = 1; f <= lista.Count(); ++f) {
        QStringList fila{lista.ItemText(f)};
        // The item text plus nine sub-items gives ten values; this limit has to follow the number
        // of captions in PrepararLista.
        for (int c = 1; c <= 9; ++c)
            fila.append(lista.SubItem(f, c));
        filas.append(fila);
    }
    return filas;
}

QStringList Nombres(const ListView &lista)
{
    QStringList nombres;
    for (int f = 1; f <= lista.Count(); ++f)
        nombres.append(lista.ItemText(f));
    return nombres;
}

class VendedoresTest : public BaseDePrueba
{
protected:
    void SetUp() override
    {
        BaseDePrueba::SetUp();
        // Taken before the default is replaced, otherwise TearDown would have nothing to go back
        // to.
        m_localeAnterior = QLocale();
        // Expected cells depend on this locale's decimal comma: a stored 2.5 is expected as "2,5".
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        PrepararLista(lista);
    }
    void TearDown() override
    {
        // The default locale belongs to the whole process, so leaving it changed would affect
        // tests that run later.
        QLocale::setDefault(m_localeAnterior);
        // An EXPECT and not an ASSERT, because an ASSERT would return here on failure and skip the
        // base class's TearDown.
        EXPECT_EQ(Registros().State(), adStateClosed) << "every operation closes the shared result set";
        BaseDePrueba::TearDown();
    }
    // Inserts by SQL instead of through GuardarVendedor, so the reading tests don't depend on the
    // writer. A null ci is turned into '' to keep a database null out of the row; tests that want
    // one set it afterwards.
    int Agregar(const QString &nombre, const QString &ci = QString(), double comision = 0)
    {
        Ejecutar(QStringLiteral("insert into Vendedores (Nombre, CI, Direccion, Mail, Telefono1, Telefono2, "
                                "Celular, PorcentajeComision, Nota) values (?, ?, '', '', '', '', '', ?, '')"),
                 {nombre, ci.isNull() ? QStringLiteral("") : ci, comision});
        // Takes the highest key as that of the new row, which holds only while new keys are larger
        // than the existing ones.
        return Valor(QStringLiteral("select max(IdVendedor) from Vendedores")).toInt();
    }
    // A table like the real one but without its constraints, so that a name can be empty.
    void TablaSinRestricciones()
    {
        // This also removes NINGUNO, so expected counts no longer include it. The new table has no
        // key constraint and no defaults: inserts must supply IdVendedor themselves, and it may be
        // null.
        Ejecutar(QStringLiteral("drop table Vendedores"));
        Ejecutar(QStringLiteral("create table Vendedores (IdVendedor integer, Nombre text, CI text, Direccion text, "
                                "Mail text, Telefono1 text, Telefono2 text, Celular text, "
                                "PorcentajeComision real, Nota text)"));
    }

    ListView lista;
    QLocale m_localeAnterior;
};

TEST_F(VendedoresTest, AnEmptyTableLeavesTheListsEmptyWithoutAMessage)
{
    Ejecutar(QStringLiteral("delete from Vendedores"));
    // A leftover entry shows that the fill clears the control even when the query returns no rows.
    lista.AddItem(QStringLiteral("viejo"));
    DropDown combo;
    combo.AddItem(QStringLiteral("viejo"));
    DatosVendedores().CargarVendedores(lista);
    EXPECT_EQ(lista.Count(), 0);
    // Put back because the previous call emptied the list; without it the next check would pass
    // whatever the quick search did.
    lista.AddItem(QStringLiteral("viejo"));
    DatosVendedores().BusquedaRapidaCargarVendedores(QString(), lista);
    EXPECT_EQ(lista.Count(), 0);
    DatosVendedores().CargarVendedoresEnCombo(combo);
    EXPECT_EQ(combo.ListCount(), 0);
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(VendedoresTest, TheFullListFillsTheTenColumnsInNameAndCIOrder)
{
    // Perez with CI 2 goes in before Perez with CI 1, so the expected order can't come from the
    // order of insertion.
    Ejecutar(QStringLiteral("insert into Vendedores (Nombre, CI, Direccion, Mail, Telefono1, Telefono2, Celular, "
                            "PorcentajeComision, Nota) values ('Perez', '2', 'Calle 1', 'p@x.uy', '111', '222', "
                            "'099', 2.5, 'nota')"));
    const int idSegundo = Valor(QStringLiteral("select max(IdVendedor) from Vendedores")).toInt();
    const int idPrimero = Agregar(QStringLiteral("Perez"), QStringLiteral("1"), 5);
    const int idAna = Agregar(QStringLiteral("ana"), QStringLiteral("9"), 150);
    DatosVendedores().CargarVendedores(lista);
    // "ana" before "NINGUNO" shows that the order ignores case, since a plain byte comparison puts
    // lower case after upper case. The commission of 150 shows that the list does not cap the
    // value at 100.
    const QList<QStringList> esperadas = {
        {"ana", "9", "", "", "", "", "", "150", "", QString::number(idAna)},
        {"NINGUNO", "", "", "", "", "", "", "0", "", "1"},
        {"Perez", "1", "", "", "", "", "", "5", "", QString::number(idPrimero)},
        {"Perez", "2", "Calle 1", "p@x.uy", "111", "222", "099", "2,5", "nota", QString::number(idSegundo)},
    };
    EXPECT_EQ(Filas(lista), esperadas);
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(VendedoresTest, TheDropDownListHoldsNamesAndKeysInNameOrderWithNothingSelected)
{
    const int idDos = Agregar(QStringLiteral("Perez"), QStringLiteral("2"));
    const int idUno = Agregar(QStringLiteral("Perez"), QStringLiteral("1"));
    const int idAna = Agregar(QStringLiteral("Ana"));
    DropDown combo;
    combo.AddItem(QStringLiteral("viejo"));
    // Connected before the fill, so that a Click sent while entries are being added would be
    // counted.
    QSignalSpy clicks(&combo, &DropDown::Click);
    DatosVendedores().CargarVendedoresEnCombo(combo);
    ASSERT_EQ(combo.ListCount(), 4);
    EXPECT_EQ(combo.List(0), QStringLiteral("Ana"));
    EXPECT_EQ(combo.ItemData(0), idAna);
    EXPECT_EQ(combo.List(1), QStringLiteral("NINGUNO"));
    EXPECT_EQ(combo.ItemData(1), 1);
    EXPECT_EQ(combo.List(2), QStringLiteral("Perez"));
    EXPECT_EQ(combo.List(3), QStringLiteral("Perez"));
    // The two entries named Perez may come in either order, as only the name order is promised
    // here; comparing sets still proves that both keys are present.
    EXPECT_EQ(QSet<int>({combo.ItemData(2), combo.ItemData(3)}), QSet<int>({idUno, idDos}));
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(combo.Text(), QString());
    EXPECT_EQ(clicks.count(), 0) << "filling is no choice";
}

TEST_F(VendedoresTest, TheQuickSearchListsTheNamesThatBeginWithTheText)
{
    Agregar(QStringLiteral("Perez"), QStringLiteral("2"));
    Agregar(QStringLiteral("Pedro"));
    Agregar(QStringLiteral("Perez"), QStringLiteral("1"));
    Agregar(QStringLiteral("pena"));
    // Contains "Pe" but doesn't begin with it, so it must stay out of the result.
    Agregar(QStringLiteral("Ana Pe"));
    DatosVendedores().BusquedaRapidaCargarVendedores(QStringLiteral("Pe"), lista);
    EXPECT_EQ(Nombres(lista), (QStringList{"Pedro", "pena", "Perez", "Perez"}));
    // Equal names are ordered by CI: the row with CI 1 was inserted last but is listed first.
    EXPECT_EQ(lista.SubItem(3, 1), QStringLiteral("1"));
    EXPECT_EQ(lista.SubItem(4, 1), QStringLiteral("2"));

    DatosVendedores().BusquedaRapidaCargarVendedores(QString(), lista);
    // A null text matches everybody: the five rows added above plus NINGUNO.
    EXPECT_EQ(lista.Count(), 6);
    DatosVendedores().BusquedaRapidaCargarVendedores(QStringLiteral("zz"), lista);
    EXPECT_EQ(lista.Count(), 0);
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

// One search case: the typed text as UTF-8, and the names expected in the order of the list.
struct Busqueda
{
    const char *texto;
    QStringList esperados;
};

class BusquedaConComodines : public VendedoresTest, public ::testing::WithParamInterface<Busqueda>
{
};

TEST_P(BusquedaConComodines, WildcardsAndQuotesInTheTextAreTakenAsTheyAre)
{
    // AxB is there to be matched by "A_", and the names a case doesn't expect prove that its
    // search leaves them out.
    for (const char *nombre : {"O'Brien", "El \"Flaco\"", "Pérez", "Ramirez", "50% Sur", "A_B", "AxB"})
        Agregar(QString::fromUtf8(nombre));
    DatosVendedores().BusquedaRapidaCargarVendedores(QString::fromUtf8(GetParam().texto), lista);
    EXPECT_EQ(Nombres(lista), GetParam().esperados);
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

// Quotes match as ordinary characters, while % and _ keep their meaning in an SQL LIKE pattern.
// "%rez" finds Pérez and Ramirez because % stands for any beginning, and "A_" finds both A_B and
// AxB because _ stands for any one character. "50%" gives the same result under either reading.
INSTANTIATE_TEST_SUITE_P(Textos, BusquedaConComodines,
                         ::testing::Values(Busqueda{"O'", {"O'Brien"}}, Busqueda{"El \"F", {"El \"Flaco\""}},
                                           Busqueda{"Pé", {QString::fromUtf8("Pérez")}},
                                           Busqueda{"%rez", {QString::fromUtf8("Pérez"), "Ramirez"}},
                                           Busqueda{"A_", {"A_B", "AxB"}}, Busqueda{"50%", {"50% Sur"}},
                                           Busqueda{"R", {"Ramirez"}}));

TEST_F(VendedoresTest, TheFullListLeavesAnEmptyDatabaseValueAsAnEmptyCellAndGoesOn)
{
    const int idUno = Agregar(QStringLiteral("Ana"), QStringLiteral("1"), 3);
    // Sets nulls in a middle column, the numeric column and the last text column, so both kinds of
    // value are covered.
    Ejecutar(QStringLiteral("update Vendedores set Mail = null, PorcentajeComision = null, Nota = null "
                            "where IdVendedor = ?"),
             {idUno});
    Agregar(QStringLiteral("Beto"), QStringLiteral("2"), 4);
    DatosVendedores().CargarVendedores(lista);
    ASSERT_EQ(lista.Count(), 3);
    // The null commission gives an empty cell, unlike a stored zero, which is listed as "0".
    EXPECT_EQ(Filas(lista).at(0), (QStringList{"Ana", "1", "", "", "", "", "", "", "", QString::number(idUno)}));
    // Beto comes after the row with nulls, so finding him complete proves that the fill went on.
    EXPECT_EQ(Filas(lista).at(1).at(0), QStringLiteral("Beto"));
    EXPECT_EQ(Filas(lista).at(1).at(7), QStringLiteral("4"));
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(VendedoresTest, TheFullListShowsARowWithoutANameWithAnEmptyNameAndItsOwnCells)
{
    TablaSinRestricciones();
    // Values go in by position, so they must follow the column order in TablaSinRestricciones. The
    // null name is expected to sort before Zoe.
    Ejecutar(QStringLiteral("insert into Vendedores values (7, null, '5', 'Dir', 'm', 't1', 't2', 'c', 1.5, 'n')"));
    Ejecutar(QStringLiteral("insert into Vendedores values (8, 'Zoe', '6', '', '', '', '', '', 2, '')"));
    DatosVendedores().CargarVendedores(lista);
    const QList<QStringList> esperadas = {
        {"", "5", "Dir", "m", "t1", "t2", "c", "1,5", "n", "7"},
        {"Zoe", "6", "", "", "", "", "", "2", "", "8"},
    };
    EXPECT_EQ(Filas(lista), esperadas);
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(VendedoresTest, AQuickSearchStopsAtTheFirstEmptyValueAndKeepsWhatItAdded)
{
    Agregar(QStringLiteral("Ana"), QStringLiteral("1"));
    const int idBeto = Agregar(QStringLiteral("Beto"), QStringLiteral("2"));
    // Unlike the full list, the quick search does not turn a null into an empty cell. Mail is the
    // fourth column, so the name, CI and address of Beto are already set when the null is met.
    Ejecutar(QStringLiteral("update Vendedores set Mail = null where IdVendedor = ?"), {idBeto});
    Agregar(QStringLiteral("Carla"), QStringLiteral("3"));
    lista.AddItem(QStringLiteral("viejo"));
    DatosVendedores().BusquedaRapidaCargarVendedores(QString(), lista);
    EXPECT_EQ(m_mensajes.Textos(), QStringList{kNulo});
    EXPECT_EQ(m_mensajes.Mensajes().at(0).icono, Icono::Informacion);
    EXPECT_EQ(Nombres(lista), (QStringList{"Ana", "Beto"})) << "nobody after the failing row";
    // The last cell is empty too: the row was abandoned before its key was written, although the
    // database has one.
    EXPECT_EQ(Filas(lista).at(1), (QStringList{"Beto", "2", "", "", "", "", "", "", "", ""}))
        << "the failing row keeps the cells set before the empty value";
}

TEST_F(VendedoresTest, TheDropDownListStopsAtTheFirstEmptyValueWithTheMessage)
{
    TablaSinRestricciones();
    Ejecutar(QStringLiteral("insert into Vendedores (IdVendedor, Nombre) values (1, 'Ana'), (null, 'Beto'), "
                            "(3, 'Carla')"));
    DropDown combo;
    DatosVendedores().CargarVendedoresEnCombo(combo);
    EXPECT_EQ(m_mensajes.Textos(), QStringList{kNulo});
    ASSERT_EQ(combo.ListCount(), 1) << "a row whose key cannot be read adds no entry";
    EXPECT_EQ(combo.ItemData(0), 1);
    EXPECT_EQ(combo.ListIndex(), -1);

    // Ana and Carla still have valid rows, but the null name is read before them. The count of 0
    // also shows that the entry from the first fill was cleared.
    Ejecutar(QStringLiteral("update Vendedores set IdVendedor = 2, Nombre = null where Nombre = 'Beto'"));
    DatosVendedores().CargarVendedoresEnCombo(combo);
    EXPECT_EQ(combo.ListCount(), 0) << "an empty name sorts first and stops the fill at once";
}

TEST_F(VendedoresTest, AQueryThatCannotBeOpenedLeavesThePreviousRowsWithTheMessage)
{
    DatosVendedores().CargarVendedores(lista);
    DropDown combo;
    DatosVendedores().CargarVendedoresEnCombo(combo);
    combo.SetListIndex(0);
    ASSERT_EQ(lista.Count(), 1);
    Ejecutar(QStringLiteral("drop table Vendedores"));

    DatosVendedores().CargarVendedores(lista);
    DatosVendedores().BusquedaRapidaCargarVendedores(QStringLiteral("N"), lista);
    DatosVendedores().CargarVendedoresEnCombo(combo);
    ASSERT_EQ(m_mensajes.Mensajes().size(), 3);
    for (const MensajeMostrado &m : m_mensajes.Mensajes()) {
        EXPECT_TRUE(m.texto.contains(QStringLiteral("No existe la tabla"), Qt::CaseInsensitive))
            << m.texto.toStdString();
        EXPECT_EQ(m.icono, Icono::Informacion);
        EXPECT_EQ(m.botones, Botones::OK);
    }
    EXPECT_EQ(Nombres(lista), QStringList{"NINGUNO"});
    EXPECT_EQ(combo.ListCount(), 1);
    EXPECT_EQ(combo.ListIndex(), 0) << "an unopened query touches nothing";
}

TEST_F(VendedoresTest, SavingStoresEveryValueAndEmptyBoxesAsEmptyText)
{
    // The arguments follow the column order: name, CI, address, mail, two telephones, mobile,
    // commission and note. The name carries both kinds of quote, which would break a statement
    // built by joining text carelessly.
    ASSERT_TRUE(DatosVendedores().GuardarVendedor(QStringLiteral("O'Brien \"Toto\""), QString(), QStringLiteral("Dir"),
                                                  QString(), QStringLiteral("t1"), QString(), QString(), 2.5,
                                                  QString()));
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
    const QVariant id = Valor(QStringLiteral("select IdVendedor from Vendedores where Nombre = ?"),
                              {QStringLiteral("O'Brien \"Toto\"")});
    ASSERT_TRUE(id.isValid());
    // In SQL a null is never equal to '', so a count of 1 proves that the null strings were stored
    // as empty text and not as nulls.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from Vendedores where IdVendedor = ? and CI = '' and "
                                   "Mail = '' and Telefono2 = '' and Celular = '' and Nota = '' and "
                                   "Direccion = 'Dir' and Telefono1 = 't1'"),
                    {id})
                  .toInt(),
              1);
    EXPECT_DOUBLE_EQ(
        Valor(QStringLiteral("select PorcentajeComision from Vendedores where IdVendedor = ?"), {id}).toDouble(), 2.5);
    DatosVendedores().CargarVendedores(lista);
    // Row 2, because NINGUNO sorts before O'Brien.
    EXPECT_EQ(lista.SubItem(2, 7), QStringLiteral("2,5"));
    EXPECT_DOUBLE_EQ(DatosVendedores().DevolverComisionVendedor(id.toInt()), 2.5);

    DatosVendedores().BusquedaRapidaCargarVendedores(QStringLiteral("O'B"), lista);
    ASSERT_EQ(lista.Count(), 1);
    // Takes the same nine values with the key last. Empty arguments overwrite what was stored:
    // 'Dir' and 't1' are gone in the check below. The -5 shows that a negative commission is
    // accepted.
    ASSERT_TRUE(DatosVendedores().ModificarVendedor(QStringLiteral("O'Brien 'Tito'"), QStringLiteral("7"), QString(),
                                                    QString(), QString(), QString(), QString(), -5, QString(),
                                                    id.toInt()));
    DatosVendedores().CargarVendedores(lista);
    EXPECT_EQ(Filas(lista).at(1), (QStringList{"O'Brien 'Tito'", "7", "", "", "", "", "", "-5", "", id.toString()}));
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(VendedoresTest, ChangingOrDeletingAnUnknownKeyChangesNothingAndSaysTheSalespersonIsGone)
{
    EXPECT_EQ(DatosVendedores()
                  .ModificarVendedor(QStringLiteral("X"), QString(), QString(), QString(), QString(), QString(),
                                     QString(), 1, QString(), 999)
                  .Cual(),
              Escritura::Conflicto);
    EXPECT_EQ(DatosVendedores().BorrarVendedor(999).Cual(), Escritura::Conflicto);
    EXPECT_EQ(Contar(QStringLiteral("Vendedores")), 1);
    EXPECT_EQ(Valor(QStringLiteral("select Nombre from Vendedores")).toString(), QStringLiteral("NINGUNO"));
    EXPECT_EQ(m_mensajes.Textos(), QStringList(2, QStringLiteral("El Vendedor ya no existe: otro usuario lo borró.")));
}

TEST_F(VendedoresTest, ASalespersonWithClientsIsNotDeleted)
{
    const int conClientes = Agregar(QStringLiteral("Perez"));
    const int sinClientes = Agregar(QStringLiteral("Gomez"));
    // This reference from Cliente is what blocks the deletion.
    Ejecutar(QStringLiteral("insert into Cliente (IdVendedor, Nombre) values (?, 'Cliente')"), {conClientes});
    EXPECT_FALSE(DatosVendedores().BorrarVendedor(conClientes));
    ASSERT_EQ(m_mensajes.Mensajes().size(), 1);
    EXPECT_EQ(m_mensajes.Mensajes().at(0).texto,
              QStringLiteral("No se puede borrar el Vendedor porque tiene Clientes asignados. "
                             "Asigne sus Clientes a otro Vendedor antes de borrarlo"));
    EXPECT_EQ(m_mensajes.Mensajes().at(0).icono, Icono::Informacion);
    EXPECT_EQ(Contar(QStringLiteral("Vendedores")), 3);
    EXPECT_EQ(Valor(QStringLiteral("select IdVendedor from Cliente")).toInt(), conClientes);
    // Checked right after the refusal, because the deletion that follows could close the result
    // set itself and hide one left open here.
    EXPECT_EQ(Registros().State(), adStateClosed);

    // Drops the refusal's message, so that the next check concerns only the second deletion.
    m_mensajes.Limpiar();
    ASSERT_TRUE(DatosVendedores().BorrarVendedor(sinClientes));
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
    EXPECT_EQ(Contar(QStringLiteral("Vendedores")), 2);
}

TEST_F(VendedoresTest, WritersThatFailShowTheDescriptionAndGiveFalse)
{
    Ejecutar(QStringLiteral("drop table Vendedores"));
    EXPECT_FALSE(DatosVendedores().GuardarVendedor(QStringLiteral("A"), {}, {}, {}, {}, {}, {}, 1, {}));
    EXPECT_FALSE(DatosVendedores().ModificarVendedor(QStringLiteral("A"), {}, {}, {}, {}, {}, {}, 1, {}, 1));
    EXPECT_FALSE(DatosVendedores().BorrarVendedor(1));
    ASSERT_EQ(m_mensajes.Mensajes().size(), 3);
    for (const MensajeMostrado &m : m_mensajes.Mensajes()) {
        EXPECT_TRUE(m.texto.contains(QStringLiteral("No existe la tabla"), Qt::CaseInsensitive))
            << m.texto.toStdString();
        EXPECT_EQ(m.icono, Icono::Informacion);
    }
}

TEST_F(VendedoresTest, TheCommissionOfAMissingOrEmptyRowIsZeroWithTheMessage)
{
    const int id = Agregar(QStringLiteral("Perez"), QString(), 7.25);
    EXPECT_DOUBLE_EQ(DatosVendedores().DevolverComisionVendedor(id), 7.25);
    ASSERT_TRUE(DatosVendedores().BorrarVendedor(id));
    // Zero is also a valid commission, the one NINGUNO has, so only the message tells a failed
    // read from a real zero.
    EXPECT_EQ(DatosVendedores().DevolverComisionVendedor(id), 0.0);
    ASSERT_EQ(m_mensajes.Mensajes().size(), 1);
    EXPECT_EQ(m_mensajes.Mensajes().at(0).icono, Icono::Informacion);
    EXPECT_EQ(Registros().State(), adStateClosed);

    // No condition is needed: after the deletion only NINGUNO, key 1, is left.
    Ejecutar(QStringLiteral("update Vendedores set PorcentajeComision = null"));
    EXPECT_EQ(DatosVendedores().DevolverComisionVendedor(1), 0.0);
    // Looks at the last text because the message for the deleted row is still recorded.
    EXPECT_EQ(m_mensajes.Textos().last(), kNulo);
}

TEST_F(VendedoresTest, TheNameTestFindsTheWholeNameInAnyLetterCase)
{
    // The database holds the reserved salesperson.
    const struct
    {
        const char *nombre;
        bool existe;
    } casos[] = {{"NINGUNO", true}, {"ninguno", true},  {"nınguno", true},     {" NINGUNO", false},
                 {"NINGUN", false}, {"NINGUN%", false}, {"' or '1'='1", false}};
    for (const auto &caso : casos) {
        bool fallo = true;
        EXPECT_EQ(DatosVendedores().ExisteVendedor(QString::fromUtf8(caso.nombre), &fallo), caso.existe) << caso.nombre;
        EXPECT_FALSE(fallo) << caso.nombre;
    }
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());

    Ejecutar(QStringLiteral("drop table Vendedores"));
    bool fallo = false;
    EXPECT_FALSE(DatosVendedores().ExisteVendedor(QStringLiteral("NINGUNO"), &fallo));
    EXPECT_TRUE(fallo);
    ASSERT_EQ(m_mensajes.Mensajes().size(), 1);
    EXPECT_TRUE(m_mensajes.Mensajes().at(0).texto.contains(QStringLiteral("No existe la tabla"), Qt::CaseInsensitive));
    EXPECT_EQ(m_mensajes.Mensajes().at(0).icono, Icono::Informacion);
}

TEST_F(VendedoresTest, TheSharedInstanceIsOne)
{
    // Compares addresses, so both calls must return a reference to the same lasting object; equal
    // copies would not do.
    EXPECT_EQ(&DatosVendedores(), &DatosVendedores());
}

} // namespace

namespace {

// Every reading ends with nothing of it left open on the file, also one stopped by a value it
// cannot read: while its message is up, another copy can write.
TEST_F(VendedoresTest, AnotherCopyCanWriteAfterEveryReadingAndWhileItsFailureIsShown)
{
    Agregar(QStringLiteral("Pérez"), QStringLiteral("1"), 5);
    Agregar(QStringLiteral("Peña"), QStringLiteral("2"), 5);
    const auto escribe = [&] { return EnOtraCopia(QStringLiteral("update Vendedores set Nota = Nota")); };
    DatosVendedores().CargarVendedores(lista);
    EXPECT_TRUE(escribe()) << "the full list";
    DatosVendedores().BusquedaRapidaCargarVendedores(QStringLiteral("pe"), lista);
    EXPECT_TRUE(escribe()) << "a quick search";

    // Another program left a salesperson without a CI: the quick search stops there and says so.
    Ejecutar(QStringLiteral("update Vendedores set CI = null where Nombre = 'Peña'"));
    QStringList mostrados;
    bool escribioMientras = false;
    {
        const Reemplazo<RespondedorMsgBox> respondedor(EstablecerRespondedorMsgBox,
                                                       [&](const QString &texto, Botones, Icono) {
                                                           mostrados << texto;
                                                           escribioMientras = escribe();
                                                           return vbOK;
                                                       });
        DatosVendedores().BusquedaRapidaCargarVendedores(QStringLiteral("pe"), lista);
    }
    EXPECT_EQ(mostrados, QStringList{QStringLiteral("Uso no válido de Null")});
    EXPECT_TRUE(escribioMientras) << "the failure's message holds no lock on the file";
    EXPECT_TRUE(escribe()) << "after the failure";
}

} // namespace
