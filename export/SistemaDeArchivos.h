#pragma once

#include <QString>

// The file-system object in the four roles the exports use. Failures throw AppError
// with a description the exports show as it is.
class FileSystemObject
{
public:
    // True only for a folder.
    bool FolderExists(const QString &carpeta) const;
    // One folder inside an existing one; fails when anything of that name exists.
    void CreateFolder(const QString &carpeta) const;
    // True only for a file, not for a folder.
    bool FileExists(const QString &archivo) const;
    // A read-only file is deleted only when forced.
    void DeleteFile(const QString &archivo, bool forzar = false) const;
};
