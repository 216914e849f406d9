// SPDX-License-Identifier: GPL-3.0-or-later
#include "Application.h"

#include "Screen.h"

#include <algorithm>

namespace Payquill {

Application::Application(
    QString path, bool prevInstance, MessageBoxService &messageBox, std::function<void()> end)
    : m_path(std::move(path))
    , m_prevInstance(prevInstance)
    , m_messageBox(messageBox)
    , m_end(std::move(end))
{
    // Drops trailing slashes and backslashes but keeps at least one character, e.g. a path ending
    // in two separators loses both, while a lone separator stays.
    while (m_path.size() > 1 && (m_path.endsWith(u'/') || m_path.endsWith(u'\\')))
        m_path.chop(1);
}

// The list is taken out of m_loaded first, so m_loaded is already empty while the screens are
// deleted.
Application::~Application()
{
    // Screens still loaded when the object goes (a test that did not end the program) are
    // destroyed without raising events.
    for (Screen *screen : std::exchange(m_loaded, {}))
        delete screen;
}

void Application::registerScreen(const QString &name, ScreenFactory factory)
{
    // A second registration under the same name replaces the first factory.
    m_factories[name] = std::move(factory);
}

bool Application::isLoaded(const QString &name) const
{
    return std::any_of(
        m_loaded.begin(), m_loaded.end(), [&](const Screen *s) { return s->name() == name; });
}

Screen &Application::screen(const QString &name)
{
    for (Screen *s : m_loaded) {
        if (s->name() == name)
            return *s;
    }
    Screen *created = m_factories.at(name)();
    // Listed before load(), so isLoaded and screen() find it during its own loading instead of
    // making a second one.
    m_loaded.push_back(created);
    created->load();
    return *created;
}

void Application::end()
{
    m_ended = true;
    if (m_end)
        m_end();
}

void Application::screenUnloaded(Screen *screen)
{
    std::erase(m_loaded, screen);
    if (m_active == screen)
        m_active = nullptr;
}

void Application::screenShown(Screen *screen, bool &becameActive)
{
    // True only when another screen, or none, was active; showing the active screen again gives
    // false.
    becameActive = m_active != screen;
    m_active = screen;
}

void Application::screenHidden(Screen *screen)
{
    if (m_active == screen)
        m_active = nullptr;
}

} // namespace Payquill
