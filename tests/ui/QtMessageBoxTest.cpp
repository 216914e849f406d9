// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtMessageBox.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace Payquill;

namespace {

// One way of closing a Yes/No question, paired with the answer answerOf must give for it.
struct Closing
{
    const char *name;
    std::function<void(QMessageBox &)> close;
    MsgAnswer answer;
};

// The real box, shown without its modal loop so the test can act as the user. Esc and the close
// box must not read as No: No is the answer that deletes entered checks.
TEST(QtMessageBox, AQuestionClosedWithoutAnAnswerIsNeitherYesNorNo)
{
    // Enter maps to Yes because Yes is the default button, as ShowsTwoButtonsAndItsTitle checks;
    // Esc and the close box map to Closed.
    const Closing cases[] = {
        { "Esc", [](QMessageBox &b) { QTest::keyClick(&b, Qt::Key_Escape); }, MsgAnswer::Closed },
        { "CloseBox", [](QMessageBox &b) { b.close(); }, MsgAnswer::Closed },
        { "EnterTakesYes", [](QMessageBox &b) { QTest::keyClick(&b, Qt::Key_Return); },
            MsgAnswer::Yes },
        { "Yes", [](QMessageBox &b) { b.button(QMessageBox::Yes)->click(); }, MsgAnswer::Yes },
        { "No", [](QMessageBox &b) { b.button(QMessageBox::No)->click(); }, MsgAnswer::No },
    };
    // The name given here becomes the window title of a box prepared with an empty title, as
    // ShowsTwoButtonsAndItsTitle shows.
    QtMessageBox service(QStringLiteral("Payquill"));
    for (const Closing &c : cases) {
        // A new box is prepared for every case, so one closing cannot affect the next.
        const auto box = service.prepare(QStringLiteral("Checks remain Unprinted"),
            MsgButtons::YesNo, QStringLiteral("Checks are NOT Printed"), MsgIcon::None);
        box->show();
        c.close(*box);
        // With no exec() return value, answerOf works out the answer from the box itself and the
        // button set it was prepared with.
        EXPECT_EQ(QtMessageBox::answerOf(*box, MsgButtons::YesNo), c.answer) << c.name;
        EXPECT_FALSE(box->isVisible()) << c.name;
    }
}

// Like Closing, but the button set varies from case to case.
struct CancelClosing
{
    const char *name;
    MsgButtons buttons;
    std::function<void(QMessageBox &)> close;
    MsgAnswer answer;
};

// A box with Cancel, dismissed, answers Cancel, which takes no step; Enter takes the first
// button, which goes on.
TEST(QtMessageBox, ABoxWithCancelAnswersCancelWhenDismissed)
{
    // click builds an action that presses one standard button, and key builds one that sends a
    // single key to the box.
    const auto click = [](QMessageBox::StandardButton which) {
        return [which](QMessageBox &b) { b.button(which)->click(); };
    };
    const auto key = [](Qt::Key k) { return [k](QMessageBox &b) { QTest::keyClick(&b, k); }; };
    // RenumberCancel and PrintNowLater use the Ok and Cancel standard buttons for their own
    // captions, so "PrintNowLater Later" clicks Cancel, and Esc or the close box there answers
    // Later rather than Cancel.
    const CancelClosing cases[] = {
        { "OkCancel Esc", MsgButtons::OkCancel, key(Qt::Key_Escape), MsgAnswer::Cancel },
        { "OkCancel close box", MsgButtons::OkCancel, [](QMessageBox &b) { b.close(); },
            MsgAnswer::Cancel },
        { "OkCancel Enter", MsgButtons::OkCancel, key(Qt::Key_Return), MsgAnswer::Ok },
        { "OkCancel Ok", MsgButtons::OkCancel, click(QMessageBox::Ok), MsgAnswer::Ok },
        { "OkCancel Cancel", MsgButtons::OkCancel, click(QMessageBox::Cancel), MsgAnswer::Cancel },
        { "RetryCancel Esc", MsgButtons::RetryCancel, key(Qt::Key_Escape), MsgAnswer::Cancel },
        { "RetryCancel Enter", MsgButtons::RetryCancel, key(Qt::Key_Return), MsgAnswer::Retry },
        { "RetryCancel Retry", MsgButtons::RetryCancel, click(QMessageBox::Retry),
            MsgAnswer::Retry },
        { "RetryCancel Cancel", MsgButtons::RetryCancel, click(QMessageBox::Cancel),
            MsgAnswer::Cancel },
        { "RenumberCancel Esc", MsgButtons::RenumberCancel, key(Qt::Key_Escape),
            MsgAnswer::Cancel },
        { "RenumberCancel Enter", MsgButtons::RenumberCancel, key(Qt::Key_Return),
            MsgAnswer::Renumber },
        { "RenumberCancel Cancel", MsgButtons::RenumberCancel, click(QMessageBox::Cancel),
            MsgAnswer::Cancel },
        { "PrintNowLater Esc", MsgButtons::PrintNowLater, key(Qt::Key_Escape), MsgAnswer::Later },
        { "PrintNowLater close box", MsgButtons::PrintNowLater, [](QMessageBox &b) { b.close(); },
            MsgAnswer::Later },
        { "PrintNowLater Enter", MsgButtons::PrintNowLater, key(Qt::Key_Return),
            MsgAnswer::PrintNow },
        { "PrintNowLater Later", MsgButtons::PrintNowLater, click(QMessageBox::Cancel),
            MsgAnswer::Later },
    };
    QtMessageBox service(QStringLiteral("Payquill"));
    for (const CancelClosing &c : cases) {
        const auto box = service.prepare(QStringLiteral("The journal is in use"), c.buttons,
            QStringLiteral("Journal"), MsgIcon::Warning);
        box->show();
        int visibleButtons = 0;
        // Only buttons actually shown are counted; each of the four button sets must show exactly
        // two.
        for (const QAbstractButton *b : box->buttons())
            visibleButtons += b->isVisible() ? 1 : 0;
        EXPECT_EQ(visibleButtons, 2) << c.name;
        c.close(*box);
        EXPECT_EQ(QtMessageBox::answerOf(*box, c.buttons), c.answer) << c.name;
        EXPECT_FALSE(box->isVisible()) << c.name;
    }
}

TEST(QtMessageBox, ShowsTwoButtonsAndItsTitle)
{
    QtMessageBox service(QStringLiteral("Payquill"));
    const auto question
        = service.prepare(QStringLiteral("a\r\nb"), MsgButtons::YesNo, {}, MsgIcon::None);
    question->show();
    int visibleButtons = 0;
    for (const QAbstractButton *b : question->buttons())
        visibleButtons += b->isVisible() ? 1 : 0;
    EXPECT_EQ(visibleButtons, 2);
    EXPECT_EQ(question->windowTitle(), u"Payquill");
    EXPECT_EQ(question->text(), u"a\nb");
    // Yes being the default is why Enter answers Yes in the first test.
    EXPECT_EQ(question->defaultButton(), question->button(QMessageBox::Yes));
}

// The two boxes of buttons of their own show their captions, the step first.
TEST(QtMessageBox, ButtonsOfTheirOwnShowTheirCaptions)
{
    const struct
    {
        // step is the caption of the button that takes the action, on the Ok standard button, with
        // "&" marking its Alt access key; noStep is the caption on Cancel.
        MsgButtons buttons;
        const char *step;
        const char *noStep;
    } cases[] = {
        { MsgButtons::RenumberCancel, "&Renumber", "Cancel" },
        { MsgButtons::PrintNowLater, "&Print Them Now", "Later" },
    };
    QtMessageBox service(QStringLiteral("Payquill"));
    for (const auto &c : cases) {
        const auto box = service.prepare(QStringLiteral("text"), c.buttons, {}, MsgIcon::None);
        EXPECT_EQ(box->button(QMessageBox::Ok)->text(), QLatin1String(c.step)) << c.step;
        EXPECT_EQ(box->button(QMessageBox::Cancel)->text(), QLatin1String(c.noStep)) << c.step;
        // The step button is the default, so Enter goes on rather than cancelling.
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Ok)) << c.step;
    }
}

} // namespace
