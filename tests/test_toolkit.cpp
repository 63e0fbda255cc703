/*
 * Drives the toolkit's widgets and the application object through their public calls and through
 * synthetic Qt input, then compares what they hold, show and signal. A recurring theme is the
 * split between code and user: a value set by a method and the same change made by keyboard, mouse
 * or model are checked for different events. The list tests share a fixture that gives each of
 * them a fresh three-column ListView, and several compare against helpers from TestSupport. Sorted
 * lists may place a changed row only when events are processed, so many checks run the event loop
 * first. The two thread-counting tests at the top depend on running before others have started
 * threads.
 */
#include "AppError.h"
#include "DropDown.h"
#include "ListView.h"
#include "MDIPrincipal.h"
#include "TabControl.h"
#include "TestSupport.h"
#include "TextArea.h"
#include "TextBox.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QThread>
#include <QThreadPool>
#include <clocale>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace {

// Runs first, right after the application object is made: it started no thread, so none
// ran beside its setlocale and none can outlive it. (A windowing platform may run a reader
// of its own; the offscreen one runs none.)
TEST(Aplicacion, TheApplicationObjectLeavesNoThreadRunning)
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        GTEST_SKIP() << "the platform " << QGuiApplication::platformName().toStdString() << " runs threads of its own";
    // Linux lists each thread of the process as a directory here, so the number of entries is the
    // number of threads; one entry is the main thread alone. The names are thread ids, which the
    // failure message prints.
    const QStringList hilos = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_EQ(hilos.size(), 1) << hilos.join(QLatin1Char(' ')).toStdString();
}

// The first main window of the process starts decoding its picture: on the toolkit's pool,
// which the application object waits for as it ends, never on a thread of its own.
TEST(Aplicacion, TheWorkspacePictureIsDecodedOnThePoolTheApplicationWaitsFor)
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        GTEST_SKIP() << "the platform " << QGuiApplication::platformName().toStdString() << " runs threads of its own";
    const auto hilos = [] {
        return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    };
    // The final check expects a return to one thread, which means something only if the count
    // starts at one.
    ASSERT_EQ(hilos().size(), 1);
    MDIPrincipal ventana({});
    // Decoding takes longer than the rest of the window's making: it is still under way, on the pool.
    EXPECT_EQ(QThreadPool::globalInstance()->activeThreadCount(), 1);
    // What the application object's end does: wait for the pool and take its threads down. A thread
    // the pool has finished with may take a moment more to leave.
    QThreadPool::globalInstance()->waitForDone();
    // The wait is bounded: a thread that does not leave within five seconds fails the check below
    // instead of hanging the run.
    QElapsedTimer espera;
    espera.start();
    while (hilos().size() > 1 && espera.elapsed() < 5000)
        QThread::msleep(1);
    EXPECT_EQ(hilos().size(), 1) << hilos().join(QLatin1Char(' ')).toStdString();
}

TEST(DropDown, APositionSetInCodeRunsClickBeforeReturningEvenWhenUnchanged)
{
    // The position set in code is treated like a user's choice: each accepted call raises Click
    // synchronously, while a refused one throws before any handler runs.
    DropDown lista;
    lista.AddItem(QStringLiteral("Cobro"));
    lista.SetItemData(0, 7);
    lista.AddItem(QStringLiteral("Venta"));
    lista.SetItemData(1, 9);
    EXPECT_EQ(lista.ListIndex(), -1) << "filling selects nothing";

    QStringList vistos;
    // The handler reads Text() while Click is running, so what it records shows that the new
    // position is already in place when the signal goes out. The connection is direct, so no event
    // loop is needed.
    QObject::connect(&lista, &DropDown::Click, [&] { vistos.append(lista.Text()); });
    lista.SetListIndex(1);
    lista.SetListIndex(1);
    lista.SetListIndex(-1);
    // Three calls give three entries: position 1, position 1 again although nothing changed, and
    // -1, which leaves no selection and so an empty text.
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("Venta"), QStringLiteral("Venta"), QString()}));
    EXPECT_EQ(lista.Text(), QString());
    EXPECT_EQ(lista.ItemData(1), 9);
    // With two items the valid positions are 0 and 1, so 2 is the first one past the end, for
    // selecting and for reading data alike.
    EXPECT_THROW(lista.SetListIndex(2), AppError);
    EXPECT_THROW(lista.ItemData(2), AppError);
    EXPECT_EQ(vistos.size(), 3) << "a refused position runs nothing";
}

class ListViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Columns are numbered from 0 here, while rows are numbered from 1. The zero width of the
        // third column is deliberate: it holds a value that code can read but the user does not
        // see.
        lista.AddColumn(QStringLiteral("Nombre"), 1500);
        lista.AddColumn(QStringLiteral("CI"), 900);
        lista.AddColumn(QStringLiteral("Id"), 0);
        lista.resize(400, 300);
    }
    void Agregar(const QString &nombre, const QString &ci, const QString &id)
    {
        // The row is added first and its cells are written afterwards through the position
        // returned. In a sorted list that position must still name the same row for both writes,
        // even when the first write changes the sort key.
        const int fila = lista.AddItem(nombre);
        lista.SetSubItem(fila, 1, ci);
        lista.SetSubItem(fila, 2, id);
    }
    QStringList Nombres()
    {
        // Reads rows 1 to Count() through the list's own reader, so the result is the order the
        // list reports to its callers.
        QStringList nombres;
        for (int i = 1; i <= lista.Count(); ++i)
            nombres.append(lista.ItemText(i));
        return nombres;
    }
    ListView lista;
};

TEST_F(ListViewTest, HidesZeroWidthColumnsAndCountsFromOne)
{
    Agregar(QStringLiteral("Perez"), QStringLiteral("2"), QStringLiteral("10"));
    // Qt's column index counts from 0, so 2 is "Id", the column added with width 0; its text stays
    // readable through SubItem.
    EXPECT_TRUE(lista.isColumnHidden(2));
    EXPECT_FALSE(lista.isColumnHidden(1));
    EXPECT_EQ(lista.Count(), 1);
    EXPECT_EQ(lista.SubItem(1, 2), QStringLiteral("10"));
    // Rows start at 1, which leaves 0 free to mean that no row is selected.
    EXPECT_EQ(lista.SelectedRow(), 0);
    // There is one row and there are columns 0 to 2, so row 2 and column 3 are each the first
    // position out of range.
    EXPECT_THROW(lista.ItemText(2), AppError);
    EXPECT_THROW(lista.SubItem(1, 3), AppError);
}

TEST_F(ListViewTest, SortsByTextBothWaysAndKeepsLaterRowsInOrder)
{
    Agregar(QStringLiteral("beta"), QStringLiteral("2"), QStringLiteral("1"));
    Agregar(QStringLiteral("Alfa"), QStringLiteral("10"), QStringLiteral("2"));
    // Key, order and the sorted switch are separate settings; the rows are rearranged once sorting
    // is on, and later changes of key or order then act at once.
    lista.SetSortKey(1);
    lista.SetSortOrder(Qt::AscendingOrder);
    lista.SetSorted(true);
    EXPECT_EQ(Nombres(), (QStringList{QStringLiteral("Alfa"), QStringLiteral("beta")})) << "\"10\" < \"2\" as text";
    lista.SetSortKey(0);
    lista.SetSortOrder(Qt::DescendingOrder);
    EXPECT_EQ(Nombres(), (QStringList{QStringLiteral("beta"), QStringLiteral("Alfa")}));
    // Clearing removes the rows but not the sort settings: the three rows added next come out in
    // descending order with no further call.
    lista.Clear();
    Agregar(QStringLiteral("alfa"), QString(), QString());
    Agregar(QStringLiteral("Gamma"), QString(), QString());
    Agregar(QStringLiteral("Beta"), QString(), QString());
    EXPECT_EQ(Nombres(), (QStringList{QStringLiteral("Gamma"), QStringLiteral("Beta"), QStringLiteral("alfa")}));
    // Switching sorting off leaves the rows where they stand and makes later rows go to the end.
    // Were it still on, "Zeta" would come first in descending order.
    lista.SetSorted(false);
    Agregar(QStringLiteral("Zeta"), QString(), QString());
    EXPECT_EQ(Nombres().last(), QStringLiteral("Zeta"));
}

TEST_F(ListViewTest, ManyRowsAtOnceAreOneInsertionAfterTheRowsOnShow)
{
    Agregar(QStringLiteral("beta"), QStringLiteral("2"), QStringLiteral("1"));
    QSignalSpy insertadas(lista.model(), &QAbstractItemModel::rowsInserted);
    // Each entry pairs a row's texts with the state of its check box. The second row gives fewer
    // texts than there are columns, and its remaining cells must read as empty.
    lista.AddRows({{{QStringLiteral("Alfa"), QStringLiteral("10"), QStringLiteral("2")}, true},
                   {{QStringLiteral("Gamma")}, false}});
    // One rowsInserted signal for two rows shows that they went in as a single block.
    EXPECT_EQ(insertadas.count(), 1);
    EXPECT_EQ(Nombres(), (QStringList{QStringLiteral("beta"), QStringLiteral("Alfa"), QStringLiteral("Gamma")}));
    EXPECT_TRUE(lista.Checked(2));
    EXPECT_FALSE(lista.Checked(3));
    EXPECT_EQ(lista.SubItem(2, 1), QStringLiteral("10"));
    EXPECT_EQ(lista.SubItem(3, 2), QString());
    lista.AddRows({});
    EXPECT_EQ(insertadas.count(), 1) << "no rows, no insertion";
    lista.SetSortKey(0);
    lista.SetSorted(true);
    // With sorting on the same call places the row by its text, so "Delta" lands between "beta"
    // and "Gamma" instead of at the end.
    lista.AddRows({{{QStringLiteral("Delta")}, false}});
    EXPECT_EQ(Nombres(), (QStringList{QStringLiteral("Alfa"), QStringLiteral("beta"), QStringLiteral("Delta"),
                                      QStringLiteral("Gamma")}));
}

TEST_F(ListViewTest, RowsOfEqualTextKeepTheirOrderWhateverTheLetterCase)
{
    // The padded number in the second column ("01", "02" and so on) tells apart rows whose names
    // are equal, so a swap among them shows up in the comparison.
    for (int i = 0; i < kNombresRepetidos.size(); ++i)
        Agregar(kNombresRepetidos.at(i), QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), QString());
    lista.SetSortKey(0);
    lista.SetSorted(true);
    for (const Qt::SortOrder orden : {Qt::AscendingOrder, Qt::DescendingOrder, Qt::AscendingOrder}) {
        SCOPED_TRACE(orden == Qt::AscendingOrder ? "ascending" : "descending");
        // The expected result is worked out from the rows as they stood just before the change.
        // Equal texts must therefore keep their latest order, not be reversed when the direction
        // flips.
        const std::vector<std::string> antes = FilasDeLaLista(lista);
        lista.SetSortOrder(orden);
        EXPECT_EQ(FilasDeLaLista(lista), OrdenadasSinMayusculas(antes, 0, orden));
    }
}

TEST_F(ListViewTest, AChangeOfOrderShowsAtOnceAndTheSelectionFollowsItsRow)
{
    Agregar(QStringLiteral("beta"), QStringLiteral("2"), QString());
    Agregar(QStringLiteral("Alfa"), QStringLiteral("1"), QString());
    Agregar(QStringLiteral("gama"), QStringLiteral("3"), QString());
    lista.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lista));
    // "beta" is row 1 now and moves as the list is sorted. The selection must stay with that row
    // and not with position 1.
    lista.SetSelectedRow(1);
    // What the view shows, read from the view's own rows, never through the list's readers.
    const auto mostradas = [this] {
        QStringList textos;
        for (int r = 0; r < lista.model()->rowCount(); ++r)
            textos << lista.model()->index(r, 0).data().toString();
        return textos;
    };
    // With nothing selected, value(0) yields an invalid index and so an empty text, which makes
    // the comparison fail without reading out of bounds.
    const auto elegida = [this] { return lista.selectionModel()->selectedRows().value(0).data().toString(); };
    lista.SetSorted(true);
    EXPECT_EQ(mostradas(), (QStringList{"Alfa", "beta", "gama"}));
    EXPECT_EQ(elegida(), QStringLiteral("beta"));
    lista.SetSortOrder(Qt::DescendingOrder);
    EXPECT_EQ(mostradas(), (QStringList{"gama", "beta", "Alfa"}));
    // The second column holds 3, 2 and 1 for gama, beta and Alfa, so descending by it gives the
    // same order as descending by name.
    lista.SetSortKey(1);
    EXPECT_EQ(mostradas(), (QStringList{"gama", "beta", "Alfa"}));
    lista.SetSortOrder(Qt::AscendingOrder);
    EXPECT_EQ(mostradas(), (QStringList{"Alfa", "beta", "gama"}));
    EXPECT_EQ(elegida(), QStringLiteral("beta"));
    // A row added while sorted takes its place.
    Agregar(QStringLiteral("Delta"), QStringLiteral("0"), QString());
    // The row was inserted before its key "0" was written. Its move to the front is settled when
    // events are processed, so the check has to come after this call.
    QCoreApplication::processEvents();
    EXPECT_EQ(mostradas(), (QStringList{"Delta", "Alfa", "beta", "gama"}));
    // "beta" was second until "Delta" went in ahead of it; the reported position moves to 3 along
    // with the selected row.
    EXPECT_EQ(lista.SelectedRow(), 3);
}

// A position AddItem hands out names the new row while its cells are set, whatever is read between.
struct CasoDePosicion
{
    const char *caso;
    // Column to sort by; 0 is the item's own text, which is known at insertion, while 1 is written
    // only after the row exists.
    int clave;
    Qt::SortOrder orden;
    QString ci; // the new row's text in the key column, when that is column 1
};

TEST_F(ListViewTest, APositionHandedOutNamesItsRowWhileSortedWhateverIsReadBetween)
{
    // In the last two cases the other rows hold "5", so "1" ascending and "9" descending both send
    // the new row to the front. The row therefore has to move after its position was handed out.
    const QList<CasoDePosicion> casos = {
        {"by the item's text, ascending", 0, Qt::AscendingOrder, QStringLiteral("5")},
        {"by the item's text, descending", 0, Qt::DescendingOrder, QStringLiteral("5")},
        {"by a sub-item set after the row, ascending", 1, Qt::AscendingOrder, QStringLiteral("1")},
        {"by a sub-item set after the row, descending", 1, Qt::DescendingOrder, QStringLiteral("9")},
    };
    for (const CasoDePosicion &c : casos) {
        SCOPED_TRACE(c.caso);
        // One list serves all the cases, so each pass empties it and switches sorting off before
        // adding the two starting rows.
        lista.Clear();
        lista.SetSorted(false);
        Agregar(QStringLiteral("beta"), QStringLiteral("5"), QString());
        Agregar(QStringLiteral("gama"), QStringLiteral("5"), QString());
        lista.SetSortKey(c.clave);
        lista.SetSortOrder(c.orden);
        lista.SetSorted(true);

        const int fila = lista.AddItem(QStringLiteral("Alfa"));
        EXPECT_EQ(lista.ItemText(fila), QStringLiteral("Alfa"));
        lista.SetSubItem(fila, 1, c.ci);
        // Reads of the other rows, as a store's or a window's code may do between two cells.
        for (int otra = 1; otra <= lista.Count(); ++otra)
            if (otra != fila)
                lista.ItemText(otra);
        // This write uses the position from before the key changed and before the other rows were
        // read. If the row had already moved, "id" would end up in a neighbour's cell.
        lista.SetSubItem(fila, 2, QStringLiteral("id"));
        EXPECT_EQ(lista.ItemText(fila), QStringLiteral("Alfa"));
        // Rows are looked up by name because the position in fila need not hold once events have
        // run. FindRow answers 0 when no row matches. The neighbours are checked too, for an "id"
        // written to the wrong row.
        const auto comprobar = [this, &c] {
            const int alfa = lista.FindRow(0, QStringLiteral("Alfa"));
            ASSERT_NE(alfa, 0);
            EXPECT_EQ(lista.RowTexts(alfa), (QStringList{QStringLiteral("Alfa"), c.ci, QStringLiteral("id")}));
            for (const QString &otro : {QStringLiteral("beta"), QStringLiteral("gama")})
                EXPECT_EQ(lista.SubItem(lista.FindRow(0, otro), 2), QString()) << otro.toStdString();
        };
        comprobar();
        // Once the program waits for events again the changed row stands in its place.
        QCoreApplication::processEvents();
        comprobar();
        // The rows are compared with a sorted copy of themselves: if they already stand in order,
        // sorting changes nothing.
        const std::vector<std::string> filas = FilasDeLaLista(lista);
        EXPECT_EQ(filas, OrdenadasSinMayusculas(filas, c.clave, c.orden));
    }
}

TEST_F(ListViewTest, RowsAddedWhileSortedGoAfterTheRowsOfEqualTextInTheOrderAdded)
{
    // Wraps the three ways of adding a row in one signature, so the same steps and expectations
    // apply to each.
    const std::vector<std::pair<const char *, std::function<void(const QString &, const QString &)>>> maneras = {
        {"AddItem", [this](const QString &n, const QString &ci) { Agregar(n, ci, QString()); }},
        {"AddRow",
         [this](const QString &n, const QString &ci) {
             lista.AddRow({n, ci});
         }},
        {"AddRows",
         [this](const QString &n, const QString &ci) {
             lista.AddRows({{{n, ci}, false}});
         }},
    };
    for (const auto &[manera, agregar] : maneras) {
        for (const Qt::SortOrder orden : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            SCOPED_TRACE(std::string(manera) + (orden == Qt::AscendingOrder ? " ascending" : " descending"));
            lista.Clear();
            lista.SetSorted(false);
            agregar(QStringLiteral("ana"), QStringLiteral("1"));
            agregar(QStringLiteral("Bruno"), QStringLiteral("0"));
            lista.SetSortKey(0);
            lista.SetSortOrder(orden);
            lista.SetSorted(true);
            // These two differ from "ana" only in letter case and so count as equal to it. The
            // numbers 1, 2 and 3 record the order in which the three were added.
            agregar(QStringLiteral("Ana"), QStringLiteral("2"));
            agregar(QStringLiteral("ANA"), QStringLiteral("3"));
            QCoreApplication::processEvents();
            const QStringList anas{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
            QStringList cis;
            for (int fila = 1; fila <= lista.Count(); ++fila)
                cis << lista.SubItem(fila, 1);
            // Ascending gives 1, 2, 3, 0 and descending gives 0, 1, 2, 3: "Bruno" changes sides,
            // but the equal names are not reversed.
            EXPECT_EQ(cis, orden == Qt::AscendingOrder ? anas + QStringList{"0"} : QStringList{"0"} + anas);
        }
    }
    // By a sub-item the row gets after it is added: it goes in when the program next waits for events.
    lista.Clear();
    // Sorting is still on from the last pass of the loop, so these rows enter a sorted list with
    // an empty key and only then receive the "5" they share.
    lista.SetSortKey(1);
    lista.SetSortOrder(Qt::AscendingOrder);
    for (const char *nombre : {"x", "y", "z"})
        Agregar(QString::fromLatin1(nombre), QStringLiteral("5"), QString());
    QCoreApplication::processEvents();
    EXPECT_EQ(Nombres(), (QStringList{"x", "y", "z"}));
}

TEST_F(ListViewTest, RowsWhoseKeyChangedGoAfterTheirEqualsInTheOrderTheyStood)
{
    // Runs once with a few changed rows and once with many, since both must give the same kind of
    // order.
    for (const int cambiadas : {3, 12}) {
        SCOPED_TRACE(cambiadas);
        lista.Clear();
        lista.SetSorted(false);
        // Even numbers get "1" and odd ones "2", fifteen of each. Sorted by that column the list
        // reads f00, f02 up to f28, then f01, f03 up to f29.
        for (int i = 0; i < 30; ++i)
            Agregar(QStringLiteral("f%1").arg(i, 2, 10, QLatin1Char('0')),
                    i % 2 ? QStringLiteral("2") : QStringLiteral("1"), QString());
        lista.SetSortKey(1);
        lista.SetSorted(true);
        // The last rows of "2" first: they still stand in the order of their names.
        QStringList esperadas;
        for (int i = 0; i < 30; i += 2)
            esperadas << QStringLiteral("f%1").arg(i, 2, 10, QLatin1Char('0'));
        QStringList movidas;
        for (int k = 0; k < cambiadas; ++k) {
            // Walks up from the last row: f29, then f27, then f25. This relies on changed rows
            // staying where they are until events are processed; prepending the names restores the
            // order in which they stood.
            const int fila = lista.Count() - k;
            movidas.prepend(lista.ItemText(fila));
            lista.SetSubItem(fila, 1, QStringLiteral("1"));
        }
        esperadas << movidas;
        // The rows that kept their "2" follow. With three changes the whole list is f00 to f28 by
        // twos, then f25, f27, f29, then f01 to f23 by twos.
        for (int i = 1; i < 30; i += 2)
            if (!movidas.contains(QStringLiteral("f%1").arg(i, 2, 10, QLatin1Char('0'))))
                esperadas << QStringLiteral("f%1").arg(i, 2, 10, QLatin1Char('0'));
        QCoreApplication::processEvents();
        EXPECT_EQ(Nombres(), esperadas);
    }
}

// Runs the toolkit's own checks of a model on every change the list tells its view of.
class RevisionDelModelo
{
public:
    explicit RevisionDelModelo(QAbstractItemModel *modelo)
    {
        // The messages are shared by the whole class, so those left by an earlier object are
        // dropped first.
        s_avisos.clear();
        // The handler goes in before the tester is made because the tester already examines the
        // model in its constructor. Warning mode makes it log a failure instead of ending the
        // process.
        m_anterior = qInstallMessageHandler(&RevisionDelModelo::Anotar);
        m_revisor =
            std::make_unique<QAbstractItemModelTester>(modelo, QAbstractItemModelTester::FailureReportingMode::Warning);
    }
    ~RevisionDelModelo()
    {
        // The tester goes first, so that whatever it logs still reaches this class's handler; only
        // then does the previous handler come back.
        m_revisor.reset();
        qInstallMessageHandler(m_anterior);
    }
    // A copy would put the earlier message handler back a second time, so copying is ruled out.
    RevisionDelModelo(const RevisionDelModelo &) = delete;
    RevisionDelModelo &operator=(const RevisionDelModelo &) = delete;
    // What it reported since it was last asked.
    std::string Avisos() const { return std::exchange(s_avisos, {}).join(QStringLiteral(" | ")).toStdString(); }

private:
    static void Anotar(QtMsgType tipo, const QMessageLogContext &contexto, const QString &texto)
    {
        // Keeps only the model tester's reports above debug level. While this handler is installed
        // other messages are neither stored nor passed on to the previous one.
        if (tipo != QtDebugMsg && qstrcmp(contexto.category, "qt.modeltest") == 0)
            s_avisos.append(texto);
    }
    // Static because Qt takes a plain function as message handler, with no object attached. Two
    // live objects would mix their reports, so one at a time is the rule.
    static inline QStringList s_avisos;
    QtMessageHandler m_anterior = nullptr;
    std::unique_ptr<QAbstractItemModelTester> m_revisor;
};

TEST_F(ListViewTest, TheModelPassesTheToolkitsModelChecksThroughEveryChange)
{
    lista.SetCheckboxes(true);
    lista.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lista));
    RevisionDelModelo revision(lista.model());
    // Events run first, so that a reordering put off until then is also watched. Avisos empties
    // the store, so each report is blamed on the step that caused it.
    const auto paso = [&](const char *que) {
        QCoreApplication::processEvents();
        EXPECT_EQ(revision.Avisos(), "") << que;
    };
    Agregar(QStringLiteral("beta"), QStringLiteral("2"), QStringLiteral("1"));
    lista.AddRows({{{QStringLiteral("Alfa"), QStringLiteral("10"), QStringLiteral("2")}, true},
                   {{QStringLiteral("gama"), QStringLiteral("3")}, false}});
    paso("rows added");
    lista.SetSelectedRow(2);
    lista.SetSortKey(1);
    lista.SetSorted(true);
    lista.SetSortOrder(Qt::DescendingOrder);
    paso("sorted");
    Agregar(QStringLiteral("Delta"), QStringLiteral("0"), QStringLiteral("4"));
    lista.AddRow({QStringLiteral("Épsilon"), QStringLiteral("5")});
    lista.AddRows({{{QStringLiteral("Zeta"), QStringLiteral("6")}, false}, {{QStringLiteral("Eta")}, true}});
    // Changes the sort key of the first row to a text that belongs near the end in descending
    // order, which forces a move.
    lista.SetSubItem(1, 1, QStringLiteral("00"));
    lista.SetItemText(2, QStringLiteral("Beta"));
    paso("rows added and changed while sorted");
    lista.sortByColumn(0, Qt::AscendingOrder);
    paso("the view's own sort");
    lista.SetChecked(1, true);
    // Ticks through the model, the path a user's click takes, whereas the line above uses the
    // list's own setter.
    lista.model()->setData(lista.model()->index(2, 0), Qt::Checked, Qt::CheckStateRole);
    lista.SetRowColor(3, Qt::red);
    lista.SetCellColor(4, 2, Qt::blue);
    paso("checks and colours");
    lista.AddColumn(QStringLiteral("Nota"), 900);
    lista.SetSubItem(1, 3, QStringLiteral("una nota"));
    paso("a column added");
    lista.Clear();
    paso("cleared");
    Agregar(QStringLiteral("Omega"), QString(), QString());
    lista.SetSorted(false);
    Agregar(QStringLiteral("Alfa"), QString(), QString());
    paso("filled again");
}

TEST_F(ListViewTest, TheViewsOwnSortAgreesWithTheListsOrder)
{
    // Fills both lists with identical rows, so any difference between them comes from the way they
    // were sorted.
    const auto llenar = [](ListView &l) {
        for (const auto &[nombre, ci] : {std::pair{"beta", "2"}, {"Alfa", "10"}, {"gama", "2"}, {"Delta", "1"}}) {
            const int fila = l.AddItem(QString::fromLatin1(nombre));
            l.SetSubItem(fila, 1, QString::fromLatin1(ci));
        }
    };
    ListView porPropiedades;
    porPropiedades.AddColumn(QStringLiteral("Nombre"), 1500);
    porPropiedades.AddColumn(QStringLiteral("CI"), 900);
    porPropiedades.AddColumn(QStringLiteral("Id"), 0);
    llenar(porPropiedades);
    llenar(lista);
    porPropiedades.SetSortKey(1);
    porPropiedades.SetSortOrder(Qt::DescendingOrder);
    porPropiedades.SetSorted(true);

    // Sorting through the inherited Qt call must leave the list's own key and order matching it,
    // yet must not switch on permanent sorting.
    lista.sortByColumn(1, Qt::DescendingOrder);
    EXPECT_EQ(lista.SortKey(), 1);
    EXPECT_EQ(lista.SortOrder(), Qt::DescendingOrder);
    EXPECT_FALSE(lista.Sorted()) << "a sort once does not keep later rows in order";
    EXPECT_EQ(FilasDeLaLista(lista), FilasDeLaLista(porPropiedades));
    // Compared as text, "2" is greater than "10", so descending gives 2, 2, 10, 1, with beta ahead
    // of gama as added.
    EXPECT_EQ(Nombres(), (QStringList{"beta", "gama", "Alfa", "Delta"})) << "as text, equal texts in their order";
    Agregar(QStringLiteral("Omega"), QStringLiteral("5"), QString());
    EXPECT_EQ(Nombres().last(), QStringLiteral("Omega"));
    // "Omega" holds "5", the greatest key, but stood last because sorting was off. Switching it on
    // applies the key and order left by the one-off sort.
    lista.SetSorted(true);
    EXPECT_EQ(Nombres(), (QStringList{"Omega", "beta", "gama", "Alfa", "Delta"}));

    // The toolkit's own header sorting, when a view switches it on, goes through the same order.
    lista.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lista));
    lista.setSortingEnabled(true);
    QSignalSpy cabeceras(&lista, &ListView::ColumnClick);
    QHeaderView *cabecera = lista.header();
    QTest::mouseClick(cabecera->viewport(), Qt::LeftButton, {}, QPoint(cabecera->sectionViewportPosition(0) + 5, 5));
    EXPECT_EQ(cabeceras.count(), 1);
    EXPECT_EQ(lista.SortKey(), 0);
    EXPECT_EQ(lista.SortOrder(), cabecera->sortIndicatorOrder());
    QStringList nombres{"Alfa", "beta", "Delta", "gama", "Omega"};
    // The click's direction is not fixed here: it is read back from the list, which was just
    // checked against the header's arrow, and the expected names are turned round to match.
    if (lista.SortOrder() == Qt::DescendingOrder)
        std::reverse(nombres.begin(), nombres.end());
    EXPECT_EQ(Nombres(), nombres);
}

TEST_F(ListViewTest, ChecksSetInCodeRaiseNoEventButTheUsersDo)
{
    lista.SetCheckboxes(true);
    Agregar(QStringLiteral("Mov"), QString(), QString());
    QSignalSpy marcas(&lista, &ListView::ItemCheck);
    // The setter changes the box in silence, so code that fills a list does not run the handler
    // meant for the user.
    lista.SetChecked(1, true);
    EXPECT_TRUE(lista.Checked(1));
    EXPECT_EQ(marcas.count(), 0);
    // The user's click on the check box.
    lista.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lista));
    // What the view does on a user click.
    lista.model()->setData(lista.model()->index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
    ASSERT_EQ(marcas.count(), 1);
    // The event carries the row, counted from 1, and the new state of its box; model row 0 is
    // therefore reported as 1.
    EXPECT_EQ(marcas.at(0).at(0).toInt(), 1);
    EXPECT_FALSE(marcas.at(0).at(1).toBool());
}

TEST_F(ListViewTest, ReportsHeaderClicksAndButtonReleases)
{
    Agregar(QStringLiteral("Perez"), QString(), QString());
    lista.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lista));
    QSignalSpy cabeceras(&lista, &ListView::ColumnClick);
    QSignalSpy botones(&lista, &ListView::MouseUp);
    const int x = lista.header()->sectionViewportPosition(1) + 5;
    QTest::mouseClick(lista.header()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    ASSERT_EQ(cabeceras.count(), 1);
    // The header's section 1 is reported as column 2: ColumnClick counts columns from 1, unlike
    // SubItem and SetSortKey.
    EXPECT_EQ(cabeceras.at(0).at(0).toInt(), 2);
    const QPoint fila = lista.visualRect(lista.model()->index(0, 0)).center();
    // Press and release are sent apart because the press selects the row and the release raises
    // MouseUp, whose first value is 2 for the right button.
    QTest::mousePress(lista.viewport(), Qt::RightButton, {}, fila);
    QTest::mouseRelease(lista.viewport(), Qt::RightButton, {}, fila);
    ASSERT_EQ(botones.count(), 1);
    EXPECT_EQ(botones.at(0).at(0).toInt(), 2);
    EXPECT_EQ(lista.SelectedRow(), 1) << "the right button selects the row under it";
}

TEST_F(ListViewTest, TheUserCannotReorderTheColumns)
{
    // Exports and handlers read the columns by position: a column dragged elsewhere would
    // put another column's text, or another sort key, under that position.
    lista.AddColumn(QStringLiteral("Mail"), 900);
    Agregar(QStringLiteral("Perez"), QStringLiteral("2"), QStringLiteral("10"));
    lista.SetSubItem(1, 3, QStringLiteral("p@x"));
    lista.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lista));
    QHeaderView *cabecera = lista.header();
    // The drag starts in the fourth column and ends in the second, far enough to move a section if
    // the header allowed it.
    const QPoint desde(cabecera->sectionViewportPosition(3) + 10, 5);
    const QPoint hasta(cabecera->sectionViewportPosition(1) + 5, 5);
    QTest::mousePress(cabecera->viewport(), Qt::LeftButton, {}, desde);
    for (int paso = 1; paso <= 10; ++paso) {
        const QPointF punto = desde + (hasta - desde) * paso / 10;
        // The moves are built by hand so that they carry the left button as held down. Without it
        // the header would see plain pointer movement and the check would pass for the wrong
        // reason.
        QMouseEvent mover(QEvent::MouseMove, punto, cabecera->viewport()->mapToGlobal(punto), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(cabecera->viewport(), &mover);
    }
    QTest::mouseRelease(cabecera->viewport(), Qt::LeftButton, {}, hasta);
    // A section whose visual index equals its logical index has not moved.
    for (int columna = 0; columna < 4; ++columna)
        EXPECT_EQ(cabecera->visualIndex(columna), columna);

    QSignalSpy cabeceras(&lista, &ListView::ColumnClick);
    QTest::mouseClick(cabecera->viewport(), Qt::LeftButton, {}, QPoint(cabecera->sectionViewportPosition(3) + 5, 5));
    ASSERT_EQ(cabeceras.count(), 1);
    // "Mail" is reported as 4 although the hidden column before it takes no space: hidden columns
    // keep their number.
    EXPECT_EQ(cabeceras.at(0).at(0).toInt(), 4);
}

TEST_F(ListViewTest, ColoursRowsAndCells)
{
    Agregar(QStringLiteral("-----"), QString(), QString());
    lista.SetRowColor(1, QColor(255, 0, 0));
    EXPECT_EQ(lista.CellColor(1, 1), QColor(255, 0, 0));
    // A cell's own colour wins over the colour of its row, and only in that cell; column 0 still
    // shows the row's red.
    lista.SetCellColor(1, 1, Qt::blue);
    EXPECT_EQ(lista.CellColor(1, 1), QColor(Qt::blue));
    EXPECT_EQ(lista.CellColor(1, 0), QColor(255, 0, 0));
}

TEST(TextBox, TheLimitBindsTypingOnly)
{
    TextBox caja;
    caja.SetMaxLength(5);
    caja.show();
    QTest::keyClicks(&caja, QStringLiteral("abcdefg"));
    EXPECT_EQ(caja.Text(), QStringLiteral("abcde"));
    caja.SetText(QStringLiteral("un texto largo"));
    EXPECT_EQ(caja.Text(), QStringLiteral("un texto largo")) << "code is not limited";
    // The caret must stand at the end for Backspace to remove the last letter; false moves it
    // without selecting.
    caja.end(false);
    QTest::keyClick(&caja, Qt::Key_Backspace);
    EXPECT_EQ(caja.Text(), QStringLiteral("un texto larg")) << "a long text can still be shortened";
    // The text is still well over the limit of five, so typing is refused even though one
    // character has just been removed.
    QTest::keyClicks(&caja, QStringLiteral("x"));
    EXPECT_EQ(caja.Text(), QStringLiteral("un texto larg"));

    // A paste is cut to what still fits.
    caja.SetText(QStringLiteral("ab"));
    caja.end(false);
    QApplication::clipboard()->setText(QStringLiteral("cdefgh"));
    // Two characters are held and five allowed, so the paste keeps its first three, "cde".
    caja.paste();
    EXPECT_EQ(caja.Text(), QStringLiteral("abcde"));

    QSignalSpy teclas(&caja, &TextBox::KeyUp);
    QTest::keyClick(&caja, Qt::Key_Return);
    ASSERT_EQ(teclas.count(), 1);
    // The event reports Enter as 13, the carriage return code, and not as Qt's own key number.
    EXPECT_EQ(teclas.at(0).at(0).toInt(), 13);

    // Enter held down: the repeats are no releases of the key.
    for (int repeticion = 0; repeticion < 3; ++repeticion) {
        // The last argument marks the event as an auto-repeat. A held key arrives as such press
        // and release pairs, and the count of KeyUp must not grow with them.
        QKeyEvent pulsar(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
        QApplication::sendEvent(&caja, &pulsar);
        QKeyEvent soltar(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
        QApplication::sendEvent(&caja, &soltar);
    }
    EXPECT_EQ(teclas.count(), 1);
    // A release without the repeat mark is the real one and raises KeyUp once more.
    QTest::keyRelease(&caja, Qt::Key_Return);
    EXPECT_EQ(teclas.count(), 2);
}

TEST(TextArea, KeepsTheTextAsSetAndLimitsTypingOnly)
{
    TextArea nota;
    nota.SetMaxLength(5);
    // Holds a blank line and a no-break space. Qt's plain-text reading turns that space into an
    // ordinary one, so returning it unchanged takes extra care in Text().
    const QString guardado = QStringLiteral("línea 1\nlínea\u00A02\n\nfin");
    nota.SetText(guardado);
    EXPECT_EQ(nota.Text(), guardado) << "a stored note comes back unchanged";
    // Emptied first, so that the typed letters alone count towards the limit.
    nota.SetText(QString());
    nota.show();
    QTest::keyClicks(&nota, QStringLiteral("abcdefg"));
    EXPECT_EQ(nota.Text(), QStringLiteral("abcde"));
}

// A paste that goes past a box's limit, and what the box then holds.
struct CasoDeCorte
{
    const char *caso;
    // Counted in UTF-16 units, the units of QString's size, and not in visible characters.
    int limite;
    QString antes;
    // Where the caret stands in antes when the paste arrives, also in UTF-16 units.
    int cursor;
    QString pegado;
    QString despues;
};

// Lies outside the basic plane, so it takes two UTF-16 units, a surrogate pair that must not be
// split.
const QString kEmoji = QStringLiteral("\U0001F600");

QList<CasoDeCorte> CasosDeCorte()
{
    // With a limit of 50, 49 letters leave one unit and the emoji needs two, so it is dropped
    // whole. After 48 letters it fits exactly and whatever follows is cut.
    const QString letras49(49, QLatin1Char('a'));
    const QString letras48(48, QLatin1Char('a'));
    // In the middle case "ab" leaves three units of five: one emoji takes two, and the second does
    // not fit in the single unit left. The text after the caret counts towards the limit and stays
    // in place.
    return {
        {"emoji past the end", 50, QString(), 0, letras49 + kEmoji, letras49},
        {"emoji that fits, letter that does not", 50, QString(), 0, letras48 + kEmoji + QStringLiteral("b"),
         letras48 + kEmoji},
        {"two emoji, only the first fits", 50, QString(), 0, letras48 + kEmoji + kEmoji, letras48 + kEmoji},
        {"into the middle", 5, QStringLiteral("ab"), 1, kEmoji + kEmoji,
         QStringLiteral("a") + kEmoji + QStringLiteral("b")},
        {"emoji into the last unit", 5, QStringLiteral("abcd"), 4, kEmoji, QStringLiteral("abcd")},
    };
}

// Pastes each case into a fresh box of the kind; ponerCursor places the caret.
template <typename Caja, typename PonerCursor> void PegarCasos(PonerCursor ponerCursor)
{
    for (const CasoDeCorte &c : CasosDeCorte()) {
        SCOPED_TRACE(c.caso);
        Caja caja;
        caja.SetMaxLength(c.limite);
        caja.show();
        // The text goes in before the caret is placed, because setting a text moves the caret.
        // SetText itself is not held to the limit.
        caja.SetText(c.antes);
        ponerCursor(caja, c.cursor);
        QApplication::clipboard()->setText(c.pegado);
        caja.paste();
        EXPECT_EQ(caja.Text(), c.despues) << caja.Text().toStdString();
        // Half a surrogate pair is not valid UTF-16, so this names the failure directly when a cut
        // falls inside a character.
        EXPECT_TRUE(QStringView(caja.Text()).isValidUtf16());
    }
}

TEST(TextBox, APasteIsCutBeforeTheCharacterThatDoesNotFit)
{
    PegarCasos<TextBox>([](TextBox &caja, int posicion) { caja.setCursorPosition(posicion); });
}

TEST(TextArea, APasteIsCutBeforeTheCharacterThatDoesNotFit)
{
    PegarCasos<TextArea>([](TextArea &nota, int posicion) {
        // textCursor() returns a copy; moving it has no effect on the box until it is handed back
        // with setTextCursor.
        QTextCursor cursor = nota.textCursor();
        cursor.setPosition(posicion);
        nota.setTextCursor(cursor);
    });
}

TEST(TextBox, APasteOfWhichNothingFitsChangesNothing)
{
    TextBox caja;
    caja.SetMaxLength(5);
    caja.show();
    // Typed and not set by code, so that there is something to undo. The four letters leave one
    // unit free, one short of the emoji.
    QTest::keyClicks(&caja, QStringLiteral("abcd"));
    QSignalSpy cambios(&caja, &QLineEdit::textChanged);
    QApplication::clipboard()->setText(kEmoji);
    caja.paste();
    EXPECT_EQ(caja.Text(), QStringLiteral("abcd"));
    EXPECT_EQ(cambios.count(), 0);
    // What was typed before can still be undone.
    caja.undo();
    EXPECT_EQ(caja.Text(), QString());
}

TEST(TextArea, LineEndsComeBackAsSetUntilTheUserChangesTheText)
{
    // Mixes the three line-end styles, CR LF, LF and CR, which the editor holds alike as line
    // breaks; the original string has to be kept to give them back.
    const QString guardado = QStringLiteral("a\r\nb\nc\rd\r\n");
    TextArea nota;
    nota.show();
    nota.SetText(guardado);
    EXPECT_EQ(nota.Text(), guardado);
    // A change undone is no change.
    QTest::keyClicks(&nota, QStringLiteral("x"));
    // Once the user has changed the text it is read from the editor, where every line ends in a
    // plain LF.
    EXPECT_EQ(nota.Text(), QStringLiteral("xa\nb\nc\nd\n"));
    // Undoing brings the original line ends back, so the stored text must outlive the first edit
    // and not be thrown away by it.
    nota.undo();
    EXPECT_EQ(nota.Text(), guardado);
    // A new text replaces the stored one, so the earlier line ends cannot come back.
    nota.SetText(QStringLiteral("otra"));
    EXPECT_EQ(nota.Text(), QStringLiteral("otra"));
}

TEST(TabControl, ClickOnlyForTheUsersChangeAndCodeMayShowAnyTab)
{
    TabControl pestanas;
    pestanas.AddPage(QStringLiteral("Agregar"));
    pestanas.AddPage(QStringLiteral("Modificar"));
    QSignalSpy clics(&pestanas, &TabControl::Click);
    pestanas.SetTab(1);
    EXPECT_EQ(pestanas.Tab(), 1);
    // Switching off the tab on show moves the control to another one. That counts as a change made
    // by code, so Click stays silent.
    pestanas.SetTabEnabled(1, false);
    EXPECT_EQ(pestanas.Tab(), 0) << "a switched-off tab is left";
    EXPECT_EQ(clics.count(), 0);
    EXPECT_FALSE(pestanas.TabEnabled(1));
    // Switched on again because a disabled tab does not react to the mouse.
    pestanas.SetTabEnabled(1, true);
    pestanas.resize(300, 200);
    pestanas.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pestanas));
    QTabBar *barra = pestanas.tabBar();
    ASSERT_TRUE(barra->tabRect(1).isValid()) << barra->count();
    // The click goes to the tab bar at the middle of the second tab, which needs the laid-out
    // rectangle checked just above.
    QTest::mousePress(barra, Qt::LeftButton, {}, barra->tabRect(1).center());
    QTest::mouseRelease(barra, Qt::LeftButton, {}, barra->tabRect(1).center());
    EXPECT_EQ(pestanas.Tab(), 1);
    EXPECT_EQ(clics.count(), 1);
}

} // namespace

namespace {

// A handler whose error nobody caught.
class Fallona : public QObject
{
public:
    bool event(QEvent *e) override
    {
        // Throws out of an event handler, as a form's code would. Other events take the normal
        // path, so the object behaves as usual otherwise.
        if (e->type() == QEvent::User)
            throw AppError(QStringLiteral("Error sin atrapar"));
        return QObject::event(e);
    }
};

TEST(Aplicacion, AnErrorNoHandlerCaughtIsShownNotFatal)
{
    // Set up before the event is sent, so that the message shown for the error is recorded.
    RegistroMensajes mensajes;
    Fallona objeto;
    QEvent evento(QEvent::User);
    // The exception leaves event() inside Qt's dispatch. The lines below are reached only if it
    // was caught on the way back, and exactly one critical message must have come of it.
    QCoreApplication::sendEvent(&objeto, &evento);
    ASSERT_EQ(mensajes.Mensajes().size(), 1);
    EXPECT_EQ(mensajes.Mensajes().at(0).texto, QStringLiteral("Error sin atrapar"));
    EXPECT_EQ(mensajes.Mensajes().at(0).icono, Icono::Critico);
}

TEST(Aplicacion, TheToolkitsOwnTextsAreSpanish)
{
    QMdiArea area;
    // The subwindow takes ownership of the new widget and the area owns the subwindow, so both go
    // when area does.
    QMdiSubWindow *hija = area.addSubWindow(new QWidget);
    QStringList textos;
    // Separators carry no text, and the & that marks a shortcut letter is removed so that its
    // place in the word does not matter.
    for (const QAction *accion : hija->systemMenu()->actions())
        if (!accion->isSeparator())
            textos << accion->text().remove(QLatin1Char('&'));
    EXPECT_TRUE(textos.contains(QStringLiteral("Cerrar"))) << textos.join(u'|').toStdString();
    EXPECT_FALSE(textos.contains(QStringLiteral("Close"))) << textos.join(u'|').toStdString();
    EXPECT_FALSE(textos.contains(QStringLiteral("Restore"))) << textos.join(u'|').toStdString();

    const QDialogButtonBox botones(QDialogButtonBox::Open | QDialogButtonBox::Cancel);
    EXPECT_EQ(botones.button(QDialogButtonBox::Open)->text().remove(QLatin1Char('&')), QStringLiteral("Abrir"));
    EXPECT_EQ(botones.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Cancelar"));
}

// Libraries that print numbers with the C library (the workbook writer) must write "."
// under a comma locale; the user's own separator comes from QLocale, not from there.
TEST(Aplicacion, TheCLibraryPrintsNumbersWithAPoint)
{
    char texto[32];
    // snprintf takes its decimal mark from the C locale of the process; under a comma locale this
    // would give "1220,50".
    std::snprintf(texto, sizeof texto, "%.2f", 1220.5);
    EXPECT_STREQ(texto, "1220.50");
}

} // namespace
