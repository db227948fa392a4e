#pragma once
// What the windows of the home screen get from the application: its folders,
// the embedded controller, the shell, the shared pictures, the power status
// and the clocks, and where a fatal failure goes. Handed to the view at
// construction; tests hand in fakes.
#include <string>
#include <string_view>

#include "home/clock.h"
#include "home/ec.h"
#include "home/folders.h"
#include "home/mute.h"
#include "home/power.h"

namespace lumora {

// Opens a program, document or address the way the shell does.
class IShellLauncher {
public:
    virtual ~IShellLauncher() = default;
    // `verb` empty: the default verb. `show`: the SW_* show command. `owner`:
    // the window (HWND) that owns whatever the shell shows, such as its error
    // dialogs; nullptr for none. True when the shell started something;
    // callers of the home screen ignore it.
    virtual bool Open(std::wstring_view file, std::wstring_view params, std::wstring_view verb, int show,
                      void* owner) = 0;
};

// Where a failure that leaves the home screen unusable goes, from wherever
// it is found: the program's shows the message and ends the process with
// exit code -1; a test's records it and returns, so callers go on safely.
class IFatalSink {
public:
    virtual ~IFatalSink() = default;
    virtual void Report(const std::wstring& message) = 0;
};

class SharedPictures;

struct AppContext {
    Folders folders;
    IEcAccess& ec;
    IShellLauncher& shell;
    // Filled by the desktop's start-up loading; released by their owner.
    SharedPictures& pictures;
    // Power status and sleep; the system's when none is given.
    IPower* power = nullptr;
    // The time of day; the system's when none is given.
    IClock* clock = nullptr;
    // Fatal failures; the program's when none is given.
    IFatalSink* fatal = nullptr;
    // Milliseconds for gestures; the system's when none is given.
    IMilliClock* ticks = nullptr;
    // The speakers' mute state for the title bar; the system's mixer when none is given.
    IMuteQuery* mute = nullptr;
};

}  // namespace lumora
