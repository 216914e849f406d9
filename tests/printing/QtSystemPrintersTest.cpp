// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's print preview as the run's preview shows it: the pages drawn, and no way to print them.
#include "QtSystemPrinters.h"
#include "NumberedError.h"
#include "Printer.h"

#include <QAction>
#include <QCoreApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include <gtest/gtest.h>

using namespace Payquill;

namespace {

// Three pages of one text each, as a run of seven checks from a first sheet of one would fill.
void threePages(Printer &printer)
{
    for (int page = 1; page <= 3; ++page) {
        if (page > 1)
            printer.newPage();
        printer.line(0, 0, 1440, 0);
        printer.print(QStringLiteral("Page %1").arg(page));
    }
    printer.endDoc();
}

TEST(QtPreview, ShowsThePagesDrawnAndOffersNoPrinting)
{
    QtSystemPrinters printers;
    int draws = 0;
    const QString described = QStringLiteral("Page 1: one.\nPage 2: two.\nPage 3: three.");
    const QtSystemPrinters::Preview preview = printers.preparePreview(
        [&](Printer &printer) {
            ++draws;
            threePages(printer);
        },
        described);
    preview.dialog->show();
    auto *pages = preview.dialog->findChild<QPrintPreviewWidget *>();
    ASSERT_NE(pages, nullptr);
    // The pages are pictures: a screen reader reads them from the pages' description.
    EXPECT_EQ(pages->accessibleName(), u"Pages");
    EXPECT_EQ(pages->accessibleDescription(), described);
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(pages->pageCount(), 3);
    // Letter, portrait, as a run prints.
    EXPECT_EQ(preview.printer->pageLayout().pageSize().id(), QPageSize::Letter);
    EXPECT_EQ(preview.printer->pageLayout().orientation(), QPageLayout::Portrait);

    // Qt's own Print and Page setup are gone, and so are the orientations a run ignores.
    const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    int offered = 0;
    for (const QAction *action : preview.dialog->findChildren<QAction *>()) {
        const bool unwanted = action->text() == print
            || action->text() == QCoreApplication::translate("QPrintPreviewDialog", "Page setup")
            || action->text() == QCoreApplication::translate("QPrintPreviewDialog", "Landscape");
        if (unwanted) {
            EXPECT_FALSE(action->isVisible()) << action->text().toStdString();
            EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
        } else if (action->isVisible() && action->isEnabled()) {
            ++offered;
        }
    }
    EXPECT_GT(offered, 5) << "zoom and page turning are still there";
    preview.dialog->reject();
    EXPECT_FALSE(*preview.failure);
}

TEST(QtPreview, AFailureOfTheDrawingWaitsForTheCaller)
{
    QtSystemPrinters printers;
    const QtSystemPrinters::Preview preview = printers.preparePreview([](Printer &printer) {
        printer.print(QStringLiteral("Half"));
        throw NumberedError(ErrorNumber::PrinterError, QStringLiteral("drawing"));
    });
    preview.dialog->show();
    preview.dialog->reject();
    ASSERT_TRUE(*preview.failure);
    EXPECT_THROW(std::rethrow_exception(*preview.failure), NumberedError);
}

} // namespace
