#pragma once
// CAddShortCutMenu: the one-button pop-up that a right press opens on the
// desktop or on the shortcut bar. In add mode a tap asks for a program file
// and sends WM_ADD_SHORTCUT with its path to the owner; in delete mode it
// sends WM_DELETE_SHORTCUT. It talks to its owner through these two messages only.
#include <memory>
#include <string>

#include "framework/accessible_win.h"
#include "framework/geometry.h"
#include "framework/window_win.h"

namespace lumora {

class CPicture;
class SharedPictures;

enum { MENU_ADD = 1, MENU_DELETE = 2 };

// The four pictures of the menu: add and delete, highlighted and at rest.
struct MenuPictures {
    const CPicture* addOn = nullptr;
    const CPicture* addOff = nullptr;
    const CPicture* deleteOn = nullptr;
    const CPicture* deleteOff = nullptr;
};

// Asks the user for a program file; true with its full path when confirmed.
using ChooseProgramFn = bool (*)(HWND owner, std::wstring& path);
// The platform's open-file dialog for "*.exe" files.
bool ChooseProgramFile(HWND owner, std::wstring& path);

class CAddShortCutMenu : public CDialog, private IAccessibleSource {
public:
    // `owner` is the view that receives the messages and parents the menu.
    CAddShortCutMenu(HWND owner, const MenuPictures& pictures, ChooseProgramFn choose = &ChooseProgramFile);

    // The hidden menu window, from its dialog template.
    [[nodiscard]] bool Create();
    void SetMode(int mode, int readOnly);
    int GetMode() const { return m_nMode; }
    bool IsHover() const { return m_bHover != 0; }
    // Hides the menu, moves it to `screen` (screen coordinates) and shows it.
    void ShowAt(const Rect& screen);
    // Opens the menu in `mode` at the owner's client point `at`, flipped to
    // the other side of it where it would pass `limitWidth` x `limitHeight`.
    void PopUp(int mode, int readOnly, Point at, int limitWidth, int limitHeight);
    void Hide();

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    void OnPrintClient(HDC hdc) override;
    void OnMouseMove(UINT flags, POINT pt) override;
    void OnLButtonDown(UINT flags, POINT pt) override;
    bool OnCommand(UINT id, UINT notifyCode, HWND control) override;

private:
    const CPicture* CurrentPicture() const;
    void Close();
    // Screen readers (shortcut_access_win.cpp): the button, tapped as a finger taps it.
    AccNode AccessibleTree() override;
    void DoAccessibleAction(int action, int item) override;

    int m_nMode = MENU_ADD;
    HWND m_pOwner;
    int m_bTargetReadOnly = 0;
    int m_bHover = 0;
    MenuPictures m_pictures;
    ChooseProgramFn m_choose;
    // The menu's own file dialog and message box take the focus without
    // closing it.
    bool m_bAsking = false;
    CAccessibleHost m_access{*this};
};

// The menu of a view, with the shared add and delete pictures; nullptr when
// its window cannot be made (the view then shows no menu).
std::unique_ptr<CAddShortCutMenu> CreateAddShortCutMenu(HWND owner, const SharedPictures& shared);

}  // namespace lumora
