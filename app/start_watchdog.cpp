#include "app/start_watchdog.h"

#include "app/start_report.h"

#include <cstdlib>
#include <ctime>

namespace {

using namespace std::chrono_literals;

// Work that the watched thread has done: its CPU time.
std::chrono::nanoseconds cpuTime(clockid_t clock)
{
    timespec now{};
    ::clock_gettime(clock, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// Less than this in a look counts as waiting, not working.
constexpr auto kWork = 5ms;
constexpr auto kLook = 250ms;

} // namespace

StartWatchdog::StartWatchdog(std::string waitingFor) : waitingFor_(std::move(waitingFor))
{
    if (::pthread_getcpuclockid(::pthread_self(), &watchedClock_) != 0)
        return; // no clock to tell work from waiting: nothing is cut short
    thread_ = std::thread([this] { watch(); });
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
    while (!wake_.wait_for(lock, kLook, [this] { return done_; })) {
        const auto now = std::chrono::steady_clock::now();
        if (const auto cpu = cpuTime(watchedClock_); cpu - worked >= kWork) {
            worked = cpu;
            idleSince = now;
        } else if (now - idleSince >= kIdleBound) {
            reportLine("cannot open a window: " + waitingFor_ + " did not answer within "
                + std::to_string(kIdleBound.count()) + " s");
            std::_Exit(1);
        }
    }
}
