// SPDX-License-Identifier: GPL-3.0-or-later
#include "NumberedError.h"

namespace Payquill {

// m_what is built from text(), which reads m_number and m_detail, so those must be declared before
// m_what, as they are in the header. what() points into m_what, which lives as long as the error.
NumberedError::NumberedError(ErrorNumber number, QString detail)
    : m_number(number)
    , m_detail(std::move(detail))
    , m_what(text().toUtf8())
{ }

QString NumberedError::description(ErrorNumber number)
{
    switch (number) {
    case ErrorNumber::InvalidCall:
        return QStringLiteral("Invalid procedure call or argument");
    case ErrorNumber::Overflow:
        return QStringLiteral("Overflow");
    case ErrorNumber::TypeMismatch:
        return QStringLiteral("Type mismatch");
    case ErrorNumber::BadFileNumber:
        return QStringLiteral("Bad file name or number");
    case ErrorNumber::FileNotFound:
        return QStringLiteral("File not found");
    case ErrorNumber::DeviceIO:
        return QStringLiteral("Device I/O error");
    case ErrorNumber::DiskFull:
        return QStringLiteral("Disk full");
    case ErrorNumber::BadRecordNumber:
        return QStringLiteral("Bad record number");
    case ErrorNumber::TooManyFiles:
        return QStringLiteral("Too many files");
    case ErrorNumber::PermissionDenied:
        return QStringLiteral("Permission denied");
    case ErrorNumber::PathFileAccess:
        return QStringLiteral("Path/File access error");
    case ErrorNumber::PrinterError:
        return QStringLiteral("Printer error");
    case ErrorNumber::PrintCancelled:
        return QStringLiteral("Cancel was selected");
    }
    // Reached only for a value the switch does not name, such as an integer cast to ErrorNumber.
    return QStringLiteral("Application-defined error");
}

QString NumberedError::text() const
{
    // With an empty detail, no parenthesis is added: TypeMismatch gives "Error 13: Type mismatch".
    QString t = QStringLiteral("Error %1: %2").arg(code()).arg(description(m_number));
    if (!m_detail.isEmpty())
        t += QStringLiteral(" (%1)").arg(m_detail);
    return t;
}

} // namespace Payquill
