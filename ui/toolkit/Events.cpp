// SPDX-License-Identifier: GPL-3.0-or-later
#include "Events.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace Payquill {

namespace {

    class Filter : public QObject
    {
    public:
        // The filter is parented to the watched object, so it is deleted with it and never
        // outlives the widget.
        Filter(QObject *watched, std::function<bool(QEvent *)> handle)
            : QObject(watched)
            , m_handle(std::move(handle))
        {
            watched->installEventFilter(this);
        }
        // Returning true stops the event from reaching the widget.
        bool eventFilter(QObject *, QEvent *event) override { return m_handle(event); }

    private:
        std::function<bool(QEvent *)> m_handle;
    };

    // Maps a key press to a character code, or 0 for keys that type nothing. For example, Ctrl+C
    // gives Qt::Key_C - Qt::Key_A + 1 = 3.
    int characterCode(const QKeyEvent *key)
    {
        if (key->key() == Qt::Key_Backspace)
            return 8;
        if ((key->modifiers() & Qt::ControlModifier) && key->key() >= Qt::Key_A
            && key->key() <= Qt::Key_Z)
            return key->key() - Qt::Key_A + 1;
        const QString text = key->text();
        // Text of more than one character, or a non-printable one, counts as nothing typed.
        if (text.size() != 1 || !text[0].isPrint())
            return 0;
        return text[0].unicode();
    }

} // namespace

void onClick(QAbstractButton *button, std::function<void()> handler)
{
    // The button is the connection's context, so the handler is dropped when the button is
    // destroyed.
    QObject::connect(button, &QAbstractButton::clicked, button, std::move(handler));
}

void onMouseClick(QWidget *widget, std::function<void()> handler)
{
    new Filter(widget, [widget, handler = std::move(handler)](QEvent *e) {
        if (e->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(e);
            // A release outside the widget, after the press was dragged off it, does not count as
            // a click.
            if (mouse->button() == Qt::LeftButton
                && widget->rect().contains(mouse->position().toPoint())) {
                handler();
                // The handled release is swallowed.
                return true;
            }
        }
        return false;
    });
}

void onDoubleClick(QWidget *widget, std::function<void()> handler)
{
    new Filter(widget, [handler = std::move(handler)](QEvent *e) {
        if (e->type() == QEvent::MouseButtonDblClick) {
            handler();
            // Swallowed: the widget itself does not see the double click.
            return true;
        }
        return false;
    });
}

void onGotFocus(QWidget *widget, std::function<void()> handler)
{
    new Filter(widget, [handler = std::move(handler)](QEvent *e) {
        if (e->type() != QEvent::FocusIn)
            return false;
        // The focus coming back with the window (from another program, or after a popup such as
        // a context menu) has not moved: the user has not come to this control anew.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(e)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            handler();
        // Never swallowed, so the widget still takes the focus.
        return false;
    });
}

void onKeyPress(QWidget *widget, std::function<void(int &)> handler)
{
    new Filter(widget, [handler = std::move(handler)](QEvent *e) {
        if (e->type() != QEvent::KeyPress)
            return false;
        int code = characterCode(static_cast<QKeyEvent *>(e));
        // Keys with no code go on to the widget untouched.
        if (code == 0)
            return false;
        handler(code);
        // Only a code set to 0 swallows the key. Any other value the handler sets is dropped, and
        // the original key reaches the widget.
        return code == 0;
    });
}

} // namespace Payquill
