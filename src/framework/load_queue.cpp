/*
 * Shares numbered items between one worker thread and the threads that wait for them. Whoever
 * moves an item from Pending to Loading under m_mutex owns it; the load runs without the lock,
 * then Finish records the result and wakes the waiters. StagedLoads puts files and their failure
 * messages on top, and turns results that arrive in another order into the first message in load
 * order.
 */
#include "framework/load_queue.h"

#include <utility>

namespace lumora {

LoadQueue::LoadQueue(size_t count, Loader load, std::function<Loader()> makeWorkerLoader)
    : m_load(std::move(load)), m_makeWorkerLoader(std::move(makeWorkerLoader)), m_states(count, State::Pending)
{
}

LoadQueue::~LoadQueue()
{
    {
        // Run reads the flag under this lock. It is released before the join, because the worker
        // needs it to finish its item.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bStop = true;
    }
    if (m_worker.joinable())
        m_worker.join();
}

void LoadQueue::Start(std::vector<size_t> order)
{
    // Written before the thread exists, so the worker sees the whole list without a lock.
    m_order = std::move(order);
    m_worker = std::thread([this] { Run(); });
}

bool LoadQueue::Claim(size_t i)
{
    if (m_states[i] != State::Pending)
        return false;
    m_states[i] = State::Loading;
    return true;
}

void LoadQueue::Finish(size_t i, bool ok)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_states[i] = ok ? State::Loaded : State::Failed;
    }
    m_changed.notify_all();
}

void LoadQueue::Run()
{
    const Loader load = m_makeWorkerLoader ? m_makeWorkerLoader() : m_load;
    for (;;) {
        size_t item = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Skips indices out of range and items already claimed, so repeats do no harm: in {2,
            // 0, 1, 2} the second 2 is no longer Pending.
            while (m_nNext < m_order.size() && (m_order[m_nNext] >= m_states.size() || !Claim(m_order[m_nNext])))
                ++m_nNext;
            if (m_bStop || m_nNext == m_order.size())
                return;
            item = m_order[m_nNext++];
        }
        Finish(item, load(item));
    }
}

bool LoadQueue::Wait(size_t i)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (Claim(i)) {
        lock.unlock();
        const bool ok = m_load(i);
        Finish(i, ok);
        return ok;
    }
    // Finish wakes every waiter for any item, so each one checks its own state again.
    m_changed.wait(lock, [&] { return m_states[i] == State::Loaded || m_states[i] == State::Failed; });
    return m_states[i] == State::Loaded;
}

bool LoadQueue::IsDone(size_t i, bool* ok) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const bool done = m_states[i] == State::Loaded || m_states[i] == State::Failed;
    if (ok)
        *ok = m_states[i] == State::Loaded;
    return done;
}

// m_jobs is declared before m_queue, so it is already filled when its size is read here.
StagedLoads::StagedLoads(std::vector<LoadJob> jobs, Loader load, std::function<Loader()> makeWorkerLoader)
    : m_jobs(std::move(jobs)), m_queue(m_jobs.size(), std::move(load), std::move(makeWorkerLoader))
{
}

std::wstring StagedLoads::CheckFiles(const std::function<bool(const std::wstring&)>& exists)
{
    for (size_t i = 0; i < m_jobs.size(); ++i) {
        if (m_jobs[i].failure.empty() || exists(m_jobs[i].path))
            continue;
        // For i = 0 there is nothing earlier, and i - 1 would wrap round.
        const std::wstring earlier = i == 0 ? std::wstring() : FirstFailureUpTo(i - 1);
        return earlier.empty() ? m_jobs[i].failure : earlier;
    }
    return {};
}

void StagedLoads::Start(const std::vector<size_t>& first)
{
    // The worker passes over a job already loaded.
    std::vector<size_t> order = first;
    for (size_t i = 0; i < m_jobs.size(); ++i)
        order.push_back(i);
    m_queue.Start(std::move(order));
}

std::wstring StagedLoads::Take(size_t i)
{
    if (m_queue.Wait(i) || m_jobs[i].failure.empty())
        return {};
    return FirstFailureUpTo(i);
}

std::wstring StagedLoads::FirstFailureUpTo(size_t i)
{
    for (size_t k = 0; k <= i && k < m_jobs.size(); ++k) {
        // Optional jobs are passed over without waiting for them.
        if (!m_jobs[k].failure.empty() && !m_queue.Wait(k))
            return m_jobs[k].failure;
    }
    return {};
}

std::wstring StagedLoads::Poll()
{
    while (m_nVerified < m_jobs.size()) {
        const LoadJob& job = m_jobs[m_nVerified];
        bool ok = false;
        if (!job.failure.empty()) {
            // m_nVerified stays on an unfinished or failed job, so the next call resumes there and
            // a failure is reported again.
            if (!m_queue.IsDone(m_nVerified, &ok))
                return {};
            if (!ok)
                return job.failure;
        }
        ++m_nVerified;
    }
    return {};
}

}  // namespace lumora
