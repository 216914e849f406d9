// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "HistoryState.h"
#include "Screen.h"
#include "Services.h"
#include "ui_frmHistory.h"

#include <memory>
#include <optional>

namespace Payquill {

class CheckJournal;
class HistoryModel;

// The Check History screen: every printed check from the journal, found by payee or memo and by
// the days printed, of the checkbook in use or of all, with the count and total of those shown; a
// check can be marked void with its reason, and the shown checks exported to a CSV file; the
// bank's positive pay file takes the checks printed or voided in the days shown. What it shows is
// HistoryState's; the screen wires its controls to it. Close leaves it for the main menu,
// unloading it, so each visit opens the journal afresh.
class frmHistory : public Screen, private Ui::frmHistory
{
    Q_OBJECT

public:
    explicit frmHistory(Services &services);
    ~frmHistory() override;

    const HistoryState &state() const { return m_state; }

protected:
    void activateEvent() override;

private:
    void openJournal();
    // The current checkbook and "All checkbooks" to choose from; the current one first, chosen.
    void showCheckbookChoice();
    // Gives back whether the checks shown change.
    bool chooseCheckbook(int index);
    void showDays();
    void showChecks();
    std::optional<qint64> selectedId() const;
    void cmdVoidClicked();
    void cmdReissueClicked();
    void cmdExportClicked();
    void cmdPositivePayClicked();
    void cmdCloseClicked();

    HistoryState m_state;
    // The model goes before the journal it reads: declared after it.
    std::unique_ptr<CheckJournal> m_journal;
    std::unique_ptr<HistoryModel> m_model;
};

} // namespace Payquill
