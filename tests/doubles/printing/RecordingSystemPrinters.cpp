// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordingSystemPrinters.h"

namespace Payquill {

std::unique_ptr<Printer> RecordingSystemPrinters::open(const QString &name)
{
    auto printer = std::make_unique<RecordingPrinter>();
    printer->deviceName = name;
    // The hook keeps the printer's documents in m_printed when whoever owns it destroys it. It
    // captures this, so the printer must not outlive this object.
    printer->onDestroyed = [this, name](const RecordingPrinter &gone) {
        m_printed.push_back({ name, gone.documents() });
    };
    return printer;
}

void RecordingSystemPrinters::preview(
    const std::function<void(Printer &)> &draw, const QString &description)
{
    m_descriptions << description;
    // The preview draws onto a recording printer of its own, named as the default printer, and
    // keeps its documents once draw returns.
    RecordingPrinter surface;
    surface.deviceName = defaultPrinter;
    draw(surface);
    m_previews.push_back(surface.documents());
}

} // namespace Payquill
