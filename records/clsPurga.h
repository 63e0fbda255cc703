#pragma once

#include <QDateTime>

// Deletes the transfer records processed more than 120 days before a date.
class clsPurga
{
public:
    bool PurgarTablas(const QDateTime &pFecha);
};
