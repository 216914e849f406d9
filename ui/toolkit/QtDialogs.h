// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FileChooser.h"
#include "TextPrompt.h"

#include <memory>

class QFileDialog;
class QInputDialog;

namespace Payquill {

// The real file dialog: a modal QFileDialog over the active window, for a file to write or one
// to read.
class QtFileChooser final : public FileChooser
{
public:
    std::optional<QString> saveFileName(
        const QString &title, const QString &suggested, const QString &filter) override;
    std::optional<QString> openFileName(const QString &title, const QString &filter) override;

    // saveFileName() and openFileName() in their two halves around the modal exec().
    static std::unique_ptr<QFileDialog> prepare(
        const QString &title, const QString &suggested, const QString &filter);
    static std::unique_ptr<QFileDialog> prepareOpen(const QString &title, const QString &filter);
    static std::optional<QString> answerOf(const QFileDialog &dialog, int result);
};

// The real text prompt: a modal QInputDialog over the active window.
class QtTextPrompt final : public TextPrompt
{
public:
    std::optional<QString> askText(const QString &label, const QString &title) override;

    // askText() in its two halves around the modal exec().
    static std::unique_ptr<QInputDialog> prepare(const QString &label, const QString &title);
    static std::optional<QString> answerOf(const QInputDialog &dialog, int result);
};

} // namespace Payquill
