/*
 * These tests drive a dashboard item through saving and loading, hit testing, drawing, visibility,
 * copying, property grid output and control styles. Most build a small item tree by hand, act on
 * the root and read the result back through getters or through the public fields of test doubles.
 * Storage tests write an item to a byte array and load those bytes into another object, so a
 * layout change shows up as a wrong value, a wrong length or an archive exception. Controls and
 * splitters are created with new and handed to an item; the tests keep the raw pointer to watch
 * them and do not delete them.
 */
#include "config/controls/CMOMVX_Controls.h"
#include "config/controls/ControlStyleClasses.h"
#include "config/dashboards/CMOMVX_ControlThemes.h"
#include "config/dashboards/CMOMVX_Dashboard.h"
#include "config/dashboards/CMCSettings.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "model/CBMemFile.h"
#include "model/CMOID.h"
#include "model/CMORuntimeClasses.h"
#include "tests/config/dashboards/DashboardTestControls.h"
#include "tests/support/FrameworkExceptions.h"
#include "tests/support/RecordingGridAccess.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Builds an item on the heap and hangs it under the parent at index -1, which puts it after the
// existing children. The returned pointer is for further setup and checks; callers never delete
// it.
CMOMVX_DashboardItem* AddItem(CMorvexObj& parent, LPCTSTR lpszName)
{
    auto* pItem = new CMOMVX_DashboardItem;
    pItem->SetName(lpszName);
    parent.InsertChild(pItem, -1, FALSE);
    return pItem;
}

void Store(CMorvexObj& obj, CByteArray& bytes)
{
    // The third argument picks the direction, 0 to write and 1 to read, and 10 is the content mode
    // in which items are stored. Mode 6, tried further down, writes nothing.
    SerializeObjectBytes(&obj, bytes, 0, 10);
}

// Overwrites four bytes in place to damage a stored integer. There is no range check, so the
// offset plus four must lie inside the array. Copying with memcpy avoids an unaligned int access,
// since stored fields sit at arbitrary offsets.
void PutInt(CByteArray& bytes, int nOffset, int nValue)
{
    std::memcpy(bytes.GetData() + nOffset, &nValue, sizeof(nValue));
}

} // namespace

// Gives the fields recognisable values, stores the item, loads the bytes into a fresh object and
// compares getter by getter. A newly stored field needs a setter above the store and a check below
// it, otherwise its loss goes unnoticed here.
TEST(DashboardItemArchive, RoundTripsEveryStoredFieldAndTheChildTree)
{
    CMORuntimeClasses registry;
    CMOMVX_DashboardItem item;
    item.SetName("Panel");
    item.SetSequenceNumber(4);
    item.SetResourceID("RES_PANEL");
    item.SetCaptionID("CAP");
    item.SetBitmapID("BMP");
    item.SetControlType("CTRL_PANEL");
    item.SetUseFamilyStyle(TRUE);
    item.SetControlStyleID(12);
    item.SetLayoutKind(2);
    item.SetTheme(31);
    // A new item is visible and enabled, as the property grid test shows, so FALSE proves that
    // both flags really come from the bytes.
    item.SetVisible(FALSE);
    item.SetEnabled(FALSE);
    item.SetFlag1(0);
    item.SetFlag2(9);
    item.SetDesignRect(CRect(1, 2, 301, 202));
    // Two getters read parts of this word: the lowest byte, 2, comes back as the horizontal anchor
    // and the next byte, 3, as the vertical one. The set top byte proves that the whole word is
    // stored.
    item.SetAnchors(0x01000302);
    item.SetRightMargin(7);
    item.SetBottomMargin(8);
    item.SetFixedRatio(TRUE);
    item.SetAlignment(3);
    item.SetRelativeDimension(0.25f);
    item.SetDimension(120);
    item.SetAutoscaleDimension(TRUE);
    item.SetResizable(TRUE);
    item.SetData(-5);
    item.SetDataNames({"HR", "Speed"});
    item.SetSelected(TRUE);
    item.SetSecondFlagByte(1);
    CMOMVX_DashboardItem* pChild = AddItem(item, "Child");
    pChild->SetDataNames({"Power"});
    // A third level shows that loading recurses, rather than restoring direct children alone.
    AddItem(*pChild, "Grandchild")->SetResourceID("DEEP");
    item.SetPlacedRect(CRect(5, 5, 50, 50));   // not stored

    CByteArray bytes;
    Store(item, bytes);
    CMOMVX_DashboardItem copy;
    SerializeObjectBytes(&copy, bytes, 1, 10);

    EXPECT_EQ(copy.GetName(), "Panel");
    EXPECT_EQ(copy.GetSequenceNumber(), 4);
    EXPECT_EQ(copy.GetResourceID(), "RES_PANEL");
    EXPECT_EQ(copy.GetCaptionID(), "CAP");
    EXPECT_EQ(copy.GetBitmapID(), "BMP");
    EXPECT_EQ(copy.GetControlType(), "CTRL_PANEL");
    EXPECT_TRUE(copy.GetUseFamilyStyle());
    EXPECT_EQ(copy.GetControlStyleID(), 12);
    EXPECT_EQ(copy.GetLayoutKind(), 2);
    EXPECT_EQ(copy.GetTheme(), 31);
    EXPECT_FALSE(copy.GetVisible());
    EXPECT_FALSE(copy.GetEnabled());
    EXPECT_EQ(copy.GetFlag1(), 0);
    EXPECT_EQ(copy.GetFlag2(), 9);
    EXPECT_EQ(copy.GetDesignRect(), CRect(1, 2, 301, 202));
    // The whole word is compared first, then its two decoded bytes, so a failure tells whether
    // storage or decoding went wrong.
    EXPECT_EQ(copy.GetAnchors(), 0x01000302u);
    EXPECT_EQ(copy.GetHorizontalAnchor(), 2);
    EXPECT_EQ(copy.GetVerticalAnchor(), 3);
    EXPECT_EQ(copy.GetRightMargin(), 7);
    EXPECT_EQ(copy.GetBottomMargin(), 8);
    EXPECT_TRUE(copy.GetFixedRatio());
    EXPECT_EQ(copy.GetAlignment(), 3);
    EXPECT_FLOAT_EQ(copy.GetRelativeDimension(), 0.25f);
    EXPECT_EQ(copy.GetDimension(), 120);
    EXPECT_TRUE(copy.GetAutoscaleDimension());
    EXPECT_TRUE(copy.GetResizable());
    EXPECT_EQ(copy.GetData(), -5);
    EXPECT_EQ(copy.GetDataNames(), (std::vector<CString>{"HR", "Speed"}));
    EXPECT_TRUE(copy.IsSelected());
    EXPECT_EQ(copy.GetSecondFlagByte(), 1);
    EXPECT_TRUE(copy.GetPlacedRect().IsRectNull());
    // A loaded item takes the images of a loaded item.
    EXPECT_EQ(copy.GetImage(), -1);
    // An item that was built instead of loaded lists Image=52 in the property grid test, so these
    // two values are set by the load path.
    EXPECT_EQ(copy.GetSelectedImage(), 0);

    // An ASSERT stops the test here when the child is missing, because the lines below index and
    // dereference it.
    ASSERT_EQ(copy.GetChildCount(), 1);
    auto* pCopyChild = dynamic_cast<CMOMVX_DashboardItem*>(copy.ChildAt(0));
    ASSERT_NE(pCopyChild, nullptr);
    EXPECT_EQ(pCopyChild->GetName(), "Child");
    EXPECT_EQ(pCopyChild->GetDataNames(), std::vector<CString>{"Power"});
    ASSERT_EQ(pCopyChild->GetChildCount(), 1);
    EXPECT_EQ(dynamic_cast<CMOMVX_DashboardItem*>(pCopyChild->ChildAt(0))->GetResourceID(), "DEEP");
    // Same bytes again: nothing is lost or added on the way.
    CByteArray again;
    Store(copy, again);
    // Equal length shows that the loaded tree has the same stored extent as the original. The
    // values themselves are covered by the getter checks above.
    EXPECT_EQ(again.GetSize(), bytes.GetSize());
}

// The same bytes are loaded twice, before and after the theme configuration exists. The first load
// finds no theme object and the second does, so the bytes carry just the theme id and the object
// is looked up while loading.
TEST(DashboardItemArchive, ALoadedItemHoldsTheConfiguredThemeOfItsThemeId)
{
    CMORuntimeClasses registry;
    CMOMVX_DashboardItem item;
    item.SetTheme(2);
    AddItem(item, "Tile")->SetTheme(150);   // device tiles have no configured theme
    CByteArray bytes;
    Store(item, bytes);

    CMOMVX_DashboardItem before;
    SerializeObjectBytes(&before, bytes, 1, 10);
    EXPECT_EQ(before.GetThemeObject(), nullptr);   // no configuration yet

    // The factory returns a raw pointer, which the unique_ptr takes over. It is declared before
    // copy and duplicate, so it is destroyed after them and the theme pointers they hold do not
    // outlive the configuration.
    std::unique_ptr<CMorvexObj> pThemes(CreateObjectByTypeId(CMOMVX_ControlThemes::TypeId));
    pThemes->Init();
    CMOMVX_DashboardItem copy;
    SerializeObjectBytes(&copy, bytes, 1, 10);
    ASSERT_NE(copy.GetThemeObject(), nullptr);
    // Pointer equality matters here: the item refers to the configured theme itself, not to a copy
    // of it.
    EXPECT_EQ(copy.GetThemeObject(), CMOMVX_ControlThemes::GetTheme(2));
    EXPECT_TRUE(copy.GetThemeObject()->IsKindOf(RUNTIME_CLASS(CMOMVX_ControlTheme_PER_AM_Zones)));
    EXPECT_EQ(static_cast<CMOMVX_DashboardItem*>(copy.ChildAt(0))->GetThemeObject(), nullptr);
    CMOMVX_DashboardItem duplicate;
    // A copied item ends up with the same theme object without going through an archive.
    duplicate.CopyValues(&copy);
    EXPECT_EQ(duplicate.GetThemeObject(), copy.GetThemeObject());
}

// Pins the smallest stored form byte by byte. The length must be kMinArchiveBytes plus the ten
// bytes of a style part without content, so any new stored field breaks this test.
TEST(DashboardItemArchive, EmptyItemTakesTheFixedRowsTheCountAndFlagBytesThenAnEmptyStylePart)
{
    CMOMVX_DashboardItem item;
    // Selecting the item makes one of the two flag bytes nonzero, which fixes their order in the
    // comparison below.
    item.SetSelected(TRUE);
    CByteArray bytes;
    Store(item, bytes);
    // The fewest bytes of an item stay those of the unversioned form.
    ASSERT_EQ(bytes.GetSize(), CMOMVX_DashboardItem::kMinArchiveBytes + 10);
    // Points six bytes before the end of the unversioned form: four bytes of data name count, here
    // 0, then the selected flag, here 1, then the second flag byte, here 0.
    const BYTE* p = bytes.GetData() + CMOMVX_DashboardItem::kMinArchiveBytes - 6;
    EXPECT_EQ(std::vector<BYTE>(p, p + 6), (std::vector<BYTE>{0, 0, 0, 0, 1, 0}));
    p += 6;
    EXPECT_EQ(std::vector<BYTE>(p, p + 10), (std::vector<BYTE>{'S', 'T', 'Y', 'L', 1, 0, 0, 0, 0, 0}));

    CByteArray other;
    // In content mode 6 the item writes no bytes at all, not even a count.
    SerializeObjectBytes(&item, other, 0, 6);
    EXPECT_EQ(other.GetSize(), 0);
}

// Starts from one good blob and damages a copy of it per case. Loading must end in a
// CArchiveException, and for the patched integers the target must have no children afterwards.
TEST(DashboardItemArchive, DamagedCountsAndShortBlobsRaiseArchiveErrors)
{
    CMORuntimeClasses registry;
    CMOMVX_DashboardItem item;
    item.SetDataNames({"HR"});
    CByteArray good;
    Store(item, good);
    // Offsets: sequence 0, child count 4; the name count sits before the
    // one name (1 + 2 bytes) and the two flag bytes.
    const int nNameCount = static_cast<int>(good.GetSize()) - 2 - 3 - 4;

    struct Case {
        const char* what;
        int nOffset;
        int nValue;
    };
    // The child count is tried with a value far too large and with a negative one, since a reader
    // could fail on either in a different way: by running past the data or by treating the number
    // as a size.
    const Case cases[] = {
        {"child count far beyond the blob", 4, 1000000},
        {"negative child count", 4, -1},
        {"name count far beyond the blob", nNameCount, 0x7FFFFFFF},
        {"negative name count", nNameCount, -3},
    };
    // Each pass copies the good bytes again and loads into a new target, so neither the damage nor
    // a half-read item carries over to the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CByteArray bad;
        bad.Copy(good);
        PutInt(bad, c.nOffset, c.nValue);
        CMOMVX_DashboardItem target;
        EXPECT_TRUE(ThrowsFrameworkException<CArchiveException>(
            [&] { SerializeObjectBytes(&target, bad, 1, 10); }));
        EXPECT_EQ(target.GetChildCount(), 0);
    }

    CByteArray shortBlob;
    shortBlob.Copy(good);
    // One byte less cuts into the closing style part, so everything before it still reads normally
    // and the failure comes at the very end.
    shortBlob.SetSize(good.GetSize() - 1);
    CMOMVX_DashboardItem target;
    EXPECT_TRUE(ThrowsFrameworkException<CArchiveException>(
        [&] { SerializeObjectBytes(&target, shortBlob, 1, 10); }));
}

// Covers the three answers to a hit: the bare rectangle when there is no control, the control's
// own decision when there is one, and the splitter beside it. Hiding the item overrides all three.
TEST(DashboardItemHits, HiddenItemsNeverHitAndTheControlDecidesInsideThePlacedRectangle)
{
    CMOMVX_DashboardItem bare;
    bare.SetPlacedRect(CRect(10, 10, 20, 20));
    // CRect::PtInRect leaves out the right and bottom edges, so this check would fail if the item
    // simply used it: (20, 20) is the far corner and still counts.
    EXPECT_TRUE(bare.HitTest({20, 20}));    // edges included
    EXPECT_FALSE(bare.HitTest({21, 15}));
    bare.SetVisible(FALSE);
    EXPECT_FALSE(bare.HitTest({15, 15}));

    CMOMVX_DashboardItem item;
    auto* pControl = new CTestDashboardControl;
    pControl->m_hitRect = CRect(0, 0, 5, 5);
    item.SetControl(pControl);
    item.SetPlacedRect(CRect(100, 200, 150, 250));
    // The control is asked in its own coordinates: (102, 203) minus the placed corner (100, 200)
    // gives (2, 3), which lies inside its 5 x 5 hit area.
    EXPECT_TRUE(item.HitTest({102, 203}));
    ASSERT_EQ(pControl->m_hitPoints.size(), 1u);
    EXPECT_EQ(pControl->m_hitPoints[0].x, 2);
    EXPECT_EQ(pControl->m_hitPoints[0].y, 3);
    // This point is inside the placed rectangle but becomes (40, 40) for the control, outside its
    // hit area. The control's refusal stands.
    EXPECT_FALSE(item.HitTest({140, 240}));

    // The splitter beside it answers with points relative to its own rectangle.
    auto* pSplitter = new CTestDashboardSplitter;
    pSplitter->m_hitRect = CRect(0, 0, 4, 50);
    pSplitter->m_nHandle = 4;
    item.SetSplitter(pSplitter);
    item.SetSplitterRect(CRect(150, 200, 154, 250));
    // x = 152 lies right of the placed rectangle, so the hit must come from the splitter, which
    // sees (152 - 150, 210 - 200) = (2, 10).
    EXPECT_TRUE(item.HitTest({152, 210}));
    // The item was never highlighted, yet the splitter's handle is reported. The highlight
    // condition in the next test concerns the control's handles.
    EXPECT_EQ(item.HitHandle({152, 210}), 4);
    item.SetVisible(FALSE);
    EXPECT_FALSE(item.HitTest({152, 210}));
    EXPECT_EQ(item.HitHandle({152, 210}), 0);
}

// A control's resize handle is reported when the item is highlighted and its parent's layout kind
// allows handles. The control offers handle 5 throughout, so each 0 is the item's decision.
TEST(DashboardItemHits, HandlesOnlyOnHighlightedItemsOutsideNoHandleContainers)
{
    CMOMVX_DashboardItem container;
    CMOMVX_DashboardItem* pChild = AddItem(container, "child");
    auto* pControl = new CTestDashboardControl;
    pControl->m_nHandle = 5;
    pChild->SetControl(pControl);
    pChild->SetPlacedRect(CRect(0, 0, 50, 50));

    EXPECT_EQ(pChild->HitHandle({50, 50}), 0);   // not highlighted
    // SetHighlight returns TRUE when there is a control to highlight. The container at the end has
    // none and returns FALSE.
    EXPECT_TRUE(pChild->SetHighlight(TRUE));
    EXPECT_EQ(pChild->HitHandle({50, 50}), 5);
    // The ban is looked up on the parent at the time of the call: the child stays highlighted and
    // loses its handle at once.
    container.SetLayoutKind(CMOMVX_DashboardItem::kLayoutKindNoHandles);
    EXPECT_EQ(pChild->HitHandle({50, 50}), 0);
    EXPECT_FALSE(container.SetHighlight(TRUE));   // no control
}

// Equal record ids settle the match whatever the name says. Otherwise the resource id is compared
// without regard to case, also when the item has a real record id that differs: item 17 against
// key 18 still matches by name.
TEST(DashboardItemMatches, RecordIdFirstThenResourceIdWithoutCase)
{
    CMOMVX_DashboardItem item;
    item.SetResourceID("Speed_Gauge");
    struct Case {
        int nRecordId;
        int nKeyId;
        const char* keyName;
        BOOL bMatches;
    };
    const Case cases[] = {
        {-1, -1, "SPEED_GAUGE", TRUE},   // record id -1 falls back to ResourceID
        {-1, -1, "other", FALSE},
        {17, 17, "other", TRUE},
        {17, 18, "speed_gauge", TRUE},
        {17, 18, "other", FALSE},
    };
    for (const Case& c : cases) {
        // One item serves all rows, so its record id is set anew for each, while the resource id
        // stays Speed_Gauge.
        item.SetRecordId(c.nRecordId);
        CMOID_MVX_DashboardItem key(c.nKeyId, c.keyName);
        EXPECT_EQ(item.Matches(&key), c.bMatches) << c.nRecordId << " " << c.nKeyId << " " << c.keyName;
    }
    item.SetResourceID("");
    item.SetRecordId(-1);
    CMOID_MVX_DashboardItem emptyKey(5, "");
    EXPECT_FALSE(item.Matches(&emptyKey));
}

// SetDataListFrom keeps the item's list and returns FALSE when the list already holds the
// control's current data name. Otherwise it takes over the control's whole list and returns TRUE.
TEST(DashboardItemDataNames, ListIsTakenFromTheControlOnlyWhenItsNameIsMissing)
{
    CMOMVX_DashboardItem item;
    item.SetDataNames({"HR", "Speed"});
    // This control lives on the stack because it is only passed by reference and never handed to
    // an item.
    CTestDashboardControl control;
    control.m_strDataName = "speed";
    control.m_dataNames = {"Power"};
    EXPECT_TRUE(item.HasDataName("SPEED"));
    // "speed" is found as "Speed" because the lookup ignores case, so the control's different list
    // is not taken over.
    EXPECT_FALSE(item.SetDataListFrom(control));
    EXPECT_EQ(item.GetDataNames(), (std::vector<CString>{"HR", "Speed"}));

    control.m_strDataName = "Power";
    // The list is replaced, not merged: HR and Speed are gone afterwards.
    EXPECT_TRUE(item.SetDataListFrom(control));
    EXPECT_EQ(item.GetDataNames(), std::vector<CString>{"Power"});
}

// Uses a chain of three items: the root with a control, a resizable item and a fixed one, both
// with splitters. SetVisibleTree returns TRUE when the whole tree already had the requested state,
// and passes the show commands on either way.
TEST(DashboardItemVisibility, TreeFollowsAndSplittersShowOnlyForResizableItems)
{
    CMOMVX_DashboardItem root;
    CMOMVX_DashboardItem* pDocked = AddItem(root, "docked");
    CMOMVX_DashboardItem* pFixed = AddItem(*pDocked, "fixed");
    auto* pControl = new CTestDashboardControl;
    root.SetControl(pControl);
    auto* pResizable = new CTestDashboardSplitter;
    pDocked->SetSplitter(pResizable);
    pDocked->SetResizable(TRUE);
    auto* pFrame = new CTestDashboardSplitter;
    pFixed->SetSplitter(pFrame);

    EXPECT_TRUE(root.SetVisibleTree(TRUE));   // all were visible
    // Show commands are the Win32 values: 5 is SW_SHOW and 0 is SW_HIDE.
    EXPECT_EQ(pControl->m_nShowCommand, 5);
    EXPECT_TRUE(pControl->m_bEnabled);
    EXPECT_EQ(pResizable->m_nShowCommand, 5);
    // The item is made visible, but its splitter is not shown because the item is not resizable.
    EXPECT_EQ(pFrame->m_nShowCommand, 0);

    pFixed->SetVisible(FALSE);
    // One differing item anywhere below turns the result to FALSE. The return value reports a
    // change, not a failure: the item is visible on the next line.
    EXPECT_FALSE(root.SetVisibleTree(TRUE));   // the grandchild changed
    EXPECT_TRUE(pFixed->GetVisible());

    EXPECT_FALSE(root.SetVisibleTree(FALSE));
    EXPECT_EQ(pControl->m_nShowCommand, 0);
    EXPECT_FALSE(pControl->m_bEnabled);
    EXPECT_EQ(pResizable->m_nShowCommand, 0);
    EXPECT_FALSE(pFixed->GetVisible());

    // The frame of a fixed splitter follows the selection instead.
    pFixed->ShowSplitterFrame(TRUE);
    EXPECT_EQ(pFrame->m_nShowCommand, 5);
    // The -1 is a marker that no show command uses here. It is still there after the call, which
    // proves that ShowSplitterFrame leaves a resizable item's splitter alone.
    pResizable->m_nShowCommand = -1;
    pDocked->ShowSplitterFrame(TRUE);
    EXPECT_EQ(pResizable->m_nShowCommand, -1);
}

// The control draws with the requested layer on every call. The splitter joins in, with its own
// layer 1, once the item is selected; the return values 7 and 99 tell which result the caller
// gets.
TEST(DashboardItemDrawing, SplitterDrawsItsLayerOneForResizableOrSelectedItems)
{
    CMOMVX_DashboardItem item;
    auto* pControl = new CTestDashboardControl;
    item.SetControl(pControl);
    EXPECT_EQ(item.DrawControl(nullptr, 3, 0), 7);

    auto* pSplitter = new CTestDashboardSplitter;
    item.SetSplitter(pSplitter);
    // Having a splitter is not enough: the item is neither resizable nor selected, so the result
    // stays 7 and no layer reaches the splitter.
    EXPECT_EQ(item.DrawControl(nullptr, 3, 0), 7);
    EXPECT_TRUE(pSplitter->m_drawnLayers.empty());
    item.SetSelected(TRUE);
    EXPECT_EQ(item.DrawControl(nullptr, 3, 0), 99);
    EXPECT_EQ(pSplitter->m_drawnLayers, std::vector<int>{1});
    // Three DrawControl calls gave three entries of layer 3, so the splitter's drawing never
    // replaces the control's.
    EXPECT_EQ(pControl->m_drawnLayers, (std::vector<int>{3, 3, 3}));
}

// CopyValues takes over what describes the item and leaves out its state on screen: selection,
// placed rectangle and control. Sharing the control pointer would leave two items holding one
// control object.
TEST(DashboardItemCopy, CopiesTheDescriptionButNotTheWindowsOrPlacement)
{
    CMOMVX_DashboardItem source;
    source.SetName("Gauge");
    source.SetResourceID("RID");
    source.SetRecordId(3);
    source.SetDesignRect(CRect(1, 2, 3, 4));
    source.SetDataNames({"HR"});
    source.SetAnchors(0x0102);
    source.SetSelected(TRUE);
    source.SetPlacedRect(CRect(9, 9, 19, 19));
    source.SetControl(new CTestDashboardControl);

    CMOMVX_DashboardItem copy;
    copy.CopyValues(&source);
    EXPECT_EQ(copy.GetName(), "Gauge");
    EXPECT_EQ(copy.GetResourceID(), "RID");
    EXPECT_EQ(copy.GetRecordId(), 3);
    EXPECT_EQ(copy.GetDesignRect(), CRect(1, 2, 3, 4));
    EXPECT_EQ(copy.GetDataNames(), std::vector<CString>{"HR"});
    EXPECT_EQ(copy.GetAnchors(), 0x0102u);
    EXPECT_FALSE(copy.IsSelected());
    EXPECT_TRUE(copy.GetPlacedRect().IsRectNull());
    EXPECT_EQ(copy.GetControl(), nullptr);
}

// Fills the grid through a recorder and compares the rows with their order, so adding, renaming or
// moving a property means changing the list below.
TEST(DashboardItemGrid, RowsShowTheFieldsAndOneAnchorBitPerByte)
{
    CRecordingGridAccess grid;
    // The grid access is a static shared by all objects. The old one is kept and put back right
    // after the call, because the recorder is a local that dies with this test.
    CMOPropertyGridAccess* pPrevious = CMorvexObj::GetPropertyGridAccess();
    CMorvexObj::SetPropertyGridAccess(&grid);
    CMOMVX_DashboardItem item;
    item.SetName("Gauge");
    item.SetDesignRect(CRect(5, 6, 105, 56));
    // Read from the high byte down, the bytes 01 02 03 00 have the lowest bits 1, 0, 1, 0. The
    // four anchor rows show just that pattern, so 02 counts as off and 03 as on.
    item.SetAnchors(0x01020300);   // only the lowest bit of each byte counts
    item.SetRelativeDimension(0.5f);
    item.SetTheme(8);
    // The recorder is no MFC grid, so the cast pointer serves merely as a handle and must not be
    // used as a window. The calls arrive at the access object installed above.
    EXPECT_TRUE(item.FillPropertyGrid(reinterpret_cast<CMFCPropertyGridCtrl*>(&grid)));
    CMorvexObj::SetPropertyGridAccess(pPrevious);

    std::vector<std::string> rows;
    for (const std::string& call : grid.calls) {
        // rfind with position 0 tests for a prefix without searching the rest. The text kept
        // starts after the four characters of "row " and ends before the suffix naming the parent.
        if (call.rfind("row ", 0) == 0)
            rows.push_back(call.substr(4, call.find(" (under first)") - 4));
    }
    const std::vector<std::string> expected = {
        "Name=Gauge", "ResourceID=", "CaptionID=", "BitmapID=", "Image=52", "ControlType=",
        "ControlStyleID=0", "Visible=1", "Enabled=1", "Theme=", "Theme=8", "X=5", "Y=6", "Width=100",
        "Height=50", "Left anchor=1", "Top anchor=0", "Right anchor=1", "Bottom anchor=0", "FixedRatio=0",
        "Alignment=0", "Dimension=0", "Relative dimension=0.50000", "Autoscale dimension=0", "Resizable=0",
        "Data=0"};
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(grid.calls.back(), "expand");
}

// --- Style part, snapshot and settings -----------------------------------------

namespace {

// An empty class is enough, because the settings test looks at nothing but its runtime class.
// DECLARE_DYNCREATE lets MFC create an object from that class without knowing the type.
class CTestGaugeSettings : public CObject {
    DECLARE_DYNCREATE(CTestGaugeSettings)
};
IMPLEMENT_DYNCREATE(CTestGaugeSettings, CObject)

// Control types without a database: every type has its built-in style only.
struct ControlTypesWithoutTables {
    // The body runs after both members exist, so the registry is already in place when the
    // controls are loaded. For the same reason the registry must stay declared first; it is also
    // destroyed last.
    ControlTypesWithoutTables() { controls.ReloadControls(FALSE); }
    CMORuntimeClasses registry;
    CMOMVX_Controls controls;
};

} // namespace

// Follows a style from the live object into the stored dashboard and back. The snapshot in the
// item must equal the style's own snapshot bytes, and reading it must give back the changed design
// size.
TEST(DashboardItemStyle, TheStylePartRoundTripsAndTheSnapshotHoldsTheStoredForm)
{
    ControlTypesWithoutTables types;
    CMOMVX_ControlStyle* pGaugeStyle = types.controls.GetBuiltInStyle(13116);
    ASSERT_NE(pGaugeStyle, nullptr);
    // Unusual numbers are set on the built-in style itself, so finding 333 x 111 at the end shows
    // that the bytes came from this object.
    pGaugeStyle->SetDesignSize(333, 111);

    CMOMVX_Dashboard dashboard;
    CMOMVX_DashboardItem* pItem = AddItem(dashboard, "gauge");
    // The type name is given in lower case and still resolves to code 13116.
    pItem->SetControlType("ctrl_gauge");
    EXPECT_EQ(pItem->GetControlTypeCode(), 13116);
    // Load attaches the style that belongs to the control type. It is the built-in object itself,
    // so the item borrows it from the controls.
    pItem->Load(0);
    EXPECT_EQ(pItem->GetStyleObject(), pGaugeStyle);

    CByteArray bytes;
    SerializeObjectBytes(&dashboard, bytes, 0, 10);
    CByteArray expected;
    SerializeObjectBytes(pGaugeStyle, expected, 0, CMOMVX_ControlStyle::kContentSnapshot);
    ASSERT_GT(pItem->GetStyleSnapshot().GetSize(), 0);
    EXPECT_EQ(std::vector<BYTE>(pItem->GetStyleSnapshot().GetData(),
                                pItem->GetStyleSnapshot().GetData() + pItem->GetStyleSnapshot().GetSize()),
              std::vector<BYTE>(expected.GetData(), expected.GetData() + expected.GetSize()));

    CMOMVX_Dashboard loaded;
    SerializeObjectBytes(&loaded, bytes, 1, 10);
    auto* pLoaded = dynamic_cast<CMOMVX_DashboardItem*>(loaded.ChildAt(0));
    ASSERT_NE(pLoaded, nullptr);
    CByteArray snapshot;
    // The check reads from its own copy, so the item's kept snapshot stays as loaded for the
    // rewrite below.
    snapshot.Copy(pLoaded->GetStyleSnapshot());
    CMOMVX_ControlStyleGauge fromSnapshot;
    SerializeObjectBytes(&fromSnapshot, snapshot, 1, CMOMVX_ControlStyle::kContentSnapshot);
    EXPECT_EQ(fromSnapshot.GetDesignWidth(), 333);
    EXPECT_EQ(fromSnapshot.GetDesignHeight(), 111);

    // An item without a style writes its kept snapshot back unchanged.
    CMOMVX_Dashboard again;
    CByteArray rewritten;
    SerializeObjectBytes(&loaded, rewritten, 0, 10);
    SerializeObjectBytes(&again, rewritten, 1, 10);
    EXPECT_EQ(dynamic_cast<CMOMVX_DashboardItem*>(again.ChildAt(0))->GetStyleSnapshot().GetSize(),
              snapshot.GetSize());
}

// Derives an old blob from a current one, loads it and saves it again. The result must equal the
// current form byte for byte, which shows that nothing was lost and that saving always upgrades.
TEST(DashboardItemStyle, ADashboardOfTheUnversionedFormLoadsUnchanged)
{
    CMORuntimeClasses registry;
    CMOMVX_Dashboard source;
    source.SetDashboardName("Wave one");
    source.SetType("MONITOR");
    source.SetID(12);
    CMOMVX_DashboardItem* pRoot = AddItem(source, "root");
    pRoot->SetDataNames({"HR", "Power"});
    // The items form a single chain, which is why both style parts end up side by side at the end
    // of the blob. A second sibling would put a style part in the middle and break the cut below.
    AddItem(*pRoot, "child")->SetDesignRect(CRect(1, 2, 30, 40));
    CByteArray current;
    SerializeObjectBytes(&source, current, 0, 10);

    // The unversioned form is the current one without the 15 version bytes
    // in front and the two empty style parts at the end (child, then root).
    CByteArray waveOne;
    // Removes 15 bytes in front and 2 x 10 at the end, ten for each of the two items. Changing the
    // number of items here means changing the 20.
    waveOne.SetSize(current.GetSize() - 15 - 20);
    std::memcpy(waveOne.GetData(), current.GetData() + 15, static_cast<size_t>(waveOne.GetSize()));

    CMOMVX_Dashboard loaded;
    SerializeObjectBytes(&loaded, waveOne, 1, 10);
    EXPECT_EQ(loaded.GetDashboardName(), "Wave one");
    EXPECT_EQ(loaded.GetType(), "MONITOR");
    EXPECT_EQ(loaded.GetID(), 12);
    ASSERT_EQ(loaded.GetChildCount(), 1);
    auto* pLoadedRoot = dynamic_cast<CMOMVX_DashboardItem*>(loaded.ChildAt(0));
    EXPECT_EQ(pLoadedRoot->GetDataNames(), (std::vector<CString>{"HR", "Power"}));
    ASSERT_EQ(pLoadedRoot->GetChildCount(), 1);
    EXPECT_EQ(dynamic_cast<CMOMVX_DashboardItem*>(pLoadedRoot->ChildAt(0))->GetDesignRect(), CRect(1, 2, 30, 40));
    EXPECT_EQ(pLoadedRoot->GetStyleSnapshot().GetSize(), 0);

    // Saved again, it takes the versioned form.
    CByteArray resaved;
    SerializeObjectBytes(&loaded, resaved, 0, 10);
    EXPECT_EQ(resaved.GetSize(), current.GetSize());
    EXPECT_EQ(std::memcmp(resaved.GetData(), current.GetData(), static_cast<size_t>(current.GetSize())), 0);

    // A tagged length with an unknown marker is refused.
    CByteArray badTag;
    badTag.Copy(current);
    // Flips one bit in the first byte after the seven length bytes. That alters the marker and
    // leaves the version, so the refusal is due to the marker.
    badTag[7] ^= 0x01;
    CMOMVX_Dashboard target;
    EXPECT_TRUE(ThrowsFrameworkException<CArchiveException>([&] { SerializeObjectBytes(&target, badTag, 1, 10); }));
}

// CreateSettings makes an object of the class registered for the item's control type. It can be
// called repeatedly: each call replaces the earlier settings, and a type without a registered
// class leaves none.
TEST(DashboardItemStyle, SettingsComeFromTheRegisteredClassOfTheControlType)
{
    ControlTypesWithoutTables types;
    CMOMVX_DashboardItem item;
    item.SetControlType("CTRL_GAUGE");
    item.CreateSettings();
    EXPECT_EQ(item.GetSettings(), nullptr);
    types.controls.RegisterSettingsClass(13116, RUNTIME_CLASS(CTestGaugeSettings));
    item.CreateSettings();
    ASSERT_NE(item.GetSettings(), nullptr);
    EXPECT_TRUE(item.GetSettings()->IsKindOf(RUNTIME_CLASS(CTestGaugeSettings)));
    // The gauge settings from before must not survive the change of type, as no class is
    // registered for panels yet.
    item.SetControlType("CTRL_PANEL");
    item.CreateSettings();
    EXPECT_EQ(item.GetSettings(), nullptr);

    // Control settings start from the item's theme id.
    types.controls.RegisterSettingsClass(13121, RUNTIME_CLASS(CMCSettings));
    // The theme is set before CreateSettings, because the id is handed over when the settings are
    // made.
    item.SetTheme(12);
    item.CreateSettings();
    const auto* pSettings = dynamic_cast<const CMCSettings*>(item.GetSettings());
    ASSERT_NE(pSettings, nullptr);
    EXPECT_EQ(pSettings->m_nThemeId, 12);
}
