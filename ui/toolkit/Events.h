// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>

#include <functional>
#include <map>

namespace Payquill {

// Control groups: like controls under one name, told apart by an index that need not be
// consecutive. One handler per event receives the index.
template<class W> class ControlGroup
{
public:
    ControlGroup() = default;
    explicit ControlGroup(std::map<int, W *> members)
        : m_members(std::move(members))
    { }
    W *item(int index) const { return m_members.at(index); }
    W *operator()(int index) const { return item(index); }
    int lBound() const { return m_members.begin()->first; }
    int uBound() const { return m_members.rbegin()->first; }
    auto begin() const { return m_members.begin(); }
    auto end() const { return m_members.end(); }

private:
    std::map<int, W *> m_members;
};

// Click of a button or of a button group member.
template<class W> void onClick(const ControlGroup<W> &group, std::function<void(int)> handler)
{
    for (const auto &[index, button] : group)
        QObject::connect(
            button, &QAbstractButton::clicked, button, [handler, i = index] { handler(i); });
}
void onClick(QAbstractButton *button, std::function<void()> handler);

// Click on a control that is not a button (a picture).
void onMouseClick(QWidget *widget, std::function<void()> handler);
void onDoubleClick(QWidget *widget, std::function<void()> handler);
// GotFocus: the focus moved to the control inside the program (Tab, a click, setFocus), not the
// window merely becoming active again or a popup closing over it.
void onGotFocus(QWidget *widget, std::function<void()> handler);
// KeyPress: the handler gets the character code of a typed key (8 for Backspace, control codes
// for Ctrl with a letter) and sets it to 0 to swallow the key. Keys that type nothing (arrows,
// Delete, Tab, Enter, Esc) do not reach it.
void onKeyPress(QWidget *widget, std::function<void(int &keyAscii)> handler);

} // namespace Payquill
