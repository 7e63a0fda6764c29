#pragma once
// The combo box and its list in the dashboard host on the headless
// display: made through the registries, driven by injected pointer and
// key input, and watched by a host that logs the control messages that
// reach it.

#include "config/controls/CMOMVX_ControlStyle.h"
#include "controls/base/ControlMessages.h"
#include "controls/combo/CComboListItem.h"
#include "controls/combo/CMorvexComboBox.h"
#include "controls/combo/CMorvexComboList.h"
#include "controls/scrollbar/CMorvexScrollbar.h"
#include "platform/display/CHeadlessDisplay.h"
#include "tests/controls/coloredit/ColorEditHostTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// The colour edit's host fixture gives the spy host, the program's
// PreTranslateMessage walk and clicks that are never double clicks.
class ComboHostTest : public ColorEditHostTest {
protected:
    // A combo box at the rectangle (host client coordinates) holding the
    // texts as items of the values 0, 1, 2...
    CMorvexComboBox* AddCombo(const RECT& rect, std::initializer_list<const char*> texts = {})
    {
        auto* pCombo = dynamic_cast<CMorvexComboBox*>(Add(CMorvexComboBox::kTypeId, rect));
        EXPECT_NE(pCombo, nullptr);
        if (pCombo == nullptr)
            return nullptr;
        int nValue = 0;
        for (const char* pszText : texts)
            pCombo->AddItem(pszText, nullptr, nValue++);
        Pump();
        spy_->log.clear();
        return pCombo;
    }
    // n items "Item 0", "Item 1"...
    static void Fill(CMorvexComboBox& combo, int n)
    {
        for (int i = 0; i < n; ++i)
            combo.AddItem(("Item " + std::to_string(i)).c_str(), nullptr, i);
    }

    void Key(int vk)
    {
        CHeadlessDisplay::PressKey(vk);
        Pump();
    }
    static POINT BoxCentre(const CMorvexComboBox& combo)
    {
        const CComboBoxLayoutParams& layout = combo.GetLayoutParams();
        return POINT{layout.m_nDrawLeft + layout.m_nDrawWidth / 2, layout.m_nDrawTop + layout.m_nDrawHeight / 2};
    }
    // The middle of the list's item, host client coordinates.
    static POINT ItemCentre(const CMorvexComboList& list, int nIndex)
    {
        const CComboListLayoutParams& layout = list.GetLayoutParams();
        const Gdiplus::RectF& rc = list.GetItem(nIndex)->m_rcItem;
        return POINT{layout.m_nDrawLeft + static_cast<LONG>(std::floor(rc.X + rc.Width / 2)),
                     layout.m_nDrawTop + static_cast<LONG>(std::floor(rc.Y + rc.Height / 2))};
    }
    // Opens the combo box with a click on it.
    void Open(CMorvexComboBox& combo)
    {
        ClickAt(BoxCentre(combo));
        ASSERT_TRUE(combo.IsOpen());
    }

    std::vector<CSpyHostWnd::Logged> Selections() const { return spy_->Of(WM_CTRL_ITEM_SELECTED); }

    // Changes a value of the control's own style copy and applies it.
    template <class T>
    static void SetStyleValue(CMorvexControl& control, const char* pszName, T value)
    {
        CMOMVX_ControlStyle* pStyle = control.GetControlStyle();
        ASSERT_NE(pStyle, nullptr);
        const int nIndex = pStyle->GetRecordDef().IndexOf(pszName);
        ASSERT_GE(nIndex, 0) << pszName;
        pStyle->SetValue(nIndex, StyleValue(value));
        control.ApplyStyle();
    }

};

}  // namespace testsupport
