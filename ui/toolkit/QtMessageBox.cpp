// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtMessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace Payquill {

std::unique_ptr<QMessageBox> QtMessageBox::prepare(
    const QString &text, MsgButtons buttons, const QString &title, MsgIcon icon) const
{
    auto box = std::make_unique<QMessageBox>(
        icon == MsgIcon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon,
        title.isEmpty() ? m_applicationTitle : title,
        QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
        buttons == MsgButtons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
        QApplication::activeWindow());
    box->setTextFormat(Qt::PlainText);
    if (buttons == MsgButtons::YesNo) {
        box->setDefaultButton(QMessageBox::Yes);
        // Left to itself, QMessageBox lets Esc and the close box press No. They must answer
        // nothing: a hidden button takes them, so the caller can tell them from a real No.
        QPushButton *dismiss = box->addButton(QMessageBox::Cancel);
        dismiss->hide();
        box->setEscapeButton(dismiss);
    }
    return box;
}

MsgAnswer QtMessageBox::answerOf(const QMessageBox &box, MsgButtons buttons)
{
    if (buttons == MsgButtons::Ok)
        return MsgAnswer::Ok;
    const QAbstractButton *clicked = box.clickedButton();
    if (clicked == box.button(QMessageBox::Yes))
        return MsgAnswer::Yes;
    if (clicked == box.button(QMessageBox::No))
        return MsgAnswer::No;
    return MsgAnswer::Closed;
}

MsgAnswer QtMessageBox::show(
    const QString &text, MsgButtons buttons, const QString &title, MsgIcon icon)
{
    const std::unique_ptr<QMessageBox> box = prepare(text, buttons, title, icon);
    box->exec();
    return answerOf(*box, buttons);
}

} // namespace Payquill
