// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"

#include "CheckJournal.h"
#include "DataFiles.h"
#include "NumberedError.h"
#include "ProgramInfo.h"

#include <QCommandLineParser>
#include <QFile>

#include <cstdio>

#include <unistd.h>

namespace Payquill {

namespace {

    const QString ExportHistory = QStringLiteral("export-history");

    // The paragraphs of --help after the options. Each says one thing the user may want to know
    // when starting the program by hand; a new one goes on the end.
    QStringList helpNotes()
    {
        return {
            QStringLiteral(
                "Without options, Payquill opens its window. --export-history writes every "
                "printed check of the journal, oldest first, as CSV (UTF-8 with a byte order "
                "mark, a header row, amounts with two decimals, a text that a spreadsheet would "
                "take for a formula after an apostrophe) and opens no window."),
        };
    }

    QString programName(const QStringList &arguments)
    {
        const QString name = arguments.isEmpty() ? QString() : arguments.front().section(u'/', -1);
        return name.isEmpty() ? QStringLiteral("payquill") : name;
    }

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

        Parser()
        {
            parser.setApplicationDescription(QStringLiteral(
                "Payquill writes checks and prints them on pre-printed check form sheets."));
            parser.addOption(help);
            parser.addOption(version);
            parser.addOption(exportHistory);
        }
    };

    // A paragraph broken into lines of at most 79 characters, as Qt breaks the options'.
    QString wrapped(const QString &paragraph)
    {
        QString text;
        qsizetype lineLength = 0;
        for (const QString &word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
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
        const qsizetype usage = text.indexOf(u'\n');
        text.replace(0, usage, QStringLiteral("Usage: %1 [options]").arg(program));
        for (const QString &note : helpNotes())
            text += u'\n' + wrapped(note) + u'\n';
        return text;
    }

    void print(FILE *to, const QString &text)
    {
        std::fputs(text.toLocal8Bit().constData(), to);
        std::fflush(to);
    }

    // "-" is the standard output, as for other programs that write a file, so the CSV can go
    // straight into another program.
    void exportToStandardOutput(const DataFiles &files)
    {
        QFile out;
        const auto failed = [&] {
            return NumberedError(
                ErrorNumber::DeviceIO, QStringLiteral("the standard output: ") + out.errorString());
        };
        if (!out.open(STDOUT_FILENO, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
            throw failed();
        try {
            exportJournal(files, out);
        } catch (const NumberedError &) {
            if (out.error() != QFileDevice::NoError)
                throw failed();
            throw;
        }
        if (!out.flush())
            throw failed();
    }

} // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    Parser p;
    CommandLine command;
    const QString program = programName(arguments);
    const auto refuse = [&](const QString &why) {
        command.action = CommandLine::Action::Refuse;
        command.text = QStringLiteral("%1: %2 (see %1 --help)\n").arg(program, why);
        return command;
    };
    if (!p.parser.parse(arguments))
        return refuse(p.parser.errorText());
    if (!p.parser.positionalArguments().isEmpty())
        return refuse(QStringLiteral("unexpected argument \"%1\"")
                          .arg(p.parser.positionalArguments().front()));
    const int asked = int(p.parser.isSet(p.help)) + int(p.parser.isSet(p.version))
        + int(p.parser.isSet(p.exportHistory));
    if (asked > 1 || p.parser.values(p.exportHistory).size() > 1)
        return refuse(QStringLiteral("one option at a time"));
    if (p.parser.isSet(p.help)) {
        command.action = CommandLine::Action::ShowHelp;
        command.text = helpText(p, program);
    } else if (p.parser.isSet(p.version)) {
        command.action = CommandLine::Action::ShowVersion;
        command.text = QStringLiteral("%1 %2\n").arg(
            QString::fromLatin1(ProgramInfo::Title), QString::fromLatin1(ProgramInfo::Version));
    } else if (p.parser.isSet(p.exportHistory)) {
        command.action = CommandLine::Action::ExportHistory;
        command.exportFile = p.parser.value(p.exportHistory);
        if (command.exportFile.isEmpty())
            return refuse(QStringLiteral("--export-history needs the name of a file"));
    }
    return command;
}

int runCommandLine(const CommandLine &command, const DataFolder &dataFolder)
{
    switch (command.action) {
    case CommandLine::Action::OpenWindow:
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
        return 2;
    case CommandLine::Action::ExportHistory: {
        const auto failed = [](QString why) {
            // One line, whatever the reason's text holds.
            why.replace(u'\r', u' ').replace(u'\n', u' ');
            print(stderr,
                QStringLiteral("payquill: the check history could not be exported: %1\n").arg(why));
            return 1;
        };
        // The export only reads, so a folder that is there serves, whatever else is wrong with
        // it; without one there is nothing to read.
        if (dataFolder.path.isEmpty())
            return failed(dataFolder.problem);
        try {
            const DataFiles files(dataFolder.path);
            if (command.exportFile == u"-")
                exportToStandardOutput(files);
            else
                exportJournal(files, command.exportFile);
            return 0;
        } catch (const NumberedError &e) {
            return failed(e.text());
        }
    }
    }
    return 2;
}

} // namespace Payquill
