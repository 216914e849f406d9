// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtDialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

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
                QTest::keyClicks(d.findChild<QLineEdit *>(), "Lost in the mail");
                QTest::keyClick(d.findChild<QLineEdit *>(), Qt::Key_Return);
                return d.result();
            },
            QStringLiteral("Lost in the mail") },
        { "Esc",
            [](QInputDialog &d) {
                QTest::keyClicks(d.findChild<QLineEdit *>(), "typed");
                QTest::keyClick(&d, Qt::Key_Escape);
                return d.result();
            },
            std::nullopt },
        { "close box",
            [](QInputDialog &d) {
                d.close();
                return d.result();
            },
            std::nullopt },
    };
    for (const auto &c : cases) {
        const auto dialog
            = QtTextPrompt::prepare(QStringLiteral("Why?\r\nSay it"), QStringLiteral("Void Check"));
        EXPECT_EQ(dialog->windowTitle(), u"Void Check");
        EXPECT_EQ(dialog->labelText(), u"Why?\nSay it");
        dialog->show();
        const int result = c.answer(*dialog);
        EXPECT_EQ(QtTextPrompt::answerOf(*dialog, result), c.text) << c.name;
        EXPECT_FALSE(dialog->isVisible()) << c.name;
    }
}

TEST(QtFileChooser, AsksForAFileToWriteOfTheKindNamed)
{
    QTemporaryDir folder;
    const QString suggested = folder.filePath(QStringLiteral("Payquill checks.csv"));
    const auto dialog = QtFileChooser::prepare(
        QStringLiteral("Export CSV"), suggested, QStringLiteral("CSV files (*.csv)"));
    EXPECT_EQ(dialog->windowTitle(), u"Export CSV");
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->defaultSuffix(), u"csv");
    EXPECT_EQ(dialog->nameFilters(), QStringList { "CSV files (*.csv)" });
    EXPECT_EQ(QtFileChooser::answerOf(*dialog, QDialog::Rejected), std::nullopt);
    dialog->selectFile(suggested);
    EXPECT_EQ(QtFileChooser::answerOf(*dialog, QDialog::Accepted), suggested);
}

} // namespace
