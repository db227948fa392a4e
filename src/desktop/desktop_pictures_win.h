#pragma once
// The desktop's pictures while start-up loads them: every page's wallpaper
// and icon pictures and, while the application's set is still empty, the
// shared pictures every window sizes itself from. A worker decodes them in
// the order WorkerFirst gives; what a window needs before the worker got to
// it is decoded on the window's thread when taken. Each picture moves into
// the set or into its icon once. Icons are known by serial, so one deleted
// while its pictures load takes none of them. A broken installation shows as
// Failure(): the message of its first broken file in load order.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "desktop/desktop_painter_win.h"
#include "home/picture_jobs.h"
#include "home/startup_pictures_win.h"

namespace lumora {

class SharedPictures;

// The desktop's icons as `desktop` names them, page by page, without their
// pictures (CDesktopPictures brings them): only pages that have a wallpaper.
IconPages CreateDesktopIcons(const DesktopConfig& desktop, const Folders& folders);

// The system's list of logical processors and what they share, as
// GetLogicalProcessorInformation gives it (XP SP3 on), or null.
using LogicalProcessorQuery = BOOL(WINAPI*)(PSYSTEM_LOGICAL_PROCESSOR_INFORMATION, PDWORD);
LogicalProcessorQuery SystemLogicalProcessorQuery();

// The processor cores this process may run on, which start-up plans for:
// see CoresAllowed. With a null `query` each logical processor counts.
unsigned UsableCoreCount(LogicalProcessorQuery query);

class CDesktopPictures {
public:
    // `icons` as CreateDesktopIcons made them. The files are checked and
    // the worker starts here, or with `holdWorker` at StartWorker.
    CDesktopPictures(const DesktopConfig& desktop, const Folders& folders, const IconPages& icons,
                     SharedPictures& shared, bool holdWorker = false);
    CDesktopPictures(const CDesktopPictures&) = delete;
    CDesktopPictures& operator=(const CDesktopPictures&) = delete;

    // Empty while no file has been found broken.
    const std::wstring& Failure() const { return m_loads.Failure(); }
    // The owner's thread's codecs, for its other pictures while this lives.
    const CPictureCodecs& Codecs() const { return m_loads.Codecs(); }

    // What every window sizes itself from: the shared pictures the first
    // paint needs, and the first wallpaper unless its file told its size.
    void TakeFirst();
    void TakeShared(NeededBy neededBy);
    void TakeWallpaper(int page);
    // The icon's picture, and its selected picture while it is selected.
    void TakeIcon(IconItem& icon);
    // The icon is gone: it takes nothing more, and its pictures are dropped
    // once loaded.
    void Forget(uint64_t serial);

    void StartWorker() { m_loads.StartWorker(); }
    bool WorkerStarted() const { return m_loads.WorkerStarted(); }

    // Moves into place what has been loaded and checked; true once every
    // picture is in place and no file is broken. With `wait` everything,
    // decoded here if it must be, and the pictures of icons not among
    // `icons` (gone) are dropped.
    bool AdoptLoaded(const std::vector<IconItem*>& icons, bool wait);

private:
    struct PendingIcon {
        size_t image = NO_JOB;
        size_t selected = NO_JOB;
    };
    void TakeSharedPicture(size_t index);
    void TakeImage(IconItem& icon, PendingIcon& pending);
    void TakeSelected(IconItem& icon, PendingIcon& pending);
    // A picture nobody takes, once loaded (at once with `wait`).
    void Drop(size_t& job, bool wait);

    SharedPictures& m_shared;
    PictureJobs m_plan;
    std::map<uint64_t, PendingIcon> m_icons;  // by serial, until both are taken
    std::vector<size_t> m_dropped;            // jobs of icons gone, until loaded
    CStartupPictures m_loads;
};

}  // namespace lumora
