/*
 * Ties window objects to native windows and checks what each side receives: message maps with
 * their fallback to base maps, notifications reflected to controls, subclassing, the permanent and
 * temporary handle maps, walks over descendants, and command routing. Handlers append short
 * strings to one shared log, and most cases compare it with an exact sequence, so order counts as
 * much as content. The log is emptied before each case, and within a case where earlier entries
 * would mix with the next step. Raw windows with a plain procedure stand beside the framework's to
 * show what gets past the objects.
 */
#include "platform/afx/CWnd.h"

#include "platform/user/Input.h"
#include "platform/user/InputInjection.h"
#include "platform/user/Mdi.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"
#include "platform/user/controls/CommonControlCodes.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_log;

void Log(const std::string& entry)
{
    g_log.push_back(entry);
}

// A plain window class that logs WM_USER-range messages and answers
// WM_GETDLGCODE like a button, so tests can stand raw controls beside CWnds.
LRESULT RawProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Logs the distance from WM_USER, so WM_USER + 8 reads "raw 8". Only the first hundred are
    // logged, and every message but WM_GETDLGCODE still goes on to the default procedure.
    if (message >= WM_USER && message < WM_USER + 100)
        Log("raw " + std::to_string(message - WM_USER));
    if (message == WM_IDLEUPDATECMDUI)
        Log("raw idle");
    if (message == BM_SETCHECK)
        Log("check " + std::to_string(wParam));
    // The id decides the kind of control: 500 and above pose as buttons and lower ids do not.
    // UpdateDialogControls greys only buttons that lack a handler.
    if (message == WM_GETDLGCODE)
        return GetDlgCtrlID(hwnd) >= 500 ? LRESULT{DLGC_BUTTON} : LRESULT{0};
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// With a parent this makes a visible child carrying the id; without one, a hidden popup. For a
// popup the id's slot holds a menu handle, so callers pass 0 there.
HWND MakeRaw(HWND parent, int id, DWORD style = 0)
{
    // A static initialiser runs once, which matters because registering the same class name a
    // second time would fail.
    static const bool registered = [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = &RawProc;
        wc.lpszClassName = "CWndTestRaw";
        return RegisterClass(&wc) != 0;
    }();
    (void)registered;
    return CreateWindowEx(0, "CWndTestRaw", "", (parent != nullptr ? WS_CHILD | WS_VISIBLE : WS_POPUP) | style,
                          0, 0, 50, 20, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr,
                          nullptr);
}

// The system hands out this number at run time, so it cannot be a constant like the WM_USER ones.
// The map entry and the test both go through this variable.
const UINT g_registered = RegisterWindowMessage("CWndTest.Registered");

class CBaseWnd : public CWnd {
public:
    int createCount = 0;
    bool refuseCreate = false;
    int postNcDestroyCount = 0;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs)
    {
        ++createCount;
        // A result of -1 from WM_CREATE cancels the creation. The count is raised first, so a
        // refused attempt is counted too.
        return refuseCreate ? -1 : CWnd::OnCreate(cs);
    }
    afx_msg void OnSize(UINT, int cx, int cy) { Log("base size " + std::to_string(cx) + "x" + std::to_string(cy)); }
    afx_msg LRESULT OnUser1(WPARAM w, LPARAM) { Log("base user1 " + std::to_string(w)); return 11; }
    afx_msg LRESULT OnUser2(WPARAM, LPARAM) { Log("base user2"); return 12; }
    afx_msg LRESULT OnRegistered(WPARAM w, LPARAM) { Log("registered " + std::to_string(w)); return 99; }
    afx_msg void OnGo() { Log("base go"); }
    afx_msg void OnRange(UINT id) { Log("range " + std::to_string(id)); }
    // Counts the last call a window object gets and does not delete the object, as these live on
    // the stack.
    void PostNcDestroy() override { ++postNcDestroyCount; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_MESSAGE(WM_USER + 1, &CBaseWnd::OnUser1)
    ON_MESSAGE(WM_USER + 2, &CBaseWnd::OnUser2)
    ON_REGISTERED_MESSAGE(g_registered, &CBaseWnd::OnRegistered)
    ON_COMMAND(100, &CBaseWnd::OnGo)
    ON_COMMAND_RANGE(200, 210, &CBaseWnd::OnRange)
END_MESSAGE_MAP()

class CDerivedWnd : public CBaseWnd {
protected:
    // Returns 21 where the base handler returns 11, so the result alone tells which of the two
    // ran.
    afx_msg LRESULT OnUser1(WPARAM w, LPARAM) { Log("derived user1 " + std::to_string(w)); return 21; }
    // What is stored through the result pointer becomes the return value of the WM_NOTIFY message.
    afx_msg void OnNotifyClick(NMHDR* hdr, LRESULT* result)
    {
        Log("notify " + std::to_string(hdr->idFrom));
        *result = 7;
    }
    // Also asked before a menu or accelerator command is run, not just when the command's look is
    // updated.
    afx_msg void OnUpdateGo(CCmdUI* ui) { ui->Enable(enableGo); }

public:
    bool enableGo = true;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedWnd, CBaseWnd)
    ON_MESSAGE(WM_USER + 1, &CDerivedWnd::OnUser1)
    ON_NOTIFY(static_cast<UINT>(-2), 300, &CDerivedWnd::OnNotifyClick)
    ON_UPDATE_COMMAND_UI(100, &CDerivedWnd::OnUpdateGo)
END_MESSAGE_MAP()

class CWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_log.clear();
        user::ResetInputState();
    }
    void TearDown() override
    {
        // Covers windows that a case left alive, raw ones included, since no object destroys
        // those.
        user::DestroyAllWindows();
        AfxDeleteTempMaps();
    }
};

TEST_F(CWndTest, DerivedMapOverridesAndFallsBackToItsBase)
{
    CDerivedWnd wnd;
    // A null class name picks the framework's own class. The popup has no border, so its client
    // area is the full 100x50 seen in the log.
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "map", WS_POPUP, 0, 0, 100, 50, nullptr, nullptr));
    EXPECT_EQ(wnd.createCount, 1);
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
    EXPECT_EQ(g_log, (std::vector<std::string>{"base size 100x50"}));   // creation's WM_SIZE
    g_log.clear();

    EXPECT_EQ(wnd.SendMessage(WM_USER + 1, 5), 21);
    EXPECT_EQ(wnd.SendMessage(WM_USER + 2), 12);
    EXPECT_EQ(wnd.SendMessage(g_registered, 3), 99);
    wnd.MoveWindow(0, 0, 120, 60);
    // Unmapped messages reach the default procedure.
    wnd.SetWindowText("new title");
    CString text;
    wnd.GetWindowText(text);
    EXPECT_EQ(std::string(text.GetString()), "new title");

    // Commands: a single id, a range, and a notification with its result.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(100, 0), 0);
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(205, 0), 0);
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(211, 0), 0);   // outside the range
    HWND raw = MakeRaw(wnd.m_hWnd, 300);
    NMHDR hdr{raw, 300, static_cast<UINT>(-2)};
    EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, 300, reinterpret_cast<LPARAM>(&hdr)), 7);
    // No entry covers 301, so nothing is logged and the answer is the default 0.
    hdr.idFrom = 301;
    EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, 301, reinterpret_cast<LPARAM>(&hdr)), 0);

    // A disabled command does not run from a menu or accelerator.
    wnd.enableGo = false;
    // The 1 in the high word marks an accelerator. The update handler disables the command, so the
    // log holds "base go" once, from the earlier send.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(100, 1), 0);

    const std::vector<std::string> expected = {"derived user1 5", "base user2", "registered 3", "base size 120x60",
                                               "base go", "range 205", "notify 300"};
    EXPECT_EQ(g_log, expected);

    wnd.DestroyWindow();
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    // The handle is cleared and PostNcDestroy runs once; the object itself lives on and can still
    // be asked.
    EXPECT_EQ(wnd.postNcDestroyCount, 1);
}

TEST_F(CWndTest, RefusedCreationFailsAndCleansUp)
{
    CBaseWnd wnd;
    wnd.refuseCreate = true;
    const int before = user::LiveWindowCount();
    EXPECT_FALSE(wnd.CreateEx(0, nullptr, "refused", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(wnd.createCount, 1);
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    // A refused window is still destroyed in the normal way, so the object gets its final call and
    // the window count returns to its former value.
    EXPECT_EQ(wnd.postNcDestroyCount, 1);
    EXPECT_EQ(user::LiveWindowCount(), before);
}

// A control wrapper that handles its own notifications.
class CReflectingCtl : public CWnd {
public:
    BOOL passClickOn = FALSE;
    HBRUSH brush = nullptr;

protected:
    afx_msg BOOL OnReflectedClick()
    {
        Log("ctl clicked");
        // The result says whether the click was dealt with: TRUE keeps it from the parent, FALSE
        // passes it on.
        return !passClickOn;
    }
    afx_msg void OnReflectedNotify(NMHDR*, LRESULT* result)
    {
        Log("ctl notify");
        *result = 42;
    }
    afx_msg HBRUSH CtlColor(CDC*, UINT nCtlColor)
    {
        Log("ctl color " + std::to_string(nCtlColor));
        // A null brush counts as no answer, and the parent then supplies the default.
        return brush;
    }
    afx_msg void DrawItem(LPDRAWITEMSTRUCT dis) { Log("ctl draw " + std::to_string(dis->itemState)); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingCtl, CWnd)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, &CReflectingCtl::OnReflectedClick)
    ON_NOTIFY_REFLECT(static_cast<UINT>(-2), &CReflectingCtl::OnReflectedNotify)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

class CParentWnd : public CWnd {
public:
    HBRUSH parentBrush = nullptr;
    BOOL eatEscape = TRUE;

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN) {
            Log("parent pre " + std::to_string(pMsg->wParam));
            // TRUE consumes the key before it is dispatched, so the focused child does not see it.
            // Every key is logged first, whether it is eaten or not.
            return eatEscape && pMsg->wParam == VK_ESCAPE;
        }
        return FALSE;
    }

protected:
    afx_msg void OnClicked() { Log("parent clicked"); }
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
    {
        // The base call offers the question to the control, which is why "ctl color" comes before
        // "parent color" in the log.
        HBRUSH reflected = CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
        Log("parent color");
        return parentBrush != nullptr ? parentBrush : reflected;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CParentWnd, CWnd)
    ON_BN_CLICKED(400, &CParentWnd::OnClicked)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

TEST_F(CWndTest, NotificationsAreOfferedToTheControlFirst)
{
    CParentWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
    CReflectingCtl ctl;
    // The object takes over an existing raw window. From here the control's messages pass through
    // its map first.
    ASSERT_TRUE(ctl.SubclassWindow(MakeRaw(parent.m_hWnd, 400)));

    // The control takes its click; when it declines, the parent gets it.
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(400, BN_CLICKED), reinterpret_cast<LPARAM>(ctl.m_hWnd));
    // The handler now returns FALSE, so the second click is logged by the control and then by the
    // parent.
    ctl.passClickOn = TRUE;
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(400, BN_CLICKED), reinterpret_cast<LPARAM>(ctl.m_hWnd));
    EXPECT_EQ(g_log, (std::vector<std::string>{"ctl clicked", "ctl clicked", "parent clicked"}));

    g_log.clear();
    NMHDR hdr{ctl.m_hWnd, 400, static_cast<UINT>(-2)};
    // 42 is the result the control wrote, carried back through the parent's WM_NOTIFY.
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 400, reinterpret_cast<LPARAM>(&hdr)), 42);

    // Colours: the control's brush wins; a null one leaves the default.
    CBrush own;
    own.CreateSolidBrush(RGB(1, 2, 3));
    // Only the handle is lent to ctl. The brush belongs to own, which has to outlive its use.
    ctl.brush = static_cast<HBRUSH>(own.m_hObject);
    HDC hdc = GetDC(ctl.m_hWnd);
    EXPECT_EQ(parent.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(ctl.m_hWnd)),
              reinterpret_cast<LRESULT>(ctl.brush));
    ctl.brush = nullptr;
    const LRESULT fallback =
        parent.SendMessage(WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(ctl.m_hWnd));
    // Without a brush from the control the answer is some other brush, but not null and not the
    // one used before.
    EXPECT_NE(fallback, 0);
    EXPECT_NE(fallback, reinterpret_cast<LRESULT>(static_cast<HBRUSH>(own.m_hObject)));
    ReleaseDC(ctl.m_hWnd, hdc);

    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = 400;
    dis.itemState = ODS_SELECTED | ODS_FOCUS;
    // The parent finds the control to reflect to through this handle.
    dis.hwndItem = ctl.m_hWnd;
    parent.SendMessage(WM_DRAWITEM, 400, reinterpret_cast<LPARAM>(&dis));

    // The colour numbers are CTLCOLOR_STATIC, 6, and CTLCOLOR_BTN, 3, in the order in which the
    // two messages were sent.
    const std::vector<std::string> expected = {"ctl notify",  "ctl color 6", "parent color", "ctl color 3",
                                               "parent color", "ctl draw " + std::to_string(ODS_SELECTED | ODS_FOCUS)};
    EXPECT_EQ(g_log, expected);
}

class CKeyChild : public CWnd {
protected:
    afx_msg void OnKeyDown(UINT nChar, UINT, UINT) { Log("child key " + std::to_string(nChar)); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CKeyChild, CWnd)
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

TEST_F(CWndTest, ParentPreTranslatesKeysBeforeTheFocusedChild)
{
    // The hook serves the whole process, so the former one is kept and put back before the checks.
    const user::PreTranslateHook saved = user::GetPreTranslateHook();
    // A null stop window lets the walk go from the focused window all the way up to the topmost
    // parent.
    user::SetPreTranslateHook([](MSG* pMsg) { return CWnd::WalkPreTranslateTree(nullptr, pMsg) != FALSE; });

    CParentWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
    CKeyChild child;
    ASSERT_TRUE(child.Create(nullptr, "child", WS_VISIBLE, CRect(10, 10, 60, 30), &parent, 1));
    child.SetFocus();
    // Clears away what showing and focusing left in the queue before the keys are injected.
    user::PumpMessagesUntilIdle();

    for (int vk : {int{VK_ESCAPE}, int{'A'}}) {
        user::InjectKey(vk, true);
        user::InjectKey(vk, false);
    }
    user::PumpMessagesUntilIdle();
    user::SetPreTranslateHook(saved);

    // Escape ends at the parent, while 'A' passes its filter and reaches the child. Key releases
    // leave no entry, as both windows log only WM_KEYDOWN.
    const std::vector<std::string> expected = {"parent pre " + std::to_string(VK_ESCAPE),
                                               "parent pre " + std::to_string('A'),
                                               "child key " + std::to_string('A')};
    EXPECT_EQ(g_log, expected);
}

class CSubclasser : public CWnd {
public:
    int preSubclassCount = 0;

protected:
    void PreSubclassWindow() override { ++preSubclassCount; }
    afx_msg LRESULT OnFive(WPARAM, LPARAM) { Log("wrapper 5"); return 5; }
    afx_msg LRESULT OnSix(WPARAM, LPARAM)
    {
        Log("wrapper 6");
        // Hands the message being handled to the procedure the window had before, so "raw 6"
        // follows "wrapper 6". OnFive makes no such call, so the raw window gets no message 5.
        return Default();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSubclasser, CWnd)
    ON_MESSAGE(WM_USER + 5, &CSubclasser::OnFive)
    ON_MESSAGE(WM_USER + 6, &CSubclasser::OnSix)
END_MESSAGE_MAP()

TEST_F(CWndTest, SubclassedControlGetsItsMessagesFirst)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
    HWND raw = MakeRaw(parent.m_hWnd, 77);
    CSubclasser sub;
    // Finds the child by its id and subclasses it, which calls PreSubclassWindow once.
    ASSERT_TRUE(sub.SubclassDlgItem(77, &parent));
    EXPECT_EQ(sub.preSubclassCount, 1);
    EXPECT_EQ(sub.m_hWnd, raw);
    EXPECT_FALSE(CSubclasser().SubclassWindow(raw));   // one permanent CWnd per window

    EXPECT_EQ(SendMessage(raw, WM_USER + 5, 0, 0), 5);
    SendMessage(raw, WM_USER + 6, 0, 0);   // passed on to the old procedure
    SendMessage(raw, WM_USER + 7, 0, 0);   // unmapped: straight to the old procedure
    EXPECT_EQ(g_log, (std::vector<std::string>{"wrapper 5", "wrapper 6", "raw 6", "raw 7"}));

    g_log.clear();
    // Restores the old procedure and drops the map entry. The same message 5 that the wrapper
    // answered before now reaches the raw window.
    EXPECT_EQ(sub.UnsubclassWindow(), raw);
    EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
    SendMessage(raw, WM_USER + 5, 0, 0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"raw 5"}));
}

TEST_F(CWndTest, FromHandleGivesTemporaryAndPermanentWrappers)
{
    HWND raw = MakeRaw(nullptr, 0);
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
    // A wrapper made on demand for a window with no object. The map keeps it, so asking again
    // gives the same pointer.
    CWnd* temp = CWnd::FromHandle(raw);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->m_hWnd, raw);
    EXPECT_EQ(CWnd::FromHandle(raw), temp);
    // This deletes the temporary wrappers, so temp must not be used from here on.
    AfxDeleteTempMaps();
    EXPECT_TRUE(IsWindow(raw));   // the wrapper went, not the window

    CWnd permanent;
    // Attaching enters the object in the permanent map, and FromHandle then gives it in preference
    // to a new temporary one.
    ASSERT_TRUE(permanent.Attach(raw));
    EXPECT_EQ(CWnd::FromHandle(raw), &permanent);
    EXPECT_EQ(CWnd::FromHandlePermanent(raw), &permanent);
    EXPECT_EQ(permanent.Detach(), raw);
    EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);

    // A framework window leaves the map when it dies.
    auto* owned = new CWnd;
    ASSERT_TRUE(owned->CreateEx(0, nullptr, "owned", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    HWND hOwned = owned->m_hWnd;
    // Destroyed through its handle and not through the object, which must notice all the same. The
    // handle was copied first because m_hWnd is cleared on the way.
    DestroyWindow(hOwned);
    EXPECT_EQ(owned->m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hOwned), nullptr);
    // A plain CWnd does not delete itself when its window dies, so the heap object is still the
    // test's to free.
    delete owned;
    // A null wrapper's handle, asked without a call through the null pointer.
    EXPECT_EQ(AfxSafeHwnd(CWnd::FromHandle(nullptr)), nullptr);
}

// Wrapper classes of their own, as the control wrappers are.
class CPlainWrapper : public CWnd {};
// One step below CScrollBar, to show that an object of a derived class answers a request for its
// base.
class CDerivedBar : public CScrollBar {};

TEST_F(CWndTest, FromHandleAsHandsOutAnObjectOfTheClassAskedFor)
{
    HWND raw = MakeRaw(nullptr, 0);
    EXPECT_EQ(CWnd::FromHandleAs<CScrollBar>(nullptr), nullptr);

    // Without an own object: a temporary of the class, kept for the next
    // ask. It replaces a plain temporary, which stays usable until the
    // temporary maps go.
    CWnd* plain = CWnd::FromHandle(raw);
    CScrollBar* bar = CWnd::FromHandleAs<CScrollBar>(raw);
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(static_cast<CWnd*>(bar), plain);
    EXPECT_EQ(bar->m_hWnd, raw);
    // The replaced wrapper still holds its handle, so a pointer taken earlier keeps working until
    // the maps are cleared.
    EXPECT_EQ(plain->m_hWnd, raw);
    EXPECT_EQ(CWnd::FromHandleAs<CScrollBar>(raw), bar);
    EXPECT_EQ(CWnd::FromHandle(raw), bar);
    AfxDeleteTempMaps();
    EXPECT_TRUE(IsWindow(raw));

    // The window's own object when it is of the class or derived from it,
    // else a temporary beside it; FromHandle still gives the own object.
    CDerivedBar own;
    ASSERT_TRUE(own.Attach(raw));
    EXPECT_EQ(CWnd::FromHandleAs<CScrollBar>(raw), &own);
    // own is a CDerivedBar and no CPlainWrapper, so it cannot be handed out here. The temporary
    // made for this class is kept and given again on the next ask.
    CPlainWrapper* other = CWnd::FromHandleAs<CPlainWrapper>(raw);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->m_hWnd, raw);
    EXPECT_EQ(CWnd::FromHandleAs<CPlainWrapper>(raw), other);
    EXPECT_EQ(CWnd::FromHandle(raw), &own);
    // The window is released from the object first, so it outlives the association and is
    // destroyed by its handle below.
    EXPECT_EQ(own.Detach(), raw);
    AfxDeleteTempMaps();
    EXPECT_TRUE(IsWindow(raw));
    DestroyWindow(raw);
}

class CCounting : public CWnd {
public:
    int count = 0;

protected:
    afx_msg LRESULT OnPing(WPARAM, LPARAM) { ++count; return 0; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCounting, CWnd)
    ON_MESSAGE(WM_USER + 8, &CCounting::OnPing)
END_MESSAGE_MAP()

TEST_F(CWndTest, SendMessageToDescendants)
{
    CWnd top;
    ASSERT_TRUE(top.CreateEx(0, nullptr, "top", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
    CCounting child;
    CCounting grandchild;
    ASSERT_TRUE(child.Create(nullptr, "", 0, CRect(0, 0, 50, 50), &top, 1));
    ASSERT_TRUE(grandchild.Create(nullptr, "", 0, CRect(0, 0, 10, 10), &child, 2));
    // A window without an object, beside the framework's two. Whether it logs shows what the last
    // argument of the walk does.
    MakeRaw(top.m_hWnd, 3);

    // The first flag asks for all levels, and the second, being FALSE, lets windows without an
    // object receive the message too.
    top.SendMessageToDescendants(WM_USER + 8, 0, 0, TRUE, FALSE);
    EXPECT_EQ(child.count, 1);
    EXPECT_EQ(grandchild.count, 1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"raw 8"}));

    g_log.clear();
    // Without the deep flag only direct children are reached: child goes to 2 and grandchild stays
    // at 1.
    top.SendMessageToDescendants(WM_USER + 8, 0, 0, FALSE, FALSE);
    EXPECT_EQ(child.count, 2);
    EXPECT_EQ(grandchild.count, 1);

    g_log.clear();
    top.SendMessageToDescendants(WM_USER + 8, 0, 0, TRUE, TRUE);   // only framework windows
    EXPECT_EQ(child.count, 3);
    EXPECT_EQ(grandchild.count, 2);
    EXPECT_TRUE(g_log.empty());
}

// Logs its name when the walk's message reaches it, then does what the
// case asks of it.
class CWalked : public CWnd {
public:
    std::string name;
    std::function<void()> onVisit;

protected:
    afx_msg LRESULT OnWalk(WPARAM, LPARAM)
    {
        // The name is logged before the callback runs, so a window that destroys itself is still
        // listed.
        Log(name);
        if (onVisit)
            onVisit();
        return 0;
    }
    // Answers a second message without calling onVisit, so a walk started inside a walk does not
    // set the callbacks off again.
    afx_msg LRESULT OnInnerWalk(WPARAM, LPARAM)
    {
        Log("inner " + name);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CWalked, CWnd)
    ON_MESSAGE(WM_USER + 9, &CWalked::OnWalk)
    ON_MESSAGE(WM_USER + 10, &CWalked::OnInnerWalk)
END_MESSAGE_MAP()

// The walk of the framework's windows: depth first, each level in z-order,
// through windows without an object of their own; a level's list is taken
// when the walk reaches it, so what a handler destroys is not called and
// what it creates under a window not yet walked into is.
TEST_F(CWndTest, SendMessageToDescendantsWalksTheTreeAsItIsWhenEachLevelIsReached)
{
    struct Tree {
        CWnd top;
        // Held by pointer, so a reference returned by Add stays good when later windows are added
        // during a walk.
        std::map<std::string, std::unique_ptr<CWalked>> walked;
        HWND raw = nullptr;
        CWalked rawObject;
        CWalked& Add(const std::string& name, HWND parent)
        {
            auto& w = walked[name];
            w = std::make_unique<CWalked>();
            w->name = name;
            // Uses EXPECT because an ASSERT returns without a value, and this function must return
            // a reference.
            EXPECT_TRUE(w->Create(nullptr, "", 0, CRect(0, 0, 10, 10), CWnd::FromHandle(parent), 1));
            return *w;
        }
        CWalked& operator[](const std::string& name) { return *walked.at(name); }
    };
    // top: a (a1, raw (ra)), b, c
    struct Case {
        const char* what;
        std::function<void(Tree&)> arrange;
        std::vector<std::string> expected;
    };
    // When a1 destroys a, the raw window and ra go with it, so the walk continues at b. A window
    // destroying itself has already been visited, so that case reads like the plain one.
    const std::vector<Case> cases = {
        {"as made", [](Tree&) {}, {"a", "a1", "ra", "b", "c"}},
        {"a destroys c", [](Tree& t) { t["a"].onVisit = [&t] { t["c"].DestroyWindow(); }; },
         {"a", "a1", "ra", "b"}},
        {"a1 destroys its parent a", [](Tree& t) { t["a1"].onVisit = [&t] { t["a"].DestroyWindow(); }; },
         {"a", "a1", "b", "c"}},
        {"b destroys itself", [](Tree& t) { t["b"].onVisit = [&t] { t["b"].DestroyWindow(); }; },
         {"a", "a1", "ra", "b", "c"}},
        {"a makes a child of its own and one of top",
         [](Tree& t) {
             t["a"].onVisit = [&t] {
                 // The children of a are listed after a's own handler has run, so this window is
                 // visited. The list of top's children was taken before that, so the other new
                 // window is not.
                 t.Add("new under a", t["a"].m_hWnd);
                 t.Add("new under top", t.top.m_hWnd);
             };
         },
         {"a", "a1", "ra", "new under a", "b", "c"}},
        {"a gives the raw window an object, a1 takes b's away",
         [](Tree& t) {
             t.rawObject.name = "raw";
             // The raw window gains an object before a's children are listed and so appears as
             // "raw". The window of b still exists, but it has lost its object by its turn and is
             // skipped.
             t["a"].onVisit = [&t] { EXPECT_TRUE(t.rawObject.SubclassWindow(t.raw)); };
             t["a1"].onVisit = [&t] { EXPECT_NE(t["b"].Detach(), nullptr); };
         },
         {"a", "a1", "raw", "ra", "c"}},
        {"a walks the tree with another message, over a thousand windows under b",
         [](Tree& t) {
             // These have no objects and log nothing; they only make the inner walk long. The
             // outer walk must still resume at a1 with its own list unchanged.
             for (int i = 0; i < 1000; ++i)
                 MakeRaw(t["b"].m_hWnd, 5);
             t["a"].onVisit = [&t] { t.top.SendMessageToDescendants(WM_USER + 10, 0, 0, TRUE, TRUE); };
         },
         {"a", "inner a", "inner a1", "inner ra", "inner b", "inner c", "a1", "ra", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tree t;
        ASSERT_TRUE(t.top.CreateEx(0, nullptr, "top", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
        // Siblings are visited in the order in which they are created here, and the expected lists
        // rely on that.
        t.Add("a", t.top.m_hWnd);
        t.Add("a1", t["a"].m_hWnd);
        t.raw = MakeRaw(t["a"].m_hWnd, 3);
        t.Add("ra", t.raw);
        t.Add("b", t.top.m_hWnd);
        t.Add("c", t.top.m_hWnd);
        c.arrange(t);
        g_log.clear();
        t.top.SendMessageToDescendants(WM_USER + 9, 0, 0, TRUE, TRUE);
        EXPECT_EQ(g_log, c.expected);
        // Takes the windows down while the objects in the Tree still exist.
        t.top.DestroyWindow();
    }
}

// The idle pass's message ends in CWnd::DefWindowProc when the procedure
// behind the window is a standard class's (they answer it 0 and do nothing
// else); any other procedure still gets it.
TEST_F(CWndTest, TheIdleUpdateMessageStillReachesEveryProcedureButTheStandardClasses)
{
    CWnd top;
    ASSERT_TRUE(top.CreateEx(0, nullptr, "top", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    for (const char* pszClass : {"BUTTON", "EDIT", "STATIC", "ListBox", "ComboBox", "ScrollBar", WC_TREEVIEW, WC_LISTVIEW,
                                 WC_TABCONTROL, WC_HEADER, PROGRESS_CLASS, TRACKBAR_CLASS, UPDOWN_CLASS,
                                 DATETIMEPICK_CLASS, MONTHCAL_CLASS, MDICLIENT_CLASS}) {
        SCOPED_TRACE(pszClass);
        HWND hWnd = CreateWindowEx(0, pszClass, "text", WS_CHILD | WS_VISIBLE, 0, 0, 120, 60, top.m_hWnd, nullptr,
                                   nullptr, nullptr);
        ASSERT_NE(hWnd, nullptr);
        // Read from the class and not from the window, so subclassing below does not change which
        // procedure is tested.
        const auto proc = reinterpret_cast<WNDPROC>(GetClassLongPtr(hWnd, GCLP_WNDPROC));
        EXPECT_TRUE(user::IsStandardClassProc(proc));
        // Paints the new window now, so that an update region found later can only come from the
        // idle message.
        UpdateWindow(hWnd);
        // Asked twice: here straight from the class procedure, then through a subclassing object.
        // Both must answer 0 and leave nothing to repaint.
        EXPECT_EQ(CallWindowProc(proc, hWnd, WM_IDLEUPDATECMDUI, TRUE, 0), 0);
        CWnd wrapper;
        ASSERT_TRUE(wrapper.SubclassWindow(hWnd));
        EXPECT_EQ(wrapper.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0), 0);
        RECT rcUpdate{};
        EXPECT_FALSE(GetUpdateRect(hWnd, &rcUpdate, FALSE));
        wrapper.UnsubclassWindow();
        DestroyWindow(hWnd);
    }

    EXPECT_FALSE(user::IsStandardClassProc(&RawProc));
    CWnd raw;
    ASSERT_TRUE(raw.SubclassWindow(MakeRaw(top.m_hWnd, 4)));
    raw.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    top.SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    // One entry from the direct send and one from the walk. The standard controls were destroyed
    // in the loop, so this is the only child left.
    EXPECT_EQ(g_log, (std::vector<std::string>{"raw idle", "raw idle"}));
    raw.UnsubclassWindow();
}

// What a command's route finds in the maps is kept: asked again, from
// another class sharing the base map, or with an id of a range, each
// target still finds its own handler or none.
TEST_F(CWndTest, CommandsFindTheirHandlersAgainFromWhatTheMapsGaveBefore)
{
    CBaseWnd base;
    CDerivedWnd derived;
    ASSERT_TRUE(base.CreateEx(0, nullptr, "base", WS_POPUP, 0, 0, 100, 50, nullptr, nullptr));
    ASSERT_TRUE(derived.CreateEx(0, nullptr, "derived", WS_POPUP, 0, 0, 100, 50, nullptr, nullptr));
    // Makes the update handler disable, which separates "handled and disabled" from "no handler"
    // in the table.
    derived.enableGo = false;
    struct Case {
        CCmdTarget* target;
        UINT nID;
        int nCode;
        BOOL handled;
        const char* log;   // what the handler logged; for updates, "disabled" when it disabled
    };
    // The route takes a notification as one number, with the code in the low word and WM_NOTIFY in
    // the high word.
    const int nClick = MAKELONG(static_cast<WORD>(-2), WM_NOTIFY);
    // Both classes share the base map, so each id is put to both targets where their answers
    // differ. The command rows for 100 run despite the disabled state, since OnCmdMsg called
    // directly does not consult the update handler. 210 and 211 mark the range's end.
    const std::vector<Case> cases = {
        {&base, 100, CN_UPDATE_COMMAND_UI, FALSE, ""},
        {&derived, 100, CN_UPDATE_COMMAND_UI, TRUE, "disabled"},
        {&base, 100, CN_COMMAND, TRUE, "base go"},
        {&derived, 100, CN_COMMAND, TRUE, "base go"},
        {&derived, 205, CN_COMMAND, TRUE, "range 205"},
        {&derived, 210, CN_COMMAND, TRUE, "range 210"},
        {&derived, 211, CN_COMMAND, FALSE, ""},
        {&derived, 300, nClick, TRUE, "notify 300"},
        {&base, 300, nClick, FALSE, ""},
    };
    // The second round repeats every question after the first has filled whatever is kept.
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(round) + ": id " + std::to_string(c.nID) + " code " + std::to_string(c.nCode));
            g_log.clear();
            CTestCmdUI state;
            state.m_nID = c.nID;
            NMHDR hdr{derived.m_hWnd, c.nID, static_cast<UINT>(-2)};
            LRESULT lResult = 0;
            AFX_NOTIFY notify{&lResult, &hdr};
            // What this pointer means depends on the code: a CCmdUI for an update, an AFX_NOTIFY
            // for a notification, and nothing for a command.
            void* pExtra = c.nCode == CN_UPDATE_COMMAND_UI ? static_cast<void*>(&state)
                           : c.nCode == nClick             ? static_cast<void*>(&notify)
                                                           : nullptr;
            EXPECT_EQ(c.target->OnCmdMsg(c.nID, c.nCode, pExtra, nullptr), c.handled);
            if (c.nCode == CN_UPDATE_COMMAND_UI && state.m_bEnableChanged && !state.m_bEnabled)
                Log("disabled");
            EXPECT_EQ(g_log, std::string(c.log).empty() ? std::vector<std::string>{}
                                                        : std::vector<std::string>{c.log});
            // Given this structure, the call only looks up the handler and reports its target
            // without running it. The target must stay null when there is no handler.
            AFX_CMDHANDLERINFO info{nullptr, nullptr};
            EXPECT_EQ(c.target->OnCmdMsg(c.nID, c.nCode, pExtra, &info), c.handled);
            EXPECT_EQ(info.pTarget, c.handled ? c.target : nullptr);
        }
}

class CUpdateTarget : public CWnd {
protected:
    afx_msg void OnUpdateFirst(CCmdUI* ui)
    {
        ui->Enable(FALSE);
        // Reaches the control as BM_SETCHECK, which the raw procedure logs as "check 1".
        ui->SetCheck(1);
    }
    // The body is empty because only the map entry counts: it makes command 502 known.
    afx_msg void OnSecond() {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CUpdateTarget, CWnd)
    ON_UPDATE_COMMAND_UI(501, &CUpdateTarget::OnUpdateFirst)
    ON_COMMAND(502, &CUpdateTarget::OnSecond)
END_MESSAGE_MAP()

TEST_F(CWndTest, UpdateDialogControlsSetsTheLookOfEachControl)
{
    CUpdateTarget wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "target", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
    HWND updated = MakeRaw(wnd.m_hWnd, 501);
    HWND handled = MakeRaw(wnd.m_hWnd, 502);
    HWND orphanButton = MakeRaw(wnd.m_hWnd, 503);
    HWND orphanAutoCheck = MakeRaw(wnd.m_hWnd, 504, BS_AUTOCHECKBOX);
    HWND notAButton = MakeRaw(wnd.m_hWnd, 40);

    // TRUE asks for buttons whose command has no handler to be disabled.
    wnd.UpdateDialogControls(&wnd, TRUE);
    EXPECT_FALSE(IsWindowEnabled(updated));
    EXPECT_EQ(g_log, (std::vector<std::string>{"check 1"}));
    EXPECT_TRUE(IsWindowEnabled(handled));          // a handler but no update handler
    EXPECT_FALSE(IsWindowEnabled(orphanButton));    // no handler at all
    EXPECT_TRUE(IsWindowEnabled(orphanAutoCheck));  // works on its own
    EXPECT_TRUE(IsWindowEnabled(notAButton));

    // Enabled again by hand, because the pass with FALSE must leave a button without a handler as
    // it finds it.
    EnableWindow(orphanButton, TRUE);
    wnd.UpdateDialogControls(&wnd, FALSE);
    EXPECT_TRUE(IsWindowEnabled(orphanButton));
}

}  // namespace
