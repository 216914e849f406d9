// SPDX-License-Identifier: GPL-3.0-or-later
#include "Form.h"

#include "Artwork.h"

#include <QAction>
#include <QFontDatabase>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QMenu>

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
        if (auto *label = qobject_cast<QLabel *>(widget);
            label && label->property(AutoSize).toBool())
            fitToText(label);
        if (widget->metaObject() == &QFrame::staticMetaObject)
            widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    window.setWindowIcon(programIcon());
}

void useDesktopColour(QWidget *widget, QPalette::ColorRole role, QPalette::ColorRole desktopRole)
{
    QPalette palette = widget->palette();
    palette.setColor(role, palette.color(desktopRole));
    widget->setPalette(palette);
}

void setLabelCaption(QLabel *label, const QString &caption)
{
    label->setText(caption);
    if (label->property(AutoSize).toBool())
        fitToText(label);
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
