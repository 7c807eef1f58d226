// The time limit on the calls to the office: a call that overruns it loses the line for good.
#include "spreadsheet/timed_calls.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace kalvano::testing {
namespace {

using spreadsheet::TimedCalls;
using namespace std::chrono_literals;

// A door that a call waits at until the test opens it.
class Door {
public:
    void open() {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    void waitUntilOpen() {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_open; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
};

// Whether a call ran, told once the call has been let go of: run and dropped by the worker, or
// dropped unsent.
class CallProbe {
public:
    // Held by the call (and every copy of it); the last one to go lets the call go.
    struct Hold {
        std::shared_ptr<CallProbe> probe;
        ~Hold() { probe->release(); }
    };

    void ran() {
        std::lock_guard lock(m_mutex);
        m_ran = true;
    }
    bool ranWhenLetGo() {
        std::unique_lock lock(m_mutex);
        // A bound only against a hang of the test itself; no figure is taken from it.
        EXPECT_TRUE(m_changed.wait_for(lock, 60s, [&] { return m_letGo; }));
        return m_ran;
    }

private:
    void release() {
        std::lock_guard lock(m_mutex);
        m_letGo = true;
        m_changed.notify_all();
    }
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_ran = false;
    bool m_letGo = false;
};

// An office that stops answering in the middle of a call (the call takes longer than the limit):
// the caller gets nothing after the limit, the line is lost, and the next call is never sent, not
// even once the stuck call has ended on the worker.
TEST(TimedCalls, ACallPastTheLimitLosesTheLineAndTheNextCallIsNeverSent) {
    TimedCalls line(100ms, nullptr);
    // The call waits at a door that opens only after the caller has given up on it.
    auto door = std::make_shared<Door>();
    const int stuck = line.run<int>([door] {
        door->waitUntilOpen();
        return 400;
    });
    EXPECT_EQ(stuck, 0);
    EXPECT_TRUE(line.lost());

    auto probe = std::make_shared<CallProbe>();
    const int next = line.run<int>([hold = std::shared_ptr<CallProbe::Hold>(new CallProbe::Hold{probe})] {
        hold->probe->ran();
        return 9;
    });
    EXPECT_EQ(next, 0);
    // The stuck call ends: a call queued behind it would run now.
    door->open();
    EXPECT_FALSE(probe->ranWhenLetGo());
    EXPECT_TRUE(line.lost());
}

}  // namespace
}  // namespace kalvano::testing
