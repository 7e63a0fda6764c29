#pragma once
// The colour controls in the dashboard host on the headless display: made
// through the registries, driven by injected pointer input with the
// program's PreTranslateMessage walk, and watched by a host that logs the
// control messages that reach it.

#include "config/controls/CMOMVX_ControlStyle.h"
#include "controls/base/ControlMessages.h"
#include "controls/coloredit/CMorvexColorEdit.h"
#include "controls/colorpicker/CMorvexColorPicker.h"
#include "model/MorvexHelpers.h"
#include "tests/support/SpyControlHostTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace testsupport {

class ColorEditHostTest : public SpyControlHostTest {
protected:
    CMorvexColorEdit* AddEdit(const RECT& rect, bool bKeepAspect = false)
    {
        auto* pEdit = dynamic_cast<CMorvexColorEdit*>(Add(CMorvexColorEdit::kTypeId, rect));
        EXPECT_NE(pEdit, nullptr);
        if (pEdit != nullptr && bKeepAspect) {
            pEdit->SetKeepAspect(TRUE);
            host_->MoveControl(host_->GetControlCount() - 1, rect);
        }
        Pump();
        spy_->log.clear();
        return pEdit;
    }
    CMorvexColorPicker* AddPicker(const RECT& rect, BOOL bSample = FALSE)
    {
        auto* pPicker = dynamic_cast<CMorvexColorPicker*>(Add(CMorvexColorPicker::kTypeId, rect, bSample));
        EXPECT_NE(pPicker, nullptr);
        Pump();
        spy_->log.clear();
        return pPicker;
    }

    // A click with time between clicks, so that none is a double click.
    void ClickAt(POINT client)
    {
        PressAt(client);
        ReleaseAt(client);
        Advance(1000);
    }
    static POINT EditCentre(const CMorvexColorEdit& edit)
    {
        const CColorEditLayoutParams& layout = edit.GetLayoutParams();
        return POINT{layout.m_nDrawLeft + layout.m_nDrawWidth / 2, layout.m_nDrawTop + layout.m_nDrawHeight / 2};
    }
    // The centre of a swatch of a palette control, host client coordinates.
    static POINT SwatchCentre(const CMorvexColorEditPicker& picker, int nRow, int nColumn)
    {
        const CColorEditPickerLayoutParams& layout = picker.GetLayoutParams();
        const Gdiplus::RectF& swatch = picker.GetButton(nRow, nColumn).m_rcSwatch;
        return POINT{layout.m_nDrawLeft + static_cast<LONG>(std::floor(swatch.X + swatch.Width / 2)),
                     layout.m_nDrawTop + static_cast<LONG>(std::floor(swatch.Y + swatch.Height / 2))};
    }

    std::vector<CSpyHostWnd::Logged> Picks() const { return spy_->Of(WM_COLOR_PICKED); }

    // A colour value (COLORREF order, alpha on top) as the screen shows it.
    static COLORREF Shown(DWORD dwColor) { return dwColor & 0x00FFFFFF; }
    // An RGB hex value (red in the high byte) as an opaque colour value.
    static DWORD FromRgbHex(DWORD rgb) { return 0xFF000000 | SwapRedBlue(rgb); }

};

}  // namespace testsupport
