#pragma once
// Calls on the office made on a worker thread, each waited for at most a time limit, so
// that an office that accepts the connection but never answers (stopped, hung on a question)
// cannot hold the caller. The caller's thread runs a pump every few milliseconds meanwhile.
//
// A call that overruns the limit is left to end on the worker: it must hold everything it uses
// (capture by value, shared ownership), never the caller's objects. From then on the line is
// lost and every later call fails at once; a new connection makes a new line, whose calls run on
// the same worker after the stuck one.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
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
        : m_limit(limit), m_pump(std::move(pump)), m_worker(std::make_shared<Worker>()) {}
    // A new line after `earlier` (lost, or let go): its calls run on the same worker, after
    // whatever call is still stuck there, so that an abandoned call has ended, and let go of
    // what it made, before the first call of the new line begins.
    TimedCalls(std::chrono::milliseconds limit, std::function<void()> pump, const TimedCalls& earlier)
        : m_limit(limit), m_pump(std::move(pump)), m_worker(earlier.m_worker) {}
    TimedCalls(const TimedCalls&) = delete;
    TimedCalls& operator=(const TimedCalls&) = delete;

    // Runs call() on the line's worker thread and returns its result, or Result{} when the
    // line is lost or the call overran the limit. All calls of a line run on the one worker, in
    // order: the office sees one caller.
    template <typename Result, typename Call>
    Result run(Call call) {
        if (lost() || !m_worker->start())
            return Result{};
        auto job = std::make_shared<Job<Result>>();
        {
            Queue& queue = *m_worker->queue;
            std::lock_guard lock(queue.mutex);
            queue.jobs.push_back([job, call = std::move(call)]() mutable {
                Result result = call();
                std::lock_guard done(job->mutex);
                job->result = std::move(result);
                job->done = true;
                job->finished.notify_all();
            });
            queue.ready.notify_all();
        }
        const auto deadline = std::chrono::steady_clock::now() + m_limit;
        std::unique_lock lock(job->mutex);
        for (;;) {
            const auto now = std::chrono::steady_clock::now();
            const auto slice = m_pump ? std::min(deadline, now + kPumpInterval) : deadline;
            if (job->finished.wait_until(lock, slice, [&] { return job->done; }))
                return std::move(job->result);
            if (std::chrono::steady_clock::now() >= deadline) {
                m_timedOut.store(true);
                loseLine();
                return Result{};
            }
            lock.unlock();
            m_pump();
            lock.lock();
        }
    }

    // A line kept for later calls takes their caller's limit and pump; set on the caller's thread.
    void reuse(std::chrono::milliseconds limit, std::function<void()> pump) {
        m_limit = limit;
        m_pump = std::move(pump);
    }

    bool lost() const { return m_lost.load(); }
    // Whether the line was lost because a call overran the limit (rather than by loseLine()).
    bool timedOut() const { return m_timedOut.load(); }
    // The office went away, or stopped answering: nothing more is sent on this line.
    void loseLine() { m_lost.store(true); }

private:
    static constexpr std::chrono::milliseconds kPumpInterval{10};

    template <typename Result>
    struct Job {
        std::mutex mutex;
        std::condition_variable finished;
        bool done = false;
        Result result{};
    };

    // The worker's jobs, shared with the worker thread, which may outlive every line.
    struct Queue {
        std::mutex mutex;
        std::condition_variable ready;
        std::deque<std::function<void()>> jobs;
        bool closed = false;
    };

    // The worker thread of one or more lines, one after the other; it ends once the last of them
    // is gone and it is idle (at once, or when a call it is stuck in returns).
    struct Worker {
        std::shared_ptr<Queue> queue = std::make_shared<Queue>();
        bool started = false;

        Worker() = default;
        Worker(const Worker&) = delete;
        Worker& operator=(const Worker&) = delete;
        ~Worker() {
            std::lock_guard lock(queue->mutex);
            queue->closed = true;
            queue->ready.notify_all();
        }

        bool start() {
            if (started)
                return true;
            try {
                std::thread([queue = queue] {
                    for (;;) {
                        std::function<void()> job;
                        {
                            std::unique_lock lock(queue->mutex);
                            queue->ready.wait(lock, [&] { return queue->closed || !queue->jobs.empty(); });
                            if (queue->jobs.empty())
                                return;
                            job = std::move(queue->jobs.front());
                            queue->jobs.pop_front();
                        }
                        job();
                    }
                }).detach();
            } catch (const std::system_error&) {
                return false;
            }
            started = true;
            return true;
        }
    };

    std::chrono::milliseconds m_limit;
    std::function<void()> m_pump;
    std::shared_ptr<Worker> m_worker;
    std::atomic<bool> m_lost{false};
    std::atomic<bool> m_timedOut{false};
};

}  // namespace kalvano::spreadsheet
