// SPDX-License-Identifier: GPL-3.0-or-later
#include "Screen.h"

#include "Application.h"
#include "Services.h"
#include "Warnings.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

namespace Payquill {

Screen::Screen(Services &services, QString name)
    : m_services(services)
    , m_app(services.app)
    , m_name(std::move(name))
{
    setObjectName(m_name);
}

Screen::~Screen() = default;

void Screen::load()
{
    loadEvent();
}

void Screen::showScreen()
{
    if (m_unloaded)
        return;
    if (!m_shownBefore) {
        m_shownBefore = true;
        adjustSize();
        setFixedSize(size());
        if (const QScreen *s = QGuiApplication::primaryScreen())
            move(s->availableGeometry().center() - rect().center());
    }
    const bool wasHidden = !isVisible();
    setVisible(true);
    raise();
    activateWindow();
    if (wasHidden)
        focusFirstControl();
    bool becameActive = false;
    m_app.screenShown(this, becameActive);
    if (becameActive)
        activateEvent();
}

void Screen::guard(const std::function<void()> &work)
{
    Payquill::guard(m_app.messageBox(), work);
}

void Screen::warn(const QString &text) const
{
    Payquill::warn(m_app.messageBox(), text);
}

void Screen::hideScreen()
{
    setVisible(false);
    m_app.screenHidden(this);
}

void Screen::refresh()
{
    repaint();
    // Let the window system map and draw the window now, before the caller goes on.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Screen::unload()
{
    if (m_unloaded)
        return;
    bool cancel = false;
    queryUnloadEvent(cancel, UnloadMode::FormCode);
    if (!cancel && !m_unloaded)
        destroyScreen();
}

void Screen::destroyScreen()
{
    m_unloaded = true;
    setVisible(false);
    m_app.screenUnloaded(this);
    // The screen may be unloading itself from one of its own handlers.
    deleteLater();
}

void Screen::queryUnloadEvent(bool &, UnloadMode mode)
{
    if (mode == UnloadMode::FormControlMenu)
        m_services.endProgram();
}

void Screen::closeEvent(QCloseEvent *event)
{
    // The window goes only through an unload, never behind the program's back.
    event->ignore();
    if (m_unloaded)
        return;
    bool cancel = false;
    queryUnloadEvent(cancel, UnloadMode::FormControlMenu);
    if (!cancel && !m_unloaded)
        destroyScreen();
}

QPushButton *Screen::shownButton(bool wanted(const QPushButton *)) const
{
    for (QPushButton *button : findChildren<QPushButton *>()) {
        if (button->window() == this && button->isVisible() && button->isEnabled()
            && wanted(button))
            return button;
    }
    return nullptr;
}

void Screen::keyPressEvent(QKeyEvent *event)
{
    const auto usable = [](QPushButton *b) { return b && b->isVisible() && b->isEnabled(); };
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A focused button takes Enter itself, as on the desktop; else the default button, the
        // screen's or the one its form marks default in the frame that shows.
        if (auto *focused = qobject_cast<QPushButton *>(focusWidget()); usable(focused)) {
            focused->click();
            return;
        }
        if (usable(m_defaultButton)) {
            m_defaultButton->click();
            return;
        }
        if (QPushButton *button
            = shownButton([](const QPushButton *b) { return b->isDefault(); })) {
            button->click();
            return;
        }
        break;
    case Qt::Key_Escape:
        if (usable(m_cancelButton)) {
            m_cancelButton->click();
            return;
        }
        if (QPushButton *button = shownButton(
                [](const QPushButton *b) { return b->property(CancelButton).toBool(); })) {
            button->click();
            return;
        }
        break;
    default:
        break;
    }
    QMainWindow::keyPressEvent(event);
}

void Screen::focusFirstIn(QWidget *frame)
{
    for (QWidget *w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
        if (frame->isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled()
            && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void Screen::focusFirstControl()
{
    if (QWidget *current = focusWidget();
        current && current->isVisibleTo(this) && current->isEnabled())
        return;
    // The first that can take it in the window's focus chain, which follows the form's tab order.
    for (QWidget *w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
        if (w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

} // namespace Payquill
