// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "NumberedError.h"
#include "PrintRunRecord.h"

#include <optional>

namespace Payquill {

class DataFiles;

// Does what a recorded printed and answered run (PrintRunRecord.h) leaves to do: adds the printed
// checks to the journal (CheckJournal.h), the spoiled ones void, saves the checkbook and takes
// the printed checks out of the register (the rest stay), putting a copy of each spoiled check
// after them under the next numbers, then drops the record. Gives back the run it finished;
// nothing when no answered run waits (a run waiting for its answer is not finished). Throws when a
// step fails, keeping the record for another try; while the journal cannot take the checks they
// stay in the register too. Each step can be done again without harm, so finishing is the same
// straight after the run and at the next start.
std::optional<PrintRunRecord> finishPrintedRun(DataFiles &files);

// Why a printed run's checks wait in the register: the journal cannot take them, for this
// reason.
NumberedError journalCannotTake(const NumberedError &why);

} // namespace Payquill
