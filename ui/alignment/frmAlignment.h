// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CheckStyle.h"
#include "PrinterOffsets.h"
#include "ui_frmAlignment.h"

#include <QDialog>

namespace Payquill {

struct Services;

// The printer alignment dialog: for each of the system's printers (the default one chosen
// first), how far its print moves right and down, a test sheet on plain paper with those
// offsets, and OK to keep the offsets of every printer changed here, or Cancel to keep none.
class frmAlignment final : public QDialog, private Ui::frmAlignment
{
public:
    // checkStyle: the checkbook's style as its settings hold it; the test sheet shows the form
    // that style prints on, with the amounts protected when the checkbook's are.
    frmAlignment(Services &services, QString checkStyle, QWidget *parent = nullptr,
        bool protectAmounts = false);

    // The dialog over the screen, modal to it, gone when closed.
    static void openOver(
        QWidget *over, Services &services, const QString &checkStyle, bool protectAmounts = false);

private:
    // The printer whose offsets the spin boxes show, empty when there is none.
    QString shownPrinter() const;
    void showOffsetsOf(const QString &printer);
    // Takes what the spin boxes say as the shown printer's offsets.
    void keepShown();
    void printTestSheet();
    void accepted();

    Services &m_services;
    const CheckStyle m_checkStyle;
    const bool m_protectAmounts;
    PrinterOffsets m_offsets;
    QString m_shown;
};

} // namespace Payquill
