// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/toolkit/QtMessageBox.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace Payquill;

namespace {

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
    const Closing cases[] = {
        { "Esc", [](QMessageBox &b) { QTest::keyClick(&b, Qt::Key_Escape); }, MsgAnswer::Closed },
        { "CloseBox", [](QMessageBox &b) { b.close(); }, MsgAnswer::Closed },
        { "EnterTakesYes", [](QMessageBox &b) { QTest::keyClick(&b, Qt::Key_Return); },
            MsgAnswer::Yes },
        { "Yes", [](QMessageBox &b) { b.button(QMessageBox::Yes)->click(); }, MsgAnswer::Yes },
        { "No", [](QMessageBox &b) { b.button(QMessageBox::No)->click(); }, MsgAnswer::No },
    };
    QtMessageBox service(QStringLiteral("Payquill"));
    for (const Closing &c : cases) {
        const auto box = service.prepare(QStringLiteral("Checks remain Unprinted"),
            MsgButtons::YesNo, QStringLiteral("Checks are NOT Printed"), MsgIcon::None);
        box->show();
        c.close(*box);
        EXPECT_EQ(QtMessageBox::answerOf(*box, MsgButtons::YesNo), c.answer) << c.name;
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
    EXPECT_EQ(question->defaultButton(), question->button(QMessageBox::Yes));
}

} // namespace
