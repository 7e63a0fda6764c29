/*
 * Answers size queries: screen and work-area values are read from the display at each call, while
 * window parts have fixed pixel sizes. SystemParametersInfo fills the caller's structure and takes
 * its scroll bar and caption button sizes from GetSystemMetrics, so the two answers agree.
 */
#include "platform/user/SystemMetrics.h"

#include "platform/display/Display.h"

#include <cstring>

namespace {

// The classic look at 96 dpi.
LOGFONTA UiFont(int height, int weight)
{
    LOGFONTA lf{};
    // A negative height asks for character height without internal leading: -11 is 8 points at 96
    // dpi (8 * 96 / 72 = 10.67, rounded).
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = DEFAULT_QUALITY;
    std::strcpy(lf.lfFaceName, "Tahoma");
    return lf;
}

}  // namespace

int GetSystemMetrics(int index)
{
    // Read before the switch, so even a constant metric needs the display to exist.
    const SIZE screen = GetDisplay()->GetScreenSize();
    const RECT work = GetDisplay()->GetWorkArea();
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXVIRTUALSCREEN: return screen.cx;
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN: return screen.cy;
    case SM_XVIRTUALSCREEN:
    case SM_YVIRTUALSCREEN: return 0;
    case SM_CMONITORS: return 1;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 16;
    case SM_CYCAPTION: return 19;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYMENU: return 19;
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXFULLSCREEN: return work.right - work.left;
    // The 19 repeats SM_CYCAPTION; change both together. A work area 1040 high gives 1021.
    case SM_CYFULLSCREEN: return work.bottom - work.top - 19;
    // Adds the 4-pixel SM_CXFRAME on both sides: a work area 1920 wide gives 1928.
    case SM_CXMAXIMIZED: return work.right - work.left + 8;
    case SM_CYMAXIMIZED: return work.bottom - work.top + 8;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG: return 4;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK: return 13;
    // An unknown index is indistinguishable from a metric that is really 0.
    default: return 0;
    }
}

BOOL SystemParametersInfo(UINT action, UINT, PVOID pvParam, UINT)
{
    if (pvParam == nullptr)
        return FALSE;
    switch (action) {
    case SPI_GETWORKAREA:
        *static_cast<RECT*>(pvParam) = GetDisplay()->GetWorkArea();
        return TRUE;
    case SPI_GETNONCLIENTMETRICS: {
        auto* ncm = static_cast<NONCLIENTMETRICS*>(pvParam);
        // The caller must set cbSize first; on a mismatch nothing is written.
        if (ncm->cbSize != sizeof(NONCLIENTMETRICS))
            return FALSE;
        ncm->iBorderWidth = 1;
        ncm->iScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
        ncm->iScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
        ncm->iCaptionWidth = GetSystemMetrics(SM_CXSIZE);
        // 18, one less than SM_CYCAPTION, which also counts a one-pixel border line.
        ncm->iCaptionHeight = GetSystemMetrics(SM_CYSIZE);
        ncm->lfCaptionFont = UiFont(-11, FW_BOLD);
        ncm->iSmCaptionWidth = 12;
        ncm->iSmCaptionHeight = 15;
        ncm->lfSmCaptionFont = UiFont(-11, FW_BOLD);
        ncm->iMenuWidth = 18;
        ncm->iMenuHeight = 18;
        ncm->lfMenuFont = UiFont(-11, FW_NORMAL);
        ncm->lfStatusFont = UiFont(-11, FW_NORMAL);
        ncm->lfMessageFont = UiFont(-11, FW_NORMAL);
        ncm->iPaddedBorderWidth = 0;
        return TRUE;
    }
    default:
        return FALSE;
    }
}
