// Starts the program: the command line, the application object, the one window, the message
// loop.

#include "app/command_line.h"
#include "app/termination.h"
#include "app/window_system.h"
#include "ui/application.h"
#include "ui/main_window.h"

#include <QApplication>

#include <optional>

int main(int argc, char* argv[])
{
    if (const std::optional<int> exitCode = handleCommandLine(argc, argv))
        return *exitCode;
    shuntline::ui::prepareApplication();
    const std::unique_ptr<QApplication> application = openWindowSystem(argc, argv);
    shuntline::ui::setUpApplication();
    quitOnTerminationSignals();

    shuntline::ui::TForm1 Form1;
    Form1.show();
    return QApplication::exec();
}
