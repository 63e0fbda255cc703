#pragma once

#include <QString>

// The file-system object in the roles the exports use: the reports folder. A same-name
// workbook is replaced by the save itself, never deleted beforehand. Failures throw
// AppError with a description the exports show as it is.
class FileSystemObject
{
public:
    // True only for a folder.
    bool FolderExists(const QString &carpeta) const;
    // One folder inside an existing one; fails when anything of that name exists.
    void CreateFolder(const QString &carpeta) const;
};
