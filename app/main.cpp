// Starts the program: the command line, the application object, the one window, the message
// loop. Every start ends within a bound, in the window or in one line and exit status 1.

#include "app/accessibility_bus.h"
#include "app/command_line.h"
#include "app/scale_inputs.h"
#include "app/start_report.h"
#include "app/start_watchdog.h"
#include "app/termination.h"
#include "app/window_system.h"
#include "ui/application.h"
#include "ui/main_window.h"

#include <QApplication>

#include <optional>
#include <vector>

int main(int argc, char* argv[])
{
    // First, so that a signal ends the program wherever the start waits.
    endOnTerminationSignals();
    if (const std::optional<int> exitCode = handleOwnOptions(argc, argv))
        return *exitCode;
    std::vector<AskedSize> sizes;
    if (const std::optional<int> exitCode = refuseMalformedScales(argc, argv, sizes))
        return *exitCode;
    // Before any thread, so that the environment it may change is read by no one meanwhile.
    settleAccessibilityBus();
    endWhereQtCannotGoOn();

    // What Qt and its libraries print is held back until the start is sure to end in the window,
    // so that a start that fails prints the program's line alone. Made before the application
    // object, it outlives it: what Qt prints as it goes is held too.
    HeldStderr held;
    StartWatchdog watchdog(displayAskedFor(argc, argv));
    shuntline::ui::prepareApplication();
    const std::unique_ptr<QApplication> application = openWindowSystem(argc, argv, watchdog.shortOfThreads());
    if (const std::optional<int> exitCode = refuseWhatIsLeft(argc, argv))
        return *exitCode;
    if (const std::optional<int> exitCode = refuseUnfitWindow(sizes))
        return *exitCode;
    watchdog.waitingFor("the window system");
    shuntline::ui::setUpApplication();
    quitOnTerminationSignals();

    shuntline::ui::TForm1 Form1;
    held.release();
    Form1.show();
    watchdog.done();
    return QApplication::exec();
}
