// The grid's frame and its scroll area's corner, on the window's pixels at the pixel ratio it runs
// at (QT_SCALE_FACTOR): at a whole ratio what the style draws for a plain scroll area beside it,
// between whole ratios a border of whole device pixels, equally wide on every side.

#include "grid/demo_contents.h"
#include "ui/string_grid_widget.h"
#include "ui/window_style.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace shuntline::ui {
namespace {

class GridFrame : public ::testing::Test {
protected:
    GridFrame()
    {
        grid::fillDemoGrid(grid);
        // Colours that tell the border's edges from each other and from what lies inside.
        QPalette colours = window.palette();
        colours.setColor(QPalette::Dark, QColor(20, 20, 120));
        colours.setColor(QPalette::Light, QColor(240, 240, 130));
        colours.setColor(QPalette::Base, QColor(250, 250, 250));
        window.setPalette(colours);
        // Both bars shown, so that the scroll areas have a corner to paint. Forty logical pixels
        // apart: a whole number of device pixels at every ratio tried, so that both lie alike
        // on the device pixel grid.
        for (QAbstractScrollArea* area : {static_cast<QAbstractScrollArea*>(&widget), &plain}) {
            area->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            area->setLineWidth(2);
            area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            area->resize(353, 273);
        }
        widget.move(41, 11);
        plain.move(41 + 360, 11);
        window.resize(41 + 2 * 360, 300);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        picture = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        ratio = picture.devicePixelRatio();
    }

    // A rectangle of a widget on the window, in device pixels, its edges on the nearest ones.
    [[nodiscard]] QRect onDevice(const QWidget& shown, const QRect& rect) const
    {
        const QPoint at = shown.mapTo(&window, rect.topLeft());
        const auto device = [&](qreal logical) { return static_cast<int>(std::round(logical * ratio)); };
        return {QPoint(device(at.x()), device(at.y())),
            QPoint(device(at.x() + rect.width()) - 1, device(at.y() + rect.height()) - 1)};
    }

    [[nodiscard]] QImage part(const QWidget& shown, const QRect& rect) const
    {
        return picture.copy(onDevice(shown, rect));
    }

    // The corner between the two bars, as the scroll area paints it.
    [[nodiscard]] static QRect corner(const QAbstractScrollArea& area)
    {
        const QWidget* vertical = area.verticalScrollBar();
        const QWidget* horizontal = area.horizontalScrollBar();
        return {QPoint(vertical->mapTo(&area, QPoint()).x(), horizontal->mapTo(&area, QPoint()).y()),
            QSize(vertical->width(), horizontal->height())};
    }

    QWidget window;
    grid::TStringGrid grid{grid::kDemoGridDimensions};
    StringGridWidget widget{grid, &window};
    QAbstractScrollArea plain{&window};
    QImage picture;
    qreal ratio = 1;
};

TEST_F(GridFrame, TheCornerIsTheScrollAreasOwn)
{
    EXPECT_EQ(part(widget, corner(widget)), part(plain, corner(plain)));
}

TEST_F(GridFrame, TheBorderIsTheStylesOrWholeDevicePixelsOnEverySide)
{
    const QRect whole = widget.rect();
    if (ratio == std::floor(ratio)) {
        // The frame's ring, side by side, with what lies inside it left out.
        const int width = widget.frameWidth();
        for (const QRect& side : {QRect(0, 0, whole.width(), width), QRect(0, 0, width, whole.height()),
                 QRect(0, whole.height() - width, whole.width(), width),
                 QRect(whole.width() - width, 0, width, whole.height())})
            EXPECT_EQ(part(widget, side), part(plain, side));
        return;
    }
    const QImage frame = part(widget, whole);
    const QRgb dark = widget.palette().color(QPalette::Dark).rgb();
    const QRgb light = widget.palette().color(QPalette::Light).rgb();
    // How many device pixels of a colour a line runs in from the edge, along its whole middle.
    const auto depth = [&](QPoint from, QPoint step, QPoint along, int length, QRgb colour) {
        int deepest = 0;
        for (QPoint at = from; QRect(QPoint(), frame.size()).contains(at) && frame.pixel(at) == colour;
             at += step, ++deepest) {
            for (int i = 0; i < length; ++i)
                EXPECT_EQ(frame.pixel(at + i * along), colour) << "a line of the border is broken";
        }
        return deepest;
    };
    const int w = frame.width();
    const int h = frame.height();
    const int inset = 8;
    const int top = depth({inset, 0}, {0, 1}, {1, 0}, w - 2 * inset, dark);
    const int left = depth({0, inset}, {1, 0}, {0, 1}, h - 2 * inset, dark);
    const int bottom = depth({inset, h - 1}, {0, -1}, {1, 0}, w - 2 * inset, light);
    const int right = depth({w - 1, inset}, {-1, 0}, {0, 1}, h - 2 * inset, light);
    EXPECT_EQ(top, static_cast<int>(std::floor(widget.frameWidth() * ratio)));
    EXPECT_EQ(left, top);
    EXPECT_EQ(bottom, top);
    EXPECT_EQ(right, top);
}

// A platform theme may replace the application's style while the program runs (qt6ct does when
// its settings change): the style it sets is the one drawn, inside the window's own again.
TEST(WindowStyleTest, WrapsTheStyleThatReplacesIt)
{
    QWidget shown;
    shown.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
    const auto drawn = [] {
        const auto* style = qobject_cast<WindowStyle*>(QApplication::style());
        return style ? style->baseStyle()->name() : QString();
    };
    const QString before = drawn();
    ASSERT_FALSE(before.isEmpty());
    QApplication::setStyle(QStringLiteral("windows"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return drawn() == QStringLiteral("windows"); }, 5000));
    QApplication::setStyle(before);
    EXPECT_TRUE(QTest::qWaitFor([&] { return drawn() == before; }, 5000));
}

} // namespace
} // namespace shuntline::ui
