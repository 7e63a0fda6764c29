// The property grid driven headless: the owner's notifications and their
// order around the redraw, selection by keys and mouse, folding groups,
// the divider, column mode 1, alphabetical listing, the flag-8 button
// click, the option list dropped by mouse and keys, tooltips of cut-off
// texts, the description splitter, the update lock (one locked window at a
// time) and screenshots.

#include "platform/afx/CMFCPropertyGridCtrl.h"
#include "platform/afx/CMFCPropertyGridProperty.h"
#include "platform/user/Input.h"
#include "platform/user/Windows.h"
#include "tests/support/DroppedComboList.h"
#include "tests/support/HeadlessAfxTest.h"
#include "tests/support/PngPixels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::RecordingParentTest;

constexpr int kGridId = 42;

// The shared log: the owner's notifications and the grid's list paints.
struct Log {
    std::vector<std::string> lines;
    std::vector<LPARAM> items;
    void Clear()
    {
        lines.clear();
        items.clear();
    }
    int Count(const std::string& s) const
    {
        int n = 0;
        for (const auto& l : lines)
            n += l == s ? 1 : 0;
        return n;
    }
};

class CLoggingGrid : public CMFCPropertyGridCtrl {
public:
    explicit CLoggingGrid(Log& log) : m_log(log) {}
    using CMFCPropertyGridCtrl::m_nVertScrollOffset;

protected:
    void OnDrawList(CDC* pDC) override
    {
        m_log.lines.push_back("paint");
        CMFCPropertyGridCtrl::OnDrawList(pDC);
    }

private:
    Log& m_log;
};

// A flag-8 row whose button sets the value to `next` (or leaves it).
class CButtonOnlyProp : public CMFCPropertyGridProperty {
public:
    CButtonOnlyProp(const CString& name, const CString& value) : CMFCPropertyGridProperty(name, COleVariant(value))
    {
        SetFlags(AFX_PROP_HAS_BUTTON_ONLY);
    }
    void OnClickButton(CPoint) override
    {
        ++clicks;
        if (!next.IsEmpty())
            SetValue(COleVariant(next));
    }
    CRect ButtonRect() const { return m_rectButton; }
    int clicks = 0;
    CString next;
};

// A row whose name click pumps a second press into the grid, as an editor
// with its own message loop would.
class CReentrantProp : public CMFCPropertyGridProperty {
public:
    explicit CReentrantProp(const CString& name) : CMFCPropertyGridProperty(name, COleVariant(CString("x"))) {}
    void OnClickName(CPoint) override
    {
        ++clicks;
        if (grid != nullptr)
            ::SendMessage(grid, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(nested.x, nested.y));
    }
    HWND grid = nullptr;
    POINT nested{};
    int clicks = 0;
};

class CMFCPropertyGridCtrlTest : public RecordingParentTest {
protected:
    void SetUp() override
    {
        RecordingParentTest::SetUp();
        if (HasFatalFailure())
            return;
        parent_->hook = [this](UINT message, WPARAM wParam, LPARAM lParam, bool&) -> LRESULT {
            const char* name = message == AFX_WM_PROPERTYCHANGED       ? "changed"
                               : message == AFX_WM_PROPERTYITEMCHANGED ? "itemchanged"
                               : message == AFX_WM_SELECTIONCHANGED    ? "selchanged"
                               : message == AFX_WM_SETFOCUS            ? "setfocus"
                                                                       : nullptr;
            if (name != nullptr) {
                EXPECT_EQ(static_cast<int>(wParam), kGridId);
                log_.lines.push_back(name);
                log_.items.push_back(lParam);
            }
            return 0;
        };
    }
    void TearDown() override
    {
        user::SetPreTranslateHook(nullptr);
        grid_.reset();
        RecordingParentTest::TearDown();
    }

    // Screenshots are kept only for a test that failed.
    std::string Shot(const char* file) { return ScreenshotPathKeptOnFailure("CMFCPropertyGridCtrlTest", file); }

    // The framework's message loop walks PreTranslateMessage: the grid takes
    // its editor's keys there.
    static void WalkPreTranslate()
    {
        user::SetPreTranslateHook([](MSG* pMsg) { return CWnd::WalkPreTranslateTree(nullptr, pMsg) != FALSE; });
    }

    // The shown drop-down list of a combo box.
    HWND DroppedList() const { return testsupport::DroppedComboList(display_); }

    // Moves the pointer to a client point of the grid.
    void HoverGrid(POINT client)
    {
        CHeadlessDisplay::MoveTo(Screen(grid_->m_hWnd, client));
        Pump();
    }

    // A grid over the parent's client: groups "Text" (Name, Age, Kind) and
    // "More" (Active, Colour) plus a top-level "Zeta".
    CLoggingGrid& MakeGrid(int columnMode = 2, RECT rect = RECT{0, 0, 300, 260})
    {
        grid_ = std::make_unique<CLoggingGrid>(log_);
        grid_->ColumnMode = columnMode;
        EXPECT_TRUE(grid_->Create(WS_VISIBLE | WS_BORDER, rect, CWnd::FromHandle(parent_->hwnd), kGridId));
        auto* pText = new CMFCPropertyGridProperty(CString("Text"));
        name_ = new CMFCPropertyGridProperty(CString("Name"), COleVariant(CString("Anna")), "The name");
        age_ = new CMFCPropertyGridProperty(CString("Age"), COleVariant(static_cast<LONG>(31)), "Years");
        kind_ = new CMFCPropertyGridProperty(CString("Kind"), COleVariant(CString("Road")), "The kind");
        kind_->AddOption("Road", 7);
        kind_->AddOption("Track", 9);
        pText->AddSubItem(name_);
        pText->AddSubItem(age_);
        pText->AddSubItem(kind_);
        auto* pMore = new CMFCPropertyGridProperty(CString("More"));
        active_ = new CMFCPropertyGridProperty(CString("Active"), COleVariant(static_cast<short>(-1), VT_BOOL), "On");
        colour_ = new CMFCPropertyGridColorProperty(CString("Colour"), RGB(200, 30, 30), nullptr, "Colour");
        pMore->AddSubItem(active_);
        pMore->AddSubItem(colour_);
        zeta_ = new CMFCPropertyGridProperty(CString("Zeta"), COleVariant(CString("last")), "Top level");
        grid_->AddProperty(pText);
        grid_->AddProperty(pMore);
        grid_->AddProperty(zeta_);
        text_ = pText;
        more_ = pMore;
        Pump();
        log_.Clear();
        return *grid_;
    }

    // Client point of a row: x in the name (or value) column, y its middle.
    POINT RowPoint(CMFCPropertyGridProperty* pProp, bool value = false) const
    {
        const CRect r = pProp->GetRect();
        const int x = value ? r.left + grid_->m_nLeftColumnWidth + 10 : r.left + grid_->m_nLeftColumnWidth - 10;
        return POINT{x, r.top + r.Height() / 2};
    }
    void ClickGrid(POINT client) { Click(Screen(grid_->m_hWnd, client)); }

    Log log_;
    std::unique_ptr<CLoggingGrid> grid_;
    CMFCPropertyGridProperty* text_ = nullptr;
    CMFCPropertyGridProperty* more_ = nullptr;
    CMFCPropertyGridProperty* name_ = nullptr;
    CMFCPropertyGridProperty* age_ = nullptr;
    CMFCPropertyGridProperty* kind_ = nullptr;
    CMFCPropertyGridProperty* active_ = nullptr;
    CMFCPropertyGridColorProperty* colour_ = nullptr;
    CMFCPropertyGridProperty* zeta_ = nullptr;
};

TEST_F(CMFCPropertyGridCtrlTest, SelectionNotifiesAroundTheRedraw)
{
    CLoggingGrid& grid = MakeGrid();

    // A group: only the selection message, before its repaint.
    grid.SetCurSel(text_);
    EXPECT_EQ(log_.lines, (std::vector<std::string>{"selchanged", "paint"}));
    EXPECT_EQ(log_.items.front(), reinterpret_cast<LPARAM>(text_));

    // A value row: selection first, then the repaint, then the item message.
    log_.Clear();
    grid.SetCurSel(age_);
    EXPECT_EQ(log_.lines, (std::vector<std::string>{"selchanged", "paint", "itemchanged"}));
    EXPECT_EQ(log_.items, (std::vector<LPARAM>{reinterpret_cast<LPARAM>(age_), reinterpret_cast<LPARAM>(age_)}));
    EXPECT_EQ(grid.GetCurSel(), age_);

    // The current item again: nothing at all.
    log_.Clear();
    grid.SetCurSel(age_);
    EXPECT_TRUE(log_.lines.empty());

    // Clearing the selection says so once, with no item.
    grid.SetCurSel(nullptr);
    EXPECT_EQ(log_.Count("selchanged"), 1);
    EXPECT_EQ(log_.Count("itemchanged"), 0);
    EXPECT_EQ(log_.items.front(), 0);
}

TEST_F(CMFCPropertyGridCtrlTest, OnPropertyChangedMarksAndNotifiesOnce)
{
    CLoggingGrid& grid = MakeGrid();
    // The flag follows the value: the same value stays unmodified.
    grid.OnPropertyChanged(age_);
    EXPECT_FALSE(age_->IsModified());
    log_.Clear();
    name_->SetValue(COleVariant(CString("Bertha")));
    grid.OnPropertyChanged(name_);
    EXPECT_EQ(log_.lines, (std::vector<std::string>{"changed"}));
    EXPECT_EQ(log_.items.front(), reinterpret_cast<LPARAM>(name_));
    EXPECT_TRUE(name_->IsModified());
}

TEST_F(CMFCPropertyGridCtrlTest, FocusNotifiesTheOwner)
{
    CLoggingGrid& grid = MakeGrid();
    grid.SetFocus();
    Pump();
    EXPECT_EQ(log_.Count("setfocus"), 1);
    EXPECT_EQ(log_.items.back(), 0);
    EXPECT_TRUE(grid.m_bFocused);
}

TEST_F(CMFCPropertyGridCtrlTest, KeysMoveFoldAndUnfold)
{
    CLoggingGrid& grid = MakeGrid();
    grid.SetFocus();
    Pump();
    grid.SetCurSel(text_);

    struct Step {
        int vk;
        CMFCPropertyGridProperty* expected;
    };
    const Step steps[] = {
        {VK_DOWN, name_}, {VK_DOWN, age_}, {VK_UP, name_},   {VK_END, zeta_},
        {VK_HOME, text_}, {VK_NEXT, zeta_}, {VK_PRIOR, text_}, {VK_UP, text_},
    };
    for (const Step& s : steps) {
        Key(s.vk);
        EXPECT_EQ(grid.GetCurSel(), s.expected) << "key " << s.vk;
    }

    // Left folds the current group, Down then skips its rows; Right unfolds.
    Key(VK_LEFT);
    EXPECT_FALSE(text_->IsExpanded());
    EXPECT_TRUE(name_->GetRect().IsRectEmpty());
    Key(VK_DOWN);
    EXPECT_EQ(grid.GetCurSel(), more_);
    Key(VK_UP);
    Key(VK_RIGHT);
    EXPECT_TRUE(text_->IsExpanded());
    EXPECT_FALSE(name_->GetRect().IsRectEmpty());
    // Enter on a group toggles it too.
    Key(VK_RETURN);
    EXPECT_FALSE(text_->IsExpanded());
}

TEST_F(CMFCPropertyGridCtrlTest, KeysStartCancelAndCommitTheEditor)
{
    CLoggingGrid& grid = MakeGrid();
    // The grid takes Enter and Esc from its editor there.
    WalkPreTranslate();
    grid.SetFocus();
    grid.SetCurSel(name_);
    Pump();
    log_.Clear();

    Key(VK_F2);
    ASSERT_TRUE(name_->IsInPlaceEditing());
    ASSERT_NE(name_->GetInPlaceWnd(), nullptr);
    name_->GetInPlaceWnd()->SetWindowText("Bo");
    Key(VK_ESCAPE);
    EXPECT_FALSE(name_->IsInPlaceEditing());
    EXPECT_EQ(name_->GetValue().AsString(), CString("Anna"));
    EXPECT_EQ(::GetFocus(), grid.m_hWnd);

    Key(VK_RETURN);
    ASSERT_TRUE(name_->IsInPlaceEditing());
    name_->GetInPlaceWnd()->SetWindowText("Bo");
    Key(VK_RETURN);
    EXPECT_FALSE(name_->IsInPlaceEditing());
    EXPECT_EQ(name_->GetValue().AsString(), CString("Bo"));
    EXPECT_EQ(log_.Count("changed"), 1);
    EXPECT_EQ(::GetFocus(), grid.m_hWnd);
    user::SetPreTranslateHook(nullptr);
}

TEST_F(CMFCPropertyGridCtrlTest, MouseSelectsAndTheExpandBoxFolds)
{
    CLoggingGrid& grid = MakeGrid();
    ClickGrid(RowPoint(age_));
    EXPECT_EQ(grid.GetCurSel(), age_);
    EXPECT_EQ(log_.Count("itemchanged"), 1);

    // The group's box sits at the start of its row.
    const CRect r = more_->GetRect();
    ClickGrid(POINT{r.left + r.Height() / 2, r.top + r.Height() / 2});
    EXPECT_EQ(grid.GetCurSel(), more_);
    EXPECT_FALSE(more_->IsExpanded());
    EXPECT_TRUE(active_->GetRect().IsRectEmpty());
    // Zeta moved up into the freed rows.
    EXPECT_EQ(zeta_->GetRect().top, r.bottom);

    // A click on a value opens its editor; a click elsewhere closes it.
    ClickGrid(RowPoint(zeta_, true));
    EXPECT_EQ(grid.GetCurSel(), zeta_);
    EXPECT_TRUE(zeta_->IsInPlaceEditing());
    EXPECT_EQ(::GetCapture(), nullptr);
    ClickGrid(RowPoint(age_));
    EXPECT_FALSE(zeta_->IsInPlaceEditing());
    EXPECT_EQ(grid.GetCurSel(), age_);
}

TEST_F(CMFCPropertyGridCtrlTest, MovingPastTheLastShownRowScrolls)
{
    // Room for only a few rows between the header and the description.
    CLoggingGrid& grid = MakeGrid(2, RECT{0, 0, 300, 150});
    grid.SetFocus();
    grid.SetCurSel(text_);
    const CRect list = grid.GetListRect();
    ASSERT_GT(zeta_->GetRect().bottom, list.bottom);
    Key(VK_END);
    EXPECT_EQ(grid.GetCurSel(), zeta_);
    EXPECT_GT(grid.m_nVertScrollOffset, 0);
    EXPECT_LE(zeta_->GetRect().bottom, list.bottom);
    EXPECT_LT(text_->GetRect().top, list.top);
    Key(VK_HOME);
    EXPECT_EQ(grid.m_nVertScrollOffset, 0);
    EXPECT_EQ(text_->GetRect().top, list.top);
}

TEST_F(CMFCPropertyGridCtrlTest, ANestedPressOnlyGetsTheDefault)
{
    CLoggingGrid& grid = MakeGrid();
    auto* pProp = new CReentrantProp(CString("Loop"));
    grid.AddProperty(pProp);
    pProp->grid = grid.m_hWnd;
    pProp->nested = RowPoint(age_);
    ClickGrid(RowPoint(pProp));
    EXPECT_EQ(pProp->clicks, 1);
    // The nested press selected nothing.
    EXPECT_EQ(grid.GetCurSel(), pProp);
    // Once the outer press is over, presses work again.
    pProp->grid = nullptr;
    ClickGrid(RowPoint(age_));
    EXPECT_EQ(grid.GetCurSel(), age_);
}

TEST_F(CMFCPropertyGridCtrlTest, DividerDragAndDoubleClickReset)
{
    CLoggingGrid& grid = MakeGrid();
    CRect client;
    grid.GetClientRect(&client);
    ASSERT_EQ(grid.m_nLeftColumnWidth, client.Width() / 2);

    const CRect row = age_->GetRect();
    const POINT from{row.left + grid.m_nLeftColumnWidth, row.top + 3};
    CHeadlessDisplay::DragFromTo(Screen(grid.m_hWnd, from), Screen(grid.m_hWnd, POINT{from.x - 60, from.y}));
    Pump();
    EXPECT_EQ(grid.m_nLeftColumnWidth, client.Width() / 2 - 60);

    CHeadlessDisplay::DoubleClickAt(Screen(grid.m_hWnd, POINT{row.left + grid.m_nLeftColumnWidth + 1, row.top + 3}));
    Pump();
    EXPECT_EQ(grid.m_nLeftColumnWidth, client.Width() / 2);
    HDITEM hdi{};
    hdi.mask = HDI_WIDTH;
    ASSERT_TRUE(grid.GetHeaderCtrl().GetItem(0, &hdi));
    EXPECT_EQ(hdi.cxy, client.Width() / 2 + 2);
    ASSERT_TRUE(grid.GetHeaderCtrl().GetItem(1, &hdi));
    EXPECT_EQ(hdi.cxy, client.Width() + 10);
}

TEST_F(CMFCPropertyGridCtrlTest, ColumnModeOneGivesNamesTheWholeWidth)
{
    CLoggingGrid& grid = MakeGrid(1);
    CRect client;
    grid.GetClientRect(&client);
    EXPECT_EQ(grid.m_nLeftColumnWidth, client.Width() + 10);
    grid.SetWindowPos(nullptr, 0, 0, 200, 200, SWP_NOZORDER | SWP_NOMOVE);
    grid.GetClientRect(&client);
    EXPECT_EQ(grid.m_nLeftColumnWidth, client.Width() + 10);
    // The header cannot narrow it either.
    HDITEM hdi{};
    hdi.mask = HDI_WIDTH;
    hdi.cxy = 50;
    grid.GetHeaderCtrl().SetItem(0, &hdi);
    EXPECT_EQ(grid.m_nLeftColumnWidth, client.Width() + 10);
}

TEST_F(CMFCPropertyGridCtrlTest, AlphabeticModeListsValueRowsByName)
{
    CLoggingGrid& grid = MakeGrid();
    grid.SetAlphabeticMode(TRUE);
    const std::vector<CMFCPropertyGridProperty*> order{active_, age_, colour_, kind_, name_, zeta_};
    for (size_t i = 1; i < order.size(); ++i)
        EXPECT_EQ(order[i]->GetRect().top, order[i - 1]->GetRect().bottom) << order[i]->GetName();
    EXPECT_TRUE(text_->GetRect().IsRectEmpty());

    // ExpandAll does nothing here; back in grouped mode it folds every group.
    grid.ExpandAll(FALSE);
    EXPECT_TRUE(text_->IsExpanded());
    grid.SetAlphabeticMode(FALSE);
    grid.ExpandAll(FALSE);
    EXPECT_FALSE(text_->IsExpanded());
    EXPECT_FALSE(more_->IsExpanded());
    EXPECT_EQ(zeta_->GetRect().top, more_->GetRect().bottom);
    grid.ExpandAll(TRUE);
    EXPECT_EQ(name_->GetRect().top, text_->GetRect().bottom);
}

TEST_F(CMFCPropertyGridCtrlTest, ItemsByIndexAndRemoveAll)
{
    CLoggingGrid& grid = MakeGrid();
    EXPECT_EQ(grid.GetProperty(0), text_);
    EXPECT_EQ(grid.GetProperty(2), zeta_);
    EXPECT_EQ(grid.GetProperty(3), nullptr);
    EXPECT_EQ(grid.GetProperty(-1), nullptr);
    // An item already in the grid is refused.
    EXPECT_LT(grid.AddProperty(zeta_), 0);
    EXPECT_EQ(grid.GetPropertyCount(), 3);

    grid.SetCurSel(age_);
    grid.RemoveAll();
    EXPECT_EQ(grid.GetPropertyCount(), 0);
    EXPECT_EQ(grid.GetCurSel(), nullptr);
}

TEST_F(CMFCPropertyGridCtrlTest, ButtonOnlyRowNotifiesOnlyWhenTheTextChanges)
{
    struct Case {
        const char* next;
        int changed;
    };
    for (const Case& c : {Case{"", 0}, Case{"other", 1}}) {
        CLoggingGrid& grid = MakeGrid();
        auto* pProp = new CButtonOnlyProp(CString("Pick"), CString("one"));
        pProp->next = c.next;
        grid.AddProperty(pProp);
        grid.SetCurSel(pProp);
        Pump();
        log_.Clear();
        const CRect button = pProp->ButtonRect();
        ASSERT_FALSE(button.IsRectEmpty());
        ClickGrid(POINT{button.left + button.Width() / 2, button.top + button.Height() / 2});
        EXPECT_EQ(pProp->clicks, 1) << c.next;
        EXPECT_EQ(log_.Count("changed"), c.changed) << c.next;
        EXPECT_FALSE(pProp->IsInPlaceEditing());
        grid_.reset();
    }
}

TEST_F(CMFCPropertyGridCtrlTest, UpdateLockHoldsOneWindowAtATime)
{
    CLoggingGrid& grid = MakeGrid();
    {
        CPropertyGridUpdateLock lock(grid, TRUE);
        EXPECT_TRUE(lock.IsLocked());
        EXPECT_EQ(grid.GetPropertyCount(), 0);
        // While the grid holds the lock nothing else gets it.
        EXPECT_FALSE(::LockWindowUpdate(parent_->hwnd));
        lock.Unlock();
        EXPECT_FALSE(lock.IsLocked());
        lock.Unlock();
        EXPECT_TRUE(::LockWindowUpdate(parent_->hwnd));
        ::LockWindowUpdate(nullptr);
    }

    // Another window holds the lock: the grid's is refused and must not
    // release the other's, neither in Unlock nor in the destructor.
    ASSERT_TRUE(::LockWindowUpdate(parent_->hwnd));
    {
        CPropertyGridUpdateLock lock(grid, FALSE);
        EXPECT_FALSE(lock.IsLocked());
        lock.Unlock();
        EXPECT_FALSE(::LockWindowUpdate(grid.m_hWnd));
    }
    EXPECT_FALSE(::LockWindowUpdate(grid.m_hWnd));
    ::LockWindowUpdate(nullptr);
}

TEST_F(CMFCPropertyGridCtrlTest, Screenshot)
{
    CLoggingGrid& grid = MakeGrid(2, RECT{0, 0, 320, 300});
    grid.SetVSDotNetLook(TRUE);
    grid.MarkModifiedProperties(TRUE);
    name_->SetValue(COleVariant(CString("Bertha")));
    grid.OnPropertyChanged(name_);
    grid.SetFocus();
    grid.SetCurSel(age_);
    Pump();
    const std::string path = Shot("grid.png");
    ASSERT_TRUE(display_->Screenshot(parent_->hwnd, path.c_str()));
    testsupport::PngPixels png(path);
    ASSERT_TRUE(png.Ok());
    // The selected name cell is in the highlight colour; the group rows grey.
    const CRect sel = age_->GetRect();
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    const int border = 1;
    EXPECT_EQ(png.At(sel.left + grid.m_nLeftColumnWidth - 3 + border, sel.top + 2 + border), highlight);
    const CRect group = more_->GetRect();
    EXPECT_EQ(png.At(group.right - 5 + border, group.top + 2 + border), ::GetSysColor(COLOR_BTNFACE));
}

TEST_F(CMFCPropertyGridCtrlTest, TheArrowDropsTheOptionListAndAPickNotifiesOnce)
{
    CLoggingGrid& grid = MakeGrid();
    WalkPreTranslate();
    // The first click opens the editor; a press and release on its arrow
    // then leave the list open.
    ClickGrid(RowPoint(kind_, true));
    Advance(1000);
    ASSERT_TRUE(kind_->IsInPlaceEditing());
    const CRect arrow = kind_->GetButtonRect();
    ASSERT_FALSE(arrow.IsRectEmpty());
    CHeadlessDisplay::PressAt(Screen(grid.m_hWnd, arrow.CenterPoint()));
    Pump();
    CHeadlessDisplay::ReleaseAt(Screen(grid.m_hWnd, arrow.CenterPoint()));
    Pump();
    HWND list = DroppedList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(kind_->IsButtonDown());

    // A click on "Track" picks it: told once, and not again when the edit ends.
    RECT item{};
    ASSERT_NE(::SendMessage(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item)), LB_ERR);
    Click(Screen(list, POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2}));
    EXPECT_EQ(DroppedList(), nullptr);
    EXPECT_FALSE(kind_->IsButtonDown());
    EXPECT_EQ(kind_->GetValue().m_strVal, "Track");
    EXPECT_EQ(log_.Count("changed"), 1);
    EXPECT_EQ(log_.items.back(), reinterpret_cast<LPARAM>(kind_));
    Key(VK_RETURN);
    EXPECT_FALSE(kind_->IsInPlaceEditing());
    EXPECT_EQ(log_.Count("changed"), 1);
    EXPECT_EQ(::GetFocus(), grid.m_hWnd);
}

TEST_F(CMFCPropertyGridCtrlTest, F4AndAltDownDropTheListFromTheGridAndFromTheEditor)
{
    CLoggingGrid& grid = MakeGrid();
    WalkPreTranslate();
    struct Case {
        int vk;
        bool alt;
        bool editing;   // pressed in the open editor rather than on the grid
    };
    for (const Case c : {Case{VK_F4, false, false}, Case{VK_DOWN, true, false}, Case{VK_F4, false, true},
                         Case{VK_DOWN, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.vk << " alt " << c.alt << " editing " << c.editing);
        grid.EndEditItem();
        grid.SetCurSel(kind_);
        grid.SetFocus();
        Pump();
        if (c.editing) {
            Key(VK_F2);
            ASSERT_TRUE(kind_->IsInPlaceEditing());
        }
        Key(c.vk, c.alt ? std::vector<int>{VK_MENU} : std::vector<int>{});
        EXPECT_NE(DroppedList(), nullptr);
        EXPECT_TRUE(kind_->IsInPlaceEditing());
        // Escape closes the list and leaves the value alone.
        Key(VK_ESCAPE);
        EXPECT_EQ(DroppedList(), nullptr);
        EXPECT_EQ(kind_->GetValue().m_strVal, "Road");
    }
    // The list's keys pick: Down, Enter.
    Key(VK_F4);
    Key(VK_DOWN);
    Key(VK_RETURN);
    EXPECT_EQ(DroppedList(), nullptr);
    EXPECT_EQ(kind_->GetValue().m_strVal, "Track");
    EXPECT_EQ(log_.Count("changed"), 1);

    // Ending the edit with the list open gives the focus back to the grid.
    Key(VK_F4);
    ASSERT_NE(DroppedList(), nullptr);
    grid.EndEditItem();
    EXPECT_EQ(DroppedList(), nullptr);
    EXPECT_EQ(::GetFocus(), grid.m_hWnd);

    // A plain text row has nothing to drop.
    grid.EndEditItem();
    grid.SetCurSel(name_);
    grid.SetFocus();
    Key(VK_F4);
    EXPECT_FALSE(name_->IsInPlaceEditing());
    EXPECT_EQ(DroppedList(), nullptr);
}

TEST_F(CMFCPropertyGridCtrlTest, CutOffTextsShowInFullInATipOverTheirCell)
{
    CLoggingGrid& grid = MakeGrid();
    auto* pLong = new CMFCPropertyGridProperty(CString("A name far too long for its column"),
                                               COleVariant(CString("and a value that the value column cuts off too")));
    grid.AddProperty(pLong);
    Pump();   // the texts are measured as they are drawn
    const CMFCPropertyGridToolTipCtrl& tip = grid.GetToolTip();
    ASSERT_NE(tip.GetSafeHwnd(), nullptr);

    // Over the name: the whole name, laid over the name cell and wider.
    const CRect row = pLong->GetRect();
    HoverGrid(RowPoint(pLong));
    ASSERT_TRUE(tip.IsShown());
    EXPECT_EQ(tip.GetText(), pLong->GetName());
    CRect rectTip;
    tip.GetWindowRect(&rectTip);
    POINT origin = Screen(grid.m_hWnd, POINT{row.left + grid.GetRowHeight(), row.top});
    EXPECT_EQ(rectTip.TopLeft(), CPoint(origin));
    EXPECT_GT(rectTip.Width(), grid.m_nLeftColumnWidth - grid.GetRowHeight());
    EXPECT_EQ(rectTip.Height(), row.Height() - 1);

    // On the screen the tip reaches over the value column in its own colour.
    const std::string path = Shot("tooltip.png");
    ASSERT_TRUE(display_->ScreenshotScreen(path.c_str()));
    testsupport::PngPixels png(path);
    ASSERT_TRUE(png.Ok());
    const POINT pastDivider = Screen(grid.m_hWnd, POINT{row.left + grid.m_nLeftColumnWidth + 6, row.top + 1});
    EXPECT_EQ(png.At(pastDivider.x, pastDivider.y), ::GetSysColor(COLOR_INFOBK));
    // The tip lets the mouse through: a click on it selects the row below.
    Click(Screen(grid.m_hWnd, RowPoint(pLong)));
    EXPECT_EQ(grid.GetCurSel(), pLong);
    EXPECT_FALSE(tip.IsShown()) << "a press takes the tip away";
    Advance(1000);

    // Over the value: the whole value; over a short text: no tip.
    HoverGrid(RowPoint(pLong, true));
    ASSERT_TRUE(tip.IsShown());
    EXPECT_EQ(tip.GetText(), "and a value that the value column cuts off too");
    tip.GetWindowRect(&rectTip);
    EXPECT_EQ(rectTip.left, Screen(grid.m_hWnd, POINT{row.left + grid.m_nLeftColumnWidth + 1, row.top}).x);
    HoverGrid(RowPoint(age_, true));
    EXPECT_FALSE(tip.IsShown());
    HoverGrid(RowPoint(age_));
    EXPECT_FALSE(tip.IsShown());

    // Leaving the grid takes it away too.
    HoverGrid(RowPoint(pLong));
    ASSERT_TRUE(tip.IsShown());
    CRect rectGrid;
    grid.GetWindowRect(&rectGrid);
    CHeadlessDisplay::MoveTo(POINT{rectGrid.right + 20, rectGrid.top + 20});
    Pump();
    EXPECT_FALSE(tip.IsShown());
}

TEST_F(CMFCPropertyGridCtrlTest, DraggingTheDescriptionSplitterResizesTheDescription)
{
    CLoggingGrid& grid = MakeGrid();
    CRect client;
    grid.GetClientRect(&client);
    const int nHeight = grid.GetDescriptionHeight();
    const CRect list = grid.GetListRect();
    ASSERT_EQ(list.bottom, client.bottom - nHeight);

    // The vertical-size cursor over the line, the arrow over the rows.
    const POINT line{client.Width() / 3, list.bottom + 1};
    HoverGrid(line);
    EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_SIZENS));
    HoverGrid(RowPoint(age_));
    EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_ARROW));

    struct Case {
        int dy;         // how far the line is dragged
        int expected;   // the description's height after it
    };
    const int nMin = 4 + grid.GetRowHeight();
    const int nMax = client.Height() - (list.top - client.top) - grid.GetRowHeight();
    for (const Case c : {Case{-40, nHeight + 40}, Case{25, nHeight + 15}, Case{-250, nMax}, Case{250, nMin}}) {
        SCOPED_TRACE(c.dy);
        // Input is routed as it comes: the press must have taken the capture
        // before the pointer leaves the rows.
        const POINT from = Screen(grid.m_hWnd, POINT{line.x, grid.GetListRect().bottom + 1});
        const POINT to{from.x, from.y + c.dy};
        CHeadlessDisplay::PressAt(from);
        Pump();
        CHeadlessDisplay::MoveTo(to);
        Pump();
        CHeadlessDisplay::ReleaseAt(to);
        Pump();
        Advance(1000);
        EXPECT_EQ(grid.GetDescriptionHeight(), c.expected);
        EXPECT_EQ(grid.GetListRect().bottom, client.bottom - c.expected);
        EXPECT_EQ(::GetCapture(), nullptr);
    }
    EXPECT_EQ(grid.GetCurSel(), nullptr) << "dragging selects nothing";
}

}  // namespace

TEST_F(CMFCPropertyGridCtrlTest, ARowsOwnColoursPaintItsCellsAndOthersKeepTheGrids)
{
    CLoggingGrid& grid = MakeGrid(2, RECT{0, 0, 320, 300});
    grid.SetVSDotNetLook(TRUE);
    const COLORREF navy = RGB(0, 0, 128);
    name_->SetBackgroundColor(navy);
    name_->SetTextColor(RGB(255, 255, 255));
    more_->SetBackgroundColor(RGB(200, 30, 30));
    grid.RedrawWindow();
    Pump();
    const std::string path = Shot("row_colours.png");
    ASSERT_TRUE(display_->Screenshot(parent_->hwnd, path.c_str()));
    testsupport::PngPixels png(path);
    ASSERT_TRUE(png.Ok());
    const int border = 1;
    auto at = [&](CMFCPropertyGridProperty* pProp, int dx) {
        const CRect r = pProp->GetRect();
        return png.At(r.left + grid.m_nLeftColumnWidth + dx + border, r.top + 2 + border);
    };
    // Name and value cells of the coloured row; the next row is untouched.
    EXPECT_EQ(at(name_, -4), navy);
    EXPECT_EQ(at(name_, 40), navy);
    EXPECT_EQ(at(age_, 40), grid.GetEffectiveBkColor());
    // A group row takes its own background over the flat look's grey.
    const CRect group = more_->GetRect();
    EXPECT_EQ(png.At(group.right - 5 + border, group.top + 2 + border), RGB(200, 30, 30));
    EXPECT_EQ(name_->GetTextColor(), RGB(255, 255, 255));
    EXPECT_EQ(age_->GetTextColor(), static_cast<COLORREF>(-1));
}

TEST_F(CMFCPropertyGridCtrlTest, ADetachedItemMovesToAnotherGridWithItsRows)
{
    CLoggingGrid& grid = MakeGrid();
    grid.SetCurSel(name_);
    CMFCPropertyGridCtrl other;
    ASSERT_TRUE(other.Create(WS_CHILD, CRect(0, 0, 200, 100), CWnd::FromHandle(parent_->hwnd), kGridId + 1));
    // A row inside a group is no top-level item.
    EXPECT_EQ(grid.DetachProperty(name_), nullptr);
    CMFCPropertyGridProperty* pText = grid.DetachProperty(text_);
    ASSERT_EQ(pText, text_);
    EXPECT_EQ(grid.GetPropertyCount(), 2);
    EXPECT_EQ(grid.GetCurSel(), nullptr);
    EXPECT_FALSE(grid.IsInGrid(name_));
    ASSERT_EQ(other.AddProperty(pText), 0);
    EXPECT_EQ(name_->GetOwnerList(), &other);
    EXPECT_EQ(other.GetProperty(0), text_);
    other.DestroyWindow();
}
