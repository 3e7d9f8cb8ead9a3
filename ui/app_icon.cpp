#include "ui/app_icon.h"

#include "ui/arrow_glyph.h"

#include <QPainter>

namespace shuntline::ui {

namespace {

constexpr QRgb kSheet = qRgb(255, 255, 221);
constexpr QRgb kEdge = qRgb(160, 160, 128);
// The sizes title bars and task switchers ask a window for. Larger views come from the
// installed icon theme, which the desktop file name leads to; drawing and sending those
// with every window would cost a megabyte of memory for nothing.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64};

QImage arrowPicture()
{
    return glyphPicture(arrowBitmap(Arrow::Down), false);
}

} // namespace

QImage appIconImage(int size)
{
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    // Whole pixels of the picture per pixel of the arrow, so it is never smoothed.
    const int scale = std::max(1, size / kGlyphSize);
    const int arrow = kGlyphSize * scale;
    if (size >= 32) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(kEdge), size / 32.0));
        painter.setBrush(QColor(kSheet));
        const qreal inset = size / 32.0;
        painter.drawRoundedRect(QRectF(inset, inset, size - 2 * inset, size - 2 * inset), size / 8.0, size / 8.0);
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    const int offset = (size - arrow) / 2;
    painter.drawImage(QRect(offset, offset, arrow, arrow), arrowPicture());
    return icon;
}

QIcon appIcon()
{
    QIcon icon;
    for (const int size : kIconSizes)
        icon.addPixmap(QPixmap::fromImage(appIconImage(size)));
    return icon;
}

QString appIconSvg()
{
    const QImage arrow = arrowPicture();
    QString svg = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 32 32\""
        " shape-rendering=\"crispEdges\">\n"
        "  <rect x=\"1\" y=\"1\" width=\"30\" height=\"30\" rx=\"4\" fill=\"#ffffdd\" stroke=\"#a0a080\""
        " shape-rendering=\"geometricPrecision\"/>\n");
    for (int y = 0; y < arrow.height(); ++y)
        for (int x = 0; x < arrow.width(); ++x)
            if (qAlpha(arrow.pixel(x, y)) != 0)
                svg += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"2\" height=\"2\" fill=\"%3\"/>\n")
                           .arg(2 * x)
                           .arg(2 * y)
                           .arg(QColor(arrow.pixel(x, y)).name());
    svg += QStringLiteral("</svg>\n");
    return svg;
}

} // namespace shuntline::ui
