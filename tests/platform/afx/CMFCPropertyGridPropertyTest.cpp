// The grid's rows: options with their data, the button flags, value text
// both ways, sub-items, the colour and font rows, and rows edited in a real
// grid by keys, the drop-down list, the up-down, Tab to the button, and the
// colour and font buttons with their real dialogs, with the owner's
// "AFX_WM_PROPERTYCHANGED" counted; modified values drawn bold.

#include "platform/afx/CMFCPropertyGridProperty.h"

#include "platform/afx/CColorDialog.h"
#include "platform/afx/CFontDialog.h"
#include "platform/afx/CMFCPropertyGridCtrl.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"
#include "tests/support/HeadlessAfxTest.h"
#include "tests/support/PngPixels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// A row whose flags a test sets, as the system's own row kinds do.
class CFlaggedProp : public CMFCPropertyGridProperty {
public:
    explicit CFlaggedProp(DWORD dwFlags) : CMFCPropertyGridProperty("Row", COleVariant(CString("x")))
    {
        m_dwFlags = dwFlags;
    }
};

TEST(CMFCPropertyGridPropertyTest, AddOptionKeepsDataPerOptionAndSetsTheListFlagAlone)
{
    CMFCPropertyGridProperty prop("Kind", COleVariant(CString("b")));
    prop.EnableSpinControl(TRUE, 0, 5);   // text rows do not spin
    EXPECT_EQ(prop.GetFlags(), 0u);

    EXPECT_TRUE(prop.AddOption("a", 10));
    EXPECT_TRUE(prop.AddOption("b", 20));
    EXPECT_EQ(prop.GetFlags(), DWORD{AFX_PROP_HAS_LIST});
    // Unique: refused, the data of the first "a" stays.
    EXPECT_FALSE(prop.AddOption("a", 99, TRUE));
    ASSERT_EQ(prop.GetOptionCount(), 2);
    EXPECT_EQ(prop.GetOptionData(0), 10u);
    // Not unique: a second "a" with its own data.
    EXPECT_TRUE(prop.AddOption("a", 30, FALSE));
    ASSERT_EQ(prop.GetOptionCount(), 3);
    EXPECT_STREQ(prop.GetOption(2), "a");
    EXPECT_EQ(prop.GetOptionData(2), 30u);
    EXPECT_EQ(prop.GetOption(3), nullptr);
    EXPECT_EQ(prop.GetOptionData(-1), 0u);

    // The row's text is "b": the second option.
    EXPECT_EQ(prop.GetSelectedOption(), 1);
    EXPECT_EQ(prop.GetOptionData(prop.GetSelectedOption()), 20u);

    prop.RemoveAllOptions();
    EXPECT_EQ(prop.GetOptionCount(), 0);
    EXPECT_EQ(prop.GetFlags(), 0u);
    EXPECT_EQ(prop.GetOptionData(0), 0u);
}

TEST(CMFCPropertyGridPropertyTest, HasButtonForListButtonAndButtonOnlyFlags)
{
    struct Case {
        DWORD flags;
        BOOL button;
    };
    const Case cases[] = {
        {0, FALSE},
        {AFX_PROP_HAS_LIST, TRUE},
        {AFX_PROP_HAS_BUTTON, TRUE},
        {AFX_PROP_HAS_SPIN, FALSE},
        {AFX_PROP_HAS_BUTTON_ONLY, TRUE},
        {AFX_PROP_HAS_SPIN | AFX_PROP_HAS_BUTTON_ONLY, TRUE},
    };
    for (const Case& c : cases) {
        CFlaggedProp prop(c.flags);
        EXPECT_EQ(prop.HasButton(), c.button) << "flags " << c.flags;
    }
}

TEST(CMFCPropertyGridPropertyTest, TextOfEachValueTypeAndBack)
{
    struct Case {
        COleVariant value;
        const char* text;      // FormatProperty
        const char* typed;     // what the editor hands back
        const char* retyped;   // the text after TextToVar
    };
    const Case cases[] = {
        {COleVariant(CString("abc")), "abc", " x y ", " x y "},
        {COleVariant(static_cast<short>(-7), VT_I2), "-7", "12", "12"},
        {COleVariant(static_cast<LONG>(42), VT_I4), "42", " -3 ", "-3"},
        {COleVariant(static_cast<LONG>(0), VT_I4), "0", "", "0"},
        {COleVariant(1.5), "1.500000", "2.25", "2.250000"},
        {COleVariant(static_cast<short>(AFX_OLE_TRUE), VT_BOOL), "True", "False", "False"},
        {COleVariant(static_cast<short>(AFX_OLE_FALSE), VT_BOOL), "False", "True", "True"},
    };
    for (const Case& c : cases) {
        CMFCPropertyGridProperty prop("Row", c.value);
        EXPECT_EQ(prop.FormatProperty(), c.text);
        EXPECT_TRUE(prop.TextToVar(c.typed)) << c.typed;
        EXPECT_EQ(prop.GetValue().vt, c.value.vt) << "the row keeps its type";
        EXPECT_EQ(prop.FormatProperty(), c.retyped);
    }

    CMFCPropertyGridProperty real("Real", COleVariant(1.5));
    EXPECT_FALSE(real.TextToVar("abc"));
    EXPECT_EQ(real.FormatProperty(), "1.500000");

    // A group shows no value; a value list joins its items.
    CMFCPropertyGridProperty group("Group");
    EXPECT_EQ(group.FormatProperty(), "");
    CMFCPropertyGridProperty list("Size", 0, TRUE);
    list.AddSubItem(new CMFCPropertyGridProperty("W", COleVariant(static_cast<LONG>(3), VT_I4)));
    list.AddSubItem(new CMFCPropertyGridProperty("H", COleVariant(static_cast<LONG>(4), VT_I4)));
    EXPECT_EQ(list.FormatProperty(), "3, 4");
}

TEST(CMFCPropertyGridPropertyTest, ValuesKeepTheirTypeAndTheOriginal)
{
    CMFCPropertyGridProperty prop("Count", COleVariant(static_cast<LONG>(5), VT_I4));
    prop.SetValue(COleVariant(CString("text")));
    EXPECT_EQ(prop.GetValue().vt, VT_I4);
    EXPECT_EQ(prop.GetValue().lVal, 5);
    EXPECT_FALSE(prop.IsValueChanged());

    prop.SetValue(COleVariant(static_cast<LONG>(6), VT_I4));
    EXPECT_TRUE(prop.IsValueChanged());
    EXPECT_FALSE(prop.IsModified());
    prop.SetModifiedFlag();
    EXPECT_TRUE(prop.IsModified());
    EXPECT_EQ(prop.GetOriginalValue().lVal, 5);

    prop.ResetOriginalValue();
    EXPECT_EQ(prop.GetValue().lVal, 5);
    EXPECT_FALSE(prop.IsModified());
}

TEST(CMFCPropertyGridPropertyTest, SubItemsOnlyUnderGroupsAndOnlyOnce)
{
    CMFCPropertyGridProperty root("Root");
    auto* inner = new CMFCPropertyGridProperty("Inner");
    auto* leaf = new CMFCPropertyGridProperty("Leaf", COleVariant(CString("v")), "d", 7);

    std::unique_ptr<CMFCPropertyGridProperty> orphan(new CMFCPropertyGridProperty("o", COleVariant(CString())));
    EXPECT_FALSE(leaf->AddSubItem(orphan.get())) << "a value row is no group";

    ASSERT_TRUE(root.AddSubItem(inner));
    ASSERT_TRUE(inner->AddSubItem(leaf, TRUE));
    EXPECT_FALSE(root.AddSubItem(leaf)) << "already in the tree";
    EXPECT_FALSE(inner->AddSubItem(inner)) << "not under itself";
    EXPECT_EQ(leaf->GetParent(), inner);
    EXPECT_EQ(inner->GetParent(), &root);
    EXPECT_EQ(root.GetSubItemsCount(), 1);
    EXPECT_EQ(root.GetSubItem(0), inner);
    EXPECT_EQ(root.GetSubItem(1), nullptr);
    EXPECT_EQ(root.FindSubItemByData(7), leaf);
    EXPECT_EQ(leaf->GetHierarchyLevel(), 2);
    EXPECT_TRUE(root.IsSubItem(leaf));

    root.Expand(FALSE);
    EXPECT_FALSE(leaf->IsParentExpanded());
    EXPECT_EQ(root.GetExpandedSubItems(), 0);
    root.Expand(TRUE);
    EXPECT_EQ(root.GetExpandedSubItems(), 2);

    // Removal reaches into sub-groups and deletes.
    CMFCPropertyGridProperty* pLeaf = leaf;
    EXPECT_TRUE(root.RemoveSubItem(pLeaf));
    EXPECT_EQ(pLeaf, nullptr);
    EXPECT_EQ(inner->GetSubItemsCount(), 0);
    CMFCPropertyGridProperty* pOrphan = orphan.get();
    EXPECT_FALSE(root.RemoveSubItem(pOrphan, FALSE));
}

TEST(CMFCPropertyGridPropertyTest, ColourAndFontRowsShowTheirText)
{
    CMFCPropertyGridColorProperty colour("Color", RGB(255, 0, 16));
    EXPECT_EQ(colour.FormatProperty(), "ff0010");
    EXPECT_EQ(colour.GetFlags(), DWORD{AFX_PROP_HAS_BUTTON});
    EXPECT_TRUE(colour.TextToVar("00ff80"));
    EXPECT_EQ(colour.GetColor(), RGB(0, 255, 128));
    EXPECT_FALSE(colour.TextToVar("green"));
    EXPECT_EQ(colour.GetColor(), RGB(0, 255, 128));
    EXPECT_TRUE(colour.IsValueChanged());
    colour.ResetOriginalValue();
    EXPECT_EQ(colour.GetColor(), RGB(255, 0, 16));
    EXPECT_FALSE(colour.IsValueChanged());

    LOGFONT lf{};
    std::strcpy(lf.lfFaceName, "Arial");
    lf.lfHeight = 0;
    CMFCPropertyGridFontProperty font("Font", lf);
    EXPECT_EQ(font.FormatProperty(), "Arial");
    EXPECT_FALSE(font.IsAllowEdit());
    EXPECT_TRUE(font.HasButton());
    EXPECT_STREQ(font.GetLogFont()->lfFaceName, "Arial");
}

}  // namespace

// ---- Rows edited in a grid ----

namespace {

using testsupport::RecordingParentTest;

constexpr int kGridId = 7;
// Posted to the parent: runs the test's script inside a modal loop.
constexpr UINT kRunScript = WM_APP + 5;

// A colour row whose dialog answers with `answer` (or is cancelled).
class CAnsweringColorProp : public CMFCPropertyGridColorProperty {
public:
    CAnsweringColorProp() : CMFCPropertyGridColorProperty(CString("Colour"), RGB(200, 30, 30), nullptr, "Colour") {}
    BOOL ChooseColor(COLORREF& color) override
    {
        ++opened;
        if (!answer)
            return FALSE;
        color = *answer;
        return TRUE;
    }
    BOOL ButtonFocused() const { return m_bButtonIsFocused; }
    int opened = 0;
    std::optional<COLORREF> answer;
};

class CMFCPropertyGridPropertyEditTest : public RecordingParentTest {
protected:
    void SetUp() override
    {
        RecordingParentTest::SetUp();
        if (HasFatalFailure())
            return;
        parent_->hook = [this](UINT message, WPARAM wParam, LPARAM lParam, bool&) -> LRESULT {
            if (message == AFX_WM_PROPERTYCHANGED)
                changed_.push_back(reinterpret_cast<CMFCPropertyGridProperty*>(lParam));
            // A modal dialog disables its owner just before its loop starts.
            if (message == WM_ENABLE && wParam == FALSE && script_)
                ::PostMessage(parent_->hwnd, kRunScript, 0, 0);
            if (message == kRunScript)
                RunScriptOnceADialogIsUp();
            return 0;
        };
        // The keys of the editors reach the grid as in an application's loop.
        previousHook_ = user::GetPreTranslateHook();
        user::SetPreTranslateHook([](MSG* pMsg) { return CWnd::WalkPreTranslateTree(nullptr, pMsg) != FALSE; });
        grid_ = std::make_unique<CMFCPropertyGridCtrl>();
        ASSERT_TRUE(grid_->Create(WS_VISIBLE, RECT{0, 0, 300, 260}, CWnd::FromHandle(parent_->hwnd), kGridId));
        auto* pGroup = new CMFCPropertyGridProperty(CString("Rows"));
        text_ = new CMFCPropertyGridProperty(CString("Name"), COleVariant(CString("Anna")), "The name");
        number_ = new CMFCPropertyGridProperty(CString("Age"), COleVariant(static_cast<LONG>(31), VT_I4), "Years");
        option_ = new CMFCPropertyGridProperty(CString("Kind"), COleVariant(CString("Road")), "The kind", 0);
        option_->AddOption("Road", 7);
        option_->AddOption("Track", 9);
        option_->AllowEdit(FALSE);
        check_ = new CMFCPropertyGridProperty(CString("Active"), COleVariant(static_cast<short>(AFX_OLE_TRUE), VT_BOOL),
                                              "On");
        colour_ = new CAnsweringColorProp;
        for (CMFCPropertyGridProperty* p : {text_, number_, option_, check_, static_cast<CMFCPropertyGridProperty*>(colour_)})
            pGroup->AddSubItem(p);
        grid_->AddProperty(pGroup);
        grid_->SetFocus();
        Pump();
    }
    void TearDown() override
    {
        grid_.reset();
        user::SetPreTranslateHook(previousHook_);
        RecordingParentTest::TearDown();
    }

    // Screenshots are kept only for a test that failed.
    std::string Shot(const char* file) { return ScreenshotPathKeptOnFailure("CMFCPropertyGridPropertyTest", file); }

    // Arms a script for the next modal dialog: it runs inside the dialog's
    // loop, given the dialog.
    void RunInsideDialog(std::function<void(HWND)> fn)
    {
        script_ = std::move(fn);
        scriptTries_ = 0;
    }
    void RunScriptOnceADialogIsUp()
    {
        if (!script_)
            return;
        HWND dialog = ::GetActiveWindow();
        if (dialog == nullptr || dialog == parent_->hwnd || !::IsWindowVisible(dialog)) {
            // Nothing else is queued inside the loop: trying again is cheap.
            if (++scriptTries_ < 20)
                ::PostMessage(parent_->hwnd, kRunScript, 0, 0);
            else
                ADD_FAILURE() << "the dialog never became active";
            return;
        }
        auto run = std::move(script_);
        script_ = nullptr;
        run(dialog);
    }
    static void ClickControl(HWND dialog, int id)
    {
        RECT r{};
        ::GetWindowRect(::GetDlgItem(dialog, id), &r);
        Click(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }
    // A press on the row's button: the first click on a value opens the
    // editor and, on the button, clicks it too.
    void ClickButtonOf(CMFCPropertyGridProperty* pProp)
    {
        const CRect r = pProp->GetRect();
        Click(Screen(grid_->m_hWnd, POINT{r.right - 5, r.top + r.Height() / 2}));
        Advance(1000);
    }

    // Opens the row's editor by F2 on the grid.
    void StartEditing(CMFCPropertyGridProperty* pProp)
    {
        grid_->SetCurSel(pProp);
        grid_->SetFocus();
        Pump();
        Key(VK_F2);
        Pump();
        ASSERT_TRUE(pProp->IsInPlaceEditing());
        ASSERT_NE(pProp->GetInPlaceWnd(), nullptr);
        EXPECT_EQ(::GetFocus(), pProp->GetInPlaceWnd()->m_hWnd);
    }

    user::PreTranslateHook previousHook_ = nullptr;
    std::function<void(HWND)> script_;
    int scriptTries_ = 0;
    std::unique_ptr<CMFCPropertyGridCtrl> grid_;
    std::vector<CMFCPropertyGridProperty*> changed_;
    CMFCPropertyGridProperty* text_ = nullptr;
    CMFCPropertyGridProperty* number_ = nullptr;
    CMFCPropertyGridProperty* option_ = nullptr;
    CMFCPropertyGridProperty* check_ = nullptr;
    CAnsweringColorProp* colour_ = nullptr;
};

TEST_F(CMFCPropertyGridPropertyEditTest, TypedTextAndNumberNotifyOnceOnEnter)
{
    StartEditing(text_);
    EXPECT_EQ(grid_->GetCurSel(), text_);
    Key('A', {VK_CONTROL});   // select all, then replace
    Type("Bea");
    Key(VK_RETURN);
    Pump();
    EXPECT_FALSE(text_->IsInPlaceEditing());
    EXPECT_EQ(text_->GetInPlaceWnd(), nullptr);
    EXPECT_EQ(text_->GetValue().m_strVal, "Bea");
    EXPECT_EQ(changed_, (std::vector<CMFCPropertyGridProperty*>{text_}));
    EXPECT_TRUE(text_->IsModified());

    // Typing on the row starts the editor with the key; the number keeps its type.
    changed_.clear();
    grid_->SetCurSel(number_);
    Pump();
    Type("4");
    Pump();
    Type("5");
    Key(VK_RETURN);
    Pump();
    EXPECT_EQ(number_->GetValue().vt, VT_I4);
    EXPECT_EQ(number_->GetValue().lVal, 45);
    EXPECT_EQ(changed_, (std::vector<CMFCPropertyGridProperty*>{number_}));

    // The same text again, or Escape: no notification.
    changed_.clear();
    StartEditing(number_);
    Key(VK_RETURN);
    Pump();
    StartEditing(number_);
    Type("9");
    Key(VK_ESCAPE);
    Pump();
    EXPECT_EQ(number_->GetValue().lVal, 45);
    EXPECT_TRUE(changed_.empty());
}

TEST_F(CMFCPropertyGridPropertyEditTest, OptionsAndBooleansRotateWithTheirData)
{
    // A double-click in the open editor moves to the next option.
    StartEditing(option_);
    EXPECT_TRUE(option_->OnDblClk(CPoint(-1, -1)));
    Pump();
    EXPECT_EQ(option_->GetValue().m_strVal, "Track");
    EXPECT_EQ(option_->GetOptionData(option_->GetSelectedOption()), 9u);
    EXPECT_EQ(changed_, (std::vector<CMFCPropertyGridProperty*>{option_}));
    // A key picks the option by its first letter.
    EXPECT_TRUE(option_->PushChar('r'));
    EXPECT_EQ(option_->GetValue().m_strVal, "Road");
    EXPECT_EQ(changed_.size(), 2u);
    Key(VK_RETURN);
    Pump();
    EXPECT_EQ(changed_.size(), 2u);
    EXPECT_EQ(option_->GetOptionCount(), 2) << "a row's own options stay";

    // A Boolean row has its options only while it is edited: True 1, False 0.
    changed_.clear();
    EXPECT_EQ(check_->GetOptionCount(), 0);
    EXPECT_TRUE(check_->HasButton());
    StartEditing(check_);
    ASSERT_EQ(check_->GetOptionCount(), 2);
    EXPECT_STREQ(check_->GetOption(0), "True");
    EXPECT_EQ(check_->GetOptionData(0), 1u);
    EXPECT_STREQ(check_->GetOption(1), "False");
    EXPECT_EQ(check_->GetOptionData(1), 0u);
    EXPECT_TRUE(check_->OnDblClk(CPoint(-1, -1)));
    EXPECT_EQ(check_->GetValue().boolVal, AFX_OLE_FALSE);
    EXPECT_EQ(check_->GetOptionData(check_->GetSelectedOption()), 0u);
    Key(VK_RETURN);
    Pump();
    EXPECT_EQ(changed_, (std::vector<CMFCPropertyGridProperty*>{check_}));
    EXPECT_EQ(check_->GetOptionCount(), 0);
    EXPECT_EQ(check_->GetOptionData(0), 0u);
    EXPECT_EQ(check_->FormatProperty(), "False");
}

}  // namespace

namespace {

TEST_F(CMFCPropertyGridPropertyEditTest, DropDownListAndColourButtonNotifyOnce)
{
    // The arrow drops the list down; Down and Enter in it choose "Track".
    StartEditing(option_);
    ASSERT_FALSE(option_->GetButtonRect().IsRectEmpty());
    option_->OnClickButton(CPoint(-1, -1));
    Pump();
    EXPECT_TRUE(option_->IsButtonDown());
    EXPECT_TRUE(changed_.empty());
    Key(VK_DOWN);
    Key(VK_RETURN);
    Pump();
    EXPECT_EQ(option_->GetValue().m_strVal, "Track");
    EXPECT_EQ(option_->GetOptionData(option_->GetSelectedOption()), 9u);
    EXPECT_EQ(changed_, (std::vector<CMFCPropertyGridProperty*>{option_}));

    // The colour button (here through a double-click in the open editor,
    // which compares the text before and after): the same colour says
    // nothing, a new one is told once.
    changed_.clear();
    StartEditing(colour_);
    colour_->answer = RGB(200, 30, 30);
    EXPECT_TRUE(colour_->OnDblClk(CPoint(-1, -1)));
    EXPECT_EQ(colour_->opened, 1);
    EXPECT_TRUE(changed_.empty());
    colour_->answer = RGB(0, 0, 255);
    EXPECT_TRUE(colour_->OnDblClk(CPoint(-1, -1)));
    EXPECT_EQ(colour_->opened, 2);
    EXPECT_EQ(colour_->GetColor(), RGB(0, 0, 255));
    EXPECT_EQ(colour_->FormatProperty(), "0000ff");
    EXPECT_EQ(changed_, (std::vector<CMFCPropertyGridProperty*>{colour_}));
    EXPECT_TRUE(colour_->IsModified());

    // A mouse click on the button: the grid compares and tells once.
    colour_->answer = RGB(0, 128, 0);
    Click(Screen(grid_->m_hWnd, colour_->GetButtonRect().CenterPoint()));
    EXPECT_EQ(colour_->opened, 3);
    EXPECT_EQ(colour_->FormatProperty(), "008000");
    EXPECT_EQ(changed_, (std::vector<CMFCPropertyGridProperty*>{colour_, colour_}));
}

}  // namespace

namespace {

// Dark pixels of a value cell: more ink means a bolder text.
int InkIn(const testsupport::PngPixels& png, const CRect& r)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const COLORREF c = png.At(x, y);
            n += GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 96 ? 1 : 0;
        }
    return n;
}

TEST_F(CMFCPropertyGridPropertyEditTest, ModifiedValuesAreBold)
{
    text_->SetValue(COleVariant(CString("Bertha")));
    grid_->OnPropertyChanged(text_);
    ASSERT_TRUE(text_->IsModified());
    grid_->SetCurSel(check_);
    CRect cell = text_->GetRect();
    cell.left += grid_->m_nLeftColumnWidth + 1;
    cell.DeflateRect(0, 2);

    int ink[2] = {};
    for (int bold = 0; bold < 2; ++bold) {
        grid_->MarkModifiedProperties(bold != 0);
        Pump();
        const std::string path = Shot(bold != 0 ? "modified-bold.png" : "modified-plain.png");
        ASSERT_TRUE(display_->Screenshot(parent_->hwnd, path.c_str()));   // the grid sits at its origin
        testsupport::PngPixels png(path);
        ASSERT_TRUE(png.Ok());
        ink[bold] = InkIn(png, cell);
    }
    EXPECT_GT(ink[0], 0);
    EXPECT_GT(ink[1], ink[0] + ink[0] / 10);
}

}  // namespace

namespace {

HWND ChildOfClass(HWND parent, const char* cls)
{
    for (HWND h = ::GetWindow(parent, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
        char name[64] = {};
        ::GetClassName(h, name, sizeof(name));
        if (std::strcmp(name, cls) == 0)
            return h;
    }
    return nullptr;
}

TEST_F(CMFCPropertyGridPropertyEditTest, TheUpDownStepsWithinItsRangeAndNotifiesOnceAtTheEnd)
{
    number_->EnableSpinControl(TRUE, 25, 40);
    StartEditing(number_);
    HWND spin = ChildOfClass(grid_->m_hWnd, "msctls_updown32");
    ASSERT_NE(spin, nullptr);
    CWnd* pEdit = number_->GetInPlaceWnd();
    auto text = [pEdit] {
        CString s;
        pEdit->GetWindowText(s);
        return s;
    };

    // The arrow keys in the editor step from the value shown, up to the top.
    Key(VK_UP);
    Key(VK_UP);
    EXPECT_EQ(text(), "33");
    for (int i = 0; i < 10; ++i)
        Key(VK_UP);
    EXPECT_EQ(text(), "40");
    // The lower arrow by mouse steps down; the bottom holds too.
    RECT r{};
    ::GetWindowRect(spin, &r);
    const POINT lower{(r.left + r.right) / 2, r.bottom - 3};
    CHeadlessDisplay::PressAt(lower);
    Pump();
    CHeadlessDisplay::ReleaseAt(lower);
    Pump();
    EXPECT_EQ(text(), "39");
    for (int i = 0; i < 20; ++i)
        Key(VK_DOWN);
    EXPECT_EQ(text(), "25");
    // Nothing is told while stepping; the end of the edit tells once.
    EXPECT_TRUE(changed_.empty());
    EXPECT_EQ(number_->GetValue().lVal, 31);
    Key(VK_RETURN);
    Pump();
    EXPECT_FALSE(number_->IsInPlaceEditing());
    EXPECT_EQ(ChildOfClass(grid_->m_hWnd, "msctls_updown32"), nullptr);
    EXPECT_EQ(number_->GetValue().vt, VT_I4);
    EXPECT_EQ(number_->GetValue().lVal, 25);
    EXPECT_EQ(changed_, (std::vector<CMFCPropertyGridProperty*>{number_}));
}

TEST_F(CMFCPropertyGridPropertyEditTest, TabMovesBetweenTheEditorAndTheButton)
{
    // Enter and Space on the focused button press it.
    for (const int vk : {VK_RETURN, VK_SPACE}) {
        SCOPED_TRACE(vk);
        changed_.clear();
        colour_->answer = vk == VK_RETURN ? RGB(0, 0, 255) : RGB(0, 255, 0);
        const int opened = colour_->opened;
        StartEditing(colour_);
        EXPECT_FALSE(colour_->ButtonFocused());
        Key(VK_TAB);
        EXPECT_TRUE(colour_->ButtonFocused());
        EXPECT_TRUE(colour_->IsInPlaceEditing());
        Key(vk);
        EXPECT_EQ(colour_->opened, opened + 1);
        EXPECT_EQ(colour_->GetColor(), *colour_->answer);
        EXPECT_EQ(changed_, (std::vector<CMFCPropertyGridProperty*>{colour_}));
        // Back to the editor: Enter ends the edit with nothing more to tell.
        Key(VK_TAB);
        EXPECT_FALSE(colour_->ButtonFocused());
        Key(VK_RETURN);
        Pump();
        EXPECT_FALSE(colour_->IsInPlaceEditing());
        EXPECT_EQ(colour_->opened, opened + 1);
        EXPECT_EQ(changed_.size(), 1u);
    }
    // A row without a button does not take Tab.
    StartEditing(text_);
    EXPECT_FALSE(text_->OnActivateByTab());
}

TEST_F(CMFCPropertyGridPropertyEditTest, TheFontButtonOpensTheFontDialog)
{
    LOGFONT lf{};
    std::strcpy(lf.lfFaceName, "Arial");
    lf.lfHeight = -16;   // 12 pt
    auto* font = new CMFCPropertyGridFontProperty(CString("Font"), lf);
    grid_->AddProperty(font);
    Pump();
    ASSERT_EQ(font->FormatProperty(), "Arial, 12");

    struct Case {
        const char* size;   // typed into the dialog; null cancels
        const char* text;   // the row's text after it
        size_t changed;
    };
    for (const Case c : {Case{nullptr, "Arial, 12", 0}, Case{"12", "Arial, 12", 0}, Case{"14", "Courier New, 14", 1}}) {
        SCOPED_TRACE(c.size != nullptr ? c.size : "cancel");
        changed_.clear();
        bool ran = false;
        RunInsideDialog([&](HWND dlg) {
            ran = true;
            // The dialog shows the row's font.
            char face[64] = {};
            ::GetDlgItemText(dlg, CFontDialog::IDC_FACE, face, sizeof(face));
            EXPECT_STREQ(face, "Arial");
            if (c.size == nullptr) {
                ClickControl(dlg, IDCANCEL);
                return;
            }
            if (std::strcmp(c.size, "12") != 0) {
                ::SendDlgItemMessage(dlg, CFontDialog::IDC_FACE, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>("Courier New"));
                ::SendMessage(dlg, WM_COMMAND, MAKEWPARAM(CFontDialog::IDC_FACE, CBN_SELCHANGE),
                              reinterpret_cast<LPARAM>(::GetDlgItem(dlg, CFontDialog::IDC_FACE)));
            }
            ::SetDlgItemText(dlg, CFontDialog::IDC_SIZE, c.size);
            Pump();
            ClickControl(dlg, IDOK);
        });
        ClickButtonOf(font);
        EXPECT_TRUE(ran);
        EXPECT_FALSE(font->IsButtonDown());
        EXPECT_EQ(font->FormatProperty(), c.text);
        EXPECT_EQ(changed_.size(), c.changed);
    }
    EXPECT_STREQ(font->GetLogFont()->lfFaceName, "Courier New");
    EXPECT_EQ(font->GetLogFont()->lfHeight, -19);
    EXPECT_TRUE(font->IsModified());
}

TEST_F(CMFCPropertyGridPropertyEditTest, TheColourButtonOpensTheColourDialog)
{
    auto* colour = new CMFCPropertyGridColorProperty(CString("Ink"), RGB(200, 30, 30), nullptr, "Ink");
    grid_->AddProperty(colour);
    Pump();
    struct Case {
        int swatch;   // the basic colour clicked; -1 cancels
        COLORREF expected;
        size_t changed;
    };
    for (const Case c : {Case{-1, RGB(200, 30, 30), 0}, Case{8, RGB(255, 0, 0), 1}}) {
        SCOPED_TRACE(c.swatch);
        changed_.clear();
        bool ran = false;
        RunInsideDialog([&](HWND dlg) {
            ran = true;
            if (c.swatch < 0) {
                ClickControl(dlg, IDCANCEL);
                return;
            }
            ClickControl(dlg, static_cast<int>(CColorDialog::IDC_BASIC_FIRST) + c.swatch);
            ClickControl(dlg, IDOK);
        });
        ClickButtonOf(colour);
        EXPECT_TRUE(ran);
        EXPECT_EQ(colour->GetColor(), c.expected);
        EXPECT_EQ(changed_.size(), c.changed);
    }
    EXPECT_EQ(colour->FormatProperty(), "ff0000");
    EXPECT_EQ(changed_, (std::vector<CMFCPropertyGridProperty*>{colour}));
}

}  // namespace
