// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintSession.h"

#include "CheckRegister.h"
#include "Currency.h"
#include "DataFiles.h"
#include "MessageBox.h"
#include "PrintRunFinish.h"
#include "Regional.h"

namespace Payquill {

namespace {

    // "Check No. 102", "Check Nos. 101 and 104", "Check Nos. 101, 102 and 104".
    QString checkNumbers(const QStringList &numbers)
    {
        if (numbers.size() == 1)
            return QStringLiteral("Check No. %1").arg(numbers.front());
        return QStringLiteral("Check Nos. %1 and %2")
            .arg(numbers.first(numbers.size() - 1).join(QStringLiteral(", ")), numbers.back());
    }

} // namespace

PrintSession::PrintSession(Printer &printer, PrintDialog &printDialog, SystemPrinters &printers,
    MessageBoxService &messageBox, PrintedRunQuestion &question, DataFiles &files,
    const Regional &regional)
    : m_printer(printer)
    , m_printDialog(printDialog)
    , m_printers(printers)
    , m_messageBox(messageBox)
    , m_question(question)
    , m_files(files)
    , m_regional(regional)
{ }

PrintResult PrintSession::print(const Checkbook &book, qint64 checks)
{
    PrintContext context { m_printer, m_printDialog, m_messageBox, m_files, m_regional, book };
    return printChecks(context, qint16(checks));
}

bool PrintSession::preview(const Checkbook &book, qint64 checks)
{
    PreviewContext context { m_printers, m_messageBox, m_files, m_regional, book };
    return previewChecks(context, qint16(checks));
}

void PrintSession::lookFirst()
{
    // A printed run found when the session first looks at a checkbook was left by a program
    // that stopped; any later one this program printed itself.
    if (!m_leftAtStart.contains(m_files.checkbookFolder()))
        m_leftAtStart[m_files.checkbookFolder()] = readPrintRun(m_files);
}

RunEnd PrintSession::record(qint64 printed, const Checkbook &after)
{
    lookFirst();
    try {
        recordPrintedRun(m_files, printed, after);
    } catch (const NumberedError &e) {
        // The checks are on paper but nothing says so: the user must know before printing
        // again. The run's beginning stays recorded, so the next visit says it too.
        m_messageBox.show(
            QStringLiteral("The checks were printed, but Payquill could not record that they "
                           "were:\r\n%1\r\nThey are still waiting in the register. Do not "
                           "print them again: look at the printed checks first.")
                .arg(e.text()),
            MsgButtons::Ok, {}, MsgIcon::Warning);
        return {};
    }
    const std::optional<PrintRunRecord> run = readPrintRun(m_files);
    if (!run)
        return {};
    // Recorded: what cannot be finished now, finishLeftRun finishes when the main menu opens, and
    // says what failed.
    return settle(*run, RunLeftBy::ThisSession, false);
}

RunEnd PrintSession::finishLeftRun(bool askAgain)
{
    lookFirst();
    const std::optional<PrintRunRecord> run = readPrintRun(m_files);
    if (!run || !run->printed())
        return {};
    if (run->state == PrintRunRecord::State::Unanswered && !askAgain && run->runId == m_unanswered)
        return { true, {}, {} };
    const std::optional<PrintRunRecord> &left = m_leftAtStart[m_files.checkbookFolder()];
    const RunLeftBy leftBy = left && left->printed() && left->runId == run->runId
        ? RunLeftBy::StoppedProgram
        : RunLeftBy::ThisSession;
    return settle(*run, leftBy, true);
}

RunEnd PrintSession::settle(const PrintRunRecord &found, RunLeftBy leftBy, bool tell)
{
    // The user answers before anything is journaled or advanced; the answer is recorded before
    // the run is finished, so it is never asked twice once given.
    if (found.state == PrintRunRecord::State::Unanswered) {
        const std::optional<std::vector<qint64>> spoiled = m_question.askSpoiled(rowsOf(found));
        if (!spoiled) {
            m_unanswered = found.runId;
            return { true, {}, {} };
        }
        std::vector<qint64> places;
        for (const qint64 row : *spoiled)
            places.push_back(row + 1);
        try {
            answerPrintedRun(m_files, places);
        } catch (const NumberedError &e) {
            m_messageBox.show(
                QStringLiteral("Payquill could not record your answer:\r\n%1\r\nIt asks again "
                               "when the main menu opens.")
                    .arg(e.text()),
                MsgButtons::Ok, {}, MsgIcon::Warning);
            return { true, {}, {} };
        }
    }
    const std::optional<PrintRunRecord> run = readPrintRun(m_files);
    if (!run || run->state != PrintRunRecord::State::Printed)
        return { run.has_value(), {}, {} };
    std::optional<PrintRunRecord> finished;
    try {
        // A damaged or locked journal is dealt with as before a run, so the checks it must
        // take never wait on a file the user would have to move by hand.
        std::optional<NumberedError> stopped;
        try {
            stopped = makeJournalReady(m_files, m_messageBox, m_regional.today(),
                QStringLiteral("the printed checks wait in the register until the journal can "
                               "record them"));
        } catch (const NumberedError &e) {
            stopped = e;
        }
        if (stopped)
            throw journalCannotTake(*stopped);
        finished = finishPrintedRun(m_files);
    } catch (const NumberedError &e) {
        if (tell)
            m_messageBox.show(
                unfinishedRunNotice(*run, e, leftBy), MsgButtons::Ok, {}, MsgIcon::Warning);
        return { true, {}, {} };
    }
    if (!finished)
        return {};
    // A run answered just now needs no word; one left answered is told.
    if (tell && found.state == PrintRunRecord::State::Printed)
        m_messageBox.show(finishedRunNotice(*finished, leftBy), MsgButtons::Ok);
    RunEnd end;
    if (finished->spoiled.empty())
        return end;
    // The copies are the register's last checks, one for each spoiled check.
    const std::vector<CheckRecord> waiting = readRegisterRecords(m_files);
    const size_t copies = qMin(finished->spoiled.size(), waiting.size());
    for (size_t i = waiting.size() - copies; i < waiting.size(); ++i) {
        end.copies << waiting[i].checkNo.text().trimmed();
        end.voided << replacedCheckNo(waiting[i]).value_or(QString());
    }
    return end;
}

std::vector<PrintedCheckRow> PrintSession::rowsOf(const PrintRunRecord &run) const
{
    const std::vector<CheckRecord> checks = readRegisterRecords(m_files, run.checks);
    const std::vector<SheetPlace> places = run.with.checksOnFirstForm > 0
        ? sheetPlaces(qint64(checks.size()), qint16(run.with.checksOnFirstForm))
        : std::vector<SheetPlace> {};
    std::vector<PrintedCheckRow> rows;
    for (size_t i = 0; i < checks.size(); ++i) {
        const CheckRecord &check = checks[i];
        PrintedCheckRow row { check.checkNo.text().trimmed(), check.payTo.text().trimmed(),
            check.amount.text().trimmed(), {} };
        try {
            row.amount = m_regional.currency(Currency::fromText(check.amount.text()).toDouble());
        } catch (const NumberedError &) {
            // Shown as stored: it printed all the same.
        }
        if (i < places.size())
            row.place
                = QStringLiteral("sheet %1, slot %2").arg(places[i].sheet).arg(places[i].slot);
        rows.push_back(row);
    }
    return rows;
}

bool PrintSession::offerToPrintCopies(const RunEnd &end)
{
    if (end.copies.isEmpty())
        return false;
    const bool one = end.copies.size() == 1;
    const QString text
        = QStringLiteral("%1 %2 void, and %3 %4 to print as %5.\r\nPrint %6 now?")
              .arg(checkNumbers(end.voided), one ? QStringLiteral("is") : QStringLiteral("are"),
                  one ? QStringLiteral("a copy of it") : QStringLiteral("copies of them"),
                  one ? QStringLiteral("waits") : QStringLiteral("wait"), checkNumbers(end.copies),
                  one ? QStringLiteral("it") : QStringLiteral("them"));
    return m_messageBox.show(
               text, MsgButtons::PrintNowLater, QStringLiteral("Reprint Spoiled Checks"))
        == MsgAnswer::PrintNow;
}

} // namespace Payquill
