// SPDX-License-Identifier: GPL-3.0-or-later
#include "Artwork.h"

#include <QPainter>
#include <QSvgRenderer>

namespace Payquill {

namespace {

    QPixmap drawn(QSvgRenderer &renderer, QSize size)
    {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        return pixmap;
    }

} // namespace

QPixmap artwork(const QString &path, QSize size)
{
    QSvgRenderer renderer(path);
    return drawn(renderer, size);
}

QIcon programIcon()
{
    static const QIcon icon = [] {
        // One reading of the picture for all the sizes the desktop may ask for.
        QSvgRenderer renderer(QStringLiteral(":/payquill/payquill.svg"));
        QIcon made;
        for (const int side : { 16, 24, 32, 48, 64 })
            made.addPixmap(drawn(renderer, QSize(side, side)));
        return made;
    }();
    return icon;
}

} // namespace Payquill
