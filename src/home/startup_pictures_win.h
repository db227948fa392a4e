#pragma once
// The pictures start-up loads, in load order: each file's existence is
// checked before anything shows, the pictures are then decoded on a worker
// thread while the first paint decodes its own ahead of it, and a failure
// still ends the process with the message of the first broken file in load
// order, as if everything had been loaded one by one.
#include <string>
#include <vector>

#include "framework/load_queue.h"
#include "framework/picture_win.h"

namespace lumora {

class CStartupPictures {
public:
    // Ends the process with the first failure's message when a required
    // file is missing. The worker starts at once, on the jobs in `first`
    // before the others.
    explicit CStartupPictures(std::vector<LoadJob> jobs, const std::vector<size_t>& first = {});
    CStartupPictures(const CStartupPictures&) = delete;
    CStartupPictures& operator=(const CStartupPictures&) = delete;

    // Job i's picture, decoded here when the worker has not got to it; a
    // failure ends the process. Each job is taken at most once.
    CPicture Take(size_t i);
    bool IsDone(size_t i) const { return m_loads.IsDone(i); }
    // Jobs before this one have been seen to load.
    size_t Checked() const { return m_loads.Checked(); }
    // Without waiting: ends the process when a finished job failed and every
    // earlier one loaded. True once every job has been seen to load.
    bool Poll();
    size_t Count() const { return m_pictures.size(); }
    // The owner's thread's codecs, for its other pictures while this lives.
    const CPictureCodecs& Codecs() const { return m_codecs; }

private:
    bool LoadPicture(size_t i, const CPictureCodecs& codecs);
    void Fail(const std::wstring& message);

    // The message box of a failure runs its own message loop, in which the
    // desktop's timers and paints may ask again: only one box is shown.
    bool m_bFailing = false;
    // The owner's thread's; the worker makes its own.
    const CPictureCodecs m_codecs;
    std::vector<CPicture> m_pictures;
    // Last: its worker stops before the pictures it writes go.
    StagedLoads m_loads;
};

}  // namespace lumora
