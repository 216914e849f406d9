// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RecordingPrinter.h"
#include "SystemPrinters.h"

#include <vector>

namespace Payquill {

// The system's printers as a test sets them, each printing onto a recording printer, and a
// preview that records the pages it was given instead of showing them.
class RecordingSystemPrinters final : public SystemPrinters
{
public:
    QStringList printerNames;
    QString defaultPrinter;

    // What one printer opened with open() drew, kept when it went away.
    struct Printed
    {
        QString name;
        std::vector<RecordingPrinter::Document> documents;
    };
    const std::vector<Printed> &printed() const { return m_printed; }
    // The documents each preview was shown.
    const std::vector<std::vector<RecordingPrinter::Document>> &previews() const
    {
        return m_previews;
    }

    QStringList names() const override { return printerNames; }
    QString defaultName() const override { return defaultPrinter; }
    std::unique_ptr<Printer> open(const QString &name) override;
    void preview(const std::function<void(Printer &)> &draw, const QString &description) override;
    // What each preview's pages were described as.
    const QStringList &previewDescriptions() const { return m_descriptions; }

private:
    QStringList m_descriptions;
    std::vector<Printed> m_printed;
    std::vector<std::vector<RecordingPrinter::Document>> m_previews;
};

} // namespace Payquill
