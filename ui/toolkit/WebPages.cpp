// SPDX-License-Identifier: GPL-3.0-or-later
#include "WebPages.h"

#include "DataFiles.h"
#include "UrlOpener.h"
#include "Windows1252.h"

namespace Payquill {

void openWebPage(DataFiles &files, const QString &address, UrlOpener &opener)
{
    // Written whole for its owner alone, and never through a link to somewhere else.
    files.replaceFile(
        ShortcutFileName, "[InternetShortcut]\r\nURL = " + toWindows1252(address) + "\r\n");
    // The opener takes the address itself, so the shortcut can go as soon as it returns: no
    // launcher is left to read a file that is no longer there.
    opener.openUrl(address);
    files.removeFile(ShortcutFileName);
}

} // namespace Payquill
