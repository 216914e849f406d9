// SPDX-License-Identifier: GPL-3.0-or-later
#include "StorableText.h"

#include "Application.h"
#include "MessageBox.h"
#include "Screen.h"
#include "Windows1252.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QStringList>

#include <memory>

namespace Payquill {

namespace {

    // Lists the names unstorableCharacterNames gives for the refused text, joined by commas, in a
    // fixed message split by CR LF.
    QString refusal(const QString &text)
    {
        return QStringLiteral(
            "Payquill cannot keep %1 in this box: its files hold only the letters "
            "and signs of the Windows-1252 character set, on one line.\r\n"
            "The box keeps its text as it was.")
            .arg(unstorableCharacterNames(text).join(QStringLiteral(", ")));
    }

} // namespace

void acceptStorableTextOnly(Screen &screen, QLineEdit *box)
{
    // Shared by every copy of the handler, it holds the last storable text, starting with the
    // box's text when connected.
    auto accepted = std::make_shared<QString>(box->text());
    QObject::connect(
        box, &QLineEdit::textChanged, box, [&screen, box, accepted](const QString &text) {
            if (isStorableText(text)) {
                *accepted = text;
                return;
            }
            // Clamped so the cursor stays inside the restored text, which may be shorter than the
            // refused one.
            const int cursor = qMin(box->cursorPosition(), int(accepted->size()));
            {
                // Without blocking, setText would fire textChanged and rerun this handler.
                const QSignalBlocker quiet(box);
                box->setText(*accepted);
                box->setCursorPosition(cursor);
            }
            screen.application().messageBox().show(
                refusal(text), MsgButtons::Ok, {}, MsgIcon::Warning);
        });
}

} // namespace Payquill
