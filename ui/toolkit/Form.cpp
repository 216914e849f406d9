// SPDX-License-Identifier: GPL-3.0-or-later
#include "Form.h"

#include "Artwork.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFontDatabase>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>

#include <cmath>

namespace Payquill {

namespace {

    constexpr const char *AutoSize = "autoSize";

    // The installed face that stands for a designed one: itself, or the first of its
    // substitutes the desktop has. Asked for a face it lacks, Qt asks fontconfig for fallbacks
    // each time it loads a font, which is most of what showing the first screen costs.
    QString installedFamily(const QString &designed)
    {
        static QHash<QString, QString> known;
        if (const auto found = known.constFind(designed); found != known.cend())
            return *found;
        // The families as installed; hasFamily would ask fontconfig to resolve each name.
        static const QStringList installed = QFontDatabase::families();
        QString chosen = designed;
        for (const QString &candidate : QStringList { designed } + QFont::substitutes(designed)) {
            if (installed.contains(candidate, Qt::CaseInsensitive)) {
                chosen = candidate;
                break;
            }
        }
        known.insert(designed, chosen);
        return chosen;
    }

    // "cmdExpense_1", as a form names member 1 of the group cmdExpense, is "cmdExpense(1)".
    QString memberName(const QString &formName)
    {
        const qsizetype underscore = formName.lastIndexOf(u'_');
        if (underscore <= 0)
            return formName;
        bool isIndex = false;
        const int index = QStringView(formName).sliced(underscore + 1).toInt(&isIndex);
        return isIndex ? QStringLiteral("%1(%2)").arg(formName.left(underscore)).arg(index)
                       : formName;
    }

    void fitToText(QLabel *label)
    {
        const int right = label->geometry().right();
        label->adjustSize();
        if (label->alignment() & Qt::AlignRight)
            label->move(right - label->width() + 1, label->y());
    }

    // What a widget's colours come from beyond the desktop's palette: a text colour of the form
    // or of a desktop role, a background of a desktop role.
    constexpr const char *AccentColour = "accentColour";
    constexpr const char *AccentRole = "accentRole";
    constexpr const char *BackgroundRole = "backgroundFromRole";
    constexpr const char *ValueCaption = "valueCaption";
    constexpr QPalette::ColorGroup Groups[]
        = { QPalette::Active, QPalette::Inactive, QPalette::Disabled };

    // The widget's palette made again from the desktop's: its background, then its text.
    void applyColours(QWidget *widget)
    {
        QPalette palette = QApplication::palette(widget);
        // Only the roles set here are the widget's own; the rest follow the desktop.
        palette.setResolveMask(0);
        const QPalette::ColorRole text = widget->foregroundRole();
        const QPalette::ColorRole back = widget->backgroundRole();
        for (const QPalette::ColorGroup group : Groups) {
            if (const QVariant from = widget->property(BackgroundRole); from.isValid()) {
                const QColor background = palette.color(group, QPalette::ColorRole(from.toInt()));
                if (contrastRatio(palette.color(group, text), background) >= ReadableContrast)
                    palette.setColor(group, back, background);
            }
            QColor accent;
            if (const QVariant role = widget->property(AccentRole); role.isValid())
                accent = palette.color(group, QPalette::ColorRole(role.toInt()));
            else if (const QVariant colour = widget->property(AccentColour); colour.isValid())
                accent = colour.value<QColor>();
            if (accent.isValid())
                palette.setColor(group, text,
                    readableColour(accent, palette.color(group, back), palette, group));
        }
        widget->setPalette(palette);
    }

    // Tab leaves a date box for the next control, instead of going on to its next section.
    class DateBoxTabStop : public QObject
    {
    public:
        explicit DateBoxTabStop(QDateTimeEdit *box)
            : QObject(box)
        {
            box->installEventFilter(this);
        }
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() != QEvent::KeyPress)
                return false;
            const auto *key = static_cast<QKeyEvent *>(event);
            const bool back = key->key() == Qt::Key_Backtab
                || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
            if ((key->key() != Qt::Key_Tab && !back) || (key->modifiers() & Qt::ControlModifier))
                return false;
            auto *box = static_cast<QWidget *>(watched);
            QWidget *window = box->window();
            const auto next = [back](QWidget *w) {
                return back ? w->previousInFocusChain() : w->nextInFocusChain();
            };
            for (QWidget *w = next(box); w != box; w = next(w)) {
                if (!box->isAncestorOf(w) && w->window() == window && w->isVisibleTo(window)
                    && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                    w->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
                    return true;
                }
            }
            return true;
        }
    };

    void nameValue(QLabel *label)
    {
        const QString caption = label->property(ValueCaption).toString();
        const QString text = label->text();
        // A value that says its caption itself ("Memo: Rent") is named as it reads.
        label->setAccessibleName(
            text.startsWith(caption + u':') ? text : QStringLiteral("%1: %2").arg(caption, text));
    }

} // namespace

void finishForm(QWidget &window)
{
    for (QObject *object : window.findChildren<QObject *>())
        object->setObjectName(memberName(object->objectName()));
    for (QMenu *menu : window.findChildren<QMenu *>()) {
        menu->menuAction()->setObjectName(menu->objectName());
        menu->setObjectName(QString());
    }

    // Parents come before their children, so a label fits its text in its final font.
    for (QWidget *widget : window.findChildren<QWidget *>()) {
        if (const QVariant designed = widget->property("designFont"); designed.isValid()) {
            QFont font = designed.value<QFont>();
            font.setFamily(installedFamily(font.family()));
            font.setPointSizeF(widget->property("designPointSize").toDouble());
            widget->setFont(font);
        }
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            if (label->property(AutoSize).toBool())
                fitToText(label);
            if (label->property(ValueCaption).isValid())
                nameValue(label);
        }
        if (widget->metaObject() == &QFrame::staticMetaObject)
            widget->setAttribute(Qt::WA_TransparentForMouseEvents);
        // A text colour the form gives (a shape's or a line's colour is no text).
        if (widget->palette().isBrushSet(QPalette::Active, widget->foregroundRole())
            && widget->metaObject() != &QFrame::staticMetaObject) {
            widget->setProperty(
                AccentColour, widget->palette().color(QPalette::Active, widget->foregroundRole()));
            applyColours(widget);
        }
        if (auto *dateBox = qobject_cast<QDateTimeEdit *>(widget))
            new DateBoxTabStop(dateBox);
        // The text box of a combo box the user types in is the combo box itself to the user.
        if (auto *combo = qobject_cast<QComboBox *>(widget); combo && combo->lineEdit())
            combo->lineEdit()->setAccessibleName(combo->accessibleName());
    }
    window.setWindowIcon(programIcon());
}

void useDesktopColour(QWidget *widget, QPalette::ColorRole role, QPalette::ColorRole desktopRole)
{
    widget->setProperty(
        role == widget->foregroundRole() ? AccentRole : BackgroundRole, int(desktopRole));
    applyColours(widget);
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        const auto linear = [](double channel) {
            return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableColour(const QColor &accent, const QColor &background, const QPalette &palette,
    QPalette::ColorGroup group)
{
    if (contrastRatio(accent, background) >= ReadableContrast)
        return accent;
    // The roles a desktop gives colours meant to be read, the plain text's first; not a link's,
    // since a text in its colour looks as if it led somewhere.
    const QPalette::ColorRole textRoles[] = { QPalette::WindowText, QPalette::Text,
        QPalette::ButtonText, QPalette::BrightText, QPalette::Highlight };
    const auto distance = [&accent](const QColor &c) {
        const int r = c.red() - accent.red();
        const int g = c.green() - accent.green();
        const int b = c.blue() - accent.blue();
        return r * r + g * g + b * b;
    };
    QColor nearest;
    for (const QPalette::ColorRole role : textRoles) {
        const QColor candidate = palette.color(group, role);
        if (contrastRatio(candidate, background) >= ReadableContrast
            && (!nearest.isValid() || distance(candidate) < distance(nearest)))
            nearest = candidate;
    }
    return nearest.isValid() ? nearest : palette.color(group, QPalette::WindowText);
}

void setLabelCaption(QLabel *label, const QString &caption)
{
    label->setText(caption);
    if (label->property(AutoSize).toBool())
        fitToText(label);
    if (label->property(ValueCaption).isValid())
        nameValue(label);
}

QString listText(const QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void setListText(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> matches
        = list->findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (matches.isEmpty()) {
        list->clearSelection();
        list->setCurrentRow(-1);
    } else {
        list->setCurrentItem(matches.first());
    }
}

} // namespace Payquill
