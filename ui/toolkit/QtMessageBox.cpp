// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtMessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace Payquill {

std::unique_ptr<QMessageBox> QtMessageBox::prepare(
    const QString &text, MsgButtons buttons, const QString &title, MsgIcon icon) const
{
    QMessageBox::StandardButtons shown = QMessageBox::Ok;
    QMessageBox::StandardButton first = QMessageBox::Ok;
    switch (buttons) {
    case MsgButtons::Ok:
        break;
    case MsgButtons::YesNo:
        shown = QMessageBox::Yes | QMessageBox::No;
        first = QMessageBox::Yes;
        break;
    case MsgButtons::OkCancel:
        shown = QMessageBox::Ok | QMessageBox::Cancel;
        break;
    case MsgButtons::RetryCancel:
        shown = QMessageBox::Retry | QMessageBox::Cancel;
        first = QMessageBox::Retry;
        break;
    case MsgButtons::RenumberCancel:
    case MsgButtons::PrintNowLater:
        // A step of its own and the one that takes none, under their own captions.
        shown = QMessageBox::Ok | QMessageBox::Cancel;
        break;
    }
    auto box = std::make_unique<QMessageBox>(
        icon == MsgIcon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon,
        title.isEmpty() ? m_applicationTitle : title,
        QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), shown,
        QApplication::activeWindow());
    box->setTextFormat(Qt::PlainText);
    if (buttons == MsgButtons::RenumberCancel) {
        box->button(QMessageBox::Ok)->setText(QStringLiteral("&Renumber"));
    } else if (buttons == MsgButtons::PrintNowLater) {
        box->button(QMessageBox::Ok)->setText(QStringLiteral("&Print Them Now"));
        box->button(QMessageBox::Cancel)->setText(QStringLiteral("Later"));
    }
    // Esc and the close box press Cancel where there is one: it takes no step.
    if (buttons != MsgButtons::Ok && buttons != MsgButtons::YesNo)
        box->setDefaultButton(first);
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
    const QAbstractButton *clicked = box.clickedButton();
    switch (buttons) {
    case MsgButtons::Ok:
        return MsgAnswer::Ok;
    case MsgButtons::OkCancel:
        return clicked == box.button(QMessageBox::Ok) ? MsgAnswer::Ok : MsgAnswer::Cancel;
    case MsgButtons::RetryCancel:
        return clicked == box.button(QMessageBox::Retry) ? MsgAnswer::Retry : MsgAnswer::Cancel;
    case MsgButtons::RenumberCancel:
        return clicked == box.button(QMessageBox::Ok) ? MsgAnswer::Renumber : MsgAnswer::Cancel;
    case MsgButtons::PrintNowLater:
        return clicked == box.button(QMessageBox::Ok) ? MsgAnswer::PrintNow : MsgAnswer::Later;
    case MsgButtons::YesNo:
        break;
    }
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
