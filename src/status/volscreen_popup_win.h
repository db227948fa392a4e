#pragma once
// The thin pop-up that slides in from the right edge below the title bar: a
// volume slider with a mute box, or a brightness slider. It is made once, kept
// parked past the page's right edge, and slid in and out by the view's timer
// TIMER_POPUP_SLIDE; while it is in, its own timer keeps it in step with the
// mixer and the controller.
#include <windows.h>

#include <memory>

#include "framework/window_win.h"
#include "home/ec.h"
#include "status/endpoint_volume_win.h"
#include "status/popup_slide.h"
#include "status/xscroll_bar_win.h"

namespace lumora {

constexpr UINT_PTR TIMER_POPUP_SLIDE = 3;  // on the view: 15 ms, one slide step
constexpr UINT_PTR TIMER_POPUP_SYNC = 0;   // on the pop-up: 1000 ms
constexpr UINT POPUP_SLIDE_MS = 15;
constexpr UINT POPUP_SYNC_MS = 1000;
constexpr int POPUP_MODE_VOLUME = 0;
constexpr int POPUP_MODE_BRIGHTNESS = 1;

class CVolAndScreenProgressDlg : public CDialog {
public:
    // `audio` is the system's unless a test shows another.
    explicit CVolAndScreenProgressDlg(IEcAccess& ec, const VolumeApi& audio = VolumeApi{});
    ~CVolAndScreenProgressDlg() override;

    // Made once with the view as parent, then parked hidden at x = pageWidth,
    // two pixels below a title bar `titleHeight` high.
    [[nodiscard]] bool Create(HWND view, int pageWidth, int titleHeight);

    // 0: the volume slider and the mute box; otherwise the brightness slider alone.
    void SetMode(int mode);
    // The volume slider and the mute box from the device, when there is a volume control.
    void Refresh();
    void StartSync() { CWnd::SetTimer(TIMER_POPUP_SYNC, POPUP_SYNC_MS); }
    void StopSync() { CWnd::KillTimer(TIMER_POPUP_SYNC); }

    // A press on the volume or screen icon at `press` (view coordinates):
    // shows the pop-up at the right edge and slides it in from there, in any
    // state, with the focus in the slider of that mode.
    void Open(int mode, POINT press);
    // A press elsewhere on the desktop: slides it out, when it is in or coming in.
    void SlideOut();
    // The view's TIMER_POPUP_SLIDE tick.
    void OnSlideTimer();
    bool IsIn() const { return m_slide.m_bPopupIn; }

    // For tests.
    CXScrollBar& VolumeSlider() { return m_volSlider; }
    CXScrollBar& BrightnessSlider() { return m_brightSlider; }
    int Mode() const { return m_nMode; }

protected:
    BOOL OnInitDialog() override;
    void OnHScroll(UINT code, int pos, HWND bar) override;
    bool OnCommand(UINT id, UINT notifyCode, HWND control) override;
    void OnTimer(UINT_PTR id) override;

private:
    void OnMuteClicked();
    void SetMuteBox(bool muted);
    void RestartSlideTimer();
    SIZE WindowSize() const;

    IEcAccess& m_ec;
    VolumeApi m_audio;
    CXScrollBar m_volSlider;
    CXScrollBar m_brightSlider;
    std::unique_ptr<IVolume> m_pVolume;
    CSpeakerMute m_mute;
    int m_nVolMax = 0;
    int m_nVolMin = 0;
    int m_nVolume = 0;
    int m_bMute = 0;
    int m_nMode = POPUP_MODE_VOLUME;
    int16_t m_nBrightness = 0;

    HWND m_view = nullptr;
    int m_nPageWidth = 0;
    int m_nTitleHeight = 0;
    PopupSlide m_slide;
};

}  // namespace lumora
