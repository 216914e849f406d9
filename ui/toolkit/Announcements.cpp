// SPDX-License-Identifier: GPL-3.0-or-later
#include "Announcements.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QString>
#include <QWidget>

namespace Payquill {

namespace {

    // Set while the control holds an announcement instead of its own description.
    constexpr const char *Announced = "announced";

    // Gives the control its own description back once the focus leaves it for another control
    // (not when a message box or a popup takes it for a moment).
    class ForgetOnLeaving : public QObject
    {
    public:
        ForgetOnLeaving(QWidget *control, QString own)
            : QObject(control)
            , m_own(std::move(own))
        {
            control->installEventFilter(this);
            control->setProperty(Announced, true);
        }
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() != QEvent::FocusOut)
                return false;
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
                return false;
            static_cast<QWidget *>(watched)->setAccessibleDescription(m_own);
            watched->removeEventFilter(this);
            watched->setProperty(Announced, false);
            deleteLater();
            return false;
        }

    private:
        QString m_own;
    };

    void tellDescriptionChanged(QWidget *control)
    {
        QAccessibleEvent event(control, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }

} // namespace

void describe(QWidget *control, const QString &text)
{
    control->setAccessibleDescription(text);
    tellDescriptionChanged(control);
}

void announce(QWidget *control, const QString &text)
{
    if (!control->property(Announced).toBool())
        new ForgetOnLeaving(control, control->accessibleDescription());
    describe(control, text);
}

} // namespace Payquill
