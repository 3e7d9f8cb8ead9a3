// The scroll bar that keeps its pictures looks on the window exactly like a plain one beside it,
// at every pixel ratio it runs at (QT_SCALE_FACTOR), in every place and state the bar takes, the
// first time and every time after.

#include "tests/support/grid_support.h"
#include "ui/picture_scroll_bar.h"

#include <QCursor>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QTest>
#include <QVariantAnimation>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace shuntline::ui {
namespace {

// A style whose bar shows a shade that its animation sets, as a fade does when the pointer
// leaves: a bar drawn from an earlier picture would miss it.
class FadingStyle final : public QProxyStyle {
public:
    FadingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("fusion"))) {}
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
        const QWidget* widget) const override
    {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        if (control == CC_ScrollBar && widget) {
            const int fade = widget->property("fade").toInt();
            painter->fillRect(QRect(option->rect.topLeft(), QSize(option->rect.width(), 40)), QColor(fade, 0, 0));
        }
    }
};

struct BarSetup {
    const char* name;
    bool inverted;
    Qt::LayoutDirection direction;
};

class PictureScrollBarLooks : public ::testing::TestWithParam<BarSetup> {
protected:
    PictureScrollBarLooks()
    {
        for (QScrollBar* bar : bars()) {
            bar->setRange(1, 11);
            bar->setPageStep(9);
            bar->setInvertedAppearance(GetParam().inverted);
            bar->setLayoutDirection(GetParam().direction);
            // Forty logical pixels apart, a whole number of device pixels at every ratio tried,
            // and off the device pixel grid at fractional ones.
            bar->setGeometry(bar == &plain ? 41 : 81, 11, 17, 267);
        }
        window.setGeometry(300, 300, 120, 290);
        // Away from the pointer, which would light up a part of a bar.
        QCursor::setPos(0, 0);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    [[nodiscard]] std::array<QScrollBar*, 2> bars() { return {&plain, &pictured}; }

    // A bar's pixels as the window shows them, from its first whole device pixel on.
    [[nodiscard]] static QImage onWindow(const QImage& picture, const QScrollBar& bar)
    {
        const qreal ratio = picture.devicePixelRatio();
        const QRect device(static_cast<int>(std::floor(bar.x() * ratio)), static_cast<int>(std::floor(bar.y() * ratio)),
            static_cast<int>(std::floor(bar.width() * ratio)), static_cast<int>(std::floor(bar.height() * ratio)));
        return picture.copy(device);
    }

    // Pixels of the pictured bar that differ from the plain one's, on one picture of the window.
    [[nodiscard]] int differing()
    {
        const QImage picture = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage a = onWindow(picture, plain);
        const QImage b = onWindow(picture, pictured);
        int count = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        return count;
    }

    // What the pictured bar shows in a state, against what the plain one shows in it: each bar is
    // put in the state in turn, and its picture taken then.
    template <typename Enter, typename Leave>
    [[nodiscard]] int differingIn(Enter enter, Leave leave)
    {
        std::array<QImage, 2> shown;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            QScrollBar& bar = *bars().at(i);
            enter(bar);
            shown.at(i) = onWindow(window.grab().toImage().convertToFormat(QImage::Format_RGB32), bar);
            leave(bar);
        }
        int count = 0;
        for (int y = 0; y < shown[0].height(); ++y)
            for (int x = 0; x < shown[0].width(); ++x)
                count += shown[0].pixel(x, y) != shown[1].pixel(x, y) ? 1 : 0;
        return count;
    }

    [[nodiscard]] static QPoint sliderCentre(const QScrollBar& bar)
    {
        QStyleOptionSlider option;
        option.initFrom(&bar);
        option.orientation = bar.orientation();
        option.minimum = bar.minimum();
        option.maximum = bar.maximum();
        option.sliderPosition = bar.sliderPosition();
        option.sliderValue = bar.value();
        option.pageStep = bar.pageStep();
        option.singleStep = bar.singleStep();
        option.upsideDown = bar.invertedAppearance();
        return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar).center();
    }

    QWidget window;
    QScrollBar plain{Qt::Vertical, &window};
    PictureScrollBar pictured{Qt::Vertical, &window};
};

TEST_P(PictureScrollBarLooks, LookLikeAPlainScrollBarInEveryPlaceAndState)
{
    for (const int value : {1, 11, 6, 1, 11}) {
        plain.setValue(value);
        pictured.setValue(value);
        EXPECT_EQ(differing(), 0) << "at rest at " << value;
    }

    EXPECT_EQ(differingIn(
                  [&](QScrollBar& bar) {
                      QTest::mouseMove(&window, QPoint(5, 5));
                      QTest::mouseMove(&bar, sliderCentre(bar));
                  },
                  [&](QScrollBar&) { QTest::mouseMove(&window, QPoint(5, 5)); }),
        0)
        << "with the pointer on the slider";
    EXPECT_EQ(differing(), 0) << "after the pointer left";
    EXPECT_EQ(differingIn([](QScrollBar& bar) { QTest::mousePress(&bar, Qt::LeftButton, {}, sliderCentre(bar)); },
                  [](QScrollBar& bar) { QTest::mouseRelease(&bar, Qt::LeftButton, {}, sliderCentre(bar)); }),
        0)
        << "with the slider held down";
    // The style's time to animate what the pointer left, after which pictures serve again.
    QTest::qWait(pictured.style()->styleHint(QStyle::SH_Widget_Animation_Duration, nullptr, &pictured) + 50);
    EXPECT_EQ(differing(), 0) << "at rest again";

    for (QScrollBar* bar : bars())
        bar->setEnabled(false);
    EXPECT_EQ(differing(), 0) << "disabled";
    for (QScrollBar* bar : bars())
        bar->setEnabled(true);
    EXPECT_EQ(differing(), 0) << "enabled again";

    QPalette palette = window.palette();
    palette.setColor(QPalette::Button, QColor(40, 120, 60));
    palette.setColor(QPalette::Window, QColor(200, 80, 200));
    window.setPalette(palette);
    EXPECT_EQ(differing(), 0) << "after a change of palette";

    const auto fading = std::make_unique<FadingStyle>();
    for (QScrollBar* bar : bars())
        bar->setStyle(fading.get());
    EXPECT_EQ(differing(), 0) << "under another style";
    // As Qt's styles animate a widget: through an animation that is its child.
    std::vector<QVariantAnimation*> fades;
    for (QScrollBar* bar : bars()) {
        auto* fade = new QVariantAnimation(bar);
        fade->setDuration(60'000);
        fade->start();
        fades.push_back(fade);
    }
    for (const int fade : {128, 255, 0}) {
        for (QScrollBar* bar : bars()) {
            bar->setProperty("fade", fade);
            bar->update();
        }
        EXPECT_EQ(differing(), 0) << "while the style animates the bar, at a fade of " << fade;
    }
    for (QVariantAnimation* fade : fades)
        fade->stop();
    EXPECT_EQ(differing(), 0) << "once the animation is over";
    for (QScrollBar* bar : bars())
        bar->setStyle(nullptr);
    EXPECT_EQ(differing(), 0) << "under the application's style again";
}

INSTANTIATE_TEST_SUITE_P(Setups, PictureScrollBarLooks,
    ::testing::Values(BarSetup{"plain", false, Qt::LeftToRight}, BarSetup{"inverted", true, Qt::LeftToRight},
        BarSetup{"right_to_left", false, Qt::RightToLeft}, BarSetup{"inverted_right_to_left", true, Qt::RightToLeft}),
    shuntline::testing::ByName());

} // namespace
} // namespace shuntline::ui
