// SPDX-License-Identifier: GPL-3.0-or-later
// The bank's files on the screens: checks imported from a spreadsheet on the check entry screen,
// and the positive pay file from the Check History.
#include "Screens.h"

#include "CheckJournal.h"
#include "CheckRegister.h"
#include "CheckStyle.h"

#include <QDateEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace Payquill;

namespace {

// The check entry screen's Import button, found by object name.
QPushButton *importButton(const CheckEntryView &e)
{
    return control<QPushButton>(e.screen, "cmdImport");
}

// A file of the test's own, beside the program's folder.
QString writeCsv(const Program &p, const QByteArray &bytes)
{
    // Truncate replaces any bytes from an earlier write. The path is returned so it can be given
    // to the file chooser as its scripted answer.
    const QString path = QDir(p.temporary.path()).filePath(QStringLiteral("bills.csv"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return path;
}

// The register's checks, each as "number date payee amount memo status".
QStringList waiting(const Program &p)
{
    // Register fields are padded to fixed widths. The trailing spaces are cut from each field
    // before the fields are joined with '|', for example "101|…|Ann|5|Lunch|Printed".
    QStringList checks;
    for (const CheckRecord &r : readRegisterRecords(p.files))
        checks << QStringList { r.checkNo.text(), r.checkDate.text(), r.payTo.text(),
            r.amount.text(), r.memo.text(), r.status.text() }
                      .replaceInStrings(QRegularExpression(QStringLiteral(" +$")), QString())
                      .join(u'|');
    return checks;
}

// Semicolon-separated, with the header naming the columns in a different order from the register.
// The quoted "1,200.00" carries a thousands separator, the quoted payee holds a semicolon, "$3.5"
// carries a dollar sign, and the last payee is UTF-8 outside ASCII. The total is 1200.00 + 3.50 +
// 33.25 = 1236.75.
const QByteArray ThreeBills = "Memo;Payee;Amount\r\n"
                              "Rent;Acme Realty;\"1,200.00\"\r\n"
                              "Nuts;\"Bolt; Inc\";$3.5\r\n"
                              "Gas;Zo\xC3\xAB;33.25\r\n";

// The count and the total are shown first; only Yes adds the checks, after those typed, as if
// typed, and the screen counts on from them. The boxes keep what the user was typing.
TEST(ImportChecks, AsksWithTheCountAndTotalThenAddsThemAsTyped)
{
    // The same flow runs for Yes, No, and a closed box; only Yes imports.
    for (const MsgAnswer answer : { MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Closed }) {
        Program p;
        const CheckEntryView e = openCheckEntry(p, "101", "3");
        activate(e.screen);
        enterAndAccept(e, "Ann", "5", "Lunch");
        // A half-typed payee must survive the import unchanged.
        e.txtPayto->setText(QStringLiteral("Half typed"));
        // Scripted answers are queued for the file chooser and the one question.
        p.fileChooser.answer(writeCsv(p, ThreeBills));
        p.messageBox.answer(answer);

        QTest::keyClick(&e.screen, Qt::Key_I, Qt::AltModifier); // &Import...
        ASSERT_TRUE(QTest::qWaitFor([&] { return !p.messageBox.shown().empty(); }));

        ASSERT_EQ(p.fileChooser.asked.size(), 1u);
        EXPECT_TRUE(p.fileChooser.asked[0].toRead);
        EXPECT_EQ(p.fileChooser.asked[0].title, u"Import Checks");
        EXPECT_EQ(p.fileChooser.asked[0].filter, u"CSV files (*.csv)");
        ASSERT_EQ(p.messageBox.shown().size(), 1u);
        const ScriptedMessageBox::Shown &asked = p.messageBox.shown()[0];
        // The first checked entry took 101, so the three imported checks are numbered 102 to 104.
        EXPECT_EQ(asked.text,
            u"bills.csv holds 3 checks, for $1,236.75 in all.\r\nAdd them to the checks to print "
            "as Check No. 102 to 104?");
        EXPECT_EQ(asked.buttons, MsgButtons::YesNo);
        EXPECT_EQ(asked.title, u"Import Checks");

        QStringList want { "101|12/17/2026|Ann|5|Lunch|Printed" };
        if (answer == MsgAnswer::Yes)
            want << "102|12/17/2026|Acme Realty|1200.00|Rent|Printed"
                 << "103|12/17/2026|Bolt; Inc|3.5|Nuts|Printed"
                 << "104|12/17/2026|Zo\u00eb|33.25|Gas|Printed";
        EXPECT_EQ(waiting(p), want);
        // With Yes the visit holds the first check plus the three imported, so 4; otherwise 1. The
        // next number is 101 plus that count.
        const int entered = answer == MsgAnswer::Yes ? 4 : 1;
        EXPECT_EQ(e.visit().checksEntered(), entered);
        EXPECT_EQ(e.visit().nextCheckNo(), 101 + entered);
        EXPECT_EQ(e.lblCheck->text(), QString::number(101 + entered));
        EXPECT_TRUE(e.cmdExpense(6)->isEnabled());
        EXPECT_EQ(shownFrame(e), u"fraMain");
        EXPECT_EQ(e.txtPayto->text(), u"Half typed");
    }
}

TEST(ImportChecks, AWrongRowImportsNothingAndEveryWrongRowIsNamed)
{
    Program p;
    const CheckEntryView e = openCheckEntry(p);
    p.fileChooser.answer(writeCsv(
        p, "Payee,Amount,Memo\r\nAcme,12.50,Rent\r\nBolt,12.345,Nuts\r\nCy,1,Oil\r\n,5,Gas\r\n"));
    p.messageBox.answer(MsgAnswer::Ok);

    QTest::mouseClick(importButton(e), Qt::LeftButton);

    ASSERT_EQ(p.messageBox.shown().size(), 1u);
    EXPECT_EQ(p.messageBox.shown()[0].text,
        u"No check was imported from bills.csv:\r\n"
        "Line 3: The amount has more than two decimals.\r\n"
        "Line 5: The payee is empty.");
    EXPECT_EQ(p.messageBox.shown()[0].title, u"Import Checks");
    EXPECT_EQ(p.messageBox.shown()[0].icon, MsgIcon::Warning);
    // Not even the register file is created.
    EXPECT_FALSE(QFile::exists(p.files.fullPath(RegisterFileName)));
    EXPECT_EQ(e.visit().checksEntered(), 0);
    EXPECT_FALSE(e.cmdExpense(6)->isEnabled());
}

TEST(ImportChecks, NothingIsAddedWithoutAFileOrPastTheLastCheckNumber)
{
    {
        Program p;
        const CheckEntryView e = openCheckEntry(p);
        // A cancelled file choice shows no message and writes nothing.
        p.fileChooser.answer(std::nullopt);
        QTest::mouseClick(importButton(e), Qt::LeftButton);
        EXPECT_TRUE(p.messageBox.shown().empty());
        EXPECT_FALSE(QFile::exists(p.files.fullPath(RegisterFileName)));
    }
    {
        Program p;
        // Check No. 999999999 itself is refused at Accept. Three checks from 999999997 would need
        // 997, 998 and 999, so none is imported and the next number stays.
        const CheckEntryView e = openCheckEntry(p, "999999997");
        p.fileChooser.answer(writeCsv(p, ThreeBills));
        p.messageBox.answer(MsgAnswer::Ok);
        QTest::mouseClick(importButton(e), Qt::LeftButton);
        ASSERT_EQ(p.messageBox.shown().size(), 1u);
        EXPECT_EQ(p.messageBox.shown()[0].text,
            u"The 3 checks of bills.csv would take the check numbers past 999,999,999 from Check "
            "No. 999999997.\r\nNo check was imported.");
        EXPECT_FALSE(QFile::exists(p.files.fullPath(RegisterFileName)));
        EXPECT_EQ(e.visit().nextCheckNo(), 999999997);
    }
}

// A register that cannot take the checks takes none, and the screen counts none.
TEST(ImportChecks, AFailedAppendCountsNothing)
{
    Program p;
    const CheckEntryView e = openCheckEntry(p);
    // A folder under the register's name makes the append fail after the user has said Yes.
    QDir(p.path).mkdir(RegisterFileName);
    p.fileChooser.answer(writeCsv(p, ThreeBills));
    p.messageBox.answer(MsgAnswer::Yes);
    p.messageBox.answer(MsgAnswer::Ok);
    QTest::mouseClick(importButton(e), Qt::LeftButton);
    // The first message is the question and the second tells the failure, naming the register.
    ASSERT_EQ(p.messageBox.shown().size(), 2u);
    EXPECT_TRUE(p.messageBox.shown()[1].text.contains(RegisterFileName));
    EXPECT_EQ(e.visit().checksEntered(), 0);
    EXPECT_EQ(e.lblCheck->text(), u"101");
    EXPECT_FALSE(e.cmdExpense(6)->isEnabled());
}

// The checks of the checkbook's account printed or voided in the days the history shows.
TEST(PositivePayFile, TellsTheChecksOfTheDaysShown)
{
    Program p;
    p.writeSettings();
    {
        // The journal is filled directly, one run for each check, before the history screen opens.
        CheckJournal journal(p.files);
        // One check printed before the days shown, and one on another account, must both stay out
        // of the file.
        const struct
        {
            QDate day;
            const char *account;
            const char *checkNo;
            const char *payee;
        } printed[] = {
            { QDate(2026, 11, 30), "12345678", "99", "Too Early" },
            { QDate(2026, 12, 1), "12345678", "100", "Smith, John" },
            { QDate(2026, 12, 1), "99999", "7", "Another Account" },
            { QDate(2026, 12, 10), "12345678", "101", "Zo\u00eb" },
        };
        int run = 0;
        for (const auto &c : printed) {
            CheckRecord r;
            r.checkNo = QString::fromLatin1(c.checkNo);
            r.checkDate = c.day.toString(QStringLiteral("M/d/yyyy"));
            r.payTo = QString::fromUtf8(c.payee);
            r.amount = QStringLiteral("12.5");
            // Each run gets its own id from the counter, a 9:00 time on the check's day, and the
            // account of its row.
            ASSERT_TRUE(journal.recordRun({ QString::number(++run), QDateTime(c.day, QTime(9, 0)),
                checkStyleName(CheckStyle::ThreeOnAPage), QStringLiteral("Office"), { r },
                QStringLiteral("First Federal"), QString::fromLatin1(c.account) }));
        }
        // The second check recorded, number 100, is voided.
        ASSERT_TRUE(journal.voidCheck(
            journal.checks().at(1).id, QStringLiteral("Torn"), QDate(2026, 12, 11)));
    }
    const HistoryView h = openHistory(p);
    // The From date sets the first day the history shows.
    h.dtpFrom->setDate(QDate(2026, 12, 1));
    // The search narrows the table, not what the bank is told.
    QTest::keyClicks(h.txtSearch, "Zo");
    const QString csv = QDir(p.temporary.path()).filePath(QStringLiteral("pay.csv"));
    p.fileChooser.answer(csv);
    p.messageBox.answer(MsgAnswer::Ok);

    QTest::mouseClick(control<QPushButton>(h.screen, "cmdPositivePay"), Qt::LeftButton);

    ASSERT_EQ(p.fileChooser.asked.size(), 1u);
    EXPECT_FALSE(p.fileChooser.asked[0].toRead);
    EXPECT_EQ(p.fileChooser.asked[0].title, u"Positive Pay File");
    // The suggested file name carries the From and To dates of the history shown.
    EXPECT_EQ(QFileInfo(p.fileChooser.asked[0].suggested).fileName(),
        u"Positive pay 2026-12-01 to 2026-12-17.csv");
    EXPECT_EQ(readFile(csv),
        "Account,CheckNumber,Amount,IssueDate,Payee,Status,VoidDate\r\n"
        "12345678,100,12.50,2026-12-01,\"Smith, John\",V,2026-12-11\r\n"
        "12345678,101,12.50,2026-12-10,Zo\xC3\xAB,I,\r\n");
    ASSERT_EQ(p.messageBox.shown().size(), 1u);
    EXPECT_EQ(p.messageBox.shown()[0].text,
        QStringLiteral("2 checks printed or voided from 12/1/2026 to 12/17/2026 were written to "
                       "%1.")
            .arg(csv));
    EXPECT_EQ(p.messageBox.shown()[0].title, u"Positive Pay File");
}

TEST(PositivePayFile, ACheckbookWithoutAnAccountNumberHasNothingToTell)
{
    Program p;
    // A settings file whose second line, the account number, is empty; the other lines are bank,
    // next check, places left and style, as written at Accept elsewhere.
    p.writeFile(QStringLiteral("Payquill.txt"),
        "\"First Federal\"\r\n\"\"\r\n\"101\"\r\n\"3\"\r\n\"Deluxe 3-On-A-Page\"\r\n");
    const HistoryView h = openHistory(p);
    p.messageBox.answer(MsgAnswer::Ok);
    QTest::mouseClick(control<QPushButton>(h.screen, "cmdPositivePay"), Qt::LeftButton);
    // The file chooser is never asked; the user is told instead.
    EXPECT_TRUE(p.fileChooser.asked.empty());
    ASSERT_EQ(p.messageBox.shown().size(), 1u);
    EXPECT_EQ(p.messageBox.shown()[0].text,
        u"The checkbook has no account number to tell the bank.\r\nPlease set up the checkbook "
        "under Create Checkbook.");
}

} // namespace
