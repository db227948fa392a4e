#include "status/volscreen_popup_win.h"

#include "res/resource.h"
#include "status/title_bar.h"

namespace lumora {

namespace {

constexpr DWORD SLIDER_STYLE = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
constexpr COLORREF SLIDER_THUMB = RGB(255, 150, 45);

// The register holds the backlight in steps of 10; the slider counts the steps.
int16_t BrightnessStep(IEcAccess& ec)
{
    return static_cast<int16_t>(static_cast<int16_t>(ec.Read(EC_BRIGHTNESS)) / 10);
}

void Show(HWND hwnd, bool show)
{
    if (hwnd)
        ::ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
}

}  // namespace

CVolAndScreenProgressDlg::CVolAndScreenProgressDlg(IEcAccess& ec, const VolumeApi& audio)
    : m_ec(ec), m_audio(audio), m_mute(audio)
{
}

CVolAndScreenProgressDlg::~CVolAndScreenProgressDlg()
{
    // The volume goes first: it closes the mixer or endpoint and its notification window.
    m_pVolume.reset();
    DestroyWindow();
}

bool CVolAndScreenProgressDlg::Create(HWND view, int pageWidth, int titleHeight)
{
    m_view = view;
    m_nPageWidth = pageWidth;
    m_nTitleHeight = titleHeight;
    if (!CreateModeless(IDD_VOLSCREEN_POPUP, view))
        return false;
    const SIZE size = WindowSize();
    m_slide.Park(pageWidth, titleHeight, size.cx, size.cy);
    const Rect& r = m_slide.m_rcPopup;
    MoveWindow(m_hWnd, r.left, r.top, r.Width(), r.Height(), TRUE);
    Refresh();
    // Not shown and hidden again here: that changes nothing a user sees, and
    // Wine waits up to two seconds for each hidden top-level window.
    return true;
}

BOOL CVolAndScreenProgressDlg::OnInitDialog()
{
    // Both sliders carry id 1000; the handlers tell them apart by their windows.
    if (!m_volSlider.CreateFromStatic(SLIDER_STYLE, m_hWnd, IDC_VOLUME_SLIDER, IDC_VOLUME_SLIDER))
        return TRUE;
    if (!m_brightSlider.CreateFromStatic(SLIDER_STYLE, m_hWnd, IDC_BRIGHTNESS_SLIDER, IDC_VOLUME_SLIDER))
        return TRUE;
    m_brightSlider.SetRange(0, 10, true).SetThumbColor(SLIDER_THUMB).SetGreyKey(true);
    m_volSlider.SetAccessibleName(kTitleIconFiles[TITLE_VOLUME].caption);
    m_brightSlider.SetAccessibleName(kTitleIconFiles[TITLE_SCREEN].caption);

    m_pVolume = OpenSpeakerVolume(m_audio);
    if (!m_pVolume->IsUsable()) {
        MessageBoxW(m_hWnd, L"音量控制单元加载错误", L"警告", MB_ICONWARNING);
        return TRUE;
    }
    m_nVolMax = m_pVolume->GetHighest();
    m_nVolMin = m_pVolume->GetLowest();
    m_volSlider.SetBigStep(true);
    m_volSlider.SetRange(m_nVolMin, m_nVolMax, true).SetThumbColor(SLIDER_THUMB).SetGreyKey(true);
    m_nVolume = m_pVolume->GetLevel();
    m_volSlider.SetPos(m_nVolume, true);

    m_nBrightness = BrightnessStep(m_ec);
    m_brightSlider.SetPos(m_nBrightness, true);

    m_bMute = m_mute.IsLineMuted(MIXER_LINE_SPEAKERS) ? 1 : 0;
    SetMuteBox(m_bMute == 1);
    return TRUE;
}

void CVolAndScreenProgressDlg::SetMode(int mode)
{
    m_nMode = mode;
    const bool volume = mode == POPUP_MODE_VOLUME;
    // The placeholders stay hidden: the sliders sit in their places.
    Show(GetDlgItem(IDC_MUTE), volume);
    Show(m_volSlider.GetSafeHwnd(), volume);
    Show(m_brightSlider.GetSafeHwnd(), !volume);
}

void CVolAndScreenProgressDlg::Refresh()
{
    if (!m_pVolume)
        return;
    m_nVolume = m_pVolume->GetLevel();
    m_volSlider.SetPos(m_nVolume, true);
    SetMuteBox(m_mute.IsLineMuted(MIXER_LINE_SPEAKERS));
}

void CVolAndScreenProgressDlg::SetMuteBox(bool muted)
{
    const UINT check = muted ? BST_CHECKED : BST_UNCHECKED;
    if (IsDlgButtonChecked(m_hWnd, IDC_MUTE) == check)
        return;
    CheckDlgButton(m_hWnd, IDC_MUTE, check);
    CAccessibleHost::Notify(EVENT_OBJECT_STATECHANGE, GetDlgItem(IDC_MUTE), CHILDID_SELF);
}

SIZE CVolAndScreenProgressDlg::WindowSize() const
{
    const RECT rc = GetWindowRect();
    return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

void CVolAndScreenProgressDlg::RestartSlideTimer()
{
    ::KillTimer(m_view, TIMER_POPUP_SLIDE);
    ::SetTimer(m_view, TIMER_POPUP_SLIDE, POPUP_SLIDE_MS, nullptr);
}

void CVolAndScreenProgressDlg::Open(int mode, POINT press)
{
    if (!m_hWnd)
        return;
    SetMode(mode);
    const SIZE size = WindowSize();
    m_slide.Open(Point{press.x, press.y}, m_nPageWidth, m_nTitleHeight, size.cx, size.cy);
    const Rect& r = m_slide.m_rcPopup;
    MoveWindow(m_hWnd, r.left, r.top, r.Width(), r.Height(), TRUE);
    Refresh();
    ShowWindow(SW_SHOW);
    SetForegroundWindow(m_hWnd);
    // Keys go to the slider that shows, and its thumb is drawn focused at every
    // opening. Left to the dialog, the focus comes back to whichever control had
    // it last, which may be the other mode's hidden slider.
    if (HWND slider = (mode == POPUP_MODE_VOLUME ? m_volSlider : m_brightSlider).GetSafeHwnd())
        ::SetFocus(slider);
    RestartSlideTimer();
}

void CVolAndScreenProgressDlg::SlideOut()
{
    if (!m_hWnd || !m_slide.m_bPopupIn)
        return;
    m_slide.Close();
    RestartSlideTimer();
}

void CVolAndScreenProgressDlg::OnSlideTimer()
{
    if (!m_hWnd) {
        ::KillTimer(m_view, TIMER_POPUP_SLIDE);
        return;
    }
    const PopupSlide::Step step = m_slide.Tick(m_nPageWidth, WindowSize().cx);
    if (step == PopupSlide::Step::Gone) {
        ::KillTimer(m_view, TIMER_POPUP_SLIDE);
        ShowWindow(SW_HIDE);
        StopSync();
        return;
    }
    if (step == PopupSlide::Step::Arrived) {
        ::KillTimer(m_view, TIMER_POPUP_SLIDE);
        StartSync();
    }
    const Rect& r = m_slide.m_rcPopup;
    MoveWindow(m_hWnd, r.left, r.top, r.Width(), r.Height(), TRUE);
}

void CVolAndScreenProgressDlg::OnHScroll(UINT, int, HWND bar)
{
    if (!bar)
        return;
    if (bar == m_volSlider.GetSafeHwnd()) {
        // Mixers quantise what they are given: remember what this one kept, so
        // the sync tick leaves the thumb where the user put it.
        if (m_pVolume) {
            m_pVolume->SetLevel(static_cast<uint32_t>(m_volSlider.GetPos()));
            m_nVolume = m_pVolume->GetLevel();
        }
    } else if (bar == m_brightSlider.GetSafeHwnd()) {
        m_ec.Write(EC_BRIGHTNESS, static_cast<uint16_t>(m_brightSlider.GetPos() * 10));
        m_nBrightness = BrightnessStep(m_ec);
    }
}

bool CVolAndScreenProgressDlg::OnCommand(UINT id, UINT notifyCode, HWND control)
{
    if (id == IDC_MUTE && notifyCode == BN_CLICKED) {
        OnMuteClicked();
        return true;
    }
    return CDialog::OnCommand(id, notifyCode, control);
}

void CVolAndScreenProgressDlg::OnMuteClicked()
{
    if (!m_pVolume)
        return;
    if (IsDlgButtonChecked(m_hWnd, IDC_MUTE) == BST_CHECKED)
        m_pVolume->SwitchOff();
    else
        m_pVolume->SwitchOn();
}

void CVolAndScreenProgressDlg::OnTimer(UINT_PTR id)
{
    if (id == TIMER_POPUP_SYNC) {
        if (m_nMode != POPUP_MODE_VOLUME) {
            const int16_t b = BrightnessStep(m_ec);
            if (b != m_nBrightness) {
                m_brightSlider.SetPos(b, true);
                m_nBrightness = b;
            }
        } else if (m_pVolume) {
            const int v = m_pVolume->GetLevel();
            if (v != m_nVolume) {
                m_volSlider.SetPos(v, true);
                m_nVolume = v;
            }
            const int m = m_mute.IsLineMuted(MIXER_LINE_SPEAKERS) ? 1 : 0;
            if (m != m_bMute) {
                m_bMute = m;
                SetMuteBox(m == 1);
            }
        }
    }
    Default();
}

}  // namespace lumora
