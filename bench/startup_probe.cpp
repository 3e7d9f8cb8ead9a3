// Starts a window and ends as soon as its first frame is painted: the program's own window, or
// with --bare an empty Qt window of the same size, so the two starts can be compared. With
// --text the empty window shows one line of text in the program's font: what any window that
// shows text pays for the font database, FreeType and HarfBuzz. With --table it holds the
// program's layout in stock Qt widgets: the text panel's text in a QPlainTextEdit, the grid's
// cells in a QTableWidget, the buttons and labels as QPushButtons and QLabels.

#include "grid/demo_contents.h"
#include "grid/string_grid.h"
#include "shuntline/project.h"
#include "ui/application.h"
#include "ui/explanation_text.h"
#include "ui/layout.h"
#include "ui/main_window.h"
#include "ui/text.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <cstring>
#include <memory>

namespace {

// Quits once the watched window has been painted.
class FirstPaint final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return QObject::eventFilter(watched, event);
    }
};

// The program's window as stock widgets would make it, at the layout's design size.
std::unique_ptr<QWidget> stockWindow()
{
    using namespace shuntline::ui;
    auto window = std::make_unique<QWidget>();
    window->setFont(fontOfHeight(kWindowFontHeight));
    window->resize(kClientWidth, kClientHeight);
    for (const ControlLayout& entry : kLayout) {
        const Rect r = entry.rect;
        QWidget* control = nullptr;
        switch (entry.control) {
        case Control::StaticText1:
            control = new QLabel(
                QStringLiteral("ShuntLine home page: ") + QString::fromLatin1(shuntline::project::kWebSiteHost),
                window.get());
            break;
        case Control::Panel1:
            continue;
        case Control::Label1:
            control = new QLabel(QStringLiteral("Move selected row"), window.get());
            break;
        case Control::Memo1: {
            QStringList lines;
            for (const std::string_view line : kExplanationText)
                lines.append(toQString(line));
            control = new QPlainTextEdit(lines.join(QLatin1Char('\n')), window.get());
            break;
        }
        case Control::StringGrid1: {
            shuntline::grid::TStringGrid grid(shuntline::grid::kDemoGridDimensions);
            shuntline::grid::fillDemoGrid(grid);
            auto* table = new QTableWidget(grid.RowCount() - 1, grid.ColCount(), window.get());
            for (std::int32_t col = 0; col < grid.ColCount(); ++col) {
                table->setHorizontalHeaderItem(col, new QTableWidgetItem(toQString(grid.Cells(col, 0))));
                for (std::int32_t row = 1; row < grid.RowCount(); ++row)
                    table->setItem(row - 1, col, new QTableWidgetItem(toQString(grid.Cells(col, row))));
            }
            control = table;
            break;
        }
        default:
            control = new QPushButton(
                QString::fromLatin1(entry.name.data(), static_cast<qsizetype>(entry.name.size())), window.get());
            break;
        }
        control->setGeometry(r.left, r.top, r.width, r.height);
    }
    return window;
}

} // namespace

int main(int argc, char* argv[])
{
    const bool bare = argc > 1 && std::strcmp(argv[1], "--bare") == 0;
    const bool text = argc > 1 && std::strcmp(argv[1], "--text") == 0;
    const bool table = argc > 1 && std::strcmp(argv[1], "--table") == 0;
    shuntline::ui::prepareApplication();
    QApplication application(argc, argv);
    FirstPaint firstPaint;
    std::unique_ptr<QWidget> window;
    if (table) {
        window = stockWindow();
    } else if (bare || text) {
        window = std::make_unique<QWidget>();
        window->resize(1006, 510);
        if (text) {
            window->setFont(QFont(shuntline::ui::fontFamily()));
            new QLabel(QStringLiteral("ShuntLine home page: ") + QString::fromLatin1(shuntline::project::kWebSiteHost),
                window.get());
        }
    } else {
        shuntline::ui::setUpApplication();
        window = std::make_unique<shuntline::ui::TForm1>();
    }
    window->installEventFilter(&firstPaint);
    window->show();
    return QApplication::exec();
}
