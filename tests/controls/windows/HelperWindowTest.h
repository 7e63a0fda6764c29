#pragma once
// The fixture of the window-helper tests: an application object (its
// message walk runs the helpers' PreTranslateMessage, as in the program)
// and a shown, active framework parent that paints an optional picture,
// keeps the commands and mouse moves it gets and may answer its statics'
// colour requests itself.

#include "platform/afx/CWinApp.h"
#include "platform/afx/CWnd.h"
#include "tests/support/HeadlessAfxTest.h"
#include "tests/support/PngPixels.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class CHelperParent : public CWnd {
public:
    struct Command {
        int id;
        UINT code;
    };

    // Paints the client area; the button face without one.
    std::function<void(CDC& dc, const CRect& client)> picture;
    // Answered for WM_CTLCOLORSTATIC when set and the static has no answer
    // of its own.
    HBRUSH staticBrush = nullptr;
    std::vector<Command> commands;
    std::vector<std::pair<WPARAM, LPARAM>> mouseMoves;

    int CountCommands(int id, UINT code) const
    {
        int n = 0;
        for (const Command& c : commands)
            n += (c.id == id && c.code == code) ? 1 : 0;
        return n;
    }
    // The WM_MOUSEMOVE (0, 0) the helpers send.
    int Nudges() const
    {
        int n = 0;
        for (const auto& m : mouseMoves)
            n += (m.first == 0 && m.second == 0) ? 1 : 0;
        return n;
    }

protected:
    // Commands and control notifications that reach the parent's own map
    // (a control's reflected handler may keep them).
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnMouseMoveMessage(WPARAM wParam, LPARAM lParam);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()
};

class HelperWindowTest : public HeadlessAfxTest {
protected:
    void SetUp() override
    {
        HeadlessAfxTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(parent_.CreateEx(0, nullptr, "helpers", WS_POPUP | WS_VISIBLE, CRect(100, 100, 500, 400), nullptr,
                                     0));
        parent_.SetActiveWindow();
        Pump();
    }

    static POINT Centre(const CWnd& w)
    {
        CRect r;
        w.GetWindowRect(&r);
        return r.CenterPoint();
    }
    // A point of a window's client area in screen coordinates.
    static POINT At(const CWnd& w, int x, int y)
    {
        CPoint p(x, y);
        w.ClientToScreen(&p);
        return p;
    }
    // A child's rectangle in the parent's client (surface) coordinates.
    RECT InParent(const CWnd& child) const
    {
        CRect r;
        child.GetWindowRect(&r);
        parent_.ScreenToClient(&r);
        return r;
    }
    // The parent's surface as a PNG (kept when the test fails).
    std::string Shot(const std::string& folder, const char* file)
    {
        const std::string path = ScreenshotPathKeptOnFailure(folder, file);
        EXPECT_TRUE(display_->Screenshot(parent_.m_hWnd, path.c_str()));
        return path;
    }

    CWinApp app_{"HelperWindowTest"};
    CHelperParent parent_;
};

}  // namespace testsupport
