/*
 * Unpacks an .xlsx file, checks that its parts fit together as a spreadsheet expects, and turns
 * its content into a LibroLeido for tests to question. LeerLibro drives it: LeerPaquete fills a
 * map from part name to raw bytes, ProblemasDelPaquete reads that map and lists what is wrong, and
 * LeerLibro then parses the same map again for sheet names, styles, column widths and cells. The
 * two parsing stages share nothing but the map, so the checks can change without touching the
 * values read. Problems are recorded as a test failure, but the reading goes on with whatever
 * parts were obtained. Cells and columns come from xl/worksheets/sheet1.xml alone.
 */
#include "LibroLeido.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <algorithm>
#include <gtest/gtest.h>
#include <minizip/unzip.h>

namespace {

// Every part of the package by its name in the archive; false when the archive or a
// part cannot be read whole (a bad checksum included).
bool LeerPaquete(const QString &ruta, QMap<QString, QByteArray> &partes)
{
    // The encoded path is a temporary that lives until the end of this statement, long enough for
    // the call.
    unzFile zip = unzOpen(QFile::encodeName(ruta).constData());
    if (!zip)
        return false;
    // Drops to false at the first fault, while the parts already read stay in the map for the
    // caller.
    bool entero = true;
    for (int r = unzGoToFirstFile(zip); r == UNZ_OK; r = unzGoToNextFile(zip)) {
        char nombre[512];
        unz_file_info info;
        // Without its name or an open stream there is nothing to read or store for this entry, so
        // the loop stops here, whereas a fault while reading lets it go on to the next entry.
        if (unzGetCurrentFileInfo(zip, &info, nombre, sizeof nombre, nullptr, 0, nullptr, 0) != UNZ_OK
            || unzOpenCurrentFile(zip) != UNZ_OK) {
            entero = false;
            break;
        }
        QByteArray datos;
        char bloque[8192];
        int leidos = 0;
        // The call gives the bytes read, 0 at the end and a negative number on an error. A part of
        // 20000 bytes can arrive as 8192, 8192 and 3616 bytes, then 0.
        while ((leidos = unzReadCurrentFile(zip, bloque, sizeof bloque)) > 0)
            datos.append(bloque, leidos);
        // minizip compares the checksum when the entry is closed, so the result of closing counts
        // as much as that of reading. After a read error the close is skipped here, and minizip
        // closes the entry itself when the next one is opened or the archive is closed.
        if (leidos < 0 || unzCloseCurrentFile(zip) != UNZ_OK)
            entero = false;
        partes.insert(QString::fromUtf8(nombre), datos);
    }
    unzClose(zip);
    // An archive without entries opens without error, so the empty map has to be refused
    // separately.
    return entero && !partes.isEmpty();
}

// A shared text as the spreadsheet shows it: "_xHHHH_" stands for that character.
QString SinEscapes(const QString &texto)
{
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString visto;
    qsizetype desde = 0;
    // The search goes on after each match in the original text, so a decoded character is not
    // examined again: "_x005F_x0041_" gives "_x0041_", because "_x005F_" becomes an underscore and
    // the remaining "x0041_" does not match.
    for (auto it = escape.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        visto += texto.mid(desde, m.capturedStart() - desde);
        // Four hexadecimal digits fit exactly in one UTF-16 unit: "000D" gives 13, a carriage
        // return. A character beyond that range takes two escapes in a row.
        visto += QChar(m.captured(1).toUShort(nullptr, 16));
        desde = m.capturedEnd();
    }
    return visto + texto.mid(desde);
}

// Number formats a spreadsheet knows without a definition in the file.
bool FormatoIncorporado(int id)
{
    // The gaps, 23 to 36 and 41 to 44, count as unknown: a cell format that uses one of them needs
    // a numFmt entry in the styles.
    return (id >= 0 && id <= 22) || (id >= 37 && id <= 40) || (id >= 45 && id <= 49);
}

// What a spreadsheet needs to open the package without repairing it: well-formed parts,
// a content type for each, relationships that lead to parts, lists whose counts are
// right, and styles, fonts, fills, number formats and shared texts that every reference
// finds. Cells come row by row and column by column.
QStringList ProblemasDelPaquete(const QMap<QString, QByteArray> &partes)
{
    // Faults are gathered instead of stopping at the first. A part that is missing reads as empty
    // bytes in the passes below, whose loops then end at once on the reader's error.
    QStringList problemas;
    for (const char *necesaria : {"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                                  "xl/styles.xml", "xl/worksheets/sheet1.xml"})
        if (!partes.contains(QLatin1String(necesaria)))
            problemas << QStringLiteral("missing part %1").arg(QLatin1String(necesaria));

    for (auto it = partes.begin(); it != partes.end(); ++it) {
        if (!it.key().endsWith(QLatin1String(".xml")) && !it.key().endsWith(QLatin1String(".rels")))
            continue;
        // The comparison is by exact bytes, so a byte order mark, single quotes or lower-case
        // "utf-8" is reported too.
        if (!it.value().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\""))
            problemas << QStringLiteral("%1 does not declare UTF-8").arg(it.key());
        // The cast matters where char is signed: the bytes of "é" in UTF-8, C3 and A9, would be
        // negative there and pass for control characters.
        if (std::any_of(it.value().begin(), it.value().end(), [](char c) {
                return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r';
            }))
            problemas << QStringLiteral("%1 holds a control character").arg(it.key());
        // The reader knows of an error only once it has reached it, so the whole part is consumed
        // before asking. An element left unclosed shows up only at the end.
        QXmlStreamReader xml(it.value());
        while (!xml.atEnd())
            xml.readNext();
        if (xml.hasError())
            problemas << QStringLiteral("%1 is not well-formed: %2 (line %3)")
                             .arg(it.key(), xml.errorString())
                             .arg(xml.lineNumber());
    }

    // A part gets its type either from its extension or from an entry of its own. Extensions are
    // compared in lower case, part names as written.
    QSet<QString> porExtension, declaradas;
    for (QXmlStreamReader xml(partes.value(QStringLiteral("[Content_Types].xml"))); !xml.atEnd();) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("Default"))
            porExtension.insert(xml.attributes().value(QLatin1String("Extension")).toString().toLower());
        else if (xml.name() == QLatin1String("Override"))
            declaradas.insert(xml.attributes().value(QLatin1String("PartName")).toString());
    }
    // Names in the content types begin with a slash and names in the archive do not:
    // "/xl/styles.xml" is looked up as "xl/styles.xml".
    for (const QString &declarada : declaradas)
        if (!partes.contains(declarada.mid(1)))
            problemas << QStringLiteral("content type for the missing part %1").arg(declarada);
    for (const QString &nombre : partes.keys())
        if (nombre != QLatin1String("[Content_Types].xml") && !declaradas.contains(QLatin1Char('/') + nombre)
            && !porExtension.contains(QFileInfo(nombre).suffix().toLower()))
            problemas << QStringLiteral("no content type for %1").arg(nombre);

    // Filled when the loop meets the workbook's own relationships, and needed afterwards to check
    // its sheets.
    QSet<QString> idsDelLibro;
    for (auto it = partes.begin(); it != partes.end(); ++it) {
        if (!it.key().endsWith(QLatin1String(".rels")))
            continue;
        // "xl/_rels/workbook.xml.rels" speaks for a part of "xl/".
        const QString base = it.key().left(it.key().lastIndexOf(QLatin1String("_rels/")));
        // Ids need to be unique within one relationships part only, so the set starts empty for
        // each: "rId1" may appear in several of them.
        QSet<QString> ids;
        for (QXmlStreamReader xml(it.value()); !xml.atEnd();) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("Relationship"))
                continue;
            const auto a = xml.attributes();
            const QString id = a.value(QLatin1String("Id")).toString();
            if (ids.contains(id))
                problemas << QStringLiteral("%1 repeats the id %2").arg(it.key(), id);
            ids.insert(id);
            // An external target, such as a web link, is not a part of the archive. Its id has
            // been recorded already, so a repetition is still noticed.
            if (a.value(QLatin1String("TargetMode")) == QLatin1String("External"))
                continue;
            const QString destino = a.value(QLatin1String("Target")).toString();
            // A target with a leading slash counts from the root of the package, others from the
            // folder of the part they speak for. With base "xl/", "worksheets/sheet1.xml" becomes
            // "xl/worksheets/sheet1.xml"; for "_rels/.rels" the base is empty. cleanPath resolves
            // any "../".
            const QString parte =
                destino.startsWith(QLatin1Char('/')) ? destino.mid(1) : QDir::cleanPath(base + destino);
            if (!partes.contains(parte))
                problemas << QStringLiteral("%1 leads to the missing part %2").arg(it.key(), parte);
        }
        if (it.key() == QLatin1String("xl/_rels/workbook.xml.rels"))
            idsDelLibro = ids;
    }
    // The id is looked up by its qualified name, so the prefix written in the workbook has to be
    // "r".
    for (QXmlStreamReader xml(partes.value(QStringLiteral("xl/workbook.xml"))); !xml.atEnd();)
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("sheet")
            && !idsDelLibro.contains(xml.attributes().value(QLatin1String("r:id")).toString()))
            problemas << QStringLiteral("the sheet %1 has no relationship")
                             .arg(xml.attributes().value(QLatin1String("name")).toString());

    // The styles' lists, counting their own entries only (dxfs hold fonts and fills of their own).
    const QMap<QString, QString> entradaDeLista = {{QStringLiteral("numFmts"), QStringLiteral("numFmt")},
                                                   {QStringLiteral("fonts"), QStringLiteral("font")},
                                                   {QStringLiteral("fills"), QStringLiteral("fill")},
                                                   {QStringLiteral("borders"), QStringLiteral("border")},
                                                   {QStringLiteral("cellStyleXfs"), QStringLiteral("xf")},
                                                   {QStringLiteral("cellXfs"), QStringLiteral("xf")},
                                                   {QStringLiteral("cellStyles"), QStringLiteral("cellStyle")},
                                                   {QStringLiteral("dxfs"), QStringLiteral("dxf")}};
    // A cell format kept aside until the whole part is read, because its indexes can be judged
    // only when the lists are fully counted. lista tells cellXfs from cellStyleXfs, since both
    // hold xf elements.
    struct Xf
    {
        QString lista;
        int numFmtId, fontId, fillId, borderId, xfId;
    };
    // Holds two numbers for a list: under "fonts" the entries counted, under "count fonts" the
    // number declared. An element name has no space, so the keys cannot clash.
    QMap<QString, int> entradas;
    QList<Xf> xfs;
    QSet<int> formatosDefinidos;
    QString lista;
    // Number of elements open at the moment, and the depth at which the current list was opened.
    int profundidad = 0, profundidadDeLista = 0;
    for (QXmlStreamReader xml(partes.value(QStringLiteral("xl/styles.xml"))); !xml.atEnd();) {
        xml.readNext();
        const QString nombre = xml.name().toString();
        if (xml.isEndElement()) {
            // Compares the depth of the element being closed and then steps out of it. With
            // styleSheet at 1, fonts at 2 and font at 3, the end of fonts compares 2 with 2 and
            // closes the list.
            if (profundidad-- == profundidadDeLista && nombre == lista)
                lista.clear();
            continue;
        }
        if (!xml.isStartElement())
            continue;
        ++profundidad;
        const auto a = xml.attributes();
        // A list opens only while no other is open, and its entries must lie exactly one level
        // below it. A font inside a dxf lies two levels below dxfs and is not counted, which would
        // otherwise shift the limit for fontId.
        if (lista.isEmpty() && entradaDeLista.contains(nombre)) {
            lista = nombre;
            profundidadDeLista = profundidad;
            entradas[lista] = 0;
            // The count is optional in the file; without it no key is stored and the comparison
            // below skips the list.
            if (a.hasAttribute(QLatin1String("count")))
                entradas[QStringLiteral("count ") + lista] = a.value(QLatin1String("count")).toInt();
        } else if (!lista.isEmpty() && profundidad == profundidadDeLista + 1 && nombre == entradaDeLista.value(lista)) {
            ++entradas[lista];
            if (nombre == QLatin1String("numFmt")) {
                const int id = a.value(QLatin1String("numFmtId")).toInt();
                // Ids below 164 are kept for the built-in formats, so a definition in the file has
                // to start there, and may not repeat an id.
                if (id < 164 || formatosDefinidos.contains(id))
                    problemas << QStringLiteral("number format %1 defined badly").arg(id);
                formatosDefinidos.insert(id);
                if (a.value(QLatin1String("formatCode")).isEmpty())
                    problemas << QStringLiteral("number format %1 has no code").arg(id);
            } else if (nombre == QLatin1String("xf")) {
                // An attribute left out reads as 0, and so points at the first entry of its list.
                xfs.append({lista, a.value(QLatin1String("numFmtId")).toInt(), a.value(QLatin1String("fontId")).toInt(),
                            a.value(QLatin1String("fillId")).toInt(), a.value(QLatin1String("borderId")).toInt(),
                            a.value(QLatin1String("xfId")).toInt()});
            }
        }
    }
    for (auto it = entradaDeLista.keyBegin(); it != entradaDeLista.keyEnd(); ++it) {
        const QString clave = QStringLiteral("count ") + *it;
        // A fonts element with count 3 and two font children gives "fonts says 3 entries and holds
        // 2".
        if (entradas.contains(clave) && entradas.value(clave) != entradas.value(*it))
            problemas << QStringLiteral("%1 says %2 entries and holds %3")
                             .arg(*it)
                             .arg(entradas.value(clave))
                             .arg(entradas.value(*it));
    }
    // A list that is absent reads as 0 entries, so missing and empty lists are reported alike.
    for (const char *requerida : {"fonts", "fills", "borders", "cellStyleXfs", "cellXfs"})
        if (entradas.value(QLatin1String(requerida)) < 1)
            problemas << QStringLiteral("styles without %1").arg(QLatin1String(requerida));
    // Indexes start at 0: with two fonts, 0 and 1 are good and 2 is reported.
    for (const Xf &xf : xfs) {
        if (!FormatoIncorporado(xf.numFmtId) && !formatosDefinidos.contains(xf.numFmtId))
            problemas << QStringLiteral("a cell format uses the undefined number format %1").arg(xf.numFmtId);
        if (xf.fontId < 0 || xf.fontId >= entradas.value(QStringLiteral("fonts")))
            problemas << QStringLiteral("a cell format uses the missing font %1").arg(xf.fontId);
        if (xf.fillId < 0 || xf.fillId >= entradas.value(QStringLiteral("fills")))
            problemas << QStringLiteral("a cell format uses the missing fill %1").arg(xf.fillId);
        if (xf.borderId < 0 || xf.borderId >= entradas.value(QStringLiteral("borders")))
            problemas << QStringLiteral("a cell format uses the missing border %1").arg(xf.borderId);
        // xfId links a cell format to its cell style, so it is checked only for the entries of
        // cellXfs.
        if (xf.lista == QLatin1String("cellXfs")
            && (xf.xfId < 0 || xf.xfId >= entradas.value(QStringLiteral("cellStyleXfs"))))
            problemas << QStringLiteral("a cell format uses the missing cell style %1").arg(xf.xfId);
    }
    const int formatosDeCelda = entradas.value(QStringLiteral("cellXfs"));

    // -1 means that no uniqueCount was declared. A package without shared texts therefore passes
    // here, with 0 texts, and only a cell that refers to one is reported.
    int textos = 0, textosDeclarados = -1;
    for (QXmlStreamReader xml(partes.value(QStringLiteral("xl/sharedStrings.xml"))); !xml.atEnd();) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("sst") && xml.attributes().hasAttribute(QLatin1String("uniqueCount")))
            textosDeclarados = xml.attributes().value(QLatin1String("uniqueCount")).toInt();
        else if (xml.name() == QLatin1String("si"))
            ++textos;
    }
    if (textosDeclarados >= 0 && textosDeclarados != textos)
        problemas << QStringLiteral("shared texts: %1 declared, %2 held").arg(textosDeclarados).arg(textos);

    static const QRegularExpression forma(QStringLiteral("^([A-Z]{1,3})([1-9][0-9]*)$"));
    // 0 stands for "before the first", since rows and columns are numbered from 1.
    int filaAnterior = 0, columnaAnterior = 0;
    QString tipo;
    for (QXmlStreamReader xml(partes.value(QStringLiteral("xl/worksheets/sheet1.xml"))); !xml.atEnd();) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto a = xml.attributes();
        // Made anew for each element because it refers to that element's attributes. A missing "s"
        // reads as 0, the default cell format, which must exist as well.
        const auto estilo = [&](const char *dueno) {
            const int s = a.value(QLatin1String("s")).toInt();
            if (s < 0 || s >= formatosDeCelda)
                problemas << QStringLiteral("%1 uses the missing cell format %2").arg(QLatin1String(dueno)).arg(s);
        };
        if (xml.name() == QLatin1String("col")) {
            const int s = a.value(QLatin1String("style")).toInt();
            if (s < 0 || s >= formatosDeCelda)
                problemas << QStringLiteral("a column uses the missing cell format %1").arg(s);
            const double ancho = a.value(QLatin1String("width")).toDouble();
            // 255 characters is the widest column a spreadsheet accepts.
            if (a.value(QLatin1String("min")).toInt() > a.value(QLatin1String("max")).toInt() || ancho < 0
                || ancho > 255)
                problemas << QStringLiteral("a bad column entry");
        } else if (xml.name() == QLatin1String("row")) {
            const int fila = a.value(QLatin1String("r")).toInt();
            // Rows must strictly increase, so a repeated row is reported, and so is one without a
            // number, which reads as 0.
            if (fila <= filaAnterior)
                problemas << QStringLiteral("row %1 comes after row %2").arg(fila).arg(filaAnterior);
            filaAnterior = fila;
            // Column order starts over in each row; otherwise A2 after C1 would seem out of place.
            columnaAnterior = 0;
            estilo("a row");
        } else if (xml.name() == QLatin1String("c")) {
            const QRegularExpressionMatch ref = forma.match(a.value(QLatin1String("r")).toString());
            int columna = 0;
            // Letters are digits from 1 to 26 in base 26: "AB" gives 1 * 26 + 2 = 28. A reference
            // that does not match leaves 0.
            for (const QChar c : ref.captured(1))
                columna = columna * 26 + (c.unicode() - 'A' + 1);
            // The row in the reference must be that of the enclosing row element, and the column
            // must lie beyond the previous cell's: B3 inside row 4, or A4 after B4, is reported.
            if (!ref.hasMatch() || ref.captured(2).toInt() != filaAnterior || columna <= columnaAnterior)
                problemas << QStringLiteral("the cell %1 is out of place").arg(a.value(QLatin1String("r")).toString());
            columnaAnterior = columna;
            estilo("a cell");
            // Remembered until the cell's value comes, as the type stands on the cell and the
            // index inside its v element. Setting it for each cell keeps the previous type from
            // leaking.
            tipo = a.value(QLatin1String("t")).toString();
        } else if (xml.name() == QLatin1String("v") && tipo == QLatin1String("s")) {
            // For a shared text the value is a position in the shared list, from 0, not the text
            // itself.
            const int indice = xml.readElementText().toInt();
            if (indice < 0 || indice >= textos)
                problemas << QStringLiteral("a cell uses the missing shared text %1").arg(indice);
        }
    }
    return problemas;
}

} // namespace

// Must run inside a test, since it reports through GoogleTest. The failure it adds does not end
// the test or this function, so a caller that cannot go on with a broken workbook has to look at
// valido.
LibroLeido LeerLibro(const QString &ruta)
{
    LibroLeido libro;
    QMap<QString, QByteArray> partes;
    // After a failed unpacking the consistency checks are not run, so the list holds this single
    // problem and not its consequences.
    if (!LeerPaquete(ruta, partes)) {
        libro.problemas << QStringLiteral("the archive cannot be read");
    } else {
        libro.problemas = ProblemasDelPaquete(partes);
    }
    libro.valido = libro.problemas.isEmpty();
    if (!libro.valido)
        ADD_FAILURE() << "The workbook " << ruta.toStdString() << " would not open cleanly:\n  "
                      << libro.problemas.join(QStringLiteral("\n  ")).toStdString();
    const QByteArray xmlLibro = partes.value(QStringLiteral("xl/workbook.xml"));
    const QByteArray xmlHoja = partes.value(QStringLiteral("xl/worksheets/sheet1.xml"));
    const QByteArray xmlTextos = partes.value(QStringLiteral("xl/sharedStrings.xml"));
    const QByteArray xmlEstilos = partes.value(QStringLiteral("xl/styles.xml"));

    for (QXmlStreamReader xml(xmlLibro); !xml.atEnd();)
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("sheet"))
            libro.hojas.append(xml.attributes().value(QLatin1String("name")).toString());

    // Position in this list is the index that cells use, so an si element without text still takes
    // a place. Runs of rich text are joined: "Total " and "general" in one si give "Total
    // general".
    QStringList compartidos;
    for (QXmlStreamReader xml(xmlTextos); !xml.atEnd();) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si"))
            compartidos.append(QString());
        else if (xml.isStartElement() && xml.name() == QLatin1String("t"))
            compartidos.last() += SinEscapes(xml.readElementText());
    }

    // Styles: fonts, fills, number formats and the cell formats that join them.
    QList<EstiloLeido> fuentes, rellenos;
    // Holds the formats defined in the file by id; the built-in ones have no entry.
    QMap<int, QString> formatos;
    // Name of the list being read, empty outside the four of interest. Fonts and fills under dxfs,
    // and the xf elements of cellStyleXfs, are met while it is empty and skipped, so positions in
    // the lists built here match the indexes in the file.
    QString seccion;
    for (QXmlStreamReader xml(xmlEstilos); !xml.atEnd();) {
        xml.readNext();
        const auto a = xml.attributes();
        if (xml.isEndElement() && xml.name() == seccion) {
            seccion.clear();
            continue;
        }
        if (!xml.isStartElement())
            continue;
        const QString nombre = xml.name().toString();
        if (nombre == QLatin1String("fonts") || nombre == QLatin1String("fills") || nombre == QLatin1String("cellXfs")
            || nombre == QLatin1String("numFmts")) {
            seccion = nombre;
        } else if (seccion == QLatin1String("numFmts") && nombre == QLatin1String("numFmt")) {
            formatos.insert(a.value(QLatin1String("numFmtId")).toInt(),
                            a.value(QLatin1String("formatCode")).toString());
        } else if (seccion == QLatin1String("fonts")) {
            // The font element opens a new entry and its children fill the last one. For bold, a b
            // element without val means yes, and only val "0" turns it off.
            if (nombre == QLatin1String("font"))
                fuentes.append(EstiloLeido());
            else if (nombre == QLatin1String("b"))
                fuentes.last().negrita = a.value(QLatin1String("val")) != QLatin1String("0");
            else if (nombre == QLatin1String("sz"))
                fuentes.last().tamano = a.value(QLatin1String("val")).toDouble();
            else if (nombre == QLatin1String("color"))
                fuentes.last().colorFuente = a.value(QLatin1String("rgb")).toString();
            else if (nombre == QLatin1String("name"))
                fuentes.last().fuente = a.value(QLatin1String("val")).toString();
        } else if (seccion == QLatin1String("fills")) {
            if (nombre == QLatin1String("fill"))
                rellenos.append(EstiloLeido());
            else if (nombre == QLatin1String("patternFill"))
                rellenos.last().patron = a.value(QLatin1String("patternType")).toString();
            else if (nombre == QLatin1String("fgColor"))
                rellenos.last().relleno = a.value(QLatin1String("rgb")).toString();
        } else if (seccion == QLatin1String("cellXfs") && nombre == QLatin1String("xf")) {
            // Starts as a copy of the font's entry, to which the fill and the number format are
            // added. An index out of range gives a default style instead of a crash, which matters
            // because broken packages are read too.
            EstiloLeido e = fuentes.value(a.value(QLatin1String("fontId")).toInt());
            const EstiloLeido relleno = rellenos.value(a.value(QLatin1String("fillId")).toInt());
            e.patron = relleno.patron;
            e.relleno = relleno.relleno;
            e.numFmtId = a.value(QLatin1String("numFmtId")).toInt();
            // Stays empty for a built-in format: with id 14 and no definition, numFmtId alone
            // tells which format it is.
            e.formato = formatos.value(e.numFmtId);
            // The position here is the number a cell carries in "s", which LibroLeido::Estilo uses
            // to find it.
            libro.estilos.append(e);
        }
    }

    // The reference and the cell under construction, kept from the start of a c element to its end
    // while its children fill them in.
    QString ref;
    CeldaLeida celda;
    for (QXmlStreamReader xml(xmlHoja); !xml.atEnd();) {
        xml.readNext();
        const auto a = xml.attributes();
        if (xml.isStartElement() && xml.name() == QLatin1String("col")) {
            // One entry stands for a range of columns and is spread over it: min 2, max 4 and
            // width 12 give the width 12 to columns 2, 3 and 4.
            for (int c = a.value(QLatin1String("min")).toInt(); c <= a.value(QLatin1String("max")).toInt(); ++c) {
                libro.anchos.insert(c, a.value(QLatin1String("width")).toDouble());
                // Without the attribute no entry is made, so a column that names no style can be
                // told from one that names style 0.
                if (a.hasAttribute(QLatin1String("style")))
                    libro.estilosDeColumna.insert(c, a.value(QLatin1String("style")).toInt());
            }
        } else if (xml.isStartElement() && xml.name() == QLatin1String("c")) {
            ref = a.value(QLatin1String("r")).toString();
            celda = CeldaLeida();
            celda.estilo = a.value(QLatin1String("s")).toInt();
            celda.tipo = a.value(QLatin1String("t")).toString();
            // A text is either shared or written in its cell; both read as text ("s").
            if (celda.tipo == QLatin1String("inlineStr"))
                celda.tipo = QStringLiteral("s");
        } else if (xml.isStartElement() && xml.name() == QLatin1String("t") && celda.tipo == QLatin1String("s")) {
            // Appends, since a text written in the cell may be split in several runs.
            celda.texto += SinEscapes(xml.readElementText());
        } else if (xml.isStartElement() && xml.name() == QLatin1String("v")) {
            const QString v = xml.readElementText();
            if (celda.tipo == QLatin1String("s")) {
                // An index beyond the list gives an empty text; the checks have already reported
                // it.
                celda.texto = compartidos.value(v.toInt());
            } else {
                // A number is usually written without a type, so an empty one becomes "n" once a
                // value is found. Other types, such as "b", keep their name and the raw value, "1"
                // or "0".
                if (celda.tipo.isEmpty())
                    celda.tipo = QStringLiteral("n");
                celda.texto = v;
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("c")) {
            // Stored at the end of the element, when its value is known. A cell that carries only
            // a style is stored too, with an empty type: Existe gives true for it and so does
            // Vacia.
            libro.celdas.insert(ref, celda);
        }
    }
    return libro;
}
