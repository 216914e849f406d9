// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PrintDialog.h"

#include <QAbstractPrintDialog>

#include <memory>

class QPrintDialog;
class QPrinter;
class QWidget;

namespace Payquill {

class QtPrinter;

// The system print dialog on QPrintDialog. It sets up the same QPrinter the QtPrinter draws on,
// so a run prints on the printer the user confirmed.
class QtPrintDialog final : public PrintDialog
{
public:
    explicit QtPrintDialog(QtPrinter &printer, QWidget *parent = nullptr);
    ~QtPrintDialog() override;

    void showPrinter() override;

    // The dialog's options for a set of print-dialog flags.
    static QAbstractPrintDialog::PrintDialogOptions optionsFor(qint32 flags);

    // showPrinter in its two halves around the modal exec(): the dialog as it is shown, from
    // flags and copies, and what the user's answer leads to.
    std::unique_ptr<QPrintDialog> prepare();
    void conclude(QPrintDialog &dialog, int result);

private:
    QtPrinter &m_printer;
    QWidget *m_parent;
    std::unique_ptr<QPrinter> m_scratch; // what the dialog sets up when it must not pass it on
};

} // namespace Payquill
