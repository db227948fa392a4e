// Loading on a worker while the owner goes on: every item loads once, a wait
// loads ahead of the worker, and start-up's failure is the first in load
// order however the loads were split.
#include "framework/load_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <memory>
#include <mutex>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

namespace lumora {
namespace {

TEST(LoadQueueTest, WaitLoadsAheadOfTheWorkerAndEveryItemLoadsOnce)
{
    constexpr size_t N = 40;
    std::vector<std::atomic<int>> loads(N);
    std::vector<std::thread::id> loader(N);
    std::atomic<bool> holding{false}, release{false};
    LoadQueue queue(N, [&](size_t i) {
        // The worker is held on its first item until the owner has loaded the last one itself.
        holding = holding || i == 0;
        while (i == 0 && !release)
            std::this_thread::yield();
        loader[i] = std::this_thread::get_id();
        ++loads[i];
        return i % 7 != 3;
    });
    std::vector<size_t> order(N);
    std::iota(order.begin(), order.end(), 0);
    queue.Start(order);
    while (!holding)
        std::this_thread::yield();

    EXPECT_TRUE(queue.Wait(N - 1));
    EXPECT_EQ(loader[N - 1], std::this_thread::get_id());
    release = true;
    for (size_t i = N - 1; i-- > 0;)
        EXPECT_EQ(queue.Wait(i), i % 7 != 3) << i;
    for (size_t i = 0; i < N; ++i) {
        EXPECT_EQ(loads[i], 1) << i;
        bool ok = false;
        EXPECT_TRUE(queue.IsDone(i, &ok));
        EXPECT_EQ(ok, i % 7 != 3);
    }
    EXPECT_NE(loader[0], std::this_thread::get_id());
}

// What the worker holds for its loads lives on the worker: its loader is
// made and dropped there, and a waiting thread loads with the other one.
TEST(LoadQueueTest, TheWorkerLoadsWithALoaderItMakesAndDropsItself)
{
    constexpr size_t N = 6;
    std::vector<std::thread::id> byWorkerLoader(N), byLoad(N);
    std::thread::id made, dropped;
    struct DropRecorder {
        std::thread::id* dropped;
        ~DropRecorder() { *dropped = std::this_thread::get_id(); }
    };
    std::atomic<bool> release{false};
    {
        LoadQueue queue(
            N,
            [&](size_t i) {
                byLoad[i] = std::this_thread::get_id();
                return true;
            },
            [&]() -> Loader {
                made = std::this_thread::get_id();
                auto recorder = std::make_shared<DropRecorder>(DropRecorder{&dropped});
                return [&, recorder](size_t i) {
                    // Held on its first item until the owner has loaded the last one.
                    while (i == 0 && !release)
                        std::this_thread::yield();
                    byWorkerLoader[i] = std::this_thread::get_id();
                    return true;
                };
            });
        std::vector<size_t> order(N);
        std::iota(order.begin(), order.end(), 0);
        queue.Start(order);
        EXPECT_TRUE(queue.Wait(N - 1));
        release = true;
        for (size_t i = 0; i + 1 < N; ++i) {
            while (!queue.IsDone(i))
                std::this_thread::yield();
        }
    }
    EXPECT_NE(made, std::this_thread::get_id());
    EXPECT_EQ(dropped, made);
    EXPECT_EQ(byLoad[N - 1], std::this_thread::get_id());
    for (size_t i = 0; i + 1 < N; ++i) {
        EXPECT_EQ(byWorkerLoader[i], made) << i;
        EXPECT_EQ(byLoad[i], std::thread::id()) << i;
    }
}

TEST(LoadQueueTest, ItemsLeftOutOfTheOrderWaitForACaller)
{
    std::atomic<int> loads{0};
    LoadQueue queue(3, [&](size_t) { return ++loads > 0; });
    queue.Start({2});
    EXPECT_TRUE(queue.Wait(2));
    EXPECT_FALSE(queue.IsDone(0));
    EXPECT_TRUE(queue.Wait(0));
    EXPECT_EQ(loads, 2);
}

// Each job as a letter: o loads, c exists but does not load (corrupt), m is
// missing; upper case: optional (no message).
std::vector<LoadJob> Jobs(const std::string& files)
{
    std::vector<LoadJob> jobs;
    for (size_t i = 0; i < files.size(); ++i) {
        const bool optional = std::isupper(static_cast<unsigned char>(files[i]));
        jobs.push_back(LoadJob{std::wstring(1, static_cast<wchar_t>(std::tolower(files[i]))) + std::to_wstring(i),
                               optional ? L"" : L"job " + std::to_wstring(i)});
    }
    return jobs;
}

struct StagedCase {
    const char* files;
    size_t take;                     // Take()n first, as the first paint does
    const wchar_t* check;            // CheckFiles
    const wchar_t* taken;            // Take(take), after a clean check
    const wchar_t* polled;           // Poll until done or failed, after a clean take
    std::vector<size_t> first = {};  // the worker's jobs before the others
};

class StagedLoadsTest : public testing::TestWithParam<StagedCase> {};

TEST_P(StagedLoadsTest, ReportsTheFirstFailureInLoadOrder)
{
    const StagedCase& c = GetParam();
    const std::string files = c.files;
    StagedLoads loads(Jobs(files), [&](size_t i) { return std::tolower(files[i]) == 'o'; });

    const std::wstring check = loads.CheckFiles([](const std::wstring& path) { return path[0] != L'm'; });
    EXPECT_EQ(check, c.check);
    if (!check.empty())
        return;
    loads.Start(c.first);
    const std::wstring taken = loads.Take(c.take);
    EXPECT_EQ(taken, c.taken);
    if (!taken.empty())
        return;
    std::wstring polled;
    for (int guard = 0; polled.empty() && !loads.Complete() && guard < 1000000; ++guard) {
        polled = loads.Poll();
        std::this_thread::yield();
    }
    EXPECT_EQ(polled, c.polled);
    EXPECT_EQ(loads.Complete(), polled.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StagedLoadsTest,
    testing::Values(StagedCase{"ooooo", 3, L"", L"", L""},
                    // A missing file is found before anything shows, unless an earlier one is corrupt.
                    StagedCase{"oomoo", 0, L"job 2", L"", L""}, StagedCase{"ocomo", 0, L"job 1", L"", L""},
                    StagedCase{"omoco", 0, L"job 1", L"", L""},
                    // A corrupt file shows up once loaded: first in load order wins,
                    // however far ahead the first paint took.
                    StagedCase{"oocoo", 0, L"", L"", L"job 2"}, StagedCase{"oocoo", 4, L"", L"", L"job 2"},
                    StagedCase{"ocoCc", 4, L"", L"job 1", L""}, StagedCase{"ooooc", 4, L"", L"job 4", L""},
                    // Optional files never end start-up, missing or corrupt.
                    StagedCase{"oCoMo", 1, L"", L"", L""}, StagedCase{"MCooc", 0, L"", L"", L"job 4"},
                    // Nor does the order the worker takes them in.
                    StagedCase{"oocoo", 0, L"", L"", L"job 2", {4, 3}}, StagedCase{"oocoo", 0, L"", L"", L"job 2", {2}},
                    StagedCase{"ooooc", 1, L"", L"", L"job 4", {4, 1}}));

TEST(StagedLoadsOrderTest, TheWorkerTakesTheFirstJobsBeforeTheOthers)
{
    std::mutex mutex;
    std::vector<size_t> loaded;
    StagedLoads loads(Jobs("ooooo"), [&](size_t i) {
        std::lock_guard<std::mutex> lock(mutex);
        loaded.push_back(i);
        return true;
    });
    loads.Start({3, 1});
    for (int guard = 0; !loads.Complete() && guard < 1000000; ++guard) {
        EXPECT_EQ(loads.Poll(), L"");
        std::this_thread::yield();
    }
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(loaded, (std::vector<size_t>{3, 1, 0, 2, 4}));
}

}  // namespace
}  // namespace lumora
