// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtMessageBox.h"

#include <QApplication>
#include <QMessageBox>

MsgAnswer QtMessageBox::show(
    const QString &text, MsgButtons buttons, const QString &title, MsgIcon icon)
{
    QMessageBox box(icon == MsgIcon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon,
        title.isEmpty() ? m_applicationTitle : title,
        QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
        buttons == MsgButtons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
        QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    if (buttons == MsgButtons::YesNo)
        box.setDefaultButton(QMessageBox::Yes);
    const int answer = box.exec();
    if (buttons == MsgButtons::Ok)
        return MsgAnswer::Ok;
    return answer == QMessageBox::Yes ? MsgAnswer::Yes : MsgAnswer::No;
}
