// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"

#include "CheckEntryVisit.h"
#include "CheckImport.h"
#include "CheckJournal.h"
#include "CheckRegister.h"
#include "CheckbookStore.h"
#include "DataFiles.h"
#include "InstanceLock.h"
#include "NumberedError.h"
#include "PositivePay.h"
#include "PrintRunRecord.h"
#include "ProgramInfo.h"
#include "Regional.h"

#include <QCommandLineParser>
#include <QFile>
#include <QRegularExpression>

#include <functional>

#include <cstdio>

#include <unistd.h>

namespace Payquill {

namespace {

    // The long names of the three options that run without a window, without their dashes. The
    // Parser's options use them, and parseCommandLine puts "--" before them in its refusals.
    const QString ExportHistory = QStringLiteral("export-history");
    const QString ImportChecks = QStringLiteral("import-checks");
    const QString PositivePay = QStringLiteral("positive-pay");

    // The paragraphs of --help after the options. Each says one thing the user may want to know
    // when starting the program by hand; a new one goes on the end.
    QStringList helpNotes()
    {
        // Each string is one paragraph written as a single line. helpText wraps each one to 79
        // columns with wrapped() and adds it after the options, so a paragraph needs no line
        // breaks of its own.
        return {
            QStringLiteral(
                "Without options, Payquill opens its window. --export-history writes every "
                "printed check of the journal, oldest first, as CSV (UTF-8 with a byte order "
                "mark, a header row, amounts with two decimals, a text that a spreadsheet would "
                "take for a formula after an apostrophe) and opens no window."),
            QStringLiteral(
                "--import-checks reads a CSV file of checks (UTF-8 or Windows-1252, separated by "
                "commas or semicolons, a header row naming the columns Payee, Amount and Memo) "
                "and, when every row holds a check Payquill can write, adds them all to the "
                "checks waiting to print, numbered on after them, and prints their count, their "
                "total and their numbers; otherwise it adds none and names "
                "every wrong line. It changes nothing while Payquill's window has its files "
                "open."),
            QStringLiteral(
                "--positive-pay writes the checks of the checkbook printed or voided from the day "
                "--from to the day --to (YYYY-MM-DD, both included; without them, every day) as "
                "the CSV file a bank takes for positive pay: Account, CheckNumber, Amount, "
                "IssueDate, Payee, Status (I issued, V void) and VoidDate."),
        };
    }

    QString programName(const QStringList &arguments)
    {
        // The last part of argv[0] after its final '/', so "/usr/bin/payquill" gives "payquill".
        // An empty list, or a first argument ending in '/', gives an empty name, and the fallback
        // below takes its place.
        const QString name = arguments.isEmpty() ? QString() : arguments.front().section(u'/', -1);
        return name.isEmpty() ? QStringLiteral("payquill") : name;
    }

    // Keeps the parser together with its options because isSet() and value() must be given the
    // same option objects that were added. A value name makes each of the last five options take
    // one value, and the parser keeps every repeat.
    struct Parser
    {
        QCommandLineParser parser;
        QCommandLineOption help { { QStringLiteral("h"), QStringLiteral("help") },
            QStringLiteral("Shows this help and ends.") };
        QCommandLineOption version { { QStringLiteral("v"), QStringLiteral("version") },
            QStringLiteral("Shows the version and ends.") };
        QCommandLineOption exportHistory { ExportHistory,
            QStringLiteral("Writes the history of printed checks to <FILE> (- for the "
                           "standard output) as CSV and ends."),
            QStringLiteral("FILE") };

        QCommandLineOption importChecks { ImportChecks,
            QStringLiteral("Adds the checks of the CSV file <FILE> to the checks waiting to "
                           "print and ends."),
            QStringLiteral("FILE") };
        QCommandLineOption positivePay { PositivePay,
            QStringLiteral("Writes the positive pay file for the bank to <FILE> (- for the "
                           "standard output) and ends."),
            QStringLiteral("FILE") };
        QCommandLineOption from { QStringLiteral("from"),
            QStringLiteral("With --positive-pay: the first day of the checks to tell."),
            QStringLiteral("YYYY-MM-DD") };
        QCommandLineOption to { QStringLiteral("to"),
            QStringLiteral("With --positive-pay: the last day of the checks to tell."),
            QStringLiteral("YYYY-MM-DD") };

        Parser()
        {
            parser.setApplicationDescription(QStringLiteral(
                "Payquill writes checks and prints them on pre-printed check form sheets."));
            // Options are added in this order, and --help lists them in the same order.
            parser.addOption(help);
            parser.addOption(version);
            parser.addOption(exportHistory);
            parser.addOption(importChecks);
            parser.addOption(positivePay);
            parser.addOption(from);
            parser.addOption(to);
        }
    };

    // A paragraph broken into lines of at most 79 characters, as Qt breaks the options'.
    QString wrapped(const QString &paragraph)
    {
        QString text;
        qsizetype lineLength = 0;
        // Splitting on single spaces with SkipEmptyParts drops runs of spaces. A word longer than
        // 79 characters still goes whole onto a line of its own, because a break is only made
        // after something is already on the line.
        for (const QString &word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
            // A word starts a new line when it, plus the space before it, would pass 79. For
            // example, after a 75-character line the word "pays" would reach 75 + 1 + 4 = 80, so
            // it starts the next line.
            if (lineLength > 0 && lineLength + 1 + word.size() > 79) {
                text += u'\n';
                lineLength = 0;
            } else if (lineLength > 0) {
                text += u' ';
                ++lineLength;
            }
            text += word;
            lineLength += word.size();
        }
        return text;
    }

    QString helpText(const Parser &p, const QString &program)
    {
        // Qt's help names the program from a QCoreApplication that does not exist yet.
        QString text = p.parser.helpText();
        // Qt's first line is its usage line. Everything before its newline is replaced and the
        // newline itself stays, so the options that follow keep their place.
        const qsizetype usage = text.indexOf(u'\n');
        text.replace(0, usage, QStringLiteral("Usage: %1 [options]").arg(program));
        for (const QString &note : helpNotes())
            text += u'\n' + wrapped(note) + u'\n';
        return text;
    }

    void print(FILE *to, const QString &text)
    {
        // The text is converted to the locale's encoding, as the terminal expects it. It is
        // flushed at once so that it is out before anything written next to the other stream.
        std::fputs(text.toLocal8Bit().constData(), to);
        std::fflush(to);
    }

    // "-" is the standard output, as for other programs that write a file, so the CSV can go
    // straight into another program.
    void writeToStandardOutput(const std::function<void(QIODevice &)> &write)
    {
        // The QFile wraps descriptor 1 with DontCloseHandle, so the standard output stays open
        // when out is destroyed.
        QFile out;
        // errorString() is read at the moment of each throw, so the message names the device's
        // error as it stands then.
        const auto failed = [&] {
            return NumberedError(
                ErrorNumber::DeviceIO, QStringLiteral("the standard output: ") + out.errorString());
        };
        if (!out.open(STDOUT_FILENO, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
            throw failed();
        try {
            write(out);
        } catch (const NumberedError &) {
            if (out.error() != QFileDevice::NoError)
                throw failed();
            throw;
        }
        // QFile buffers what it is given, so a write error may first show up here, when the buffer
        // is written out.
        if (!out.flush())
            throw failed();
    }

    // One line on the standard error, whatever the text holds.
    void tell(QString text)
    {
        // "\r\n" is replaced first so that a Windows line end becomes one space, not two.
        text.replace(QStringLiteral("\r\n"), QStringLiteral(" "))
            .replace(u'\r', u' ')
            .replace(u'\n', u' ');
        print(stderr, QStringLiteral("payquill: %1\n").arg(text));
    }

    // What was not done and why, in one line; the failing status.
    int failure(const QString &what, const QString &why)
    {
        tell(what + QStringLiteral(": ") + why);
        // 1 is the status that runCommandLine gives for an export or import that failed or was
        // refused.
        return 1;
    }

    // A day as YYYY-MM-DD, the form the positive pay file writes it in.
    std::optional<QDate> dayOf(const QString &text)
    {
        // The pattern requires exactly four, two and two digits joined by dashes, whatever else
        // fromString would accept. fromString then rejects days that do not exist, such as
        // 2023-02-30. The expression is static, so it is compiled only once.
        static const QRegularExpression form(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
        const QDate day = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
        if (!form.match(text).hasMatch() || !day.isValid())
            return std::nullopt;
        return day;
    }

    int exportHistory(const CommandLine &command, const DataFolder &dataFolder)
    {
        const QString what = QStringLiteral("the check history could not be exported");
        // The export only reads, so a folder that is there serves, whatever else is wrong with
        // it; without one there is nothing to read.
        if (dataFolder.path.isEmpty())
            return failure(what, dataFolder.problem);
        try {
            const DataFiles files(dataFolder.path);
            // "-" sends the CSV through writeToStandardOutput. Any other name is handed to
            // exportJournal as a file path.
            if (command.file == u"-")
                writeToStandardOutput([&](QIODevice &out) { exportJournal(files, out); });
            else
                exportJournal(files, command.file);
            return 0;
        } catch (const NumberedError &e) {
            // Any NumberedError, from opening the files to writing the last row, ends as one line
            // on standard error and status 1.
            return failure(what, e.text());
        }
    }

    // The checkbook checks are written with now: the one used last, whose settings file the
    // window's main menu loads; the files are pointed at its folder.
    std::optional<CheckbookSettings> currentCheckbook(DataFiles &files)
    {
        // The caller's DataFiles is reassigned here, not only read. positivePay and importChecks
        // both go on reading through it, so their later reads come from the last-used checkbook's
        // folder.
        files = files.forCheckbook(findCheckbooks(files).list.lastUsed);
        return CheckbookStore(files).saved();
    }

    int positivePay(const CommandLine &command, const DataFolder &dataFolder)
    {
        const QString what = QStringLiteral("the positive pay file was not written");
        // It only reads, as the history's export does.
        if (dataFolder.path.isEmpty())
            return failure(what, dataFolder.problem);
        try {
            DataFiles files(dataFolder.path);
            // positivePayAccount gets the optional settings as they are, whether present or not.
            // With no account it gives nothing, and the file is not written.
            const std::optional<QString> account = positivePayAccount(currentCheckbook(files));
            if (!account)
                return failure(what,
                    QStringLiteral("the checkbook has no account number to tell the bank; set it "
                                   "up in Payquill's window first."));
            const PositivePayRange range { *account, command.from, command.to };
            if (command.file == u"-")
                writeToStandardOutput(
                    [&](QIODevice &out) { exportPositivePay(files, range, out); });
            else
                exportPositivePay(files, range, command.file);
            return 0;
        } catch (const NumberedError &e) {
            return failure(what, e.text());
        }
    }

    // The checks of the file join the checks waiting to print, as if typed on the check entry
    // screen: numbered on after those waiting, dated today, all in one write or none.
    int importChecks(const CommandLine &command, const DataFolder &dataFolder)
    {
        const QString what = QStringLiteral("no check was imported");
        // The import is stricter than the exports: it writes, so any problem with the folder
        // refuses it, even when the folder exists.
        if (dataFolder.path.isEmpty() || !dataFolder.problem.isEmpty())
            return failure(what, dataFolder.problem);
        try {
            // The file is read and checked before the lock is taken. A bad file is therefore
            // reported even while the window is open, and nothing is locked for it.
            const CheckImport read = readCheckImportFile(command.file);
            if (!read.ok()) {
                // One problem gives "a wrong row"; for example, three give "3 wrong rows". One
                // line per problem follows. This goes straight to print, not through tell(),
                // because it spans several lines.
                QString text
                    = QStringLiteral("payquill: no check was imported: %1 has %2:\n")
                          .arg(command.file,
                              read.problems.size() == 1
                                  ? QStringLiteral("a wrong row")
                                  : QStringLiteral("%1 wrong rows").arg(read.problems.size()));
                for (const ImportProblem &problem : read.problems)
                    text += describeProblem(problem) + u'\n';
                print(stderr, text);
                return 1;
            }

            // The checks waiting to print are the window's while it is open: it numbers them.
            InstanceLock lock(dataFolder.path);
            switch (lock.acquire()) {
            case InstanceLock::Outcome::Acquired:
                break;
            case InstanceLock::Outcome::HeldByAnotherCopy:
                return failure(what,
                    QStringLiteral("Payquill is open on its files in %1, and the checks waiting "
                                   "to print there are its own. Import them from its check "
                                   "entry screen, or close it and import them again.")
                        .arg(dataFolder.path));
            case InstanceLock::Outcome::Failed:
                return failure(what, lock.errorString());
            }

            DataFiles files(dataFolder.path);
            const std::optional<CheckbookSettings> saved = currentCheckbook(files);
            QList<CheckbookGap> gaps;
            const std::optional<Checkbook> book
                = Checkbook::fromSettings(saved.value_or(CheckbookSettings()), &gaps);
            if (!book)
                return failure(what,
                    QStringLiteral("the checkbook is not ready to write checks with. %1")
                        .arg(checkbookProblem(gaps)));
            // Until a run that printed is recorded, its checks still wait and its numbers are
            // not yet the checkbook's: the window asks how they came out and records them.
            if (const std::optional<PrintRunRecord> run = readPrintRun(files);
                run && run->printed())
                return failure(what,
                    QStringLiteral("the checks printed on %1 are not yet recorded. Open "
                                   "Payquill to record them, and import again.")
                        .arg(run->began.toString(Qt::ISODate)));

            const SystemRegional regional;
            CheckEntryVisit visit;
            // The visit can refuse outright, or pass on notices. Notices are told on one line
            // each, and the import goes on.
            const CheckEntryVisit::Start found = visit.start(files, *book, regional);
            if (!found.refusal.isEmpty())
                return failure(what, found.refusal);
            for (const QString &notice : found.notices)
                tell(notice);
            const qint64 count = qint64(read.checks.size());
            // canCount checks whether count more numbers fit after nextCheckNo(). The message then
            // names the first number and the last one allowed.
            if (!visit.canCount(count))
                return failure(what,
                    QStringLiteral("%1 checks from Check No. %2 on would take the check numbers "
                                   "past %3.")
                        .arg(count)
                        .arg(visit.nextCheckNo())
                        .arg(lastCheckNoText()));
            // The checks take numbers first to first + count − 1. For example, first 1001 and 3
            // checks give 1001 to 1003, as the summary below prints.
            const qint64 first = visit.nextCheckNo();
            appendRegisterRecords(
                files, checkRecordsOf(read.checks, first, regional.todayShortDate()));
            print(stdout,
                count == 1
                    ? QStringLiteral("Imported 1 check, total %1, check number %2.\n")
                          .arg(centsText(read.totalCents))
                          .arg(first)
                    : QStringLiteral("Imported %1 checks, total %2, check numbers %3 to %4.\n")
                          .arg(count)
                          .arg(centsText(read.totalCents))
                          .arg(first)
                          .arg(first + count - 1));
            return 0;
        } catch (const NumberedError &e) {
            return failure(what, e.text());
        }
    }

} // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    Parser p;
    CommandLine command;
    const QString program = programName(arguments);
    // Sets the action and a one-line text, then returns a copy of command. For example: "payquill:
    // one option at a time (see payquill --help)".
    const auto refuse = [&](const QString &why) {
        command.action = CommandLine::Action::Refuse;
        command.text = QStringLiteral("%1: %2 (see %1 --help)\n").arg(program, why);
        return command;
    };
    // Qt's own error text covers unknown options and options missing their value.
    if (!p.parser.parse(arguments))
        return refuse(p.parser.errorText());
    if (!p.parser.positionalArguments().isEmpty())
        return refuse(QStringLiteral("unexpected argument \"%1\"")
                          .arg(p.parser.positionalArguments().front()));
    // Counts only the options that choose an action. --from and --to are checked separately below.
    const int asked = int(p.parser.isSet(p.help)) + int(p.parser.isSet(p.version))
        + int(p.parser.isSet(p.exportHistory)) + int(p.parser.isSet(p.importChecks))
        + int(p.parser.isSet(p.positivePay));
    if (asked > 1)
        return refuse(QStringLiteral("one option at a time"));
    for (const QCommandLineOption *option :
        { &p.exportHistory, &p.importChecks, &p.positivePay, &p.from, &p.to }) {
        // values() keeps each repeat, so a second --to is refused, not silently replaced by the
        // last one given.
        if (p.parser.values(*option).size() > 1)
            return refuse(QStringLiteral("--%1 given twice").arg(option->names().front()));
    }
    if ((p.parser.isSet(p.from) || p.parser.isSet(p.to)) && !p.parser.isSet(p.positivePay))
        return refuse(QStringLiteral("--from and --to go with --positive-pay"));
    // At most one of these options can be set by now, so the order of the branches picks nothing.
    if (p.parser.isSet(p.help)) {
        command.action = CommandLine::Action::ShowHelp;
        command.text = helpText(p, program);
    } else if (p.parser.isSet(p.version)) {
        command.action = CommandLine::Action::ShowVersion;
        command.text = QStringLiteral("%1 %2\n").arg(
            QString::fromLatin1(ProgramInfo::Title), QString::fromLatin1(ProgramInfo::Version));
    } else if (p.parser.isSet(p.exportHistory)) {
        command.action = CommandLine::Action::ExportHistory;
        command.file = p.parser.value(p.exportHistory);
        // An empty value, as in --export-history=, is refused here and never reaches the file
        // code.
        if (command.file.isEmpty())
            return refuse(QStringLiteral("--export-history needs the name of a file"));
    } else if (p.parser.isSet(p.importChecks)) {
        command.action = CommandLine::Action::ImportChecks;
        command.file = p.parser.value(p.importChecks);
        if (command.file.isEmpty())
            return refuse(QStringLiteral("--import-checks needs the name of a file"));
    } else if (p.parser.isSet(p.positivePay)) {
        command.action = CommandLine::Action::PositivePay;
        command.file = p.parser.value(p.positivePay);
        if (command.file.isEmpty())
            return refuse(QStringLiteral("--positive-pay needs the name of a file"));
        // --from and --to are parsed the same way. Each pointer aims at the field of command that
        // the day fills.
        for (const auto &[option, day] :
            { std::pair { &p.from, &command.from }, std::pair { &p.to, &command.to } }) {
            if (!p.parser.isSet(*option))
                continue;
            *day = dayOf(p.parser.value(*option));
            if (!*day)
                return refuse(QStringLiteral("--%1 needs a day written as YYYY-MM-DD, not \"%2\"")
                                  .arg(option->names().front(), p.parser.value(*option)));
        }
        // The same day for both is allowed, since both ends are included.
        if (command.from && command.to && *command.from > *command.to)
            return refuse(QStringLiteral("--from is a day after --to"));
    }
    // With no option set, the action is still the default, OpenWindow.
    return command;
}

int runCommandLine(const CommandLine &command, const DataFolder &dataFolder)
{
    switch (command.action) {
    case CommandLine::Action::OpenWindow:
        // Nothing is done here; the window is started elsewhere.
        return 0;
    case CommandLine::Action::ShowHelp: {
        // Where the files are is known only once the program knows where it runs from; what is
        // wrong with that folder names it too.
        const QString where = dataFolder.problem.isEmpty()
            ? QStringLiteral("Payquill keeps its checkbook files in %1").arg(dataFolder.path)
            : dataFolder.problem;
        print(stdout, command.text + u'\n' + wrapped(where) + u'\n');
        return 0;
    }
    case CommandLine::Action::ShowVersion:
        print(stdout, command.text);
        return 0;
    case CommandLine::Action::Refuse:
        print(stderr, command.text);
        // 2 marks a command line that could not be read, apart from the 1 of a failed export or
        // import.
        return 2;
    case CommandLine::Action::ExportHistory:
        return exportHistory(command, dataFolder);
    case CommandLine::Action::ImportChecks:
        return importChecks(command, dataFolder);
    case CommandLine::Action::PositivePay:
        return positivePay(command, dataFolder);
    }
    // Reached only by an Action value outside the enum.
    return 2;
}

} // namespace Payquill
