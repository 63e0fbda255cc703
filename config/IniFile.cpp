#include "IniFile.h"

#include "AppError.h"
#include "Plataforma.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The blanks that the profile routines skip around names and values.
bool IsBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\r' || u == u'\v' || u == u'\f' || u == 0x1A;
}

QString TrimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text.at(begin)))
        ++begin;
    while (end > begin && IsBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

bool SameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Larger than any profile file that the program reads can sensibly be.
constexpr qint64 MaxFileSize = 64 * 1024;

enum class ReadResult { Read, Missing, Failed };

// The file's lines, in the 8-bit code page, without their line ends (LF or CRLF).
// Failed, with the reason, for a file that is there but cannot be read as a profile
// file: not a regular file (a device would never end, a named pipe never start), too
// large, or refused.
ReadResult ReadLines(const QString &file, QStringList &lines, QString &reason)
{
    const int fd = AbrirArchivoComun(file, O_RDONLY);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return ReadResult::Missing;
        reason = errno == EINVAL ? QStringLiteral("no es un archivo común") : qt_error_string(errno);
        return ReadResult::Failed;
    }
    QFile f;
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        reason = f.errorString();
        return ReadResult::Failed;
    }
    // Read no further than the limit, also when the file grows meanwhile.
    const QByteArray bytes = f.read(MaxFileSize + 1);
    if (bytes.size() > MaxFileSize) {
        reason = QStringLiteral("supera los %1 bytes").arg(MaxFileSize);
        return ReadResult::Failed;
    }
    if (f.error() != QFileDevice::NoError) {
        reason = f.errorString();
        return ReadResult::Failed;
    }
    const QString text = QString::fromLatin1(bytes);
    lines = text.split(u'\n');
    // A final line end leaves one empty piece after it that is no line of the file.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return ReadResult::Read;
}

enum class LineKind { Other, Comment, Section, Key };

struct ParsedLine
{
    LineKind kind = LineKind::Other;
    QString name;  // section or key name, trimmed
    QString value; // key value, trimmed, quotes not yet stripped
};

ParsedLine Parse(const QString &line)
{
    ParsedLine parsed;
    const QString trimmed = TrimBlanks(line);
    if (trimmed.startsWith(u';')) {
        parsed.kind = LineKind::Comment;
    } else if (trimmed.startsWith(u'[')) {
        parsed.kind = LineKind::Section;
        const qsizetype close = trimmed.lastIndexOf(u']');
        const QString inner = close > 0 ? trimmed.mid(1, close - 1) : trimmed.mid(1);
        parsed.name = TrimBlanks(inner);
    } else {
        const qsizetype eq = trimmed.indexOf(u'=');
        if (eq >= 0) {
            parsed.kind = LineKind::Key;
            parsed.name = TrimBlanks(trimmed.left(eq));
            parsed.value = TrimBlanks(trimmed.mid(eq + 1));
        }
    }
    return parsed;
}

QString StripQuotes(const QString &value)
{
    if (value.size() > 1) {
        const QChar first = value.front();
        if ((first == u'"' || first == u'\'') && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

} // namespace

QString ReadProfileString(const QString &section, const QString &key, const QString &defaultValue, const QString &file)
{
    QStringList lines;
    QString reason;
    switch (ReadLines(file, lines, reason)) {
    case ReadResult::Missing:
        return defaultValue;
    case ReadResult::Failed:
        throw AppError(QStringLiteral("No se puede leer el archivo \"%1\": %2").arg(file, reason), 75,
                       QStringLiteral("IniFile"));
    case ReadResult::Read:
        break;
    }

    bool inSection = false;
    for (const QString &line : std::as_const(lines)) {
        const ParsedLine parsed = Parse(line);
        if (parsed.kind == LineKind::Section) {
            if (inSection)
                break; // only the first section of that name counts
            inSection = SameName(parsed.name, TrimBlanks(section));
            continue;
        }
        if (inSection && parsed.kind == LineKind::Key && SameName(parsed.name, TrimBlanks(key))) {
            const QString value = StripQuotes(parsed.value);
            return value.isEmpty() ? defaultValue : value;
        }
    }
    return defaultValue;
}

bool WriteProfileString(const QString &section, const QString &key, const QString &value, const QString &file)
{
    QStringList lines;
    QString reason;
    if (ReadLines(file, lines, reason) == ReadResult::Failed)
        return false; // there, but not readable: do not overwrite it

    const QString sectionName = TrimBlanks(section);
    const QString keyName = TrimBlanks(key);

    qsizetype sectionLine = -1;
    qsizetype sectionEnd = lines.size(); // first line after the section's own lines
    qsizetype keyLine = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const ParsedLine parsed = Parse(lines.at(i));
        if (parsed.kind == LineKind::Section) {
            if (sectionLine >= 0) {
                sectionEnd = i;
                break;
            }
            if (SameName(parsed.name, sectionName))
                sectionLine = i;
            continue;
        }
        if (sectionLine >= 0 && keyLine < 0 && parsed.kind == LineKind::Key && SameName(parsed.name, keyName)) {
            keyLine = i;
        }
    }

    if (keyLine >= 0) {
        // The key keeps the spelling that the file gives it.
        lines[keyLine] = Parse(lines.at(keyLine)).name + u'=' + value;
    } else if (sectionLine >= 0) {
        // After the section's last line that is not blank, before any blank lines that
        // part it from the next section.
        qsizetype insertAt = sectionEnd;
        while (insertAt > sectionLine + 1 && TrimBlanks(lines.at(insertAt - 1)).isEmpty())
            --insertAt;
        lines.insert(insertAt, keyName + u'=' + value);
    } else {
        lines.append(u'[' + sectionName + u']');
        lines.append(keyName + u'=' + value);
    }

    QByteArray bytes;
    for (const QString &line : std::as_const(lines)) {
        bytes += line.toLatin1();
        bytes += "\r\n";
    }

    QSaveFile out(file);
    out.setDirectWriteFallback(true);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}
