// SPDX-License-Identifier: GPL-3.0-or-later
#include "CheckbookStore.h"

namespace Payquill {

std::optional<CheckbookSettings> CheckbookStore::saved() const
{
    return readSettingsFile(m_files);
}

void CheckbookStore::save(const CheckbookSettings &settings)
{
    writeSettingsFile(m_files, settings);
}

} // namespace Payquill
