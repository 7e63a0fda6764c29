// The owner-drawn menu kit in a frame: icons from a toolbar resource made
// here beside their commands, update handlers greying and checking the
// items of a context menu, the kit's WM_MENUCHAR, the template's shared
// menu, and how it looks.

#include "platform/afx/CNewMenu.h"

#include "platform/afx/AfxRes.h"
#include "platform/afx/CDocument.h"
#include "platform/afx/CView.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/ResourceFormats.h"
#include "platform/base/Resources.h"
#include "platform/gdi/GdiResources.h"
#include "platform/user/InputInjection.h"
#include "platform/user/Windows.h"
#include "tests/support/BmpImageStrip.h"
#include "tests/support/HeadlessAfxTest.h"
#include "tests/support/PngPixels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr UINT IDR_MAIN = 910;
constexpr UINT ID_OPEN = 701;    // icon 0
constexpr UINT ID_SAVE = 702;    // icon 1, greyed by its update handler
constexpr UINT ID_BOLD = 703;    // icon 2, checked by its update handler
constexpr UINT ID_PLAIN = 704;   // no icon, a radio bullet from its handler
constexpr UINT ID_MORE = 705;    // inside the sub-menu

constexpr COLORREF kGrey192 = RGB(192, 192, 192);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

MenuItem Item(DWORD id, const char* text, WORD flags = 0)
{
    MenuItem item;
    item.id = id;
    item.text = text;
    item.flags = flags;
    return item;
}

class CMenuApp : public CWinApp {
public:
    CMenuApp() : CWinApp("NewMenuTest") {}
};

// A kit frame: its update handlers grey Save, check Bold and put a bullet
// on Plain; each time the menu loop goes idle it runs the test's next step.
class CKitFrame : public CNewFrame<CFrameWnd> {
    DECLARE_MESSAGE_MAP()
public:
    std::vector<std::function<void()>> steps;
    std::size_t next = 0;
    std::vector<DRAWITEMSTRUCT> drawn;
    int measured = 0;
    CString newText;

    afx_msg void OnCommand(UINT) {}
    afx_msg void OnUpdateSave(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    afx_msg void OnUpdateBold(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    afx_msg void OnUpdatePlain(CCmdUI* pCmdUI)
    {
        pCmdUI->SetRadio(TRUE);
        if (!newText.IsEmpty())
            pCmdUI->SetText(newText);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_ENTERIDLE) {
            if (next < steps.size()) {
                steps[next++]();
                ::PostMessage(m_hWnd, WM_NULL, 0, 0);
            } else {
                ::EndMenu();
            }
            return 0;
        }
        if (message == WM_DRAWITEM)
            drawn.push_back(*reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        if (message == WM_MEASUREITEM)
            ++measured;
        return CNewFrame<CFrameWnd>::WindowProc(message, wParam, lParam);
    }
};
BEGIN_MESSAGE_MAP(CKitFrame, CFrameWnd)
    ON_COMMAND_RANGE(ID_OPEN, ID_MORE, &CKitFrame::OnCommand)
    ON_UPDATE_COMMAND_UI(ID_SAVE, &CKitFrame::OnUpdateSave)
    ON_UPDATE_COMMAND_UI(ID_BOLD, &CKitFrame::OnUpdateBold)
    ON_UPDATE_COMMAND_UI(ID_PLAIN, &CKitFrame::OnUpdatePlain)
END_MESSAGE_MAP()

class CDocA : public CDocument {
    DECLARE_DYNCREATE(CDocA)
};
IMPLEMENT_DYNCREATE(CDocA, CDocument)
class CViewA : public CView {
    DECLARE_DYNCREATE(CViewA)
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CViewA, CView)
// The kit frame over an MDI child, as the templates make them.
class CKitChild : public CNewFrame<CMDIChildWnd> {
    DECLARE_DYNCREATE(CKitChild)
};
IMPLEMENT_DYNCREATE(CKitChild, CMDIChildWnd)

class CNewMenuTest : public testsupport::HeadlessAfxTest {
protected:
    void SetUp() override
    {
        HeadlessAfxTest::SetUp();
        if (HasFatalFailure())
            return;
        gdi::InstallResourceBitmapSource();
        user::InstallPopupMenuLoop();
        MenuTemplate menu;
        MenuItem more = Item(0, "&More", MF_POPUP);
        more.children = {Item(ID_MORE, "&Again")};
        MenuItem file = Item(0, "&File", MF_POPUP);
        file.children = {Item(ID_OPEN, "&Open\tCtrl+O"), Item(ID_SAVE, "&Save"), Item(0, "", MF_SEPARATOR),
                         Item(ID_BOLD, "&Bold"),           Item(ID_PLAIN, "&Plain"), more};
        menu.items.push_back(file);
        menuBytes = WriteMenuTemplate(menu);
        toolBytes = WriteToolbarTemplate({16, 15, {ID_OPEN, ID_SAVE, 0, ID_BOLD}});
        toolBitmap = testsupport::BmpImageStrip(16, 15, {kRed, kGreen, kBlue}, kGrey192, 3);
        entries[0] = {RT_MENU_ID, nullptr, IDR_MAIN, nullptr, 0, menuBytes.data(), menuBytes.size()};
        entries[1] = {RT_TOOLBAR_ID, nullptr, IDR_MAIN, nullptr, 0, toolBytes.data(), toolBytes.size()};
        entries[2] = {RT_BITMAP_ID, nullptr, IDR_MAIN, nullptr, 0, toolBitmap.data(), toolBitmap.size()};
        module = AfxCreateResourceModule(entries, 3, strings, 1);
        ASSERT_NE(module, nullptr);
        AfxSetResourceHandle(module);
    }
    void TearDown() override
    {
        app.m_pMainWnd = nullptr;
        HeadlessAfxTest::TearDown();
        MSG msg{};
        while (::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        AfxSetResourceHandle(nullptr);
        AfxFreeResourceModule(module);
    }

    CKitFrame* MakeFrame()
    {
        auto* pFrame = new CKitFrame;
        if (!pFrame->Create(nullptr, "Kit", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(30, 30, 430, 330)))
            return nullptr;
        app.m_pMainWnd = pFrame;
        ::SetActiveWindow(pFrame->m_hWnd);
        ::SetFocus(pFrame->m_hWnd);
        Pump();
        return pFrame;
    }

    // The screen rectangle of item pos of a pop-up that is open now.
    static RECT ItemRect(HMENU menu, UINT pos)
    {
        RECT r{};
        EXPECT_TRUE(user::GetPopupMenuItemRect(menu, pos, &r));
        return r;
    }

    CMenuApp app;
    std::vector<unsigned char> menuBytes, toolBytes, toolBitmap;
    AFX_RESOURCE_ENTRY entries[3]{};
    const AFX_STRING_RESOURCE strings[1] = {{IDR_MAIN, "Kit\nKit", 7}};
    HINSTANCE module = nullptr;
};

TEST_F(CNewMenuTest, PopupItemsBecomeTheKitsAndTheToolbarGivesTheirIcons)
{
    CNewMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_MAIN));
    // The bar's own item stays text; the pop-ups' items (deep ones too) are drawn.
    EXPECT_EQ(menu.GetMenuState(0, MF_BYPOSITION) & MF_OWNERDRAW, 0u);
    CMenu* file = menu.GetSubMenu(0);
    for (UINT pos = 0; pos < file->GetMenuItemCount(); ++pos)
        EXPECT_NE(file->GetMenuState(pos, MF_BYPOSITION) & MF_OWNERDRAW, 0u) << pos;
    EXPECT_NE(menu.GetMenuState(ID_MORE, MF_BYCOMMAND) & MF_OWNERDRAW, 0u);
    CString text;
    ASSERT_TRUE(CNewMenu::GetItemText(file->m_hMenu, 0, text));
    EXPECT_EQ(text, "&Open\tCtrl+O");

    ASSERT_TRUE(menu.LoadToolBar(IDR_MAIN));
    struct Case {
        UINT id;
        int index;   // -1: no icon
    };
    for (const Case c : {Case{ID_OPEN, 0}, Case{ID_SAVE, 1}, Case{ID_BOLD, 2}, Case{ID_PLAIN, -1}}) {
        CImageList* images = nullptr;
        int index = -1;
        EXPECT_EQ(menu.GetIcon(c.id, images, index), c.index >= 0) << c.id;
        EXPECT_EQ(index, c.index) << c.id;   // the separator takes no image
    }
    EXPECT_FALSE(menu.LoadToolBar(IDR_MAIN + 1));

    // The kit measures an icon row with room for text and accelerator.
    MENUITEMINFO mi{};
    mi.cbSize = sizeof(mi);
    mi.fMask = MIIM_DATA;
    file->GetMenuItemInfo(0, &mi, TRUE);
    MEASUREITEMSTRUCT withAccel{ODT_MENU, 0, ID_OPEN, 0, 0, mi.dwItemData};
    ASSERT_TRUE(CNewMenu::OnMeasureItem(&withAccel));
    file->GetMenuItemInfo(1, &mi, TRUE);
    MEASUREITEMSTRUCT plain{ODT_MENU, 0, ID_SAVE, 0, 0, mi.dwItemData};
    ASSERT_TRUE(CNewMenu::OnMeasureItem(&plain));
    EXPECT_GE(withAccel.itemHeight, 20u);
    EXPECT_GT(withAccel.itemWidth, plain.itemWidth);
    file->GetMenuItemInfo(2, &mi, TRUE);
    MEASUREITEMSTRUCT separator{ODT_MENU, 0, 0, 0, 0, mi.dwItemData};
    ASSERT_TRUE(CNewMenu::OnMeasureItem(&separator));
    EXPECT_LT(separator.itemHeight, withAccel.itemHeight);
    // Data that is not the kit's is left to others.
    MEASUREITEMSTRUCT foreign{ODT_MENU, 0, 1, 0, 0, 12345};
    EXPECT_FALSE(CNewMenu::OnMeasureItem(&foreign));

    // Destroying the menu frees the data: it is no longer taken as the kit's.
    const ULONG_PTR data = mi.dwItemData;
    EXPECT_TRUE(CNewMenu::IsNewMenuItem(data));
    menu.DestroyMenu();
    EXPECT_FALSE(CNewMenu::IsNewMenuItem(data));
}

TEST_F(CNewMenuTest, UpdateHandlersGreyCheckAndRenameTheItemsOfAContextMenu)
{
    CKitFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    pFrame->newText = "P&lain text";
    CNewMenu context;
    ASSERT_TRUE(context.LoadMenu(IDR_MAIN));
    ASSERT_TRUE(context.LoadToolBar(IDR_MAIN));
    CMenu* file = context.GetSubMenu(0);
    UINT saveState = 0, boldState = 0, plainState = 0;
    pFrame->steps = {[&] {
        saveState = file->GetMenuState(ID_SAVE, MF_BYCOMMAND);
        boldState = file->GetMenuState(ID_BOLD, MF_BYCOMMAND);
        plainState = file->GetMenuState(ID_PLAIN, MF_BYCOMMAND);
        user::InjectKey(VK_ESCAPE, true);
        user::InjectKey(VK_ESCAPE, false);
    }};
    EXPECT_EQ(file->TrackPopupMenu(TPM_RETURNCMD, 100, 100, pFrame), 0);
    EXPECT_NE(saveState & MF_GRAYED, 0u);
    EXPECT_NE(boldState & MF_CHECKED, 0u);
    EXPECT_NE(plainState & (MF_CHECKED | MFT_RADIOCHECK), 0u);
    EXPECT_NE(plainState & MF_OWNERDRAW, 0u);   // still the kit's after SetText
    CString text;
    CNewMenu::GetItemText(file->m_hMenu, 4, text);
    EXPECT_EQ(text, "P&lain text");
    // The kit drew each state it was given: Save grey, Bold checked.
    auto stateOf = [&](UINT id) {
        for (const DRAWITEMSTRUCT& d : pFrame->drawn) {
            if (d.itemID == id)
                return d.itemState;
        }
        return UINT{0xFFFF};
    };
    EXPECT_NE(stateOf(ID_SAVE) & ODS_GRAYED, 0u);
    EXPECT_NE(stateOf(ID_BOLD) & ODS_CHECKED, 0u);
    EXPECT_EQ(stateOf(ID_OPEN), 0u);
    EXPECT_GT(pFrame->measured, 0);

    // The same CCmdUI for a menu item outside any loop: by position in m_pMenu.
    CCmdUI state;
    state.m_pMenu = file;
    state.m_nIndex = 0;
    state.m_nID = ID_OPEN;
    state.Enable(FALSE);
    EXPECT_NE(file->GetMenuState(ID_OPEN, MF_BYCOMMAND) & MF_GRAYED, 0u);
    state.Enable(TRUE);
    state.SetCheck(1);
    EXPECT_EQ(file->GetMenuState(ID_OPEN, MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED), static_cast<UINT>(MF_CHECKED));
}

TEST_F(CNewMenuTest, TheKitAnswersMenuCharForItsMnemonics)
{
    CKitFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    CNewMenu context;
    ASSERT_TRUE(context.LoadMenu(IDR_MAIN));
    CMenu* file = context.GetSubMenu(0);
    EXPECT_EQ(CNewMenu::OnMenuChar('b', MF_POPUP, file), MAKELRESULT(3, MNC_EXECUTE));
    EXPECT_EQ(CNewMenu::OnMenuChar('M', MF_POPUP, file), MAKELRESULT(5, MNC_EXECUTE));
    EXPECT_EQ(CNewMenu::OnMenuChar('z', MF_POPUP, file), 0);
    // Through the loop: the owner-drawn items have no text of the menu's, so
    // the frame's kit answers and Bold is chosen.
    pFrame->steps = {[&] { user::InjectChar('b'); }};
    EXPECT_EQ(file->TrackPopupMenu(TPM_RETURNCMD, 100, 100, pFrame), static_cast<BOOL>(ID_BOLD));
    // A sub-menu's mnemonic opens it.
    HWND sub = nullptr;
    pFrame->next = 0;
    pFrame->steps = {[&] { user::InjectChar('m'); },
                     [&] {
                         sub = user::GetPopupMenuWindow(1);
                         user::InjectKey(VK_RETURN, true);
                         user::InjectKey(VK_RETURN, false);
                     }};
    EXPECT_EQ(file->TrackPopupMenu(TPM_RETURNCMD, 100, 100, pFrame), static_cast<BOOL>(ID_MORE));
    EXPECT_NE(sub, nullptr);
}

TEST_F(CNewMenuTest, TheTemplatesSharedMenuIsAKitMenuItOwns)
{
    auto* pTemplate = new CNewMultiDocTemplate(IDR_MAIN, RUNTIME_CLASS(CDocA), RUNTIME_CLASS(CKitChild),
                                               RUNTIME_CLASS(CViewA));
    HMENU shared = pTemplate->m_hMenuShared;
    ASSERT_TRUE(::IsMenu(shared));
    EXPECT_EQ(pTemplate->m_NewMenuShared.m_hMenu, shared);
    EXPECT_NE(::GetMenuState(shared, ID_OPEN, MF_BYCOMMAND) & MF_OWNERDRAW, 0u);
    CImageList* images = nullptr;
    int index = -1;
    EXPECT_TRUE(pTemplate->m_NewMenuShared.GetIcon(ID_BOLD, images, index));
    EXPECT_EQ(index, 2);
    delete pTemplate;
    EXPECT_FALSE(::IsMenu(shared));
}

TEST_F(CNewMenuTest, ScreenshotOfAKitMenuWithIcons)
{
    CKitFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    CNewMenu context;
    ASSERT_TRUE(context.LoadMenu(IDR_MAIN));
    ASSERT_TRUE(context.LoadToolBar(IDR_MAIN));
    CMenu* file = context.GetSubMenu(0);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "new_menu_shot";
    std::filesystem::create_directories(dir);
    const std::string png = (dir / "newmenu.png").string();
    RECT open{}, save{}, bold{}, plain{};
    pFrame->steps = {
        [&] {
            open = ItemRect(file->m_hMenu, 0);
            save = ItemRect(file->m_hMenu, 1);
            bold = ItemRect(file->m_hMenu, 3);
            plain = ItemRect(file->m_hMenu, 4);
            CHeadlessDisplay::MoveTo(POINT{(bold.left + bold.right) / 2, (bold.top + bold.bottom) / 2});
        },
        [&] {
            EXPECT_TRUE(GetHeadlessDisplay()->ScreenshotScreen(png.c_str()));
            user::InjectKey(VK_ESCAPE, true);
            user::InjectKey(VK_ESCAPE, false);
        },
    };
    file->TrackPopupMenu(0, 120, 90, pFrame);
    ASSERT_EQ(pFrame->next, 2u);
    testsupport::PngPixels shot(png);
    ASSERT_TRUE(shot.Ok());
    auto is = [](COLORREF want) { return [want](COLORREF c) { return c == want; }; };
    // Each icon beside its command, its grey background transparent; the
    // grey Save shows no green; Plain has no icon.
    EXPECT_GT(shot.Count(open, is(kRed)), 20);
    EXPECT_EQ(shot.Count(open, is(kGrey192)), 0);
    EXPECT_EQ(shot.Count(save, is(kGreen)), 0);
    EXPECT_GT(shot.Count(bold, is(kBlue)), 20);
    EXPECT_EQ(shot.Count(plain, is(kRed)) + shot.Count(plain, is(kBlue)), 0);
    // Text on the menu.
    EXPECT_GT(shot.Count(open, is(GetSysColor(COLOR_MENUTEXT))), 10);
}

}  // namespace
