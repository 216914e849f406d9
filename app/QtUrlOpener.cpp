// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtUrlOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace Payquill {

bool QtUrlOpener::openUrl(const QString &address)
{
    // StrictMode turns a malformed address into an invalid QUrl, and openUrl then returns false.
    return QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}

} // namespace Payquill
