// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ProgramInfo.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Payquill {

class MessageBoxService;
class Screen;

// The application object: the program's identity, its folder, whether another copy runs, the
// collection of loaded screens, and end().
class Application
{
public:
    using ScreenFactory = std::function<Screen *()>;

    // path: the application folder, no trailing separator. end: what ending the program means
    // here (quitting the event loop for real, a note in tests).
    Application(
        QString path, bool prevInstance, MessageBoxService &messageBox, std::function<void()> end);
    ~Application();
    Application(const Application &) = delete;
    Application &operator=(const Application &) = delete;

    QString title() const { return QString::fromLatin1(ProgramInfo::Title); }
    const QString &path() const { return m_path; }
    bool prevInstance() const { return m_prevInstance; }
    MessageBoxService &messageBox() const { return m_messageBox; }
    static constexpr int Major = ProgramInfo::Major;
    static constexpr int Minor = ProgramInfo::Minor;
    static constexpr int Revision = ProgramInfo::Revision;

    // Screens by name, each made by its factory when it is first used or used again after an
    // unload. The factory creates the screen; screen() loads it.
    void registerScreen(const QString &name, ScreenFactory factory);
    Screen &screen(const QString &name);
    template<class T> T &screen(const QString &name) { return dynamic_cast<T &>(screen(name)); }
    bool isLoaded(const QString &name) const;

    // Loaded screens in the order they were loaded.
    int count() const { return int(m_loaded.size()); }
    Screen &item(int index) const { return *m_loaded.at(size_t(index)); }

    // Ends the program at once. The caller returns straight away; with every screen gone no
    // further event reaches the program.
    void end();
    bool hasEnded() const { return m_ended; }

    // The screen that was last shown and is still visible: the one Activate was raised for.
    Screen *activeScreen() const { return m_active; }

private:
    friend class Screen;
    void screenUnloaded(Screen *screen);
    void screenShown(Screen *screen, bool &becameActive);
    void screenHidden(Screen *screen);

    QString m_path;
    bool m_prevInstance;
    MessageBoxService &m_messageBox;
    std::function<void()> m_end;
    bool m_ended = false;
    std::map<QString, ScreenFactory> m_factories;
    std::vector<Screen *> m_loaded;
    Screen *m_active = nullptr;
};

} // namespace Payquill
