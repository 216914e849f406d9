// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmAlignment.h"

#include "Application.h"
#include "Form.h"
#include "MessageBox.h"
#include "Printer.h"
#include "Services.h"
#include "SystemPrinters.h"
#include "TestSheet.h"
#include "Warnings.h"

#include <cmath>

namespace Payquill {

namespace {

    double inches(int hundredths)
    {
        // Offsets are kept in whole hundredths of an inch: 25 is shown as 0.25.
        return hundredths / 100.0;
    }

    int hundredths(const QDoubleSpinBox *box)
    {
        // Rounded, not truncated: 0.29 × 100 comes out just under 29 as a double, and truncating
        // it would store 28.
        return int(std::lround(box->value() * 100));
    }

} // namespace

frmAlignment::frmAlignment(
    Services &services, QString checkStyle, QWidget *parent, bool protectAmounts)
    : QDialog(parent)
    , m_services(services)
    , m_checkStyle(checkStyleNamed(checkStyle))
    , m_protectAmounts(protectAmounts)
{
    // A dialog with a close box only.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setupUi(this);
    finishForm(*this);
    for (QDoubleSpinBox *box : { spnRight, spnDown }) {
        // Each box runs from −MostOffset to +MostOffset hundredths, in steps of one hundredth.
        box->setRange(-inches(MostOffset), inches(MostOffset));
        box->setSingleStep(0.01);
    }

    // A problem reading the offsets is shown, but the dialog still opens with whatever offsets
    // were read.
    const LoadedOffsets loaded = readPrinterOffsets(services.files);
    m_offsets = loaded.offsets;
    if (!loaded.problem.isEmpty())
        warn(services.app.messageBox(), loaded.problem);

    guard(services.app.messageBox(), [&] {
        lstPrinters->addItems(services.printers.names());
        const auto defaults = lstPrinters->findItems(
            services.printers.defaultName(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        // The default printer is chosen if it is in the list, and row 0 otherwise. With no
        // printers, row 0 selects nothing, so shownPrinter is empty and the offset controls are
        // disabled.
        lstPrinters->setCurrentRow(defaults.isEmpty() ? 0 : lstPrinters->row(defaults.first()));
    });
    // Called directly because the current row was set before the signal below was connected.
    showOffsetsOf(shownPrinter());
    connect(lstPrinters, &QListWidget::currentRowChanged, this, [this] {
        guard(m_services.app.messageBox(), [this] {
            // The spin boxes are stored under the printer they showed, because m_shown still names
            // it. Only then are they loaded for the new row; in the other order the edits would be
            // lost.
            keepShown();
            showOffsetsOf(shownPrinter());
        });
    });
    connect(cmdTestSheet, &QPushButton::clicked, this,
        [this] { guard(m_services.app.messageBox(), [this] { printTestSheet(); }); });
    connect(cmdOK, &QPushButton::clicked, this,
        [this] { guard(m_services.app.messageBox(), [this] { accepted(); }); });
    // Cancel drops every change in m_offsets, and the file is left as it was.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmAlignment::openOver(
    QWidget *over, Services &services, const QString &checkStyle, bool protectAmounts)
{
    auto *dialog = new frmAlignment(services, checkStyle, over, protectAmounts);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() shows the dialog modal to its window and returns at once. The dialog deletes itself
    // when closed, so the caller keeps no pointer to it.
    dialog->open();
}

QString frmAlignment::shownPrinter() const
{
    const QListWidgetItem *item = lstPrinters->currentItem();
    return item ? item->text() : QString();
}

void frmAlignment::showOffsetsOf(const QString &printer)
{
    // Set first, so that keepShown stores the spin box values under this printer.
    m_shown = printer;
    const PrintOffset offset = m_offsets.of(printer);
    spnRight->setValue(inches(offset.right));
    spnDown->setValue(inches(offset.down));
    // Offsets belong to a printer: without one there is nothing to set or print.
    for (QWidget *w : std::initializer_list<QWidget *> { spnRight, spnDown, cmdTestSheet })
        w->setEnabled(!printer.isEmpty());
}

void frmAlignment::keepShown()
{
    // With no printer shown, nothing is stored.
    if (!m_shown.isEmpty())
        m_offsets.set(m_shown, { hundredths(spnRight), hundredths(spnDown) });
}

void frmAlignment::printTestSheet()
{
    // The test sheet uses the values the boxes show now; they are kept in m_offsets only until OK.
    keepShown();
    const std::unique_ptr<Printer> printer = m_services.printers.open(m_shown);
    applyOffset(*printer, m_offsets.of(m_shown));
    Payquill::printTestSheet(*printer, m_services.regional, m_checkStyle, m_protectAmounts);
    // The sheet leaves without a window of its own: the user is told where it went.
    m_services.app.messageBox().show(
        QStringLiteral("A test sheet for %1 forms was sent to the printer %2.")
            .arg(checkStyleName(m_checkStyle), m_shown),
        MsgButtons::Ok, windowTitle());
}

void frmAlignment::accepted()
{
    keepShown();
    // On failure the file keeps the old offsets and the dialog stays, to try again or cancel.
    writePrinterOffsets(m_services.files, m_offsets);
    // Reached only when the write returned, and closes the dialog as accepted.
    accept();
}

} // namespace Payquill
