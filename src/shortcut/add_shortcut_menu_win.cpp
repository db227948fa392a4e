/*
 * Runs a one-button pop-up that its owner opens with PopUp, which places it, sets the mode and
 * shows it. Moving over it takes the highlight and the mouse capture; a press in add mode asks for
 * a file and sends its path to the owner, while one in delete mode sends a delete request. Losing
 * the focus hides the menu, except while its own dialog or message box is up. Hide keeps the
 * window for the next opening, and Create must have succeeded before the first one.
 */
#include "shortcut/add_shortcut_menu_win.h"

#include <commdlg.h>

#include "framework/picture_win.h"
#include "framework/system_library_win.h"
#include "home/selection_menu.h"
#include "home/shared_pictures_win.h"
#include "res/resource.h"
#include "shortcut/icon_picture_win.h"

namespace lumora {

bool ChooseProgramFile(HWND owner, std::wstring& path)
{
    wchar_t file[MAX_PATH] = {};
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = owner;
    // Label and pattern, each ended by a null; the empty string after them closes the list.
    ofn.lpstrFilter = L"exe file (*.exe)\0*.exe\0\0";
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrDefExt = L"exe";
    ofn.Flags = OFN_EXPLORER;
    if (!ShowOpenFileDialog(ofn))
        return false;
    path = file;
    return true;
}

CAddShortCutMenu::CAddShortCutMenu(HWND owner, const MenuPictures& pictures, ChooseProgramFn choose)
    : m_pOwner(owner), m_pictures(pictures), m_choose(choose)
{
}

bool CAddShortCutMenu::Create()
{
    return CreateModeless(IDD_ADD_SHORTCUT_MENU, m_pOwner);
}

void CAddShortCutMenu::SetMode(int mode, int readOnly)
{
    m_nMode = mode;
    m_bTargetReadOnly = readOnly;
}

void CAddShortCutMenu::ShowAt(const Rect& screen)
{
    // Clears a highlight and capture left from an earlier opening, so the menu appears at rest at
    // its new place.
    Hide();
    MoveWindow(m_hWnd, screen.left, screen.top, screen.Width(), screen.Height(), TRUE);
    ShowWindow(SW_SHOW);
}

void CAddShortCutMenu::PopUp(int mode, int readOnly, Point at, int limitWidth, int limitHeight)
{
    // The menu has the size of its add picture in both modes.
    const Rect rc = PlaceMenu(at, m_pictures.addOn->Width(), m_pictures.addOn->Height(), limitWidth, limitHeight);
    POINT topLeft{rc.left, rc.top};
    ClientToScreen(m_pOwner, &topLeft);
    SetMode(mode, readOnly);
    // rc is in the owner's client coordinates and only its corner was converted, so the whole
    // rectangle moves by the difference: left 40 mapped to screen 340 shifts it by 300.
    ShowAt(rc.Offset(topLeft.x - rc.left, topLeft.y - rc.top));
}

std::unique_ptr<CAddShortCutMenu> CreateAddShortCutMenu(HWND owner, const SharedPictures& shared)
{
    const MenuPictures pictures{&shared.AddShortcutOn(), &shared.AddShortcutOff(), &shared.DeleteShortcutOn(),
                                &shared.DeleteShortcutOff()};
    auto menu = std::make_unique<CAddShortCutMenu>(owner, pictures);
    if (!menu->Create())
        menu.reset();
    return menu;
}

void CAddShortCutMenu::Hide()
{
    if (!m_hWnd)
        return;
    ShowWindow(SW_HIDE);
    // A hidden menu keeps no highlight and no hold on the pointer.
    if (HasCapture())
        ReleaseCapture();
    m_bHover = 0;
}

const CPicture* CAddShortCutMenu::CurrentPicture() const
{
    if (m_nMode == MENU_ADD)
        return m_bHover ? m_pictures.addOn : m_pictures.addOff;
    if (m_nMode == MENU_DELETE)
        return m_bHover ? m_pictures.deleteOn : m_pictures.deleteOff;
    return nullptr;
}

void CAddShortCutMenu::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(m_hWnd, &ps);
    OnPrintClient(hdc);
    EndPaint(m_hWnd, &ps);
}

void CAddShortCutMenu::OnPrintClient(HDC hdc)
{
    const CPicture* picture = CurrentPicture();
    if (picture && !picture->IsNull()) {
        const RECT client = GetClientRect();
        picture->Draw(hdc, client, RECT{0, 0, picture->Width(), picture->Height()});
    }
}

void CAddShortCutMenu::OnMouseMove(UINT, POINT pt)
{
    // A read-only icon's delete button never lights up.
    if (m_bTargetReadOnly == 1)
        return;
    const RECT client = GetClientRect();
    if (m_bHover == 1 && !PtInRect(&client, pt)) {
        m_bHover = 0;
        ReleaseCapture();
        Invalidate(true);
    } else if (m_bHover == 0) {
        m_bHover = 1;
        // With the capture, moves outside the menu still arrive here; without it the branch above
        // would not see the pointer leave.
        SetCapture();
        Invalidate(true);
    }
    Default();
}

void CAddShortCutMenu::OnLButtonDown(UINT, POINT)
{
    if (m_nMode == MENU_ADD) {
        std::wstring path;
        // The dialog needs the pointer the highlight holds.
        if (HasCapture())
            ReleaseCapture();
        m_bHover = 0;
        Invalidate(true);
        // Keeps the focus loss caused by the dialog or message box from hiding the menu; a
        // cancelled choice leaves it open.
        m_bAsking = true;
        const bool chosen = m_choose && m_choose(m_hWnd, path);
        if (chosen) {
            // A typed name can come back from the dialog without existing, since its flags do not
            // demand an existing file.
            WIN32_FIND_DATAW fd;
            HANDLE find = FindFirstFileW(path.c_str(), &fd);
            if (find != INVALID_HANDLE_VALUE) {
                FindClose(find);
                m_bAsking = false;
                // SendMessageW returns only after the owner has handled the message, so the
                // pointer into path is valid during the call; an owner that keeps the path must
                // copy it.
                SendMessageW(m_pOwner, WM_ADD_SHORTCUT, 0, reinterpret_cast<LPARAM>(path.c_str()));
                Close();
            } else {
                MessageBoxW(m_hWnd, L"输入的文件不存在,请确认!", L"文件不存在", MB_OK | MB_ICONWARNING);
            }
        }
        m_bAsking = false;
    } else if (m_nMode == MENU_DELETE) {
        // Sent for a read-only target too: the owner refuses it.
        SendMessageW(m_pOwner, WM_DELETE_SHORTCUT, 0, 0);
        Close();
    }
    Default();
}

void CAddShortCutMenu::Close()
{
    EndDialog(IDOK);
    Hide();
}

bool CAddShortCutMenu::OnCommand(UINT id, UINT notifyCode, HWND control)
{
    if (id == IDOK || id == IDCANCEL) {
        Close();
        return true;
    }
    return CDialog::OnCommand(id, notifyCode, control);
}

LRESULT CAddShortCutMenu::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_KILLFOCUS && !m_bAsking)
        Hide();
    LRESULT result = 0;
    if (m_access.Handle(m_hWnd, msg, wParam, lParam, result))
        return result;
    return CDialog::WindowProc(msg, wParam, lParam);
}

}  // namespace lumora
