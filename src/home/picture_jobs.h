#pragma once
// Start-up's picture loads, decided without a window: which file each load
// is and what takes it, and in which order the worker loads them.
#include <cstddef>
#include <vector>

#include "framework/load_queue.h"
#include "home/config.h"
#include "home/folders.h"
#include "home/load_order.h"

namespace lumora {

constexpr size_t NO_JOB = static_cast<size_t>(-1);

// The two loads of a desktop icon: its picture, and its selected picture
// (optional: a missing one simply fails to load).
struct IconJobs {
    int page = 0;
    int index = 0;  // in the page's list, as configured
    size_t image = NO_JOB;
    size_t selected = NO_JOB;
};

struct PictureJobs {
    std::vector<LoadJob> jobs;       // in load order
    std::vector<size_t> wallpapers;  // per page named; NO_JOB where the set has it already
    std::vector<IconJobs> icons;     // in load order
    std::vector<size_t> shared;      // per SharedPictureId; empty where the set has them already
};

// Every picture of `desktop` in load order, then the shared pictures; the
// wallpapers and shared pictures only when `fillSet` (the application's set
// is still empty).
PictureJobs PlanPictureJobs(const DesktopConfig& desktop, const Folders& folders, bool fillSet);

// What the worker loads ahead of load order. The owner's thread takes the
// shared pictures the first paint needs from the first on, then the first
// wallpaper if its size is not known from its file, then the start page's
// pictures from the first on; the worker takes the same from the other end,
// so that the two meet in the middle. The drawer's shared pictures follow,
// wanted just after the first paint; the selected pictures wait, as only a
// selected icon shows one.
std::vector<size_t> WorkerFirst(const PictureJobs& plan, int startPage, bool firstSizeKnown);

}  // namespace lumora
