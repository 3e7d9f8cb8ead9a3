#pragma once

// A scroll bar that keeps the pictures of the looks it has had. Qt 6.4's raster engine hands a
// fill of 96 rows or more in a brush other than a plain colour (the style's gradient on the
// slider) to its thread pool in pieces and waits for them: a few hundred microseconds each time
// the bar is painted, most of what a repaint of the grid costs, and the grid scrolls hundreds of
// times between the same few places in a timing run. While the bar is at rest, a look that
// recurs is drawn from its picture, copied whole. The bar paints as any scroll bar does, and
// keeps no picture of it, where a picture would differ from that: while the pointer is on it or
// holds it, while the style animates it and for the style's animation time after, and between
// whole pixel ratios, where the style's arrows are resampled differently on a picture than on
// the window. The bar paints every pixel itself, its background under what the style leaves
// open, so that what lies behind it (the grid's frame) is not repainted with it.

#include <QElapsedTimer>
#include <QPixmap>
#include <QScrollBar>
#include <QStyleOptionSlider>

#include <vector>

namespace shuntline::ui {

class PictureScrollBar final : public QScrollBar {
    Q_OBJECT
public:
    PictureScrollBar(Qt::Orientation orientation, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Everything the style's picture of the bar depends on.
    struct Look {
        QSize size;
        int minimum = 0;
        int maximum = 0;
        int position = 0;
        int pageStep = 0;
        int singleStep = 0;
        int state = 0;
        Qt::Orientation orientation = Qt::Vertical;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        bool upsideDown = false;
        qint64 palette = 0;
        qreal ratio = 1;
        const QStyle* style = nullptr;
        friend bool operator==(const Look&, const Look&) = default;
    };
    struct Picture {
        Look look;
        QPixmap pixmap;
    };

    [[nodiscard]] QStyleOptionSlider restingOption() const;
    // Whether the bar now looks as the style would draw it at rest, with nothing running that
    // the style's picture depends on and that a look leaves out.
    [[nodiscard]] bool atRest();

    QElapsedTimer sinceActive_;

    std::vector<Picture> pictures_;
};

} // namespace shuntline::ui
