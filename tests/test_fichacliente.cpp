/*
 * Exercises the client store reached through DatosClientes() against a test database: saving,
 * modifying, deleting, listing, quick searching and copying the list for printing. The fixture
 * seeds rows with direct SQL, calls the store, then compares the stored rows, the cells of a real
 * list control or the recorded messages, so a fault in one store method isn't hidden by another.
 * Tests share the connection, the result set returned by Registros() and the message recorder
 * m_mensajes, and the fixture checks after each test that the result set is closed. Failures are
 * provoked with dropped tables and aborting SQLite triggers.
 */
#include "Almacenes.h"
#include "ClsFichaCliente.h"
#include "FichaCliente.h"
#include "ListView.h"
#include "ModConexion.h"
#include "TestSupport.h"

#include <QSqlQuery>

namespace {

// Fifteen distinct texts, one per text column, all starting with the client's name.
QStringList Textos(const QString &nombre)
{
    // Index 0 keeps the bare name, which is why the loop starts at 1. For "Acme", index 1 becomes
    // "Acme-Razon_Social". Since the texts differ by column, two swapped columns make a comparison
    // fail.
    QStringList textos{nombre};
    for (int i = 1; i < kColumnasTextoCliente.size(); ++i)
        textos.append(nombre + QLatin1Char('-') + kColumnasTextoCliente.at(i));
    return textos;
}

// Reads a row as 16 cells: the item text, then subitems 1 to 15. The client's key is the last
// cell, so mid(0, 15) of the result gives just the texts.
QStringList Fila(const ListView &lista, int fila)
{
    QStringList celdas{lista.ItemText(fila)};
    for (int c = 1; c <= 15; ++c)
        celdas.append(lista.SubItem(fila, c));
    return celdas;
}

QStringList Nombres(const ListView &lista)
{
    QStringList nombres;
    // Rows of the list count from 1, so the loop runs up to and including Count().
    for (int f = 1; f <= lista.Count(); ++f)
        nombres.append(lista.ItemText(f));
    return nombres;
}

// Gives each test two salespersons, ninguno and otro, so that filtering by salesperson can be
// checked, plus an empty list to load into.
class FichaClienteTest : public BaseDePrueba
{
protected:
    void SetUp() override
    {
        BaseDePrueba::SetUp();
        // Needs the base SetUp to have run first, because it inserts through the database.
        otro = AgregarVendedor(QStringLiteral("Pérez"));
    }
    void TearDown() override
    {
        // Checked before the base TearDown. A failed EXPECT doesn't return, so the base cleanup
        // still runs.
        EXPECT_EQ(Registros().State(), adStateClosed) << "every operation closes the shared result set";
        BaseDePrueba::TearDown();
    }

    qint32 AgregarVendedor(const QString &nombre)
    {
        Ejecutar(QStringLiteral("insert into Vendedores (Nombre) values (?)"), {nombre});
        // Takes the highest key as that of the row just inserted, which holds as long as new keys
        // grow.
        return Valor(QStringLiteral("select max(IdVendedor) from Vendedores")).toInt();
    }

    // Inserts a client directly; absent texts are written as nulls.
    qint32 Agregar(qint32 idVendedor, const QString &nombre, const QString &razonSocial = QString(),
                   const QStringList &nulos = {})
    {
        QStringList textos = Textos(nombre);
        // A null razonSocial means "use the default", the same text Textos() gives, so rows added
        // without it compare equal to Textos(nombre). An empty but non-null string would be stored
        // as given.
        textos[1] = razonSocial.isNull() ? nombre + QStringLiteral("-Razon_Social") : razonSocial;
        QVariantList valores{idVendedor};
        // A column named in nulos is bound as null and wins over any text, even over a razonSocial
        // passed in. With the salesperson's key in front, the list must hold 16 values to match
        // the 16 placeholders.
        for (int i = 0; i < kColumnasTextoCliente.size(); ++i)
            valores.append(nulos.contains(kColumnasTextoCliente.at(i)) ? QVariant() : QVariant(textos.at(i)));
        Ejecutar(QStringLiteral("insert into Cliente (IdVendedor, ") + kColumnasTextoCliente.join(QStringLiteral(", "))
                     + QStringLiteral(") values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 valores);
        return Valor(QStringLiteral("select max(IdCliente) from Cliente")).toInt();
    }

    // The stored row of a client: IdVendedor first, then the fifteen texts (null as "<null>").
    QStringList Guardado(qint32 idCliente)
    {
        QSqlQuery consulta(Conexion().Database());
        consulta.prepare(QStringLiteral("select IdVendedor, ") + kColumnasTextoCliente.join(QStringLiteral(", "))
                         + QStringLiteral(" from Cliente where IdCliente = ?"));
        consulta.bindValue(0, idCliente);
        // A missing row or a failed query gives an empty list, which never equals the 16 values of
        // ConVendedor(), so the comparing test fails instead of passing by accident.
        if (!consulta.exec() || !consulta.next())
            return {};
        QStringList valores;
        // The bound is inclusive because IdVendedor takes position 0: text i of
        // kColumnasTextoCliente is found at i + 1, and 16 values are read.
        for (int i = 0; i <= kColumnasTextoCliente.size(); ++i)
            valores.append(consulta.value(i).isNull() ? QStringLiteral("<null>") : consulta.value(i).toString());
        return valores;
    }

    // Spreads a list over the fifteen text parameters, in column order. The list must have at
    // least 15 entries, since t[14] is read without a check.
    static bool Guardar(qint32 idVendedor, const QStringList &t)
    {
        return DatosClientes().GuardarFicha(idVendedor, t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9],
                                            t[10], t[11], t[12], t[13], t[14]);
    }

    // The result of ModificarFicha is converted explicitly to bool, which drops the kind of
    // failure. A test that needs the kind must call the store itself and ask Cual(), as is done
    // with BorrarFicha.
    static bool Modificar(qint32 idCliente, qint32 idVendedor, const QStringList &t)
    {
        return bool(DatosClientes().ModificarFicha(idCliente, idVendedor, t[0], t[1], t[2], t[3], t[4], t[5], t[6],
                                                   t[7], t[8], t[9], t[10], t[11], t[12], t[13], t[14]));
    }

    // Builds the expected value in the layout of Guardado(): the salesperson's key as text, then
    // the texts.
    static QStringList ConVendedor(qint32 idVendedor, const QStringList &textos)
    {
        return QStringList{QString::number(idVendedor)} + textos;
    }

    // Key of a salesperson that this fixture doesn't insert. It must differ from otro, or the
    // tests on filtering and moving clients would prove nothing.
    const qint32 ninguno = 1;
    qint32 otro = 0;
    // The list the store fills is the clients window's own, with its columns as the window makes them.
    FichaCliente ventana;
    // Bound to a control owned by ventana, so ventana has to stay declared before it: members are
    // initialised in declaration order.
    ListView &lista = *ventana.LsvLista;
};

TEST_F(FichaClienteTest, SharedInstanceIsOne)
{
    EXPECT_EQ(&DatosClientes(), &DatosClientes());
}

TEST_F(FichaClienteTest, GuardarFichaWritesEveryColumnInOrder)
{
    const QStringList textos = Textos(QStringLiteral("Acme"));
    ASSERT_TRUE(Guardar(otro, textos));
    // Exactly one row is required here because the next query picks the key without a where
    // clause.
    ASSERT_EQ(Contar(QStringLiteral("Cliente")), 1);
    const qint32 id = Valor(QStringLiteral("select IdCliente from Cliente")).toInt();
    EXPECT_EQ(Guardado(id), ConVendedor(otro, textos));
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(FichaClienteTest, EmptyBoxesAreStoredAsEmptyTextNeverNull)
{
    // These are null strings, not merely empty ones, so the test covers the case in which a null
    // could reach the database.
    QStringList textos(15, QString());
    textos[0] = QStringLiteral("Solo nombre");
    textos[3] = QStringLiteral("Calle 1");
    ASSERT_TRUE(Guardar(ninguno, textos));
    const qint32 id = Valor(QStringLiteral("select IdCliente from Cliente")).toInt();
    const QStringList guardado = Guardado(id);
    // This is the check that tells null from empty. The comparison with QString() further down
    // can't, because Qt treats a null and an empty string as equal.
    EXPECT_FALSE(guardado.contains(QStringLiteral("<null>")));
    // Position 1 is the name, as position 0 holds the salesperson's key.
    EXPECT_EQ(guardado.at(1), QStringLiteral("Solo nombre"));
    EXPECT_EQ(guardado.at(2), QString());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from Cliente where Nota is null")).toInt(), 0);
}

TEST_F(FichaClienteTest, QuotesAndLongTextsAreStoredAndListedUnchanged)
{
    // Apostrophes, double quotes, a comment mark, a semicolon and a line break must all come back
    // as plain data, both stored and listed. The last text is over 5000 characters long, so a cut
    // anywhere on the way would show.
    QStringList textos = Textos(QStringLiteral("O'Brien \"el Gaucho\""));
    textos[3] = QStringLiteral("Av. 9 de Julio 1'2\" -- ; drop table Cliente");
    textos[14] = QString(5000, QLatin1Char('n')) + QStringLiteral("\nsegunda línea 'con' \"comillas\"");
    ASSERT_TRUE(Guardar(otro, textos));
    DatosClientes().CargarClientes(otro, lista);
    ASSERT_EQ(lista.Count(), 1);
    const QStringList fila = Fila(lista, 1);
    EXPECT_EQ(fila.mid(0, 15), textos);
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(FichaClienteTest, NamesNeedNotBeUnique)
{
    ASSERT_TRUE(Guardar(otro, Textos(QStringLiteral("Repetido"))));
    ASSERT_TRUE(Guardar(otro, Textos(QStringLiteral("Repetido"))));
    EXPECT_EQ(Contar(QStringLiteral("Cliente")), 2);
}

TEST_F(FichaClienteTest, GuardarFichaFailureShowsTheDescriptionAndReturnsFalse)
{
    // Removing the table makes the insert fail in the database itself. The message must then name
    // the table, in whatever letter case.
    Ejecutar(QStringLiteral("drop table Cliente"));
    EXPECT_FALSE(Guardar(otro, Textos(QStringLiteral("Acme"))));
    ASSERT_EQ(m_mensajes.Mensajes().size(), 1);
    EXPECT_TRUE(m_mensajes.Mensajes().first().texto.contains(QStringLiteral("Cliente"), Qt::CaseInsensitive));
    EXPECT_EQ(m_mensajes.Mensajes().first().icono, Icono::Informacion);
    EXPECT_EQ(m_mensajes.Mensajes().first().botones, Botones::OK);
}

TEST_F(FichaClienteTest, ModificarFichaRewritesSalespersonAndTexts)
{
    const qint32 id = Agregar(ninguno, QStringLiteral("Viejo"));
    // The neighbour is there to show that the update touches one row: it must keep its salesperson
    // and its texts.
    const qint32 vecino = Agregar(ninguno, QStringLiteral("Vecino"));
    const QStringList nuevos = Textos(QStringLiteral("Nuevo 'x'"));
    ASSERT_TRUE(Modificar(id, otro, nuevos));
    EXPECT_EQ(Guardado(id), ConVendedor(otro, nuevos));
    EXPECT_EQ(Guardado(vecino), ConVendedor(ninguno, Textos(QStringLiteral("Vecino"))));
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(FichaClienteTest, ModificarFichaMovesTheClientToAnotherSalesperson)
{
    const qint32 id = Agregar(ninguno, QStringLiteral("Movido"));
    ASSERT_TRUE(Modificar(id, otro, Textos(QStringLiteral("Movido"))));
    // Both lists are loaded: the client must vanish from the old salesperson as well as appear
    // under the new one.
    DatosClientes().CargarClientes(ninguno, lista);
    EXPECT_EQ(lista.Count(), 0);
    DatosClientes().CargarClientes(otro, lista);
    EXPECT_EQ(Nombres(lista), QStringList{QStringLiteral("Movido")});
}

TEST_F(FichaClienteTest, WritersWithAnUnknownKeyChangeNothingAndSayTheClientIsGone)
{
    // Adding 100 to the sole client's key gives a key without a row. The statements then run
    // without a database error yet affect nothing, and this must be reported as a conflict, once
    // per writer, hence two equal messages.
    const qint32 id = Agregar(ninguno, QStringLiteral("Queda"));
    EXPECT_FALSE(Modificar(id + 100, otro, Textos(QStringLiteral("Otro"))));
    EXPECT_EQ(DatosClientes().BorrarFicha(id + 100).Cual(), Escritura::Conflicto);
    EXPECT_EQ(Guardado(id), ConVendedor(ninguno, Textos(QStringLiteral("Queda"))));
    EXPECT_EQ(m_mensajes.Textos(), QStringList(2, QStringLiteral("El Cliente ya no existe: otro usuario lo borró.")));
}

TEST_F(FichaClienteTest, ModificarFichaFailureLeavesTheRowAsItWas)
{
    const qint32 id = Agregar(ninguno, QStringLiteral("Intacto"));
    // The trigger lets the row be found but aborts the update, so the failure comes from the write
    // and its own text must reach the user.
    Ejecutar(QStringLiteral("create trigger NoCambiar before update on Cliente "
                            "begin select raise(abort, 'cambio refusado'); end"));
    EXPECT_FALSE(Modificar(id, otro, Textos(QStringLiteral("Cambiado"))));
    EXPECT_EQ(m_mensajes.Textos().size(), 1);
    // value(0) yields an empty string when there is no message, so the check fails cleanly where
    // at(0) would index out of range after a non-fatal EXPECT.
    EXPECT_TRUE(m_mensajes.Textos().value(0).contains(QStringLiteral("cambio refusado")));
    EXPECT_EQ(Guardado(id), ConVendedor(ninguno, Textos(QStringLiteral("Intacto"))));
}

TEST_F(FichaClienteTest, BorrarFichaRefusesAClientWithMovementsAndDeletesOneWithout)
{
    const qint32 deudor = Agregar(otro, QStringLiteral("Deudor"));
    const qint32 sinMovimientos = Agregar(otro, QStringLiteral("Sin movimientos"));
    // One account movement is enough to block the deletion. Neither the client nor the movement
    // may be removed, which the two counts below confirm.
    Ejecutar(QStringLiteral("insert into CCorriente (IdCliente, Fecha, Concepto, Debe, Haber, Saldo) "
                            "values (?, '2024-01-02', 'Venta', 100, 0, 100)"),
             {deudor});
    EXPECT_FALSE(DatosClientes().BorrarFicha(deudor));
    ASSERT_EQ(m_mensajes.Mensajes().size(), 1);
    EXPECT_EQ(m_mensajes.Mensajes().at(0).texto,
              QStringLiteral("No se puede borrar el Cliente porque tiene movimientos en su Cuenta Corriente"));
    EXPECT_EQ(m_mensajes.Mensajes().at(0).icono, Icono::Informacion);
    EXPECT_EQ(Contar(QStringLiteral("Cliente")), 2);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CCorriente where IdCliente = ?"), {deudor}).toInt(), 1);

    // Clears the refusal message so that the next check for no messages speaks of the second
    // deletion alone.
    m_mensajes.Limpiar();
    ASSERT_TRUE(DatosClientes().BorrarFicha(sinMovimientos));
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
    DatosClientes().CargarClientes(otro, lista);
    EXPECT_EQ(Nombres(lista), QStringList{QStringLiteral("Deudor")});
}

TEST_F(FichaClienteTest, BorrarFichaThatCannotLookForMovementsDeletesNothing)
{
    const qint32 id = Agregar(otro, QStringLiteral("Queda"));
    // Without CCorriente the search for movements fails. That must count as a refusal and not as
    // "no movements", or clients with a balance could be deleted after a query error.
    Ejecutar(QStringLiteral("drop table CCorriente"));
    EXPECT_FALSE(DatosClientes().BorrarFicha(id));
    ASSERT_EQ(m_mensajes.Textos().size(), 1);
    EXPECT_TRUE(m_mensajes.Textos().at(0).contains(QStringLiteral("No existe la tabla"), Qt::CaseInsensitive));
    EXPECT_EQ(Contar(QStringLiteral("Cliente")), 1);
}

TEST_F(FichaClienteTest, BorrarFichaFailureShowsTheDescriptionAndReturnsFalse)
{
    // The client has no movements, so the search lets it through and the failure comes from the
    // delete, which the trigger aborts.
    const qint32 id = Agregar(otro, QStringLiteral("Queda"));
    Ejecutar(QStringLiteral("create trigger NoBorrar before delete on Cliente "
                            "begin select raise(abort, 'borrado refusado'); end"));
    EXPECT_FALSE(DatosClientes().BorrarFicha(id));
    EXPECT_EQ(m_mensajes.Textos().size(), 1);
    EXPECT_TRUE(m_mensajes.Textos().value(0).contains(QStringLiteral("borrado refusado")));
    EXPECT_EQ(Contar(QStringLiteral("Cliente")), 1);
}

TEST_F(FichaClienteTest, CargarClientesFillsTheSixteenColumnsInOrder)
{
    const qint32 id = Agregar(otro, QStringLiteral("Acme"));
    DatosClientes().CargarClientes(otro, lista);
    ASSERT_EQ(lista.Count(), 1);
    // The key follows the fifteen texts, in subitem 15.
    EXPECT_EQ(Fila(lista, 1), Textos(QStringLiteral("Acme")) + QStringList{QString::number(id)});
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(FichaClienteTest, CargarClientesOrdersByNameThenCompanyAndKeepsToTheSalesperson)
{
    // "beta" with company Z goes in before "Beta" with company A, yet must be listed after it, so
    // insertion order can't pass for sorting. The "Alfa" of the other salesperson must be left
    // out, giving 3 rows and not 4.
    Agregar(otro, QStringLiteral("beta"), QStringLiteral("Z"));
    Agregar(otro, QStringLiteral("Alfa"), QStringLiteral("M"));
    Agregar(otro, QStringLiteral("Beta"), QStringLiteral("A"));
    Agregar(ninguno, QStringLiteral("Alfa"), QStringLiteral("B"));
    DatosClientes().CargarClientes(otro, lista);
    ASSERT_EQ(lista.Count(), 3);
    EXPECT_EQ(Nombres(lista), (QStringList{QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("beta")}));
    EXPECT_EQ(lista.SubItem(2, 1), QStringLiteral("A"));
    EXPECT_EQ(lista.SubItem(3, 1), QStringLiteral("Z"));
}

TEST_F(FichaClienteTest, ASalespersonWithoutClientsEmptiesTheList)
{
    Agregar(otro, QStringLiteral("Acme"));
    DatosClientes().CargarClientes(otro, lista);
    ASSERT_EQ(lista.Count(), 1);
    DatosClientes().CargarClientes(ninguno, lista);
    EXPECT_EQ(lista.Count(), 0);
    // Refills the list so that the load with key 999 has a row to remove.
    DatosClientes().CargarClientes(otro, lista);
    // A deleted salesperson's key lists nothing either: its clients keep it.
    Ejecutar(QStringLiteral("delete from Vendedores where IdVendedor = ?"), {otro});
    DatosClientes().CargarClientes(999, lista);
    EXPECT_EQ(lista.Count(), 0);
    // The client is still listed although its salesperson's row is gone, so the loader must not
    // depend on a match in Vendedores.
    DatosClientes().CargarClientes(otro, lista);
    EXPECT_EQ(lista.Count(), 1);
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(FichaClienteTest, AnAbsentValueLeavesItsCellEmptyAndTheNextOnesSet)
{
    const qint32 id = Agregar(otro, QStringLiteral("Acme"), QString(), {QStringLiteral("Telefono_2")});
    DatosClientes().CargarClientes(otro, lista);
    ASSERT_EQ(lista.Count(), 1);
    QStringList esperado = Textos(QStringLiteral("Acme")) + QStringList{QString::number(id)};
    // Telefono_2 is text number 6 counting from 0, and so is its cell. Comparing the whole row
    // shows that the later cells haven't shifted to the left.
    esperado[6] = QString();
    EXPECT_EQ(Fila(lista, 1), esperado);
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(FichaClienteTest, EveryAbsentValueIsAnEmptyCell)
{
    // Everything but the name is made null, since a record without a name gets no row. The
    // expected row is 1 name, 14 empty cells and the key, 16 in all.
    QStringList nulos = kColumnasTextoCliente.mid(1);
    const qint32 id = Agregar(otro, QStringLiteral("Casi vacío"), QString(), nulos);
    DatosClientes().CargarClientes(otro, lista);
    ASSERT_EQ(lista.Count(), 1);
    EXPECT_EQ(Fila(lista, 1), QStringList{QStringLiteral("Casi vacío")} + QStringList(14, QString())
                                  + QStringList{QString::number(id)});
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(FichaClienteTest, ARecordWithoutANameAddsNoRow)
{
    const qint32 a = Agregar(otro, QStringLiteral("Alfa"));
    // The nameless record is inserted between two named ones to show that skipping it doesn't stop
    // the load, leave a gap or mix its cells into a neighbour's row. The keys in the last cell
    // tell which records were listed.
    Agregar(otro, QStringLiteral("Sin nombre"), QString(), {QStringLiteral("Nombre")});
    const qint32 c = Agregar(otro, QStringLiteral("Gama"));
    DatosClientes().CargarClientes(otro, lista);
    ASSERT_EQ(lista.Count(), 2);
    EXPECT_EQ(Fila(lista, 1), Textos(QStringLiteral("Alfa")) + QStringList{QString::number(a)});
    EXPECT_EQ(Fila(lista, 2), Textos(QStringLiteral("Gama")) + QStringList{QString::number(c)});
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(FichaClienteTest, AFailedQueryKeepsThePreviousRowsAndShowsTheErrorOnce)
{
    Agregar(otro, QStringLiteral("Acme"));
    Agregar(otro, QStringLiteral("Beta"));
    DatosClientes().CargarClientes(otro, lista);
    ASSERT_EQ(lista.Count(), 2);
    Ejecutar(QStringLiteral("drop table Cliente"));
    // The rows loaded before must survive, so the list may be cleared only once the query has
    // succeeded.
    DatosClientes().CargarClientes(otro, lista);
    EXPECT_EQ(Nombres(lista), (QStringList{QStringLiteral("Acme"), QStringLiteral("Beta")}));
    ASSERT_EQ(m_mensajes.Mensajes().size(), 1);
    EXPECT_TRUE(m_mensajes.Textos().first().contains(QStringLiteral("cliente"), Qt::CaseInsensitive));
    EXPECT_EQ(m_mensajes.Mensajes().first().icono, Icono::Informacion);

    m_mensajes.Limpiar();
    // The quick search must behave likewise. Had it worked, "A" would match just "Acme" and leave
    // 1 row, so a count of 2 means the old rows were kept.
    DatosClientes().BusquedaRapidaCargarClientes(otro, QStringLiteral("A"), lista);
    EXPECT_EQ(lista.Count(), 2);
    EXPECT_EQ(m_mensajes.Mensajes().size(), 1);
}

TEST_F(FichaClienteTest, AResultSetLeftOpenFailsTheLoaderOnceAndIsClosed)
{
    Agregar(otro, QStringLiteral("Acme"));
    // Leaves the shared result set open, as an interrupted operation would. The next load fails
    // because of it, with one message, but must close it.
    Registros().Open(QStringLiteral("select * from Vendedores"), Conexion());
    DatosClientes().CargarClientes(otro, lista);
    EXPECT_EQ(lista.Count(), 0);
    EXPECT_EQ(m_mensajes.Mensajes().size(), 1);
    EXPECT_EQ(Registros().State(), adStateClosed);
    // The second load succeeds, and the message count stays at 1: the earlier failure has no
    // lasting effect.
    DatosClientes().CargarClientes(otro, lista);
    EXPECT_EQ(lista.Count(), 1);
    EXPECT_EQ(m_mensajes.Mensajes().size(), 1);
}

TEST_F(FichaClienteTest, QuickSearchListsTheSalespersonsNamesThatBeginWithTheText)
{
    // "Gómez Mar" contains the text but doesn't begin with it, and "Marta" belongs to the other
    // salesperson. "martin" matches despite its lower case and sorts before "Martínez", which a
    // plain comparison by character code would reverse.
    Agregar(otro, QStringLiteral("Martínez"));
    Agregar(otro, QStringLiteral("martin"));
    Agregar(otro, QStringLiteral("Gómez Mar"));
    Agregar(ninguno, QStringLiteral("Marta"));
    DatosClientes().BusquedaRapidaCargarClientes(otro, QStringLiteral("Mar"), lista);
    EXPECT_EQ(Nombres(lista), (QStringList{QStringLiteral("martin"), QStringLiteral("Martínez")}));
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

// One quick search case: the text typed and the names expected, in list order. caso is printed
// when the comparison fails.
struct Busqueda
{
    const char *caso;
    QString texto;
    QStringList esperados;
};

class QuickSearchTest : public FichaClienteTest, public ::testing::WithParamInterface<Busqueda>
{
};

TEST_P(QuickSearchTest, Matches)
{
    // The names are inserted out of order and include the LIKE wildcards and both kinds of quote
    // as ordinary characters.
    for (const char *n : {"abz", "aaa", "a%z literal", "a_b", "axb", "b'z", "zeta", "O\"Neil"})
        Agregar(otro, QString::fromUtf8(n));
    // A nameless record must not appear, not even for the empty search text.
    Agregar(otro, QStringLiteral("sin nombre"), QString(), {QStringLiteral("Nombre")});
    // Repeats a name under the other salesperson: if the filter were lost, "abz" would be listed
    // twice.
    Agregar(ninguno, QStringLiteral("abz"));
    DatosClientes().BusquedaRapidaCargarClientes(otro, GetParam().texto, lista);
    EXPECT_EQ(Nombres(lista), GetParam().esperados) << GetParam().caso;
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

// The text acts as a LIKE pattern that may be followed by anything. So "a%z" finds "abz" and also
// "a%z literal", while "a_b" finds "axb" but not "abz", whose third letter is z. The tests are
// named by index, 0 to 6, because GoogleTest doesn't accept spaces in names and the descriptions
// have them.
INSTANTIATE_TEST_SUITE_P(
    Textos, QuickSearchTest,
    ::testing::Values(
        Busqueda{"empty lists every named client, in Spanish order",
                 QString(),
                 {QStringLiteral("a_b"), QStringLiteral("a%z literal"), QStringLiteral("aaa"), QStringLiteral("abz"),
                  QStringLiteral("axb"), QStringLiteral("b'z"), QStringLiteral("O\"Neil"), QStringLiteral("zeta")}},
        Busqueda{
            "percent is a wildcard", QStringLiteral("a%z"), {QStringLiteral("a%z literal"), QStringLiteral("abz")}},
        Busqueda{"underscore is a wildcard", QStringLiteral("a_b"), {QStringLiteral("a_b"), QStringLiteral("axb")}},
        Busqueda{"letter case as LIKE compares it", QStringLiteral("ZE"), {QStringLiteral("zeta")}},
        Busqueda{"apostrophe", QStringLiteral("b'"), {QStringLiteral("b'z")}},
        Busqueda{"double quote", QStringLiteral("o\""), {QStringLiteral("O\"Neil")}},
        Busqueda{"no match", QStringLiteral("qq"), {}}),
    [](const ::testing::TestParamInfo<Busqueda> &p) { return std::to_string(p.index); });

TEST_F(FichaClienteTest, AListSortedByTheUserPlacesAddedRowsInItsOrder)
{
    Agregar(otro, QStringLiteral("Alfa"), QStringLiteral("3"));
    Agregar(otro, QStringLiteral("Beta"), QStringLiteral("1"));
    Agregar(otro, QStringLiteral("Gama"), QStringLiteral("2"));
    // Sorting by the company column, descending, is set before the load, so the rows must be
    // placed as they are added. Companies 3, 2, 1 give Alfa, Gama, Beta, whereas the query's order
    // by name would give Alfa, Beta, Gama.
    lista.SetSortKey(1);
    lista.SetSortOrder(Qt::DescendingOrder);
    lista.SetSorted(true);
    DatosClientes().CargarClientes(otro, lista);
    EXPECT_EQ(Nombres(lista), (QStringList{QStringLiteral("Alfa"), QStringLiteral("Gama"), QStringLiteral("Beta")}));
    EXPECT_EQ(lista.SubItem(1, 1), QStringLiteral("3"));
}

TEST_F(FichaClienteTest, GuardarListaParaImprimirCopiesTheRowsWithoutTheKey)
{
    // A row left by an earlier printing, which the copy must remove: the count afterwards is 2,
    // not 3.
    Ejecutar(QStringLiteral("insert into tmpClientes (Nombre) values ('viejo')"));
    Agregar(otro, QStringLiteral("Alfa"));
    Agregar(otro, QStringLiteral("Beta 'b'"), QString(), {QStringLiteral("Mail")});
    DatosClientes().CargarClientes(otro, lista);
    ASSERT_TRUE(DatosClientes().GuardarListaParaImprimir(lista));
    EXPECT_EQ(Contar(QStringLiteral("tmpClientes")), 2);
    QSqlQuery consulta(Conexion().Database());
    // Ordering by rowid reads the rows as they were inserted, which must be the order of the list.
    ASSERT_TRUE(consulta.exec(QStringLiteral("select ") + kColumnasTextoCliente.join(QStringLiteral(", "))
                              + QStringLiteral(" from tmpClientes order by rowid")));
    for (int f = 1; f <= 2; ++f) {
        ASSERT_TRUE(consulta.next());
        QStringList copiado;
        for (int c = 0; c < 15; ++c) {
            // The second client has a null Mail. It was listed as an empty cell, so the copy must
            // hold empty text there and not null.
            EXPECT_FALSE(consulta.value(c).isNull());
            copiado.append(consulta.value(c).toString());
        }
        EXPECT_EQ(copiado, Fila(lista, f).mid(0, 15));
    }
    EXPECT_TRUE(m_mensajes.Mensajes().isEmpty());
}

TEST_F(FichaClienteTest, GuardarListaParaImprimirOfAnEmptyListEmptiesTheTable)
{
    Ejecutar(QStringLiteral("insert into tmpClientes (Nombre) values ('viejo')"));
    // With nothing to copy the call still succeeds and still removes the old rows, so an empty
    // list can't print the previous one.
    EXPECT_TRUE(DatosClientes().GuardarListaParaImprimir(lista));
    EXPECT_EQ(Contar(QStringLiteral("tmpClientes")), 0);
}

TEST_F(FichaClienteTest, GuardarListaParaImprimirStopsAtTheFirstErrorKeepingTheRowsBefore)
{
    for (const char *n : {"Alfa", "Beta", "Gama"})
        Agregar(otro, QLatin1String(n));
    DatosClientes().CargarClientes(otro, lista);
    // Only the insert of "Beta" is aborted. "Alfa" is already written and stays, and "Gama" is
    // never tried, so the names joined together are just "Alfa".
    Ejecutar(QStringLiteral("create trigger NoBeta before insert on tmpClientes when new.Nombre = 'Beta' "
                            "begin select raise(abort, 'fila refusada'); end"));
    EXPECT_FALSE(DatosClientes().GuardarListaParaImprimir(lista));
    EXPECT_EQ(m_mensajes.Textos().size(), 1);
    EXPECT_TRUE(m_mensajes.Textos().value(0).contains(QStringLiteral("fila refusada")));
    EXPECT_EQ(Valor(QStringLiteral("select group_concat(Nombre) from tmpClientes")).toString(), QStringLiteral("Alfa"));

    m_mensajes.Limpiar();
    // With the table gone, the three rows of the list must still produce a single message, not one
    // per row.
    Ejecutar(QStringLiteral("drop table tmpClientes"));
    EXPECT_FALSE(DatosClientes().GuardarListaParaImprimir(lista));
    EXPECT_EQ(m_mensajes.Textos().size(), 1);
}

} // namespace
