// The window on whatever screen it is started on. CTest runs this program at several
// resolutions and device pixel ratios, offscreen and on a real X server; each run checks the
// window against the one scaling rule, with the text height measured on that screen.

#include "tests/support/form_fixture.h"
#include "ui/application.h"
#include "ui/arrow_glyph.h"
#include "ui/controls.h"
#include "ui/layout.h"

#include <QFontMetrics>
#include <QScreen>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace shuntline::ui {
namespace {

using testing::Form;

class Screen : public Form {
protected:
    [[nodiscard]] int pixelsPerInch() const { return qRound(form.screen()->logicalDotsPerInchY()); }
    // The height of "0" in the window font, measured here rather than taken from the window.
    [[nodiscard]] int measuredTextHeight() const
    {
        QFont font(fontFamily());
        font.setPixelSize(static_cast<int>(std::lround(14.0 * pixelsPerInch() / 120.0)));
        return QFontMetrics(font, &form).height();
    }
    [[nodiscard]] int scaled(int length) const
    {
        return static_cast<int>(std::lround(length * measuredTextHeight() / 16.0));
    }
};

TEST_F(Screen, TheWindowFontFollowsTheResolutionAndItsTextHeightIsMeasuredHere)
{
    EXPECT_EQ(form.font().pixelSize(), std::lround(14.0 * pixelsPerInch() / 120.0));
    EXPECT_EQ(form.layoutScale().textHeight, measuredTextHeight());
}

TEST_F(Screen, EveryEdgeIsScaledByTheTextHeight)
{
    EXPECT_EQ(form.size(), QSize(scaled(kClientWidth), scaled(kClientHeight)));
    for (const ControlLayout& entry : kLayout) {
        if (entry.control == Control::StaticText1 || entry.control == Control::Panel1)
            continue; // docked
        const auto* control = form.findChild<QWidget*>(QString::fromLatin1(entry.name.data()));
        ASSERT_NE(control, nullptr) << entry.name;
        const Rect& r = entry.rect;
        const QRect expected(
            QPoint(scaled(r.left), scaled(r.top)), QPoint(scaled(r.left + r.width) - 1, scaled(r.top + r.height) - 1));
        if (entry.control == Control::Label1) {
            EXPECT_EQ(control->pos(), expected.topLeft()) << "a label sizes itself to its text";
        } else if (entry.control == Control::StringGrid1) {
            // Wider only where its columns need it, to the right.
            const int width = std::max(expected.width(), form.StringGrid1View->widthShowingEveryColumn());
            EXPECT_EQ(control->geometry(), QRect(expected.topLeft(), QSize(width, expected.height())));
        } else {
            EXPECT_EQ(control->geometry(), expected) << entry.name;
        }
    }
    // However the grid grew, no two controls in the panel overlap.
    const QList<QWidget*> controls = form.Panel1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (const QWidget* a : controls)
        for (const QWidget* b : controls)
            EXPECT_TRUE(a == b || !a->geometry().intersects(b->geometry()))
                << a->objectName().toStdString() << " overlaps " << b->objectName().toStdString();
    const int footer = QFontMetrics(form.StaticText1->font(), &form).height() + 4;
    EXPECT_EQ(form.StaticText1->geometry(), QRect(0, form.height() - footer, form.width(), footer));
    EXPECT_EQ(form.Panel1->geometry(), QRect(0, 0, form.width(), form.height() - footer));
}

TEST_F(Screen, OwnFontsAreSeventeenTimesTheTextHeightOverSixteenInWholePoints)
{
    const double exact = 17.0 * measuredTextHeight() / 16.0;
    // Rounding to whole points moves a size by up to half a point, then to whole pixels.
    const double tolerance = pixelsPerInch() / 72.0 / 2 + 0.5;
    for (const QWidget* control : {static_cast<QWidget*>(form.Memo1), static_cast<QWidget*>(form.Label1),
             static_cast<QWidget*>(form.StaticText1)}) {
        const int pixels = control->font().pixelSize();
        EXPECT_LE(std::abs(pixels - exact), tolerance) << control->objectName().toStdString() << ": " << pixels;
        if (measuredTextHeight() == 16) {
            EXPECT_EQ(pixels, 17) << "an unscaled layout keeps its fonts";
        }
    }
}

TEST_F(Screen, TheCaptionAndTheFooterTextLieInsideTheWindow)
{
    const QRect window = form.rect();
    const QRect label(form.Label1->mapTo(&form, QPoint()), form.Label1->size());
    EXPECT_TRUE(window.contains(label)) << "the label ends at " << label.right();
    EXPECT_GE(label.width(), form.Label1->fontMetrics().horizontalAdvance(form.Label1->text()));

    const QFontMetrics footer(form.StaticText1->font(), &form);
    EXPECT_LE(footer.horizontalAdvance(form.StaticText1->text()), form.StaticText1->width());
    EXPECT_TRUE(window.contains(form.StaticText1->geometry()));
}

// The columns scale with the layout and are never narrower than their headers need: each header's
// ink, as painted, ends at least 2 pixels before its line. Every column is in view, as at the design
// resolution; the rows keep their height.
TEST_F(Screen, AllFiveColumnsAndTheirHeadersLieInsideTheGrid)
{
    const StringGridWidget& view = *form.StringGrid1View;
    EXPECT_GE(view.columnWidth(), scaled(64));
    const QColor face = view.palette().color(QPalette::Button);
    const QColor light = view.palette().color(QPalette::Light);
    const QColor dark = view.palette().color(QPalette::Dark);
    for (std::int32_t col = 0; col < grid().ColCount(); ++col) {
        SCOPED_TRACE(col + 1);
        const QRect header = view.cellRect(col, 0);
        EXPECT_EQ(header.width(), view.columnWidth()) << "the column is cut off";
        EXPECT_LE(header.right(), view.viewport()->width() - 1);
        // The last device pixel of ink: what is neither the header's face nor its edges.
        const QImage cell = view.viewport()->grab(header).toImage().convertToFormat(QImage::Format_RGB32);
        const qreal ratio = cell.devicePixelRatio();
        int inkEnd = 0;
        for (int y = 0; y < cell.height(); ++y)
            for (int x = 0; x < cell.width(); ++x)
                if (const QRgb pixel = cell.pixel(x, y);
                    pixel != face.rgb() && pixel != light.rgb() && pixel != dark.rgb())
                    inkEnd = std::max(inkEnd, x + 1);
        EXPECT_GT(inkEnd, 0) << "no header text";
        EXPECT_LE(inkEnd, std::lround((header.width() - 2) * ratio)) << "the ink ends at device pixel " << inkEnd;
    }
    EXPECT_EQ(grid().VisibleRowCount(), (view.viewport()->height() + 1 - 25) / 25);
}

// No text's ink reaches the grid line at its cell's right or goes past it; the row in view last is
// cut by the grid's edge, as laid out, and only its width is checked.
TEST_F(Screen, NoCellTextReachesItsCellsRightLine)
{
    // Texts start 2 pixels into their cells; fonts, rows and columns share the pixel ratio.
    const StringGridWidget& view = *form.StringGrid1View;
    const QFontMetrics metrics(view.font(), &view);
    const std::int32_t lastInView = grid().TopRow() + grid().VisibleRowCount();
    for (const std::int32_t row : {0, 1, lastInView}) {
        for (std::int32_t col = 0; col < grid().ColCount(); ++col) {
            const QString text = QString::fromStdString(std::string(grid().Cells(col, row)));
            const QRect cell = view.cellRect(col, row);
            ASSERT_FALSE(cell.isEmpty()) << "row " << row << " is in view";
            // Where the layout shrinks, "0" measures less than its exact share (12 pixels at 96
            // dpi for 12.8), the columns with it, and a header's last pixel may meet the line.
            const int inkEnd = 2 + metrics.tightBoundingRect(text).right();
            if (form.layoutScale().textHeight >= kDesignTextHeight) {
                EXPECT_LT(inkEnd, cell.width()) << text.toStdString();
            } else {
                EXPECT_LE(inkEnd, cell.width()) << text.toStdString();
            }
            if (row < lastInView) {
                EXPECT_LE(2 + metrics.height(), cell.height()) << text.toStdString();
            }
        }
    }
}

// The arrows at the screen's pixel ratio: every pixel that is not the button's face is one of the
// picture's colours, the arrow is as symmetric as the picture, and at a whole ratio each picture
// pixel is a block of that ratio's size. The face is read off a twin button with no arrow.
TEST_F(Screen, ArrowPicturesKeepTheirOwnColoursAtThisPixelRatio)
{
    QImage blankBitmap(2 * kGlyphSize, kGlyphSize, QImage::Format_RGB32);
    blankBitmap.fill(glyph_colors::olive);
    struct ButtonArrow {
        BitButton* button;
        Arrow arrow;
    };
    const std::array<ButtonArrow, 6> buttons{
        {{form.DownBtn, Arrow::Down}, {form.UpBtn, Arrow::Up}, {form.DownPageBtn, Arrow::Down},
            {form.UpPageBtn, Arrow::Up}, {form.TopBtn, Arrow::Up}, {form.BottomBtn, Arrow::Down}}};
    for (const auto& [button, arrow] : buttons) {
        SCOPED_TRACE(button->text().toStdString());
        BitButton twin(button->text(), blankBitmap, button->parentWidget());
        twin.setGeometry(button->geometry());
        twin.show();
        const QImage shown = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage face = twin.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage picture = glyphPicture(arrowBitmap(arrow), false);
        const qreal ratio = shown.devicePixelRatio();
        const QRectF logical = button->glyphRect();
        const QRect glyph(qRound(logical.left() * ratio), qRound(logical.top() * ratio),
            qRound(logical.width() * ratio), qRound(logical.height() * ratio));
        const bool whole = ratio == std::floor(ratio);
        int arrowPixels = 0;
        for (int y = glyph.top(); y <= glyph.bottom(); ++y) {
            for (int x = glyph.left(); x <= glyph.right(); ++x) {
                const QRgb pixel = shown.pixel(x, y);
                const bool isFace = pixel == face.pixel(x, y);
                const int mirror = glyph.left() + glyph.right() - x;
                EXPECT_EQ(isFace, shown.pixel(mirror, y) == face.pixel(mirror, y))
                    << "not symmetric at " << x << "," << y;
                if (isFace)
                    continue;
                ++arrowPixels;
                ASSERT_TRUE(pixel == glyph_colors::black.rgb() || pixel == glyph_colors::red.rgb())
                    << "a blended colour " << QColor(pixel).name().toStdString() << " at " << x << "," << y;
                if (whole) {
                    const int n = static_cast<int>(ratio);
                    ASSERT_EQ(pixel, picture.pixel((x - glyph.left()) / n, (y - glyph.top()) / n) | 0xff000000U)
                        << "at " << x << "," << y;
                }
            }
        }
        EXPECT_GT(arrowPixels, 0) << "no arrow was found";
    }
}

} // namespace
} // namespace shuntline::ui
