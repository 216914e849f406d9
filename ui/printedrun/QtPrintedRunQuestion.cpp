// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtPrintedRunQuestion.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace Payquill {

namespace {

    // Dynamic property the two buttons set just before accepting; both accept, so the result alone
    // cannot tell them apart, and answerOf reads this back.
    const char *const ReprintChosen = "reprintChosen";

    // Object name of a row's Spoiled box, e.g. row 2 gives chkSpoiled(2); answerOf finds the boxes
    // again by these names, so rows are numbered from 0 without gaps.
    QString boxName(qint64 row)
    {
        return QStringLiteral("chkSpoiled(%1)").arg(row);
    }

    // Cell item that is enabled but neither selectable nor editable, since Qt::ItemIsEnabled is
    // the only flag set.
    QTableWidgetItem *readOnly(const QString &text)
    {
        auto *item = new QTableWidgetItem(text);
        item->setFlags(Qt::ItemIsEnabled);
        return item;
    }

} // namespace

// Builds the dialog without showing it: one table row per check with its Spoiled box in the fifth
// column, and the two buttons below; every widget is a child of the returned dialog and goes with
// it.
std::unique_ptr<QDialog> QtPrintedRunQuestion::prepare(const std::vector<PrintedCheckRow> &checks)
{
    auto dialog = std::make_unique<QDialog>(QApplication::activeWindow());
    dialog->setObjectName(QStringLiteral("frmPrintedRun"));
    dialog->setWindowTitle(QStringLiteral("Did Every Check Print Correctly?"));
    auto *layout = new QVBoxLayout(dialog.get());
    layout->addWidget(new QLabel(QStringLiteral("Mark each check that came out spoiled. It is "
                                                "voided, and a copy of it waits to print under "
                                                "the next check number."),
        dialog.get()));

    auto *table = new QTableWidget(int(checks.size()), 5, dialog.get());
    table->setObjectName(QStringLiteral("grdChecks"));
    table->setHorizontalHeaderLabels({ QStringLiteral("Check No."), QStringLiteral("Payee"),
        QStringLiteral("Amount"), QStringLiteral("On Paper"), QString() });
    table->verticalHeader()->hide();
    table->setSelectionMode(QAbstractItemView::NoSelection);
    // The keyboard goes from box to box, not from cell to cell.
    table->setFocusPolicy(Qt::NoFocus);
    table->setTabKeyNavigation(false);
    auto *reprint = new QPushButton(QStringLiteral("&Reprint Spoiled Checks"), dialog.get());
    reprint->setObjectName(QStringLiteral("cmdReprint"));
    // No box is marked yet, so there is nothing to reprint until one is toggled on.
    reprint->setEnabled(false);
    QList<QCheckBox *> boxes;
    for (qint64 row = 0; row < qint64(checks.size()); ++row) {
        const PrintedCheckRow &check = checks[size_t(row)];
        table->setItem(int(row), 0, readOnly(check.checkNo));
        table->setItem(int(row), 1, readOnly(check.payee));
        table->setItem(int(row), 2, readOnly(check.amount));
        table->setItem(int(row), 3, readOnly(check.place));
        auto *spoiled = new QCheckBox(QStringLiteral("Spoiled"), table);
        spoiled->setObjectName(boxName(row));
        table->setCellWidget(int(row), 4, spoiled);
        boxes << spoiled;
    }
    // Reprinting asks for a check to reprint.
    for (QCheckBox *box : boxes)
        QObject::connect(box, &QCheckBox::toggled, reprint, [boxes, reprint] {
            // Each toggle rescans all the boxes, so unmarking the last marked one disables the
            // button again.
            reprint->setEnabled(std::any_of(
                boxes.cbegin(), boxes.cend(), [](const QCheckBox *b) { return b->isChecked(); }));
        });
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table);

    auto *allPrinted = new QPushButton(QStringLiteral("&All Printed Correctly"), dialog.get());
    allPrinted->setObjectName(QStringLiteral("cmdAllPrinted"));
    allPrinted->setDefault(true);
    allPrinted->setAutoDefault(true);
    // Only All Printed answers Enter; Reprint never becomes the default when it has the focus.
    reprint->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(allPrinted);
    buttons->addWidget(reprint);
    layout->addLayout(buttons);
    // Tab goes through the rows' boxes, then the buttons.
    QList<QWidget *> chain(boxes.cbegin(), boxes.cend());
    chain << allPrinted << reprint;
    // Links each widget to the next, e.g. with two rows: box 0, box 1, All Printed, Reprint.
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    QDialog *d = dialog.get();
    QObject::connect(allPrinted, &QPushButton::clicked, d, [d] {
        d->setProperty(ReprintChosen, false);
        d->accept();
    });
    QObject::connect(reprint, &QPushButton::clicked, d, [d] {
        d->setProperty(ReprintChosen, true);
        d->accept();
    });
    // Fixed width; the height grows by 30 a row up to ten rows, e.g. 3 checks give 250 and 25
    // checks give 460, and further rows scroll in the table.
    dialog->resize(560, 160 + 30 * int(qMin<size_t>(checks.size(), 10)));
    allPrinted->setFocus();
    return dialog;
}

// Maps a finished dialog to the answer: nothing when it was not accepted (Esc or the close box),
// an empty list for All Printed, otherwise the 0-based rows whose box is marked.
std::optional<std::vector<qint64>> QtPrintedRunQuestion::answerOf(const QDialog &dialog, int result)
{
    if (result != QDialog::Accepted)
        return std::nullopt;
    std::vector<qint64> spoiled;
    if (!dialog.property(ReprintChosen).toBool())
        return spoiled;
    // Walks the rows by name until a name finds no box, so the row count need not be kept
    // anywhere.
    for (qint64 row = 0;; ++row) {
        const auto *box = dialog.findChild<QCheckBox *>(boxName(row));
        if (!box)
            break;
        if (box->isChecked())
            spoiled.push_back(row);
    }
    return spoiled;
}

// Shows the dialog modally and reads its answer before the dialog is destroyed at the end of the
// call.
std::optional<std::vector<qint64>> QtPrintedRunQuestion::askSpoiled(
    const std::vector<PrintedCheckRow> &checks)
{
    const std::unique_ptr<QDialog> dialog = prepare(checks);
    return answerOf(*dialog, dialog->exec());
}

} // namespace Payquill
