// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CheckStyle.h"
#include "SettingsFile.h"

#include <QList>
#include <QString>

#include <optional>

namespace Payquill {

// A checkbook as checks are written with it: the bank and the account number they print,
// the number of the next check, the blank checks left on the form sheet in the printer (1 to 3)
// and the style of the forms. It is made from the settings' five texts once, when they are loaded
// or accepted, and only when checks can be written with them, so it never holds an instruction
// or a number out of range. The settings file keeps it as those five texts (CheckbookSettings);
// whether its amounts print protected is kept beside them (CheckbookOptions.h), so that file
// stays as every reader of it knows it.
class Checkbook
{
public:
    // The checkbook the settings hold; nothing when checks cannot be written with them, and then
    // gaps, when asked for, tells why as checkbookGaps does.
    static std::optional<Checkbook> fromSettings(
        const CheckbookSettings &settings, QList<CheckbookGap> *gaps = nullptr);
    // The five texts the settings file keeps for it: the numbers as plain decimals, the style by
    // its name in the style list.
    CheckbookSettings settings() const;

    const QString &bankName() const { return m_bankName; }
    const QString &accountNo() const { return m_accountNo; }
    qint32 nextCheckNo() const { return m_nextCheckNo; }
    qint16 checksOnFirstForm() const { return m_checksOnFirstForm; }
    CheckStyle style() const { return m_style; }
    // Whether its checks print their amounts with asterisks filling the room left in the amount
    // box and on the last line of the words, so that nothing can be written in before or after.
    bool protectsAmounts() const { return m_protectsAmounts; }
    Checkbook withAmountsProtected(bool on) const;

    // The checkbook once that many checks have been written from it: the check number moves past
    // them, and the next form sheet starts where the last of them left it. Throws NumberedError
    // Overflow, for a count below none or a check number past LastCheckNo.
    Checkbook afterChecks(qint64 checks) const;
    // The same checkbook going on from another check number. Throws NumberedError Overflow for a
    // number outside 1 to LastCheckNo.
    Checkbook startingAt(qint64 checkNo) const;

    friend bool operator==(const Checkbook &, const Checkbook &) = default;

private:
    Checkbook() = default;

    QString m_bankName;
    QString m_accountNo;
    qint32 m_nextCheckNo = 1;
    qint16 m_checksOnFirstForm = 3;
    CheckStyle m_style = CheckStyle::ThreeOnAPage;
    bool m_protectsAmounts = false;
};

// The blank checks left on the sheet in the printer once that many checks have taken their places
// from a first sheet holding firstForm: one place fewer for each, and a fresh sheet of three when
// the last place is used. A first sheet of none or less never reaches a fresh sheet.
qint64 checksLeftOnForm(qint64 firstForm, qint64 checks);

} // namespace Payquill
