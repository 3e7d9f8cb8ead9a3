// Starts the program: the command line, the application object, the one window, the message
// loop. Every start ends within a bound, in the window or in one line and exit status 1.

#include "app/accessibility_bus.h"
#include "app/command_line.h"
#include "app/scale_inputs.h"
#include "app/start_watchdog.h"
#include "app/termination.h"
#include "app/window_system.h"
#include "ui/application.h"
#include "ui/main_window.h"

#include <QApplication>

#include <optional>

int main(int argc, char* argv[])
{
    // First, so that a signal ends the program wherever the start waits.
    endOnTerminationSignals();
    if (const std::optional<int> exitCode = handleOwnOptions(argc, argv))
        return *exitCode;
    if (const std::optional<int> exitCode = refuseMalformedScales())
        return *exitCode;

    // Asked in the background while the window system opens.
    AccessibilityBusCheck accessibilityBus;
    StartWatchdog watchdog(displayAskedFor(argc, argv));
    shuntline::ui::prepareApplication();
    const std::unique_ptr<QApplication> application = openWindowSystem(argc, argv);
    if (const std::optional<int> exitCode = refuseWhatIsLeft(argc, argv))
        return *exitCode;
    if (const std::optional<int> exitCode = refuseOversizedWindow())
        return *exitCode;
    watchdog.waitingFor("the window system");
    accessibilityBus.settle();
    shuntline::ui::setUpApplication();
    quitOnTerminationSignals();

    shuntline::ui::TForm1 Form1;
    Form1.show();
    watchdog.done();
    return QApplication::exec();
}
