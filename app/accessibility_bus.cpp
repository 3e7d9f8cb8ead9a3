#include "app/accessibility_bus.h"

#include "app/start_report.h"

#include <QByteArray>
#include <QtGlobal>

#include <dbus/dbus.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// From the start of the asking to the window: the whole wait the bus may cost.
constexpr auto kDeadline = 3s;

// One step's verdict: a bus that is not there, or refuses, is Qt's to find out, not a hang.
enum class Step { Answered, Absent, Silent };

int millisecondsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 1 ? static_cast<int>(left) : 1;
}

struct Error {
    DBusError error{};
    Error() { dbus_error_init(&error); }
    ~Error() { dbus_error_free(&error); }
    Error(const Error&) = delete;
    Error& operator=(const Error&) = delete;
    Error(Error&&) = delete;
    Error& operator=(Error&&) = delete;
    [[nodiscard]] bool timedOut() const
    {
        constexpr std::array kWaitedInVain{DBUS_ERROR_TIMEOUT, DBUS_ERROR_NO_REPLY, DBUS_ERROR_TIMED_OUT};
        return std::ranges::any_of(
            kWaitedInVain, [this](const char* name) { return dbus_error_has_name(&error, name) != 0; });
    }
};

// A private connection to one bus, closed as it goes.
class Connection {
public:
    explicit Connection(const std::string& address)
    {
        Error error;
        connection_ = dbus_connection_open_private(address.c_str(), &error.error);
    }
    ~Connection()
    {
        if (connection_ != nullptr) {
            dbus_connection_close(connection_);
            dbus_connection_unref(connection_);
        }
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&&) = delete;
    Connection& operator=(Connection&&) = delete;

    [[nodiscard]] bool open() const { return connection_ != nullptr; }

    // Calls a method and waits for its reply until the deadline; the reply, if one came.
    Step call(DBusMessage* message, Clock::time_point deadline, DBusMessage** reply = nullptr)
    {
        if (message == nullptr)
            return Step::Absent;
        Error error;
        DBusMessage* answer
            = dbus_connection_send_with_reply_and_block(connection_, message, millisecondsLeft(deadline), &error.error);
        dbus_message_unref(message);
        if (answer == nullptr)
            return error.timedOut() ? Step::Silent : Step::Absent;
        if (reply != nullptr)
            *reply = answer;
        else
            dbus_message_unref(answer);
        return Step::Answered;
    }

    // The bus's own greeting, which every client begins with.
    Step hello(Clock::time_point deadline)
    {
        return call(
            dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "Hello"), deadline);
    }

private:
    DBusConnection* connection_ = nullptr;
};

// The session bus as libdbus finds it: the variable, or the user's bus in the runtime folder.
std::optional<std::string> sessionBusAddress()
{
    if (const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS"); !address.isEmpty())
        return address.toStdString();
    if (const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR"); !runtime.isEmpty()) {
        const std::string path = runtime.toStdString() + "/bus";
        std::error_code error;
        if (std::filesystem::is_socket(path, error))
            return "unix:path=" + path;
    }
    return std::nullopt;
}

Step busAnswers(const std::string& address, Clock::time_point deadline)
{
    Connection bus(address);
    return bus.open() ? bus.hello(deadline) : Step::Absent;
}

// The accessibility bus's address, from the session bus's org.a11y.Bus, as Qt asks for it.
Step accessibilityBusThroughSession(const std::string& session, Clock::time_point deadline, std::string& address)
{
    Connection bus(session);
    if (!bus.open())
        return Step::Absent;
    if (const Step greeted = bus.hello(deadline); greeted != Step::Answered)
        return greeted;
    DBusMessage* reply = nullptr;
    const Step asked = bus.call(
        dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"), deadline, &reply);
    if (asked != Step::Answered)
        return asked;
    const char* text = nullptr;
    Error error;
    if (dbus_message_get_args(reply, &error.error, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID) != 0 && text != nullptr)
        address = text;
    dbus_message_unref(reply);
    return Step::Answered;
}

// The first bus to ask: the
// accessibility bus that AT_SPI_BUS_ADDRESS names, or else the session bus, which knows where the
// accessibility bus is.
struct FirstBus {
    std::string address;
    bool accessibility = false;
    [[nodiscard]] std::string named() const
    {
        return accessibility ? "AT_SPI_BUS_ADDRESS=" + address : "the session bus " + address;
    }
};

std::optional<FirstBus> firstBus()
{
    if (const QByteArray direct = qgetenv("AT_SPI_BUS_ADDRESS"); !direct.isEmpty())
        return FirstBus{direct.toStdString(), true};
    if (std::optional<std::string> session = sessionBusAddress())
        return FirstBus{std::move(*session), false};
    return std::nullopt;
}

// What was asked and whether it answered.
struct Verdict {
    Step step = Step::Absent;
    std::string what;
};

Verdict ask(const FirstBus& first, Clock::time_point deadline)
{
    if (first.accessibility)
        return {busAnswers(first.address, deadline), first.named()};
    std::string address;
    const Step reached = accessibilityBusThroughSession(first.address, deadline, address);
    if (reached != Step::Answered || address.empty())
        return {reached, first.named()};
    return {busAnswers(address, deadline), "the accessibility bus " + address};
}

} // namespace

void settleAccessibilityBus()
{
    const std::optional<FirstBus> first = firstBus();
    if (!first)
        return; // no bus to ask
    const Clock::time_point deadline = Clock::now() + kDeadline;

    const auto cannotAsk = [] {
        reportLine("cannot check the accessibility bus (" + std::string(std::strerror(errno))
            + "); a bus that does not answer will keep the window waiting");
    };
    std::array<int, 2> channel{-1, -1};
    if (::pipe2(channel.data(), O_CLOEXEC) != 0) {
        cannotAsk();
        return;
    }
    // Asked in a child process: one that a bus holds past the deadline is ended and reaped, so
    // nothing of the asking outlives it, and no thread runs while the environment is changed.
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child == 0) {
        // It ends with the program, whenever the program ends, and by the deadline whatever a bus
        // does: libdbus may hold a call that a bus never answers past the time it was given.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            std::_Exit(0);
        ::alarm(static_cast<unsigned>(std::chrono::ceil<std::chrono::seconds>(kDeadline).count()) + 1);
        ::close(channel[0]);
        const Verdict verdict = ask(*first, deadline);
        const std::string answer = static_cast<char>(verdict.step) + verdict.what;
        [[maybe_unused]] const ssize_t written = ::write(channel[1], answer.data(), answer.size());
        std::_Exit(0);
    }
    ::close(channel[1]);
    if (child < 0) {
        cannotAsk();
        ::close(channel[0]);
        return;
    }
    std::string answer;
    for (;;) {
        pollfd ready{channel[0], POLLIN, 0};
        if (::poll(&ready, 1, millisecondsLeft(deadline)) <= 0) {
            if (errno == EINTR && Clock::now() < deadline)
                continue;
            break;
        }
        std::array<char, 512> chunk{};
        const ssize_t got = ::read(channel[0], chunk.data(), chunk.size());
        if (got <= 0)
            break;
        answer.append(chunk.data(), static_cast<std::size_t>(got));
        if (Clock::now() >= deadline)
            break;
    }
    ::close(channel[0]);
    // Not reaped yet, so the PID is still the child's, done or not.
    ::kill(child, SIGKILL);
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    if (!answer.empty() && static_cast<Step>(answer[0]) != Step::Silent)
        return;
    const std::string what = answer.size() > 1 ? answer.substr(1) : first->named();
    reportLine("the accessibility bus did not answer (" + escaped(what) + "); screen readers will not see the window");

    // Qt's bridge asks for its buses once, as it is made: with none to ask, it stays off. The
    // program's own children inherit the same, and are not kept waiting on that bus either.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    qunsetenv("AT_SPI_BUS_ADDRESS");
}
