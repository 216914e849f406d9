// SPDX-License-Identifier: GPL-3.0-or-later
#include "WebLinks.h"

#include "core/NumberedError.h"
#include "core/UrlOpener.h"
#include "data/Windows1252.h"

#include <QDir>
#include <QFile>

void OpenWebPage(const QString &appFolder, const QString &address, UrlOpener &opener)
{
    const QString path = appFolder + QDir::separator() + QStringLiteral("Temp.url");
    QFile shortcut(path);
    const QByteArray bytes = "[InternetShortcut]\r\nURL = " + toWindows1252(address) + "\r\n";
    if (!shortcut.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || shortcut.write(bytes) != bytes.size() || !shortcut.flush()) {
        shortcut.remove();
        throw NumberedError(ErrorNumber::PathFileAccess, path);
    }
    shortcut.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    shortcut.close();
    // The opener takes the address itself, so the shortcut can go as soon as it returns: no
    // launcher is left to read a file that is no longer there.
    opener.openUrl(address);
    QFile::remove(path);
}
