// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DataFileNames.h"

#include <QString>

namespace Payquill {

class DataFiles;
class UrlOpener;

// The web pages the splash and About screens open, kept in one place.
namespace WebAddress {
    inline const QString Tallystone
        = QStringLiteral("https://shop.quorvane.example/buy/tallystone");
    inline const QString Coinwatch = QStringLiteral("https://shop.quorvane.example/buy/coinwatch");
    inline const QString Purseward = QStringLiteral("https://shop.quorvane.example/buy/purseward");
    inline const QString Forms = QStringLiteral("https://www.deluxe-checkforms.example/");
    inline const QString Maker = QStringLiteral("https://www.quorvane.example/");
} // namespace WebAddress

// Opens a web address in the user's default browser. The address is written into the short-lived
// internet shortcut "Temp.url" in the data folder and handed to the desktop's opener as data; the
// shortcut is deleted once the opener has the address. Throws NumberedError when the shortcut
// cannot be written.
void openWebPage(DataFiles &files, const QString &address, UrlOpener &opener);

} // namespace Payquill
