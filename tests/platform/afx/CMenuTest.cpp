/*
 * Tests who owns a menu handle, how a menu is loaded from resources, and who measures and draws
 * owner-drawn items. A CMenu destroys the menu it holds when it goes out of scope, so the tests
 * keep raw handles outside the inner blocks and ask IsMenu about them afterwards. Wrappers handed
 * out for bare handles are temporary and last until AfxDeleteTempMaps. In the last test the modal
 * menu loop drives the code: messages go to the owner window, whose base class passes them on to
 * the menu object.
 */
#include "platform/afx/CMenu.h"

#include "platform/afx/CWnd.h"
#include "platform/base/ResourceFormats.h"
#include "platform/base/Resources.h"
#include "platform/base/StringResource.h"

#include <gtest/gtest.h>

namespace {

enum : UINT { ID_OPEN = 101, ID_EXIT = 102, ID_ABOUT = 103 };

TEST(CMenuTest, AWrapperOwnsItsMenuATemporaryOneBorrows)
{
    HMENU popup = nullptr;
    {
        CMenu bar;
        ASSERT_TRUE(bar.CreateMenu());
        CMenu file;
        ASSERT_TRUE(file.CreatePopupMenu());
        EXPECT_TRUE(file.AppendMenu(MF_STRING, ID_OPEN, "&Open"));
        EXPECT_TRUE(file.AppendMenu(MF_SEPARATOR));
        EXPECT_TRUE(file.AppendMenu(MF_STRING, ID_EXIT, "E&xit"));
        popup = file.Detach();   // the bar owns it from here
        EXPECT_TRUE(bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "&File"));

        // A handle held by a CMenu maps back to that very object. The pop-up was detached, so it
        // has no permanent wrapper left.
        EXPECT_EQ(CMenu::FromHandle(bar.GetSafeHmenu()), &bar);
        EXPECT_EQ(CMenu::FromHandlePermanent(popup), nullptr);
        CMenu* sub = bar.GetSubMenu(0);
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->m_hMenu, popup);
        EXPECT_EQ(bar.GetSubMenu(0), sub);   // the same temporary until the maps are cleared
        EXPECT_EQ(sub->GetMenuItemCount(), 3u);
        // Positions count the separator: Open is 0, the separator 1 and Exit 2.
        EXPECT_EQ(sub->GetMenuItemID(2), ID_EXIT);

        CString text;
        // The bar itself holds only the pop-up, so a search by command has to go down into it. The
        // length 5 includes the ampersand.
        EXPECT_EQ(bar.GetMenuString(ID_EXIT, text, MF_BYCOMMAND), 5);
        EXPECT_EQ(text, CString("E&xit"));
        EXPECT_EQ(bar.GetMenuString(999, text, MF_BYCOMMAND), 0);
        EXPECT_TRUE(text.IsEmpty());

        // The return value is the state before the call, hence unchecked here; the new state is
        // read back below.
        EXPECT_EQ(bar.CheckMenuItem(ID_OPEN, MF_CHECKED), static_cast<UINT>(MF_UNCHECKED));
        EXPECT_EQ(bar.EnableMenuItem(ID_EXIT, MF_GRAYED), static_cast<UINT>(MF_ENABLED));
        EXPECT_EQ(bar.GetMenuState(ID_OPEN, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
        EXPECT_EQ(bar.EnableMenuItem(999, MF_GRAYED), static_cast<UINT>(-1));
        EXPECT_TRUE(sub->SetDefaultItem(ID_OPEN));
        EXPECT_EQ(sub->GetDefaultItem(0), ID_OPEN);

        // Clearing the temporaries leaves the menu alone.
        AfxDeleteTempMaps();
        EXPECT_TRUE(IsMenu(popup));
        // The clearing ended the life of the wrapper in sub, so a new one is fetched from the
        // handle.
        CMenu* again = CMenu::FromHandle(popup);
        EXPECT_TRUE(*again == *CMenu::FromHandle(popup));
        EXPECT_TRUE(*again != bar);
        AfxDeleteTempMaps();
    }
    // The bar's wrapper destroyed the bar and its pop-up.
    EXPECT_FALSE(IsMenu(popup));
}

TEST(CMenuTest, LoadsFromTheResourceHandleAndDetachKeepsTheMenu)
{
    MenuTemplate t;
    MenuItem help;
    help.flags = MF_POPUP;
    help.text = "&Help";
    MenuItem about;
    about.id = ID_ABOUT;
    about.text = "&About";
    // The list copies its items, so about must be complete before this line, and help before the
    // next.
    help.children = {about};
    t.items = {help};
    const std::vector<unsigned char> bytes = WriteMenuTemplate(t);
    const AFX_RESOURCE_ENTRY entries[] = {{RT_MENU_ID, nullptr, 42, nullptr, 0, bytes.data(), bytes.size()}};
    HINSTANCE module = AfxCreateResourceModule(entries, std::size(entries));
    HINSTANCE previous = AfxGetResourceHandle();
    AfxSetResourceHandle(module);

    HMENU kept = nullptr;
    {
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(42));
        EXPECT_EQ(menu.GetMenuItemCount(), 1u);
        EXPECT_EQ(menu.GetSubMenu(0)->GetMenuItemID(0), ID_ABOUT);
        EXPECT_FALSE(menu.LoadMenu(42));   // already holds one
        kept = menu.Detach();
        EXPECT_EQ(menu.m_hMenu, nullptr);
        // The wrapper is empty again after Detach, so this refusal comes from the unknown id 43
        // and not from a menu already held.
        EXPECT_FALSE(menu.LoadMenu(43));
    }
    EXPECT_TRUE(IsMenu(kept));
    CMenu owner;
    ASSERT_TRUE(owner.Attach(kept));
    EXPECT_TRUE(owner.DestroyMenu());
    EXPECT_FALSE(IsMenu(kept));

    AfxSetResourceHandle(previous);
    AfxFreeResourceModule(module);
    AfxDeleteTempMaps();
}

}  // namespace

namespace {

// A wrapped menu whose owner-drawn items measure and draw themselves.
class CSwatchMenu : public CMenu {
public:
    std::vector<UINT> measured;
    std::vector<UINT> drawn;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override
    {
        measured.push_back(lpMIS->itemID);
        lpMIS->itemWidth = 60;
        lpMIS->itemHeight = 18;
    }
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override { drawn.push_back(lpDIS->itemID); }
};

// A plain window as the owner: it handles neither message, so the base
// CWnd hands them to the menu; the idle steps end the loop.
class CIdleOwner : public CWnd {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The menu loop sends this to its owner once it has no more input to handle, so the items
        // are painted before the menu closes.
        if (message == WM_ENTERIDLE) {
            ::EndMenu();
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

}  // namespace

TEST(CMenuTest, OwnerDrawnItemsOfAWrappedMenuMeasureAndDrawThemselvesWhenTheOwnerDoesNot)
{
    CIdleOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, CRect(100, 100, 400, 300), nullptr, 0));
    CSwatchMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    // With MF_OWNERDRAW the last argument is item data and not text, so the number cast to a
    // pointer is not read as a string.
    ASSERT_TRUE(menu.AppendMenu(MF_OWNERDRAW, ID_OPEN, reinterpret_cast<LPCTSTR>(static_cast<ULONG_PTR>(1))));
    ASSERT_TRUE(menu.AppendMenu(MF_OWNERDRAW, ID_EXIT, reinterpret_cast<LPCTSTR>(static_cast<ULONG_PTR>(2))));
    // Blocks until the owner ends the menu. With TPM_RETURNCMD the result is the chosen id, and 0
    // means nothing was chosen.
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 150, 150, &owner), 0);
    EXPECT_EQ(menu.measured, (std::vector<UINT>{ID_OPEN, ID_EXIT}));
    EXPECT_EQ(menu.drawn, (std::vector<UINT>{ID_OPEN, ID_EXIT}));
    owner.DestroyWindow();
    AfxDeleteTempMaps();
}
