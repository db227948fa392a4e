#pragma once
// The pictures start-up loads, in load order: each file's existence is
// checked before anything shows, the pictures are then decoded on a worker
// thread while the first paint decodes its own ahead of it, and a failure
// is still the message of the first broken file in load order, as if
// everything had been loaded one by one. The owner reports it.
#include <string>
#include <vector>

#include "framework/load_queue.h"
#include "framework/picture_win.h"

namespace lumora {

class CStartupPictures {
public:
    // Failure() names the first broken file when a required one is missing.
    // The worker takes the jobs in `first` before the others; it starts at
    // once, or with `holdWorker` at StartWorker.
    explicit CStartupPictures(std::vector<LoadJob> jobs, std::vector<size_t> first = {}, bool holdWorker = false);
    CStartupPictures(const CStartupPictures&) = delete;
    CStartupPictures& operator=(const CStartupPictures&) = delete;

    void StartWorker();
    bool WorkerStarted() const { return m_bStarted; }
    // Job i's picture, decoded here when the worker has not got to it; empty
    // after a failure. Each job is taken at most once.
    CPicture Take(size_t i);
    bool IsDone(size_t i) const { return m_loads.IsDone(i); }
    // Jobs before this one have been seen to load.
    size_t Checked() const { return m_loads.Checked(); }
    // Without waiting: a finished job that failed after every earlier one
    // loaded is the failure. True once every job has been seen to load.
    bool Poll();
    size_t Count() const { return m_pictures.size(); }
    // The owner's thread's codecs, for its other pictures while this lives.
    const CPictureCodecs& Codecs() const { return m_codecs; }
    // The first failure's message, in load order; empty while there is none.
    const std::wstring& Failure() const { return m_strFailure; }

private:
    bool LoadPicture(size_t i, const CPictureCodecs& codecs);
    void Fail(const std::wstring& message);

    std::wstring m_strFailure;
    // The owner's thread's; the worker makes its own.
    const CPictureCodecs m_codecs;
    std::vector<CPicture> m_pictures;
    std::vector<size_t> m_first;
    bool m_bStarted = false;
    // Last: its worker stops before the pictures it writes go.
    StagedLoads m_loads;
};

}  // namespace lumora
