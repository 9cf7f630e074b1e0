/*
 * Exercises the platform's threads, mutexes and timers with real workers and the real clock. A
 * test hands a small work object to a thread from cPlatform, whose worker calls UpdateThread over
 * and over while the test thread polls atomic counters. After a stop, the tests sleep and compare
 * the counter again, so a worker that lives on shows up as extra passes. Lower bounds on time and
 * counts are used where scheduling decides the exact figure.
 */
#include "system/Thread.h"

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "system/MutEx.h"
#include "system/Platform.h"
#include "system/Timer.h"

using namespace vyr;

namespace
{
    // Bounded polling, so a thread that never runs fails the test instead of hanging it.
    template <class FUNC> bool WaitUntil(FUNC aCondition)
    {
        // 1000 polls of 5 ms give a condition at least about five seconds to come true.
        for (int i = 0; i < 1000; ++i)
        {
            if (aCondition())
                return true;
            usleep(5000);
        }
        // One last look, since the condition may have come true during the final sleep.
        return aCondition();
    }

    // Counts its passes and records which threads ran them. It can also stop its own thread from
    // inside a pass, the case where the caller of Stop is the worker itself.
    class cCountingWork : public iThreadClass
    {
    public:
        void UpdateThread() override
        {
            {
                std::lock_guard<std::mutex> lock(mMutex);
                msetThreads.insert(std::this_thread::get_id());
            }
            // Counted after the id is stored, so a test that has seen n passes also finds their
            // thread ids in the set.
            ++mlCount;
            // The count is raised before the comparison, so with mlStopAt 3 the third pass calls
            // Stop. mMutex is already released by then.
            if (mpStopSelfAt != nullptr && mlCount == mlStopAt)
                mpStopSelfAt->Stop();
        }

        size_t ThreadCount()
        {
            std::lock_guard<std::mutex> lock(mMutex);
            return msetThreads.size();
        }
        bool RanOn(std::thread::id aId)
        {
            std::lock_guard<std::mutex> lock(mMutex);
            return msetThreads.count(aId) > 0;
        }

        std::atomic<int> mlCount{0};
        // This pointer and mlStopAt are not atomic, so set them only while no worker runs: before
        // Start or after Stop.
        iThread* mpStopSelfAt = nullptr;
        int mlStopAt = 0;

    private:
        std::mutex mMutex;
        std::set<std::thread::id> msetThreads;
    };
} // namespace

TEST(ThreadTest, UpdateRateBecomesRoundedSleepTime)
{
    cCountingWork work;
    std::unique_ptr<iThread> pThread(cPlatform::CreateThread(&work));
    EXPECT_EQ(pThread->GetSleepTime(), 0);
    EXPECT_FALSE(pThread->IsActive());
    EXPECT_EQ(pThread->GetPriority(), eThreadPrio_Normal);
    EXPECT_EQ(pThread->GetThreadClass(), &work);

    struct Case
    {
        float fRate;
        int lSleep;
    };
    // The pause is 1000 / rate in milliseconds, rounded to nearest: 60 gives 16.67 and so 17, 2000
    // gives 0.5 and so 1, 4000 gives 0.25 and so 0. Order matters because one thread takes all the
    // rates: the last three rows expect the 2000 left by 0.5.
    const Case vCases[] = {
        {1.0f, 1000},
        {3.0f, 333},
        {60.0f, 17},
        {2000.0f, 1},
        {4000.0f, 0},
        {0.5f, 2000},
        // Rates with no sound pause keep the previous one.
        {0.0f, 2000},
        {-5.0f, 2000},
        {NAN, 2000},
    };
    for (const Case& c : vCases)
    {
        pThread->SetUpdateRate(c.fRate);
        EXPECT_EQ(pThread->GetSleepTime(), c.lSleep) << c.fRate;
    }

    pThread->SetPriority(eThreadPrio_Low);
    EXPECT_EQ(pThread->GetPriority(), eThreadPrio_Low);
    EXPECT_EQ(pThread->TranslateEnginePrio(eThreadPrio_High), 0);
}

TEST(ThreadTest, RepeatsUpdateOnOneWorkerUntilStopped)
{
    cCountingWork work;
    std::unique_ptr<iThread> pThread(cPlatform::CreateThread(&work));
    pThread->SetUpdateRate(1000.0f);
    pThread->Start();
    // A second Start while running must not add a second worker.
    pThread->Start();
    EXPECT_TRUE(pThread->IsActive());
    ASSERT_TRUE(WaitUntil([&] { return work.mlCount >= 20; }));

    pThread->Stop();
    EXPECT_FALSE(pThread->IsActive());
    const int lCount = work.mlCount;
    // At a 1 ms pause, 30 ms leaves room for many more passes if a worker were still alive.
    usleep(30000);
    EXPECT_EQ(work.mlCount, lCount) << "no update after Stop returned";
    EXPECT_EQ(work.ThreadCount(), 1u);
    EXPECT_FALSE(work.RanOn(std::this_thread::get_id()));

    // Stopped threads start again.
    pThread->Start();
    // The counter is not reset by a restart, so the target is relative to the count at the stop.
    ASSERT_TRUE(WaitUntil([&] { return work.mlCount >= lCount + 5; }));
    pThread->Stop();
}

TEST(ThreadTest, ZeroSleepStillRunsAndDeletionStopsTheWorker)
{
    cCountingWork work;
    // A raw pointer, because the test itself deletes the thread while it runs. No rate is set, so
    // the sleep time stays 0.
    iThread* pThread = cPlatform::CreateThread(&work);
    pThread->Start();
    ASSERT_TRUE(WaitUntil([&] { return work.mlCount >= 100; }));
    // Deleting a running thread must not leave the worker running on a dead object.
    delete pThread;
    // The work object outlives the thread, so its counter can still be read after the delete.
    const int lCount = work.mlCount;
    usleep(20000);
    EXPECT_EQ(work.mlCount, lCount);
}

TEST(ThreadTest, NeverStartedOrClasslessThreadsAreHarmless)
{
    cCountingWork work;
    std::unique_ptr<iThread> pIdle(cPlatform::CreateThread(&work));
    pIdle->Stop();
    EXPECT_FALSE(pIdle->IsActive());

    std::unique_ptr<iThread> pNoWork(cPlatform::CreateThread(nullptr));
    pNoWork->Start();
    EXPECT_FALSE(pNoWork->IsActive());
    pNoWork->Stop();
}

TEST(ThreadTest, WorkCanStopItsOwnThread)
{
    cCountingWork work;
    std::unique_ptr<iThread> pThread(cPlatform::CreateThread(&work));
    work.mpStopSelfAt = pThread.get();
    work.mlStopAt = 3;
    pThread->SetUpdateRate(1000.0f);
    pThread->Start();
    ASSERT_TRUE(WaitUntil([&] { return !pThread->IsActive(); }));
    usleep(20000);
    EXPECT_EQ(work.mlCount, 3);

    // The owner's Stop then only collects the finished worker, and a restart works.
    pThread->Stop();
    // Written only after Stop has collected the old worker. The count goes on from 3, so the new
    // worker makes three more passes.
    work.mlStopAt = 6;
    pThread->Start();
    ASSERT_TRUE(WaitUntil([&] { return !pThread->IsActive(); }));
    pThread->Stop();
    EXPECT_EQ(work.mlCount, 6);
}

//------------------------------------------------------------------

namespace
{
    // Adds to a plain counter under the mutex and notes whether two were ever inside at once.
    class cLockedAdder : public iThreadClass
    {
    public:
        // Both adders get the same mutex, counter and flags by pointer or reference and own none
        // of them, so these must outlive the workers.
        cLockedAdder(iMutex* apMutex, long& alCounter, std::atomic<int>& alInside,
                     std::atomic<bool>& abOverlap)
            : mpMutex(apMutex), mlCounter(alCounter), mlInside(alInside), mbOverlap(abOverlap)
        {
        }
        void UpdateThread() override
        {
            for (int i = 0; i < 1000; ++i)
            {
                // A failed Lock or Unlock is reported through the overlap flag too, so one check
                // at the end covers all three faults.
                if (!mpMutex->Lock())
                    mbOverlap = true;
                // Atomic, so it detects an overlap even when the mutex fails: the second thread to
                // enter would get 2.
                if (++mlInside != 1)
                    mbOverlap = true;
                // Read and write are kept apart so that a missing lock loses counts: two threads
                // both reading 41 would both write 42.
                long lValue = mlCounter;
                mlCounter = lValue + 1;
                --mlInside;
                if (!mpMutex->Unlock())
                    mbOverlap = true;
            }
            // Raised once per full pass of 1000 additions, which lets the test work out the exact
            // total from the passes.
            ++mlPasses;
        }
        std::atomic<int> mlPasses{0};

    private:
        iMutex* mpMutex;
        long& mlCounter;
        std::atomic<int>& mlInside;
        std::atomic<bool>& mbOverlap;
    };
} // namespace

TEST(ThreadTest, MutexKeepsWorkersApart)
{
    std::unique_ptr<iMutex> pMutex(cPlatform::CreateMutEx());
    long lCounter = 0;
    std::atomic<int> lInside(0);
    std::atomic<bool> bOverlap(false);
    cLockedAdder addA(pMutex.get(), lCounter, lInside, bOverlap);
    cLockedAdder addB(pMutex.get(), lCounter, lInside, bOverlap);
    std::unique_ptr<iThread> pA(cPlatform::CreateThread(&addA));
    std::unique_ptr<iThread> pB(cPlatform::CreateThread(&addB));
    pA->Start();
    pB->Start();
    ASSERT_TRUE(WaitUntil([&] { return addA.mlPasses >= 50 && addB.mlPasses >= 50; }));
    pA->Stop();
    pB->Stop();

    EXPECT_FALSE(bOverlap);
    // Both workers are stopped, so the plain counter can be read without the lock. Equality also
    // needs Stop to let a running pass finish, as a partial one would add to the counter but not
    // to mlPasses.
    EXPECT_EQ(lCounter, 1000L * (addA.mlPasses + addB.mlPasses));
}

TEST(ThreadTest, TimerMeasuresFromStartToStopOnly)
{
    std::unique_ptr<iTimer> pTimer(cPlatform::CreateTimer());
    pTimer->Start();
    cPlatform::Sleep(30);
    pTimer->Stop();
    const double fFirst = pTimer->GetTimeInMicroSec();
    EXPECT_GE(fFirst, 30000.0);

    // Reading does not consult the clock: the same span comes back later.
    cPlatform::Sleep(5);
    EXPECT_EQ(pTimer->GetTimeInMicroSec(), fFirst);

    // A later Stop measures again from the same Start.
    pTimer->Stop();
    // The span now covers the first 30 ms and the 5 ms sleep, hence at least 5000 microseconds
    // more.
    EXPECT_GE(pTimer->GetTimeInMicroSec(), fFirst + 5000.0);

    pTimer->Start();
    pTimer->Stop();
    const double fShort = pTimer->GetTimeInMicroSec();
    EXPECT_GE(fShort, 0.0);
    // A new Start moves the beginning; had the old one been kept, this span would be longer than
    // the first.
    EXPECT_LT(fShort, fFirst);
}
