// Starts a window and ends as soon as its first frame is painted: the program's own window, or
// with --bare an empty Qt window of the same size, so the two starts can be compared. With
// --text the empty window shows one line of text in the program's font: what any window that
// shows text pays for the font database, FreeType and HarfBuzz.

#include "shuntline/project.h"
#include "ui/application.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QLabel>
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

} // namespace

int main(int argc, char* argv[])
{
    const bool bare = argc > 1 && std::strcmp(argv[1], "--bare") == 0;
    const bool text = argc > 1 && std::strcmp(argv[1], "--text") == 0;
    shuntline::ui::prepareApplication();
    QApplication application(argc, argv);
    FirstPaint firstPaint;
    std::unique_ptr<QWidget> window;
    if (bare || text) {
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
