// The scroll bar that keeps its pictures looks exactly like a plain one, in every place and state
// it takes, the first time and every time after.

#include "ui/picture_scroll_bar.h"

#include <QCursor>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace shuntline::ui {
namespace {

// Pixels that differ by more than rounding, between two grabs of the same size.
int differingPixels(const QImage& a, const QImage& b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 1 || std::abs(qGreen(p) - qGreen(q)) > 1
                || std::abs(qBlue(p) - qBlue(q)) > 1)
                ++differing;
        }
    return differing;
}

TEST(PictureScrollBar, LooksLikeAPlainScrollBarInEveryPlace)
{
    QWidget window;
    QScrollBar plain(Qt::Vertical, &window);
    PictureScrollBar pictured(Qt::Vertical, &window);
    for (QScrollBar* bar : {&plain, static_cast<QScrollBar*>(&pictured)}) {
        bar->setRange(1, 11);
        bar->setPageStep(9);
        bar->resize(17, 267);
    }
    plain.move(40, 10);
    pictured.move(80, 10);
    // Away from the pointer, which would light up a part of the plain bar.
    window.setGeometry(300, 300, 120, 290);
    QCursor::setPos(0, 0);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    for (const int value : {1, 11, 6, 1, 11}) {
        SCOPED_TRACE(value);
        plain.setValue(value);
        pictured.setValue(value);
        const QImage expected = plain.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage got = pictured.grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(got.size(), expected.size());
        EXPECT_EQ(differingPixels(got, expected), 0);
    }
    plain.setEnabled(false);
    pictured.setEnabled(false);
    EXPECT_EQ(differingPixels(pictured.grab().toImage().convertToFormat(QImage::Format_RGB32),
                  plain.grab().toImage().convertToFormat(QImage::Format_RGB32)),
        0)
        << "a disabled bar is another look";
}

} // namespace
} // namespace shuntline::ui
