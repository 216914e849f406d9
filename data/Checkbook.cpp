// SPDX-License-Identifier: GPL-3.0-or-later
#include "Checkbook.h"

#include "NumberedError.h"
#include "WholeNumbers.h"

namespace Payquill {

std::optional<Checkbook> Checkbook::fromSettings(
    const CheckbookSettings &settings, QList<CheckbookGap> *gaps)
{
    // The gaps are found before anything is built, so a Checkbook comes only from settings that
    // have none.
    const QList<CheckbookGap> found = checkbookGaps(settings);
    if (gaps)
        *gaps = found;
    if (!found.isEmpty())
        return std::nullopt;
    Checkbook book;
    book.m_bankName = settings.bankName;
    book.m_accountNo = settings.accountNo;
    // Whole numbers in their ranges, as the check has found them.
    book.m_nextCheckNo = qint32(readNumberText(settings.checkNo).value_or(0));
    book.m_checksOnFirstForm = toInteger(settings.checksOnFirstForm);
    book.m_style = checkStyleNamed(settings.checkStyle);
    return book;
}

CheckbookSettings Checkbook::settings() const
{
    return { m_bankName, m_accountNo, QString::number(m_nextCheckNo),
        QString::number(m_checksOnFirstForm), checkStyleName(m_style) };
}

Checkbook Checkbook::withAmountsProtected(bool on) const
{
    Checkbook book = *this;
    book.m_protectsAmounts = on;
    return book;
}

Checkbook Checkbook::afterChecks(qint64 checks) const
{
    // The count is compared with the room left below LastCheckNo, in 64 bits, so the sum cannot
    // overflow before it is checked.
    if (checks < 0 || checks > LastCheckNo - qint64(m_nextCheckNo))
        throw NumberedError(ErrorNumber::Overflow);
    Checkbook after = *this;
    after.m_nextCheckNo = qint32(m_nextCheckNo + checks);
    after.m_checksOnFirstForm = qint16(checksLeftOnForm(m_checksOnFirstForm, checks));
    return after;
}

Checkbook Checkbook::startingAt(qint64 checkNo) const
{
    // Only the number moves: the blank checks left on the sheet in the printer stay as they were.
    if (checkNo < 1 || checkNo > LastCheckNo)
        throw NumberedError(ErrorNumber::Overflow);
    Checkbook moved = *this;
    moved.m_nextCheckNo = qint32(checkNo);
    return moved;
}

qint64 checksLeftOnForm(qint64 firstForm, qint64 checks)
{
    // For example, firstForm 2 and 1 check leave 1; with firstForm 0 the count only falls below
    // zero.
    if (firstForm <= 0 || checks < firstForm)
        return firstForm - checks;
    // The first sheet is used up, then sheets of three: firstForm 2 and 2 checks give 3 - 0 % 3 =
    // 3, a fresh sheet; 4 checks give 3 - 2 % 3 = 1.
    return 3 - (checks - firstForm) % 3;
}

} // namespace Payquill
