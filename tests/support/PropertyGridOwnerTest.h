#pragma once
// A real property grid on a recording parent, filled from a test owner's
// property objects. The parent does what the window that receives the
// grid's change notification does: it reads the edited row back into its
// property and marks the owner modified.

#include "model/CMORuntimeClasses.h"
#include "config/properties/CMOMVX_Property.h"
#include "config/properties/PropertyGridValueRows.h"
#include "platform/afx/CMFCPropertyGridCtrl.h"
#include "platform/afx/CMFCPropertyGridProperty.h"
#include "tests/support/HeadlessAfxTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace testsupport {

template <class Owner>
class PropertyGridOwnerTest : public RecordingParentTest {
protected:
    // The grid's id, its size, and the folder its screenshots go to.
    PropertyGridOwnerTest(int nGridId, int cx, int cy, const char* lpszShotFolder)
        : m_nGridId(nGridId), m_cx(cx), m_cy(cy), m_shotFolder(lpszShotFolder)
    {
    }

    void SetUp() override
    {
        RecordingParentTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(g_pMORuntimeClasses, &registry_);
        CMorvexObj::SetPropertyAccess(&GetPropertyFieldAccess());
        CMorvexObj::SetPropertyGridAccess(&GetRealPropertyGridAccess());
        parent_->hook = [this](UINT message, WPARAM wParam, LPARAM lParam, bool&) -> LRESULT {
            if (message != AFX_WM_PROPERTYCHANGED)
                return 0;
            EXPECT_EQ(static_cast<int>(wParam), m_nGridId);
            auto* pItem = reinterpret_cast<CMFCPropertyGridProperty*>(lParam);
            auto* pProperty = reinterpret_cast<CMOMVX_Property*>(pItem->GetData());
            ++changes_;
            if (pProperty != nullptr && pProperty->GetOwner() != nullptr) {
                pProperty->ValueFromGrid(0);
                pProperty->GetOwner()->SetModified(TRUE, FALSE, FALSE);
            }
            return 0;
        };
        previousHook_ = user::GetPreTranslateHook();
        // The grid takes Enter from its editor in PreTranslateMessage.
        user::SetPreTranslateHook([](MSG* pMsg) { return CWnd::WalkPreTranslateTree(nullptr, pMsg) != FALSE; });
        grid_ = std::make_unique<CMFCPropertyGridCtrl>();
        ASSERT_TRUE(grid_->Create(WS_VISIBLE | WS_BORDER, RECT{0, 0, m_cx, m_cy}, CWnd::FromHandle(parent_->hwnd),
                                  static_cast<UINT>(m_nGridId)));
        owner_.CreateProperties(0);
    }
    void TearDown() override
    {
        grid_.reset();
        user::SetPreTranslateHook(previousHook_);
        RecordingParentTest::TearDown();
    }

    void Fill()
    {
        owner_.FillPropertyValues(grid_.get(), 0xFF, TRUE);
        Pump();
    }
    // Opens the row's editor, types the text and commits it with Enter.
    void EditRow(CMFCPropertyGridProperty* pItem, const char* text)
    {
        grid_->SetFocus();
        grid_->SetCurSel(pItem);
        Pump();
        Key(VK_F2);
        ASSERT_TRUE(pItem->IsInPlaceEditing());
        ASSERT_NE(pItem->GetInPlaceWnd(), nullptr);
        pItem->GetInPlaceWnd()->SetWindowText(text);
        Key(VK_RETURN);
        ASSERT_FALSE(pItem->IsInPlaceEditing());
    }
    // Kept for a failed test, or when asked for.
    std::string Shot(const char* file) { return ScreenshotPathKeptOnFailure(m_shotFolder, file); }

    CMORuntimeClasses registry_;
    Owner owner_;
    std::unique_ptr<CMFCPropertyGridCtrl> grid_;
    user::PreTranslateHook previousHook_;
    int changes_ = 0;

private:
    int m_nGridId;
    int m_cx;
    int m_cy;
    std::string m_shotFolder;
};

}  // namespace testsupport
