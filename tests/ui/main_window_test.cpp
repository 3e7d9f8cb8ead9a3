#include "shuntline/project.h"
#include "tests/support/form_fixture.h"
#include "ui/application.h"
#include "ui/error_report.h"
#include "ui/explanation_text.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QEvent>
#include <QFrame>
#include <QKeySequence>
#include <QMenu>
#include <QMessageBox>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTextDocument>
#include <QTimer>
#include <QTranslator>

namespace shuntline::ui {
namespace {

using grid::RowSpan;
using testing::Form;

using grid::testing::startOrder;

// Shortens the expected orders in the tables below. Rows count from 1 in the arguments, while
// element 0 of the result is row 1: moved(5, 4) gives 1, 2, 3, 5, 4, 6 and so on up to 19.
std::vector<int> moved(std::int32_t from, std::int32_t to)
{
    return grid::testing::movedOrder(from, to);
}

// ---- the window as it starts ----

// The window's grid goes before the widgets that show it: each of its views is told, as a view
// outliving the window is here, and none calls the grid again (the sanitizer run would stop at a
// call to a grid that is gone).
TEST(Teardown, TheGridTellsItsViewsAsTheWindowGoes)
{
    auto form = std::make_unique<TForm1>();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    grid::testing::RecordingView outliving(form->StringGrid1);
    // The window is destroyed while the view is still in scope, so the flag is read from an object
    // that is alive, after the grid it watched has gone.
    form.reset();
    EXPECT_TRUE(outliving.gridGone);
}

// Text that Qt lays out before the window's fonts reach it (the text panel's first, empty
// document; a dialog) is in the application's font: the window font, so no other size is loaded.
TEST(StartUp, TheApplicationFontIsTheWindowFont)
{
    // The application font belongs to the whole process, so it is saved before the set-up changes
    // it. The guard puts it back however the test ends; otherwise later tests would start with a
    // font they didn't choose.
    const QFont before = QApplication::font();
    const auto restore = qScopeGuard([&] { QApplication::setFont(before); });
    setUpApplication();
    const TForm1 form;
    EXPECT_EQ(QApplication::font(), form.font());
}

// Qt's own words, such as the text panel's menu, are in the user's language where Qt's
// translations are installed; the program's own texts are not translated.
TEST(StartUp, QtsOwnWordsFollowTheLocale)
{
    // Made before the load, so that the skip below cleans up too. The translators are looked up as
    // children of the application, and findChildren returns a list of its own, which lets the loop
    // delete them while it walks. A translator left behind would turn Qt's texts German in later
    // tests.
    const auto restore = qScopeGuard([] {
        for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    });
    if (!loadQtTranslations(QLocale(QLocale::German, QLocale::Germany)))
        GTEST_SKIP() << "Qt's German translations are not installed (scripts/setup.sh installs qt6-translations-l10n)";
    // The panel and its menu are made after the translators are in place, because the menu's texts
    // are looked up when it is built.
    Memo memo(nullptr);
    // createStandardContextMenu leaves the menu to its caller, hence the owning pointer.
    const std::unique_ptr<QMenu> menu(memo.createStandardContextMenu());
    QStringList entries;
    // Qt puts an entry's shortcut after a tab in its text. The part before the tab is kept, so
    // "&Undo\tCtrl+Z" would be compared as "&Undo".
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            entries.append(action->text().section(QLatin1Char('\t'), 0, 0));
    // The German word for Undo, with its mnemonic; the check after it makes sure that the English
    // one doesn't stand beside it.
    EXPECT_TRUE(entries.contains(QStringLiteral("&R\u00fcckg\u00e4ngig")))
        << entries.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(entries.contains(QStringLiteral("&Undo")));
    // Made while the German translators are still installed; a window made earlier would prove
    // nothing about its texts.
    const TForm1 form;
    EXPECT_EQ(form.DravelBtn->text(), QStringLiteral("Dravel's button")) << "the program's own texts stay";
}

// Ctrl+Z in the text panel takes back what the user typed, before and after the program wrote,
// and never what the program wrote: its explanation, a listing, a timing run's lines.
TEST_F(Form, TheTextPanelsUndoSparesWhatTheProgramWrote)
{
    Memo* memo = form.Memo1;
    memo->setFocus(Qt::OtherFocusReason);
    // Taken before the first Ctrl+Z: the explanation came from the program, so pressing undo three
    // times must leave it as it is.
    const QStringList explanation = memo->lines();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(memo->lines(), explanation) << "Ctrl+Z took back the explanation";

    // The typing goes to the end of the explanation, and the listing then replaces both. Neither
    // undo nor redo may bring the typed text or the explanation back.
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, QStringLiteral(" typed"));
    form.DravelBtn->click();
    const QStringList listing = memo->lines();
    // More presses than the one typed text would need, followed by both redo keys, so that a step
    // left over from before the listing would show.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(memo, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(memo->lines(), listing) << "undo or redo changed the listing";

    // Typed before a program write and after it: each undone and redone, the program's line kept.
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, QStringLiteral(" mine"));
    // The program's line lands between two typed texts, so the panel now ends in " mine", a line
    // break and "Hide grid during test more". Undo has to reach the older text without touching
    // the line in between.
    memo->addLine(QStringLiteral("Hide grid during test"));
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, QStringLiteral(" more"));
    const QString all = memo->toPlainText();
    // Takes back " more" as one step, although it was typed as five characters.
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(memo->toPlainText().endsWith(QStringLiteral(" mine\nHide grid during test")));
    // Steps over the program's line and takes back " mine" in front of it, so the listing is
    // followed directly by that line.
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(memo->lines(), listing + QStringList{QStringLiteral("Hide grid during test")});
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(memo->lines(), listing + QStringList{QStringLiteral("Hide grid during test")}) << "nothing more to undo";
    // The two redo keys are used one after the other: Ctrl+Y brings back " mine" and Ctrl+Shift+Z
    // then " more", which together restore the whole text.
    QTest::keyClick(memo, Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(memo->toPlainText(), all);

    // The panel's menu undoes the same way.
    QTimer::singleShot(0, [] {
        // Queued before the menu event is sent, since the check right after the send already
        // expects the undo. The timer therefore has to fire while that event is being handled and
        // the menu is open.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // A failed assertion here leaves this function alone; the test itself goes on after the
        // send.
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions()) {
            // Found by object name and not by text, so the search doesn't depend on the language
            // or on the shortcut shown in the entry.
            if (action->objectName() == QLatin1String("edit-undo")) {
                EXPECT_TRUE(action->isEnabled());
                action->trigger();
            }
        }
        // Nobody else closes the menu, and an open popup would take the input meant for what
        // follows.
        menu->close();
    });
    QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, QPoint(5, 5), memo->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(memo->viewport(), &menuEvent);
    // The menu's undo took " more" away again, which leaves the program's line as the end of the
    // text.
    EXPECT_TRUE(memo->toPlainText().endsWith(QStringLiteral("Hide grid during test")));
    EXPECT_TRUE(errors.empty());
}

// A text document has one block even when it is empty, so its text alone can't tell no lines from
// one empty line. These steps hold the panel to the difference after adding, clearing, setting the
// text and deleting it by hand.
TEST(TextPanel, EmptyLinesCountFromTheFirst)
{
    Memo memo(nullptr);
    EXPECT_EQ(memo.lines(), QStringList());
    memo.addLine(QString());
    EXPECT_EQ(memo.lines(), QStringList{QString()}) << "one empty line, not none";
    memo.addLine(QStringLiteral("x"));
    EXPECT_EQ(memo.lines(), (QStringList{QString(), QStringLiteral("x")}));
    memo.clearLines();
    EXPECT_EQ(memo.lines(), QStringList());
    memo.setPlainText(QStringLiteral("typed"));
    memo.addLine(QString());
    EXPECT_EQ(memo.lines(), (QStringList{QStringLiteral("typed"), QString()}));
    // Deletes through the cursor, as a user would, and not through clearLines. The next line must
    // still become the first one and not follow an empty line.
    memo.selectAll();
    memo.textCursor().removeSelectedText();
    memo.addLine(QStringLiteral("first"));
    EXPECT_EQ(memo.lines(), QStringList{QStringLiteral("first")}) << "a panel emptied by hand has no lines";
}

// Lines rewritten in a batch are one edit of the document: a screen reader hears of it once.
TEST(TextPanel, ABatchIsOneEditAndKeepsTheLines)
{
    Memo memo(nullptr);
    memo.addLine(QStringLiteral("before"));
    int edits = 0;
    // contentsChange is sent when an edit of the document is complete, so the count shows how many
    // separate edits a listener hears of.
    QObject::connect(memo.document(), &QTextDocument::contentsChange, [&edits] { ++edits; });
    {
        const Memo::Batch batch(memo);
        memo.clearLines();
        memo.addLine(QStringLiteral("first"));
        // A batch inside a batch must not end the edit early. The inner one goes first and the
        // outer one after it, at the same brace, and the clearing and both new lines still count
        // as one edit.
        const Memo::Batch inner(memo);
        memo.addLine(QStringLiteral("second"));
    }
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(memo.lines(), (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    // characterCount includes the separator that ends the last block, so the end of the text is
    // one less: "first", a break and "second" make 12 characters, the count is 13 and the cursor
    // stands at 12.
    EXPECT_EQ(memo.textCursor().position(), memo.document()->characterCount() - 1) << "the cursor at the end";
    {
        // The clearing and the empty line fall into the same edit, where the difference between no
        // lines and one empty line could be lost.
        const Memo::Batch batch(memo);
        memo.clearLines();
        memo.addLine(QString());
    }
    EXPECT_EQ(memo.lines(), QStringList{QString()}) << "one empty line, not none";
}

// Counts the paints a widget receives.
class PaintCounter final : public QObject {
public:
    // Counting starts here, so a counter is made after the paints that should not count. Qt drops
    // the filter by itself when the counter is destroyed.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    // Looks at the event and passes it on: the base class returns false, so the widget still
    // paints as it would without the counter.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// With the grid on screen, every move of the long series scrolls, and the grid paints what is
// pending before each scroll, there and then: 200 moves in each of the two long series. The short
// series never scroll. The scroll bar that moves with every scroll covers its place, so the
// grid's frame behind it is not painted again each time.
TEST_F(Form, ATimedRunPaintsBeforeEveryScrollAndOnlyThen)
{
    // Whatever the window still had to paint is painted here and now, so that only the run's
    // own paints are counted.
    form.repaint();
    form.setCounter(std::make_unique<testing::SteppingCounter>(1000, 1));
    // The cells are painted on the viewport, while the frame belongs to the view around it and the
    // scroll bar is a widget of its own. Three counters keep these paints apart.
    PaintCounter counter(gridViewport());
    PaintCounter bar(form.StringGrid1View->verticalScrollBar());
    PaintCounter frame(form.StringGrid1View);
    click(form.TimingBtn);
    // 200 paints for each of the two series that scroll. A larger number would mean paints without
    // a scroll, a smaller one scrolls that were merged.
    EXPECT_EQ(counter.paints, 400) << "paints made while the run held the event loop";
    EXPECT_GT(bar.paints, 0);
    EXPECT_EQ(frame.paints, 0);
}

TEST_F(Form, StartsAsLaidOut)
{
    EXPECT_EQ(form.windowTitle(), "ShuntLine demo");
    EXPECT_FALSE(form.layoutScale().scaled());
    EXPECT_EQ(form.size(), QSize(1006, 510));
    EXPECT_EQ(grid().Row(), 1);
    EXPECT_EQ(grid().Selection(), (RowSpan{1, 1}));
    EXPECT_EQ(grid().VisibleRowCount(), 9) << "the grid's client area is 269 pixels high";
    EXPECT_TRUE(grid::testing::rowsIntact(grid()));
    ASSERT_NE(form.tempList(), nullptr);
    EXPECT_EQ(form.tempList()->Count(), 0);
    EXPECT_EQ(QApplication::focusWidget(), form.Memo1);
}

TEST_F(Form, EveryControlStandsWhereTheLayoutPutsIt)
{
    for (const ControlLayout& entry : kLayout) {
        // Controls are found by object name, so each must carry the name that the layout table
        // gives it. data() passes no length, so these names have to end in a zero character.
        const auto* control = form.findChild<QWidget*>(QString::fromLatin1(entry.name.data()));
        ASSERT_NE(control, nullptr) << entry.name;
        const QRect expected(entry.rect.left, entry.rect.top, entry.rect.width, entry.rect.height);
        if (entry.control == Control::Label1)
            EXPECT_EQ(control->pos(), expected.topLeft()) << "a label sizes itself to its text";
        else
            EXPECT_EQ(control->geometry(), expected) << entry.name;
    }
    EXPECT_EQ(form.font().family(), "Arial");
    EXPECT_EQ(form.font().pixelSize(), 14);
    EXPECT_EQ(form.Memo1->font().pixelSize(), 17);
    EXPECT_TRUE(form.StaticText1->font().bold());
    EXPECT_TRUE(form.StaticText1->font().underline());
    EXPECT_EQ(form.StaticText1->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(form.Memo1->palette().color(QPalette::Base), QColor(255, 255, 221));
    EXPECT_EQ(form.Panel1->frameShadow(), QFrame::Raised);
    EXPECT_EQ(form.Panel1->lineWidth(), 1);
}

TEST_F(Form, ResizingMovesOnlyTheFooterAndThePanelEdge)
{
    const QRect grid = form.StringGrid1View->geometry();
    const QRect bottom = form.BottomBtn->geometry();
    // The footer keeps its 23 pixels at the lower edge and the panel gets the rest, but never less
    // than none. At a height of 1 the footer starts at -22 and the panel is 0 high.
    for (const QSize size : {QSize(1400, 800), QSize(300, 200), QSize(1, 1)}) {
        form.resize(size);
        EXPECT_EQ(form.StaticText1->geometry(), QRect(0, size.height() - 23, size.width(), 23));
        EXPECT_EQ(form.Panel1->geometry(), QRect(0, 0, size.width(), std::max(0, size.height() - 23)));
        EXPECT_EQ(form.StringGrid1View->geometry(), grid);
        EXPECT_EQ(form.BottomBtn->geometry(), bottom);
    }
}

TEST_F(Form, TextPanelStartsWithTheExplanation)
{
    const QStringList lines = form.Memo1->lines();
    ASSERT_EQ(lines.size(), 23);
    // Line numbers counted from 1. The comparison with the explanation table further down would
    // pass if a space were lost in the table itself; these two lists would not.
    const std::vector<int> trailingSpace{4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 18, 19, 20, 21, 22};
    const std::vector<int> doubleSpace{5, 9, 12, 13, 16, 20};
    for (int n = 1; n <= 23; ++n) {
        const QString& line = lines[n - 1];
        EXPECT_EQ(line.endsWith(' '), std::count(trailingSpace.begin(), trailingSpace.end(), n) == 1) << n;
        EXPECT_EQ(line.contains("  "), std::count(doubleSpace.begin(), doubleSpace.end(), n) == 1) << n;
        EXPECT_EQ(line.toStdString(), kExplanationText[static_cast<std::size_t>(n - 1)]);
    }
    EXPECT_TRUE(lines[2].isEmpty());
    EXPECT_TRUE(lines[14].isEmpty());
    EXPECT_TRUE(lines[12].contains("shiws"));
}

// ---- the move commands ----

struct CommandCase {
    const char* name;
    std::int32_t startRow;
    BitButton* TForm1::*button; // null: the label
    // For each data row from the top, the number of the row that stood there at the start;
    // startOrder() where the command must change nothing.
    std::vector<int> order;
    std::int32_t row;
    std::int32_t topRow;
    const char* spoken; // what a screen reader hears
};

// The fixture is already a test class, so the parameter comes in through the interface alone;
// TestWithParam would add a second test base.
class MoveCommands : public Form, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(MoveCommands, ClickMovesTheCurrentRow)
{
    const CommandCase& c = GetParam();
    grid().setRow(c.startRow);
    // Starts listening after the row is set, so what it collects comes from the command and not
    // from the preparation.
    const testing::Told told(form);
    // A null member pointer can't be applied to the form, so the label's cases take the other
    // branch.
    if (c.button)
        click(form.*c.button);
    else
        click(form.Label1);
    EXPECT_EQ(grid::testing::rowOrder(grid()), c.order);
    EXPECT_EQ(grid().Row(), c.row);
    EXPECT_EQ(grid().TopRow(), c.topRow);
    EXPECT_TRUE(grid::testing::rowsIntact(grid()));
    // The whole list is compared, so a second message would fail as well. The text includes the
    // row's first cells because the focus is outside the grid; a focused grid reads its row by
    // itself.
    EXPECT_EQ(told.notifications, QStringList{QString::fromLatin1(c.spoken)});
    EXPECT_TRUE(errors.empty());
}

// A page is the nine visible rows. Up from 5 would reach -4 and stops at 1; down from 15 would
// reach 24 and stops at 19. The top row follows just far enough: row 10 is the last of nine when
// row 2 is at the top, and row 19 when row 11 is. The cells in a message keep the row's starting
// number, so "Row 4 of 19" goes on with "5, EEEE1".
INSTANTIATE_TEST_SUITE_P(Examples, MoveCommands,
    ::testing::Values(CommandCase{"up_at_the_top_does_nothing", 1, &TForm1::UpBtn, startOrder(), 1, 1,
                          "Already at the top: row 1 of 19: 1, AAAA1, AAAA2"},
        CommandCase{"up_page_at_the_top_does_nothing", 1, &TForm1::UpPageBtn, startOrder(), 1, 1,
            "Already at the top: row 1 of 19: 1, AAAA1, AAAA2"},
        CommandCase{"top_at_the_top_does_nothing", 1, &TForm1::TopBtn, startOrder(), 1, 1,
            "Already at the top: row 1 of 19: 1, AAAA1, AAAA2"},
        CommandCase{"down_from_the_start", 1, &TForm1::DownBtn, moved(1, 2), 2, 1, "Row 2 of 19: 1, AAAA1, AAAA2"},
        CommandCase{"down_at_the_bottom_does_nothing", 19, &TForm1::DownBtn, startOrder(), 19, 11,
            "Already at the bottom: row 19 of 19: 19, SSSS1, SSSS2"},
        CommandCase{"down_page_at_the_bottom_does_nothing", 19, &TForm1::DownPageBtn, startOrder(), 19, 11,
            "Already at the bottom: row 19 of 19: 19, SSSS1, SSSS2"},
        CommandCase{"bottom_at_the_bottom_does_nothing", 19, &TForm1::BottomBtn, startOrder(), 19, 11,
            "Already at the bottom: row 19 of 19: 19, SSSS1, SSSS2"},
        CommandCase{"label_at_the_bottom_does_nothing", 19, nullptr, startOrder(), 19, 11,
            "Already at the bottom: row 19 of 19: 19, SSSS1, SSSS2"},
        CommandCase{"up_one_row", 5, &TForm1::UpBtn, moved(5, 4), 4, 1, "Row 4 of 19: 5, EEEE1, EEEE2"},
        CommandCase{"up_to_top", 5, &TForm1::TopBtn, moved(5, 1), 1, 1, "Row 1 of 19: 5, EEEE1, EEEE2"},
        CommandCase{"up_one_page_is_raised_to_the_top", 5, &TForm1::UpPageBtn, moved(5, 1), 1, 1,
            "Row 1 of 19: 5, EEEE1, EEEE2"},
        CommandCase{"down_one_page_is_lowered_to_the_bottom", 15, &TForm1::DownPageBtn, moved(15, 19), 19, 11,
            "Row 19 of 19: 15, OOOO1, OOOO2"},
        CommandCase{"label_moves_to_the_bottom", 3, nullptr, moved(3, 19), 19, 11, "Row 19 of 19: 3, CCCC1, CCCC2"},
        CommandCase{"down_one_page_from_the_start", 1, &TForm1::DownPageBtn, moved(1, 10), 10, 2,
            "Row 10 of 19: 1, AAAA1, AAAA2"}),
    shuntline::testing::ByName());

// Each move command from the keyboard, wherever the focus is: the grid's navigation key with Alt.
// It moves the row as its button does, and leaves the focus where it was.
TEST_F(Form, AltWithANavigationKeyRunsItsMoveCommandWhereverTheFocusIs)
{
    struct Shortcut {
        Qt::Key key;
        std::int32_t startRow;
        std::int32_t row;
    };
    // Each entry is a key, the row it starts from and the row it must end on. The page keys start
    // where a full page of nine fits: 12 to 3 and 5 to 14.
    const Shortcut shortcuts[] = {{Qt::Key_Up, 5, 4}, {Qt::Key_Down, 5, 6}, {Qt::Key_PageUp, 12, 3},
        {Qt::Key_PageDown, 5, 14}, {Qt::Key_Home, 5, 1}, {Qt::Key_End, 5, 19}};
    // The casts give the list one element type, which the loop needs to deduce it from the braces.
    for (QWidget* focused : {static_cast<QWidget*>(form.Memo1), static_cast<QWidget*>(form.StringGrid1View),
             static_cast<QWidget*>(form.TimingBtn)}) {
        for (const Shortcut& shortcut : shortcuts) {
            grid().setRow(shortcut.startRow);
            // Rows stay where the earlier shortcuts put them, so the text that identifies the
            // moving row is read anew each time and not assumed from its number.
            const QString cells = QString::fromUtf8(grid().Cells(1, shortcut.startRow).data());
            focused->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(focused, shortcut.key, Qt::AltModifier);
            EXPECT_EQ(grid().Row(), shortcut.row) << QKeySequence(shortcut.key).toString().toStdString() << " from "
                                                  << focused->metaObject()->className();
            EXPECT_EQ(QString::fromUtf8(grid().Cells(1, shortcut.row).data()), cells) << "the row moved whole";
            EXPECT_EQ(QApplication::focusWidget(), focused);
        }
    }
    EXPECT_TRUE(errors.empty());
}

// The grid draws in the window font whatever the application's font becomes, as a platform theme
// (qt6ct) makes it a moment after start: on the screen, in its row pictures, and on any device.
TEST(GridFont, StaysTheWindowFontWhenTheApplicationFontChanges)
{
    const QFont applicationFont = QApplication::font();
    const auto restore = qScopeGuard([&] { QApplication::setFont(applicationFont); });
    // As the program starts: the application's font is the window font, so that the grid's own,
    // inherited, marks nothing as its own.
    setUpApplication();
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    StringGridWidget* view = form.StringGrid1View;
    // The reference picture, taken while the application's font is still the window font.
    const QImage before = view->viewport()->grab().toImage();

    // Another family and a much larger size, so text drawn in it could not match the earlier
    // pixels.
    QFont theme(QStringLiteral("DejaVu Sans"));
    theme.setPointSize(24);
    QApplication::setFont(theme);
    // Every row painted afresh, the pictures of one column width going with it; a row seen a
    // second time comes from its picture.
    const int width = view->columnWidth();
    view->setColumnWidth(width + 1);
    view->setColumnWidth(width);
    // Lets whatever the font and width changes have queued take effect before the pixels are
    // compared.
    QApplication::processEvents();
    EXPECT_EQ(view->font().family(), QStringLiteral("Arial"));
    EXPECT_TRUE(view->viewport()->grab().toImage() == before) << "the grid's text changed with the application's font";
    EXPECT_TRUE(view->viewport()->grab().toImage() == before) << "the row pictures took the application's font";
}

// Ctrl+C in the grid puts the selected rows on the clipboard as a spreadsheet pastes them, in the
// order they stand; elsewhere Ctrl+C is the focused control's own.
TEST_F(Form, CtrlCInTheGridCopiesTheSelectedRows)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    grid().setRow(3);
    // Extends the selection from row 3 to row 5 and makes 5 the current row, which decides below
    // which row the button moves.
    grid().keyMoveTo(5, true);
    form.StringGrid1View->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(form.StringGrid1View, Qt::Key_C, Qt::ControlModifier);
    // Tabs stand between the cells and a line break ends each row, the last one included.
    EXPECT_EQ(clipboard->text(),
        QStringLiteral("3\tCCCC1\tCCCC2\tCCCC3\tCCCC4\n4\tDDDD1\tDDDD2\tDDDD3\tDDDD4\n"
                       "5\tEEEE1\tEEEE2\tEEEE3\tEEEE4\n"));

    // Moves the current row, 5, down to 6 and leaves the selection on it alone, so the second copy
    // holds one line and not three.
    form.DownBtn->click();
    QTest::keyClick(form.StringGrid1View, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QStringLiteral("5\tEEEE1\tEEEE2\tEEEE3\tEEEE4\n")) << "the moved row, where it now is";

    form.Memo1->setFocus(Qt::OtherFocusReason);
    form.Memo1->selectAll();
    QTest::keyClick(form.Memo1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), form.Memo1->toPlainText()) << "the text panel copies its own text";
    EXPECT_TRUE(errors.empty());
}

// The move buttons stand in a column; Up and Down go to the button above and below on the screen,
// and stay at the ends. Tab keeps the window's order.
TEST_F(Form, UpAndDownOnAMoveButtonGoToTheButtonAboveAndBelow)
{
    struct Step {
        BitButton* TForm1::*from;
        Qt::Key key;
        BitButton* TForm1::*to;
    };
    // The steps follow the screen: TopBtn, UpBtn, DownBtn and UpPageBtn from the top, with
    // DownPageBtn above BottomBtn at the lower end. TopBtn and BottomBtn lead to themselves where
    // nothing lies beyond.
    const Step steps[] = {{&TForm1::DownBtn, Qt::Key_Down, &TForm1::UpPageBtn},
        {&TForm1::DownBtn, Qt::Key_Up, &TForm1::UpBtn}, {&TForm1::UpBtn, Qt::Key_Up, &TForm1::TopBtn},
        {&TForm1::TopBtn, Qt::Key_Up, &TForm1::TopBtn}, {&TForm1::DownPageBtn, Qt::Key_Down, &TForm1::BottomBtn},
        {&TForm1::BottomBtn, Qt::Key_Down, &TForm1::BottomBtn}};
    for (const Step& step : steps) {
        BitButton* from = form.*step.from;
        ASSERT_NE(from, nullptr);
        from->setFocus(Qt::TabFocusReason);
        QTest::keyClick(from, step.key);
        EXPECT_EQ(QApplication::focusWidget(), form.*step.to)
            << from->text().toStdString() << ", " << QKeySequence(step.key).toString().toStdString();
    }
    // DownBtn tells the two orders apart: the Down key goes to UpPageBtn below it, while Tab goes
    // to UpBtn above it.
    form.DownBtn->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form.DownBtn, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form.UpBtn) << "Tab follows the window's order";
}

// Reads, at every look at the clock during a run, the cursor the window shows.
class CursorWatchingCounter final : public timing::Counter {
public:
    // A run reads the clock while it holds the event loop, which makes this a place to look at the
    // cursor from within the run. One look without the wait cursor turns busy off for good. The
    // count grows by one of 1000 a second, so neighbouring looks are 1 ms apart.
    std::int64_t count() override
    {
        const QCursor* shown = QApplication::overrideCursor();
        busy = busy && shown != nullptr && shown->shape() == Qt::WaitCursor;
        return now_ += 1;
    }
    std::int64_t frequency() override { return 1000; }
    bool busy = true;

private:
    std::int64_t now_ = 0;
};

TEST_F(Form, TheWindowShowsABusyCursorWhileATimingRunHoldsIt)
{
    for (PushButton* TForm1::*run : {&TForm1::TimingBtn, &TForm1::TimingBtn2}) {
        auto counter = std::make_unique<CursorWatchingCounter>();
        // The form takes the counter over, and this reference is good only while the form keeps
        // it. The result is read before the next round hands over another one.
        const CursorWatchingCounter& watched = *counter;
        form.setCounter(std::move(counter));
        click(form.*run);
        EXPECT_TRUE(watched.busy) << (form.*run)->text().toStdString();
        // Override cursors stack up, so null also shows that the run took back as many as it set.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the cursor is the window's own again";
    }
}

TEST_F(Form, CtrlQClosesTheWindow)
{
    // Sent to the text panel, which has the focus at the start, so the shortcut has to work from
    // inside an editor.
    QTest::keyClick(form.Memo1, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(form.isVisible());
}

// Every command says what it does, and a move command its key; the footer shows its address.
TEST_F(Form, EveryCommandHasATooltip)
{
    // Each text is a fragment that the tooltip must contain, so the rest of its wording is free.
    // The label runs a move as well, but its entry names no key.
    const std::pair<QWidget*, const char*> tips[] = {{form.UpBtn, "up one row (Alt+Up)"},
        {form.DownBtn, "down one row (Alt+Down)"}, {form.UpPageBtn, "up one page (Alt+PgUp)"},
        {form.DownPageBtn, "down one page (Alt+PgDown)"}, {form.TopBtn, "to the top (Alt+Home)"},
        {form.BottomBtn, "to the bottom (Alt+End)"}, {form.Label1, "to the bottom"}, {form.TimingBtn, "Times"},
        {form.TimingBtn2, "grid hidden"}, {form.DravelBtn, "record number"}, {form.StaticText1, project::kWebSiteUrl}};
    for (const auto& [control, tip] : tips)
        EXPECT_TRUE(control->toolTip().contains(QString::fromLatin1(tip))) << control->toolTip().toStdString();
}

TEST_F(Form, PageCommandsWalkThePages)
{
    struct Step {
        BitButton* TForm1::*button;
        std::int32_t row;
        std::int32_t topRow;
    };
    // From row 1 the pages lead to 10 and 19, each time bringing the row in as the last visible
    // one, with top rows 2 and 11. On the way up, row 10 lies just above the view and becomes its
    // top; then row 1 does.
    const Step steps[] = {{&TForm1::DownPageBtn, 10, 2}, {&TForm1::DownPageBtn, 19, 11}, {&TForm1::UpPageBtn, 10, 10},
        {&TForm1::UpPageBtn, 1, 1}};
    for (const Step& step : steps) {
        click(form.*step.button);
        EXPECT_EQ(grid().Row(), step.row);
        EXPECT_EQ(grid().TopRow(), step.topRow);
        // The scroll bar counts in rows, so its value is the top row itself.
        EXPECT_EQ(form.StringGrid1View->verticalScrollBar()->value(), step.topRow);
    }
    EXPECT_EQ(grid::testing::rowOrder(grid()), startOrder()) << "the row went round and came back";
}

TEST_F(Form, CommandsMoveTheCurrentRowOfABlockSelection)
{
    // A drag from row 3 to row 6 keeps row 3 current.
    QTest::mousePress(gridViewport(), Qt::LeftButton, {}, rowPoint(3));
    QTest::mouseMove(gridViewport(), rowPoint(6));
    QTest::mouseRelease(gridViewport(), Qt::LeftButton, {}, rowPoint(6));
    EXPECT_EQ(grid().Row(), 3);
    EXPECT_EQ(grid().Selection(), (RowSpan{3, 6}));
    // Row 3 moves and the rest of the block stays; afterwards the selection is the moved row
    // alone.
    click(form.DownBtn);
    EXPECT_EQ(grid::testing::rowOrder(grid()), moved(3, 4));
    EXPECT_EQ(grid().Selection(), (RowSpan{4, 4}));

    // Shift with the arrow keys moves the current row and keeps the other end.
    QTest::mouseClick(gridViewport(), Qt::LeftButton, {}, rowPoint(3));
    // The keys carry the current row along to 6, whereas the drag above left it at 3. The button
    // must move row 6 this time, although the block is the same.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(form.StringGrid1View, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(grid().Row(), 6);
    EXPECT_EQ(grid().Selection(), (RowSpan{3, 6}));
    const std::vector<int> before = grid::testing::rowOrder(grid());
    click(form.DownBtn);
    EXPECT_EQ(grid().Row(), 7);
    // The order counts from 0, so element 6 is row 7 and element 5 was row 6.
    EXPECT_EQ(grid::testing::rowOrder(grid())[6], before[5]);
}

TEST_F(Form, CommandThatDoesNothingKeepsABlockSelection)
{
    // The drag keeps row 1 current, so moving up has nothing to do. A real move would have shrunk
    // the selection to one row.
    QTest::mousePress(gridViewport(), Qt::LeftButton, {}, rowPoint(1));
    QTest::mouseMove(gridViewport(), rowPoint(4));
    QTest::mouseRelease(gridViewport(), Qt::LeftButton, {}, rowPoint(4));
    click(form.UpBtn);
    EXPECT_EQ(grid().Selection(), (RowSpan{1, 4}));
}

TEST_F(Form, DragPastTheViewScrollsAndSelectsToThePointer)
{
    // Five pixels below the viewport. No more mouse events follow while the test waits, so the
    // scrolling has to go on by itself.
    const int below = gridViewport()->height() + 5;
    QTest::mousePress(gridViewport(), Qt::LeftButton, {}, rowPoint(3));
    QTest::mouseMove(gridViewport(), QPoint(30, below));
    // A row at a time, at a steady pace, until the last row is in view.
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid().TopRow() > 1; }, 2000));
    // While it scrolls, the block ends on the last fully visible row: with row 2 at the top that
    // is 2 + 9 - 1 = 10.
    EXPECT_EQ(grid().Selection(), (RowSpan{3, grid().TopRow() + grid().VisibleRowCount() - 1}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid().TopRow() == grid().maxTopRow(); }, 5000));
    EXPECT_EQ(grid().Selection(), (RowSpan{3, 19}));

    // Back into the view, the selection ends on the row under the pointer, and scrolling stops.
    QTest::mouseMove(gridViewport(), rowPoint(15));
    // Remembered with the pointer back in the view, as the place from which the scrolling upwards
    // is measured.
    const std::int32_t top = grid().TopRow();
    EXPECT_EQ(grid().Selection(), (RowSpan{3, 15}));
    // Above the data rows, it scrolls back up.
    QTest::mouseMove(gridViewport(), rowPoint(0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid().TopRow() < top; }, 2000));
    QTest::mouseRelease(gridViewport(), Qt::LeftButton, {}, rowPoint(0));
    // Read right after the release; the wait that follows gives a timer still running the time to
    // scroll further and be noticed.
    const std::int32_t released = grid().TopRow();
    QTest::qWait(150);
    EXPECT_EQ(grid().TopRow(), released) << "the release ends the scrolling";
    EXPECT_EQ(grid().Row(), 3) << "the current row stays where the drag began";
    // How far the grid got depends on timing, so either end may be the smaller: released with row
    // 5 at the top the block is 3 to 5, with row 1 it is 1 to 3.
    EXPECT_EQ(grid().Selection(), (RowSpan{std::min(3, released), std::max(3, released)}));
}

TEST_F(Form, DraggingTheScrollBoxScrollsOnRelease)
{
    QScrollBar* bar = form.StringGrid1View->verticalScrollBar();
    // The style needs these values to say where the scroll box is. The bar's own way of filling
    // them in is protected, so they are copied by hand; a missing one would put the grip in the
    // wrong place.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    const QRect box = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
    ASSERT_FALSE(box.isEmpty());
    const QPoint grip = box.center();
    const QPoint dragged = grip + QPoint(0, bar->height() / 2);

    QTest::mousePress(bar, Qt::LeftButton, {}, grip);
    QTest::mouseMove(bar, dragged);
    // The slider's position and the bar's value part during the drag: the first follows the
    // pointer, and the grid goes by the second, which changes on release.
    EXPECT_GT(bar->sliderPosition(), 1) << "the box follows the pointer";
    EXPECT_EQ(grid().TopRow(), 1) << "the grid waits for the release";
    QTest::mouseRelease(bar, Qt::LeftButton, {}, dragged);
    EXPECT_EQ(grid().TopRow(), bar->sliderPosition());
    EXPECT_GT(grid().TopRow(), 1);

    // Arrows and the wheel scroll at once.
    const std::int32_t top = grid().TopRow();
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(grid().TopRow(), top - 1);
}

TEST_F(Form, HeaderClickTakesTheFocusAndNothingElse)
{
    grid().setRow(5);
    QTest::mouseClick(gridViewport(), Qt::LeftButton, {}, rowPoint(0));
    EXPECT_EQ(QApplication::focusWidget(), form.StringGrid1View);
    EXPECT_EQ(grid().Row(), 5);
    EXPECT_EQ(grid().Selection(), (RowSpan{5, 5}));
}

// ---- the listing ----

std::vector<QString> listing(const std::vector<int>& order)
{
    // Three fixed lines, then ten times each row's starting number in the present order. For
    // moved(5, 4) the numbers run 10, 20, 30, 50, 40, 60.
    std::vector<QString> lines{"Original row numbers x 10 were saved as objects in column 0.",
        "Here is the list of those objects for the current row arrangement",
        "Values displayed should be 10 x current column 0 cell values"};
    for (const int origin : order)
        lines.push_back(QString::number(10 * origin));
    return lines;
}

// Copies the panel's lines into the type that listing() returns, so the two compare directly. The
// list gets a name first because both iterators must come from the same one.
std::vector<QString> memoLines(const TForm1& form)
{
    const QStringList lines = form.Memo1->lines();
    return {lines.begin(), lines.end()};
}

TEST_F(Form, ListingShowsTheRecordNumbersInRowOrder)
{
    click(form.DravelBtn);
    EXPECT_EQ(memoLines(form), listing(startOrder()));
    click(form.DravelBtn);
    EXPECT_EQ(memoLines(form), listing(startOrder())) << "a second listing replaces the first";

    grid().setRow(5);
    click(form.UpBtn);
    click(form.DravelBtn);
    EXPECT_EQ(memoLines(form), listing(moved(5, 4)));

    grid().setRow(5);
    click(form.TopBtn);
    grid().setRow(3);
    click(form.BottomBtn);
    click(form.DravelBtn);
    // Several moves in a row are not one moved(from, to), so the expected order is read from the
    // grid itself.
    EXPECT_EQ(memoLines(form), listing(grid::testing::rowOrder(grid())));
}

// ---- keyboard and the footer ----

TEST_F(Form, TabFollowsTheStoredOrder)
{
    // The text panel stands at both ends: eleven presses of Tab must pass eleven controls and
    // close the circle. The label and the footer can be clicked but are not stops.
    QWidget* const chain[] = {form.Memo1, form.StringGrid1View, form.DownBtn, form.UpBtn, form.DownPageBtn,
        form.UpPageBtn, form.TopBtn, form.BottomBtn, form.TimingBtn, form.TimingBtn2, form.DravelBtn, form.Memo1};
    form.Memo1->setFocus();
    for (std::size_t i = 0; i + 1 < std::size(chain); ++i) {
        ASSERT_EQ(QApplication::focusWidget(), chain[i]) << i;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(QApplication::focusWidget(), form.Memo1);
    EXPECT_EQ(form.Memo1->lines().size(), 23) << "Tab in the text panel inserts nothing";
}

TEST_F(Form, FocusedButtonClicksOnSpaceAndOnEnter)
{
    form.DownBtn->setFocus();
    // Space, Return and the keypad's Enter are three different keys to Qt; each must click once,
    // taking the row from 1 to 2, 3 and 4.
    QTest::keyClick(form.DownBtn, Qt::Key_Space);
    EXPECT_EQ(grid().Row(), 2);
    QTest::keyClick(form.DownBtn, Qt::Key_Return);
    EXPECT_EQ(grid().Row(), 3);
    QTest::keyClick(form.DownBtn, Qt::Key_Enter);
    EXPECT_EQ(grid().Row(), 4);
}

TEST_F(Form, FooterClickHandsTheWebSiteToTheBrowserOnce)
{
    click(form.StaticText1);
    ASSERT_EQ(browser.urls.size(), 1U);
    EXPECT_EQ(browser.urls[0].scheme(), "http");
    EXPECT_EQ(browser.urls[0].toString(), project::kWebSiteUrl);
    EXPECT_EQ(form.StaticText1->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(errors.empty());
}

// ---- timing ----

// A hidden grid leaves its scroll bar alone until it is shown again.
TEST_F(Form, TheScrollBarCatchesUpWithScrollsMadeWhileHidden)
{
    grid().setVisible(false);
    grid().setRow(19);
    grid().setVisible(true);
    EXPECT_GT(grid().TopRow(), 1);
    EXPECT_EQ(form.StringGrid1View->verticalScrollBar()->value(), grid().TopRow());
}

TEST_F(Form, TimingRunAppendsEightLinesAndHiddenRunNine)
{
    // 1000 counts a second, and each reading is 2 counts after the last, so a series measured from
    // one reading to the next takes 2 / 1000 s and prints as 2.00 ms.
    form.setCounter(std::make_unique<testing::SteppingCounter>(1000, 2));
    grid().setRow(19);
    click(form.TimingBtn);
    QStringList lines = form.Memo1->lines();
    // The run writes below the 23 lines of the explanation, so index 23 is its first line and
    // index 30 its eighth.
    ASSERT_EQ(lines.size(), 23 + 8);
    EXPECT_EQ(lines[23], "Preallocated temp Stringlist");
    EXPECT_EQ(lines[24], "100 moves top,bottom,top, etc. = 2.00 ms");
    EXPECT_EQ(lines[30], "100 moves +1 row, -1 row, etc.= 2.00 ms");
    // The run leaves its mark on the rows: the one that was current at 19 ends at the top.
    EXPECT_EQ(grid::testing::rowOrder(grid()), moved(19, 1));
    EXPECT_TRUE(form.StringGrid1View->isVisible());

    click(form.TimingBtn2);
    lines = form.Memo1->lines();
    // The second run adds its lines below the first: index 31 is 23 + 8, and the note about hiding
    // the grid is the ninth line that the plain run doesn't have.
    ASSERT_EQ(lines.size(), 23 + 8 + 9);
    EXPECT_EQ(lines[31], "Hide grid during test");
    EXPECT_EQ(lines[32], "Preallocated temp Stringlist");
    EXPECT_TRUE(grid().Visible());
    EXPECT_TRUE(form.StringGrid1View->isVisible());
    EXPECT_TRUE(errors.empty());
}

TEST_F(Form, ZeroFrequencyIsReportedAndTheGridComesBack)
{
    // Frequency 0 with a step of 1 divides 1 by 0. The later counter, with a step of 0, divides 0
    // by 0, which is reported in other words.
    form.setCounter(std::make_unique<testing::SteppingCounter>(0, 1));
    click(form.TimingBtn2);
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_EQ(errors[0], "Floating point division by zero");
    const QStringList lines = form.Memo1->lines();
    // The error comes at the first time to be printed, so the panel keeps just the two lines
    // written before it, and the hidden grid must still be shown again.
    ASSERT_EQ(lines.size(), 23 + 2);
    EXPECT_EQ(lines[23], "Hide grid during test");
    EXPECT_EQ(lines[24], "Preallocated temp Stringlist");
    EXPECT_TRUE(form.StringGrid1View->isVisible());

    form.setCounter(std::make_unique<testing::SteppingCounter>(0, 0));
    click(form.TimingBtn);
    ASSERT_EQ(errors.size(), 2U);
    EXPECT_EQ(errors[1], "Invalid floating point operation");
    click(form.DownBtn);
    EXPECT_EQ(grid().Row(), 2) << "the program goes on";
}

TEST_F(Form, DecimalSymbolIsReadAgainWhenTheLocaleChanges)
{
    QString symbol = ",";
    // The source reads the variable by reference, so a later change reaches the form when it asks
    // again, which the event below makes it do.
    form.setDecimalSymbolSource([&symbol] { return symbol; });
    form.setCounter(std::make_unique<testing::SteppingCounter>(1000, 1));
    click(form.TimingBtn);
    EXPECT_EQ(form.Memo1->lines()[24], "100 moves top,bottom,top, etc. = 1,00 ms");

    symbol = "..";
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(&form, &change);
    // Of the two characters the source now gives, one is kept as the separator.
    EXPECT_EQ(form.formatSettings().decimalSeparator, ".");
}

// ---- errors ----

TEST(ErrorReport, FullStopIsAddedAfterLettersNotAfterPunctuation)
{
    // The last character decides: one that sorts after the full stop, such as a letter or "?",
    // gets a stop added. The stop itself, "!" and ")" don't, and an empty message stays empty.
    EXPECT_EQ(withFullStop("Floating point division by zero"), "Floating point division by zero.");
    EXPECT_EQ(withFullStop("Done."), "Done.");
    EXPECT_EQ(withFullStop("What?"), "What?.") << "? sorts after .";
    EXPECT_EQ(withFullStop("Stop!"), "Stop!") << "! sorts before .";
    EXPECT_EQ(withFullStop("(3)"), "(3)");
    EXPECT_EQ(withFullStop(""), "");
}

TEST(ErrorReport, TitleIsTheProgramNameInItsOwnCase)
{
    // The directories go, and so does everything from the first dot of the file name. The first
    // letter stays as it is and the others become small: "ShuntLine.Demo.exe" gives "Shuntline".
    EXPECT_EQ(applicationTitle("/usr/bin/shuntline"), "shuntline") << "the first letter keeps its case";
    EXPECT_EQ(applicationTitle("ShuntLine.Demo.exe"), "Shuntline");
    EXPECT_EQ(applicationTitle("/opt/x/UI_TESTS"), "Ui_tests");
}

TEST(ErrorReport, MessageBoxShowsTheMessageUnderTheApplicationTitle)
{
    QString title;
    QString text;
    // Set up before the error is reported, because the message box holds this thread until it is
    // closed. The function copies the texts while the box still exists.
    const testing::ModalCloser closer([&](QMessageBox& box) {
        title = box.windowTitle();
        text = box.text();
    });
    // The exception must not leave this call: its message goes to the reporter, which adds the
    // full stop seen below.
    runReporting(messageBoxReporter(nullptr), [] { throw std::runtime_error("Invalid floating point operation"); });
    EXPECT_EQ(text, "Invalid floating point operation.");
    // The title comes from the running program's name, so this check relies on the test program
    // being called ui_tests.
    EXPECT_EQ(title, "ui_tests");
}

} // namespace
} // namespace shuntline::ui
