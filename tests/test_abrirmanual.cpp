/*
 * Checks how opening a document and showing a folder behave when the desktop cannot do it: a
 * document offers a choice of program, while a folder whose opener fails at once raises AppError.
 * The first two tests install openers that answer true or false directly. The fixture runs the
 * desktop's real opener against an xdg-open script it writes itself, held back until the file
 * "seguir" appears, so a test can look at the program while the openers are still running.
 */
#include "AppError.h"
#include "ModAbrirManual.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

TEST(AbrirManual, OffersAChoiceOfProgramOnlyWhenOpeningFails)
{
    RegistroMensajes mensajes;
    const QString documento = QStringLiteral("/opt/mi programa/Ayuda/mdi.doc");
    for (const bool abre : {true, false}) {
        // Fresh lists for each pass, declared outside the inner block because the opener installed
        // there refers to them until it is put back.
        QStringList abiertos, elegidos;
        {
            const Reemplazo<AbridorDeDocumentos> abridor(EstablecerAbridor,
                                                         {[&](const QString &d) {
                                                              abiertos.append(d);
                                                              return abre;
                                                          },
                                                          [&](const QString &d) { elegidos.append(d); }});
            AbrirManual(documento);
        }
        EXPECT_EQ(abiertos, QStringList{documento}) << "the path with its blanks arrives whole";
        EXPECT_EQ(elegidos, abre ? QStringList() : QStringList{documento});
    }
    EXPECT_TRUE(mensajes.Mensajes().isEmpty()) << "no message of its own";
}

} // namespace

namespace {

TEST(MostrarCarpeta, ABrowserThatCannotStartIsAnError)
{
    for (const bool abre : {true, false}) {
        QStringList mostradas;
        {
            const Reemplazo<AbridorDeDocumentos> abridor(EstablecerAbridor, {[&](const QString &d) {
                                                                                 mostradas.append(d);
                                                                                 return abre;
                                                                             },
                                                                             [](const QString &) {}});
            if (abre) {
                EXPECT_NO_THROW(MostrarCarpeta(QStringLiteral("/opt/prog/Informes/")));
            } else {
                // The folder has no second chance here: the same false that makes AbrirManual
                // offer a choice becomes an exception.
                EXPECT_THROW(MostrarCarpeta(QStringLiteral("/opt/prog/Informes/")), AppError);
            }
        }
        EXPECT_EQ(mostradas, QStringList{QStringLiteral("/opt/prog/Informes/")});
    }
}

} // namespace

namespace {

// The desktop's own opener, with an xdg-open of the test's in the place of the real one: it
// answers as the script says, once the file "seguir" exists beside it.
class AbridorDelEscritorioTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(carpeta.isValid());
        // PATH belongs to the whole process, so it is kept here and put back in TearDown for the
        // tests that follow.
        m_path = qgetenv("PATH");
    }
    void TearDown() override
    {
        // The scripts are released before the wait; an opener still held back would keep looping
        // until the time limit. This also covers a test that stopped halfway.
        Seguir();
        EsperarAbridores();
        qputenv("PATH", m_path);
    }
    // Only the test's folder on the path: with no script, no xdg-open at all.
    void Abridor(const QByteArray &salida)
    {
        const QString script = carpeta.filePath(QStringLiteral("xdg-open"));
        // The script polls for "seguir" and then runs salida, whose exit status is the opener's
        // answer. The folder's path is in single quotes, so blanks in it do no harm.
        EscribirArchivo(script, "#!/bin/sh\nwhile [ ! -e '" + QFile::encodeName(carpeta.path())
                                    + "/seguir' ]; do sleep 0.02; done\n" + salida + "\n");
        // Without the execute permission the script would not be found as a program on the path.
        QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    void SinAbridor() { qputenv("PATH", QFile::encodeName(carpeta.path())); }
    void Seguir() { EscribirArchivo(carpeta.filePath(QStringLiteral("seguir")), QByteArray()); }
    static QList<QProcess *> Abridores()
    {
        // The running openers are recognised as QProcess children of the application by their
        // object name, so this string must match the one the program gives them.
        return QCoreApplication::instance()->findChildren<QProcess *>(QStringLiteral("AbridorDelEscritorio"));
    }
    // Until every opener the program started has ended and been answered.
    static void EsperarAbridores()
    {
        // The limit of 60 seconds turns an opener that never ends into a failed test instead of a
        // hang.
        const QDeadlineTimer limite(60000);
        while (!Abridores().isEmpty() && !limite.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            // processEvents leaves deferred deletions pending when called outside an event loop,
            // so they are sent by hand; otherwise a process given to deleteLater would stay among
            // the children.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        ASSERT_TRUE(Abridores().isEmpty());
    }

    QTemporaryDir carpeta;
    // Written by the chooser in m_abridor, which is declared later and therefore destroyed first.
    QStringList elegidos;
    RegistroMensajes mensajes;

    QByteArray m_path;

private:
    // The desktop's opener, with the test's chooser; put back once its openers have ended.
    Reemplazo<AbridorDeDocumentos> m_abridor{
        EstablecerAbridor, {AbridorDelEscritorio().abrir, [this](const QString &d) { elegidos.append(d); }}};
};

TEST_F(AbridorDelEscritorioTest, AnOpenerThatFindsNoProgramOffersTheChoiceOnceItEndsWithoutBeingWaitedFor)
{
    const QString documento = QStringLiteral("/opt/mi programa/Ayuda/mdi.doc");
    const QString informes = carpeta.path() + QStringLiteral("/Informes/");
    ASSERT_TRUE(QDir().mkpath(informes));
    struct Caso
    {
        const char *nombre;
        QByteArray salida;
        bool elige;
    };
    const Caso casos[] = {
        {"no method available", "echo \"xdg-open: no method available for opening '$1'\" >&2; exit 3", true},
        {"the program failed", "exit 4", true},
        {"killed", "kill -9 $$", true},
        {"opened", "exit 0", false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // The file left by the previous case would let the new scripts end at once, and the check
        // that two are running could fail.
        QFile::remove(carpeta.filePath(QStringLiteral("seguir")));
        Abridor(caso.salida);
        // The test's folder comes first so that its xdg-open is the one found; the rest of the
        // path stays for commands such as sleep.
        qputenv("PATH", QByteArray(QFile::encodeName(carpeta.path()) + ':' + m_path));
        elegidos.clear();
        AbrirManual(documento);
        // Even in the cases that fail later there is no exception: the opener has started, and its
        // result is not known yet.
        EXPECT_NO_THROW(MostrarCarpeta(informes));
        EXPECT_EQ(Abridores().size(), 2) << "both openers still run: nothing waited for them";
        EXPECT_TRUE(elegidos.isEmpty());
        Seguir();
        EsperarAbridores();
        // The two openers may end in either order, so the choices are sorted before comparing.
        elegidos.sort();
        EXPECT_EQ(elegidos.join(u'|').toStdString(),
                  caso.elige ? (QStringList{documento, informes}.join(u'|').toStdString()) : std::string());
    }
    EXPECT_TRUE(mensajes.Mensajes().isEmpty()) << "no message of its own";
}

TEST_F(AbridorDelEscritorioTest, WithoutAnOpenerTheDocumentOffersTheChoiceAtOnceAndTheFolderIsAnError)
{
    SinAbridor();
    AbrirManual(QStringLiteral("/opt/prog/Ayuda/mdi.doc"));
    // No events are processed before this check: the choice is offered within AbrirManual itself,
    // since a program that cannot start is known at once.
    EXPECT_EQ(elegidos, QStringList{QStringLiteral("/opt/prog/Ayuda/mdi.doc")});
    EXPECT_THROW(MostrarCarpeta(QStringLiteral("/opt/prog/Informes/")), AppError);
    EXPECT_TRUE(Abridores().isEmpty());
}

} // namespace
