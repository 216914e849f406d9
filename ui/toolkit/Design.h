// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>
#include <Qt>

#include <map>
#include <span>
#include <utility>
#include <vector>

class QAction;
class QDialog;
class QLabel;
class QWidget;
class QListWidget;

namespace Payquill {

class Screen;

// Screen positions are designed in twips, 1/1440 inch, at 15 twips a pixel.
constexpr int twips(int t)
{
    return (t + 7) / 15;
}

enum class Kind {
    Label,
    TextBox, // one line; several lines with MultiLine
    ComboBox, // with editable text
    ListBox, // single selection, entries in the order added
    Frame,
    Button,
    Option,
    Image, // the picture stretched to the control
    Picture, // the picture at its own size
    Shape, // rectangle outline
    Line, // height is the line's thickness
    SpinBox, // a number with two decimals, stepped with the arrow keys
    Table, // rows and columns of a model, whole rows selected one at a time, read only
    DateBox, // a date, typed or picked from a calendar
};

enum Style : unsigned {
    Hidden = 1u << 0,
    Disabled = 1u << 1,
    RightAligned = 1u << 2,
    AutoSize = 1u << 3, // the label fits its text
    WordWrap = 1u << 4, // a label sized to its text grows downwards instead of across
    ReadOnly = 1u << 5,
    MultiLine = 1u << 6,
    Masked = 1u << 7, // shows one "*" for each character
    NoBorder = 1u << 8,
    Selected = 1u << 9, // an option chosen at design
    HighlightText = 1u << 10, // text in the system highlight colour
    ButtonFace = 1u << 11, // background in the system button-face colour
};

struct FontDesign
{
    const char *family = nullptr; // nullptr: the screen's default font
    double points = 0;
    bool bold = false;
    bool italic = false;
};

inline constexpr int NoIndex = -1; // a control of its own, not a member of a group
inline constexpr int NoTab = -1; // not reached with Tab

// Where a control stands, in twips; inside a frame, relative to the frame.
struct Place
{
    int left = 0, top = 0, width = 0, height = 0;
};

// What only a few controls have.
struct ControlExtras
{
    int maxLength = 0; // text boxes: the most characters the box accepts
    const char *buddy = nullptr; // the box this label names (and its access key leads to), for
                                 // screen readers
    const char *accessibleName = nullptr;
    const char *picture = nullptr; // resource path of an Image or Picture
    QRgb color = 0; // text or line colour; 0 keeps the default
};

// One designed control: a row of a screen's design table.
struct ControlDesign
{
    const char *name;
    int index; // member of a control group when 0 or more
    Kind kind;
    const char *in; // the frame holding it; nullptr for the screen
    const char *text; // caption or text, UTF-8
    Place place;
    int tab;
    const char *tip;
    FontDesign font;
    unsigned style;
    ControlExtras extras = {};
};

// One entry of a screen's menu bar: a menu of the bar (in is nullptr) or an item of one.
struct MenuDesign
{
    const char *name;
    const char *text;
    const char *in;
};

// A whole screen: its caption, window kind, the size of its client area in twips, its controls
// and its menu bar.
struct ScreenDesign
{
    const char *caption;
    int width;
    int height;
    Qt::WindowFlags flags; // empty for a plain window
    std::span<const ControlDesign> controls;
    std::span<const MenuDesign> menus = {};
};

// The screen's default font.
inline constexpr FontDesign DefaultFont { "MS Sans Serif", 8.25 };
inline constexpr FontDesign BoldFont { "MS Sans Serif", 8.25, true };

// The widgets and menu items a design was built into, by name and group index.
class Controls
{
public:
    QWidget *widget(const char *name, int index = NoIndex) const;
    template<class W> W *get(const char *name, int index = NoIndex) const
    {
        return static_cast<W *>(widget(name, index));
    }
    QAction *action(const char *name) const { return m_actions.at(QString::fromUtf8(name)); }
    // Members of a control group, by index.
    template<class W> std::map<int, W *> group(const char *name) const
    {
        std::map<int, W *> members;
        for (const auto &[key, w] : m_widgets) {
            if (key.first == name && key.second >= 0)
                members.emplace(key.second, static_cast<W *>(w));
        }
        return members;
    }

private:
    friend Controls buildDesign(Screen &, const ScreenDesign &);
    friend Controls buildDesign(QDialog &, const ScreenDesign &);
    // Creates the controls in the client area; the ones reached with Tab, in tab order.
    std::vector<QWidget *> build(QWidget *client, std::span<const ControlDesign> controls);
    std::map<std::pair<QString, int>, QWidget *> m_widgets;
    std::map<QString, QAction *> m_actions;
};

// Gives the screen its designed caption, icon, window kind and client size, creates its menu bar
// and its controls in the designed places, and sets its tab order. Frames must come before the
// controls they hold.
Controls buildDesign(Screen &screen, const ScreenDesign &design);
// The same for a modal dialog: its caption, window kind, fixed client size, controls and tab
// order. Enter presses its default button and Esc closes it, as dialogs do.
Controls buildDesign(QDialog &dialog, const ScreenDesign &design);

// A label's caption. A label designed to fit its text is resized to it; a right-aligned one keeps
// its right edge.
void setLabelCaption(QLabel *label, const QString &caption);

// A list box's Text: the selected entry's text, empty when none is selected. Setting it selects
// the entry with that text, or none when no entry has it.
QString listText(const QListWidget *list);
void setListText(QListWidget *list, const QString &text);

} // namespace Payquill
