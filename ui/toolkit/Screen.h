// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>

#include <functional>
#include <type_traits>

class QPushButton;

namespace Payquill {

class Application;
struct Services;

// How a screen came to be unloaded: closed by the user from its close box or control menu, or
// unloaded by the program.
enum class UnloadMode { FormControlMenu = 0, FormCode = 1 };

// One screen of the program. Load creates it hidden with its designed values and raises Load;
// showScreen makes it visible and, when it becomes the active screen, raises Activate;
// hideScreen keeps its values; unload raises QueryUnload and destroys it. A modal box closing
// over a screen raises nothing, since Activate comes only from showScreen. A screen's controls
// come from its Qt Designer form, finished by finishForm.
class Screen : public QMainWindow
{
    Q_OBJECT

public:
    Screen(Services &services, QString name);
    ~Screen() override;

    const QString &name() const { return m_name; }
    Application &application() const { return m_app; }

    // Not show() and hide(): these do more, and QWidget's own stay as they are.
    void showScreen();
    void hideScreen();
    void unload();
    void refresh();
    QString caption() const { return windowTitle(); }
    void setCaption(const QString &caption) { setWindowTitle(caption); }

    // Wraps an event handler: a failure shows one clear message box and the program goes on.
    template<class F> auto handler(F f)
    {
        return [this, f](auto &&...args) {
            guard([&] {
                // Signals may pass more than the handler wants (a menu's "checked").
                if constexpr (std::is_invocable_v<F, decltype(args)...>)
                    f(args...);
                else
                    f();
            });
        };
    }
    void guard(const std::function<void()> &work);
    // A warning in a message box over the screen.
    void warn(const QString &text) const;

    // Return presses the default button and Esc the cancel button: the screen's, or else the
    // shown one its form marks "default" (Qt's own property) or "cancel", one in each frame.
    void setDefaultButton(QPushButton *button) { m_defaultButton = button; }
    void setCancelButton(QPushButton *button) { m_cancelButton = button; }
    static constexpr const char *CancelButton = "cancel";

    // Puts the focus on the first control of the frame in the tab order, as a shown frame has it.
    void focusFirstIn(QWidget *frame);

protected:
    virtual void loadEvent() { }
    virtual void activateEvent() { }
    // Closing a screen from its close box ends the program; an unload by the program does not.
    virtual void queryUnloadEvent(bool &cancel, UnloadMode mode);

    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    // What the screen uses of the desktop and of the other screens.
    Services &m_services;

private:
    friend class Application;
    void load();
    void focusFirstControl();
    void destroyScreen();
    QPushButton *shownButton(bool wanted(const QPushButton *)) const;

    Application &m_app;
    QString m_name;
    QPushButton *m_defaultButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    bool m_shownBefore = false;
    bool m_unloaded = false;
};

} // namespace Payquill
