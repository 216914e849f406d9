// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FileChooser.h"
#include "TextPrompt.h"

#include <QString>

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <vector>

namespace Payquill {

// A file dialog answered from a script, recording what it was asked. A dialog the script has no
// answer for fails the test and answers Cancel.
class ScriptedFileChooser final : public FileChooser
{
public:
    struct Asked
    {
        QString title;
        QString suggested;
        QString filter;
        bool toRead = false; // a file to read, not one to write
    };
    // The file the user chooses next; nothing for Cancel.
    void answer(std::optional<QString> file) { m_script.push_back(std::move(file)); }

    std::optional<QString> saveFileName(
        const QString &title, const QString &suggested, const QString &filter) override
    {
        asked.push_back({ title, suggested, filter });
        return next(title);
    }
    std::optional<QString> openFileName(const QString &title, const QString &filter) override
    {
        asked.push_back({ title, {}, filter, true });
        return next(title);
    }
    std::vector<Asked> asked;

private:
    std::optional<QString> next(const QString &title)
    {
        if (m_script.empty()) {
            ADD_FAILURE() << "unexpected file dialog: " << title.toStdString();
            return std::nullopt;
        }
        std::optional<QString> file = m_script.front();
        m_script.pop_front();
        return file;
    }

    std::deque<std::optional<QString>> m_script;
};

// A text prompt answered from a script, recording what it was asked. A prompt the script has no
// answer for fails the test and answers Cancel.
class ScriptedTextPrompt final : public TextPrompt
{
public:
    struct Asked
    {
        QString label;
        QString title;
    };
    // The text the user types next; nothing for Cancel.
    void answer(std::optional<QString> text) { m_script.push_back(std::move(text)); }

    std::optional<QString> askText(const QString &label, const QString &title) override
    {
        asked.push_back({ label, title });
        if (m_script.empty()) {
            ADD_FAILURE() << "unexpected prompt: " << label.toStdString();
            return std::nullopt;
        }
        std::optional<QString> text = m_script.front();
        m_script.pop_front();
        return text;
    }
    std::vector<Asked> asked;

private:
    std::deque<std::optional<QString>> m_script;
};

} // namespace Payquill
