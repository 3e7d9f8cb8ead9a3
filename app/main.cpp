// Starts the program: the application object, the one window, the message loop.

#include "app/termination.h"
#include "ui/main_window.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Whole device pixel ratios only: a 120-dpi screen stays 120 dpi at ratio 1, so the layout
    // meets the screen it was made for unscaled.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
    QApplication application(argc, argv);
    shuntline::ui::setUpApplication();
    quitOnTerminationSignals();

    shuntline::ui::TForm1 Form1;
    Form1.show();
    return QApplication::exec();
}
