#include "ServerEncrypt.h"

#include "DataProtection.h"
#include "IniFile.h"
#include "PassPhrase.h"
#include "Plataforma.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <fcntl.h>
#include <langinfo.h>
#include <unistd.h>

namespace {

const QString LogFileName = QStringLiteral("ServerEncryptLogfile.txt");
const QString ErrorSource = QStringLiteral("ServerEncrypt");

// GetPrivateProfileStringA fills a buffer of 1000 characters, the last one a NUL.
constexpr qsizetype ProfileBufferLength = 1000;

// The user's separator: the first character of the locale's short format that is not a
// letter, a blank or a quote (which only opens a literal); the fallback when there is
// none (a format such as "d MMM yyyy" has no separator of digits).
QString FirstSeparator(const QString &format, const QString &fallback)
{
    for (const QChar c : format) {
        if (!c.isLetter() && !c.isSpace() && c != u'\'')
            return QString(c);
    }
    return fallback;
}

// The current local date and time as "mm/dd/yyyy HH:NN:SS", with the user's date and
// time separators in place of "/" and ":".
QString LogDateTime()
{
    const QLocale locale;
    const QString dateSep = FirstSeparator(locale.dateFormat(QLocale::ShortFormat), QStringLiteral("/"));
    const QString timeSep = FirstSeparator(locale.timeFormat(QLocale::ShortFormat), QStringLiteral(":"));
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return two(d.month()) + dateSep + two(d.day()) + dateSep
           + QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0')) + u' ' + two(t.hour()) + timeSep
           + two(t.minute()) + timeSep + two(t.second());
}

// Step 3 of MultipleDbInitialize: the connection string with the value of its first
// entry named exactly "Data Source" replaced by path. False when there is no such
// entry, or no ";" after its value.
bool ReplaceDataSource(const QString &connection, const QString &path, QString &result)
{
    qsizetype start = 0;
    for (;;) {
        const qsizetype semi = connection.indexOf(u';', start);
        const qsizetype entryEnd = semi < 0 ? connection.size() : semi;
        const qsizetype eq = connection.indexOf(u'=', start);
        if (eq >= 0 && eq < entryEnd && connection.mid(start, eq - start) == QLatin1String("Data Source")) {
            if (semi < 0)
                return false;
            result = connection.left(eq + 1) + path + connection.mid(semi);
            return true;
        }
        if (semi < 0)
            return false;
        start = semi + 1;
    }
}

} // namespace

ServerEncrypt::ServerEncrypt(const QString &logFolder) : m_logFolder(logFolder) {}

QString ServerEncrypt::ConnectionString() const
{
    return m_connectionString;
}

QString ServerEncrypt::GetFromINI(const QString &sSection, const QString &sKey, const QString &sDefault,
                                  const QString &sIniFile)
{
    QString result; // the empty value: null
    try {
        QString buffer = ReadProfileString(sSection, sKey, QString(), sIniFile);
        if (!buffer.isEmpty()) {
            // The text up to its first NUL; at most 999 characters fit before the
            // buffer's closing NUL.
            const qsizetype nul = buffer.indexOf(QChar(u'\0'));
            if (nul >= 0)
                buffer.truncate(nul);
            buffer.truncate(ProfileBufferLength - 1);
            result = buffer;
        } else {
            if (!sDefault.isEmpty())
                AddToINI(sSection, sKey, sDefault, sIniFile);
            result = sDefault.isNull() ? QStringLiteral("") : sDefault; // empty text, not the empty value
        }
    } catch (const AppError &e) {
        ErrorHandler(QStringLiteral("GetFromINI"), e);
        result = QString();
    }
    return result;
}

bool ServerEncrypt::AddToINI(const QString &sSection, const QString &sKey, const QString &sValue,
                             const QString &sIniFile)
{
    try {
        return WriteProfileString(sSection, sKey, sValue, sIniFile);
    } catch (const AppError &e) {
        ErrorHandler(QStringLiteral("AddToINI"), e);
    }
    return false;
}

void ServerEncrypt::Initialize(const QString &pPath)
{
    m_logFolder = pPath;
    try {
        DataProtection cipher; // released in every case when the block ends
        const QString file = pPath + QStringLiteral("/Conf.ini");
        const QString phrase = FraseClave();
        const QString first = cipher.DecryptData(
            GetFromINI(QStringLiteral("DataBaseConnString"), QStringLiteral("connString"), QString(), file), phrase);
        const QString second = cipher.DecryptData(
            GetFromINI(QStringLiteral("DataBaseName"), QStringLiteral("Name"), QString(), file), phrase);
        m_connectionString = first + pPath + u'/' + second;
    } catch (const AppError &e) {
        ErrorHandler(QStringLiteral("SetParams"), e);
    }
}

void ServerEncrypt::MultipleDbInitialize(const QString &pPath, const QString &pConnStringName, const QString &pPathName)
{
    m_logFolder = pPath;
    QString connection;
    QString path;
    try {
        DataProtection cipher;
        const QString file = pPath + QStringLiteral("/ServerEncrypt.ini");
        const QString phrase = FraseClave();
        connection =
            cipher.DecryptData(GetFromINI(pConnStringName, QStringLiteral("connString"), QString(), file), phrase);
        path = cipher.DecryptData(GetFromINI(pPathName, QStringLiteral("source"), QString(), file), phrase);
    } catch (const AppError &e) {
        ErrorHandler(QStringLiteral("SetParams"), e);
        return;
    }

    QString modified;
    if (ReplaceDataSource(connection, path, modified)) {
        m_connectionString = modified;
    } else {
        ErrorHandler(QStringLiteral("ModifyConnectionString"),
                     AppError(QStringLiteral("Llamada a procedimiento o argumento no válidos"), 5, ErrorSource));
        m_connectionString = QString();
    }
}

QString ServerEncrypt::LogFilePath() const
{
    QString folder = m_logFolder;
    if (folder.isEmpty() && QCoreApplication::instance())
        folder = QCoreApplication::applicationDirPath();
    if (folder.isEmpty())
        return QString();
    return folder + u'/' + LogFileName;
}

namespace {
// The log is read with the user's tools: it takes the encoding of the user's locale
// (UTF-8 almost everywhere today; Latin-1 under the older 8-bit Spanish locales).
QByteArray EnLaCodificacionDelLocale(const QString &texto)
{
    const QByteArray codificacion = QByteArray(nl_langinfo(CODESET)).toUpper();
    if (codificacion == "UTF-8" || codificacion == "UTF8")
        return texto.toUtf8();
    return texto.toLatin1();
}
} // namespace

bool ServerEncrypt::ErrorHandler(const QString &strMethodName, const AppError &er)
{
    try {
        const QString logPath = LogFilePath();
        if (logPath.isEmpty())
            return false;
        // Only into a regular file of that folder: never through a link, never waiting on a pipe.
        const int archivo = AbrirArchivoComun(logPath, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW);
        if (archivo < 0)
            return false;
        QFile log;
        if (!log.open(archivo, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
            ::close(archivo);
            return false;
        }
        auto writeLine = [&log](const QString &line) {
            const QByteArray bytes = EnLaCodificacionDelLocale(line) + "\r\n";
            return log.write(bytes) == bytes.size();
        };
        const QString rule(135, u'-');

        if (!writeLine(QStringLiteral("Nuevo Error - Cargando valores...")))
            return false;

        m_lastErrorLine = QStringLiteral("Error number: ") + QString::number(er.Number())
                          + QStringLiteral(" || Error Description: ") + er.Description()
                          + QStringLiteral(" || Error Source: ") + er.Source() + QStringLiteral(" ;");
        m_lastContextLine = QStringLiteral("User: ") + QStringLiteral(" || ObjectName: ")
                            + QStringLiteral(" || PerformedAction: ") + QStringLiteral(" || ActionDetails: ")
                            + QStringLiteral(" ;");

        const QString lines[] = {rule,
                                 QStringLiteral("Date: ") + LogDateTime(),
                                 QStringLiteral("Error in Korblet.dll, method name: ") + strMethodName,
                                 m_lastContextLine,
                                 m_lastErrorLine,
                                 rule};
        for (const QString &line : lines) {
            if (!writeLine(line))
                return false;
        }
        log.close();
    } catch (...) {
        // A log that cannot be written is skipped silently.
    }
    return false;
}
