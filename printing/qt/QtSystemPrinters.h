// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SystemPrinters.h"

#include <memory>

class QPrintPreviewDialog;
class QPrinter;
class QWidget;

namespace Payquill {

// The system's printers as Qt knows them from the print spooler, and the preview on Qt's
// QPrintPreviewDialog with its printing and page setup taken away.
class QtSystemPrinters final : public SystemPrinters
{
public:
    explicit QtSystemPrinters(QWidget *parent = nullptr);
    ~QtSystemPrinters() override;

    QStringList names() const override;
    QString defaultName() const override;
    std::unique_ptr<Printer> open(const QString &name) override;
    void preview(const std::function<void(Printer &)> &draw, const QString &description) override;

    // The preview as preview() shows it, around its modal exec(): the dialog drawing with draw,
    // on a printer of its own for the default printer's paper, and its failure if draw failed.
    struct Preview
    {
        std::unique_ptr<QPrinter> printer;
        std::unique_ptr<QPrintPreviewDialog> dialog;
        std::shared_ptr<std::exception_ptr> failure;
        Preview();
        Preview(Preview &&) noexcept;
        ~Preview();
    };
    // The pages' widget is described for a screen reader.
    Preview preparePreview(
        const std::function<void(Printer &)> &draw, const QString &description = {});

private:
    QWidget *m_parent;
};

} // namespace Payquill
