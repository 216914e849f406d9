// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include <functional>
#include <memory>

namespace Payquill {

class Printer;

// The system's printers beyond the one a run prints on: the ones the user may align, each
// printed on without a dialog, and the preview of what a run will print.
class SystemPrinters
{
public:
    virtual ~SystemPrinters() = default;

    virtual QStringList names() const = 0;
    // Empty when the system has no default printer.
    virtual QString defaultName() const = 0;
    // A printer surface printing on the named printer, as if the user had confirmed it.
    virtual std::unique_ptr<Printer> open(const QString &name) = 0;
    // Shows, modally, the pages draw puts on a printer surface for the default printer's paper;
    // the preview never prints and offers no way to. draw may be called more than once, and
    // ends its document itself. A failure of draw is thrown once the preview has closed.
    // description: what the pages show, in words, for a screen reader.
    virtual void preview(const std::function<void(Printer &)> &draw, const QString &description)
        = 0;
};

} // namespace Payquill
