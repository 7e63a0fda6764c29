/*
 * Implements dashboard items, which are archived as a tree, tied to shared styles and themes, and
 * drawn and hit-tested through a control and a splitter they own. Reading fills the fixed fields,
 * derives the type code, settings and theme from them, then reads the names, flag bytes, children
 * and style part; writing follows the same order, so the two halves must change together. Load
 * comes after reading, because binding a style needs the type code and style id. Each living item
 * is kept in one static set, through which styles are bound again after a reload. Dashboard
 * groups, at the end, are plain records with matching, copying and grid rows.
 */
#include "config/dashboards/CMOMVX_DashboardItem.h"

#include "model/CBMemFile.h"
#include "model/CMOID.h"
#include "config/controls/CMOMVX_ControlFamilies.h"
#include "config/controls/CMOMVX_ControlStyle.h"
#include "config/controls/CMOMVX_Controls.h"
#include "config/dashboards/CMCSettings.h"
#include "config/dashboards/CMOMVX_ControlThemes.h"
#include "config/dashboards/CMOMVX_Dashboard.h"
#include "model/CMORuntimeClasses.h"
#include "config/properties/ConfigurationGridRows.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"

#include <unordered_set>

// CreateObject on a runtime class builds these objects without arguments, so both classes must
// keep a default constructor.
IMPLEMENT_DYNCREATE(CMOMVX_DashboardItem, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_DashboardGroup, CMorvexObj)

namespace {

constexpr int kShow = 5;
constexpr int kHide = 0;

// Rows 1 and 2, five empty texts, rows 8 to 15, the design rectangle, rows
// 17 to 26, the name count and the two flag bytes.
constexpr auto kMinItemArchiveBytes = static_cast<ULONGLONG>(CMOMVX_DashboardItem::kMinArchiveBytes);
// An empty text still takes its one-byte length.
constexpr ULONGLONG kMinTextArchiveBytes = 1;

POINT Relative(POINT pt, const CRect& rc)
{
    // Turns a point in the parent's coordinates into one counted from the rectangle's corner: (15,
    // 12) against a rectangle with left 10 and top 5 gives (5, 7).
    return POINT{pt.x - rc.left, pt.y - rc.top};
}

// Every item alive, wherever it hangs: a reload of the styles deletes the
// objects the items point at, and binds each of them again.
std::unordered_set<CMOMVX_DashboardItem*>& LiveItems()
{
    // Made on first use, so an item constructed during static initialization still finds a set to
    // enter.
    static std::unordered_set<CMOMVX_DashboardItem*> items;
    return items;
}

// Edges included, unlike CRect::PtInRect.
BOOL InsideWithEdges(POINT pt, const CRect& rc)
{
    // With left 10 and right 20, x = 20 is inside. Two rectangles that share an edge therefore
    // both contain the points on it.
    return pt.x >= rc.left && pt.x <= rc.right && pt.y >= rc.top && pt.y <= rc.bottom;
}

} // namespace

// A damaged count is caught before anything is made for it.
int ReadArchiveCount(CArchive& ar, ULONGLONG nMinBytesEach)
{
    int nCount = 0;
    ar >> nCount;
    if (nCount < 0)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    // The count is widened before the multiplication, so the product of a huge count cannot wrap
    // to a small one and pass. A count of 50 with at least 1 byte each needs 50 bytes left.
    ar.CheckAvailable(static_cast<ULONGLONG>(nCount) * nMinBytesEach);
    return nCount;
}

// --- CMOMVX_DashboardItem ----------------------------------------------------

CMOMVX_DashboardItem::CMOMVX_DashboardItem()
    : CMorvexObj(kTypeId)
{
    SetImages(52, 53);
    LiveItems().insert(this);
}

CMOMVX_DashboardItem::~CMOMVX_DashboardItem()
{
    // The item leaves the set before its parts go, so RebindAllStyles cannot reach a
    // half-destroyed one. The style and theme objects belong to their collections and must not be
    // deleted here.
    LiveItems().erase(this);
    delete m_pControl;
    delete m_pSplitter;
    delete m_pSettings;
}

int CMOMVX_DashboardItem::GetData() const
{
    return m_nData;
}

int CMOMVX_DashboardItem::DrawControl(Gdiplus::Graphics* pGraphics, int nLayer, int nFlags)
{
    int nResult = 0;
    if (m_pControl != nullptr)
        nResult = m_pControl->Draw(pGraphics, nFlags != 0, static_cast<UINT>(nLayer));
    // The splitter draws after the control, and its result replaces the control's. The control
    // gets nFlags only as on or off, while the splitter gets the full value. With neither present
    // the result is 0.
    if (m_pSplitter != nullptr && (m_bResizable || m_bSelected))
        nResult = m_pSplitter->Draw(pGraphics, 1, nFlags);
    return nResult;
}

BOOL CMOMVX_DashboardItem::RelayMouseMessage(const CMODashboardMessage& message)
{
    // The cast relies on the search returning only an ancestor of the dashboard's class. An item
    // not yet hung below a dashboard relays nothing.
    auto* pDashboard = static_cast<CMOMVX_Dashboard*>(FindAncestorByClass(RUNTIME_CLASS(CMOMVX_Dashboard)));
    if (pDashboard == nullptr)
        return FALSE;
    return pDashboard->OnItemMouseMessage(this, message);
}

void CMOMVX_DashboardItem::Load(int nFlags)
{
    CMorvexObj::Load(nFlags);
    // The type code, style id and family flag must already be set, since binding looks the style
    // up by them. That is why SerializeItem calls Load on a child only after reading it.
    BindStyle();
}

void CMOMVX_DashboardItem::RebindAllStyles()
{
    // An item never bound keeps writing the style it was read with.
    for (CMOMVX_DashboardItem* pItem : LiveItems()) {
        // The old pointer may already refer to a deleted style, so it is compared with null but
        // never followed. No item may be created or destroyed during this loop, as that changes
        // the set being walked.
        if (pItem->m_pStyleObject == nullptr)
            continue;
        // BindStyle assigns nothing when the collections are absent and tries the built-in style
        // only on a null pointer, so the old value has to be cleared first.
        pItem->m_pStyleObject = nullptr;
        pItem->BindStyle();
    }
}

void CMOMVX_DashboardItem::BindStyle()
{
    // The family flag wins over the style id. If the family has no default style, the id is not
    // tried and the built-in style is next. If the family collection itself is absent, the lookup
    // by id still runs.
    if (m_bUseFamilyStyle && g_pMOMVX_ControlFamilies != nullptr)
        m_pStyleObject = g_pMOMVX_ControlFamilies->GetDefaultStyle(m_nControlTypeCode);
    else if (g_pMOMVX_Controls != nullptr)
        m_pStyleObject = g_pMOMVX_Controls->FindStyleOfType(m_nControlTypeCode, m_nControlStyleID, TRUE);
    // A type without stored styles still gets its built-in one.
    if (m_pStyleObject == nullptr && g_pMOMVX_Controls != nullptr)
        m_pStyleObject = g_pMOMVX_Controls->GetBuiltInStyle(m_nControlTypeCode);
}

void CMOMVX_DashboardItem::SerializeData(CArchive& ar, int nContent)
{
    // Any other content kind is passed over without reading or writing a byte.
    if (nContent != CMOMVX_Dashboard::kArchiveMode)
        return;
    SerializeItem(ar);
}

void CMOMVX_DashboardItem::SerializeItem(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The child count stands near the front although the children come almost last, so the
        // reader must hold it until then.
        ar << m_nSequenceNumber << GetChildCount();
        ar << m_strName << m_strResourceID << m_strCaptionID << m_strBitmapID << m_strControlType;
        ar << m_bUseFamilyStyle << m_nControlStyleID << m_nLayoutKind << m_nTheme;
        ar << m_bVisible << m_bEnabled << m_nFlag1 << m_nFlag2;
        // The casts fix the integer type that the reader takes back; both sides must use the same
        // width for every field.
        ar << static_cast<int>(m_rcDesign.left) << static_cast<int>(m_rcDesign.top)
           << static_cast<int>(m_rcDesign.right) << static_cast<int>(m_rcDesign.bottom);
        ar << static_cast<UINT>(m_dwAnchors) << m_nRightMargin << m_nBottomMargin << m_bFixedRatio << m_nAlignment;
        ar << m_fRelativeDimension << m_nDimension << m_bAutoscaleDimension << m_bResizable << m_nData;
        ar << static_cast<int>(m_dataNames.size());
        for (const CString& name : m_dataNames)
            ar << name;
        // Each flag is written as one byte holding 0 or 1, so a second flag byte of 7 is read back
        // as 1.
        ar << static_cast<BYTE>(m_bSelected ? 1 : 0) << static_cast<BYTE>(m_bySecondFlag ? 1 : 0);
        // The reader makes a dashboard item for each counted child, so every child written here
        // must use the item's layout.
        for (int i = 0; i < GetChildCount(); ++i)
            ChildAt(i)->SerializeData(ar, CMOMVX_Dashboard::kArchiveMode);
        StoreStylePart(ar);
        return;
    }

    int nChildren = 0;
    ar >> m_nSequenceNumber >> nChildren;
    // A negative count is refused at once. The check against the remaining bytes waits until the
    // names and flags have been read, when only the children and what follows them are left.
    if (nChildren < 0)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    ar >> m_strName >> m_strResourceID >> m_strCaptionID >> m_strBitmapID >> m_strControlType;
    ar >> m_bUseFamilyStyle >> m_nControlStyleID >> m_nLayoutKind >> m_nTheme;
    ar >> m_bVisible >> m_bEnabled >> m_nFlag1 >> m_nFlag2;
    int l = 0, t = 0, r = 0, b = 0;
    ar >> l >> t >> r >> b;
    m_rcDesign.SetRect(l, t, r, b);
    UINT uAnchors = 0;
    ar >> uAnchors >> m_nRightMargin >> m_nBottomMargin >> m_bFixedRatio >> m_nAlignment;
    m_dwAnchors = uAnchors;
    ar >> m_fRelativeDimension >> m_nDimension >> m_bAutoscaleDimension >> m_bResizable >> m_nData;
    // This needs the control type text and the theme id read above. The data names and flag bytes
    // are still to come, so settings made here must not depend on them.
    PrepareLoaded();

    const int nNames = ReadArchiveCount(ar, kMinTextArchiveBytes);
    // The names are read into a local list, so an exception halfway leaves the item's previous
    // names in place.
    std::vector<CString> names(static_cast<std::size_t>(nNames));
    for (CString& name : names)
        ar >> name;
    m_dataNames = std::move(names);
    ar >> m_bSelected >> m_bySecondFlag;

    // The minimum is 107 bytes per item, so 3 children need at least 321 bytes left. It leaves out
    // the style part and is thus a lower bound for either archive version.
    ar.CheckAvailable(static_cast<ULONGLONG>(nChildren) * kMinItemArchiveBytes);
    for (int i = 0; i < nChildren; ++i) {
        CMorvexObj* pChild = CreateObjectByTypeId(kTypeId);
        if (pChild == nullptr)
            AfxThrowInvalidArgException();
        pChild->Init(nullptr);
        InsertChild(pChild, -1, TRUE);
        // The version has to reach the child before it is read. With its default of 2, a child
        // from an older archive would look for a style part that is not there and take the
        // following bytes for it.
        if (auto* pItem = dynamic_cast<CMOMVX_DashboardItem*>(pChild))
            pItem->SetArchiveVersion(m_uArchiveVersion);
        pChild->SerializeData(ar, CMOMVX_Dashboard::kArchiveMode);
        pChild->Load(-1);
    }
    // Dashboards of the unversioned form carry no style part.
    if (m_uArchiveVersion >= 2)
        ReadStylePart(ar);
}

void CMOMVX_DashboardItem::StoreStylePart(CArchive& ar)
{
    if (m_pStyleObject != nullptr) {
        // A bound style refreshes the snapshot and then writes its own part. An unbound item
        // writes back the bytes it was read with, and one with neither writes an empty record, so
        // the reader finds a record in every case.
        SerializeObjectBytes(m_pStyleObject, m_styleSnapshot, 0, CMOMVX_ControlStyle::kContentSnapshot);
        m_pStyleObject->SerializeData(ar, CMOMVX_ControlStyle::kContentItemPart);
        return;
    }
    if (m_styleSnapshot.GetSize() > 0)
        ar.Write(m_styleSnapshot.GetData(), static_cast<UINT>(m_styleSnapshot.GetSize()));
    else
        WriteStoredRecord(ar, kStyleRecordMarker, [](CArchive&) {});
}

void CMOMVX_DashboardItem::ReadStylePart(CArchive& ar)
{
    // Kept as bytes: the shared style is never changed by a dashboard, and
    // the record is read whole, so a damaged body cannot shift the archive.
    CByteArray body;
    ReadStoredRecord(ar, kStyleRecordMarker, body);
    // An empty record clears the snapshot, so storing the item unbound writes an empty record
    // again.
    if (body.GetSize() == 0) {
        m_styleSnapshot.RemoveAll();
        return;
    }
    // The body is wrapped in its marker again because StoreStylePart writes the snapshot straight
    // to the archive, without adding a record around it.
    StoreArchiveBytes(m_styleSnapshot, [&body](CArchive& out) {
        WriteStoredRecord(out, kStyleRecordMarker,
                          [&body](CArchive& part) { part.Write(body.GetData(), static_cast<UINT>(body.GetSize())); });
    });
}

void CMOMVX_DashboardItem::SetControlType(LPCTSTR lpsz)
{
    // A null text becomes an empty one. Only the text and the code change here: the settings
    // object and the bound style stay as they are until CreateSettings and Load run.
    m_strControlType = lpsz != nullptr ? lpsz : "";
    m_nControlTypeCode = TypeNameToCode(m_strControlType);
}

void CMOMVX_DashboardItem::PrepareLoaded()
{
    // The code comes first because CreateSettings picks the settings class by it.
    m_nControlTypeCode = TypeNameToCode(m_strControlType);
    CreateSettings();
    SetImages(-1, 0);
    m_pThemeObject = CMOMVX_ControlThemes::GetTheme(m_nTheme);
}

BOOL CMOMVX_DashboardItem::Matches(const CMOID* pId) const
{
    if (const auto* pKey = CMOID::As<CMOID_MVX_DashboardItem>(pId)) {
        // A record id of -1 means none is set, and an empty resource id likewise names nothing.
        // Without these two guards, a key with -1 or an empty name would match every item that
        // lacks the value.
        if (m_nRecordId != -1 && m_nRecordId == pKey->m_nId)
            return TRUE;
        if (!m_strResourceID.IsEmpty() && m_strResourceID.CompareNoCase(pKey->m_strName) == 0)
            return TRUE;
    }
    return CMorvexObj::Matches(pId);
}

BOOL CMOMVX_DashboardItem::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationTextRow(pGrid, "Name", m_strName);
    AddConfigurationTextRow(pGrid, "ResourceID", m_strResourceID);
    AddConfigurationTextRow(pGrid, "CaptionID", m_strCaptionID);
    AddConfigurationTextRow(pGrid, "BitmapID", m_strBitmapID);
    AddConfigurationNumberRow(pGrid, "Image", GetImage());
    AddConfigurationTextRow(pGrid, "ControlType", m_strControlType);
    AddConfigurationNumberRow(pGrid, "ControlStyleID", m_nControlStyleID);
    AddConfigurationNumberRow(pGrid, "Visible", m_bVisible);
    AddConfigurationNumberRow(pGrid, "Enabled", m_bEnabled);
    AddConfigurationTextRow(pGrid, "Theme", CString());
    AddConfigurationNumberRow(pGrid, "Theme", m_nTheme);
    AddConfigurationNumberRow(pGrid, "X", m_rcDesign.left);
    AddConfigurationNumberRow(pGrid, "Y", m_rcDesign.top);
    // Size is derived from the design rectangle, not the placed one: left 10 and right 110 show a
    // width of 100.
    AddConfigurationNumberRow(pGrid, "Width", m_rcDesign.Width());
    AddConfigurationNumberRow(pGrid, "Height", m_rcDesign.Height());
    AddConfigurationNumberRow(pGrid, "Left anchor", (m_dwAnchors >> 24) & 1);
    AddConfigurationNumberRow(pGrid, "Top anchor", (m_dwAnchors >> 16) & 1);
    AddConfigurationNumberRow(pGrid, "Right anchor", (m_dwAnchors >> 8) & 1);
    AddConfigurationNumberRow(pGrid, "Bottom anchor", m_dwAnchors & 1);
    AddConfigurationNumberRow(pGrid, "FixedRatio", m_bFixedRatio);
    AddConfigurationNumberRow(pGrid, "Alignment", m_nAlignment);
    AddConfigurationNumberRow(pGrid, "Dimension", m_nDimension);
    AddConfigurationFloatRow(pGrid, "Relative dimension", m_fRelativeDimension);
    AddConfigurationNumberRow(pGrid, "Autoscale dimension", m_bAutoscaleDimension);
    AddConfigurationNumberRow(pGrid, "Resizable", m_bResizable);
    AddConfigurationNumberRow(pGrid, "Data", m_nData);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

int CMOMVX_DashboardItem::CopyValues(const CMorvexObj* pSource, INT_PTR)
{
    const int nResult = CMorvexObj::CopyValues(pSource);
    const auto* pItem = dynamic_cast<const CMOMVX_DashboardItem*>(pSource);
    // A source of another class gets only the base copy. Copying an item onto itself stops here
    // too, since nothing would change.
    if (pItem == nullptr || pItem == this)
        return nResult;
    // The style and theme pointers are shared, as the item owns neither. The control, splitter,
    // selected flag, archive version and the placed and splitter rectangles are not taken over.
    m_pStyleObject = pItem->m_pStyleObject;
    m_dataNames = pItem->m_dataNames;
    m_styleSnapshot.Copy(pItem->m_styleSnapshot);
    m_nReserved = pItem->m_nReserved;
    m_strResourceID = pItem->m_strResourceID;
    m_strCaptionID = pItem->m_strCaptionID;
    m_strBitmapID = pItem->m_strBitmapID;
    m_nSequenceNumber = pItem->m_nSequenceNumber;
    m_nLayoutKind = pItem->m_nLayoutKind;
    m_nRecordId = pItem->m_nRecordId;
    m_nControlTypeCode = pItem->m_nControlTypeCode;
    m_strControlType = pItem->m_strControlType;
    m_nControlStyleID = pItem->m_nControlStyleID;
    m_bUseFamilyStyle = pItem->m_bUseFamilyStyle;
    m_bySecondFlag = pItem->m_bySecondFlag;
    m_nTheme = pItem->m_nTheme;
    m_pThemeObject = pItem->m_pThemeObject;
    m_bVisible = pItem->m_bVisible;
    m_bEnabled = pItem->m_bEnabled;
    m_nFlag1 = pItem->m_nFlag1;
    m_nFlag2 = pItem->m_nFlag2;
    m_dwAnchors = pItem->m_dwAnchors;
    m_bFixedRatio = pItem->m_bFixedRatio;
    m_nAlignment = pItem->m_nAlignment;
    m_nDimension = pItem->m_nDimension;
    m_fRelativeDimension = pItem->m_fRelativeDimension;
    m_bAutoscaleDimension = pItem->m_bAutoscaleDimension;
    m_bResizable = pItem->m_bResizable;
    m_nData = pItem->m_nData;
    m_rcDesign = pItem->m_rcDesign;
    m_nRightMargin = pItem->m_nRightMargin;
    m_nBottomMargin = pItem->m_nBottomMargin;
    // Settings are owned, so they are made anew; sharing the pointer would delete the object
    // twice. This comes last because the new object depends on the type code and is initialized
    // from the copied fields.
    CreateSettings();
    return nResult;
}

void CMOMVX_DashboardItem::FillPropertyValues(CMFCPropertyGridCtrl* pGrid, DWORD dwCategoryMask, BOOL bClear)
{
    CMorvexObj::FillPropertyValues(pGrid, dwCategoryMask, bClear);
    // The caller's bClear goes to the base class alone; the style gets FALSE, so its values join
    // those already in the grid.
    if (m_pStyleObject != nullptr)
        m_pStyleObject->FillPropertyValues(pGrid, dwCategoryMask, FALSE);
    ExpandConfigurationRows(pGrid);
}

void CMOMVX_DashboardItem::CreateSettings()
{
    delete m_pSettings;
    // The pointer is cleared at once, since a type without a settings class leaves it as it is and
    // the destructor deletes it later.
    m_pSettings = nullptr;
    // Null until the kind's settings class registers.
    const CRuntimeClass* pClass =
        g_pMOMVX_Controls != nullptr ? g_pMOMVX_Controls->GetSettingsClass(m_nControlTypeCode) : nullptr;
    if (pClass != nullptr && pClass->m_pfnCreateObject != nullptr)
        m_pSettings = pClass->CreateObject();
    // The settings start from the item's own theme id.
    if (auto* pSettings = dynamic_cast<CMCSettings*>(m_pSettings))
        pSettings->InitFromItem(this);
}

BOOL CMOMVX_DashboardItem::SetHighlight(BOOL bHighlight)
{
    if (m_pControl == nullptr)
        return FALSE;
    return m_pControl->SetHighlight(bHighlight);
}

void CMOMVX_DashboardItem::ShowSplitterFrame(BOOL bShow)
{
    // A resizable item's splitter is left alone here; SetVisibleTree shows and hides that one.
    if (m_pSplitter != nullptr && !m_bResizable)
        m_pSplitter->ShowSplitter(bShow ? kShow : kHide);
}

BOOL CMOMVX_DashboardItem::SetVisibleTree(BOOL bOn)
{
    // Both sides are reduced to true or false, so a stored 2 counts as equal to 1. The comparison
    // must come before the new value is stored.
    BOOL bUnchanged = (m_bVisible != 0) == (bOn != 0);
    m_bVisible = bOn;
    if (m_pControl != nullptr) {
        m_pControl->ShowControl(bOn ? kShow : kHide);
        m_pControl->EnableControl(bOn);
    }
    if (m_pSplitter != nullptr)
        m_pSplitter->ShowSplitter(bOn && m_bResizable ? kShow : kHide);
    for (int i = 0; i < GetChildCount(); ++i) {
        if (auto* pChild = dynamic_cast<CMOMVX_DashboardItem*>(ChildAt(i))) {
            // The call runs for each child even after a difference was found, so the whole tree is
            // updated. Turning on a visible parent with one hidden child returns FALSE.
            if (!pChild->SetVisibleTree(bOn))
                bUnchanged = FALSE;
        }
    }
    return bUnchanged;
}

BOOL CMOMVX_DashboardItem::HitTest(POINT pt) const
{
    if (!m_bVisible)
        return FALSE;
    BOOL bHit = FALSE;
    // The control decides about points in the placed rectangle, and an item without one is hit
    // anywhere in it. The splitter is asked after a miss, because it has a rectangle of its own.
    if (InsideWithEdges(pt, m_rcPlaced))
        bHit = m_pControl != nullptr ? m_pControl->HitTest(Relative(pt, m_rcPlaced)) : TRUE;
    if (!bHit && m_pSplitter != nullptr)
        bHit = m_pSplitter->HitTest(Relative(pt, m_rcSplitter));
    return bHit;
}

int CMOMVX_DashboardItem::HitHandle(POINT pt) const
{
    if (!m_bVisible)
        return 0;
    // An item with a splitter is sized by it alone, so the control's handles are not tested, even
    // when the splitter reports no hit.
    if (m_pSplitter != nullptr)
        return m_pSplitter->HandleTest(Relative(pt, m_rcSplitter));
    // Handles count only while the control is highlighted, and not when the parent's layout kind
    // rules them out.
    if (m_pControl == nullptr || !m_pControl->GetHighlight())
        return 0;
    if (const auto* pParent = dynamic_cast<const CMOMVX_DashboardItem*>(GetParent())) {
        if (pParent->m_nLayoutKind == kLayoutKindNoHandles)
            return 0;
    }
    return m_pControl->HandleTest(Relative(pt, m_rcPlaced), m_bFixedRatio);
}

BOOL CMOMVX_DashboardItem::HasDataName(LPCTSTR lpszName) const
{
    for (const CString& name : m_dataNames) {
        // Names compare without regard to case, so "Speed" finds "SPEED".
        if (name.CompareNoCase(lpszName) == 0)
            return TRUE;
    }
    return FALSE;
}

BOOL CMOMVX_DashboardItem::SetDataListFrom(const CMODashboardControl& control)
{
    // If the current name is already listed, the whole list stays as it is; otherwise the
    // control's names replace it rather than being added.
    if (HasDataName(control.GetDataName()))
        return FALSE;
    std::vector<CString> names;
    control.GetDataNames(names);
    m_dataNames = std::move(names);
    return TRUE;
}

void CMOMVX_DashboardItem::SetControl(CMODashboardControl* pControl)
{
    // Setting the same control again must not delete it, as the pointer stays in use. Passing null
    // deletes the present control and leaves the item without one.
    if (pControl != m_pControl)
        delete m_pControl;
    m_pControl = pControl;
}

void CMOMVX_DashboardItem::SetSplitter(CMODashboardSplitter* pSplitter)
{
    // Ownership works as in SetControl: the former splitter is deleted unless it is the one given.
    if (pSplitter != m_pSplitter)
        delete m_pSplitter;
    m_pSplitter = pSplitter;
}

// --- CMOMVX_DashboardGroup ---------------------------------------------------

CMOMVX_DashboardGroup::CMOMVX_DashboardGroup()
    : CMorvexObj(kTypeId)
{
    SetImages(48, 49);
}

void CMOMVX_DashboardGroup::LoadFromRecord(const void*)
{
    Load(-1);
}

BOOL CMOMVX_DashboardGroup::Matches(const CMOID* pId) const
{
    if (const auto* pKey = CMOID::As<CMOID_MVX_DashboardGroup>(pId)) {
        // The group's number is tried first; a key of another kind or with another number is left
        // to the base class.
        if (pKey->m_nNumber == m_lID)
            return TRUE;
    }
    return CMorvexObj::Matches(pId);
}

int CMOMVX_DashboardGroup::CopyValues(const CMorvexObj* pSource, INT_PTR)
{
    // A source that is not a group still has its base values copied, and the result is the base
    // class's in both cases.
    if (const auto* pGroup = dynamic_cast<const CMOMVX_DashboardGroup*>(pSource)) {
        m_lID = pGroup->m_lID;
        m_lDashboardTheme = pGroup->m_lDashboardTheme;
        m_strWndType = pGroup->m_strWndType;
        m_bVisible = pGroup->m_bVisible;
        m_bSelected = pGroup->m_bSelected;
    }
    return CMorvexObj::CopyValues(pSource);
}

BOOL CMOMVX_DashboardGroup::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationNumberRow(pGrid, "m_lID", m_lID);
    AddConfigurationNumberRow(pGrid, "m_lDashboardTheme", m_lDashboardTheme);
    AddConfigurationTextRow(pGrid, "WndType", m_strWndType);
    AddConfigurationNumberRow(pGrid, "Visible", m_bVisible);
    AddConfigurationNumberRow(pGrid, "Selected", m_bSelected);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}
