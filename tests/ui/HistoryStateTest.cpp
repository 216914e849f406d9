// SPDX-License-Identifier: GPL-3.0-or-later
#include "HistoryState.h"
#include "CheckJournal.h"
#include "CheckStyle.h"
#include "DataFiles.h"
#include "ErrorOf.h"
#include "Regional.h"
#include "SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace Payquill;

namespace {

// Tests HistoryState, the state behind the check history screen, without any window. Each fixture
// test writes a journal into a temporary folder through printedOn, opens a CheckJournal over it,
// and calls start with a today of December 17 before changing the search, days, checkbook or
// order. The setters return whether the filter or order changed, and the step tables check that
// result alongside the filter and the days the boxes would show. The static text helpers are
// checked on their own against a FixedRegional, whose money and dates come out as $1,234.56 and
// 12/1/2026.
const QDate Nov1(2026, 11, 1);
const QDate Dec1(2026, 12, 1);
const QDate Dec3(2026, 12, 3);
const QDate Dec5(2026, 12, 5);
const QDate Dec9(2026, 12, 9);
const QDate Dec10(2026, 12, 10);
const QDate Dec17(2026, 12, 17);
const QDate Dec20(2026, 12, 20);

// dir is declared before files, so the temporary folder exists when files is built from its path.
class HistoryStateTest : public ::testing::Test
{
protected:
    // A journal of one check printed on each of the days, for a dollar each.
    void printedOn(std::initializer_list<QDate> days)
    {
        CheckJournal journal(files);
        // n numbers the checks from 101 and names each run, so every day gets its own run with a
        // distinct name and check number.
        int n = 0;
        for (QDate day : days) {
            CheckRecord r;
            r.checkNo = QString::number(101 + n);
            r.payTo = QStringLiteral("Payee %1").arg(n);
            r.amount = QStringLiteral("1");
            // Every check is for "1", so n checks total n times 100 cents in JournalTotals.
            journal.recordRun({ QString::number(n++), QDateTime(day, QTime(9, 0)),
                checkStyleName(CheckStyle::ThreeOnAPage), {}, { r } });
        }
    }

    QTemporaryDir dir;
    DataFiles files { dir.path() };
    FixedRegional regional { Dec17 };
};

// start clears the search, sets from to the earliest printed day (today on an empty journal), and
// sets to the later of today and the last printed day.
TEST_F(HistoryStateTest, StartsOnTheWholeJournalUpToToday)
{
    const struct
    {
        const char *name;
        std::initializer_list<QDate> printed;
        QDate from;
        QDate to;
        JournalTotals totals;
    } cases[] = {
        { "an empty journal", {}, Dec17, Dec17, { 0, 0, 0 } },
        { "checks until the tenth", { Dec1, Dec10 }, Dec1, Dec17, { 2, 200, 0 } },
        // A clock set back finds checks printed "later" than today; they show too.
        { "a check after today", { Dec1, Dec20 }, Dec1, Dec20, { 2, 200, 0 } },
    };
    for (const auto &c : cases) {
        // The cases share the fixture's folder, so it is emptied first and each case's journal
        // holds only its own checks.
        for (const QString &name : QDir(dir.path()).entryList(QDir::Files))
            QFile::remove(dir.filePath(name));
        printedOn(c.printed);
        const CheckJournal journal(files);
        HistoryState state;
        // A search set before start shows that start drops it.
        state.setSearch(QStringLiteral("left over"));
        state.start(journal, Dec17);
        EXPECT_EQ(state.search(), QString()) << c.name;
        EXPECT_EQ(state.from(), c.from) << c.name;
        EXPECT_EQ(state.to(), c.to) << c.name;
        // A range spanning the whole journal narrows nothing, just as no days at all would.
        EXPECT_FALSE(state.filter().narrows()) << c.name;
        EXPECT_EQ(state.order(), JournalOrder {}) << c.name;
        EXPECT_EQ(state.totals(), c.totals) << c.name;
    }
}

// One step after another: what the filter becomes, whether the shown checks change, and the days
// the boxes show.
TEST_F(HistoryStateTest, SearchAndDaysMakeTheFilter)
{
    // Three one-dollar checks on the first, fifth and tenth; the steps below run in order on one
    // state, so each expects what the earlier steps left.
    printedOn({ Dec1, Dec5, Dec10 });
    const CheckJournal journal(files);
    HistoryState state;
    state.start(journal, Dec17);
    const struct
    {
        const char *name;
        std::function<bool()> step;
        bool changes;
        JournalFilter filter;
        QDate from;
        QDate to;
    } steps[] = {
        { "a search", [&] { return state.setSearch(QStringLiteral("x")); }, true,
            { QStringLiteral("x"), std::nullopt, std::nullopt }, Dec1, Dec17 },
        { "the same search", [&] { return state.setSearch(QStringLiteral("x")); }, false,
            { QStringLiteral("x"), std::nullopt, std::nullopt }, Dec1, Dec17 },
        { "from before the first check", [&] { return state.setFrom(Nov1); }, false,
            { QStringLiteral("x"), std::nullopt, std::nullopt }, Nov1, Dec17 },
        { "from a day of checks", [&] { return state.setFrom(Dec5); }, true,
            { QStringLiteral("x"), Dec5, std::nullopt }, Dec5, Dec17 },
        { "to past the last check", [&] { return state.setTo(Dec20); }, false,
            { QStringLiteral("x"), Dec5, std::nullopt }, Dec5, Dec20 },
        { "to before from brings from along", [&] { return state.setTo(Dec3); }, true,
            { QStringLiteral("x"), Dec3, Dec3 }, Dec3, Dec3 },
        { "from after to brings to along", [&] { return state.setFrom(Dec9); }, true,
            { QStringLiteral("x"), Dec9, Dec9 }, Dec9, Dec9 },
        { "one checkbook's", [&] { return state.setCheckbook(QStringLiteral("0042"), true); }, true,
            { QStringLiteral("x"), Dec9, Dec9, QStringLiteral("0042"), true }, Dec9, Dec9 },
        { "another's", [&] { return state.setCheckbook(QStringLiteral("77"), false); }, true,
            { QStringLiteral("x"), Dec9, Dec9, QStringLiteral("77"), false }, Dec9, Dec9 },
        { "all checkbooks'", [&] { return state.setCheckbook(std::nullopt, true); }, true,
            { QStringLiteral("x"), Dec9, Dec9 }, Dec9, Dec9 },
        { "the whole range again",
            [&] {
                // Each setter is called before the results are combined, so the short-circuiting
                // || cannot skip setTo or setFrom.
                const bool to = state.setTo(Dec17);
                const bool from = state.setFrom(Dec1);
                return state.setSearch({}) || to || from;
            },
            true, { QString(), std::nullopt, std::nullopt }, Dec1, Dec17 },
    };
    for (const auto &s : steps) {
        EXPECT_EQ(s.step(), s.changes) << s.name;
        EXPECT_EQ(state.filter(), s.filter) << s.name;
        EXPECT_EQ(state.from(), s.from) << s.name;
        EXPECT_EQ(state.to(), s.to) << s.name;
    }
    // The first call changes the order and returns true; the identical second call returns false.
    EXPECT_TRUE(state.setOrder(JournalColumn::Amount, Qt::AscendingOrder));
    EXPECT_FALSE(state.setOrder(JournalColumn::Amount, Qt::AscendingOrder));
    EXPECT_EQ(state.order(), (JournalOrder { JournalColumn::Amount, Qt::AscendingOrder }));
}

TEST_F(HistoryStateTest, CountsWhatTheFilterShows)
{
    printedOn({ Dec1, Dec5, Dec10 });
    CheckJournal journal(files);
    HistoryState state;
    state.start(journal, Dec17);
    // From the fifth leaves the checks of the fifth and tenth: 2 checks, 200 cents.
    state.setFrom(Dec5);
    // count is called again after each change so totals reflect the filter and the journal as they
    // are now.
    state.count(journal);
    EXPECT_EQ(state.totals(), (JournalTotals { 2, 200, 0 }));
    // Voiding one shown check moves it out of the count and total into the void count: {1, 100,
    // 1}.
    journal.voidCheck(journal.checks().back().id, QStringLiteral("torn"), Dec17);
    state.count(journal);
    EXPECT_EQ(state.totals(), (JournalTotals { 1, 100, 1 }));
    EXPECT_EQ(state.totalsText(regional), u"1 check, total $1.00; 1 void check not counted");
}

// "check" is singular only at 1, so 0 reads "0 checks"; the void clause appears only when the void
// count is above zero, and cents group by thousands, as 123456789 reads $1,234,567.89.
TEST(HistoryTexts, TheCountAndTotal)
{
    const FixedRegional regional(Dec17);
    const struct
    {
        JournalTotals totals;
        const char *text;
    } cases[] = {
        { { 0, 0, 0 }, "0 checks, total $0.00" },
        { { 1, 4025, 0 }, "1 check, total $40.25" },
        { { 3, 123456789, 1 }, "3 checks, total $1,234,567.89; 1 void check not counted" },
        { { 0, 0, 2 }, "0 checks, total $0.00; 2 void checks not counted" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(HistoryState::totalsText(c.totals, regional), QString::fromUtf8(c.text))
            << c.text;
}

// amountText formats the cents when present and falls back to the raw text unchanged when they are
// absent; printedText shows the date alone, so 23:59 stays on December 1, and an invalid date time
// gives an empty cell.
TEST(HistoryTexts, WhatTheCellsSay)
{
    const FixedRegional regional(Dec17);
    const struct
    {
        QString said;
        const char *expected;
    } cases[] = {
        { HistoryState::amountText(123456, QStringLiteral("1234.56"), regional), "$1,234.56" },
        { HistoryState::amountText(7, QStringLiteral("0.07"), regional), "$0.07" },
        { HistoryState::amountText(std::nullopt, QStringLiteral("1.2.3"), regional), "1.2.3" },
        { HistoryState::printedText(QDateTime(Dec1, QTime(23, 59)), regional), "12/1/2026" },
        { HistoryState::printedText(QDateTime(), regional), "" },
        { HistoryState::statusText(false, {}, {}, regional), "Printed" },
        { HistoryState::statusText(true, QStringLiteral("Lost"), Dec3, regional),
            "Void 12/3/2026: Lost" },
        { HistoryState::statusText(true, {}, Dec3, regional), "Void 12/3/2026" },
        { HistoryState::columnTitle(JournalColumn::CheckNo), "Check No" },
        { HistoryState::columnTitle(JournalColumn::Status), "Status" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.said, QString::fromUtf8(c.expected)) << c.expected;
}

// voidRefusal gives a message when nothing is chosen or the check is void already and an empty
// string when the void may go ahead; reasonRefusal refuses an empty reason and one of whitespace
// only.
TEST(HistoryTexts, WhenAVoidIsRefused)
{
    JournalCheck printed;
    printed.checkNo = QStringLiteral("102");
    printed.payee = QStringLiteral("Bravo Bakery");
    JournalCheck voided = printed;
    voided.isVoid = true;
    EXPECT_FALSE(HistoryState::voidRefusal(std::nullopt).isEmpty());
    EXPECT_EQ(HistoryState::voidRefusal(voided), u"Check No. 102 to Bravo Bakery is void already.");
    EXPECT_TRUE(HistoryState::voidRefusal(printed).isEmpty());
    EXPECT_FALSE(HistoryState::reasonRefusal(QString()).isEmpty());
    EXPECT_FALSE(HistoryState::reasonRefusal(QStringLiteral(" \t ")).isEmpty());
    EXPECT_TRUE(HistoryState::reasonRefusal(QStringLiteral("Lost")).isEmpty());
}

} // namespace
