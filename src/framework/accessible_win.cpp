/*
 * Answers a screen reader's IAccessible calls from the tree that an IAccessibleSource builds.
 * CAccessibleHost::Handle replies to WM_GETOBJECT with an object for the root, and that object
 * hands out further objects for children that have children of their own; leaves are named by
 * number. An object keeps only a path, so a question about items fetches a new tree and looks the
 * path up in it. Default actions travel the other way, as a posted message that Handle passes to
 * the source. Host and objects share one Link, through which the objects learn that the host is
 * gone.
 */
#include "framework/accessible_win.h"

#include <oleacc.h>

#include <atomic>

#include "framework/system_library_win.h"
#include "framework/window_win.h"

namespace lumora {

// Shared by the host and its objects, because a reader may hold an object longer than the host
// lives. A null source marks the host as destroyed; hwnd stays null until the first WM_GETOBJECT
// that is answered.
struct CAccessibleHost::Link {
    IAccessibleSource* source;
    HWND hwnd = nullptr;
};

namespace {

// Registered once and then remembered. Registration gives 0 on failure, which Handle checks for.
UINT ActionMessage()
{
    static const UINT message = RegisterWindowMessageW(L"LumoraAccessibleAction");
    return message;
}

long RoleOf(AccRole role)
{
    switch (role) {
    case AccRole::Client:
        return ROLE_SYSTEM_CLIENT;
    case AccRole::Group:
        return ROLE_SYSTEM_GROUPING;
    case AccRole::Button:
        return ROLE_SYSTEM_PUSHBUTTON;
    case AccRole::CheckButton:
        return ROLE_SYSTEM_CHECKBUTTON;
    case AccRole::Text:
        return ROLE_SYSTEM_STATICTEXT;
    case AccRole::Slider:
        return ROLE_SYSTEM_SLIDER;
    }
    return ROLE_SYSTEM_CLIENT;
}

// Translates the tree's state bits. The root's own focus and visibility are added in get_accState,
// since they come from the window.
long StateOf(const AccNode& node, bool windowFocused)
{
    long state = 0;
    if (node.state & ACC_FOCUSABLE)
        state |= STATE_SYSTEM_FOCUSABLE;
    // An item holds the focus only while its window does.
    if ((node.state & ACC_FOCUSED) && windowFocused)
        state |= STATE_SYSTEM_FOCUSED;
    if (node.state & ACC_SELECTABLE)
        state |= STATE_SYSTEM_SELECTABLE;
    if (node.state & ACC_SELECTED)
        state |= STATE_SYSTEM_SELECTED;
    if (node.state & ACC_OFFSCREEN)
        state |= STATE_SYSTEM_OFFSCREEN | STATE_SYSTEM_INVISIBLE;
    if (node.state & ACC_CHECKED)
        state |= STATE_SYSTEM_CHECKED;
    return state;
}

HRESULT StringResult(const std::wstring& text, BSTR* out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    // Empty text counts as "this item has none": S_FALSE with a null string, which the reader need
    // not free.
    if (text.empty())
        return S_FALSE;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

// One item of the tree, known by its path from the root; the empty path is the window's client
// area. The path is not tied to an item's identity: when the models change, the same object
// answers for whatever now stands at that place, or reports a disconnect when nothing does.
class CAccessibleObject final : public IAccessible {
public:
    CAccessibleObject(std::shared_ptr<CAccessibleHost::Link> link, AccPath path)
        : m_link(std::move(link)), m_path(std::move(path))
    {
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override
    {
        if (!out)
            return E_POINTER;
        // The three interfaces share one pointer, so a caller comparing IUnknown pointers sees the
        // same object. The reference added here belongs to the caller.
        if (riid == IID_IUnknown || riid == IID_IDispatch || riid == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_nRefs; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count is kept in a local because m_nRefs no longer exists after the delete.
        const ULONG refs = --m_nRefs;
        if (refs == 0)
            delete this;
        return refs;
    }

    // IDispatch: readers call IAccessible directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        if (!count)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override
    {
        if (!parent)
            return E_POINTER;
        *parent = nullptr;
        if (!Connected())
            return RPC_E_DISCONNECTED;
        // The root's parent is the system's own object for the window. Its maker is looked up in
        // oleacc.dll at run time; without it the root reports no parent.
        if (m_path.empty()) {
            static const auto create = SystemFunction<decltype(&::CreateStdAccessibleObject)>(
                L"oleacc.dll", "CreateStdAccessibleObject");
            if (!create)
                return S_FALSE;
            return create(m_link->hwnd, OBJID_WINDOW, IID_IDispatch, reinterpret_cast<void**>(parent));
        }
        // Dropping the last index gives the parent: (2, 4) becomes (2), and (2) becomes the root's
        // empty path.
        AccPath up(m_path.begin(), m_path.end() - 1);
        *parent = new CAccessibleObject(m_link, std::move(up));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override
    {
        if (!count)
            return E_POINTER;
        *count = 0;
        // The tree has to stay in a local: Self returns a pointer into it, which dies with it. The
        // other methods that look up a node do the same.
        const AccNode tree = Tree();
        const AccNode* self = Self(tree);
        if (!self)
            return RPC_E_DISCONNECTED;
        *count = static_cast<long>(self->children.size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        const AccNode tree = Tree();
        AccPath path;
        const AccNode* node = Resolve(tree, child, path);
        // Resolve gives null both for a bad child id and for a closed window; Connected tells the
        // two apart for the error code.
        if (!node)
            return Connected() ? E_INVALIDARG : RPC_E_DISCONNECTED;
        // A leaf has no object of its own. S_FALSE tells the reader to go on asking this object
        // with the child id.
        if (path == m_path || node->children.empty())
            return S_FALSE;
        *out = new CAccessibleObject(m_link, std::move(path));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        return Text(child, name, [](const AccNode& n) { return n.name; });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override
    {
        return Text(child, value, [](const AccNode& n) { return n.value; });
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override
    {
        // Items carry no description, and the empty string becomes S_FALSE in StringResult. Help
        // and keyboard shortcut work the same way.
        return Text(child, text, [](const AccNode&) { return std::wstring(); });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        if (!role)
            return E_POINTER;
        VariantInit(role);
        const AccNode tree = Tree();
        AccPath path;
        const AccNode* node = Resolve(tree, child, path);
        if (!node)
            return Connected() ? E_INVALIDARG : RPC_E_DISCONNECTED;
        role->vt = VT_I4;
        role->lVal = RoleOf(node->role);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        if (!state)
            return E_POINTER;
        VariantInit(state);
        const AccNode tree = Tree();
        AccPath path;
        const AccNode* node = Resolve(tree, child, path);
        if (!node)
            return Connected() ? E_INVALIDARG : RPC_E_DISCONNECTED;
        const HWND hwnd = m_link->hwnd;
        const bool focused = GetFocus() == hwnd;
        long value = StateOf(*node, focused);
        // For the root these bits come from the live window, whatever the tree's root node says.
        if (path.empty()) {
            value |= STATE_SYSTEM_FOCUSABLE;
            if (focused)
                value |= STATE_SYSTEM_FOCUSED;
            if (!IsWindowVisible(hwnd))
                value |= STATE_SYSTEM_INVISIBLE;
        }
        state->vt = VT_I4;
        state->lVal = value;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override
    {
        return Text(child, help, [](const AccNode&) { return std::wstring(); });
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override
    {
        if (file)
            *file = nullptr;
        if (topic)
            *topic = 0;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override
    {
        return Text(child, keys, [](const AccNode&) { return std::wstring(); });
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override
    {
        if (!focus)
            return E_POINTER;
        VariantInit(focus);
        const AccNode tree = Tree();
        const AccNode* self = Self(tree);
        if (!self)
            return RPC_E_DISCONNECTED;
        if (GetFocus() != m_link->hwnd)
            return S_FALSE;
        const int index = AccFocusedChild(*self);
        // The window has the focus but no item below this object does, so the object names itself.
        if (index < 0) {
            focus->vt = VT_I4;
            focus->lVal = CHILDID_SELF;
            return S_OK;
        }
        return ChildResult(*self, index, focus);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override
    {
        if (!selection)
            return E_POINTER;
        VariantInit(selection);
        // No selection is reported here; a selected item shows it in its own state instead.
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        return Text(child, action, [](const AccNode& n) { return n.defaultAction; });
    }
    HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override
    {
        if (!left || !top || !width || !height)
            return E_POINTER;
        *left = *top = *width = *height = 0;
        const AccNode tree = Tree();
        AccPath path;
        const AccNode* node = Resolve(tree, child, path);
        if (!node)
            return Connected() ? E_INVALIDARG : RPC_E_DISCONNECTED;
        // The root's rectangle is the client area and the items' are client coordinates, while the
        // reader expects screen coordinates. Mapping two points converts both corners in one call.
        RECT rc = path.empty() ? CWndClient() : ToRECT(node->rect);
        MapWindowPoints(m_link->hwnd, nullptr, reinterpret_cast<POINT*>(&rc), 2);
        *left = rc.left;
        *top = rc.top;
        *width = rc.right - rc.left;
        *height = rc.bottom - rc.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override
    {
        if (!end)
            return E_POINTER;
        VariantInit(end);
        const AccNode tree = Tree();
        const AccNode* self = Self(tree);
        if (!self)
            return RPC_E_DISCONNECTED;
        if (start.vt != VT_I4)
            return E_INVALIDARG;
        const int count = static_cast<int>(self->children.size());
        int target = -1;
        // From the object itself only the first and last child can be reached; other directions,
        // or an object without children, end in S_FALSE.
        if (start.lVal == CHILDID_SELF) {
            if (direction == NAVDIR_FIRSTCHILD && count > 0)
                target = 0;
            else if (direction == NAVDIR_LASTCHILD && count > 0)
                target = count - 1;
            else
                return S_FALSE;
        } else {
            // Child ids start at 1. With three children, next from id 1 gives index 1, thus id 2;
            // next from id 3 gives index 3, which is past the end and returns S_FALSE. A direction
            // not handled leaves target at -1 and ends the same way.
            const int index = static_cast<int>(start.lVal) - 1;
            if (index < 0 || index >= count)
                return E_INVALIDARG;
            if (direction == NAVDIR_NEXT)
                target = index + 1;
            else if (direction == NAVDIR_PREVIOUS)
                target = index - 1;
            if (target < 0 || target >= count)
                return S_FALSE;
        }
        return ChildResult(*self, target, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* hit) override
    {
        if (!hit)
            return E_POINTER;
        VariantInit(hit);
        const AccNode tree = Tree();
        const AccNode* self = Self(tree);
        if (!self)
            return RPC_E_DISCONNECTED;
        // The reader asks in screen coordinates, while the tree's rectangles are client
        // coordinates.
        POINT pt{x, y};
        ScreenToClient(m_link->hwnd, &pt);
        const Point client{pt.x, pt.y};
        const Rect area = m_path.empty() ? FromRECT(CWndClient()) : self->rect;
        if (!area.Contains(client))
            return S_FALSE;
        const int index = AccChildAt(*self, client);
        // The point lies inside this object but on none of its shown children, so the hit is the
        // object itself.
        if (index < 0) {
            hit->vt = VT_I4;
            hit->lVal = CHILDID_SELF;
            return S_OK;
        }
        return ChildResult(*self, index, hit);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        const AccNode tree = Tree();
        AccPath path;
        const AccNode* node = Resolve(tree, child, path);
        if (!node)
            return Connected() ? E_INVALIDARG : RPC_E_DISCONNECTED;
        if (node->action == ACC_NO_ACTION)
            return DISP_E_MEMBERNOTFOUND;
        // Posted rather than called, so the reader's call returns without waiting for the action
        // to finish. S_OK therefore means only that the message was queued. Both numbers come back
        // in Handle as wParam and lParam.
        return PostMessageW(m_link->hwnd, ActionMessage(), static_cast<WPARAM>(node->action),
                            static_cast<LPARAM>(node->actionItem))
                   ? S_OK
                   : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    // Private, so that an object can end only through Release.
    ~CAccessibleObject() = default;

    // Holds once WM_GETOBJECT has supplied a window, until that window or the host is destroyed.
    // The methods test it before they use source or hwnd.
    bool Connected() const { return m_link->source && IsWindow(m_link->hwnd); }
    RECT CWndClient() const
    {
        RECT rc{};
        GetClientRect(m_link->hwnd, &rc);
        return rc;
    }
    // The whole tree, or an empty one once the window is gone.
    AccNode Tree() const { return Connected() ? m_link->source->AccessibleTree() : AccNode{}; }
    const AccNode* Self(const AccNode& tree) const { return Connected() ? AccFind(tree, m_path) : nullptr; }
    // The node a child id names, relative to this object; the root also takes
    // the ids of its grandchildren.
    const AccNode* Resolve(const AccNode& tree, const VARIANT& child, AccPath& path) const
    {
        // Ids other than plain numbers are refused. On success `path` holds the full path from the
        // root, which callers compare or build a new object from.
        if (!Connected() || child.vt != VT_I4)
            return nullptr;
        path = m_path;
        if (child.lVal == CHILDID_SELF)
            return AccFind(tree, path);
        if (m_path.empty()) {
            // An id that names nothing gives an empty path. It must stop here, since AccFind would
            // take the empty path for the root itself.
            path = AccPathOfId(tree, child.lVal);
            return path.empty() ? nullptr : AccFind(tree, path);
        }
        // Below the root an id is just index + 1, so id 3 is index 2. AccFind refuses indices
        // outside the list, negative ones included.
        path.push_back(static_cast<int>(child.lVal) - 1);
        return AccFind(tree, path);
    }
    // Child `index` of this object: an object of its own when it has
    // children, else its id.
    HRESULT ChildResult(const AccNode& self, int index, VARIANT* out) const
    {
        // The caller must pass an index within the children; it is not checked here.
        if (self.children[static_cast<size_t>(index)].children.empty()) {
            out->vt = VT_I4;
            out->lVal = index + 1;
            return S_OK;
        }
        AccPath path = m_path;
        path.push_back(index);
        out->vt = VT_DISPATCH;
        // The new object's first reference goes to the receiver of the VARIANT, so there is no
        // AddRef or Release here.
        out->pdispVal = new CAccessibleObject(m_link, std::move(path));
        return S_OK;
    }
    // Shared body of the string getters: `field` picks the text from the resolved node. It returns
    // a copy, so the result does not depend on the tree's lifetime.
    template <class Field>
    HRESULT Text(const VARIANT& child, BSTR* out, Field field) const
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        const AccNode tree = Tree();
        AccPath path;
        const AccNode* node = Resolve(tree, child, path);
        if (!node)
            return Connected() ? E_INVALIDARG : RPC_E_DISCONNECTED;
        return StringResult(field(*node), out);
    }

    // Starts at 1: whoever creates the object holds that reference and must release it or pass it
    // on.
    std::atomic<ULONG> m_nRefs{1};
    std::shared_ptr<CAccessibleHost::Link> m_link;
    AccPath m_path;
};

}  // namespace

CAccessibleHost::CAccessibleHost(IAccessibleSource& source) : m_link(std::make_shared<Link>(Link{&source}))
{
}

CAccessibleHost::~CAccessibleHost()
{
    // Objects still held by a reader keep the Link alive, but from here on Connected is false and
    // they no longer call the source.
    m_link->source = nullptr;
}

// Returns true when the message was answered, with `result` set; false leaves it to the window's
// other handling.
bool CAccessibleHost::Handle(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (msg == WM_GETOBJECT) {
        // Only the low 32 bits are compared, so the id matches whether or not the 64-bit lParam
        // was sign-extended. Requests for other parts of the window are left to the default
        // handling.
        if (static_cast<DWORD>(lParam) != static_cast<DWORD>(OBJID_CLIENT))
            return false;
        static const auto lresult = SystemFunction<decltype(&::LresultFromObject)>(L"oleacc.dll", "LresultFromObject");
        if (!lresult)
            return false;
        // Must be set before a reader uses the object, because Connected fails without a window.
        m_link->hwnd = hwnd;
        CAccessibleObject* object = new CAccessibleObject(m_link, AccPath{});
        result = lresult(__uuidof(IAccessible), wParam, object);
        // LresultFromObject takes the references it needs, so the one from the constructor is
        // dropped here. If the call failed, this deletes the object.
        object->Release();
        return true;
    }
    // Without the test for 0, a failed registration would make every WM_NULL look like an action.
    if (msg == ActionMessage() && msg != 0) {
        if (m_link->source)
            m_link->source->DoAccessibleAction(static_cast<int>(wParam), static_cast<int>(lParam));
        result = 0;
        return true;
    }
    return false;
}

// `childId` is counted from the root, as AccChildId builds it; a reader passes it back to the root
// object, where Resolve decodes it. An id of 0 names the window's client area itself.
void CAccessibleHost::Notify(DWORD event, HWND hwnd, long childId)
{
    if (hwnd)
        NotifyWinEvent(event, hwnd, OBJID_CLIENT, childId);
}

}  // namespace lumora
