#pragma once
// A real list-only combo box on a shown window of the headless display, for
// the tests of the list fillers, and readers of what the box holds.

#include "platform/afx/CComboBox.h"
#include "platform/base/CString.h"
#include "platform/display/CHeadlessDisplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testsupport {

template <class Combo = CComboBox>
class ComboTestWindow {
public:
    static constexpr UINT kComboId = 401;

    ComboTestWindow()
    {
        EXPECT_NE(GetHeadlessDisplay(), nullptr);
        EXPECT_TRUE(form.CreateEx(0, nullptr, "Combo form", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
        EXPECT_TRUE(combo.Create(DWORD{WS_CHILD | WS_VISIBLE | WS_VSCROLL} | CBS_DROPDOWNLIST, CRect(10, 10, 200, 150),
                                 &form, kComboId));
    }
    ~ComboTestWindow()
    {
        if (combo.GetSafeHwnd() != nullptr)
            combo.DestroyWindow();
        if (form.GetSafeHwnd() != nullptr)
            form.DestroyWindow();
        AfxDeleteTempMaps();
    }
    ComboTestWindow(const ComboTestWindow&) = delete;
    ComboTestWindow& operator=(const ComboTestWindow&) = delete;

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (int i = 0; i < combo.GetCount(); ++i) {
            CString text;
            combo.GetLBText(i, text);
            texts.emplace_back(static_cast<LPCTSTR>(text));
        }
        return texts;
    }
    std::vector<DWORD_PTR> Data() const
    {
        std::vector<DWORD_PTR> data;
        for (int i = 0; i < combo.GetCount(); ++i)
            data.push_back(combo.GetItemData(i));
        return data;
    }
    // The text of the selection; empty without one.
    std::string Selected() const
    {
        const int nSel = combo.GetCurSel();
        if (nSel < 0)
            return std::string();
        CString text;
        combo.GetLBText(nSel, text);
        return static_cast<LPCTSTR>(text);
    }

    CWnd form;
    Combo combo;
};

}  // namespace testsupport
