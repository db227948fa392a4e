#pragma once
// Loads a numbered list of items on one worker thread, in the order given,
// while the thread that owns the list goes on. Whoever needs an item before
// the worker got to it loads it itself, so a wait never queues behind the
// worker's list: the first paint loads its own pictures on one core while
// the worker loads the rest on the other.
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lumora {

// Loads item i and tells whether it succeeded.
using Loader = std::function<bool(size_t)>;

class LoadQueue {
public:
    // Each item is loaded once, on the worker or on a thread that waits for
    // it, never twice at once. A waiting thread loads with `load`; the worker
    // with what `makeWorkerLoader()` returns (`load` when it is empty), which
    // is made when the worker starts and destroyed when it ends, both on the
    // worker: it can hold what loading needs on that thread.
    LoadQueue(size_t count, Loader load, std::function<Loader()> makeWorkerLoader = {});
    // Stops the worker after the item it is loading.
    ~LoadQueue();
    LoadQueue(const LoadQueue&) = delete;
    LoadQueue& operator=(const LoadQueue&) = delete;

    // The worker starts on `order` (indices; the others wait for a caller).
    void Start(std::vector<size_t> order);
    // Item i loaded (here, unless someone already is); whether it succeeded.
    // What `load` wrote for it is then visible to the caller.
    bool Wait(size_t i);
    // Whether item i has been loaded, without waiting; `ok` tells how it went.
    bool IsDone(size_t i, bool* ok = nullptr) const;
    size_t Count() const { return m_states.size(); }

private:
    enum class State { Pending, Loading, Loaded, Failed };
    void Run();
    bool Claim(size_t i);  // under m_mutex
    void Finish(size_t i, bool ok);

    Loader m_load;
    std::function<Loader()> m_makeWorkerLoader;
    std::vector<State> m_states;
    std::vector<size_t> m_order;
    size_t m_nNext = 0;
    bool m_bStop = false;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::thread m_worker;
};

// One file start-up loads, and the message that ends start-up when it cannot
// be loaded; no message: the file is optional and its failure ignored.
struct LoadJob {
    std::wstring path;
    std::wstring failure;
};

// Start-up's files in load order, loaded in stages without changing which
// failure start-up reports: the first in load order, whatever order the
// files were actually loaded in. Each answer is that message, or empty.
class StagedLoads {
public:
    // Loads as LoadQueue does.
    StagedLoads(std::vector<LoadJob> jobs, Loader load, std::function<Loader()> makeWorkerLoader = {});
    StagedLoads(const StagedLoads&) = delete;
    StagedLoads& operator=(const StagedLoads&) = delete;

    // The cheap check before anything shows: every required file exists.
    // When one does not, the files before it are loaded here in order and
    // the first that fails is named, else the missing one.
    std::wstring CheckFiles(const std::function<bool(const std::wstring&)>& exists);
    // The worker loads the jobs in `first`, in that order, then every other
    // one in load order; Take loads ahead of it.
    void Start(const std::vector<size_t>& first = {});
    // Job i, loaded now if nobody has yet. A failure names the first failed
    // job up to i, waiting for the earlier ones.
    std::wstring Take(size_t i);
    // Without waiting: walks the finished jobs in load order and names the
    // first failure; Complete() once every job has been walked.
    std::wstring Poll();
    bool Complete() const { return m_nVerified == m_jobs.size(); }
    // The jobs before this one have all loaded (or are optional).
    size_t Checked() const { return m_nVerified; }
    // Whether job i has been loaded (or has failed), without waiting.
    bool IsDone(size_t i) const { return m_queue.IsDone(i); }
    const LoadJob& Job(size_t i) const { return m_jobs[i]; }
    size_t Count() const { return m_jobs.size(); }

private:
    std::wstring FirstFailureUpTo(size_t i);

    std::vector<LoadJob> m_jobs;
    size_t m_nVerified = 0;  // jobs before this one loaded, or optional
    LoadQueue m_queue;
};

}  // namespace lumora
