// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CheckJournal.h"
#include "CheckRegister.h"
#include "CheckStyle.h"
#include "DataTestSupport.h"
#include "PrintRunFinish.h"
#include "PrintRunRecord.h"
#include "SettingsFile.h"

namespace Payquill {

inline const CheckbookSettings Before { QStringLiteral("First Federal"), QStringLiteral("12345678"),
    QStringLiteral("101"), QStringLiteral("3"), checkStyleName(CheckStyle::ThreeOnAPage) };
inline const CheckbookSettings After { QStringLiteral("First Federal"), QStringLiteral("12345678"),
    QStringLiteral("105"), QStringLiteral("2"), checkStyleName(CheckStyle::ThreeOnAPage) };
// The checkbook after the run, as the run records it.
inline Checkbook checkbookAfter()
{
    return Checkbook::fromSettings(After).value();
}
inline const QDateTime Began(QDate(2026, 12, 17), QTime(9, 30));
inline const PrintedWith With { checkStyleName(CheckStyle::ThreeOnAPage),
    QStringLiteral("Office Printer"), 3 };

// Check n of the register: No. 100 + n, to "Payee n", for n dollars and 25 cents.
inline CheckRecord checkRecord(int n)
{
    CheckRecord r;
    r.checkNo = QString::number(100 + n);
    r.checkDate = QStringLiteral("12/16/2026");
    r.payTo = QStringLiteral("Payee %1").arg(n);
    r.amount = QStringLiteral("%1.25").arg(n);
    r.memo = QStringLiteral("Memo %1").arg(n);
    r.status = QStringLiteral("Printed");
    return r;
}

inline QByteArray bytesOf(const CheckRecord &r)
{
    QByteArray bytes(CheckRecord::Length, ' ');
    r.toBytes(bytes.data());
    return bytes;
}

inline QByteArray check(int n)
{
    return bytesOf(checkRecord(n));
}

// A copy of check n, which came out spoiled, under the check number: "Re #10n" in its status.
inline QByteArray copyOf(int n, int checkNo)
{
    CheckRecord r = checkRecord(n);
    r.checkNo = QString::number(checkNo);
    r.status = QStringLiteral("Re #%1").arg(100 + n);
    return bytesOf(r);
}

// The check numbers the journal of the folder holds, in the order they were written; none when
// there is no journal (and none is made).
inline QStringList journaledCheckNumbers(const DataFiles &files)
{
    QStringList numbers;
    if (!CheckJournal::exists(files))
        return numbers;
    const CheckJournal journal(files);
    for (const JournalCheck &c : journal.checks())
        numbers << c.checkNo;
    return numbers;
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
        // As the program's appends leave it.
        QFile::setPermissions(
            path(RegisterFileName), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        beginPrintRun(files, 4, Began, With);
    }
    // The run printed its four checks and the user answered that these came out spoiled.
    void printedAndAnswered(const std::vector<qint64> &spoiled = {})
    {
        recordPrintedRun(files, 4, checkbookAfter());
        ASSERT_TRUE(answerPrintedRun(files, spoiled));
    }
    std::optional<CheckbookSettings> settings() { return readSettingsFile(files); }
    QByteArray registerBytes() const { return readBytes(path(RegisterFileName)); }
};

} // namespace Payquill
