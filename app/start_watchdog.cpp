#include "app/start_watchdog.h"

#include "app/start_report.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Work that the watched thread has done: its CPU time.
std::chrono::nanoseconds cpuTime(clockid_t clock)
{
    timespec now{};
    ::clock_gettime(clock, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// Whether the thread sleeps, as the kernel tells it: 'S' or 'D' in its stat line. Running or
// waiting for the processor ('R'), stopped by a signal or a debugger ('T', 't'), or unknown, it
// is not waiting on anything outside.
bool sleeping(pid_t thread)
{
    std::array<char, 64> path{};
    std::snprintf(path.data(), path.size(), "/proc/self/task/%d/stat", static_cast<int>(thread));
    const int fd = ::open(path.data(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::array<char, 512> line{};
    const ssize_t got = ::read(fd, line.data(), line.size());
    ::close(fd);
    if (got <= 0)
        return false;
    // "pid (name) state ...": the name may hold anything, so the state follows its last ')'.
    const std::string_view stat(line.data(), static_cast<std::size_t>(got));
    const std::size_t end = stat.rfind(')');
    if (end == std::string_view::npos || end + 2 >= stat.size())
        return false;
    const char state = stat[end + 2];
    return state == 'S' || state == 'D';
}

// Less than this in a look counts as waiting, not working.
constexpr auto kWork = 5ms;
constexpr auto kLook = 250ms;
// A look that comes this much later than asked was a pause of the whole program (a debugger,
// SIGSTOP, a machine too busy to run it), not a wait of the start.
constexpr auto kLate = 250ms;

} // namespace

StartWatchdog::StartWatchdog(std::string waitingFor)
    : waitingFor_(std::move(waitingFor))
    , watchedThread_(static_cast<pid_t>(::syscall(SYS_gettid)))
{
    if (::pthread_getcpuclockid(::pthread_self(), &watchedClock_) != 0)
        return; // no clock to tell work from waiting: nothing is cut short
    try {
        thread_ = std::thread([this] { watch(); });
    } catch (const std::system_error& error) {
        // Through stderr, which the start holds: a start that fails says why alone, naming this.
        shortOfThreads_ = true;
        std::fprintf(stderr,
            "shuntline: cannot watch the start (%s): a display that does not answer will not be reported\n",
            error.what());
    }
}

StartWatchdog::~StartWatchdog()
{
    done();
}

void StartWatchdog::waitingFor(std::string what)
{
    const std::lock_guard lock(mutex_);
    waitingFor_ = std::move(what);
}

void StartWatchdog::done()
{
    {
        const std::lock_guard lock(mutex_);
        done_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void StartWatchdog::watch()
{
    std::unique_lock lock(mutex_);
    auto worked = cpuTime(watchedClock_);
    auto idleSince = std::chrono::steady_clock::now();
    auto lookedAt = idleSince;
    while (!wake_.wait_for(lock, kLook, [this] { return done_; })) {
        const auto now = std::chrono::steady_clock::now();
        const bool paused = now - lookedAt > kLook + kLate;
        lookedAt = now;
        if (const auto cpu = cpuTime(watchedClock_); cpu - worked >= kWork || paused || !sleeping(watchedThread_)) {
            worked = cpu;
            idleSince = now;
        } else if (now - idleSince >= kIdleBound) {
            reportLine("cannot open a window: " + waitingFor_ + " did not answer within "
                + std::to_string(kIdleBound.count()) + " s");
            std::_Exit(1);
        }
    }
}
