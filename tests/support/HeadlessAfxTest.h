#pragma once
// HeadlessControlsTest for the framework wrappers: the temporary CWnd
// objects the wrappers handed out go too, once the windows are gone.

#include "platform/afx/CWnd.h"
#include "tests/support/HeadlessControlsTest.h"

namespace testsupport {

class HeadlessAfxTest : public HeadlessControlsTest {
protected:
    void TearDown() override
    {
        HeadlessControlsTest::TearDown();
        AfxDeleteTempMaps();
    }

    // A shown top-level window of a plain class for the controls to live in.
    static HWND CreatePlainParent(RECT r)
    {
        static const bool registered = [] {
            WNDCLASS wc{};
            wc.lpfnWndProc = &DefWindowProc;
            wc.lpszClassName = "HeadlessAfxTestParent";
            return RegisterClass(&wc) != 0;
        }();
        (void)registered;
        return CreateWindowEx(0, "HeadlessAfxTestParent", "parent", WS_POPUP | WS_VISIBLE, r.left, r.top,
                              r.right - r.left, r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
    }
};

}  // namespace testsupport
