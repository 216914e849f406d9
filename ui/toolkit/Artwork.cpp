// SPDX-License-Identifier: GPL-3.0-or-later
#include "Artwork.h"

#include <QPainter>
#include <QSvgRenderer>

namespace Payquill {

QPixmap artwork(const QString &path, QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(path);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

QIcon programIcon()
{
    static const QIcon icon = [] {
        QIcon made;
        for (const int side : { 16, 24, 32, 48, 64 })
            made.addPixmap(artwork(QStringLiteral(":/payquill/payquill.svg"), QSize(side, side)));
        return made;
    }();
    return icon;
}

} // namespace Payquill
