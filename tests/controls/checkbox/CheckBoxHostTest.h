#pragma once
// The check box in the dashboard host on the headless display: made
// through the registries, driven by injected mouse and keys, and watched
// by a host that logs the control messages and focus moves that reach it,
// posted or sent.

#include "config/controls/CMOMVX_ControlStyle.h"
#include "controls/base/ControlMessages.h"
#include "controls/checkbox/CMorvexCheckBox.h"
#include "platform/user/MessageQueue.h"
#include "tests/support/CSpyHostWnd.h"
#include "tests/support/ControlHostTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace testsupport {

// The check box's control type.
inline constexpr int kCheckBoxTypeId = 13107;

// The check picture's ink, and its white.
inline bool IsDark(COLORREF c)
{
    return GetRValue(c) < 0x90 && GetGValue(c) < 0x90 && GetBValue(c) < 0x90;
}
inline bool IsLight(COLORREF c)
{
    return GetRValue(c) > 0xD0 && GetGValue(c) > 0xD0 && GetBValue(c) > 0xD0;
}

class CheckBoxHostTest : public ControlHostTest {
protected:
    void SetUp() override
    {
        ControlHostTest::SetUp();
        if (HasFatalFailure())
            return;
        auto spy = std::make_unique<CSpyHostWnd>();
        ASSERT_TRUE(spy->CreateHost(nullptr, kHostRect));
        spy_ = spy.get();
        host_ = std::move(spy);
        Pump();
    }

    // A check box of the registry at the rectangle (host client
    // coordinates); with bKeepAspect it is fitted into it with its aspect.
    CMorvexCheckBox* AddCheckBox(const RECT& rect, bool bKeepAspect = false)
    {
        auto* pBox = dynamic_cast<CMorvexCheckBox*>(Add(kCheckBoxTypeId, rect));
        EXPECT_NE(pBox, nullptr);
        if (pBox != nullptr && bKeepAspect) {
            pBox->SetKeepAspect(TRUE);
            host_->MoveControl(host_->GetControlCount() - 1, rect);
        }
        Pump();
        spy_->log.clear();
        return pBox;
    }

    static void KeyEvent(int vk, bool down)
    {
        user::InjectKey(vk, down);
        Pump();
    }

    // The drawn rectangle's corner in host client coordinates, and a point
    // of the drawn check box from it.
    static POINT DrawnAt(const CMorvexCheckBox& box, float x, float y)
    {
        const CCheckBoxLayoutParams& layout = box.GetLayoutParams();
        return POINT{layout.m_nDrawLeft + static_cast<LONG>(std::floor(x)),
                     layout.m_nDrawTop + static_cast<LONG>(std::floor(y))};
    }
    static POINT DrawnCentre(const CMorvexCheckBox& box)
    {
        const CCheckBoxLayoutParams& layout = box.GetLayoutParams();
        return DrawnAt(box, layout.m_fDrawWidth / 2, layout.m_fDrawHeight / 2);
    }
    // The centre of the check picture in host client coordinates.
    static POINT PictureCentre(const CMorvexCheckBox& box)
    {
        const Gdiplus::RectF picture = box.GetLayoutParams().GetPicturePixels();
        return DrawnAt(box, picture.X + picture.Width / 2, picture.Y + picture.Height / 2);
    }

    // A pixel of a state image, as a rendered picture shows it.
    static COLORREF StatePixel(const CMorvexCheckBox& box, CheckBoxState state, int x, int y)
    {
        Gdiplus::Bitmap* pImage = box.GetStateImage(state);
        if (pImage == nullptr)
            return RGB(0, 0, 0);
        Gdiplus::Color color;
        pImage->GetPixel(x, y, &color);
        return ColorFromArgb(color.GetValue());
    }

    // The notifications of the check box, as the spy got them.
    std::vector<CSpyHostWnd::Logged> Clicks() const { return spy_->Of(WM_CTRL_BUTTON_CLICKED); }

    // A value of the check box's style copy by name; ApplyStyle shows it.
    static void SetStyleValue(CMorvexCheckBox& box, const char* name, const StyleValue& value)
    {
        CMOMVX_ControlStyle* pStyle = box.GetControlStyle();
        ASSERT_NE(pStyle, nullptr);
        const int nIndex = pStyle->GetRecordDef().IndexOf(name);
        ASSERT_GE(nIndex, 0) << name;
        pStyle->SetValue(nIndex, value);
    }
    static float StyleFloat(const CMorvexCheckBox& box, const char* name)
    {
        const CMOMVX_ControlStyle* pStyle = box.GetControlStyle();
        return pStyle->GetFloat(pStyle->GetRecordDef().IndexOf(name));
    }

    CSpyHostWnd* spy_ = nullptr;
};

}  // namespace testsupport
