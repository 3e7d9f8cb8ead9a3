#pragma once

// A scroll bar that keeps the pictures of the looks it has had. Qt 6.4's raster engine hands a
// fill of 96 rows or more in a brush other than a plain colour (the style's gradient on the
// slider) to its thread pool in pieces and waits for them: a few hundred microseconds each time
// the bar is painted, most of what a repaint of the grid costs, and the grid scrolls hundreds of
// times between the same few places in a timing run. While the bar is at rest, a look that
// recurs is drawn from its picture, copied whole. The bar paints as any scroll bar does, and
// keeps no picture of it, where a picture would differ from that: while the pointer is on it or
// holds it, and while the style animates it and for the style's animation time after.
// Between whole pixel ratios a style resamples the pictures of its arrows as it draws them, and
// a sample taken on a picture lands on other device pixels than one taken on the window: there
// the picture leaves the arrows out and they are drawn on the window, where Fusion, the style
// Qt and most platform themes choose, is known to draw them so; under another style the bar
// paints there as any bar does. The bar paints every pixel itself, its background under what the
// style leaves open, so that what lies behind it (the grid's frame) is not repainted with it.

#include <QElapsedTimer>
#include <QImage>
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
        // How far past a device pixel the bar's corner lies on the window, across and down.
        qreal pastX = 0;
        qreal pastY = 0;
        const QStyle* style = nullptr;
        friend bool operator==(const Look&, const Look&) = default;
    };
    struct Picture {
        Look look;
        QImage image;
    };

    [[nodiscard]] QStyleOptionSlider restingOption() const;
    // Whether the bar now looks as the style would draw it at rest, with nothing running that
    // the style's picture depends on and that a look leaves out.
    [[nodiscard]] bool atRest();
    // Whether the arrows are drawn on the window rather than on the picture: between whole ratios.
    [[nodiscard]] bool arrowsApart() const;
    // Whether Fusion draws the bar, beneath any styles that wrap it.
    [[nodiscard]] bool fusionDraws() const;

    QElapsedTimer sinceActive_;

    std::vector<Picture> pictures_;
};

} // namespace shuntline::ui
