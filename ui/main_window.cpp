#include "ui/main_window.h"

#include "grid/demo_contents.h"
#include "grid/record_listing.h"
#include "grid/row_mover.h"
#include "shuntline/project.h"
#include "timing/timed_series.h"
#include "ui/application.h"
#include "ui/arrow_glyph.h"
#include "ui/control_accessible.h"
#include "ui/controls.h"
#include "ui/explanation_text.h"
#include "ui/grid_history.h"
#include "ui/held_accessibility_events.h"
#include "ui/readable_colours.h"
#include "ui/string_grid_widget.h"
#include "ui/text.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLocale>
#include <QMenu>
#include <QScopeGuard>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QUndoStack>
#include <QUrl>
#include <QWindow>

namespace shuntline::ui {

namespace {

// Enough of a row to know it by, and short enough to hear after every move.
constexpr std::int32_t kCellsSpoken = 3;
// How many moves back the history reaches: far more than anyone takes back, and a few hundred
// kilobytes of kept grids at most.
constexpr int kHistorySteps = 100;

// The name of a window is its title.
QAccessibleInterface* windowFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String(TForm1::staticMetaObject.className()))
        if (auto* form = qobject_cast<TForm1*>(object))
            return new QAccessibleWidget(form, QAccessible::Window);
    return nullptr;
}

} // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent)
    , reportError_(messageBoxReporter(this))
    , counter_(std::make_unique<timing::MonotonicCounter>())
    , decimalSymbolSource_([] { return QLocale::system().decimalPoint(); })
{
    // Before anything asks for an accessible interface, so that ours are the ones made.
    // Qt keeps a factory once, however many windows install it.
    QAccessible::installFactory(windowFactory);
    installControlAccessibility();
    chooseScale();
    buildControls();
    applyLayout();
    bindEvents();
    readDecimalSymbol();
    handle(&TForm1::FormCreate, this);
    fitGridColumns();
    for (QWidget* control : Panel1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        leftToRight_.emplace_back(control, control->geometry());
    placeForDirection();
}

void TForm1::placeForDirection()
{
    for (const auto& [control, rect] : leftToRight_)
        control->setGeometry(QStyle::visualRect(layoutDirection(), Panel1->rect(), rect));
}

void TForm1::buildControls()
{
    setWindowTitle(QStringLiteral("ShuntLine demo"));

    StaticText1 = new ClickLabel(QStringLiteral("ShuntLine home page: ") + QString::fromLatin1(project::kWebSiteHost),
        this, ClickLabel::Kind::Link);
    StaticText1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    StaticText1->setCursor(Qt::PointingHandCursor);
    StaticText1->setContentsMargins(0, 2, 0, 2);

    Panel1 = new Panel(this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);
    Panel1->setAccessibleName(QStringLiteral("Commands"));

    Label1 = new ClickLabel(QStringLiteral("Move selected row"), Panel1);

    Memo1 = new Memo(Panel1);
    applyFixedColours();
    QStringList lines;
    for (const std::string_view line : kExplanationText)
        lines.append(toQString(line));
    Memo1->writeText(lines.join(QLatin1Char('\n')));
    Memo1->setAccessibleName(QStringLiteral("Output"));

    StringGrid1View = new StringGridWidget(StringGrid1, Panel1);

    const QImage down = arrowBitmap(Arrow::Down);
    const QImage up = arrowBitmap(Arrow::Up);
    DownBtn = new BitButton(QStringLiteral("Down one row"), down, Panel1);
    UpBtn = new BitButton(QStringLiteral("Up one row"), up, Panel1);
    DownPageBtn = new BitButton(QStringLiteral("Down one page"), down, Panel1);
    UpPageBtn = new BitButton(QStringLiteral("Up one page"), up, Panel1);
    TopBtn = new BitButton(QStringLiteral("Up to top"), up, Panel1);
    BottomBtn = new BitButton(QStringLiteral("Down to bottom"), down, Panel1);
    TimingBtn = new PushButton(QStringLiteral("Run timing tests"), Panel1);
    TimingBtn2 = new PushButton(QStringLiteral("Run timing (Hide grid)"), Panel1);
    DravelBtn = new PushButton(QStringLiteral("Dravel's button"), Panel1);
    // The window's own, after the panel and the footer: it belongs to no control.
    announcement_ = new Announcement(this);

    // The stored tab order, not the order on screen.
    QWidget* const tabOrder[] = {Memo1, StringGrid1View, DownBtn, UpBtn, DownPageBtn, UpPageBtn, TopBtn, BottomBtn,
        TimingBtn, TimingBtn2, DravelBtn};
    for (std::size_t i = 0; i + 1 < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i], tabOrder[i + 1]);
    for (QWidget* untabbable :
        {static_cast<QWidget*>(StaticText1), static_cast<QWidget*>(Panel1), static_cast<QWidget*>(Label1)})
        untabbable->setFocusPolicy(Qt::NoFocus);
    Memo1->setFocus(Qt::OtherFocusReason);
}

void TForm1::chooseScale()
{
    // The layout meets the screen at its logical resolution. Where the platform scales by a
    // device pixel ratio, Qt multiplies every logical pixel alike and draws at device resolution.
    const int pixelsPerInch = pixelsPerInchOf(screen() ? screen() : QGuiApplication::primaryScreen());
    scale_ = computeLayoutScale(
        pixelsPerInch, [this](int fontHeight) { return QFontMetrics(fontOfHeight(fontHeight), this).height(); });
    // Set before any control exists, so that none of them ever loads the platform's default font.
    setFont(fontOfHeight(scale_.windowFontHeight));
}

void TForm1::applyLayout()
{
    const QFont own = fontOfHeight(scale_.ownFontHeight(kOwnFontHeight));
    Memo1->setFont(own);
    Label1->setFont(own);
    QFont footer = own;
    footer.setBold(true);
    footer.setUnderline(true);
    StaticText1->setFont(footer);

    for (const ControlLayout& entry : kLayout) {
        const Rect r = scale_.rect(entry.rect);
        QWidget* control = widgetOf(entry.control);
        control->setObjectName(QString::fromLatin1(entry.name.data(), static_cast<qsizetype>(entry.name.size())));
        control->setGeometry(r.left, r.top, r.width, r.height);
    }
    Label1->adjustSize();
    resize(scale_.length(kClientWidth), scale_.length(kClientHeight));
}

void TForm1::fitGridColumns()
{
    // Columns scale with the layout, and never come narrower than their headers with the indent
    // on both sides: fonts round to whole pixels and the indent does not scale, so where the
    // layout shrinks, the headers would reach their lines. Where the columns then need more room
    // than the grid has, the grid grows to the right into the gap before the buttons, so that all
    // five stay in view.
    StringGridWidget& view = *StringGrid1View;
    view.setColumnWidth(std::max(scale_.length(grid::TStringGrid::DefaultColWidth()), view.headerWidth()));
    view.resize(std::max(view.width(), view.widthShowingEveryColumn()), view.height());
}

QWidget* TForm1::widgetOf(Control control) const
{
    // Every control has its case: the compiler says so when one is missing.
    switch (control) {
    case Control::StaticText1:
        return StaticText1;
    case Control::Panel1:
        return Panel1;
    case Control::Label1:
        return Label1;
    case Control::Memo1:
        return Memo1;
    case Control::StringGrid1:
        return StringGrid1View;
    case Control::DownBtn:
        return DownBtn;
    case Control::UpBtn:
        return UpBtn;
    case Control::DownPageBtn:
        return DownPageBtn;
    case Control::UpPageBtn:
        return UpPageBtn;
    case Control::TopBtn:
        return TopBtn;
    case Control::BottomBtn:
        return BottomBtn;
    case Control::TimingBtn:
        return TimingBtn;
    case Control::TimingBtn2:
        return TimingBtn2;
    case Control::DravelBtn:
        return DravelBtn;
    }
    return nullptr;
}

void TForm1::bindEvents()
{
    struct Binding {
        QObject* control;
        void (TForm1::*handler)(QObject*);
    };
    const Binding bindings[] = {
        {StaticText1, &TForm1::StaticText1Click},
        {Label1, &TForm1::BottomBtnClick},
        {DownBtn, &TForm1::DownBtnClick},
        {UpBtn, &TForm1::UpBtnClick},
        {DownPageBtn, &TForm1::DownPageBtnClick},
        {UpPageBtn, &TForm1::UpPageBtnClick},
        {TopBtn, &TForm1::TopBtnClick},
        {BottomBtn, &TForm1::BottomBtnClick},
        {TimingBtn, &TForm1::TimingBtnClick},
        {TimingBtn2, &TForm1::TimingBtn2Click},
        {DravelBtn, &TForm1::DravelBtnClick},
    };
    for (const Binding& binding : bindings) {
        auto fire = [this, binding] { handle(binding.handler, binding.control); };
        if (auto* label = qobject_cast<ClickLabel*>(binding.control))
            connect(label, &ClickLabel::clicked, this, fire);
        else
            connect(qobject_cast<QPushButton*>(binding.control), &QPushButton::clicked, this, fire);
    }

    // The move commands as actions: their keys wherever the focus is, the grid's own navigation
    // keys with Alt to move the row rather than the cursor, and the grid's menu. Each does what its
    // button does, through the button's handler.
    struct Command {
        BitButton* button = nullptr;
        QKeyCombination keys;
        const char* does = nullptr;
    };
    const std::array<Command, 6> commands{{
        {UpBtn, Qt::ALT | Qt::Key_Up, "Moves the current row up one row"},
        {DownBtn, Qt::ALT | Qt::Key_Down, "Moves the current row down one row"},
        {UpPageBtn, Qt::ALT | Qt::Key_PageUp, "Moves the current row up one page"},
        {DownPageBtn, Qt::ALT | Qt::Key_PageDown, "Moves the current row down one page"},
        {TopBtn, Qt::ALT | Qt::Key_Home, "Moves the current row to the top"},
        {BottomBtn, Qt::ALT | Qt::Key_End, "Moves the current row to the bottom"},
    }};
    const auto windowAction = [this](const QString& text, const QList<QKeySequence>& keys) {
        auto* action = new QAction(text, this);
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        action->setShortcutVisibleInContextMenu(true);
        addAction(action);
        return action;
    };
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const Command& command = commands[i];
        const QKeySequence keys(command.keys);
        moveActions_[i] = windowAction(command.button->text(), {keys});
        connect(moveActions_[i], &QAction::triggered, command.button, &QAbstractButton::click);
        command.button->setToolTip(
            QStringLiteral("%1 (%2)").arg(QString::fromLatin1(command.does), keys.toString(QKeySequence::NativeText)));
    }
    // The history of the moves, wherever the focus is but in the text panel, whose own edits
    // Ctrl+Z takes back there.
    history_ = new QUndoStack(this);
    history_->setUndoLimit(kHistorySteps);
    undoAction_ = windowAction(QStringLiteral("Undo"), QKeySequence::keyBindings(QKeySequence::Undo));
    redoAction_ = windowAction(
        QStringLiteral("Redo"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    connect(undoAction_, &QAction::triggered, this, [this] { runReporting(reportError_, [this] { undoStep(); }); });
    connect(redoAction_, &QAction::triggered, this, [this] { runReporting(reportError_, [this] { redoStep(); }); });

    gridMenu_ = new QMenu(this);
    for (QAction* action : moveActions_)
        gridMenu_->addAction(action);
    gridMenu_->addSeparator();
    QAction* copy = StringGrid1View->copyAction();
    copy->setShortcutVisibleInContextMenu(true);
    gridMenu_->addAction(copy);
    gridMenu_->addSeparator();
    gridMenu_->addAction(undoAction_);
    gridMenu_->addAction(redoAction_);
    connect(gridMenu_, &QMenu::aboutToShow, this, [this] { offerWhatWouldDoSomething(true); });
    connect(gridMenu_, &QMenu::aboutToHide, this, [this] { offerWhatWouldDoSomething(false); });
    connect(StringGrid1View, &StringGridWidget::menuRequested, gridMenu_,
        [this](const QPoint& at) { gridMenu_->popup(at); });
    Label1->setToolTip(QStringLiteral("Moves the current row to the bottom, as \"Down to bottom\" does"));
    TimingBtn->setToolTip(QStringLiteral("Times 100 long and 100 short moves of a row, with a list made once and "
                                         "with a list made for every move"));
    TimingBtn2->setToolTip(QStringLiteral("The same timing with the grid hidden, so that no painting is timed"));
    DravelBtn->setToolTip(QStringLiteral("Lists the record number that each row carries"));
    StaticText1->setToolTip(QString::fromLatin1(project::kWebSiteUrl));
    // Ctrl+Q on every platform, whatever its theme calls Quit (some call it nothing).
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this), &QShortcut::activated, this, &QWidget::close);
}

void TForm1::handle(void (TForm1::*handler)(QObject*), QObject* sender)
{
    runReporting(reportError_, [this, handler, sender] { (this->*handler)(sender); });
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The footer is docked at the bottom, as tall as its text plus 4; the panel takes the rest.
    const int footerHeight = QFontMetrics(StaticText1->font(), this).height() + 4;
    StaticText1->setGeometry(0, height() - footerHeight, width(), footerHeight);
    Panel1->setGeometry(0, 0, width(), std::max(0, height() - footerHeight));
    placeForDirection();
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (shownBefore_)
        return;
    shownBefore_ = true;
    // Where no window manager runs, the window is its own outer window and stands right at once.
    centre(QMargins());
    if (QWindow* window = windowHandle())
        window->installEventFilter(this);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // A window manager frames the window as it first appears; by the first exposure the frame
    // is known, and the outer window is centred once more, this time with it.
    QWindow* window = windowHandle();
    if (watched == window && event->type() == QEvent::Expose && window->isExposed()) {
        window->removeEventFilter(this);
        if (const QMargins frame = window->frameMargins(); !frame.isNull())
            centre(frame);
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::centre(const QMargins& frame)
{
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize outer = size().grownBy(frame);
    const QPoint outerCorner(area.left() + std::max(0, (area.width() - outer.width()) / 2),
        area.top() + std::max(0, (area.height() - outer.height()) / 2));
    // Placed by its client area, which the window manager leaves where it is asked to; a frame
    // position would be read against a frame that may not be known yet.
    setGeometry(QRect(outerCorner + QPoint(frame.left(), frame.top()), size()));
}

void TForm1::applyFixedColours()
{
    // Only the colours the design fixes are set; every other role follows the window's palette.
    const QPalette& colours = palette();
    QPalette paper = Memo1->palette();
    paper.setColor(QPalette::Base, QColor(kPanelPaper));
    paper.setColor(QPalette::Text, panelTextColour(colours));
    Memo1->setPalette(paper);
    QPalette link = StaticText1->palette();
    link.setColor(QPalette::WindowText, linkColour(colours));
    StaticText1->setPalette(link);
}

void TForm1::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        readDecimalSymbol();
    if (event->type() == QEvent::LayoutDirectionChange)
        placeForDirection();
    // A new palette, the desktop's or a theme's: the fixed colours are chosen again against it.
    if (event->type() == QEvent::PaletteChange && Memo1 != nullptr)
        applyFixedColours();
    QWidget::changeEvent(event);
}

void TForm1::setDecimalSymbolSource(std::function<QString()> source)
{
    decimalSymbolSource_ = std::move(source);
    readDecimalSymbol();
}

void TForm1::readDecimalSymbol()
{
    formatSettings_.decimalSeparator = timing::decimalSeparatorFrom(decimalSymbolSource_().toStdString());
}

// ---- handlers ----

void TForm1::FormCreate(QObject*)
{
    grid::fillDemoGrid(StringGrid1);
    TempList = std::make_unique<grid::TStringList>();
}

grid::TStringList& TForm1::preallocatedList()
{
    // Only a FormCreate that failed leaves no list; the commands still need one.
    if (!TempList)
        TempList = std::make_unique<grid::TStringList>();
    return *TempList;
}

// A handler of the window, bound like the others, though it needs nothing of the window.
void TForm1::StaticText1Click(QObject*) // NOLINT(readability-convert-member-functions-to-static)
{
    // Fire and forget: the desktop opens the browser, and a failure is not ours to report.
    (void)QDesktopServices::openUrl(QUrl(QString::fromLatin1(project::kWebSiteUrl)));
}

void TForm1::offerWhatWouldDoSomething(bool menuShown)
{
    const std::int32_t row = StringGrid1.Row();
    const bool atTop = row == StringGrid1.FixedRows();
    const bool atBottom = row == StringGrid1.RowCount() - 1;
    // In the order of the commands: up, down, up a page, down a page, top, bottom.
    const std::array<bool, 6> wouldMove{!atTop, !atBottom, !atTop, !atBottom, !atTop, !atBottom};
    for (std::size_t i = 0; i < moveActions_.size(); ++i)
        moveActions_[i]->setEnabled(!menuShown || wouldMove[i]);
    undoAction_->setEnabled(!menuShown || history_->canUndo());
    redoAction_->setEnabled(!menuShown || history_->canRedo());
}

void TForm1::recordStep(grid::GridState before, const QString& command)
{
    grid::GridState after = grid::captureState(StringGrid1);
    if (after == before)
        return; // a command that did nothing is no step
    history_->push(new GridStep(StringGrid1, std::move(before), std::move(after), command,
        [this](const QString& what) { announcement_->say(currentRowText(what)); }));
}

void TForm1::undoStep()
{
    if (history_->canUndo())
        tellingOnce([this] { history_->undo(); });
    else
        announcement_->say(QStringLiteral("Nothing to undo"));
}

void TForm1::redoStep()
{
    if (history_->canRedo())
        tellingOnce([this] { history_->redo(); });
    else
        announcement_->say(QStringLiteral("Nothing to redo"));
}

void TForm1::tellingOnce(const std::function<void()>& command) const
{
    // With the grid focused, its own news of the new current cell would be read first, the row's
    // cells before where it went: the command's message goes first, and the grid's state after it.
    if (!StringGrid1View->hasFocus()) {
        command();
        return;
    }
    {
        const HeldAccessibilityEvents held(StringGrid1View);
        command();
    }
    StringGrid1View->announceState();
}

void TForm1::moveSelectedRow(std::int32_t toRow, const QString& command)
{
    tellingOnce([this, toRow, &command] { moveAndTell(toRow, command); });
}

void TForm1::moveAndTell(std::int32_t toRow, const QString& command)
{
    const std::int32_t from = StringGrid1.Row();
    grid::GridState before = grid::captureState(StringGrid1);
    grid::MoveGridRow(StringGrid1, toRow, preallocatedList());
    recordStep(std::move(before), command);
    // A command that cannot move the row changes nothing on the screen; the ear is told so.
    if (StringGrid1.Row() != from)
        announceCurrentRow(QString());
    else
        announceCurrentRow(
            toRow < from ? QStringLiteral("Already at the top: ") : QStringLiteral("Already at the bottom: "));
}

QString TForm1::currentRowText(const QString& prefix) const
{
    const std::int32_t row = StringGrid1.Row();
    const std::int32_t fixed = StringGrid1.FixedRows();
    QString text = prefix + QStringLiteral("Row %1 of %2").arg(row - fixed + 1).arg(StringGrid1.RowCount() - fixed);
    // With the grid focused, the grid itself reads the row's cells next, once.
    if (StringGrid1View->hasFocus())
        return text;
    QStringList cells;
    for (std::int32_t col = 0; col < std::min(kCellsSpoken, StringGrid1.ColCount()); ++col)
        cells.append(toQString(StringGrid1.Cells(col, row)));
    return text + QStringLiteral(": ") + cells.join(QStringLiteral(", "));
}

void TForm1::announceCurrentRow(const QString& unmoved)
{
    QString text = currentRowText(unmoved);
    // "Already at the top: row 1 of 19", a sentence that goes on.
    if (!unmoved.isEmpty())
        text[unmoved.size()] = QLatin1Char('r');
    announcement_->say(text);
}

void TForm1::UpBtnClick(QObject*)
{
    moveSelectedRow(StringGrid1.Row() - 1, UpBtn->text());
}

void TForm1::DownBtnClick(QObject*)
{
    moveSelectedRow(StringGrid1.Row() + 1, DownBtn->text());
}

void TForm1::UpPageBtnClick(QObject*)
{
    moveSelectedRow(StringGrid1.Row() - StringGrid1.VisibleRowCount(), UpPageBtn->text());
}

void TForm1::DownPageBtnClick(QObject*)
{
    moveSelectedRow(StringGrid1.Row() + StringGrid1.VisibleRowCount(), DownPageBtn->text());
}

void TForm1::TopBtnClick(QObject*)
{
    moveSelectedRow(0, TopBtn->text());
}

void TForm1::BottomBtnClick(QObject*)
{
    moveSelectedRow(StringGrid1.RowCount() - 1, BottomBtn->text());
}

void TForm1::DravelBtnClick(QObject*)
{
    const Memo::Batch rewrite(*Memo1);
    Memo1->clearLines();
    QString first;
    grid::listRecordNumbers(StringGrid1, [this, &first](std::string_view line) {
        const QString text = toQString(line);
        Memo1->addLine(text);
        if (first.isEmpty())
            first = text;
    });
    announcement_->say(QStringLiteral("Listing written: ") + first);
}

void TForm1::TimingBtnClick(QObject*)
{
    // Eight hundred moves, told of one by one, would silence a screen reader for minutes: they are
    // held back, and the grid's state told once, however the run ends (a hidden grid's once it
    // is shown again). The window is busy meanwhile.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // One step of the history, however the run ends: it leaves the grid as "Up to top" would.
    const auto recorded = qScopeGuard([this, before = grid::captureState(StringGrid1)]() mutable {
        recordStep(std::move(before), TimingBtn->text());
    });
    const auto announce = qScopeGuard([this] {
        QApplication::restoreOverrideCursor();
        StringGrid1View->announceState();
    });
    const HeldAccessibilityEvents held(StringGrid1View);
    // The results in one message: each message would cut the one before it short. The panel
    // takes its eight lines as one edit, which reaches a screen reader after the message.
    const Memo::Batch lines(*Memo1);
    QStringList results;
    timing::runTimedSeries(
        StringGrid1, preallocatedList(), *counter_,
        [this, &results](std::string_view line) {
            results.append(toQString(line));
            Memo1->addLine(results.constLast());
        },
        formatSettings_);
    // The hidden run's message says so first, as its line in the panel does.
    announcement_->say((StringGrid1.Visible() ? QString() : QStringLiteral("Hide grid during test. "))
        + results.join(QStringLiteral(". ")));
}

void TForm1::TimingBtn2Click(QObject* Sender)
{
    Memo1->addLine(QStringLiteral("Hide grid during test"));
    StringGrid1.setVisible(false);
    // Shown again however the run ends; an error then goes on to be reported.
    const auto showAgain = qScopeGuard([this] {
        StringGrid1.setVisible(true);
        StringGrid1View->announceState();
    });
    TimingBtnClick(Sender);
}

} // namespace shuntline::ui
