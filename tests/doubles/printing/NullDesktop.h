// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FileChooser.h"
#include "PrintDialog.h"
#include "PrintedRunQuestion.h"
#include "Printer.h"
#include "SystemPrinters.h"
#include "TextPrompt.h"
#include "UrlOpener.h"

#include <memory>
#include <optional>

namespace Payquill {

// Desktop services that do nothing, for programs that start the screens but are about something
// else (the single-instance probe, the history benchmark): no browser, no printer, no printers
// to choose, and dialogs that are cancelled.
class NoBrowser final : public UrlOpener
{
public:
    bool openUrl(const QString &) override { return false; }
};

class NoPrinter final : public Printer
{
public:
    QString printerName() const override { return {}; }
    float textWidth(const QString &) override { return 0; }
    void newPage() override { }
    void endDoc() override { }

protected:
    void drawText(float, float, const QString &) override { }
    void drawLine(float, float, float, float) override { }
    float lineHeight() override { return 0; }
};

class NoPrintDialog final : public PrintDialog
{
public:
    void showPrinter() override { }
};

class NoPrinters final : public SystemPrinters
{
public:
    QStringList names() const override { return {}; }
    QString defaultName() const override { return {}; }
    std::unique_ptr<Printer> open(const QString &) override
    {
        return std::make_unique<NoPrinter>();
    }
    void preview(const std::function<void(Printer &)> &, const QString &) override { }
};

class NoFileChooser final : public FileChooser
{
public:
    std::optional<QString> saveFileName(const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    std::optional<QString> openFileName(const QString &, const QString &) override
    {
        return std::nullopt;
    }
};

// The question after a run, closed without an answer: the run waits, as it would for the user.
class NoRunQuestion final : public PrintedRunQuestion
{
public:
    std::optional<std::vector<qint64>> askSpoiled(const std::vector<PrintedCheckRow> &) override
    {
        return std::nullopt;
    }
};

class NoPrompt final : public TextPrompt
{
public:
    std::optional<QString> askText(const QString &, const QString &) override
    {
        return std::nullopt;
    }
};

} // namespace Payquill
