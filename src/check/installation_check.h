#pragma once
// Checks a whole installation the way the home screen reads it at start-up,
// and reports every problem at once instead of stopping at the first.
#include <filesystem>
#include <vector>

#include "check/findings.h"

namespace lumora {

struct CheckOptions {
    // Check only the resolution folder of this screen size; 0 x 0: every
    // folder that "system.ini" maps.
    int width = 0;
    int height = 0;
};

struct CheckResult {
    bool readable = false;  // false: the installation folder cannot be read at all
    // Errors first, each kind in the order the home screen meets them, so
    // that the first line is the message box a tablet would show.
    std::vector<Finding> findings;
};

CheckResult CheckInstallation(const std::filesystem::path& root, const CheckOptions& options);

// 0 without errors, 1 with errors, 2 when the folder cannot be read.
int ExitStatusFor(const CheckResult& result);

}  // namespace lumora
