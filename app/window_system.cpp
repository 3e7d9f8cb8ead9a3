#include "app/window_system.h"

#include "app/command_line.h"
#include "app/start_report.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A choice and where it was made.
struct Asked {
    std::string value;
    std::string where; // "-platform, on the command line", "QT_QPA_PLATFORM, from the environment"
};

using Arguments = std::vector<std::string>;

std::optional<Asked> fromEnvironment(const char* variable)
{
    if (const QByteArray value = qgetenv(variable); !value.isEmpty())
        return Asked{value.toStdString(), std::string(variable) + ", from the environment"};
    return std::nullopt;
}

std::optional<Asked> asked(const Arguments& args, const char* option, const char* variable)
{
    if (std::optional<std::string> value = qtOptionValue(args, option))
        return Asked{*value, std::string("-") + option + ", on the command line"};
    return fromEnvironment(variable);
}

// Where Qt 6 looks, platform by platform, for the display to connect to.
std::string display(const Arguments& args, bool wayland)
{
    if (wayland) {
        const std::optional<Asked> named = fromEnvironment("WAYLAND_DISPLAY");
        return "the Wayland display "
            + (named ? escaped(named->value) + " (" + named->where + ")" : "wayland-0 (Wayland's default)");
    }
    if (const std::optional<Asked> named = asked(args, "display", "DISPLAY"))
        return "the X display " + escaped(named->value) + " (" + named->where + ")";
    return {};
}

// The platform that Qt 6.4 starts on: the one asked for, or else the one whose display is named,
// Wayland's in a Wayland session.
std::string platformTried(const Arguments& args)
{
    if (const std::optional<Asked> platform = asked(args, "platform", "QT_QPA_PLATFORM"))
        return platform->value.substr(0, platform->value.find(';'));
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY") || qtOptionValue(args, "display");
    return wayland && (!x11 || qgetenv("XDG_SESSION_TYPE") == "wayland") ? "wayland" : "xcb";
}

// What the start waits for while it connects.
std::string displayOf(const Arguments& args)
{
    const std::string tried = platformTried(args);
    if (std::string where = display(args, tried.starts_with("wayland")); !where.empty())
        return where;
    return "Qt's \"" + escaped(tried) + "\" platform";
}

Arguments argumentsOf(int argc, char* argv[])
{
    Arguments args(argv, argv + argc);
    return args;
}

// What Qt says while the window system opens, from whichever thread says it.
std::mutex heardMutex;
std::vector<std::string> heard;
bool hearing = false;
QtMessageHandler previous = nullptr;
// The command line as it was before Qt took its own options out of it.
Arguments startArguments;
bool startShortOfThreads = false;

// The text after `prefix` in the first message heard that has it, up to `end`.
std::optional<std::string> heardAfter(const char* prefix, char end)
{
    const std::lock_guard lock(heardMutex);
    for (const std::string& message : heard) {
        if (const std::size_t at = message.find(prefix); at != std::string::npos) {
            const std::size_t from = at + std::strlen(prefix);
            return message.substr(from, message.find(end, from) - from);
        }
    }
    return std::nullopt;
}

// Why no window opened, from what was asked for and what Qt said.
std::string cause()
{
    const std::optional<Asked> platform = asked(startArguments, "platform", "QT_QPA_PLATFORM");
    if (const std::optional<std::string> missing = heardAfter("Could not find the Qt platform plugin \"", '"')) {
        std::string line = "Qt has no platform plugin \"" + escaped(*missing) + "\"";
        if (platform)
            line += " (" + platform->where + ")";
        if (const std::optional<std::string> available = heardAfter("Available platform plugins are: ", '.'))
            line += "; it has: " + *available;
        return line;
    }
    const std::string tried
        = heardAfter("Could not load the Qt platform plugin \"", '"').value_or(platformTried(startArguments));
    const bool wayland = tried.starts_with("wayland");
    const std::string where = display(startArguments, wayland);
    std::string line;
    if (platform)
        line = "Qt's \"" + escaped(tried) + "\" platform (" + platform->where + ") could not start";
    if (where.empty()) {
        return line.empty() ? "no display is named (neither DISPLAY nor WAYLAND_DISPLAY is set); run it in a desktop "
                              "session, or set DISPLAY (over ssh: ssh -X)"
                            : line + ": no X display is named";
    }
    if (wayland && qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && !qgetenv("WAYLAND_DISPLAY").startsWith('/'))
        return (line.empty() ? where : line + ": " + where)
            + " cannot be reached: XDG_RUNTIME_DIR, the folder that holds its socket, is not set";
    return (line.empty() ? where : line + ": " + where)
        + " cannot be reached; check that its server runs and that you may use it, or name another one";
}

void hear(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // A thread that Qt could not start leaves its work undone and Qt waiting for it for ever (its
    // painting, in QThreadPool's threads, or its events): nothing of the window can go on.
    if (text.startsWith(QLatin1String("QThread::start: Thread creation error"))) {
        reportLine("cannot go on: Qt could not start a thread, for want of memory or of threads");
        std::_Exit(1);
    }
    bool opening = false;
    {
        const std::lock_guard lock(heardMutex);
        opening = hearing;
        if (opening)
            heard.push_back(text.toStdString());
    }
    if (type == QtFatalMsg && opening) {
        // Only the window system fails while the application object is made.
        if (startShortOfThreads)
            reportLine("cannot open a window: the program ran short of memory or of threads as it connected to "
                + displayOf(startArguments));
        else
            reportLine("cannot open a window: " + cause());
        std::_Exit(1);
    }
    if (previous != nullptr)
        previous(type, context, text);
}

// An exception that no handler caught: Qt's own code, out of memory most often, where nothing
// can be relied on any more.
[[noreturn]] void endUncaught()
{
    try {
        if (const std::exception_ptr error = std::current_exception())
            std::rethrow_exception(error);
        reportLine("cannot go on: the program was ended from inside");
    } catch (const std::bad_alloc&) {
        reportLine("cannot go on: out of memory");
    } catch (const std::exception& error) {
        std::array<char, 256> line{};
        std::snprintf(line.data(), line.size(), "cannot go on: %s", error.what());
        reportLine(escaped(line.data()));
    } catch (...) {
        reportLine("cannot go on: an unknown error");
    }
    std::_Exit(1);
}

} // namespace

std::string displayAskedFor(int argc, char* argv[])
{
    return displayOf(argumentsOf(argc, argv));
}

void endWhereQtCannotGoOn()
{
    std::set_terminate(endUncaught);
    previous = qInstallMessageHandler(hear);
}

std::unique_ptr<QApplication> openWindowSystem(int& argc, char* argv[], bool shortOfThreads)
{
    startArguments = argumentsOf(argc, argv);
    startShortOfThreads = shortOfThreads;
    {
        const std::lock_guard lock(heardMutex);
        hearing = true;
    }
    auto application = std::make_unique<QApplication>(argc, argv);
    const std::lock_guard lock(heardMutex);
    hearing = false;
    heard.clear();
    return application;
}
