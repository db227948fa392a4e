/*
 * Moves a rectangle in fixed steps, one per tick, and tells the caller what to do with the window.
 * Opening parks it outside the page first, so the slide starts from the edge.
 */
#include "status/popup_slide.h"

namespace lumora {

void PopupSlide::Park(int pageWidth, int titleHeight, int width, int height)
{
    m_rcPopup = {pageWidth, titleHeight + 2, pageWidth + width, titleHeight + 2 + height};
}

void PopupSlide::Open(Point press, int pageWidth, int titleHeight, int width, int height)
{
    Park(pageWidth, titleHeight, width, height);
    m_ptPopupTarget = press;
    m_bPopupIn = true;
}

PopupSlide::Step PopupSlide::Tick(int pageWidth, int width)
{
    if (m_bPopupIn) {
        m_rcPopup.left -= m_nPopupStep;
        Step step = Step::Move;
        // Both tests must hold. With page 800, width 200 and a press at 700, left runs 740, 680,
        // 620, 560, then is set back to 600.
        if (m_rcPopup.left <= m_ptPopupTarget.x && m_rcPopup.left + width <= pageWidth) {
            m_rcPopup.left = m_ptPopupTarget.x < pageWidth - width ? m_ptPopupTarget.x : pageWidth - width;
            step = Step::Arrived;
        }
        m_rcPopup.right = m_rcPopup.left + width;
        return step;
    }
    m_rcPopup.left += m_nPopupStep;
    if (m_rcPopup.left >= pageWidth)
        return Step::Gone;
    m_rcPopup.right = m_rcPopup.left + width;
    return Step::Move;
}

}  // namespace lumora
