// The configuration file Conf.ini, its reader ServerEncrypt and the error
// log ServerEncryptLogfile.txt; the INI reader that stands in for the profile routines;
// the pass-phrase setting.

#include "AppError.h"
#include "DataProtection.h"
#include "IniFile.h"
#include "PassPhrase.h"
#include "ServerEncrypt.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cctype>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Drawn twice in an entry, under its heading and as its last line.
const QByteArray Rule(135, '-');

// The four context fields stay blank in the entries these tests expect. Only the method name and
// the error line vary from one entry to another.
const QByteArray ContextLine = "User:  || ObjectName:  || PerformedAction:  || ActionDetails:  ;";

// Writes without text translation, so the line ends on disk are exactly those in the literal, and
// truncates, so a second call replaces the earlier content. A failed ASSERT leaves this helper
// only; the calling test goes on.
void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// An absent file and an empty one both give an empty array. Tests that care about absence ask
// QFile::exists as well.
QByteArray ReadBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// Uses the phrase that FraseClave() returns at the moment, so the tests hold whatever phrase is
// set on the machine. The copy keeps the caller's text apart from whatever EncryptData does to its
// argument.
QString Encrypt(const QString &text)
{
    DataProtection dp;
    QString copy = text;
    return dp.EncryptData(copy, FraseClave());
}

// The AppError that DataProtection raises for this cipher text (the test fails when it
// raises none).
AppError DecryptError(const QString &cipherText)
{
    DataProtection dp;
    try {
        dp.DecryptData(cipherText, FraseClave());
    } catch (const AppError &e) {
        return e;
    }
    // ASSERT macros need a void function, so the missing exception is recorded with ADD_FAILURE
    // and a blank AppError satisfies the return type.
    ADD_FAILURE() << "DecryptData did not fail for " << cipherText.toStdString();
    return AppError(QString());
}

// The suite runs under UTF-8 locales: the log is UTF-8.
QByteArray ErrorLine(const AppError &er)
{
    return "Error number: " + QByteArray::number(er.Number()) + " || Error Description: " + er.Description().toUtf8()
           + " || Error Source: " + er.Source().toUtf8() + " ;";
}

// The separators go inside quotes in the format, so Qt copies them literally. With "." and ":" the
// pattern becomes MM'.'dd'.'yyyy HH':'mm':'ss, which gives 19 characters.
QByteArray DateText(const QDateTime &when, const QString &dateSep, const QString &timeSep)
{
    return when.toString(QStringLiteral("MM'%1'dd'%1'yyyy HH'%2'mm'%2'ss").arg(dateSep, timeSep)).toLatin1();
}

// One log entry as the seven CRLF lines.
QByteArray Entry(const QByteArray &date, const QByteArray &method, const QByteArray &errorLine)
{
    QByteArray e;
    e += "Nuevo Error - Cargando valores...\r\n";
    e += Rule + "\r\n";
    e += "Date: " + date + "\r\n";
    e += "Error in Korblet.dll, method name: " + method + "\r\n";
    e += ContextLine + "\r\n";
    e += errorLine + "\r\n";
    e += Rule + "\r\n";
    return e;
}

// The log holds exactly `expectedEntries` (date lines aside), the date of each between
// `before` and `after`; separators as given.
void ExpectLog(const QByteArray &log, const QList<QPair<QByteArray, QByteArray>> &expectedEntries,
               const QDateTime &before, const QDateTime &after, const QString &dateSep = QStringLiteral("/"),
               const QString &timeSep = QStringLiteral(":"), const QByteArray &prefix = QByteArray())
{
    // Text that was in the log before the test must still stand at its start; the entries are
    // looked for after it.
    ASSERT_TRUE(log.startsWith(prefix));
    QByteArray rest = log.mid(prefix.size());
    // Each entry must start exactly where the last one ended, so the order counts and nothing may
    // stand between two entries.
    for (const auto &[method, errorLine] : expectedEntries) {
        bool matched = false;
        // The second at which the entry was written is unknown, so each one in the interval is
        // tried. The extra second is needed because t keeps the milliseconds of `before`: from
        // 10:00:00.900 to 10:00:01.100 the steps are 00.900 and 01.900, and the latter, which
        // stands for second 01, would lie past the end without it.
        for (QDateTime t = before; t <= after.addSecs(1) && !matched; t = t.addSecs(1)) {
            const QByteArray entry = Entry(DateText(t, dateSep, timeSep), method, errorLine);
            if (rest.startsWith(entry)) {
                rest = rest.mid(entry.size());
                matched = true;
            }
        }
        ASSERT_TRUE(matched) << "entry for " << method.toStdString() << " not found at:\n" << rest.toStdString();
    }
    EXPECT_TRUE(rest.isEmpty()) << "left over:\n" << rest.toStdString();
}

// Gives each test a temporary folder of its own in the role of the program folder, so neither
// Conf.ini nor the log carries over from one test to the next.
class ServerEncryptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The date line of the log takes its separators from the default locale. Fixing it here
        // gives "/" and ":" on any machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    // The default locale belongs to the whole process, so it is put back for the tests that run
    // afterwards.
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // Comes without a trailing slash, which is why the expected connection strings add "/"
    // themselves.
    QString folder() const { return dir.path(); }
    QString conf() const { return dir.filePath(QStringLiteral("Conf.ini")); }
    QString logPath() const { return dir.filePath(QStringLiteral("ServerEncryptLogfile.txt")); }

    QTemporaryDir dir;
};

// ---------------------------------------------------------------------------------
// The INI reader.

struct ReadCase
{
    // Also becomes part of the test's name, so it must stay distinct after its blanks and signs
    // are turned into underscores.
    const char *name;
    const char *content; // nullptr: no file
    const char *section;
    const char *key;
    const char *defaultValue;
    const char *expected; // Latin-1
};

// Blanks are trimmed first, and then one pair of quotes goes if both ends carry the same kind: `
// 'x y' ` gives `x y`, while `"x'` stays whole. An empty result, quoted or not, counts as a
// missing key and gives the default. The Latin-1 literals are split after \xf1 because the "a"
// that follows would otherwise be read as another hexadecimal digit of the escape.
const ReadCase ReadCases[] = {
    {"plain", "[DataBaseName]\r\nName=Cuentas.mdb\r\n", "DataBaseName", "Name", "", "Cuentas.mdb"},
    {"section and key in other case", "[DataBaseName]\r\nName=Cuentas.mdb\r\n", "databasename", "NAME", "",
     "Cuentas.mdb"},
    {"blanks around names and value", "  [ S ]  \r\n  key  =   value with blanks \t \r\n", "s", "KEY", "",
     "value with blanks"},
    {"double quotes stripped", "[S]\r\nk=\"  quoted  \"\r\n", "S", "k", "", "  quoted  "},
    {"single quotes stripped", "[S]\r\nk= 'x y' \r\n", "S", "k", "", "x y"},
    {"unmatched quotes kept", "[S]\r\nk=\"x'\r\n", "S", "k", "", "\"x'"},
    {"one quote kept", "[S]\r\nk=\"\r\n", "S", "k", "", "\""},
    {"inner quotes kept", "[S]\r\nk=a\"b\"\r\n", "S", "k", "", "a\"b\""},
    {"missing file", nullptr, "S", "k", "def", "def"},
    {"missing section", "[T]\r\nk=1\r\n", "S", "k", "def", "def"},
    {"missing key", "[S]\r\nj=1\r\n", "S", "k", "def", "def"},
    {"empty value gives default", "[S]\r\nk=   \r\n", "S", "k", "def", "def"},
    {"empty quoted value gives default", "[S]\r\nk=\"\"\r\n", "S", "k", "def", "def"},
    {"key of the next section not found", "[S]\r\nj=1\r\n[T]\r\nk=2\r\n", "S", "k", "def", "def"},
    {"key before any section not found", "k=0\r\n[S]\r\nj=1\r\n", "S", "k", "def", "def"},
    {"LF line ends", "[A]\nk=1\n[S]\nk=2\n", "S", "k", "", "2"},
    {"CRLF line ends", "[A]\r\nk=1\r\n[S]\r\nk=2\r\n", "S", "k", "", "2"},
    {"no line end at the end", "[S]\r\nk=last", "S", "k", "", "last"},
    {"comment line not read", "[S]\r\n;k=commented\r\n", "S", "k", "def", "def"},
    {"comment lines skipped", "; heading\r\n[S]\r\n; k=no\r\nk=yes\r\n", "S", "k", "", "yes"},
    {"first of two keys", "[S]\r\nk=first\r\nk=second\r\n", "S", "k", "", "first"},
    {"value holding '='", "[S]\r\nk=a=b;c=d\r\n", "S", "k", "", "a=b;c=d"},
    {"Latin-1 text",
     "[Se\xf1or]\r\nA\xf1o=Espa\xf1"
     "a\r\n",
     "SE\xd1OR", "A\xd1O", "",
     "Espa\xf1"
     "a"},
    {"blank lines between", "[S]\r\n\r\n\r\nk=v\r\n\r\n", "S", "k", "", "v"},
};

class IniReadTest : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(IniReadTest, ReadsAsTheProfileRoutine)
{
    const ReadCase &c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("test.ini"));
    // A null content leaves the file uncreated, which is how the missing file case is made.
    if (c.content)
        WriteBytes(file, QByteArray(c.content));
    EXPECT_EQ(ReadProfileString(QString::fromLatin1(c.section), QString::fromLatin1(c.key),
                                QString::fromLatin1(c.defaultValue), file),
              QString::fromLatin1(c.expected))
        << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, IniReadTest, ::testing::ValuesIn(ReadCases),
                         [](const ::testing::TestParamInfo<ReadCase> &param) {
                             // Test names may hold only letters, digits and underscores, so
                             // "missing file" becomes "missing_file". The cast is needed because
                             // isalnum is undefined for negative char values.
                             std::string n;
                             for (const char *c = param.param.name; *c; ++c)
                                 n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return n;
                         });

TEST(IniWrite, CreatesTheFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("new.ini"));
    EXPECT_TRUE(WriteProfileString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"), file));
    // A new file starts directly with the section line, and both lines end in CRLF.
    EXPECT_EQ(ReadBytes(file), QByteArray("[S]\r\nk=v\r\n"));
}

TEST(IniWrite, ReplacesTheValueAndKeepsTheOtherLines)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.ini"));
    WriteBytes(file, "; cabecera\n[A]\nk=1\n\n[S]\n; nota\n  Key = old \nz=9\n");
    EXPECT_TRUE(WriteProfileString(QStringLiteral("s"), QStringLiteral("KEY"), QStringLiteral("new"), file));
    // The whole file comes back with CRLF ends although it was written with LF. The matched line
    // keeps the file's spelling "Key", not the caller's "KEY", and loses the blanks around its
    // parts. Comments, blank lines and the other keys stay in their places.
    EXPECT_EQ(ReadBytes(file), QByteArray("; cabecera\r\n[A]\r\nk=1\r\n\r\n[S]\r\n; nota\r\nKey=new\r\nz=9\r\n"));
    EXPECT_EQ(ReadProfileString(QStringLiteral("S"), QStringLiteral("key"), QString(), file), QStringLiteral("new"));
    EXPECT_EQ(ReadProfileString(QStringLiteral("A"), QStringLiteral("k"), QString(), file), QStringLiteral("1"));
}

TEST(IniWrite, AddsTheKeyAtTheEndOfItsSection)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.ini"));
    WriteBytes(file, "[S]\r\na=1\r\n\r\n[T]\r\nb=2\r\n");
    EXPECT_TRUE(WriteProfileString(QStringLiteral("S"), QStringLiteral("c"), QStringLiteral("3"), file));
    // The new key goes after the last line with content in its section, so the blank line that
    // separates [S] from [T] stays below it.
    EXPECT_EQ(ReadBytes(file), QByteArray("[S]\r\na=1\r\nc=3\r\n\r\n[T]\r\nb=2\r\n"));
}

TEST(IniWrite, AddsTheSectionAtTheEnd)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.ini"));
    // The last line has no line end. It has to be completed before the section is appended, or
    // "[T]" would run on from "a=1".
    WriteBytes(file, "[S]\r\na=1");
    EXPECT_TRUE(WriteProfileString(QStringLiteral("T"), QStringLiteral("b"), QStringLiteral("2"), file));
    EXPECT_EQ(ReadBytes(file), QByteArray("[S]\r\na=1\r\n[T]\r\nb=2\r\n"));
}

TEST(IniWrite, WritesLatin1)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.ini"));
    EXPECT_TRUE(
        WriteProfileString(QStringLiteral("Se\u00f1or"), QStringLiteral("k"), QStringLiteral("\u00e1\u20ac"), file));
    // The accented a has the Latin-1 code E1. The euro sign has none and is written as "?", and
    // the write still reports success.
    EXPECT_EQ(ReadBytes(file), QByteArray("[Se\xf1or]\r\nk=\xe1?\r\n"));
}

TEST(IniWrite, FailsInAMissingFolder)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("no/such/folder/a.ini"));
    // A missing folder is reported through the result and is not created on the way.
    EXPECT_FALSE(WriteProfileString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"), file));
    EXPECT_FALSE(QFile::exists(file));
}

// ---------------------------------------------------------------------------------
// GetFromINI and AddToINI.

TEST_F(ServerEncryptTest, GetFromIniWritesANonEmptyDefault)
{
    WriteBytes(conf(), "[S]\r\nother=1\r\n");
    ServerEncrypt se(folder());
    EXPECT_EQ(se.GetFromINI(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("valor"), conf()),
              QStringLiteral("valor"));
    // Reading has a side effect here: a key that is not found is added to the file with the
    // default the caller passed.
    EXPECT_EQ(ReadBytes(conf()), QByteArray("[S]\r\nother=1\r\nk=valor\r\n"));
    // Now the key is there and is read.
    EXPECT_EQ(se.GetFromINI(QStringLiteral("s"), QStringLiteral("K"), QStringLiteral("otro"), conf()),
              QStringLiteral("valor"));
    EXPECT_FALSE(QFile::exists(logPath()));
}

TEST_F(ServerEncryptTest, GetFromIniWithAnEmptyDefaultWritesNothing)
{
    ServerEncrypt se(folder());
    const QString value = se.GetFromINI(QStringLiteral("S"), QStringLiteral("k"), QString(), conf());
    EXPECT_TRUE(value.isEmpty());
    EXPECT_FALSE(value.isNull()); // the empty text, not the empty value of a failure
    // With no default to store, the read leaves the absent file absent.
    EXPECT_FALSE(QFile::exists(conf()));

    WriteBytes(conf(), "[S]\r\nk=\r\n");
    // Qt compares a null and an empty QString as equal, so this checks the text alone. The
    // distinction between the two is tested above.
    EXPECT_EQ(se.GetFromINI(QStringLiteral("S"), QStringLiteral("k"), QString(), conf()), QString());
    EXPECT_EQ(ReadBytes(conf()), QByteArray("[S]\r\nk=\r\n"));
    EXPECT_FALSE(QFile::exists(logPath()));
}

TEST_F(ServerEncryptTest, GetFromIniCutsTo999Characters)
{
    // At most 999 characters of a value are returned. Of the 1500 written here, the last 501 are
    // dropped without an error.
    const QByteArray longValue(1500, 'A');
    WriteBytes(conf(), "[S]\r\nk=" + longValue + "\r\n");
    ServerEncrypt se(folder());
    const QString value = se.GetFromINI(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("d"), conf());
    EXPECT_EQ(value.size(), 999);
    EXPECT_EQ(value, QString(999, u'A'));

    // The boundary itself: a value of exactly 999 characters comes back whole.
    WriteBytes(conf(), "[S]\r\nk=" + QByteArray(999, 'B') + "\r\n");
    EXPECT_EQ(se.GetFromINI(QStringLiteral("S"), QStringLiteral("k"), QString(), conf()), QString(999, u'B'));
}

TEST_F(ServerEncryptTest, AddToIniReportsTheWrite)
{
    ServerEncrypt se(folder());
    EXPECT_TRUE(se.AddToINI(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"), conf()));
    EXPECT_EQ(ReadBytes(conf()), QByteArray("[S]\r\nk=v\r\n"));
    EXPECT_FALSE(se.AddToINI(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"),
                             dir.filePath(QStringLiteral("missing/Conf.ini"))));
    EXPECT_FALSE(QFile::exists(logPath())); // a refused write is no error
}

// ---------------------------------------------------------------------------------
// Initialize.

TEST_F(ServerEncryptTest, ConnectionStringIsEmptyBeforeInitialize)
{
    ServerEncrypt se;
    EXPECT_TRUE(se.ConnectionString().isEmpty());
}

TEST_F(ServerEncryptTest, AbsentConfIniGivesTheFolderAndNoLog)
{
    ServerEncrypt se;
    se.Initialize(folder());
    // The connection string is the deciphered connString, the folder, "/" and the deciphered Name.
    // With both values empty only the folder and the slash remain.
    EXPECT_EQ(se.ConnectionString(), folder() + QStringLiteral("/"));
    EXPECT_FALSE(QFile::exists(logPath()));
    EXPECT_FALSE(QFile::exists(conf())); // the system never writes Conf.ini
}

TEST_F(ServerEncryptTest, OnlyTheDatabaseName)
{
    // The cipher text consists of hexadecimal digits, so toLatin1 loses nothing. The bytes are
    // kept to show at the end that Initialize left the file as it was.
    const QByteArray ini = "[DataBaseName]\r\nName=" + Encrypt(QStringLiteral("Cuentas.mdb")).toLatin1() + "\r\n";
    WriteBytes(conf(), ini);
    ServerEncrypt se;
    se.Initialize(folder());
    EXPECT_EQ(se.ConnectionString(), folder() + QStringLiteral("/Cuentas.mdb"));
    EXPECT_FALSE(QFile::exists(logPath()));
    EXPECT_EQ(ReadBytes(conf()), ini);
}

TEST_F(ServerEncryptTest, AValidPairGivesTheWholeString)
{
    const QString first = QStringLiteral("Driver={SQLite3};Database=");
    // Mixes LF line ends with a Name value in quotes. The quotes must be gone before deciphering,
    // since they are not hexadecimal digits.
    WriteBytes(conf(), "[DataBaseConnString]\nconnString=" + Encrypt(first).toLatin1() + "\n[DataBaseName]\nName=\""
                           + Encrypt(QStringLiteral("Cuentas Corrientes.db")).toLatin1() + "\"\n");
    ServerEncrypt se;
    se.Initialize(folder());
    EXPECT_EQ(se.ConnectionString(), first + folder() + QStringLiteral("/Cuentas Corrientes.db"));
    EXPECT_FALSE(QFile::exists(logPath()));
}

TEST_F(ServerEncryptTest, LowerCaseCipherTextAndOtherLetterCaseOfNames)
{
    // Section and key names match in any letter case, and the hexadecimal digits are accepted in
    // lower case although other tests pass them in upper case.
    WriteBytes(conf(),
               "[databaseconnstring]\r\nCONNSTRING = " + Encrypt(QStringLiteral("P=1;Data=")).toLower().toLatin1()
                   + "\r\n[DATABASENAME]\r\nname=" + Encrypt(QStringLiteral("b.db")).toLatin1() + "\r\n");
    ServerEncrypt se;
    se.Initialize(folder());
    EXPECT_EQ(se.ConnectionString(), QStringLiteral("P=1;Data=") + folder() + QStringLiteral("/b.db"));
}

TEST_F(ServerEncryptTest, AValueThatDeciphersToTheEmptyTextLogsNothing)
{
    // 62 hexadecimal digits: 31 bytes, not a multiple of 32.
    WriteBytes(conf(), "[DataBaseConnString]\r\nconnString=" + QByteArray(62, '0')
                           + "\r\n[DataBaseName]\r\nName=" + Encrypt(QStringLiteral("x.db")).toLatin1() + "\r\n");
    ServerEncrypt se;
    se.Initialize(folder());
    // The first value adds nothing to the string, and the second is still read and deciphered. An
    // empty result is therefore not treated as a failure.
    EXPECT_EQ(se.ConnectionString(), folder() + QStringLiteral("/x.db"));
    EXPECT_FALSE(QFile::exists(logPath()));
}

// A Conf.ini holding both values, padded with a comment line to `size` bytes.
QByteArray ConfOfSize(qsizetype size)
{
    QByteArray ini = "[DataBaseConnString]\r\nconnString=" + Encrypt(QStringLiteral("P=1;D=")).toLatin1()
                     + "\r\n[DataBaseName]\r\nName=" + Encrypt(QStringLiteral("a.db")).toLatin1() + "\r\n";
    // The 3 stands for the ";" in front and the CR and LF behind. If the two values took 200
    // bytes, a size of 65536 would need 65333 letters: 200 + 1 + 65333 + 2 = 65536. When the size
    // asked for is too small, as with 0, the text is returned without padding.
    const qsizetype padding = size - ini.size() - 3;
    if (padding >= 0)
        ini += ';' + QByteArray(padding, 'x') + "\r\n";
    return ini;
}

// One kind of object standing where Conf.ini is expected, and whether Initialize should read it.
struct ConfCase
{
    const char *name;
    // Creates the object at `conf`. The folder is passed too, for a case that needs a second file
    // beside it.
    std::function<void(const QString &conf, const QString &folder)> make;
    bool read; // false: each value takes the read-failure path
};

// Start-up reads Conf.ini at once and to its end: what is not a small regular file is
// never waited on nor read whole.
TEST_F(ServerEncryptTest, AConfIniThatIsNoSmallRegularFileIsAReadFailure)
{
    // A device that never ends and a pipe without a writer would hold up a plain read for ever, so
    // a regression here can show as a hanging test. The two sizes fix the limit: 65536 bytes are
    // still read, 65537 are not. A link is judged by what it leads to.
    const ConfCase cases[] = {
        {"a link to /dev/zero", [](const QString &c, const QString &) { QFile::link(QStringLiteral("/dev/zero"), c); },
         false},
        {"a named pipe", [](const QString &c, const QString &) { ::mkfifo(QFile::encodeName(c).constData(), 0600); },
         false},
        {"a folder", [](const QString &c, const QString &) { QDir().mkdir(c); }, false},
        {"one byte over 64 KiB", [](const QString &c, const QString &) { WriteBytes(c, ConfOfSize(65537)); }, false},
        {"exactly 64 KiB", [](const QString &c, const QString &) { WriteBytes(c, ConfOfSize(65536)); }, true},
        {"a link to a small file",
         [](const QString &c, const QString &f) {
             WriteBytes(f + QStringLiteral("/real.ini"), ConfOfSize(0));
             QFile::link(f + QStringLiteral("/real.ini"), c);
         },
         true},
    };
    for (const ConfCase &c : cases) {
        // The cases put different objects at the same path, so each one gets a folder of its own.
        QTemporaryDir programFolder;
        const QString confIni = programFolder.filePath(QStringLiteral("Conf.ini"));
        c.make(confIni, programFolder.path());
        // The results of mkfifo, link and mkdir are not looked at inside the table. This check
        // stops a case whose object was not created from passing as an absent Conf.ini.
        ASSERT_TRUE(QFileInfo::exists(confIni)) << c.name;
        ServerEncrypt se;
        se.Initialize(programFolder.path());
        const QString log =
            QString::fromLatin1(ReadBytes(programFolder.filePath(QStringLiteral("ServerEncryptLogfile.txt"))));
        if (c.read) {
            EXPECT_EQ(se.ConnectionString(), QStringLiteral("P=1;D=") + programFolder.path() + QStringLiteral("/a.db"))
                << c.name;
            EXPECT_TRUE(log.isEmpty()) << c.name;
        } else {
            // A read failure leaves both values empty, so the string is built as if there were no
            // Conf.ini. That differs from a value that cannot be deciphered, which leaves no new
            // string at all.
            EXPECT_EQ(se.ConnectionString(), programFolder.path() + QStringLiteral("/")) << c.name;
            // The connection string and the name are read separately, and each read logs its own
            // failure.
            EXPECT_EQ(log.count(QStringLiteral("Nuevo Error - Cargando valores...")), 2) << c.name;
            EXPECT_EQ(log.count(QStringLiteral("method name: GetFromINI\r\n")), 2) << c.name;
            EXPECT_TRUE(
                log.contains(QStringLiteral("Error number: 75 || Error Description: No se puede leer el archivo")))
                << c.name;
            // Nor is it written over.
            EXPECT_FALSE(WriteProfileString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"), confIni))
                << c.name;
        }
    }
}

TEST_F(ServerEncryptTest, ADamagedValueLogsOneSetParamsEntry)
{
    const QString damaged = QStringLiteral("ABC"); // odd count
    WriteBytes(conf(), "[DataBaseConnString]\r\nconnString=" + damaged.toLatin1() + "\r\n[DataBaseName]\r\nName="
                           + Encrypt(QStringLiteral("Cuentas.mdb")).toLatin1() + "\r\n");
    // The expected error is taken from DataProtection itself, so the log has to carry its number,
    // description and source unchanged.
    const AppError expected = DecryptError(damaged);
    ServerEncrypt se;
    const QDateTime before = QDateTime::currentDateTime();
    se.Initialize(folder());
    const QDateTime after = QDateTime::currentDateTime();
    // The valid Name does not help: a value that fails to decipher means no connection string is
    // set, and one entry is logged for the whole call.
    EXPECT_TRUE(se.ConnectionString().isEmpty());
    ExpectLog(ReadBytes(logPath()), {{"SetParams", ErrorLine(expected)}}, before, after);
}

TEST_F(ServerEncryptTest, TheLogEntryLineByLine)
{
    WriteBytes(conf(), "[DataBaseName]\r\nName=ZZ\r\n"); // not hexadecimal digits
    ServerEncrypt se;
    se.Initialize(folder());
    const QByteArray log = ReadBytes(logPath());
    ASSERT_TRUE(log.endsWith("\r\n"));
    // Cutting the final LF keeps split from adding an empty eighth element. The CR stays at the
    // end of each line, where the loop below checks it.
    const QList<QByteArray> lines = log.left(log.size() - 1).split('\n');
    ASSERT_EQ(lines.size(), 7);
    for (const QByteArray &line : lines)
        EXPECT_TRUE(line.endsWith('\r')) << line.toStdString();
    EXPECT_EQ(lines[0], QByteArray("Nuevo Error - Cargando valores...\r"));
    EXPECT_EQ(lines[1], QByteArray(135, '-') + '\r');
    EXPECT_TRUE(lines[2].startsWith("Date: "));
    EXPECT_EQ(lines[2].size(), 26); // "Date: mm/dd/yyyy HH:NN:SS" and CR
    EXPECT_EQ(lines[3], QByteArray("Error in Korblet.dll, method name: SetParams\r"));
    EXPECT_EQ(lines[4], QByteArray("User:  || ObjectName:  || PerformedAction:  || ActionDetails:  ;\r"));
    EXPECT_EQ(lines[5], ErrorLine(DecryptError(QStringLiteral("ZZ"))) + '\r');
    EXPECT_EQ(lines[6], lines[1]);
    EXPECT_TRUE(se.ConnectionString().isEmpty());
}

TEST_F(ServerEncryptTest, ANegativeLengthFieldLogsSetParams)
{
    // One block whose length field deciphers to -2.
    QByteArray plain(32, '\0');
    // The first four bytes hold the length, lowest byte first: FE FF FF FF is 0xFFFFFFFE, which is
    // -2 as a signed 32-bit number.
    plain[0] = char(0xFE);
    plain[1] = plain[2] = plain[3] = char(0xFF);
    // EncryptBlocks takes the phrase as bytes, two for each UTF-16 unit. QByteArray copies them at
    // once, so the pointer need not stay valid after this statement.
    const QByteArray phrase(reinterpret_cast<const char *>(FraseClave().utf16()), FraseClave().size() * 2);
    // The block is enciphered directly because EncryptData starts from a text, and no text has a
    // negative length.
    const QString cipher = QString::fromLatin1(DataProtection::EncryptBlocks(phrase, plain).toHex().toUpper());
    WriteBytes(conf(), "[DataBaseConnString]\r\nconnString=" + cipher.toLatin1() + "\r\n");
    const AppError expected = DecryptError(cipher);
    ServerEncrypt se;
    const QDateTime before = QDateTime::currentDateTime();
    se.Initialize(folder());
    const QDateTime after = QDateTime::currentDateTime();
    EXPECT_TRUE(se.ConnectionString().isEmpty());
    ExpectLog(ReadBytes(logPath()), {{"SetParams", ErrorLine(expected)}}, before, after);
}

TEST_F(ServerEncryptTest, AValueCutTo999CharactersFailsToDecipher)
{
    const QByteArray digits(1000, '0');
    WriteBytes(conf(), "[DataBaseConnString]\r\nconnString=" + digits + "\r\n");
    // The reader hands on 999 of the 1000 digits, an odd count that cannot form whole bytes. The
    // expected error is therefore the one for the shortened value, not for the value in the file.
    const AppError expected = DecryptError(QString(999, u'0'));
    ServerEncrypt se;
    const QDateTime before = QDateTime::currentDateTime();
    se.Initialize(folder());
    const QDateTime after = QDateTime::currentDateTime();
    EXPECT_TRUE(se.ConnectionString().isEmpty());
    ExpectLog(ReadBytes(logPath()), {{"SetParams", ErrorLine(expected)}}, before, after);
}

TEST_F(ServerEncryptTest, TwoFailuresAppendTwoEntriesInOrder)
{
    const QByteArray earlier = "entrada anterior\r\n";
    // A log that already has content shows that entries are appended and that the file is not
    // started afresh.
    WriteBytes(logPath(), earlier);

    WriteBytes(conf(), "[DataBaseConnString]\r\nconnString=ABC\r\n");
    const QDateTime before = QDateTime::currentDateTime();
    ServerEncrypt first;
    first.Initialize(folder());

    // An empty connString is no failure, so this time the call gets as far as Name, where "G" is
    // not a hexadecimal digit.
    WriteBytes(conf(), "[DataBaseConnString]\r\nconnString=\r\n[DataBaseName]\r\nName=0G\r\n");
    ServerEncrypt second;
    second.Initialize(folder());
    const QDateTime after = QDateTime::currentDateTime();

    ExpectLog(ReadBytes(logPath()),
              {{"SetParams", ErrorLine(DecryptError(QStringLiteral("ABC")))},
               {"SetParams", ErrorLine(DecryptError(QStringLiteral("0G")))}},
              before, after, QStringLiteral("/"), QStringLiteral(":"), earlier);
}

TEST_F(ServerEncryptTest, AFailureKeepsTheEarlierConnectionString)
{
    WriteBytes(conf(), "[DataBaseName]\r\nName=" + Encrypt(QStringLiteral("a.db")).toLatin1() + "\r\n");
    ServerEncrypt se;
    se.Initialize(folder());
    const QString good = folder() + QStringLiteral("/a.db");
    ASSERT_EQ(se.ConnectionString(), good);

    QTemporaryDir other;
    WriteBytes(other.filePath(QStringLiteral("Conf.ini")), "[DataBaseName]\r\nName=123\r\n");
    // The same object is pointed at another folder whose Name has an odd number of digits. The
    // failure is logged in the new folder, while the connection string of the first call stays in
    // force.
    se.Initialize(other.path());
    EXPECT_EQ(se.ConnectionString(), good);
    EXPECT_TRUE(QFile::exists(other.filePath(QStringLiteral("ServerEncryptLogfile.txt"))));
    EXPECT_FALSE(QFile::exists(logPath()));
}

TEST_F(ServerEncryptTest, AnUnwritableLogIsSkipped)
{
    // A folder in the place of the log file cannot be opened for appending, whoever runs the test.
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("ServerEncryptLogfile.txt")));
    WriteBytes(conf(), "[DataBaseConnString]\r\nconnString=ABC\r\n");
    ServerEncrypt se;
    se.Initialize(folder());
    EXPECT_TRUE(se.ConnectionString().isEmpty());
    EXPECT_TRUE(QFileInfo(logPath()).isDir());

    ServerEncrypt missing(dir.filePath(QStringLiteral("no/such/folder")));
    // Neither the log nor its folder can be opened here. The handler must return normally and must
    // not create the folders, which the last check looks for.
    EXPECT_FALSE(
        missing.ErrorHandler(QStringLiteral("GetFromINI"), AppError(QStringLiteral("x"), 1, QStringLiteral("y"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("no"))));
}

// What stands in the place of the log instead of a regular file.
enum class NoEsArchivo { TuberiaConLector, TuberiaSinLector, EnlaceAUnArchivo, EnlaceSinDestino };

// WithParamInterface adds only the parameter. TestWithParam would bring a second ::testing::Test
// base next to the one from ServerEncryptTest.
class LogNoComunTest : public ServerEncryptTest, public ::testing::WithParamInterface<NoEsArchivo>
{
};

TEST_P(LogNoComunTest, TheEntryIsDroppedWithoutWaitingAndNothingIsWrittenElsewhere)
{
    // The link's target lies outside the program folder, so anything written through the link
    // shows up there.
    QTemporaryDir fuera;
    ASSERT_TRUE(fuera.isValid());
    const QString destino = fuera.filePath(QStringLiteral("ajeno.txt"));
    int lector = -1;
    switch (GetParam()) {
    case NoEsArchivo::TuberiaConLector:
    case NoEsArchivo::TuberiaSinLector:
        ASSERT_EQ(::mkfifo(QFile::encodeName(logPath()).constData(), 0600), 0);
        // The read end is opened without blocking, since an ordinary open would wait for a writer.
        // With a reader present, the handler's own open could succeed and the entry could go into
        // the pipe; without one, a blocking open for writing would hang.
        if (GetParam() == NoEsArchivo::TuberiaConLector)
            lector = ::open(QFile::encodeName(logPath()).constData(), O_RDONLY | O_NONBLOCK);
        break;
    // Only this case creates the target. It then shares the link with the next case, where the
    // target stays absent.
    case NoEsArchivo::EnlaceAUnArchivo:
        WriteBytes(destino, "lo de otro\n");
        [[fallthrough]];
    case NoEsArchivo::EnlaceSinDestino:
        ASSERT_TRUE(QFile::link(destino, logPath()));
        break;
    }
    ServerEncrypt se(folder());
    // ErrorHandler also returns false after writing an entry, so this result alone does not show
    // that the entry was dropped. The checks below do.
    EXPECT_FALSE(se.ErrorHandler(QStringLiteral("SetParams"), AppError(QStringLiteral("x"), 5, QStringLiteral("y"))));
    if (lector >= 0) {
        char byte;
        // An empty pipe gives 0 when no writer holds it and -1 when one does. A result of 1 means
        // that a byte of the entry arrived.
        EXPECT_LT(::read(lector, &byte, 1), 1) << "the entry went into the pipe";
        ::close(lector);
    }
    // An existing target must keep its content. For a link without a target, appending through it
    // would have created the file, so its absence is the proof.
    if (GetParam() == NoEsArchivo::EnlaceAUnArchivo)
        EXPECT_EQ(ReadBytes(destino), QByteArray("lo de otro\n"));
    else
        EXPECT_FALSE(QFileInfo::exists(destino));
}

INSTANTIATE_TEST_SUITE_P(Casos, LogNoComunTest,
                         ::testing::Values(NoEsArchivo::TuberiaConLector, NoEsArchivo::TuberiaSinLector,
                                           NoEsArchivo::EnlaceAUnArchivo, NoEsArchivo::EnlaceSinDestino));

// ---------------------------------------------------------------------------------
// ErrorHandler.

TEST_F(ServerEncryptTest, ErrorHandlerWritesSevenLinesInTheLocalesEncoding)
{
    ServerEncrypt se(folder());
    const QDateTime before = QDateTime::currentDateTime();
    // The accented o must arrive as the two UTF-8 bytes C3 B3, and a negative number must keep its
    // sign.
    EXPECT_FALSE(se.ErrorHandler(QStringLiteral("AddToINI"), AppError(QStringLiteral("Descripci\u00f3n del error"),
                                                                      -2147024891, QStringLiteral("Origen"))));
    const QDateTime after = QDateTime::currentDateTime();
    ExpectLog(ReadBytes(logPath()),
              {{"AddToINI",
                "Error number: -2147024891 || Error Description: Descripci\xc3\xb3n del error || Error Source: Origen ;"}},
              before, after);
}

TEST_F(ServerEncryptTest, TheDateLineTakesTheUserSeparators)
{
    // The date and time separators are taken separately from the locale: German gives "." and ":",
    // Finnish gives "." for both.
    const struct
    {
        QLocale locale;
        const char *dateSep;
        const char *timeSep;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "/", ":"},
        {QLocale(QLocale::German, QLocale::Germany), ".", ":"},
        {QLocale(QLocale::Finnish, QLocale::Finland), ".", "."},
        {QLocale(QLocale::Spanish, QLocale::Argentina), "/", ":"},
        {QLocale::c(), "/", ":"}, // "d MMM yyyy": no separator of its own
    };
    for (const auto &c : cases) {
        // A folder for each locale keeps each log down to the one entry that is compared.
        QTemporaryDir d;
        // Set before the object is built and still in force when the entry is written. TearDown
        // puts the system locale back after the last case.
        QLocale::setDefault(c.locale);
        ServerEncrypt se(d.path());
        const QDateTime before = QDateTime::currentDateTime();
        se.ErrorHandler(QStringLiteral("X"), AppError(QStringLiteral("D"), 3, QStringLiteral("S")));
        const QDateTime after = QDateTime::currentDateTime();
        SCOPED_TRACE(c.locale.name().toStdString());
        ExpectLog(ReadBytes(d.filePath(QStringLiteral("ServerEncryptLogfile.txt"))),
                  {{"X", "Error number: 3 || Error Description: D || Error Source: S ;"}}, before, after,
                  QString::fromLatin1(c.dateSep), QString::fromLatin1(c.timeSep));
    }
}

TEST_F(ServerEncryptTest, WithoutAFolderTheLogGoesToTheProgramFolder)
{
    ServerEncrypt se;
    EXPECT_EQ(se.LogFilePath(), QCoreApplication::applicationDirPath() + QStringLiteral("/ServerEncryptLogfile.txt"));
    ServerEncrypt withFolder(folder());
    EXPECT_EQ(withFolder.LogFilePath(), logPath());
    // Initialize moves the log to the folder it is given, even one that does not exist. The path
    // is only put together from the name, with nothing created.
    withFolder.Initialize(dir.filePath(QStringLiteral("sub")));
    EXPECT_EQ(withFolder.LogFilePath(), dir.filePath(QStringLiteral("sub/ServerEncryptLogfile.txt")));
}

// ---------------------------------------------------------------------------------
// MultipleDbInitialize.

TEST_F(ServerEncryptTest, MultipleDbInitializeReplacesTheDataSource)
{
    // This route reads ServerEncrypt.ini instead of Conf.ini, and the caller names the two
    // sections: one holds connString, the other holds source.
    const QString ini = dir.filePath(QStringLiteral("ServerEncrypt.ini"));
    WriteBytes(ini, "[Principal]\r\nconnString="
                        + Encrypt(QStringLiteral("Provider=P;Data Source=viejo.db;Mode=Read;")).toLatin1()
                        + "\r\n[Ruta]\r\nsource=" + Encrypt(QStringLiteral("/datos/nuevo.db")).toLatin1() + "\r\n");
    ServerEncrypt se;
    se.MultipleDbInitialize(folder(), QStringLiteral("Principal"), QStringLiteral("Ruta"));
    // Only the text between "Data Source=" and the next ";" changes, so "viejo.db" gives way to
    // the new path and Mode=Read stays. The folder is not put in front of the source, as
    // Initialize does with Name.
    EXPECT_EQ(se.ConnectionString(), QStringLiteral("Provider=P;Data Source=/datos/nuevo.db;Mode=Read;"));
    EXPECT_FALSE(QFile::exists(logPath()));
}

TEST_F(ServerEncryptTest, MultipleDbInitializeWithoutADataSourceEntry)
{
    const QString ini = dir.filePath(QStringLiteral("ServerEncrypt.ini"));
    // The entry is found only with this exact spelling, directly after a ";" and closed by
    // another. Each string breaks one of these conditions.
    const char *const connections[] = {
        "Provider=P;data source=x;",  // the name must match exactly
        "Provider=P; Data Source=x;", // a blank before the name
        "Provider=P;Data Source=x",   // no ";" after the value
    };
    // The rounds share one folder, so the log grows by one entry in each and is compared as a
    // whole after the loop.
    QList<QPair<QByteArray, QByteArray>> expected;
    const QDateTime before = QDateTime::currentDateTime();
    for (const char *connection : connections) {
        WriteBytes(ini, "[C]\r\nconnString=" + Encrypt(QString::fromLatin1(connection)).toLatin1()
                            + "\r\n[R]\r\nsource=" + Encrypt(QStringLiteral("y.db")).toLatin1() + "\r\n");
        ServerEncrypt se;
        se.MultipleDbInitialize(folder(), QStringLiteral("C"), QStringLiteral("R"));
        EXPECT_TRUE(se.ConnectionString().isEmpty()) << connection;
        // Both values decipher well here, so the entry names ModifyConnectionString as the method
        // and not SetParams.
        expected.append(qMakePair(QByteArray("ModifyConnectionString"),
                                  QByteArray("Error number: 5 || Error Description: Llamada a procedimiento o "
                                             "argumento no v\xc3\xa1lidos || Error Source: ServerEncrypt ;")));
    }
    const QDateTime after = QDateTime::currentDateTime();
    ExpectLog(ReadBytes(logPath()), expected, before, after);
}

TEST_F(ServerEncryptTest, MultipleDbInitializeWithADamagedValue)
{
    // The section for the source is left out. The connection string already fails to decipher, and
    // the log must show that single failure and nothing about the source.
    WriteBytes(dir.filePath(QStringLiteral("ServerEncrypt.ini")), "[C]\r\nconnString=ABC\r\n");
    ServerEncrypt se;
    const QDateTime before = QDateTime::currentDateTime();
    se.MultipleDbInitialize(folder(), QStringLiteral("C"), QStringLiteral("R"));
    const QDateTime after = QDateTime::currentDateTime();
    EXPECT_TRUE(se.ConnectionString().isEmpty());
    ExpectLog(ReadBytes(logPath()), {{"SetParams", ErrorLine(DecryptError(QStringLiteral("ABC")))}}, before, after);
}

// ---------------------------------------------------------------------------------
// A value holding a NUL character: what follows it never arrives.

TEST_F(ServerEncryptTest, GetFromIniReadsAValueUpToItsFirstNul)
{
    // The lengths are given explicitly because QByteArray would otherwise stop at the first NUL of
    // the literal: "abc", the NUL and "def" make 7 bytes. In the last case the NUL comes after
    // 1200 letters, so the limit of 999 takes effect first.
    const struct
    {
        const char *caso;
        QByteArray valor;
        QString leido;
    } casos[] = {
        {"text after the NUL", QByteArray("abc\0def", 7), QStringLiteral("abc")},
        {"two NULs", QByteArray("ab\0c\0d", 6), QStringLiteral("ab")},
        {"a long tail after the NUL", QByteArray("abc\0", 4) + QByteArray(1500, 'A'), QStringLiteral("abc")},
        {"the NUL beyond the cut", QByteArray(1200, 'B') + QByteArray("\0C", 2), QString(999, u'B')},
    };
    ServerEncrypt se(folder());
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        WriteBytes(conf(), "[S]\r\nk=" + c.valor + "\r\n");
        // Compared as std::string, which keeps its length and any NUL inside, so a tail that
        // slipped through would count as a difference.
        EXPECT_EQ(se.GetFromINI(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("d"), conf()).toStdString(),
                  c.leido.toStdString());
    }
    EXPECT_FALSE(QFile::exists(logPath()));
}

TEST_F(ServerEncryptTest, InitializeDeciphersOnlyWhatStandsBeforeANul)
{
    // Not hexadecimal digits after the NUL: read with them, the value could not be deciphered.
    WriteBytes(conf(), "[DataBaseConnString]\r\nconnString=" + Encrypt(QStringLiteral("P=1;Data=")).toLatin1()
                           + QByteArray("\0ZZ", 3) + "\r\n[DataBaseName]\r\nName="
                           + Encrypt(QStringLiteral("x.db")).toLatin1() + QByteArray("\0 basura", 8) + "\r\n");
    ServerEncrypt se;
    se.Initialize(folder());
    // Both values are cut at their NUL before deciphering, and the complete cipher text in front
    // of it gives the usual string.
    EXPECT_EQ(se.ConnectionString(), QStringLiteral("P=1;Data=") + folder() + QStringLiteral("/x.db"));
    EXPECT_FALSE(QFile::exists(logPath()));
}

// ---------------------------------------------------------------------------------
// The pass phrase.

TEST(PassPhrase, DefaultAndSetting)
{
    // These are the stored settings of whoever runs the test, so the present value is kept and put
    // back at the end. The checks in between are EXPECT and not ASSERT, since leaving early would
    // skip that step.
    QSettings settings(QStringLiteral("CuentaCorriente"), QStringLiteral("CuentaCorriente"));
    const QVariant saved = settings.value(QStringLiteral("Cifrado/FraseClave"));
    settings.remove(QStringLiteral("Cifrado/FraseClave"));
    settings.sync();
    // With nothing stored, the phrase built into the program applies.
    EXPECT_EQ(FraseClave(), QStringLiteral("CtaCte#26"));
    EXPECT_EQ(FraseClave().size(), 9);

    settings.setValue(QStringLiteral("Cifrado/FraseClave"), QStringLiteral("OtraClave"));
    settings.sync();
    EXPECT_EQ(FraseClave(), QStringLiteral("OtraClave"));

    // Initialize deciphers under the setting.
    QTemporaryDir dir;
    DataProtection dp;
    QString name = QStringLiteral("c.db");
    // Enciphers under the new phrase by name, not through Encrypt, so the file can be read only if
    // Initialize takes the phrase from the setting.
    const QString cipher = dp.EncryptData(name, QStringLiteral("OtraClave"));
    WriteBytes(dir.filePath(QStringLiteral("Conf.ini")), "[DataBaseName]\r\nName=" + cipher.toLatin1() + "\r\n");
    ServerEncrypt se;
    se.Initialize(dir.path());
    EXPECT_EQ(se.ConnectionString(), dir.path() + QStringLiteral("/c.db"));
    // Neither Conf.ini nor the log holds the phrase.
    EXPECT_FALSE(ReadBytes(dir.filePath(QStringLiteral("Conf.ini"))).contains("OtraClave"));
    // A successful start writes no log, so there is no place there where the phrase could appear.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("ServerEncryptLogfile.txt"))));

    // An invalid QVariant means that the key was not there before. Removing it restores that
    // state, whereas storing the invalid value would leave a key behind.
    if (saved.isValid())
        settings.setValue(QStringLiteral("Cifrado/FraseClave"), saved);
    else
        settings.remove(QStringLiteral("Cifrado/FraseClave"));
    settings.sync();
}

} // namespace
