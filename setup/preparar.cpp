// Prepares a program folder (database and Conf.ini, each only when missing), and
// enciphers or deciphers one Conf.ini value under the pass phrase.

#include "AppError.h"
#include "DataProtection.h"
#include "PassPhrase.h"
#include "Preparacion.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTextStream>
#include <QTranslator>

// The options are taken in a fixed order: help, then --cifrar, then --descifrar, and the folder is
// prepared only when none of them is given. With both --cifrar and --descifrar the first wins and
// the other is ignored. The exit code is 0 when the work is done and 1 after a wrong command line
// or an AppError.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ctacte-setup"));
    QTextStream salida(stdout);
    // Errors have their own stream, so a script that captures standard output gets only the
    // enciphered or deciphered value.
    QTextStream errores(stderr);
    // The parser's own texts ("Uso:", "Opciones:", its errors) come from the toolkit's catalogue.
    QTranslator traduccion;
    // When the catalogue cannot be loaded the tool goes on with the toolkit's built-in texts.
    if (traduccion.load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&traduccion);

    QCommandLineParser opciones;
    opciones.setApplicationDescription(
        QStringLiteral("Prepara la carpeta del programa Cuenta Corriente: crea la base de datos CtaCte.db y Conf.ini\n"
                       "cuando faltan, sin sobrescribir nunca ninguno de los dos. Un CtaCte.db vacío recibe las\n"
                       "tablas; un archivo que no está vacío y no es la base del programa se rechaza.\n\n"
                       "Para apuntar Conf.ini a otra base de datos a mano, cifre cada valor con --cifrar y\n"
                       "escríbalo en Conf.ini:\n"
                       "  [DataBaseConnString] connString=<cifrado de \"Provider=QSQLITE;Data Source=\">\n"
                       "  [DataBaseName]       Name=<cifrado del nombre del archivo, en la carpeta del programa>\n"
                       "La frase clave es la del ajuste Cifrado/FraseClave del programa, salvo que se dé --frase."));
    // The catalogue lacks the help option's own description, and the help of Qt's options is English.
    const QCommandLineOption ayuda({QStringLiteral("h"), QStringLiteral("help")},
                                   QStringLiteral("Muestra esta ayuda."));
    // This is an ordinary option to the parser, which does not act on it by itself; that is why
    // main looks for it after parsing.
    opciones.addOption(ayuda);
    opciones.addPositionalArgument(QStringLiteral("carpeta"),
                                   QStringLiteral("Carpeta del programa (por omisión, la de esta herramienta)."));
    const QCommandLineOption cifrar(QStringLiteral("cifrar"), QStringLiteral("Cifra un valor y lo muestra."),
                                    QStringLiteral("texto"));
    const QCommandLineOption descifrar(QStringLiteral("descifrar"),
                                       QStringLiteral("Descifra un valor de Conf.ini y lo muestra."),
                                       QStringLiteral("hex"));
    const QCommandLineOption frase(QStringLiteral("frase"), QStringLiteral("Frase clave en lugar del ajuste."),
                                   QStringLiteral("frase"));
    opciones.addOption(cifrar);
    opciones.addOption(descifrar);
    opciones.addOption(frase);
    // parse() only reports a failure, where process() would print its own message and end the
    // process. It has to come after every addOption, or the options would be unknown to it.
    if (!opciones.parse(QCoreApplication::arguments())) {
        errores << QCoreApplication::applicationName() << ": " << opciones.errorText() << Qt::endl;
        return 1;
    }
    if (opciones.isSet(ayuda)) {
        salida << opciones.helpText();
        return 0;
    }

    // What counts is whether --frase was given, not what it holds: an empty phrase on the command
    // line is used as it is. The setting is read only without the option.
    const QString clave = opciones.isSet(frase) ? opciones.value(frase) : FraseClave();
    try {
        if (opciones.isSet(cifrar)) {
            QString texto = opciones.value(cifrar);
            salida << DataProtection().EncryptData(texto, clave) << Qt::endl;
            return 0;
        }
        if (opciones.isSet(descifrar)) {
            salida << DataProtection().DecryptData(opciones.value(descifrar), clave) << Qt::endl;
            return 0;
        }
        const QStringList posicionales = opciones.positionalArguments();
        // A relative folder is resolved against the current directory: "datos" given from /home/x
        // becomes /home/x/datos. Further positional arguments are ignored.
        const QString carpeta = posicionales.isEmpty() ? QCoreApplication::applicationDirPath()
                                                       : QFileInfo(posicionales.first()).absoluteFilePath();
        const QString base = carpeta + QLatin1Char('/') + Preparacion::kNombreBase;
        // This has to be asked before the database is created; afterwards the file exists in both
        // cases and the message could not tell them apart.
        const bool habiaArchivo = QFileInfo::exists(base);
        // The database goes first: when its file is refused, the exception skips Conf.ini too. A
        // database that was already there prints nothing.
        if (Preparacion::CrearBaseDeDatos(base))
            salida << (habiaArchivo ? "Base de datos creada en el archivo vacío: " : "Base de datos creada: ") << base
                   << Qt::endl;
        if (Preparacion::CrearConfIni(carpeta, clave))
            salida << "Conf.ini creado en " << carpeta << Qt::endl;
        return 0;
    } catch (const AppError &error) {
        // Steps already finished are not undone. If Conf.ini fails after the database was created,
        // the database stays, and a later run only adds what is missing.
        errores << error.Description() << Qt::endl;
        return 1;
    }
}
