// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>

namespace Payquill {

// Builds the save dialog without showing it, so its settings can be checked before exec() runs.
std::unique_ptr<QFileDialog> QtFileChooser::prepare(
    const QString &title, const QString &suggested, const QString &filter)
{
    auto dialog
        = std::make_unique<QFileDialog>(QApplication::activeWindow(), title, suggested, filter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // The file's kind from the filter's first pattern, "*.csv", when the user types none.
    const qsizetype dot = filter.indexOf(QStringLiteral("*."));
    // The suffix is cut after "*." at the first ")" and then the first space, so "CSV (*.csv
    // *.txt)" gives "csv"; a filter without "*." sets no suffix.
    if (dot >= 0)
        dialog->setDefaultSuffix(filter.mid(dot + 2).section(u')', 0, 0).section(u' ', 0, 0));
    return dialog;
}

std::optional<QString> QtFileChooser::answerOf(const QFileDialog &dialog, int result)
{
    // A cancelled dialog, or an accepted one with no selection, answers nothing; otherwise only
    // the first selected file is returned.
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> QtFileChooser::saveFileName(
    const QString &title, const QString &suggested, const QString &filter)
{
    const std::unique_ptr<QFileDialog> dialog = prepare(title, suggested, filter);
    // exec() blocks until the dialog closes; the unique_ptr deletes it on return, after its answer
    // has been read.
    return answerOf(*dialog, dialog->exec());
}

std::unique_ptr<QFileDialog> QtFileChooser::prepareOpen(const QString &title, const QString &filter)
{
    // The caller's filter is listed first, and ";;" adds a catch-all entry so any file can still
    // be picked.
    auto dialog = std::make_unique<QFileDialog>(
        QApplication::activeWindow(), title, QString(), filter + QStringLiteral(";;All files (*)"));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    return dialog;
}

std::optional<QString> QtFileChooser::openFileName(const QString &title, const QString &filter)
{
    const std::unique_ptr<QFileDialog> dialog = prepareOpen(title, filter);
    return answerOf(*dialog, dialog->exec());
}

std::unique_ptr<QInputDialog> QtTextPrompt::prepare(const QString &label, const QString &title)
{
    auto dialog = std::make_unique<QInputDialog>(QApplication::activeWindow());
    dialog->setInputMode(QInputDialog::TextInput);
    dialog->setWindowTitle(title);
    // Each "\r\n" line break in the label becomes a single "\n".
    dialog->setLabelText(QString(label).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    return dialog;
}

std::optional<QString> QtTextPrompt::answerOf(const QInputDialog &dialog, int result)
{
    // An accepted but empty entry returns an empty string, which the caller can tell apart from a
    // cancel's nullopt.
    if (result != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> QtTextPrompt::askText(const QString &label, const QString &title)
{
    const std::unique_ptr<QInputDialog> dialog = prepare(label, title);
    return answerOf(*dialog, dialog->exec());
}

} // namespace Payquill
