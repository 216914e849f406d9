// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintRun.h"
#include "CheckJournal.h"
#include "CheckRegister.h"
#include "Checkbooks.h"
#include "DataFiles.h"
#include "DataTestSupport.h"
#include "JournalStates.h"
#include "PrintRunRecord.h"
#include "RecordingPrinter.h"
#include "Regional.h"
#include "ScriptedMessageBox.h"
#include "ScriptedPrintDialog.h"
#include "TableRows.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <optional>
#include <vector>

using namespace Payquill;

namespace {

// Builds a check numbered 100 + n whose payee and memo carry n and whose amount is n unless one is
// given. For example, check(2) gives number "102", payee "Payee 2" and amount "2". Only a null
// amount takes the default, so an empty but non-null string is stored as it is.
CheckRecord check(int n, const QString &amount = {})
{
    CheckRecord r;
    r.checkNo = QString::number(100 + n);
    r.checkDate = QStringLiteral("1/1/2020");
    r.payTo = QStringLiteral("Payee %1").arg(n);
    r.amount = amount.isNull() ? QString::number(n) : amount;
    r.memo = QStringLiteral("Memo %1").arg(n);
    r.status = QStringLiteral("Printed");
    return r;
}

// The buffer starts as one record's length of spaces before toBytes writes into it. The result can
// then be compared byte for byte with what the register holds.
QByteArray recordBytes(const CheckRecord &r)
{
    QByteArray bytes(CheckRecord::Length, ' ');
    r.toBytes(bytes.data());
    return bytes;
}

// Every test gets a fresh temporary folder, its data files and its own fakes: a recording printer,
// a scripted dialog and a scripted message box. The date is fixed at 2027-03-14. The fakes are the
// only state that carries from one printChecks call to the next inside a test.
class PrintRunTest : public ::testing::Test
{
protected:
    QString registerPath() const { return files.fullPath(RegisterFileName); }

    // Appends checks 1 to count in order, so the register holds numbers 101 onward and payees
    // "Payee 1" onward.
    void enter(int count)
    {
        for (int n = 1; n <= count; ++n)
            appendRegisterRecord(files, check(n));
    }

    // Replaces the whole register with raw bytes. This makes registers that appending whole
    // records cannot produce, such as one ending in part of a record.
    void writeRegister(const QByteArray &bytes)
    {
        QFile file(registerPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // A register that cannot be opened reads as empty, so a removed register compares equal to an
    // empty one.
    QByteArray registerBytes() const
    {
        QFile file(registerPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Runs printChecks and keeps the whole result in lastResult, so tests can check counts and
    // set-aside flags after reading the outcome. By default the first sheet has three free forms
    // and the style is three-on-a-page.
    PrintOutcome run(qint16 checksEntered, const QString &firstForm = QStringLiteral("3"),
        const QString &style = ThreeOnAPageStyle)
    {
        lastResult = runFor(checksEntered, firstForm, style);
        return lastResult.outcome;
    }
    // Each call builds a new context from the fixture's fakes and a checkbook made from the style
    // and first form.
    PrintResult runFor(qint16 checksEntered, const QString &firstForm = QStringLiteral("3"),
        const QString &style = ThreeOnAPageStyle)
    {
        PrintContext context { printer, dialog, messageBox, files, regional,
            checkbookFor(style, firstForm) };
        return printChecks(context, checksEntered);
    }

    // Each page of the one document as the slots its checks took, told by the payee's top.
    std::vector<std::vector<int>> sheets(const QString &style = ThreeOnAPageStyle) const
    {
        // Any style other than three-on-a-page is treated as wallet.
        const bool wallet = style != ThreeOnAPageStyle;
        // The payee's top in each slot is 1800, 6840 and 11880 on three-on-a-page sheets, and
        // 1080, 5256 and 9360 on wallet sheets.
        const std::map<float, int> slotOfTop = wallet
            ? std::map<float, int> { { 1080, 1 }, { 5256, 2 }, { 9360, 3 } }
            : std::map<float, int> { { 1800, 1 }, { 6840, 2 }, { 11880, 3 } };
        // Only payees at the body's left edge count. This keeps the wallet stub's payee, drawn at
        // 720, from counting a check twice.
        const float bodyLeft = wallet ? 4032 : 1440;
        std::vector<std::vector<int>> result;
        // Any number of documents other than one gives an empty list, which fails against every
        // expected layout that has a sheet.
        if (printer.documents().size() != 1)
            return result;
        for (const auto &page : printer.documents()[0].pages) {
            // Every page gets an entry even when no payee is on it, so a blank page shows up as an
            // empty slot list.
            auto &taken = result.emplace_back();
            for (const auto &d : page) {
                if (d.text.startsWith(u"Payee") && d.x == bodyLeft) {
                    const auto slot = slotOfTop.find(d.y);
                    // A payee at any other top is recorded as -1, so a misplaced check fails the
                    // comparison instead of vanishing from it.
                    taken.push_back(slot == slotOfTop.end() ? -1 : slot->second);
                }
            }
        }
        return result;
    }

    // The payees drawn on the check bodies, in order.
    std::vector<QString> payees() const
    {
        // Stored payees are padded, so each one is trimmed. Only body payees count, at 1440 on
        // three-on-a-page sheets and 4032 on wallet sheets.
        std::vector<QString> result;
        for (const auto &d : printer.draws())
            if (d.text.startsWith(u"Payee") && (d.x == 1440 || d.x == 4032))
                result.push_back(d.text.trimmed());
        return result;
    }

    void expectTheTrapsTwoBoxes() const
    {
        // Checks only the first two boxes. Tests that expect a third one look at it themselves.
        const auto &shown = messageBox.shown();
        ASSERT_GE(shown.size(), 2u);
        // The usual line first, then the reason.
        EXPECT_TRUE(
            shown[0].text.startsWith(QStringLiteral("An Error has occurred while Printing\r\n")))
            << shown[0].text.toStdString();
        // The fixed first line with its line break is 38 characters, so more than 40 means at
        // least three characters of reason follow it.
        EXPECT_GT(shown[0].text.size(), 40);
        EXPECT_EQ(shown[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(shown[0].title, QStringLiteral("Print Error"));
        EXPECT_EQ(shown[0].icon, MsgIcon::None);
        // The second box asks about ejecting. Tests script Ok for the first box and then Yes or No
        // here.
        EXPECT_EQ(
            shown[1].text, QStringLiteral("Does a Form need to be Ejected From The Printer?"));
        EXPECT_EQ(shown[1].buttons, MsgButtons::YesNo);
        EXPECT_EQ(shown[1].title, QStringLiteral("Form in Printer"));
        EXPECT_EQ(shown[1].icon, MsgIcon::None);
    }

    // Members are built in declaration order, and files takes the folder's path, so the folder
    // must be declared first.
    QTemporaryDir folder;
    DataFiles files { folder.path() };
    RecordingPrinter printer;
    ScriptedPrintDialog dialog;
    ScriptedMessageBox messageBox;
    // The set-aside journal name used below and the run record's start time both come from this
    // fixed date.
    FixedRegional regional { QDate(2027, 3, 14) };
    PrintResult lastResult;
};

struct SheetCase
{
    const char *name;
    QString style;
    // How many records the register holds. The entered count can differ from it.
    int records;
    qint16 entered;
    // How many forms are free on the first sheet. Its checks take slots from 1 onward.
    QString firstForm;
    std::vector<std::vector<int>> sheets;
};

class PrintRunSheets : public PrintRunTest, public ::testing::WithParamInterface<SheetCase>
{
};

TEST_P(PrintRunSheets, FillsTheFirstSheetsSlotsThenThreeASheet)
{
    const SheetCase &c = GetParam();
    enter(c.records);
    dialog.confirm();

    EXPECT_EQ(run(c.entered, c.firstForm, c.style), PrintOutcome::Printed);

    EXPECT_EQ(sheets(c.style), c.sheets);
    // A full last sheet is not followed by a page break.
    EXPECT_EQ(printer.newPageCalls(), int(c.sheets.size()) - 1);
    // Numbers the payees 1 upward across all expected slots. Checks must print in register order,
    // and only as many as the sheets hold.
    std::vector<QString> expectedPayees;
    for (const auto &sheet : c.sheets)
        for (size_t i = 0; i < sheet.size(); ++i)
            expectedPayees.push_back(QStringLiteral("Payee %1").arg(expectedPayees.size() + 1));
    EXPECT_EQ(payees(), expectedPayees);
    ASSERT_EQ(printer.documents().size(), 1u);
    EXPECT_TRUE(printer.documents()[0].ended);
    EXPECT_TRUE(messageBox.shown().empty());
}

// For example, five checks from "2" put two on the first sheet and three on the next. Entering 0
// still prints one check, and entering 2 with 5 records prints two.
INSTANTIATE_TEST_SUITE_P(Cases, PrintRunSheets,
    ::testing::Values(
        SheetCase { "FiveFromTwo", ThreeOnAPageStyle, 5, 5, "2", { { 1, 2 }, { 1, 2, 3 } } },
        SheetCase {
            "ThreeFromThreeLeaveNoEmptyPage", ThreeOnAPageStyle, 3, 3, "3", { { 1, 2, 3 } } },
        SheetCase { "FourFromThree", ThreeOnAPageStyle, 4, 4, "3", { { 1, 2, 3 }, { 1 } } },
        SheetCase {
            "SixFillTwoSheets", ThreeOnAPageStyle, 6, 6, "3", { { 1, 2, 3 }, { 1, 2, 3 } } },
        SheetCase { "FromOne", ThreeOnAPageStyle, 5, 5, "1", { { 1 }, { 1, 2, 3 }, { 1 } } },
        SheetCase { "MoreRecordsThanEntered", ThreeOnAPageStyle, 5, 2, "3", { { 1, 2 } } },
        SheetCase { "NoneEnteredStillPrintsTheFirst", ThreeOnAPageStyle, 2, 0, "3", { { 1 } } },
        SheetCase { "WalletFiveFromTwo", WalletStyle, 5, 5, "2", { { 1, 2 }, { 1, 2, 3 } } }),
    RowName());

struct LengthCase
{
    const char *name;
    int tailBytes;
    std::vector<QString> payees;
};

class PrintRunRecordCount : public PrintRunTest, public ::testing::WithParamInterface<LengthCase>
{
};

// Only whole records are checks: an unfinished record at the end never prints, however long,
// and is kept aside with a word to the user.
TEST_P(PrintRunRecordCount, PrintsTheWholeRecordsOnly)
{
    CheckRecord tail = check(2);
    // A payee and amount that no whole record has, so any drawing of the unfinished tail would
    // show among the payees.
    tail.payTo = QStringLiteral("Payee Tail");
    tail.amount = QStringLiteral("123456.78");
    const QByteArray tailBytes = recordBytes(tail).left(GetParam().tailBytes);
    // The register is one whole record followed by the first tailBytes bytes of another.
    writeRegister(recordBytes(check(1)) + tailBytes);
    dialog.confirm();
    // Answers the single box that tells the user about the unfinished tail.
    messageBox.answer(MsgAnswer::Ok);

    // Five are entered, but only the one whole record can print.
    EXPECT_EQ(run(5), PrintOutcome::Printed);
    EXPECT_EQ(payees(), GetParam().payees);
    EXPECT_EQ(lastResult.printed, 1);
    ASSERT_EQ(messageBox.shown().size(), 1u);
    EXPECT_TRUE(messageBox.shown()[0].text.contains(registerPath()));
    // The tail is kept aside byte for byte, and the register is cut back to its whole records.
    EXPECT_EQ(files.readFile(DamagedTailFileName), tailBytes);
    EXPECT_EQ(registerBytes(), recordBytes(check(1)));
}

// The case names give the register's size: one 115-byte record plus the tail, for example 115 + 57
// = 172. A tail of 114 is one byte short of a whole record.
INSTANTIATE_TEST_SUITE_P(Lengths, PrintRunRecordCount,
    ::testing::Values(LengthCase { "Bytes172", 57, { "Payee 1" } },
        LengthCase { "Bytes173", 58, { "Payee 1" } },
        LengthCase { "Bytes229", 114, { "Payee 1" } }),
    RowName());

struct FailureCase
{
    const char *name;
    // Sets up the fault on the fakes before the run. checksBeforeTheFailure is how many body
    // payees get drawn before it strikes.
    std::function<void(RecordingPrinter &, ScriptedPrintDialog &)> arrange;
    int checksBeforeTheFailure;
};

class PrintRunFailure : public PrintRunTest, public ::testing::WithParamInterface<FailureCase>
{
};

// Every failure on the print path ends the run at the trap, which reports it in two boxes; the
// register is left exactly as it was, so nothing entered is lost.
TEST_P(PrintRunFailure, EndsAtTheTrapWithTwoBoxesAndKeepsTheRegister)
{
    const FailureCase &c = GetParam();
    enter(4);
    c.arrange(printer, dialog);
    const QByteArray before = registerBytes();
    // Ok closes the error box, and No declines the eject.
    messageBox.answer(MsgAnswer::Ok);
    messageBox.answer(MsgAnswer::No);

    EXPECT_EQ(run(4), PrintOutcome::Failed);

    expectTheTrapsTwoBoxes();
    EXPECT_EQ(messageBox.shown().size(), 2u);
    EXPECT_EQ(int(payees().size()), c.checksBeforeTheFailure);
    EXPECT_EQ(registerBytes(), before);
}

// With four checks from first form 3, the new page is needed only after three checks are drawn. If
// ending the document fails, all four are already drawn.
INSTANTIATE_TEST_SUITE_P(Cases, PrintRunFailure,
    ::testing::Values(FailureCase { "DrawingFails",
                          [](RecordingPrinter &printer, ScriptedPrintDialog &dialog) {
                              dialog.confirm();
                              printer.failDrawing(7); // in the second check
                          },
                          1 },
        FailureCase { "NewPageFails",
            [](RecordingPrinter &printer, ScriptedPrintDialog &dialog) {
                dialog.confirm();
                printer.failNewPage();
            },
            3 },
        FailureCase { "EndDocFails",
            [](RecordingPrinter &printer, ScriptedPrintDialog &dialog) {
                dialog.confirm();
                printer.failEndDoc();
            },
            4 },
        FailureCase { "DialogFails",
            [](RecordingPrinter &, ScriptedPrintDialog &dialog) {
                dialog.fail(ErrorNumber::PrinterError);
            },
            0 }),
    RowName());

// A check that cannot print stops the run before any check is on paper; the trap says which
// check and why, and the user may set it aside so that the others print.
TEST_F(PrintRunTest, ACheckThatCannotPrintStopsTheRunBeforeAnyPrints)
{
    // Repeats the run once for each answer to the set-aside offer. No and Closed must both leave
    // the register as it was.
    for (const MsgAnswer setAside : { MsgAnswer::No, MsgAnswer::Closed, MsgAnswer::Yes }) {
        // The register is rebuilt each round, so a Yes round's changes do not carry into the next
        // round.
        QFile::remove(registerPath());
        appendRegisterRecord(files, check(1));
        // "12a" is not an amount, so the second check cannot print.
        appendRegisterRecord(files, check(2, QStringLiteral("12a")));
        appendRegisterRecord(files, check(3));
        const QByteArray before = registerBytes();
        messageBox.clear();
        dialog.confirm();
        messageBox.answer(MsgAnswer::Ok);
        messageBox.answer(MsgAnswer::No);
        // Scripts the three boxes: Ok for the error, No for the eject, then the answer to the
        // set-aside offer.
        messageBox.answer(setAside);

        EXPECT_EQ(run(3), PrintOutcome::Failed);

        expectTheTrapsTwoBoxes();
        const auto &shown = messageBox.shown();
        ASSERT_EQ(shown.size(), 3u);
        EXPECT_TRUE(shown[0].text.contains(u"Check No. 102 to Payee 2"))
            << shown[0].text.toStdString();
        EXPECT_TRUE(shown[0].text.contains(u"12a"));
        EXPECT_EQ(shown[2].buttons, MsgButtons::YesNo);
        EXPECT_TRUE(shown[2].text.contains(files.fullPath(SetAsideFileName)));
        // Nothing is drawn even though check 1 is valid, so every check is tried before the first
        // one goes on paper.
        EXPECT_TRUE(printer.draws().empty());
        EXPECT_FALSE(readPrintRun(files)) << "a run that printed nothing left a record";
        EXPECT_EQ(lastResult.setAside, setAside == MsgAnswer::Yes);
        // The third check would print on the second's form: it is told it takes its number.
        EXPECT_TRUE(shown[2].text.contains(u"the next one becomes Check No. 102"))
            << shown[2].text.toStdString();
        if (setAside == MsgAnswer::Yes) {
            CheckRecord third = check(3);
            third.checkNo = QStringLiteral("102");
            // After the set-aside, the register holds the first record's 115 bytes and then the
            // third check renumbered 102.
            EXPECT_EQ(registerBytes(), before.left(115) + recordBytes(third));
            CheckRecord kept = check(2, QStringLiteral("12a"));
            kept.status = QStringLiteral("Set aside");
            // The set-aside file holds the second check as it was, with its status changed to "Set
            // aside".
            EXPECT_EQ(files.readFile(SetAsideFileName), recordBytes(kept));
        } else {
            EXPECT_EQ(registerBytes(), before);
        }
    }
    // With the check set aside, the others print.
    messageBox.clear();
    // The last round answered Yes, so the register now holds checks 101 and 102 (Payee 3), and
    // both print.
    dialog.confirm();
    EXPECT_EQ(run(2), PrintOutcome::Printed);
    EXPECT_EQ(payees(), (std::vector<QString> { "Payee 1", "Payee 3" }));
}

// The last check set aside gives its number to no other: the offer says nothing of one.
TEST_F(PrintRunTest, TheLastCheckSetAsideMovesNoNumber)
{
    // The unprintable check is the last one, so no later check can take its number.
    appendRegisterRecord(files, check(1));
    appendRegisterRecord(files, check(2, QStringLiteral("12a")));
    dialog.confirm();
    messageBox.answer(MsgAnswer::Ok);
    messageBox.answer(MsgAnswer::No);
    messageBox.answer(MsgAnswer::Yes);

    EXPECT_EQ(run(2), PrintOutcome::Failed);

    ASSERT_EQ(messageBox.shown().size(), 3u);
    EXPECT_TRUE(messageBox.shown()[2].text.contains(u"Check No. 102 to Payee 2"));
    EXPECT_FALSE(messageBox.shown()[2].text.contains(u"next one"))
        << messageBox.shown()[2].text.toStdString();
    // Only the first check remains in the register.
    EXPECT_EQ(registerBytes(), recordBytes(check(1)));
}

struct JournalCase
{
    const char *name;
    // When false, the journal file is filled with bytes that are not a database.
    bool locked; // else damaged
    std::vector<MsgAnswer> answers;
    PrintOutcome outcome;
    MsgButtons asked; // the question about the journal
    const char *says; // a part of it
};

class PrintRunJournal : public PrintRunTest, public ::testing::WithParamInterface<JournalCase>
{
protected:
    // Only the locked cases hold this lock. The box callback releases it so that Retry succeeds.
    std::optional<JournalLock> lock;
};

// The journal must be able to take the checks before any is on paper. A damaged one is set
// aside at the user's word and the run goes on; a locked one is tried again at the user's word;
// either way, when the user chooses to stop, nothing is printed and nothing recorded. The
// question names the file.
TEST_P(PrintRunJournal, IsReadyBeforeAnyCheckPrintsOrTheRunPrintsNothing)
{
    const JournalCase &c = GetParam();
    enter(4);
    const QString journal = files.fullPath(JournalFileName);
    if (!c.locked) {
        writeBytes(journal, NotADatabase);
    } else {
        // A temporary journal object creates the file before the lock is taken, and it is gone by
        // the end of the statement.
        CheckJournal { files };
        lock.emplace(journal);
        ASSERT_TRUE(lock->held());
        // Retry is chosen once the other program has let go.
        messageBox.onShow([this](const ScriptedMessageBox::Shown &) { lock->release(); });
    }
    const QByteArray before = files.readFile(JournalFileName).value_or(QByteArray());
    // The name of the set-aside journal carries the fixture's fixed date.
    const QString setAsideName = QStringLiteral("PayquillJournal 2027-03-14.damaged.db");
    dialog.confirm();
    for (const MsgAnswer answer : c.answers)
        messageBox.answer(answer);

    EXPECT_EQ(run(4), c.outcome);

    // Exactly one box is shown, and it is about the journal. No trap boxes follow it.
    ASSERT_EQ(messageBox.shown().size(), 1u);
    const auto &asked = messageBox.shown()[0];
    EXPECT_EQ(asked.buttons, c.asked);
    EXPECT_TRUE(asked.text.contains(journal)) << asked.text.toStdString();
    EXPECT_TRUE(asked.text.contains(QLatin1String(c.says))) << asked.text.toStdString();
    EXPECT_TRUE(asked.text.contains(u"nothing is printed now")) << asked.text.toStdString();
    const bool printed = c.outcome == PrintOutcome::Printed;
    EXPECT_EQ(payees().size(), printed ? 4u : 0u);
    EXPECT_EQ(bool(readPrintRun(files)), printed) << "the run's record";
    // The journal is set aside only when it was damaged and the user said Yes.
    const bool setAside = c.asked == MsgButtons::YesNo && printed;
    EXPECT_EQ(
        files.readFile(setAsideName).value_or(QByteArray()), setAside ? before : QByteArray());
    if (!setAside) {
        EXPECT_EQ(files.readFile(JournalFileName), before);
    }
    // Every scripted answer was used, so Retry was asked exactly once.
    EXPECT_TRUE(messageBox.scriptUsedUp());
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintRunJournal,
    ::testing::Values(JournalCase { "DamagedSetAside", false, { MsgAnswer::Yes },
                          PrintOutcome::Printed, MsgButtons::YesNo, "is damaged" },
        JournalCase { "DamagedKept", false, { MsgAnswer::No }, PrintOutcome::Cancelled,
            MsgButtons::YesNo, "is damaged" },
        JournalCase { "DamagedBoxClosed", false, { MsgAnswer::Closed }, PrintOutcome::Cancelled,
            MsgButtons::YesNo, "is damaged" },
        JournalCase { "LockedRetried", true, { MsgAnswer::Retry }, PrintOutcome::Printed,
            MsgButtons::RetryCancel, "another program holds it locked" },
        JournalCase { "LockedCancelled", true, { MsgAnswer::Cancel }, PrintOutcome::Cancelled,
            MsgButtons::RetryCancel, "another program holds it locked" }),
    RowName());

// A later Payquill's journal is left alone: the run stops at the trap, saying so, before
// anything is on paper.
TEST_F(PrintRunTest, ALaterPayquillsJournalStopsTheRunBeforeAnyCheckPrints)
{
    enter(2);
    {
        // The journal is closed at the end of this scope, before the run opens it. Its schema
        // version is then one past what this build knows.
        const CheckJournal journal(files);
        QSqlQuery(journal.database())
            .exec(QStringLiteral("PRAGMA user_version = %1").arg(CheckJournal::SchemaVersion + 1));
    }
    const QByteArray before = files.readFile(JournalFileName).value_or(QByteArray());
    dialog.confirm();
    // Ok and No answer the two trap boxes.
    messageBox.answer(MsgAnswer::Ok);
    messageBox.answer(MsgAnswer::No);

    EXPECT_EQ(run(2), PrintOutcome::Failed);

    expectTheTrapsTwoBoxes();
    EXPECT_EQ(messageBox.shown().size(), 2u);
    EXPECT_TRUE(messageBox.shown()[0].text.contains(u"later Payquill"))
        << messageBox.shown()[0].text.toStdString();
    EXPECT_TRUE(printer.draws().empty());
    EXPECT_FALSE(readPrintRun(files));
    EXPECT_EQ(files.readFile(JournalFileName), before);
}

TEST_F(PrintRunTest, APrintedRunIsRecordedBeforeItsFirstCheckPrints)
{
    enter(4);
    dialog.confirm();
    std::optional<PrintRunRecord> seen;
    // Reads the run record at the moment the first text is drawn, so it shows what was already on
    // disk before any check printed.
    printer.onFirstDraw = [&] { seen = readPrintRun(files); };

    EXPECT_EQ(run(4), PrintOutcome::Printed);

    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->state, PrintRunRecord::State::Printing);
    EXPECT_EQ(seen->checks, 4);
    // The record keeps the register's length when the run began: four records of 115 bytes.
    EXPECT_EQ(seen->registerBytes, 4 * 115);
    EXPECT_EQ(seen->began, regional.now());
    EXPECT_EQ(lastResult.printed, 4);
}

// A run that cannot write down that it begins prints nothing: a crash during it could not be
// known afterwards.
TEST_F(PrintRunTest, ARunThatCannotBeRecordedPrintsNothing)
{
    enter(2);
    // A folder with the run record's name is in the way, so the record cannot be written.
    QDir(folder.path()).mkdir(PrintRunFileName);
    dialog.confirm();
    messageBox.answer(MsgAnswer::Ok);
    messageBox.answer(MsgAnswer::No);

    EXPECT_EQ(run(2), PrintOutcome::Failed);

    expectTheTrapsTwoBoxes();
    EXPECT_TRUE(messageBox.shown()[0].text.contains(PrintRunFileName));
    EXPECT_TRUE(printer.draws().empty());
}

// The run only reads the register, so a register the user may not change still prints.
TEST_F(PrintRunTest, AReadOnlyRegisterPrints)
{
    enter(2);
    // The register may only be read. The folder is opened to everyone so that a process running as
    // another user can still reach it.
    QFile::setPermissions(registerPath(), QFileDevice::ReadOwner | QFileDevice::ReadOther);
    QFile::setPermissions(folder.path(),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
    dialog.confirm();
    // The run happens in a child process, and only its exit status comes back to the parent. Exit
    // 0 means the run printed and drew more than four texts.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Root opens any file for writing; a plain user cannot open this one so.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(2);
        ::_exit(run(2) == PrintOutcome::Printed && printer.draws().size() > 4 ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(PrintRunTest, ARegisterOfMoreThan32767RecordsIsAnOverflow)
{
    enter(1);
    QFile file(registerPath());
    // Grows the file to 32768 records, one more than a qint16 holds.
    ASSERT_TRUE(file.resize(qint64(CheckRecord::Length) * 32768));
    dialog.confirm();
    messageBox.answer(MsgAnswer::Ok);
    messageBox.answer(MsgAnswer::No);

    EXPECT_EQ(run(1), PrintOutcome::Failed);

    expectTheTrapsTwoBoxes();
    // The overflow is found before any document begins.
    EXPECT_TRUE(printer.documents().empty());
}

struct MissingCase
{
    const char *name;
    QByteArray bytes; // nothing: no register at all
    bool noFile;
};

class PrintRunWithoutRecords : public PrintRunTest,
                               public ::testing::WithParamInterface<MissingCase>
{
};

// Without a whole check in the register no run starts: no dialog, no box, no page, and no
// register left behind to ask about later.
TEST_P(PrintRunWithoutRecords, StartsNoRun)
{
    // When noFile is set, no register is written at all. Otherwise the given bytes become the
    // whole register, which may be empty.
    if (!GetParam().noFile)
        writeRegister(GetParam().bytes);
    // Only a register holding part of a record raises a box, and Ok answers it.
    if (GetParam().bytes.size() > 0)
        messageBox.answerAllOk();

    EXPECT_EQ(run(1), PrintOutcome::NothingToPrint);

    EXPECT_TRUE(dialog.shown().empty());
    EXPECT_TRUE(printer.documents().empty());
    // The register is gone afterwards in every case, the empty one included.
    EXPECT_FALSE(QFile::exists(registerPath()));
    EXPECT_EQ(messageBox.shown().size(), GetParam().bytes.isEmpty() ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintRunWithoutRecords,
    ::testing::Values(MissingCase { "Missing", {}, true }, MissingCase { "Empty", {}, false },
        MissingCase { "OnlyPartOfARecord", QByteArray(60, 'x'), false }),
    RowName());

struct EjectCase
{
    const char *name;
    MsgAnswer answer;
    bool documentEnded;
};

class PrintRunEject : public PrintRunTest, public ::testing::WithParamInterface<EjectCase>
{
};

TEST_P(PrintRunEject, YesEndsTheDocumentNoLeavesItOpen)
{
    enter(2);
    dialog.confirm();
    // The fault falls within the second check, so both checks are on the first page when it fails.
    printer.failDrawing(7); // in the second check
    messageBox.answer(MsgAnswer::Ok);
    // Yes to the eject question ends the document, and No leaves it open.
    messageBox.answer(GetParam().answer);

    EXPECT_EQ(run(2), PrintOutcome::Failed);

    ASSERT_EQ(printer.documents().size(), 1u);
    EXPECT_EQ(printer.documents()[0].ended, GetParam().documentEnded);
    EXPECT_EQ(printer.documents()[0].pages.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Answers, PrintRunEject,
    ::testing::Values(
        EjectCase { "Yes", MsgAnswer::Yes, true }, EjectCase { "No", MsgAnswer::No, false }),
    RowName());

TEST_F(PrintRunTest, AnEjectThatFailsIsReportedAndTheRunStillReturns)
{
    enter(2);
    dialog.confirm();
    // Ending the document fails every time: once at the end of the run, and again at the eject the
    // user asks for.
    printer.failEndDoc();
    messageBox.answer(MsgAnswer::Ok);
    messageBox.answer(MsgAnswer::Yes);
    // Closes the third box, which reports the failed eject.
    messageBox.answer(MsgAnswer::Ok);

    EXPECT_EQ(run(2), PrintOutcome::Failed);

    expectTheTrapsTwoBoxes();
    ASSERT_EQ(messageBox.shown().size(), 3u);
    EXPECT_TRUE(messageBox.shown()[2].text.contains(u"482"));
    EXPECT_EQ(printer.endDocCalls(), 2);
}

TEST_F(PrintRunTest, CancelPassesSilentlyWithoutOpeningTheRegister)
{
    enter(2);
    const QByteArray before = registerBytes();
    // Counts open files before the run, so the test can show that the cancelled run left none
    // open.
    const qsizetype open = openFileCount();
    dialog.cancel();

    EXPECT_EQ(run(2), PrintOutcome::Cancelled);

    EXPECT_TRUE(messageBox.shown().empty());
    EXPECT_TRUE(printer.documents().empty());
    EXPECT_EQ(registerBytes(), before);
    EXPECT_EQ(openFileCount(), open) << "the run left a file open";
}

TEST_F(PrintRunTest, CancelLeavesNoRecordOfARun)
{
    enter(2);
    dialog.cancel();
    EXPECT_EQ(run(2), PrintOutcome::Cancelled);
    EXPECT_FALSE(readPrintRun(files));
}

// Whatever the user picks in the dialog, checks go out portrait on Letter in the check font,
// each once however many copies were asked for.
TEST_F(PrintRunTest, TheCheckSettingsFollowTheDialog)
{
    enter(3);
    // Asks for three copies. The callback changes orientation, paper size and font size as a user
    // could in the dialog.
    dialog.confirm(3, [this] {
        printer.orientation = 2;
        printer.paperSize = 9;
        printer.fontSize = 24;
    });

    EXPECT_EQ(run(3), PrintOutcome::Printed);

    // The run puts orientation and paper size back to 1, whatever was chosen.
    EXPECT_EQ(printer.orientation, 1);
    EXPECT_EQ(printer.paperSize, 1);
    EXPECT_EQ(dialog.copies, 3);
    // Three copies were asked for, yet each check is drawn once.
    EXPECT_EQ(payees(), (std::vector<QString> { "Payee 1", "Payee 2", "Payee 3" }));
    // Every text is drawn in the check font at size 10.
    for (const auto &d : printer.draws()) {
        EXPECT_EQ(d.fontName, QStringLiteral("Ariel"));
        EXPECT_EQ(d.fontSize, 10);
    }
}

TEST_F(PrintRunTest, APrintedRunClosesTheRegister)
{
    enter(2);
    dialog.confirm();
    // Counts open files after the dialog is confirmed, so only files the run opens count.
    const qsizetype open = openFileCount();
    EXPECT_EQ(run(2), PrintOutcome::Printed);
    EXPECT_EQ(openFileCount(), open);
}

// Where each check of a run went on paper, as the run walks the sheets: the first sheet's slots
// from 1, then three a sheet.
TEST(SheetPlaces, FollowTheRunsWalkOverSheetsAndSlots)
{
    const struct
    {
        qint64 checks;
        qint16 firstForm;
        // Each place is a sheet and a slot on it, in the order the checks print.
        std::vector<SheetPlace> places;
    } cases[] = {
        { 0, 3, {} },
        { 1, 1, { { 1, 1 } } },
        { 3, 3, { { 1, 1 }, { 1, 2 }, { 1, 3 } } },
        { 4, 2, { { 1, 1 }, { 1, 2 }, { 2, 1 }, { 2, 2 } } },
        { 5, 1, { { 1, 1 }, { 2, 1 }, { 2, 2 }, { 2, 3 }, { 3, 1 } } },
    };
    // For example, four checks from form 2 take slots 1 and 2 of the first sheet, then slots 1 and
    // 2 of the second. No checks give no places.
    for (const auto &c : cases)
        EXPECT_EQ(sheetPlaces(c.checks, c.firstForm), c.places)
            << c.checks << " checks from " << c.firstForm;
}

} // namespace
