#pragma once

// Paints a grid's state as the grid widget shows it: the header row with raised edges, the data
// rows, the lines right of and below each cell, the selection, the focus frame, and each cell's
// text 2 pixels into its cell, clipped to it. Only the rows in view are painted. A row seen a
// second time is drawn from a picture of it, kept for as long as its texts and look recur: rows
// move, but the same rows keep coming back, and drawing a picture costs half of painting it.

#include "grid/string_grid.h"

#include <QFont>
#include <QImage>

#include <string>
#include <unordered_map>

class QPainter;
class QRect;
class QWidget;

namespace shuntline::ui {

class GridPainter {
public:
    static constexpr int kRowHeight = grid::TStringGrid::DefaultRowHeight();
    static constexpr int kLine = grid::TStringGrid::GridLineWidth();
    static constexpr int kRowPitch = kRowHeight + kLine;
    // Cell texts start this far right of and below the cell's corner.
    static constexpr int kTextInset = 2;

    void setColumnWidth(int width);
    [[nodiscard]] int columnWidth() const { return colWidth_; }
    [[nodiscard]] int colPitch() const { return colWidth_ + kLine; }
    // How the columns run across the width they are drawn in: from the left, or from the right.
    struct Across {
        int width;
        Qt::LayoutDirection direction;
    };
    // Where a column's cell starts, from the left.
    [[nodiscard]] int cellStart(std::int32_t col, const Across& across) const;
    // The top of a row on the viewport: fixed rows first, then rows from TopRow.
    [[nodiscard]] static int rowTop(const grid::TStringGrid& grid, std::int32_t row);

    // Paints what of the viewport lies in rect, in the colours, font, style and pixel ratio of
    // the widget the grid is shown on; with the focus frame where focused.
    void paint(
        QPainter& painter, const grid::TStringGrid& grid, const QWidget& widget, bool focused, const QRect& rect);

private:
    enum class RowLook : char { Header = 'h', Plain = 'p', Selected = 's' };
    [[nodiscard]] static RowLook rowLook(const grid::TStringGrid& grid, std::int32_t row);
    // Null the first time a look is asked for, so that a look seen once costs no picture.
    [[nodiscard]] const QImage* rowPicture(const grid::TStringGrid& grid, const QWidget& widget, std::int32_t row);
    void paintRow(QPainter& painter, const grid::TStringGrid& grid, const QPalette& colors, std::int32_t row, int y,
        const Across& across) const;
    void paintFocusRect(QPainter& painter, const grid::TStringGrid& grid, const QWidget& widget) const;

    int colWidth_ = grid::TStringGrid::DefaultColWidth();
    // Pictures belong to one column width, font, set of colours and pixel ratio.
    std::unordered_map<std::string, QImage> rowPictures_;
    std::string rowKey_;
    QFont picturesFont_;
    qint64 picturesPalette_ = 0;
    qreal picturesRatio_ = 0;
    Qt::LayoutDirection picturesDirection_ = Qt::LeftToRight;
};

} // namespace shuntline::ui
