// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DataTestSupport.h"
#include "data/CheckRegister.h"
#include "data/PrintRunRecord.h"
#include "data/SettingsFile.h"

namespace Payquill {

inline const CheckbookSettings Before { QStringLiteral("First Federal"), QStringLiteral("12345678"),
    QStringLiteral("101"), QStringLiteral("3"), CheckStyle::ThreeOnAPage };
inline const CheckbookSettings After { QStringLiteral("First Federal"), QStringLiteral("12345678"),
    QStringLiteral("105"), QStringLiteral("2"), CheckStyle::ThreeOnAPage };
inline const QDateTime Began(QDate(2026, 12, 17), QTime(9, 30));

inline QByteArray check(int n)
{
    return QByteArray::number(100 + n).leftJustified(CheckRecord::Length, ' ');
}

// A run of five waiting checks that printed the first four (the fifth was entered on another
// day and stays), stopped after it began.
class PrintRunRecordTest : public DataFolderTest
{
protected:
    void SetUp() override { begin(); }
    void begin()
    {
        writeSettingsFile(files, Before);
        writeBytes(path(RegisterFileName), check(1) + check(2) + check(3) + check(4) + check(5));
        beginPrintRun(files, 4, Began);
    }
    std::optional<CheckbookSettings> settings() { return readSettingsFile(files); }
    QByteArray registerBytes() const { return readBytes(path(RegisterFileName)); }
};

} // namespace Payquill
