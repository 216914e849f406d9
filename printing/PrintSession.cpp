// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintSession.h"

#include "MessageBox.h"
#include "PrintRunFinish.h"
#include "Regional.h"

namespace Payquill {

PrintSession::PrintSession(Printer &printer, PrintDialog &printDialog, SystemPrinters &printers,
    MessageBoxService &messageBox, DataFiles &files, const Regional &regional)
    : m_printer(printer)
    , m_printDialog(printDialog)
    , m_printers(printers)
    , m_messageBox(messageBox)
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

QString PrintSession::record(qint64 printed, const Checkbook &after)
{
    try {
        recordPrintedRun(m_files, printed, after);
    } catch (const NumberedError &e) {
        // The checks are on paper but nothing says so: the user must know before printing
        // again. The run's beginning stays recorded, so the next visit says it too.
        return QStringLiteral("The checks were printed, but Payquill could not record that they "
                              "were:\r\n%1\r\nThey are still waiting in the register. Do not "
                              "print them again: look at the printed checks first.")
            .arg(e.text());
    }
    try {
        answerPrintedRun(m_files, {});
        finishPrintedRun(m_files);
    } catch (const NumberedError &) {
        // Recorded: finishLeftRun finishes it when the main menu opens, and says what failed.
    }
    return {};
}

bool PrintSession::finishLeftRun()
{
    // A printed run found when the session first looks was left by a program that stopped; any
    // later one this program printed itself.
    if (!m_looked) {
        m_looked = true;
        m_leftAtStart = readPrintRun(m_files);
    }
    const std::optional<PrintRunRecord> run = readPrintRun(m_files);
    if (!run || !run->printed())
        return false;
    const RunLeftBy leftBy
        = run == m_leftAtStart ? RunLeftBy::StoppedProgram : RunLeftBy::ThisSession;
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
        answerPrintedRun(m_files, {});
        finishPrintedRun(m_files);
    } catch (const NumberedError &e) {
        m_messageBox.show(
            unfinishedRunNotice(*run, e, leftBy), MsgButtons::Ok, {}, MsgIcon::Warning);
        return true;
    }
    m_messageBox.show(finishedRunNotice(*run, leftBy), MsgButtons::Ok);
    return false;
}

} // namespace Payquill
