// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Application.h"
#include "CheckJournal.h"
#include "DataFiles.h"
#include "MoneyRoutines.h"
#include "RecordingBrowser.h"
#include "RecordingPrinter.h"
#include "RecordingSystemPrinters.h"
#include "Regional.h"
#include "Screen.h"
#include "ScriptedDialogs.h"
#include "ScriptedMessageBox.h"
#include "ScriptedPrintDialog.h"
#include "ScriptedPrintedRunQuestion.h"
#include "Wiring.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace Payquill {

// The whole program on the offscreen platform, with a scripted message box, print dialog, file
// dialog and text prompt, a recording browser and printer, a fixed day and an application folder
// of its own.
class Program
{
public:
    // subfolder: the application folder's name inside the test's temporary folder.
    explicit Program(bool prevInstance = false, const QString &subfolder = {})
        : path(subfolder.isEmpty() ? temporary.path() : temporary.filePath(subfolder))
        , app(path, prevInstance, messageBox, [this] { ++ends; })
    {
        QDir().mkpath(path);
    }
    // The program started again on the application folder of an earlier one.
    struct Restart
    {
        QString path;
    };
    explicit Program(const Restart &earlier)
        : path(earlier.path)
        , app(path, false, messageBox, [this] { ++ends; })
    { }
    ~Program() { flushDeletes(); }

    QTemporaryDir temporary;
    const QString path; // the application folder
    ScriptedMessageBox messageBox;
    FixedRegional regional { QDate(2026, 12, 17) };
    DataFiles files { path };
    RecordingBrowser browser;
    RecordingPrinter printer;
    ScriptedPrintDialog printDialog;
    RecordingSystemPrinters printers;
    ScriptedFileChooser fileChooser;
    ScriptedTextPrompt textPrompt;
    ScriptedPrintedRunQuestion runQuestion;
    int ends = 0;
    Application app;
    Wiring wiring { app, files,
        Desktop { regional, browser, printer, printDialog, printers, fileChooser, textPrompt,
            runQuestion } };
    Services &services = wiring.services();

    void start() { startProgram(app); }

    template<class T> T &screen(const char *name)
    {
        return app.screen<T>(QString::fromLatin1(name));
    }

    // The name of the one visible screen; "none" when no screen shows, "several" when more do.
    QString visible() const
    {
        QString shown = QStringLiteral("none");
        for (int i = 0; i < app.count(); ++i) {
            if (app.item(i).isVisible())
                shown = shown == u"none" ? app.item(i).name() : QStringLiteral("several");
        }
        return shown;
    }

    QStringList loaded() const
    {
        QStringList names;
        for (int i = 0; i < app.count(); ++i)
            names << app.item(i).name();
        return names;
    }

    // Every file in the application folder with its bytes.
    std::map<QString, QByteArray> folderContents() const
    {
        std::map<QString, QByteArray> contents;
        QDir dir(path);
        for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden)) {
            QFile f(dir.filePath(name));
            if (f.open(QIODevice::ReadOnly))
                contents[name] = f.readAll();
        }
        return contents;
    }

    void writeFile(const QString &name, const QByteArray &bytes) const
    {
        QFile f(QDir(path).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // A checkbook saved on an earlier run.
    void writeSettings(const char *checkNo = "101", const char *checks = "3",
        const char *style = "Deluxe 3-On-A-Page") const
    {
        writeFile(QStringLiteral("Payquill.txt"),
            QByteArray("\"First Federal\"\r\n\"12345678\"\r\n\"") + checkNo + "\"\r\n\"" + checks
                + "\"\r\n\"" + style + "\"\r\n");
    }

    // Check checkNo journaled as printed on December 1 from the account, in a run of its own.
    void journalPrinted(const char *checkNo, const char *bankName = "First Federal",
        const char *accountNo = "12345678")
    {
        CheckRecord check;
        check.checkNo = QString::fromLatin1(checkNo);
        check.payTo = QStringLiteral("Earlier");
        check.amount = QStringLiteral("1");
        CheckJournal journal(files);
        ASSERT_TRUE(journal.recordRun({ QStringLiteral("earlier %1 %2").arg(accountNo, checkNo),
            QDateTime(QDate(2026, 12, 1), QTime(9, 0)), QStringLiteral("Deluxe 3-On-A-Page"),
            QStringLiteral("Recorder"), { check }, QString::fromLatin1(bankName),
            QString::fromLatin1(accountNo) }));
    }

    static void flushDeletes()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// Makes the screen the active window, so focus changes raise their events as for a user.
inline void activate(QWidget &window)
{
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace Payquill
