#include "app/termination.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A signal handler may only write to a descriptor; the event loop reads the other end.
std::array<int, 2> signalPipe{-1, -1};
std::atomic<bool> loopTakesSignals{false};
std::atomic<bool> quitAsked{false};
static_assert(std::atomic<bool>::is_always_lock_free, "read and written by a signal handler");

// How long the loop has to quit before the program ends without it.
constexpr unsigned kQuitDeadlineSeconds = 1;

extern "C" void endNow(int)
{
    std::_Exit(0);
}

extern "C" void onTerminationSignal(int)
{
    if (!loopTakesSignals.load())
        std::_Exit(0);
    if (quitAsked.exchange(true))
        return;
    // The code the signal interrupted may be about to read errno, which write can change.
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
    ::alarm(kQuitDeadlineSeconds);
    errno = savedErrno;
}

void handle(int signal, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
}

} // namespace

void endOnTerminationSignals()
{
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        handle(signal, onTerminationSignal);
    handle(SIGALRM, endNow);
}

void quitOnTerminationSignals()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe.data()) != 0)
        return; // a signal still ends the program, only without destroying the window first
    auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, QCoreApplication::instance(), [] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(signalPipe[1], &byte, 1);
        // The loop got to it in time: the window goes as it does when it is closed, however long.
        ::alarm(0);
        QCoreApplication::quit();
    });
    loopTakesSignals.store(true);
}
