#pragma once

#include <QString>
#include <stdexcept>

// The one error type of the program: every failure carries a description that the
// place which catches it shows or logs. Number and source feed the configuration log.
class AppError : public std::runtime_error
{
public:
    explicit AppError(const QString &description, int number = 0, const QString &source = QString())
        : std::runtime_error(description.toStdString()), m_description(description), m_number(number), m_source(source)
    {}

    const QString &Description() const { return m_description; }
    int Number() const { return m_number; }
    const QString &Source() const { return m_source; }

private:
    QString m_description;
    int m_number;
    QString m_source;
};
