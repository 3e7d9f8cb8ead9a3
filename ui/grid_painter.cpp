#include "ui/grid_painter.h"

#include "ui/device_pixels.h"
#include "ui/text.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

namespace shuntline::ui {

namespace {

using grid::TStringGrid;

// The widget's font as a whole. A widget that inherits its font holds it with no attribute marked
// as set, and QPainter::setFont takes every unmarked attribute from the device it paints on: on a
// row picture, an image, that is the application's font, which a platform theme (qt6ct) replaces
// with its own a moment after start. Marked whole, the font is the widget's on every device.
QFont wholeFontOf(const QWidget& widget)
{
    QFont font = widget.font();
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

// Twenty rows, each plain and selected, and room to spare: about 32 KB each.
constexpr std::size_t kRowPictureLimit = 64;

} // namespace

void GridPainter::setColumnWidth(int width)
{
    colWidth_ = width;
    rowPictures_.clear();
}

int GridPainter::rowTop(const TStringGrid& grid, std::int32_t row)
{
    if (row < grid.FixedRows())
        return row * kRowPitch;
    return grid.FixedRows() * kRowPitch + (row - grid.TopRow()) * kRowPitch;
}

GridPainter::RowLook GridPainter::rowLook(const TStringGrid& grid, std::int32_t row)
{
    if (row < grid.FixedRows())
        return RowLook::Header;
    return grid.Selection().contains(row) ? RowLook::Selected : RowLook::Plain;
}

const QImage* GridPainter::rowPicture(const TStringGrid& grid, const QWidget& widget, std::int32_t row)
{
    // The key is everything the picture shows: how the row looks and its texts.
    std::string& key = rowKey_;
    key.assign(1, static_cast<char>(rowLook(grid, row)));
    for (std::int32_t col = 0; col < grid.ColCount(); ++col) {
        const std::string_view text = grid.Cells(col, row);
        const auto length = static_cast<std::uint32_t>(text.size());
        key.append(reinterpret_cast<const char*>(&length), sizeof length);
        key.append(text);
    }
    const auto found = rowPictures_.find(key);
    if (found == rowPictures_.end()) {
        if (rowPictures_.size() >= kRowPictureLimit)
            rowPictures_.clear();
        rowPictures_.emplace(key, QImage());
        return nullptr;
    }
    if (!found->second.isNull())
        return &found->second;

    const qreal ratio = widget.devicePixelRatioF();
    QImage picture(QSize(grid.ColCount() * colPitch(), kRowPitch) * static_cast<int>(ratio), QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    QPainter painter(&picture);
    painter.setFont(wholeFontOf(widget));
    paintRow(painter, grid, widget.palette(), row, 0, {grid.ColCount() * colPitch(), widget.layoutDirection()});
    painter.end();
    found->second = std::move(picture);
    return &found->second;
}

void GridPainter::paintRow(QPainter& painter, const TStringGrid& grid, const QPalette& colors, std::int32_t row, int y,
    const Across& across) const
{
    const RowLook look = rowLook(grid, row);
    const DevicePixels device(painter);
    const qreal top = device.y(y);
    const qreal next = device.y(y + kRowPitch);
    const qreal lineTop = next - device.line();
    const qreal l = device.line();
    const bool rightToLeft = across.direction == Qt::RightToLeft;
    // Where the k-th column boundary falls: counted from the left, or from the right. A cell lies
    // between boundaries col and col + 1, its line at the far one.
    const auto boundary
        = [&](std::int32_t k) { return device.x(rightToLeft ? across.width - k * colPitch() : k * colPitch()); };
    const auto cellLeft = [&](std::int32_t col) { return rightToLeft ? boundary(col + 1) + l : boundary(col); };
    const auto cellRight = [&](std::int32_t col) { return rightToLeft ? boundary(col) : boundary(col + 1) - l; };
    const auto lineLeft = [&](std::int32_t col) { return rightToLeft ? boundary(col + 1) : boundary(col + 1) - l; };
    const qreal spanLeft = std::min(boundary(0), boundary(grid.ColCount()));
    const qreal spanRight = std::max(boundary(0), boundary(grid.ColCount()));
    if (look == RowLook::Header) {
        for (std::int32_t col = 0; col < grid.ColCount(); ++col) {
            // A raised edge: light above and left, dark below and right.
            const qreal left = cellLeft(col);
            const qreal end = cellRight(col);
            painter.fillRect(DevicePixels::between(left, top, end, lineTop), colors.color(QPalette::Button));
            painter.fillRect(DevicePixels::between(left, top, end, top + l), colors.color(QPalette::Light));
            painter.fillRect(DevicePixels::between(left, top, left + l, lineTop), colors.color(QPalette::Light));
            painter.fillRect(DevicePixels::between(left, lineTop - l, end, lineTop), colors.color(QPalette::Dark));
            painter.fillRect(DevicePixels::between(end - l, top, end, lineTop), colors.color(QPalette::Dark));
        }
    } else {
        painter.fillRect(DevicePixels::between(spanLeft, top, spanRight, lineTop),
            colors.color(look == RowLook::Selected ? QPalette::Highlight : QPalette::Base));
    }
    // A line beside each cell, right of it or, right to left, left of it, and one below the row.
    const QColor& line = colors.color(look == RowLook::Header ? QPalette::Dark : QPalette::Mid);
    for (std::int32_t col = 0; col < grid.ColCount(); ++col)
        painter.fillRect(DevicePixels::between(lineLeft(col), top, lineLeft(col) + l, next), line);
    painter.fillRect(DevicePixels::between(spanLeft, lineTop, spanRight, next), line);

    for (std::int32_t col = 0; col < grid.ColCount(); ++col) {
        const std::string_view text = grid.Cells(col, row);
        if (text.empty())
            continue;
        QPalette::ColorRole role = look == RowLook::Selected ? QPalette::HighlightedText : QPalette::Text;
        if (look == RowLook::Header || col < grid.FixedCols())
            role = QPalette::ButtonText;
        painter.setPen(colors.color(role));
        // Clipped to the cell, as a text wider than its cell must be; it starts at the cell's
        // leading edge.
        const QRect cell(cellStart(col, across), y, colWidth_, kRowHeight);
        const QRect inside
            = rightToLeft ? cell.adjusted(0, kTextInset, -kTextInset, 0) : cell.adjusted(kTextInset, kTextInset, 0, 0);
        const int flags = rightToLeft ? Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine
                                      : Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
        painter.drawText(inside, flags, toQString(text));
    }
}

int GridPainter::cellStart(std::int32_t col, const Across& across) const
{
    return across.direction == Qt::RightToLeft ? across.width - col * colPitch() - colWidth_ : col * colPitch();
}

void GridPainter::paint(
    QPainter& painter, const TStringGrid& grid, const QWidget& widget, bool focused, const QRect& rect)
{
    const QFont font = wholeFontOf(widget);
    const QPalette& colors = widget.palette();
    const qreal ratio = widget.devicePixelRatioF();
    const Qt::LayoutDirection direction = widget.layoutDirection();
    if (font != picturesFont_ || colors.cacheKey() != picturesPalette_ || ratio != picturesRatio_
        || direction != picturesDirection_) {
        rowPictures_.clear();
        picturesFont_ = font;
        picturesPalette_ = colors.cacheKey();
        picturesRatio_ = ratio;
        picturesDirection_ = direction;
    }
    // The rows start at the left, or, right to left, end at the right.
    const Across across{painter.device()->width(), direction};
    const int span = grid.ColCount() * colPitch();
    const int rowsLeft = direction == Qt::RightToLeft ? across.width - span : 0;
    // A picture meets the screen pixel for pixel only at a whole ratio; between, rows are
    // painted as they are, so that nothing is resampled.
    const bool pictures = ratio == std::floor(ratio);

    // Each row on screen that meets the rectangle, then what lies beyond the rows and columns.
    painter.setFont(font);
    int bottom = 0;
    auto paintOne = [&](std::int32_t row) {
        const int y = rowTop(grid, row);
        bottom = y + kRowPitch;
        if (bottom <= rect.top() || y > rect.bottom())
            return;
        if (const QImage* picture = pictures ? rowPicture(grid, widget, row) : nullptr)
            painter.drawImage(QPoint(rowsLeft, y), *picture);
        else
            paintRow(painter, grid, colors, row, y, across);
    };
    for (std::int32_t row = 0; row < grid.FixedRows(); ++row)
        paintOne(row);
    for (std::int32_t row = grid.TopRow(); row < grid.RowCount() && rowTop(grid, row) <= rect.bottom(); ++row)
        paintOne(row);

    // Beyond the last column and below the last row: the window colour, from where the lines end.
    const QColor& base = colors.color(QPalette::Base);
    const DevicePixels device(painter);
    const qreal below = device.y(bottom);
    if (direction == Qt::RightToLeft) {
        const qreal left = device.x(rowsLeft);
        if (rect.left() < left)
            painter.fillRect(DevicePixels::between(rect.left(), rect.top(), left, rect.bottom() + 1), base);
    } else if (const qreal right = device.x(span); rect.right() >= right) {
        painter.fillRect(DevicePixels::between(right, rect.top(), rect.right() + 1, rect.bottom() + 1), base);
    }
    if (rect.bottom() >= below)
        painter.fillRect(DevicePixels::between(rect.left(), below, rect.right() + 1, rect.bottom() + 1), base);

    if (focused)
        paintFocusRect(painter, grid, widget);
}

void GridPainter::paintFocusRect(QPainter& painter, const TStringGrid& grid, const QWidget& widget) const
{
    // Around the selection's rows in view, in the style's look; where none of them is in view,
    // around the rows there are, so that the focus still shows.
    const QRect shown(0, 0, painter.device()->width(), painter.device()->height());
    const grid::RowSpan selection = grid.Selection();
    const int top = rowTop(grid, std::max(selection.top, grid.TopRow()));
    const int bottom = std::min(rowTop(grid, selection.bottom) + kRowHeight, shown.height());
    QStyleOptionFocusRect option;
    option.initFrom(&widget);
    if (bottom > top) {
        const int span = grid.ColCount() * colPitch() - kLine;
        const int left = widget.layoutDirection() == Qt::RightToLeft ? shown.width() - span : 0;
        option.rect = QRect(left, top, span, bottom - top);
        option.backgroundColor = widget.palette().color(QPalette::Highlight);
    } else {
        option.rect = shown;
        option.backgroundColor = widget.palette().color(QPalette::Base);
    }
    // Styles that keep the frame for focus moved by a key are told so: the grid shows it however
    // the focus came.
    option.state |= QStyle::State_KeyboardFocusChange;
    widget.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, &widget);
}

} // namespace shuntline::ui
