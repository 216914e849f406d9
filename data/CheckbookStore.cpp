// SPDX-License-Identifier: GPL-3.0-or-later
#include "CheckbookStore.h"

#include "CheckbookOptions.h"

namespace Payquill {

std::optional<CheckbookSettings> CheckbookStore::saved() const
{
    return readSettingsFile(m_files);
}

void CheckbookStore::save(const CheckbookSettings &settings)
{
    writeSettingsFile(m_files, settings);
}

bool CheckbookStore::protectsAmounts() const
{
    return readAmountProtection(m_files);
}

void CheckbookStore::saveAmountProtection(bool on)
{
    writeAmountProtection(m_files, on);
}

} // namespace Payquill
