// SPDX-License-Identifier: GPL-3.0-or-later
#include "PayeeHistory.h"

#include "CheckJournal.h"
#include "CheckRegister.h"
#include "CheckStyle.h"
#include "DataTestSupport.h"
#include "JournalStates.h"
#include "PrintRunFixture.h"

#include <QSqlQuery>

#include <ostream>
#include <vector>

using namespace Payquill;

namespace {

const QString Ours = QStringLiteral("12345678");
const QString Theirs = QStringLiteral("99999999");

struct Written
{
    const char *payee;
    const char *memo;
};

CheckRecord recordOf(const Written &w, int n)
{
    CheckRecord r;
    r.checkNo = QString::number(100 + n);
    r.checkDate = QStringLiteral("12/16/2026");
    r.payTo = QString::fromUtf8(w.payee);
    r.amount = QStringLiteral("10.00");
    r.memo = QString::fromUtf8(w.memo);
    r.status = QStringLiteral("Printed");
    return r;
}

} // namespace

namespace Payquill {
void PrintTo(const RememberedPayee &p, std::ostream *out)
{
    *out << '{' << p.payee.toStdString() << ", " << p.memo.toStdString() << '}';
}
} // namespace Payquill

namespace {

class PayeeHistoryTest : public DataFolderTest
{
protected:
    // One printed run of the checks, the first written first, from the account.
    void journal(const QString &runId, const QString &accountNo, std::vector<Written> checks)
    {
        JournalRun run { runId, QDateTime(QDate(2026, 12, 1), QTime(9, 0)),
            checkStyleName(CheckStyle::ThreeOnAPage), QStringLiteral("Office Printer"), {},
            QStringLiteral("First Federal"), accountNo };
        int n = 0;
        for (const Written &w : checks)
            run.checks.push_back(recordOf(w, ++n));
        CheckJournal journal(files);
        ASSERT_TRUE(journal.recordRun(run));
    }
    void waiting(std::vector<Written> checks)
    {
        int n = 0;
        for (const Written &w : checks)
            appendRegisterRecord(files, recordOf(w, ++n));
    }
};

// The latest first: the checks waiting to print are newer than every printed one. A payee is
// offered once whatever its letter case, as last spelt, with the memo of its latest check; a
// memo is offered by its own latest use.
TEST_F(PayeeHistoryTest, TheLatestFirstEachOnceWithItsLastMemo)
{
    journal(QStringLiteral("1"), Ours,
        { { "Acme Supply", "Paper" }, { "City Water", "Water bill" }, { "ACME SUPPLY", "Ink" } });
    journal(QStringLiteral("2"), Ours, { { "Bravo Bakery", "Bread" }, { "Zoë's Café", "Paper" } });
    waiting({ { "city water", "Sewer" }, { "Delta Dental", "Cleaning" } });

    const PayeeHistory history = readPayeeHistory(files, Ours);

    EXPECT_EQ(history.payees(),
        (std::vector<RememberedPayee> { { "Delta Dental", "Cleaning" }, { "city water", "Sewer" },
            { "Zoë's Café", "Paper" }, { "Bravo Bakery", "Bread" }, { "ACME SUPPLY", "Ink" } }));
    EXPECT_EQ(history.memos(),
        (QStringList { "Cleaning", "Sewer", "Paper", "Bread", "Ink", "Water bill" }));
    const struct
    {
        const char *payee;
        const char *memo;
    } memos[] = {
        { "acme supply", "Ink" },
        { "ZOË'S CAFÉ", "Paper" },
        { "Zoe\u0308's Cafe\u0301", "Paper" }, // typed with combining accents
        { "City Water", "Sewer" },
        { "Acme", "" },
        { "", "" },
    };
    for (const auto &m : memos)
        EXPECT_EQ(history.lastMemoOf(QString::fromUtf8(m.payee)), QString::fromUtf8(m.memo))
            << m.payee;
}

// Another account's checks are not offered; checks journaled before the journal kept accounts
// were written from the one checkbook there was, and are.
TEST_F(PayeeHistoryTest, OnlyThisAccountsChecksAndThoseOfNoKnownAccount)
{
    journal(QStringLiteral("old"), Ours, { { "Old Payee", "Old memo" } });
    {
        CheckJournal j(files);
        ASSERT_TRUE(
            QSqlQuery(j.database()).exec(QStringLiteral("UPDATE checks SET account_no = NULL")));
    }
    journal(QStringLiteral("ours"), Ours, { { "Our Payee", "Our memo" } });
    journal(QStringLiteral("theirs"), Theirs, { { "Their Payee", "Their memo" } });

    EXPECT_EQ(
        readPayeeHistory(files, Ours).payeeNames(), (QStringList { "Our Payee", "Old Payee" }));
    EXPECT_EQ(readPayeeHistory(files, Ours).memos(), (QStringList { "Our memo", "Old memo" }));
    EXPECT_EQ(
        readPayeeHistory(files, Theirs).payeeNames(), (QStringList { "Their Payee", "Old Payee" }));
}

// What goes into a box must go into the register as it is: a text it would cut or could not hold
// is never offered, and a payee whose last memo is such a text fills in no memo.
TEST_F(PayeeHistoryTest, NothingTheRegisterCannotHoldInItsFieldIsOffered)
{
    const QString payee25 = QStringLiteral("P").repeated(25);
    const QString memo35 = QStringLiteral("M").repeated(35);
    journal(QStringLiteral("1"), Ours,
        { { "Fits", "Memo fits" }, { "Too long memo", "" }, { "Tab\tPayee", "Memo" },
            { "Smile", "Memo" }, { "Long Memo Payee", "" }, { "", "" } });
    {
        // Texts the register never held, as a journal written otherwise may have them.
        CheckJournal j(files);
        QSqlQuery q(j.database());
        ASSERT_TRUE(q.exec(
            QStringLiteral("UPDATE checks SET payee = '%1', memo = '%2' WHERE check_no = '101'")
                .arg(payee25, memo35)));
        ASSERT_TRUE(q.exec(
            QStringLiteral("UPDATE checks SET payee = '%1X' WHERE check_no = '102'").arg(payee25)));
        ASSERT_TRUE(q.exec(
            QStringLiteral("UPDATE checks SET memo = '%1X' WHERE check_no = '105'").arg(memo35)));
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE checks SET payee = 'Smile \U0001F600' WHERE "
                                          "check_no = '104'")));
    }

    const PayeeHistory history = readPayeeHistory(files, Ours);

    EXPECT_EQ(history.payees(),
        (std::vector<RememberedPayee> { { "Long Memo Payee", "" }, { payee25, memo35 } }));
    EXPECT_EQ(history.memos(), (QStringList { "Memo", memo35 }));
}

TEST_F(PayeeHistoryTest, NoJournalIsMadeAndTheRegisterAloneIsOffered)
{
    waiting({ { "Delta Dental", "Cleaning" } });
    EXPECT_EQ(readPayeeHistory(files, Ours).payeeNames(), QStringList { "Delta Dental" });
    EXPECT_FALSE(CheckJournal::exists(files));
    EXPECT_TRUE(
        readPayeeHistory(DataFiles(path(QStringLiteral("missing"))), Ours).payees().empty());
}

// Offering payees is a help: a journal that cannot be read leaves its payees out and the
// check entry screen goes on.
TEST_F(PayeeHistoryTest, AJournalThatCannotBeReadLeavesItsPayeesOut)
{
    waiting({ { "Delta Dental", "Cleaning" } });
    writeBytes(path(JournalFileName), NotADatabase);
    EXPECT_EQ(readPayeeHistory(files, Ours).payeeNames(), QStringList { "Delta Dental" });
    EXPECT_EQ(readBytes(path(JournalFileName)), NotADatabase);
}

// A printed run's checks are journaled with the account they were written from.
TEST_F(PayeeHistoryTest, APrintedRunIsJournaledWithItsAccount)
{
    writeBytes(path(RegisterFileName), check(1) + check(2));
    beginPrintRun(files, 2, Began, With);
    recordPrintedRun(files, 2, checkbookAfter());
    ASSERT_TRUE(answerPrintedRun(files, {}));
    ASSERT_TRUE(finishPrintedRun(files));

    EXPECT_EQ(readPayeeHistory(files, After.accountNo).payeeNames(),
        (QStringList { "Payee 2", "Payee 1" }));
    EXPECT_TRUE(readPayeeHistory(files, Theirs).payees().empty());
}

// A journal of the first layout is moved on in place: its checks kept, of no known account.
TEST_F(PayeeHistoryTest, AJournalOfTheFirstLayoutKeepsItsChecks)
{
    journal(QStringLiteral("1"), Ours, { { "Old Payee", "Old memo" } });
    {
        CheckJournal j(files);
        QSqlQuery q(j.database());
        ASSERT_TRUE(q.exec(QStringLiteral("DROP INDEX checks_by_number")));
        ASSERT_TRUE(q.exec(QStringLiteral("ALTER TABLE checks DROP COLUMN replaces_no")));
        ASSERT_TRUE(q.exec(QStringLiteral("ALTER TABLE checks DROP COLUMN bank_name")));
        ASSERT_TRUE(q.exec(QStringLiteral("ALTER TABLE checks DROP COLUMN account_no")));
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA user_version = 1")));
    }
    EXPECT_EQ(readPayeeHistory(files, Theirs).payeeNames(), QStringList { "Old Payee" });
    CheckJournal j(files);
    QSqlQuery q(j.database());
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA user_version")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), CheckJournal::SchemaVersion);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM checks WHERE bank_name IS NULL AND "
                                      "account_no IS NULL"))
        && q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
}

} // namespace
