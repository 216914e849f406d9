// SPDX-License-Identifier: GPL-3.0-or-later
#include "AmountValidator.h"

#include "MoneyConverter.h"

#include <QLineEdit>

#include <algorithm>
#include <utility>

namespace Payquill {

namespace {

    // The text that an edit from before to after put in: what lies between the parts the two
    // share at their start and at their end.
    QStringView inserted(QStringView before, QStringView after)
    {
        qsizetype start = 0;
        while (start < before.size() && start < after.size() && before[start] == after[start])
            ++start;
        qsizetype end = 0;
        while (end < before.size() - start && end < after.size() - start
            && before[before.size() - 1 - end] == after[after.size() - 1 - end])
            ++end;
        return after.mid(start, after.size() - start - end);
    }

    bool hasDigit(QStringView text)
    {
        return std::any_of(
            text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    }

} // namespace

AmountValidator::AmountValidator(QLineEdit *box, std::function<void()> refused)
    : QValidator(box)
    , m_box(box)
    , m_refused(std::move(refused))
    , m_held(box->text())
{
    box->setValidator(this);
    // A text set from outside changes the box without an edit (when there is an edit, textEdited
    // comes first): a refusal of it did not stand, so there is nothing to tell.
    connect(box, &QLineEdit::textEdited, this, [this] { m_edited = true; });
    connect(box, &QLineEdit::textChanged, this, [this] {
        if (!std::exchange(m_edited, false))
            m_refusal.reset();
    });
}

QValidator::State AmountValidator::validate(QString &input, int &) const
{
    if (!isTypableAmount(input)) {
        refuse(input);
        return Invalid;
    }
    m_broughtDigit = hasDigit(inserted(m_held, input));
    m_held = input;
    return Acceptable;
}

void AmountValidator::refuse(const QString &text) const
{
    const bool told = m_refusal.has_value();
    m_refusal = text;
    if (told)
        return;
    // Told once the box has undone the edit, not while it still shows it. The box keeps a text
    // set from outside (or put back there by another rule) whatever this rule says: that is no
    // refusal.
    QMetaObject::invokeMethod(
        m_box,
        [this] {
            const std::optional<QString> refused = std::exchange(m_refusal, std::nullopt);
            if (refused && m_box->text() != *refused)
                m_refused();
        },
        Qt::QueuedConnection);
}

} // namespace Payquill
