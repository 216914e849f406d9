// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace Payquill {

// The program's artwork is drawn from its SVG files by the SVG renderer itself: going through
// QIcon's plug-ins would load and scan every image format the system has before the first
// window shows.

// The picture at a resource path, drawn at the size.
QPixmap artwork(const QString &path, QSize size);
// The program's icon, at the sizes desktops ask for.
QIcon programIcon();

} // namespace Payquill
