#pragma once

#include "AppError.h"

#include <QString>

// The configuration reader: reads the two enciphered values of Conf.ini in
// the program's folder, deciphers them with DataProtection under the pass phrase
// (FraseClave) and joins them with the folder into the connection string. It never
// shows a message: each failure of its own is appended to the error log
// "ServerEncryptLogfile.txt" (seven CRLF lines, Latin-1) in the program's folder, and
// the caller goes on with an empty or partial result. A log that cannot be written is
// skipped silently.
//
// Paths are joined with "/". The program's folder is the pPath of Initialize or
// MultipleDbInitialize, which also becomes the log's folder; before either runs, the log
// goes to the folder given to the constructor, or, with none, to the folder of the
// running executable.
class ServerEncrypt
{
public:
    explicit ServerEncrypt(const QString &logFolder = QString());

    // Empty until Initialize completes.
    QString ConnectionString() const;

    // The value of sKey in sSection of sIniFile, cut to its first 999 characters. When
    // the profile routine finds nothing (no file, section or key, or an empty value):
    // sDefault, which, when it is not empty, is also written there with AddToINI. After
    // a failure: the empty value, a null QString, and a "GetFromINI" log entry.
    QString GetFromINI(const QString &sSection, const QString &sKey, const QString &sDefault, const QString &sIniFile);

    // Writes sValue under sKey in sSection of sIniFile: true when the profile routine
    // reports success. A failure logs "AddToINI" and gives false.
    bool AddToINI(const QString &sSection, const QString &sKey, const QString &sValue, const QString &sIniFile);

    // pPath: the program's folder, without a trailing separator. The connection string
    // becomes DecryptData(DataBaseConnString/connString) + pPath + "/" +
    // DecryptData(DataBaseName/Name), both read from pPath + "/Conf.ini" with an empty
    // default. Any failure, a bad cipher text included, logs "SetParams" and leaves the
    // connection string as it was.
    void Initialize(const QString &pPath);

    // Appends one seven-line entry for the method strMethodName and the error er to the
    // log. Always false; a log that cannot be opened or written ends it silently.
    bool ErrorHandler(const QString &strMethodName, const AppError &er);

    // The alternative to Initialize that nothing in the system calls: reads key
    // "connString" of section pConnStringName and key "source" of section pPathName of
    // pPath + "/ServerEncrypt.ini", deciphers both, and puts the second in place of the
    // value of the first "Data Source" entry of the first. A failure to read or decipher
    // logs "SetParams" and leaves the connection string as it was; a connection string
    // without such an entry, or without ";" after its value, logs
    // "ModifyConnectionString" and empties the connection string.
    void MultipleDbInitialize(const QString &pPath, const QString &pConnStringName, const QString &pPathName);

    // The file that ErrorHandler appends to.
    QString LogFilePath() const;

private:
    QString m_logFolder;
    QString m_lastErrorLine;   // the error line of the last log entry
    QString m_lastContextLine; // the context line of the last log entry
    QString m_connectionString;
};
