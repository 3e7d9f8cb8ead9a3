// Right to left, the window is the left-to-right one mirrored about its centre line: every control
// stands where its mirror image would, the grid's columns run from the right with their headers,
// and nothing overlaps or leaves the window.

#include "tests/support/form_fixture.h"

#include <QStyle>

#include <gtest/gtest.h>

#include <map>

namespace shuntline::ui {
namespace {

using testing::Form;

// The panel's controls and where they stand.
std::map<QWidget*, QRect> placesOn(const QWidget& panel)
{
    std::map<QWidget*, QRect> places;
    for (QWidget* control : panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        places.emplace(control, control->geometry());
    return places;
}

// How wide a cell's text is: the columns of the cell where a pixel is darker than the middle of
// the cell's background and black, the text's colour.
int inkWidthIn(const QImage& picture, const QRect& cell)
{
    const int background = qGray(picture.pixel(cell.center().x(), cell.bottom() - 1));
    int first = -1;
    int last = -1;
    for (int x = cell.left() + 2; x < cell.right() - 1; ++x)
        for (int y = cell.top() + 2; y < cell.bottom() - 1; ++y)
            if (qGray(picture.pixel(x, y)) < background / 2) {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
    return first < 0 ? 0 : last - first + 1;
}

TEST_F(Form, RightToLeftEveryControlStandsWhereItsMirrorImageWould)
{
    const std::map<QWidget*, QRect> leftToRight = placesOn(*form.Panel1);
    form.setLayoutDirection(Qt::RightToLeft);
    const std::map<QWidget*, QRect> rightToLeft = placesOn(*form.Panel1);
    ASSERT_EQ(rightToLeft.size(), leftToRight.size());
    const int width = form.Panel1->width();
    for (const auto& [control, rect] : leftToRight) {
        const QRect mirrored(width - rect.left() - rect.width(), rect.top(), rect.width(), rect.height());
        EXPECT_EQ(rightToLeft.at(control), mirrored) << control->objectName().toStdString();
        EXPECT_TRUE(form.Panel1->rect().contains(rightToLeft.at(control))) << control->objectName().toStdString();
        for (const auto& [other, there] : rightToLeft) {
            if (other != control) {
                EXPECT_FALSE(there.intersects(rightToLeft.at(control)))
                    << control->objectName().toStdString() << " and " << other->objectName().toStdString();
            }
        }
    }
    form.setLayoutDirection(Qt::LeftToRight);
    EXPECT_EQ(placesOn(*form.Panel1), leftToRight) << "and back again";
}

TEST_F(Form, RightToLeftTheGridsColumnsRunFromTheRight)
{
    StringGridWidget& view = *form.StringGrid1View;
    const QImage leftToRight = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::vector<QRect> cellsLeftToRight;
    cellsLeftToRight.reserve(static_cast<std::size_t>(view.model().ColCount()));
    for (std::int32_t col = 0; col < view.model().ColCount(); ++col)
        cellsLeftToRight.push_back(view.cellRect(col, 0));
    form.setLayoutDirection(Qt::RightToLeft);
    const QImage rightToLeft = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int width = view.viewport()->width();
    for (std::int32_t col = 0; col < view.model().ColCount(); ++col) {
        const QRect before = cellsLeftToRight.at(static_cast<std::size_t>(col));
        const QRect after = view.cellRect(col, 0);
        EXPECT_EQ(after, QRect(width - before.left() - before.width(), before.top(), before.width(), before.height()))
            << "column " << col + 1;
        // The same header, in the mirrored cell.
        EXPECT_EQ(inkWidthIn(rightToLeft, after), inkWidthIn(leftToRight, before)) << "column " << col + 1;
        EXPECT_GT(inkWidthIn(rightToLeft, after), 0) << "column " << col + 1;
    }
    EXPECT_GT(view.cellRect(0, 0).left(), view.cellRect(1, 0).left()) << "\"Column 1\" stands rightmost";
    // Every line of the grid stands where its mirror image would.
    for (int y = 0; y < leftToRight.height(); ++y)
        for (const QRect& cell : cellsLeftToRight) {
            const int line = cell.right() + 1;
            EXPECT_EQ(rightToLeft.pixel(width - 1 - line, y), leftToRight.pixel(line, y)) << "at " << line << ", " << y;
        }
}

} // namespace
} // namespace shuntline::ui
