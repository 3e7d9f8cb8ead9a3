#pragma once

// Ends a start that waits on something that never answers (a display, a compositor): once the
// start has slept for a few seconds without doing any work, the program says in one line what it
// was waiting for and exits with status 1. Only sleeping counts: a start that is slow but working
// (a busy machine, valgrind), one that waits for the processor, and one that is paused (a
// debugger, SIGSTOP) is never cut short. Where no thread can be made for it, the start goes on
// unwatched, and says so once.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include <pthread.h>
#include <sys/types.h>

class StartWatchdog {
public:
    // How long the start may wait without working.
    static constexpr std::chrono::seconds kIdleBound{5};

    // Watches the calling thread from now until done(); `waitingFor` says what a hang there means.
    explicit StartWatchdog(std::string waitingFor);
    ~StartWatchdog();
    StartWatchdog(const StartWatchdog&) = delete;
    StartWatchdog& operator=(const StartWatchdog&) = delete;
    StartWatchdog(StartWatchdog&&) = delete;
    StartWatchdog& operator=(StartWatchdog&&) = delete;

    // Whether no thread could be made to watch: memory, or the threads allowed, ran short.
    [[nodiscard]] bool shortOfThreads() const { return shortOfThreads_; }

    // What a hang from here on means.
    void waitingFor(std::string what);
    void done();

private:
    void watch();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::string waitingFor_;
    bool done_ = false;
    bool shortOfThreads_ = false;
    clockid_t watchedClock_{};
    pid_t watchedThread_ = 0;
    std::thread thread_;
};
