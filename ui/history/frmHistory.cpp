// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmHistory.h"

#include "Announcements.h"
#include "Application.h"
#include "CheckJournal.h"
#include "CheckbookStore.h"
#include "Events.h"
#include "FileChooser.h"
#include "Form.h"
#include "HistoryModel.h"
#include "MessageBox.h"
#include "PositivePay.h"
#include "PrintSession.h"
#include "Regional.h"
#include "Reissue.h"
#include "ScreenFlow.h"
#include "ScreenNames.h"
#include "TextPrompt.h"

#include <QDir>
#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QStandardPaths>

#include <vector>

namespace Payquill {

namespace {

    // The columns' widths in twips; the last takes what is left.
    constexpr int ColumnWidths[] = { 900, 1200, 2100, 1275, 1950, 1200 };

} // namespace

// Builds the controls and connects each one to the state. The journal is opened on activation, not
// here, so nothing is read from it until the screen shows.
frmHistory::frmHistory(Services &services)
    : Screen(services, ScreenName::History)
{
    // No maximise box.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setupUi(this);
    finishForm(*this);
    setCancelButton(cmdClose);

    // Both day boxes take the regional settings' locale and short date format, so the days they
    // show read as the rest of the program's dates do.
    for (QDateEdit *box : { dtpFrom, dtpTo }) {
        box->setLocale(m_services.regional.locale());
        box->setDisplayFormat(m_services.regional.shortDateFormat());
    }

    m_model = std::make_unique<HistoryModel>(m_services.regional);
    grdChecks->setModel(m_model.get());
    QHeaderView *header = grdChecks->horizontalHeader();
    // The indicator starts on the Date column, newest first, as start() orders. It is set before
    // the connection below, so setting it runs no handler.
    header->setSortIndicator(int(JournalColumn::Date), Qt::DescendingOrder);

    // The filter follows each key typed; the journal selects, so a long history stays quick.
    connect(txtSearch, &QLineEdit::textChanged, this, handler([this](const QString &text) {
        if (m_state.setSearch(text))
            showChecks();
    }));
    connect(dtpFrom, &QDateEdit::dateChanged, this, handler([this](QDate day) {
        // setFrom may also move the last day to keep the range from being empty. Both boxes are
        // therefore refreshed even when the shown checks stay the same.
        const bool changed = m_state.setFrom(day);
        showDays();
        if (changed)
            showChecks();
    }));
    connect(dtpTo, &QDateEdit::dateChanged, this, handler([this](QDate day) {
        const bool changed = m_state.setTo(day);
        showDays();
        if (changed)
            showChecks();
    }));
    connect(header, &QHeaderView::sortIndicatorChanged, this,
        handler([this](int column, Qt::SortOrder order) {
            // An index outside the journal's columns, such as -1, is ignored rather than cast to a
            // JournalColumn.
            if (column >= 0 && column < JournalColumns
                && m_state.setOrder(JournalColumn(column), order))
                showChecks();
        }));
    // This fires for the user's picks only while the list is not being refilled, because
    // showCheckbookChoice blocks the combo box's signals during that.
    connect(cboCheckbook, &QComboBox::currentIndexChanged, this, handler([this](int index) {
        if (chooseCheckbook(index))
            showChecks();
    }));
    onClick(cmdVoid, handler([this] { cmdVoidClicked(); }));
    onClick(cmdReissue, handler([this] { cmdReissueClicked(); }));
    onClick(cmdExport, handler([this] { cmdExportClicked(); }));
    onClick(cmdPositivePay, handler([this] { cmdPositivePayClicked(); }));
    onClick(cmdClose, handler([this] { cmdCloseClicked(); }));
}

frmHistory::~frmHistory()
{
    // The table lets go of the model, and the model of its query, before the journal closes.
    grdChecks->setModel(nullptr);
    m_model.reset();
    m_journal.reset();
}

void frmHistory::activateEvent()
{
    // Later activations find the journal open and keep the search, days, order and checkbook as
    // the user left them; only the first activation opens it.
    guard([this] {
        if (m_journal)
            return;
        try {
            openJournal();
        } catch (...) {
            // Nothing to show without the journal: the main menu stays.
            hideScreen();
            // The exception is rethrown after hiding, so guard still receives it.
            throw;
        }
    });
}

void frmHistory::openJournal()
{
    // The checkbook is chosen before start(), which keeps it, so the first count already uses it.
    // The days are shown before the checks, so the boxes hold the state's range.
    m_journal = std::make_unique<CheckJournal>(m_services.files);
    showCheckbookChoice();
    m_state.start(*m_journal, m_services.regional.today());
    txtSearch->setFocus();
    showDays();
    showChecks();
}

void frmHistory::showCheckbookChoice()
{
    const CheckbookStore &store = m_services.checkbooks;
    const QSignalBlocker block(cboCheckbook);
    cboCheckbook->clear();
    // A checkbook is known in the journal by its account; one not set up has no checks.
    if (const std::optional<CheckbookSettings> saved = store.saved())
        cboCheckbook->addItem(store.nameOf(store.current()), saved->accountNo);
    // This item carries no data, so its itemData is an invalid QVariant, which chooseCheckbook
    // reads as every checkbook.
    cboCheckbook->addItem(QStringLiteral("All checkbooks"));
    // Index 0 is the current checkbook when one is saved; otherwise it is "All checkbooks".
    cboCheckbook->setCurrentIndex(0);
    // This is called directly because the signal is blocked. Its result is unused because
    // openJournal shows the checks afterwards.
    chooseCheckbook(0);
}

bool frmHistory::chooseCheckbook(int index)
{
    // An invalid QVariant, from "All checkbooks" or index -1, selects every checkbook's checks.
    const QVariant account = cboCheckbook->itemData(index);
    // The checks journaled before accounts were kept are the first checkbook's, the data
    // folder's own.
    return m_state.setCheckbook(
        account.isValid() ? std::optional(account.toString()) : std::nullopt,
        m_services.checkbooks.current().isEmpty());
}

void frmHistory::showDays()
{
    // Set from the state, the boxes must not report the change back.
    // A box the user is typing in is left alone unless its day moved.
    const QSignalBlocker blockFrom(dtpFrom);
    const QSignalBlocker blockTo(dtpTo);
    // Each box is compared first, so a box whose day already matches is not rewritten in the
    // middle of the user's typing.
    if (dtpFrom->date() != m_state.from())
        dtpFrom->setDate(m_state.from());
    if (dtpTo->date() != m_state.to())
        dtpTo->setDate(m_state.to());
}

void frmHistory::showChecks()
{
    // A new query resets the table's columns: they keep the widths they had, or were designed.
    QHeaderView *header = grdChecks->horizontalHeader();
    // The widths are read before show() replaces the query. The designed twips are used while the
    // header lacks all of the journal's columns, as on the first show. Only the six columns in
    // ColumnWidths are restored.
    std::vector<int> widths;
    for (int column = 0; column < int(std::size(ColumnWidths)); ++column)
        widths.push_back(header->count() == JournalColumns ? header->sectionSize(column)
                                                           : twips(ColumnWidths[column]));
    m_model->show(m_journal->select(m_state.filter(), m_state.order()));
    for (int column = 0; column < int(widths.size()); ++column)
        header->resizeSection(column, widths[size_t(column)]);
    // The count runs after each selection, so the label and the announcement reflect the filter
    // just applied or the void just made.
    m_state.count(*m_journal);
    const QString totals = m_state.totalsText(m_services.regional);
    setLabelCaption(lblTotals, totals);
    // Said where the user is, as the search narrows or a check is voided.
    QWidget *at = focusWidget();
    // The announcement falls back to the search box when no visible widget on the screen holds the
    // focus.
    announce(at && at->isVisibleTo(this) ? at : txtSearch, totals);
}

std::optional<qint64> frmHistory::selectedId() const
{
    // Only the first selected row counts. With none selected, the result is empty and each
    // button's refusal handles it.
    const QModelIndexList rows = grdChecks->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return std::nullopt;
    return m_model->idAt(rows.front().row());
}

void frmHistory::cmdVoidClicked()
{
    const std::optional<qint64> id = selectedId();
    // A missing id, or one the journal no longer finds, gives an empty check. The dereferences
    // below rely on voidRefusal refusing an empty check.
    const std::optional<JournalCheck> check = id ? m_journal->check(*id) : std::nullopt;
    if (const QString refusal = HistoryState::voidRefusal(check); !refusal.isEmpty())
        return warn(refusal);
    const std::optional<QString> reason = m_services.textPrompt.askText(
        HistoryState::voidQuestion(*check, m_services.regional), QStringLiteral("Void Check"));
    // A cancelled prompt gives nothing, and the journal is left unchanged.
    if (!reason)
        return;
    if (const QString refusal = HistoryState::reasonRefusal(*reason); !refusal.isEmpty())
        return warn(refusal);
    // The row is remembered before showChecks rebuilds the table and loses the selection.
    const int row = grdChecks->selectionModel()->selectedRows().front().row();
    m_journal->voidCheck(check->id, reason->trimmed(), m_services.regional.today());
    showChecks();
    // The voided check stays where it was, shown void.
    if (m_model->idAt(row) == check->id)
        grdChecks->selectRow(row);
}

void frmHistory::cmdReissueClicked()
{
    const std::optional<qint64> id = selectedId();
    const std::optional<JournalCheck> check = id ? m_journal->check(*id) : std::nullopt;
    // The copy takes the number after the checks waiting: a printed run must be done first.
    if (check && !check->isVoid && m_services.printSession.finishLeftRun(true).waits)
        return;
    const std::optional<CheckbookSettings> saved = m_services.checkbooks.saved();
    const std::optional<Checkbook> book
        = saved ? Checkbook::fromSettings(*saved) : std::optional<Checkbook>();
    // The book is empty when no settings are saved or they cannot make a Checkbook. The *check and
    // *book below rely on this refusal covering those cases.
    if (const QString refusal = HistoryState::reissueRefusal(check, book); !refusal.isEmpty())
        return warn(refusal);
    const std::optional<QString> reason
        = m_services.textPrompt.askText(HistoryState::reissueQuestion(*check, m_services.regional),
            QStringLiteral("Reissue Check"));
    if (!reason)
        return;
    if (const QString refusal = HistoryState::reasonRefusal(*reason); !refusal.isEmpty())
        return warn(refusal);
    const int row = grdChecks->selectionModel()->selectedRows().front().row();
    // reissueCheck gives back the copy's check number, which the message below reports beside the
    // original's.
    const qint32 copy = reissueCheck(m_services.files, *m_journal, *check, reason->trimmed(),
        m_services.regional.today(), *book);
    showChecks();
    // The original is reselected only if the same row still holds it after the query runs again.
    if (m_model->idAt(row) == check->id)
        grdChecks->selectRow(row);
    application().messageBox().show(
        QStringLiteral("Check No. %1 is void, and a copy of it waits to print as Check No. %2.")
            .arg(check->checkNo)
            .arg(copy),
        MsgButtons::Ok, QStringLiteral("Reissue Check"));
}

void frmHistory::cmdExportClicked()
{
    // The suggested file lies in the user's Documents folder, named by exportName for today.
    const QString suggested
        = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
              .filePath(m_state.exportName(m_services.regional.today()));
    const std::optional<QString> path = m_services.fileChooser.saveFileName(
        QStringLiteral("Export CSV"), suggested, QStringLiteral("CSV files (*.csv)"));
    if (!path)
        return;
    // The export uses the same filter and order as the table, so the file holds the checks shown
    // and rows counts them.
    const qint64 rows = exportJournal(*m_journal, *path, m_state.filter(), m_state.order());
    application().messageBox().show(
        (rows == 1 ? QStringLiteral("1 check was") : QStringLiteral("%1 checks were").arg(rows))
            + QStringLiteral(" written to %1.").arg(*path),
        MsgButtons::Ok, QStringLiteral("Export CSV"));
}

void frmHistory::cmdPositivePayClicked()
{
    // The bank is told of the checkbook's account, whatever the search shows.
    const std::optional<QString> account = positivePayAccount(m_services.checkbooks.saved());
    // Without an account, nothing is asked for or written; the user is sent to set up the
    // checkbook instead.
    if (!account)
        return warn(QStringLiteral("The checkbook has no account number to tell the bank.\r\n"
                                   "Please set up the checkbook under Create Checkbook."));
    // The range takes the shown days only; the search and the checkbook choice do not narrow it.
    const PositivePayRange range { *account, m_state.from(), m_state.to() };
    const QString suggested
        = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
              .filePath(m_state.positivePayName());
    const std::optional<QString> path = m_services.fileChooser.saveFileName(
        QStringLiteral("Positive Pay File"), suggested, QStringLiteral("CSV files (*.csv)"));
    if (!path)
        return;
    const qint64 rows = exportPositivePay(*m_journal, range, *path);
    // For example, one check gives "1 check printed or voided from <from> to <to> was written to
    // <path>."; other counts use "checks" and "were".
    application().messageBox().show(
        QStringLiteral("%1 printed or voided from %2 to %3 %4 written to %5.")
            .arg(rows == 1 ? QStringLiteral("1 check") : QStringLiteral("%1 checks").arg(rows),
                m_services.regional.shortDate(range.from.value()),
                m_services.regional.shortDate(range.to.value()),
                rows == 1 ? QStringLiteral("was") : QStringLiteral("were"), *path),
        MsgButtons::Ok, QStringLiteral("Positive Pay File"));
}

void frmHistory::cmdCloseClicked()
{
    // The flow decides what follows HistoryClosed; per the class comment, this unloads the screen,
    // so the next visit reopens the journal.
    m_services.flow.go(*this, FlowStep::HistoryClosed);
}

} // namespace Payquill
