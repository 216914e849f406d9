// SPDX-License-Identifier: GPL-3.0-or-later
#include "CheckEntryVisit.h"

#include "CheckStyle.h"
#include "ErrorOf.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Payquill;

namespace {

// A checkbook with the counting settings, in the wallet style.
Checkbook checkbook(qint16 firstForm, qint32 nextCheckNo)
{
    return Checkbook::fromSettings(
        { "Bank", "0042", QString::number(nextCheckNo), QString::number(firstForm),
            checkStyleName(CheckStyle::Wallet) })
        .value();
}

struct Counting
{
    qint16 firstForm;
    qint32 nextCheckNo;
    qint64 waiting;
    std::vector<qint16> leftAfterEachCheck; // from the start, one check at a time
};

// Each check takes the next number and the next place on the sheet; the last place used, a
// fresh sheet of three follows. Checks already waiting count first.
TEST(CheckEntryVisit, CountsNumbersAndFormPlaces)
{
    const Counting cases[] = {
        { 3, 101, 0, { 3, 2, 1, 3, 2 } },
        { 1, 101, 0, { 1, 3, 2, 1, 3 } },
        { 2, 101, 0, { 2, 1, 3, 2, 1 } },
        { 3, 101, 4, { 2, 1, 3 } },
        { 1, 32760, 2, { 2, 1, 3, 2, 1 } },
        { 3, 100234, 1, { 2, 1, 3, 2 } },
    };
    for (const Counting &c : cases) {
        CheckEntryVisit visit;
        visit.start(checkbook(c.firstForm, c.nextCheckNo), c.waiting);
        for (size_t i = 0; i < c.leftAfterEachCheck.size(); ++i) {
            const qint64 counted = c.waiting + qint64(i);
            EXPECT_EQ(visit.checksLeftOnForm(), c.leftAfterEachCheck[i])
                << c.firstForm << " after " << counted;
            EXPECT_EQ(visit.checksEntered(), counted);
            EXPECT_EQ(visit.nextCheckNo(), c.nextCheckNo + counted);
            visit.count(1);
        }
    }
}

TEST(CheckEntryVisit, NeverCountsACheckItCannotNumber)
{
    const struct
    {
        qint32 nextCheckNo;
        qint64 waiting;
        bool starts;
        bool oneMore;
    } cases[] = {
        // The check numbers go on to the last one the settings can hold as the next.
        { 999999992, 7, true, false },
        { 999999992, 6, true, true },
        { 999999992, 10, false, false },
        { 32760, 100, true, true },
        // The checks counted are a 16-bit counter, whatever their numbers.
        { 1, 32767, true, false },
        { 1, 32768, false, false },
        { 100234, 32766, true, true },
    };
    for (const auto &c : cases) {
        CheckEntryVisit visit;
        visit.start(checkbook(3, 100), 2);
        if (c.starts) {
            visit.start(checkbook(3, c.nextCheckNo), c.waiting);
            EXPECT_EQ(visit.canCount(1), c.oneMore) << c.nextCheckNo << " + " << c.waiting;
        } else {
            EXPECT_EQ(errorOf([&] { visit.start(checkbook(3, c.nextCheckNo), c.waiting); }),
                ErrorNumber::Overflow);
            EXPECT_EQ(visit.nextCheckNo(), 102) << "a refused start changes nothing";
            EXPECT_EQ(visit.checkbook().nextCheckNo(), 100) << "a refused start changes nothing";
        }
    }
    CheckEntryVisit last;
    last.start(checkbook(3, 999999999), 0);
    EXPECT_EQ(errorOf([&] { last.count(1); }), ErrorNumber::Overflow);
    EXPECT_EQ(last.checksEntered(), 0);
}

// A check set aside gives its number and place back to the checks after it.
TEST(CheckEntryVisit, ACheckSetAsideGivesBackItsNumberAndPlace)
{
    CheckEntryVisit visit;
    visit.start(checkbook(1, 101), 0);
    visit.count(2);
    EXPECT_EQ(visit.checksLeftOnForm(), 2);
    visit.uncount(1);
    EXPECT_EQ(visit.checksLeftOnForm(), 3);
    EXPECT_EQ(visit.nextCheckNo(), 102);
    visit.uncount(5);
    EXPECT_EQ(visit.checksEntered(), 0);
    EXPECT_EQ(visit.checksLeftOnForm(), 1);
}

// The visit's checks, those that waited included, all move the checkbook on.
TEST(CheckEntryVisit, AfterARunTheCheckbookMovesPastThePrintedChecks)
{
    CheckEntryVisit visit;
    visit.start(checkbook(3, 101), 1);
    visit.count(3);
    const CheckbookSettings after = visit.afterRun().settings();
    EXPECT_EQ(after.checkNo, u"105");
    EXPECT_EQ(after.checksOnFirstForm, u"2");
    EXPECT_EQ(after.bankName, u"Bank");
    EXPECT_EQ(after.accountNo, u"0042");
    EXPECT_EQ(after.checkStyle, checkStyleName(CheckStyle::Wallet));
    EXPECT_EQ(visit.checkbook(), checkbook(3, 101))
        << "the visit keeps the checkbook it began with";
}

} // namespace
