// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtSystemPrinters.h"

#include "QtPrinter.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>

namespace Payquill {

namespace {

    // The preview's own Print and Page setup, and its Portrait and Landscape, found as Qt names
    // them: a preview must not print, and a run prints portrait on Letter whatever is chosen.
    void takeAwayPrinting(QPrintPreviewDialog &dialog)
    {
        const auto qtText = [](const char *text) {
            return QCoreApplication::translate("QPrintPreviewDialog", text);
        };
        const QStringList unwanted { qtText("Print"), qtText("Page setup"), qtText("Portrait"),
            qtText("Landscape") };
        for (QAction *action : dialog.findChildren<QAction *>()) {
            if (!unwanted.contains(action->text()))
                continue;
            action->setVisible(false);
            action->setEnabled(false);
        }
    }

} // namespace

QtSystemPrinters::Preview::Preview() = default;
QtSystemPrinters::Preview::Preview(Preview &&) noexcept = default;
QtSystemPrinters::Preview::~Preview()
{
    dialog.reset(); // before the printer it previews on
}

QtSystemPrinters::QtSystemPrinters(QWidget *parent)
    : m_parent(parent)
{ }

QtSystemPrinters::~QtSystemPrinters() = default;

QStringList QtSystemPrinters::names() const
{
    return QPrinterInfo::availablePrinterNames();
}

QString QtSystemPrinters::defaultName() const
{
    return QPrinterInfo::defaultPrinterName();
}

std::unique_ptr<Printer> QtSystemPrinters::open(const QString &name)
{
    auto printer = std::make_unique<QtPrinter>();
    printer->device().setPrinterName(name);
    printer->confirmPrinter();
    return printer;
}

QtSystemPrinters::Preview QtSystemPrinters::preparePreview(
    const std::function<void(Printer &)> &draw, const QString &description)
{
    Preview preview;
    preview.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    preview.dialog = std::make_unique<QPrintPreviewDialog>(preview.printer.get(), m_parent);
    takeAwayPrinting(*preview.dialog);
    // The pages are pictures; a screen reader reads what they show from their description.
    if (auto *pages = preview.dialog->findChild<QPrintPreviewWidget *>()) {
        pages->setAccessibleName(QStringLiteral("Pages"));
        pages->setAccessibleDescription(description);
    }
    preview.failure = std::make_shared<std::exception_ptr>();
    QObject::connect(preview.dialog.get(), &QPrintPreviewDialog::paintRequested,
        [draw, failure = preview.failure](QPrinter *device) {
            QtPrinter surface(*device, QtPrinter::Preview {});
            // Nothing may be thrown through Qt's signal; the failure waits for the caller.
            try {
                draw(surface);
            } catch (...) {
                *failure = std::current_exception();
                surface.discardDocument();
            }
        });
    return preview;
}

void QtSystemPrinters::preview(
    const std::function<void(Printer &)> &draw, const QString &description)
{
    const Preview preview = preparePreview(draw, description);
    preview.dialog->exec();
    if (*preview.failure)
        std::rethrow_exception(*preview.failure);
}

} // namespace Payquill
