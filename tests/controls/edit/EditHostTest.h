#pragma once
// The edit in the dashboard host on the headless display: made through the
// registries, driven by injected keys, characters and mouse, and watched by
// a host that logs the control messages reaching it. An application object
// runs the message walk, so the keys reach the edit's PreTranslateMessage
// as in the program.

#include "config/controls/CMOMVX_ControlStyle.h"
#include "controls/base/ControlMessages.h"
#include "controls/edit/CMorvexEdit.h"
#include "platform/afx/CWinApp.h"
#include "platform/user/Clipboard.h"
#include "platform/user/MessageQueue.h"
#include "tests/support/CSpyHostWnd.h"
#include "tests/support/ClipboardText.h"
#include "tests/support/ControlHostTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

inline constexpr int kEditTypeId = 13115;

// Caret and selection as one value, for tables.
struct EditSel {
    int start;
    int end;
    int caret;
    bool operator==(const EditSel&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const EditSel& s)
{
    return os << "[" << s.start << "," << s.end << ") caret " << s.caret;
}

class EditHostTest : public ControlHostTest {
protected:
    // At the style's design size (160 x 24).
    static constexpr RECT kEditRect{40, 40, 200, 64};

    void SetUp() override
    {
        ControlHostTest::SetUp();
        if (HasFatalFailure())
            return;
        user::ResetClipboard();
        auto spy = std::make_unique<CSpyHostWnd>();
        ASSERT_TRUE(spy->CreateHost(nullptr, kHostRect));
        spy_ = spy.get();
        host_ = std::move(spy);
        Pump();
    }
    void TearDown() override
    {
        ControlHostTest::TearDown();
        user::ResetClipboard();
    }

    CMorvexEdit* AddEdit(const RECT& rect = kEditRect, BOOL bSample = FALSE)
    {
        auto* pEdit = dynamic_cast<CMorvexEdit*>(Add(kEditTypeId, rect, bSample));
        EXPECT_NE(pEdit, nullptr);
        Pump();
        spy_->log.clear();
        return pEdit;
    }
    // A focused edit holding the text, caret at its end.
    CMorvexEdit* AddFocusedEdit(const char* text, const RECT& rect = kEditRect)
    {
        CMorvexEdit* pEdit = AddEdit(rect);
        if (pEdit == nullptr)
            return nullptr;
        pEdit->AssignText(text);
        pEdit->SetFocus();
        Pump();
        spy_->log.clear();
        return pEdit;
    }

    static EditSel Sel(const CMorvexEdit& edit)
    {
        const CMorvexEditModel& m = edit.GetModel();
        return EditSel{m.GetSelStart(), m.GetSelEnd(), m.GetCaret()};
    }
    static void Select(CMorvexEdit& edit, const EditSel& sel)
    {
        edit.GetModel().SetCaretAndSelection(sel.start, sel.end, sel.caret);
    }
    static std::string Text(const CMorvexEdit& edit) { return edit.GetText().GetString(); }

    // Host client x of a point in the left half of character i (i = length:
    // just right of the text), checked against the edit's own hit test.
    static POINT CharPoint(const CMorvexEdit& edit, int i)
    {
        const CEditLayoutParams& layout = edit.GetLayoutParams();
        const CMorvexEditModel& model = edit.GetModel();
        int nRel = 0;
        if (i < model.GetLength()) {
            const Gdiplus::RectF& rc = model.GetChar(i).m_rcPlaced;
            nRel = static_cast<int>(std::floor(rc.X + rc.Width / 2.0f - 0.01f));
        } else {
            const Gdiplus::RectF& rc = model.GetChar(i - 1).m_rcPlaced;
            nRel = static_cast<int>(std::ceil(rc.X + rc.Width)) + 2;
        }
        const int nWindowX = static_cast<int>(std::floor(layout.m_fOffsetX)) + nRel;
        EXPECT_EQ(model.HitTest(nWindowX), i) << "the point of character " << i;
        return POINT{layout.m_rcWindow.left + nWindowX, (layout.m_rcWindow.top + layout.m_rcWindow.bottom) / 2};
    }
    POINT ScreenOf(POINT client) const { return Screen(host_->GetSafeHwnd(), client); }

    std::vector<CSpyHostWnd::Logged> Changes() const { return spy_->Of(WM_CTRL_EDIT_CHANGED); }
    std::vector<CSpyHostWnd::Logged> Returns() const { return spy_->Of(WM_CTRL_EDIT_RETURN); }

    // A value of the edit's style copy by name; ApplyStyle shows it.
    static void SetStyleValue(CMorvexEdit& edit, const char* name, const StyleValue& value)
    {
        CMOMVX_ControlStyle* pStyle = edit.GetControlStyle();
        ASSERT_NE(pStyle, nullptr);
        const int nIndex = pStyle->GetRecordDef().IndexOf(name);
        ASSERT_GE(nIndex, 0) << name;
        pStyle->SetValue(nIndex, value);
    }

    CWinApp app_{"EditHostTest"};
    CSpyHostWnd* spy_ = nullptr;
};

}  // namespace testsupport
