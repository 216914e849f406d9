// SPDX-License-Identifier: GPL-3.0-or-later
#include "Design.h"

#include "Artwork.h"
#include "Screen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <algorithm>

namespace Payquill {

namespace {

    // Dynamic property set on each label by create and read back by setLabelCaption to decide
    // whether a new caption resizes the label.
    constexpr const char *AutoSizeProperty = "payquillAutoSize";

    // The installed face that stands for a designed one: itself, or the first of its
    // substitutes the desktop has. Asked for a face it lacks, Qt asks fontconfig for fallbacks
    // each time it loads a font, which is most of what showing the first screen costs.
    QString installedFamily(const char *designed)
    {
        // Caches the choice for each designed name. It is keyed by the pointer, not the text, so
        // the same text at another address is looked up again.
        static QHash<const char *, QString> known;
        if (const auto found = known.constFind(designed); found != known.cend())
            return *found;
        // The families as installed; hasFamily would ask fontconfig to resolve each name.
        static const QStringList installed = QFontDatabase::families();
        const QString family = QString::fromUtf8(designed);
        QString chosen = family;
        // The designed face is tried first, then its substitutes in their registered order. When
        // none is installed, the designed name itself is kept.
        for (const QString &candidate : QStringList { family } + QFont::substitutes(family)) {
            if (installed.contains(candidate, Qt::CaseInsensitive)) {
                chosen = candidate;
                break;
            }
        }
        known.insert(designed, chosen);
        return chosen;
    }

    QFont fontOf(const FontDesign &design)
    {
        // A design without a family takes the whole default, points and weight included, so its
        // own points are ignored.
        const FontDesign &d = design.family ? design : DefaultFont;
        QFont font(installedFamily(d.family));
        font.setPointSizeF(d.points);
        // Set every attribute, so nothing is inherited from a bold frame caption.
        font.setBold(d.bold);
        font.setItalic(d.italic);
        font.setUnderline(false);
        return font;
    }

    // Makes the Qt widget for one design row from its kind and style bits. Controls::build applies
    // place, font, colours and names afterwards.
    QWidget *create(const ControlDesign &c, QWidget *parent, const QString &text)
    {
        switch (c.kind) {
        case Kind::Label: {
            auto *label = new QLabel(text, parent);
            label->setTextFormat(Qt::PlainText); // a payee is shown as typed, never as markup
            // Labels wrap their words unless they are sized to their text.
            label->setWordWrap(!(c.style & AutoSize) || (c.style & WordWrap));
            label->setAlignment(
                Qt::AlignTop | ((c.style & RightAligned) ? Qt::AlignRight : Qt::AlignLeft));
            label->setProperty(AutoSizeProperty, bool(c.style & AutoSize));
            return label;
        }
        case Kind::TextBox:
            if (c.style & MultiLine) {
                auto *box = new QPlainTextEdit(text, parent);
                box->setReadOnly(c.style & ReadOnly);
                // Tab moves to the next control instead of typing a tab into the text.
                box->setTabChangesFocus(true);
                if (c.style & NoBorder)
                    box->setFrameShape(QFrame::NoFrame);
                return box;
            } else {
                auto *box = new QLineEdit(text, parent);
                box->setReadOnly(c.style & ReadOnly);
                if (c.style & RightAligned)
                    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                if (c.style & Masked) {
                    box->setEchoMode(QLineEdit::Password);
                    box->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
                }
                if (c.extras.maxLength > 0)
                    box->setMaxLength(c.extras.maxLength);
                return box;
            }
        case Kind::ComboBox: {
            auto *combo = new QComboBox(parent);
            combo->setEditable(true);
            // With NoInsert, text typed and confirmed with Enter is not added to the entries.
            combo->setInsertPolicy(QComboBox::NoInsert);
            // The caption holds the entries one per line. An empty caption leaves the list empty
            // rather than adding one blank entry.
            if (!text.isEmpty())
                combo->addItems(text.split(u'\n'));
            // Starts with no text shown, even though adding entries made the first one current.
            combo->setEditText(QString());
            return combo;
        }
        case Kind::ListBox: {
            auto *list = new QListWidget(parent);
            list->setSelectionMode(QAbstractItemView::SingleSelection);
            return list;
        }
        case Kind::Frame:
            return new QGroupBox(text, parent);
        case Kind::Button: {
            auto *button = new QPushButton(text, parent);
            // Without auto-default, a button that gets focus does not become the one Enter
            // presses.
            button->setAutoDefault(false);
            return button;
        }
        case Kind::Option: {
            auto *option = new QRadioButton(text, parent);
            option->setChecked(c.style & Selected);
            return option;
        }
        case Kind::Image:
        case Kind::Picture: {
            auto *picture = new QLabel(parent);
            const QString path = QString::fromUtf8(c.extras.picture);
            // An Image is drawn at its place's size in pixels (480 by 480 twips gives 32 by 32). A
            // Picture is always drawn at 32 by 32, whatever its place.
            if (c.kind == Kind::Image) {
                picture->setScaledContents(true);
                picture->setPixmap(
                    artwork(path, QSize(twips(c.place.width), twips(c.place.height))));
            } else {
                picture->setPixmap(artwork(path, QSize(32, 32)));
            }
            return picture;
        }
        case Kind::Shape: {
            auto *shape = new QFrame(parent);
            shape->setFrameStyle(QFrame::Box | QFrame::Plain);
            // Shapes and lines only decorate: mouse events pass through them to the controls
            // beneath.
            shape->setAttribute(Qt::WA_TransparentForMouseEvents);
            return shape;
        }
        case Kind::Line: {
            auto *line = new QFrame(parent);
            line->setAutoFillBackground(true);
            line->setAttribute(Qt::WA_TransparentForMouseEvents);
            return line;
        }
        case Kind::SpinBox: {
            auto *spin = new QDoubleSpinBox(parent);
            spin->setDecimals(2);
            spin->setAlignment(Qt::AlignRight);
            // Value changes are reported when the user finishes editing (Enter or leaving the
            // box), not at every keystroke.
            spin->setKeyboardTracking(false);
            return spin;
        }
        case Kind::Table: {
            auto *table = new QTableView(parent);
            table->setSelectionBehavior(QAbstractItemView::SelectRows);
            table->setSelectionMode(QAbstractItemView::SingleSelection);
            table->setEditTriggers(QAbstractItemView::NoEditTriggers);
            // Tab leaves the table, as it leaves every other control; arrows move in it.
            table->setTabKeyNavigation(false);
            table->setAlternatingRowColors(true);
            table->setWordWrap(false);
            table->verticalHeader()->setVisible(false);
            table->horizontalHeader()->setStretchLastSection(true);
            table->horizontalHeader()->setSectionsClickable(true);
            table->horizontalHeader()->setSortIndicatorShown(true);
            return table;
        }
        case Kind::DateBox: {
            auto *date = new QDateEdit(parent);
            date->setCalendarPopup(true);
            return date;
        }
        }
        return nullptr;
    }

    // The kinds a user can move into with Tab or a click. Controls::build makes every other kind
    // unfocusable.
    bool takesFocus(Kind kind)
    {
        return kind == Kind::TextBox || kind == Kind::ComboBox || kind == Kind::ListBox
            || kind == Kind::Button || kind == Kind::Option || kind == Kind::SpinBox
            || kind == Kind::Table || kind == Kind::DateBox;
    }

    // A caption as a screen reader says it: without the mark of its access key ("&&" stands for
    // one "&").
    QString withoutAccessKey(const QString &caption)
    {
        // For example, "&Save" gives "Save" and "A && B" gives "A & B". A lone "&" at the end is
        // kept, as no character follows it.
        QString plain;
        for (qsizetype i = 0; i < caption.size(); ++i) {
            if (caption[i] == u'&' && i + 1 < caption.size())
                ++i;
            plain += caption[i];
        }
        return plain;
    }

} // namespace

QWidget *Controls::widget(const char *name, int index) const
{
    // Group members are stored under their index and single controls under NoIndex, so both the
    // name and the index must match.
    const auto it = m_widgets.find({ QString::fromUtf8(name), index });
    // A missing name asserts in debug builds; otherwise the caller gets nullptr.
    Q_ASSERT_X(it != m_widgets.end(), "Controls::widget", name);
    return it == m_widgets.end() ? nullptr : it->second;
}

namespace {

    // A menu must come before its items, since an item finds its menu among those already opened
    // and opened.at throws when it is missing.
    void buildMenus(
        Screen &screen, std::span<const MenuDesign> menus, std::map<QString, QAction *> &actions)
    {
        std::map<QString, QMenu *> opened;
        for (const MenuDesign &m : menus) {
            const QString name = QString::fromUtf8(m.name);
            const QString text = QString::fromUtf8(m.text);
            // A top-level entry becomes a drop-down menu only when some entry names it as its
            // holder. Otherwise it is a command placed straight on the menu bar.
            const bool holdsItems
                = std::any_of(menus.begin(), menus.end(), [&](const MenuDesign &item) {
                      return item.in && name == QString::fromUtf8(item.in);
                  });
            QAction *action = nullptr;
            if (m.in) {
                action = opened.at(QString::fromUtf8(m.in))->addAction(text);
            } else if (holdsItems) {
                QMenu *menu = screen.menuBar()->addMenu(text);
                opened[name] = menu;
                action = menu->menuAction();
            } else {
                action = screen.menuBar()->addAction(text);
            }
            // The entry's name serves both as the action's object name and as its key for
            // Controls::action.
            action->setObjectName(name);
            actions[name] = action;
        }
    }

} // namespace

Controls buildDesign(Screen &screen, const ScreenDesign &design)
{
    screen.setCaption(QString::fromUtf8(design.caption));
    screen.setWindowIcon(programIcon());
    // Empty flags leave the widget's own window kind in place.
    if (design.flags)
        screen.setWindowFlags(design.flags);
    screen.setClientSize(design.width, design.height);

    Controls controls;
    buildMenus(screen, design.menus, controls.m_actions);
    // The controls are built in the screen's client area, and their tab order is handed to the
    // screen.
    screen.setTabOrder(controls.build(screen.client(), design.controls));
    return controls;
}

Controls buildDesign(QDialog &dialog, const ScreenDesign &design)
{
    dialog.setWindowTitle(QString::fromUtf8(design.caption));
    dialog.setWindowIcon(programIcon());
    if (design.flags)
        dialog.setWindowFlags(design.flags);
    dialog.setFixedSize(twips(design.width), twips(design.height));

    Controls controls;
    const std::vector<QWidget *> order = controls.build(&dialog, design.controls);
    // Each control is chained after the one before it, which gives the designed order. Controls
    // not in the list keep Qt's default place in the chain.
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    return controls;
}

// Builds every row in table order, then links labels to their buddies, then returns the focusable
// controls that have a tab position, sorted by it.
std::vector<QWidget *> Controls::build(QWidget *client, std::span<const ControlDesign> design)
{
    Controls &controls = *this;
    std::vector<std::pair<int, QWidget *>> tabbed;
    std::vector<std::pair<QLabel *, const char *>> buddies;

    for (const ControlDesign &c : design) {
        // The frame is looked up among controls already built, which is why frames must come
        // before what they hold.
        QWidget *parent = c.in ? controls.widget(c.in) : client;
        const QString text = QString::fromUtf8(c.text ? c.text : "");
        QWidget *w = create(c, parent, text);
        // A group member is named with its index in brackets: member 2 of group X becomes "X(2)".
        w->setObjectName(c.index >= 0 ? QStringLiteral("%1(%2)").arg(c.name).arg(c.index)
                                      : QString::fromUtf8(c.name));
        const Place &at = c.place;
        // Each twips value is converted to pixels rounded to the nearest, so 1440 becomes (1440 +
        // 7) / 15 = 96.
        w->setGeometry(twips(at.left), twips(at.top), twips(at.width),
            c.kind == Kind::Line ? std::max(1, twips(at.height)) : twips(at.height));
        w->setFont(fontOf(c.font));
        if (c.tip)
            w->setToolTip(QString::fromUtf8(c.tip));
        if (c.style & Hidden)
            w->setVisible(false);
        if (c.style & Disabled)
            w->setEnabled(false);

        QPalette palette = w->palette();
        // A line shows its colour as the background it fills; every other control shows it as its
        // text colour.
        if (c.extras.color != 0) {
            palette.setColor(c.kind == Kind::Line ? QPalette::Window : QPalette::WindowText,
                QColor::fromRgb(c.extras.color));
        }
        // Both styles take the desktop colours that this widget's palette holds at creation.
        if (c.style & HighlightText)
            palette.setColor(QPalette::WindowText, palette.color(QPalette::Highlight));
        if (c.style & ButtonFace)
            palette.setColor(QPalette::Base, palette.color(QPalette::Button));
        w->setPalette(palette);

        // Images and pictures are QLabels too; the kind check keeps them out of caption and buddy
        // handling.
        if (auto *label = qobject_cast<QLabel *>(w); label && c.kind == Kind::Label) {
            setLabelCaption(label, text);
            if (c.extras.buddy)
                buddies.emplace_back(label, c.extras.buddy);
        }
        if (c.extras.accessibleName)
            w->setAccessibleName(QString::fromUtf8(c.extras.accessibleName));
        // A focusable control with NoTab keeps its default focus policy, so it can still be
        // clicked into, but it is left out of the returned order.
        if (takesFocus(c.kind) && c.tab >= 0)
            tabbed.emplace_back(c.tab, w);
        else if (!takesFocus(c.kind))
            w->setFocusPolicy(Qt::NoFocus);

        // A later row with the same name and index replaces the earlier one in the map, though
        // both widgets exist.
        controls.m_widgets[{ QString::fromUtf8(c.name), c.index }] = w;
    }

    // Buddies are linked only after every row exists, since a label may come before the box it
    // names.
    for (const auto &[label, buddyName] : buddies) {
        QWidget *target = controls.widget(buddyName);
        label->setBuddy(target);
        // An accessible name given in the design takes precedence over the label's caption.
        if (target->accessibleName().isEmpty())
            target->setAccessibleName(withoutAccessKey(label->text()));
    }
    // The sort is stable, so controls with equal tab positions stay in their table order.
    std::stable_sort(tabbed.begin(), tabbed.end(),
        [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<QWidget *> order;
    for (const auto &entry : tabbed)
        order.push_back(entry.second);
    return order;
}

void setLabelCaption(QLabel *label, const QString &caption)
{
    label->setText(caption);
    if (!label->property(AutoSizeProperty).toBool())
        return;
    // right() is left + width - 1, hence the + 1 below. A label at x 100 and 50 wide has right
    // 149; resized to 80 wide, it moves to x 70 and still ends at 149.
    const int right = label->geometry().right();
    label->adjustSize();
    if (label->alignment() & Qt::AlignRight)
        label->move(right - label->width() + 1, label->y());
}

QString listText(const QListWidget *list)
{
    // Lists allow a single selection, so the first selected item is the only one.
    const QList<QListWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void setListText(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> matches
        = list->findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (matches.isEmpty()) {
        list->clearSelection();
        // The current row is cleared as well, so a later read of it does not report the entry that
        // was selected before.
        list->setCurrentRow(-1);
    } else {
        list->setCurrentItem(matches.first());
    }
}

} // namespace Payquill
