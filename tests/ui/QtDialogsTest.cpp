// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtDialogs.h"
#include "QtPrintedRunQuestion.h"

#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace Payquill;

namespace {

// The real dialogs, shown without their modal loops so the test can act as the user.
TEST(QtTextPrompt, GivesTheTextTypedAndNothingWhenDismissed)
{
    const struct
    {
        const char *name;
        std::function<int(QInputDialog &)> answer;
        std::optional<QString> text;
    } cases[] = {
        { "Enter",
            [](QInputDialog &d) {
                // Typing into the dialog's line edit and pressing Return accepts it, so result()
                // is Accepted and answerOf gives back exactly the typed text.
                QTest::keyClicks(d.findChild<QLineEdit *>(), "Lost in the mail");
                QTest::keyClick(d.findChild<QLineEdit *>(), Qt::Key_Return);
                return d.result();
            },
            QStringLiteral("Lost in the mail") },
        { "Esc",
            [](QInputDialog &d) {
                // Text is typed before Esc so the case shows that typed text is dropped: Esc
                // rejects the dialog and the answer is nullopt even though the edit still holds
                // "typed".
                QTest::keyClicks(d.findChild<QLineEdit *>(), "typed");
                QTest::keyClick(&d, Qt::Key_Escape);
                return d.result();
            },
            std::nullopt },
        { "close box",
            [](QInputDialog &d) {
                // Closing through the close box also leaves a rejected result, so answerOf gives
                // nullopt here as well.
                d.close();
                return d.result();
            },
            std::nullopt },
    };
    for (const auto &c : cases) {
        // A fresh dialog is prepared for every case, so text typed in one case cannot carry into
        // the next.
        const auto dialog
            = QtTextPrompt::prepare(QStringLiteral("Why?\r\nSay it"), QStringLiteral("Void Check"));
        EXPECT_EQ(dialog->windowTitle(), u"Void Check");
        // The prompt's "\r\n" line break shows in the label as a single "\n".
        EXPECT_EQ(dialog->labelText(), u"Why?\nSay it");
        dialog->show();
        // The dialog was shown with show() rather than exec(), so the case's key clicks act at
        // once and the result code is read right after them.
        const int result = c.answer(*dialog);
        EXPECT_EQ(QtTextPrompt::answerOf(*dialog, result), c.text) << c.name;
        // Answering in any of the three ways must also hide the dialog.
        EXPECT_FALSE(dialog->isVisible()) << c.name;
    }
}

TEST(QtFileChooser, AsksForAFileToWriteOfTheKindNamed)
{
    QTemporaryDir folder;
    // The suggested path lies in a QTemporaryDir, which is removed with its contents when the
    // object goes out of scope.
    const QString suggested = folder.filePath(QStringLiteral("Payquill checks.csv"));
    const auto dialog = QtFileChooser::prepare(
        QStringLiteral("Export CSV"), suggested, QStringLiteral("CSV files (*.csv)"));
    EXPECT_EQ(dialog->windowTitle(), u"Export CSV");
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    // With AcceptSave and the default suffix "csv", QFileDialog appends ".csv" to a name typed
    // without an extension.
    EXPECT_EQ(dialog->defaultSuffix(), u"csv");
    EXPECT_EQ(dialog->nameFilters(), QStringList { "CSV files (*.csv)" });
    // A rejected result gives nullopt whatever file the dialog holds.
    EXPECT_EQ(QtFileChooser::answerOf(*dialog, QDialog::Rejected), std::nullopt);
    dialog->selectFile(suggested);
    // Once the suggested file is selected, an accepted result gives back that full path.
    EXPECT_EQ(QtFileChooser::answerOf(*dialog, QDialog::Accepted), suggested);
}

TEST(QtFileChooser, AsksForAFileToReadOfTheKindNamed)
{
    const auto dialog = QtFileChooser::prepareOpen(
        QStringLiteral("Import Checks"), QStringLiteral("CSV files (*.csv)"));
    EXPECT_EQ(dialog->windowTitle(), u"Import Checks");
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    // The dialog for reading lists "All files (*)" after the named filter, while the dialog for
    // writing above lists only the named one.
    EXPECT_EQ(dialog->nameFilters(), (QStringList { "CSV files (*.csv)", "All files (*)" }));
    EXPECT_EQ(QtFileChooser::answerOf(*dialog, QDialog::Rejected), std::nullopt);
}

// The question after a run: a row a check with its "Spoiled" box; Reprint only once a row is
// marked, All Printed the default; Esc answers nothing.
TEST(QtPrintedRunQuestion, ListsTheChecksAndGivesTheRowsMarkedSpoiled)
{
    // Three rows of check number, payee, amount and position; the third sits on a second sheet,
    // and the table's fourth column is checked against it.
    const std::vector<PrintedCheckRow> rows { { "101", "Ann", "$5.00", "sheet 1, slot 1" },
        { "102", "Bob", "$6.00", "sheet 1, slot 2" }, { "103", "Cy", "$7.00", "sheet 2, slot 1" } };
    const auto boxOf = [](QDialog &d, int row) {
        // Each row's Spoiled box is found by an object name carrying its row index, so the first
        // row's is "chkSpoiled(0)".
        return d.findChild<QCheckBox *>(QStringLiteral("chkSpoiled(%1)").arg(row));
    };
    const auto button = [](QDialog &d, const char *name) {
        return d.findChild<QPushButton *>(QLatin1String(name));
    };
    // The "All Printed with marks" case ticks row 1 yet expects an empty list: choosing All
    // Printed discards the marks. Only Reprint gives the ticked rows, and nullopt stands for no
    // answer.
    const struct
    {
        const char *name;
        std::vector<int> marked;
        std::function<void(QDialog &)> answer;
        std::optional<std::vector<qint64>> spoiled;
    } cases[] = {
        { "Enter", {}, [](QDialog &d) { QTest::keyClick(&d, Qt::Key_Return); },
            std::vector<qint64> {} },
        { "All Printed with marks", { 1 }, [&](QDialog &d) { button(d, "cmdAllPrinted")->click(); },
            std::vector<qint64> {} },
        { "Reprint", { 0, 2 }, [&](QDialog &d) { button(d, "cmdReprint")->click(); },
            std::vector<qint64> { 0, 2 } },
        { "Esc", { 1 }, [](QDialog &d) { QTest::keyClick(&d, Qt::Key_Escape); }, std::nullopt },
        { "close box", {}, [](QDialog &d) { d.close(); }, std::nullopt },
    };
    for (const auto &c : cases) {
        const std::unique_ptr<QDialog> dialog = QtPrintedRunQuestion::prepare(rows);
        dialog->show();
        EXPECT_EQ(dialog->windowTitle(), u"Did Every Check Print Correctly?") << c.name;
        const auto *table = dialog->findChild<QTableWidget *>(QStringLiteral("grdChecks"));
        ASSERT_TRUE(table) << c.name;
        EXPECT_EQ(table->rowCount(), 3) << c.name;
        EXPECT_EQ(table->item(1, 0)->text(), u"102") << c.name;
        EXPECT_EQ(table->item(1, 1)->text(), u"Bob") << c.name;
        EXPECT_EQ(table->item(1, 2)->text(), u"$6.00") << c.name;
        EXPECT_EQ(table->item(2, 3)->text(), u"sheet 2, slot 1") << c.name;
        EXPECT_EQ(boxOf(*dialog, 0)->text(), u"Spoiled") << c.name;
        EXPECT_EQ(button(*dialog, "cmdAllPrinted")->text(), u"&All Printed Correctly");
        EXPECT_TRUE(button(*dialog, "cmdAllPrinted")->isDefault());
        EXPECT_EQ(button(*dialog, "cmdReprint")->text(), u"&Reprint Spoiled Checks");
        // Reprint starts disabled in every case, before any box is ticked.
        EXPECT_FALSE(button(*dialog, "cmdReprint")->isEnabled()) << c.name;
        for (const int row : c.marked)
            boxOf(*dialog, row)->setChecked(true);
        EXPECT_EQ(button(*dialog, "cmdReprint")->isEnabled(), !c.marked.empty()) << c.name;
        int result = -1;
        // With no exec() to return a result code, it is taken from the finished signal; -1 remains
        // if the dialog never finishes.
        QObject::connect(dialog.get(), &QDialog::finished, [&](int r) { result = r; });
        c.answer(*dialog);
        // For the Reprint case, rows 0 and 2 ticked give the row indexes {0, 2} as qint64.
        EXPECT_EQ(QtPrintedRunQuestion::answerOf(*dialog, result), c.spoiled) << c.name;
    }
}

} // namespace
