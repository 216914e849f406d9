// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as the settings file: loading never fails, and what it loads saves and loads back
// the same.
#include "DataFiles.h"
#include "SettingsFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

using namespace Payquill;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir folder;
    static DataFiles files(folder.path());

    QFile file(files.fullPath(SettingsFileName));
    // A new file each time: truncating one in place makes ext4 flush it on close.
    file.remove();
    if (!file.open(QIODevice::WriteOnly)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort();
    file.close();

    const std::optional<CheckbookSettings> loaded = readSettingsFile(files);
    if (!loaded)
        std::abort();
    writeSettingsFile(files, *loaded);
    if (readSettingsFile(files) != loaded)
        std::abort();
    return 0;
}
