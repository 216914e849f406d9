// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QValidator>

#include <functional>
#include <optional>

class QLineEdit;

namespace Payquill {

// Holds the amount box to the amounts a check is typed with (isTypableAmount) however it is
// edited: by a key, a paste from the keyboard, the menu or the mouse, or a drop. An edit that
// would break the rule is refused whole and the box keeps its text and its undo steps; refused
// is then called once the box shows its text again. A text set by another program (a screen
// reader) is not an edit: the box keeps it, and Enter judges it.
class AmountValidator final : public QValidator
{
public:
    AmountValidator(QLineEdit *box, std::function<void()> refused);

    State validate(QString &input, int &pos) const override;

    // Whether the box's last change brought a digit in, rather than only taking text out.
    bool broughtDigit() const { return m_broughtDigit; }

private:
    void refuse(const QString &text) const;

    QLineEdit *m_box;
    std::function<void()> m_refused;
    mutable QString m_held;
    mutable bool m_broughtDigit = false;
    // The last text refused, until the user is told.
    mutable std::optional<QString> m_refusal;
    bool m_edited = false;
};

} // namespace Payquill
