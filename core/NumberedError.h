// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <exception>

namespace Payquill {

// Every failure the program reports carries one of these numbers, so a message box, a log of a
// test failure and the print run's trap all speak of the same thing.
enum class ErrorNumber : int {
    InvalidCall = 5,
    Overflow = 6,
    TypeMismatch = 13,
    BadFileNumber = 52,
    FileNotFound = 53,
    DeviceIO = 57,
    DiskFull = 61,
    BadRecordNumber = 63,
    TooManyFiles = 67,
    PermissionDenied = 70,
    PathFileAccess = 75,
    PrinterError = 482,
    PrintCancelled = 32755,
};

class NumberedError : public std::exception
{
public:
    explicit NumberedError(ErrorNumber number, QString detail = {});

    ErrorNumber number() const noexcept { return m_number; }
    int code() const noexcept { return static_cast<int>(m_number); }
    const QString &detail() const noexcept { return m_detail; }
    // "Error 61: Disk full (Payquill.txt)": what a message box shows.
    QString text() const;
    const char *what() const noexcept override { return m_what.constData(); }

    static QString description(ErrorNumber number);

private:
    ErrorNumber m_number;
    QString m_detail;
    QByteArray m_what;
};

} // namespace Payquill
