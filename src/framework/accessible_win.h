#pragma once
// Screen readers: a window that draws its own items answers WM_GETOBJECT with
// an IAccessible over the tree its source builds (accessible_tree.h). oleacc
// is loaded at the first question, so a session without a reader never loads it.
#include <windows.h>

#include <memory>

#include "framework/accessible_tree.h"

namespace lumora {

class IAccessibleSource {
public:
    virtual ~IAccessibleSource() = default;
    // The window's items as they are now; the root's own rectangle is not used.
    virtual AccNode AccessibleTree() = 0;
    // A reader asked for an item's default action (AccNode::action and
    // actionItem). It runs from the message loop, as a tap would, never
    // inside the reader's call.
    virtual void DoAccessibleAction(int action, int item) = 0;
};

class CAccessibleHost {
public:
    explicit CAccessibleHost(IAccessibleSource& source);
    // Objects a reader still holds answer that they are gone.
    ~CAccessibleHost();
    CAccessibleHost(const CAccessibleHost&) = delete;
    CAccessibleHost& operator=(const CAccessibleHost&) = delete;

    // WM_GETOBJECT for the client area and the actions readers asked for;
    // true when `msg` was one of them, with its `result`.
    bool Handle(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // Tells readers that an item changed: EVENT_OBJECT_FOCUS,
    // EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_STATECHANGE; `childId` from
    // AccChildId, 0 for the window's client object itself.
    static void Notify(DWORD event, HWND hwnd, long childId);

    struct Link;

private:
    std::shared_ptr<Link> m_link;
};

}  // namespace lumora
