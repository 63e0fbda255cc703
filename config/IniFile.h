#pragma once

#include <QString>

// A small reader and writer of the sections-and-keys text format of Windows' profile
// files ("[Section]" lines, "key=value" lines, ";" comment lines), standing in for
// GetPrivateProfileStringA and WritePrivateProfileStringA with the same results:
//
// - section and key names compare without regard to letter case, with the blanks
//   around them ignored; the first matching section and, in it, the first matching
//   key count;
// - a value is trimmed of its surrounding blanks, and a pair of surrounding double or
//   single quotes (the same character at both ends) is stripped;
// - a missing file, section or key gives the default (so does an empty value); a file
//   that is there but cannot be read as a profile file (not a regular file, larger than
//   64 KiB, or refused) is a failure, never waited on or read to its end;
// - writing creates the file, the section and the key as needed and keeps every other
//   line as it was; the file is written with CRLF line ends (LF or CRLF are read);
// - the file's text is in the system's 8-bit code page, here Latin-1 (stand-in for
//   Windows-1252); characters outside it are written as "?".

// The value of `key` in `section` of `file`, or `defaultValue` when the file, the
// section or the key is missing or the value is empty. A file that cannot be read
// throws AppError with the reason.
QString ReadProfileString(const QString &section, const QString &key, const QString &defaultValue, const QString &file);

// Sets `key` in `section` of `file` to `value`: replaces the value of the first
// matching key, or adds "key=value" at the end of the section, or adds the section at
// the end of the file, or creates the file. The folder must exist. True when the file
// was written; a file that cannot be read is left as it is. Never throws.
bool WriteProfileString(const QString &section, const QString &key, const QString &value, const QString &file);
