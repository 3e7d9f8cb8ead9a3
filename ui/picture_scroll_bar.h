#pragma once

// A scroll bar that keeps the pictures of the looks it has had. A grid that scrolls back and
// forth between a few places paints the same few bars again and again, and the style's
// gradients are most of what its repaints cost. While the pointer is away from the bar, a look
// that recurs is drawn from its picture; otherwise the bar paints as any scroll bar does. The
// bar paints every pixel itself, its background under what the style leaves open, so that what
// lies behind it (the grid's frame) is not repainted with it.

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

    std::vector<Picture> pictures_;
};

} // namespace shuntline::ui
