#pragma once
// Calls on the office made on a thread of their own, each waited for at most a time limit, so
// that an office that accepts the connection but never answers (stopped, hung on a question)
// cannot hold the caller. The caller's thread runs a pump every few milliseconds meanwhile.
//
// A call that overruns the limit is left to end on its own thread: it must hold everything it
// uses (capture by value, shared ownership), never the caller's objects. From then on the line
// is lost and every later call fails at once; a new connection makes a new line.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace kalvano::spreadsheet {

class TimedCalls {
public:
    TimedCalls(std::chrono::milliseconds limit, std::function<void()> pump)
        : m_limit(limit), m_pump(std::move(pump)) {}

    // Runs call() on a new thread and returns its result, or Result{} when the line is lost or
    // the call overran the limit.
    template <typename Result, typename Call>
    Result run(Call call) {
        if (lost())
            return Result{};
        auto job = std::make_shared<Job<Result>>();
        try {
            std::thread([job, call = std::move(call)]() mutable {
                Result result = call();
                std::lock_guard lock(job->mutex);
                job->result = std::move(result);
                job->done = true;
                job->finished.notify_all();
            }).detach();
        } catch (const std::system_error&) {
            return Result{};
        }
        const auto deadline = std::chrono::steady_clock::now() + m_limit;
        std::unique_lock lock(job->mutex);
        for (;;) {
            const auto now = std::chrono::steady_clock::now();
            const auto slice = m_pump ? std::min(deadline, now + kPumpInterval) : deadline;
            if (job->finished.wait_until(lock, slice, [&] { return job->done; }))
                return std::move(job->result);
            if (std::chrono::steady_clock::now() >= deadline) {
                loseLine();
                return Result{};
            }
            lock.unlock();
            m_pump();
            lock.lock();
        }
    }

    bool lost() const { return m_lost.load(); }
    // The office went away: nothing more is sent on this line.
    void loseLine() { m_lost.store(true); }
    std::chrono::milliseconds limit() const { return m_limit; }

private:
    static constexpr std::chrono::milliseconds kPumpInterval{10};

    template <typename Result>
    struct Job {
        std::mutex mutex;
        std::condition_variable finished;
        bool done = false;
        Result result{};
    };

    std::chrono::milliseconds m_limit;
    std::function<void()> m_pump;
    std::atomic<bool> m_lost{false};
};

}  // namespace kalvano::spreadsheet
