#include "config/dashboards/CMOMVX_Dashboard.h"

#include "model/CBMemFile.h"
#include "model/CMOID.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "config/dashboards/CMOMVX_Layout.h"
#include "config/dashboards/CMOMVX_Undos.h"
#include "model/CMORuntimeClasses.h"
#include "config/properties/ConfigurationGridRows.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/gdi/Gdiplus.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

IMPLEMENT_DYNCREATE(CMOMVX_Dashboard, CMorvexObj)

namespace {

// Design units per pixel; the editing works in unscaled design units.
constexpr float kLayoutScale = 1.0f;
constexpr int kMinResizedSide = 5;

const Gdiplus::ARGB kFrameColor = 0xFF00FF00;
const Gdiplus::ARGB kTranslucentColor = 0x4400FF00;
constexpr int kArrowBandWidth = 15;

const PropertyDescriptor kDescriptors[] = {
    {"CATEGORY_NONE", 14100, 2190, 0, "", 14100, 255, 1, 0},
};

int RoundHalfUp(double d)
{
    return static_cast<int>(std::floor(d + 0.5));
}

// A node of the class the registry gives for T's id; T itself when the
// registry makes none (or something else), so a dashboard always has its
// lists.
template <class T> T* CreateNode()
{
    CMorvexObj* pNode = CreateObjectByTypeId(T::kTypeId);
    if (auto* pTyped = dynamic_cast<T*>(pNode))
        return pTyped;
    delete pNode;
    return new T;
}

void CollectBelow(const CMorvexObj* pNode, std::vector<CMOMVX_DashboardItem*>& items)
{
    for (int i = 0; i < pNode->GetChildCount(); ++i) {
        CMorvexObj* pChild = pNode->ChildAt(i);
        if (auto* pItem = dynamic_cast<CMOMVX_DashboardItem*>(pChild))
            items.push_back(pItem);
        CollectBelow(pChild, items);
    }
}

void NumberBelow(const CMorvexObj* pNode, int& nNext)
{
    for (int i = 0; i < pNode->GetChildCount(); ++i) {
        CMorvexObj* pChild = pNode->ChildAt(i);
        if (auto* pItem = dynamic_cast<CMOMVX_DashboardItem*>(pChild))
            pItem->SetSequenceNumber(nNext++);
        NumberBelow(pChild, nNext);
    }
}

// Every control of the dashboard's items, in tree order.
template <class Visit> void ForEachControl(const CMOMVX_Dashboard& dashboard, Visit visit)
{
    std::vector<CMOMVX_DashboardItem*> items;
    dashboard.CollectItems(items);
    for (CMOMVX_DashboardItem* pItem : items) {
        if (CMODashboardControl* pControl = pItem->GetControl())
            visit(*pControl);
    }
}

BOOL TakesMessages(const CMOMVX_DashboardItem* pItem)
{
    const CMODashboardControl* pControl = pItem->GetControl();
    return pControl != nullptr && pControl->GetNotifyFlag() != 0;
}

} // namespace

CMOMVX_Dashboard::CMOMVX_Dashboard()
    : CMorvexObj(kTypeId)
{
    SetImages(50, 51);
    m_pUndos = CreateNode<CMOMVX_Undos>();
    m_pUndos->Init(nullptr);
    m_pRedos = CreateNode<CMOMVX_Redos>();
    m_pRedos->Init(nullptr);
}

CMOMVX_Dashboard::~CMOMVX_Dashboard()
{
    delete m_pUndos;
    delete m_pRedos;
}

void CMOMVX_Dashboard::CollectItems(std::vector<CMOMVX_DashboardItem*>& items) const
{
    items.clear();
    CollectBelow(this, items);
}

// --- Identity, copy, archive and grid --------------------------------------------

void CMOMVX_Dashboard::LoadFromRecord(const void*)
{
    Load(-1);
}

BOOL CMOMVX_Dashboard::Matches(const CMOID* pId) const
{
    if (const auto* pKey = CMOID::As<CMOID_MVX_Dashboard>(pId)) {
        if (pKey->m_nId == -1 && pKey->m_strName.IsEmpty()) {
            if (pKey->m_nNumber == m_nTypeCode)
                return TRUE;
        } else if ((pKey->m_nId == m_nID || pKey->m_strName.CompareNoCase(m_strResourceID) == 0) &&
                   pKey->m_nNumber == m_nTypeCode) {
            return TRUE;
        }
    }
    return CMorvexObj::Matches(pId);
}

int CMOMVX_Dashboard::CopyValues(const CMorvexObj* pSource, INT_PTR)
{
    const auto* pOther = dynamic_cast<const CMOMVX_Dashboard*>(pSource);
    if (pOther != nullptr && pOther != this) {
        m_nID = pOther->m_nID;
        m_nTypeCode = pOther->m_nTypeCode;
        m_strType = pOther->m_strType;
        m_pHost = pOther->m_pHost;
        m_nReserved = pOther->m_nReserved;
        m_strResourceID = pOther->m_strResourceID;
        m_strDashboardName = pOther->m_strDashboardName;
        m_strSubDeviceType = pOther->m_strSubDeviceType;
        m_strWndType = pOther->m_strWndType;
        m_nFlagWord1 = pOther->m_nFlagWord1;
        m_nFlagWord2 = pOther->m_nFlagWord2;
        m_nDashboardTheme = pOther->m_nDashboardTheme;
        m_bVisible = pOther->m_bVisible;
        m_rect = pOther->m_rect;
        m_rect2 = pOther->m_rect2;
        m_bMouseDown = pOther->m_bMouseDown;
        m_fLastX = pOther->m_fLastX;
        m_fLastY = pOther->m_fLastY;
        m_nHitHandle = pOther->m_nHitHandle;
        m_rcDragStart = pOther->m_rcDragStart;
        m_bBoundsInvalid = pOther->m_bBoundsInvalid;
        for (int i = 0; i < 4; ++i)
            m_selectionBounds[i] = pOther->m_selectionBounds[i];
        m_bResizing = pOther->m_bResizing;
        // The root item, root control and resize item belong to the
        // source's own tree; the copy binds its own through Attach.
        m_controlHelper.Assign(pOther->m_controlHelper);
    }
    return CMorvexObj::CopyValues(pSource);
}

namespace {

// The versioned form starts where the unversioned one starts with the
// name's length: length bytes 0xFF, 0xFFFF and 0xFFFFFFFF announce a 64-bit
// length, which here holds a marker and the version. No string an archive
// can hold has a length beyond 32 bits, so the old form never starts so.
constexpr ULONGLONG kVersionMarker = 0x4853414Dull;   // "MASH"

ULONGLONG ReadLengthPart(CArchive& ar, int nBytes)
{
    if (nBytes == 1) {
        BYTE b = 0;
        ar >> b;
        return b;
    }
    if (nBytes == 2) {
        WORD w = 0;
        ar >> w;
        return w;
    }
    DWORD dw = 0;
    ar >> dw;
    return dw;
}

CString ReadNameBytes(CArchive& ar, ULONGLONG nLength)
{
    if (nLength > 0xFFFFFFFFull)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    const auto nBytes = static_cast<UINT>(nLength);
    ar.CheckAvailable(nBytes);
    std::string text(nBytes, '\0');
    if (nBytes > 0 && ar.Read(text.data(), nBytes) != nBytes)
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    return CString(std::move(text));
}

} // namespace

void CMOMVX_Dashboard::WriteArchiveVersion(CArchive& ar)
{
    ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(0xFFFFFFFF)
       << (kVersionMarker | (static_cast<ULONGLONG>(kArchiveVersion) << 32));
}

UINT CMOMVX_Dashboard::ReadArchiveVersion(CArchive& ar, CString& strName)
{
    // The unversioned form: the name itself, in any of its length forms
    // (the UTF-16 form is never written by the program).
    const ULONGLONG nByte = ReadLengthPart(ar, 1);
    if (nByte < 0xFF) {
        strName = ReadNameBytes(ar, nByte);
        return 1;
    }
    const ULONGLONG nWord = ReadLengthPart(ar, 2);
    if (nWord == 0xFFFE)
        AfxThrowArchiveException(CArchiveException::badSchema, ar.m_strFileName);
    if (nWord < 0xFFFF) {
        strName = ReadNameBytes(ar, nWord);
        return 1;
    }
    const ULONGLONG nDword = ReadLengthPart(ar, 4);
    if (nDword < 0xFFFFFFFF) {
        strName = ReadNameBytes(ar, nDword);
        return 1;
    }
    ULONGLONG nTagged = 0;
    ar >> nTagged;
    const auto uVersion = static_cast<UINT>(nTagged >> 32);
    // A newer form is refused rather than read as this one: its fields
    // would be misread, and a save would then write over them.
    if ((nTagged & 0xFFFFFFFFull) != kVersionMarker || uVersion < 2 || uVersion > kArchiveVersion)
        AfxThrowArchiveException(CArchiveException::badSchema, ar.m_strFileName);
    ar >> strName;
    return uVersion;
}

void CMOMVX_Dashboard::SerializeData(CArchive& ar, int nContent)
{
    if (nContent != kArchiveMode)
        return;
    if (ar.IsStoring()) {
        WriteArchiveVersion(ar);
        ar << m_strDashboardName << m_strType << m_nID << GetChildCount();
        for (int i = 0; i < GetChildCount(); ++i)
            ChildAt(i)->SerializeData(ar, kArchiveMode);
        return;
    }

    // Read everything into new items first: a damaged blob leaves the
    // dashboard as it was instead of half loaded.
    CString strName;
    CString strType;
    int nID = 0;
    const UINT uVersion = ReadArchiveVersion(ar, strName);
    ar >> strType >> nID;
    const int nItems = ReadArchiveCount(ar, static_cast<ULONGLONG>(CMOMVX_DashboardItem::kMinArchiveBytes));
    std::vector<CMorvexObj*> items;
    try {
        for (int i = 0; i < nItems; ++i) {
            CMorvexObj* pItem = CreateObjectByTypeId(CMOMVX_DashboardItem::kTypeId);
            if (pItem == nullptr)
                AfxThrowInvalidArgException();
            items.push_back(pItem);
            pItem->Init(nullptr);
            if (auto* pDashboardItem = dynamic_cast<CMOMVX_DashboardItem*>(pItem))
                pDashboardItem->SetArchiveVersion(uVersion);
            pItem->SerializeData(ar, kArchiveMode);
        }
    } catch (...) {
        for (CMorvexObj* pItem : items)
            delete pItem;
        throw;
    }

    RemoveMatching(nullptr, TRUE);
    // The removed items are gone; the caller binds the new ones (Attach).
    m_pRootItem = nullptr;
    m_pRootControl = nullptr;
    m_pResizeItem = nullptr;
    m_nHitHandle = 0;
    m_bResizing = 0;
    m_bBoundsInvalid = 1;
    m_strDashboardName = strName;
    m_strType = strType;
    m_nID = nID;
    m_nTypeCode = -1;
    for (CMorvexObj* pItem : items) {
        InsertChild(pItem, -1, TRUE);
        pItem->Load(-1);
    }
}

BOOL CMOMVX_Dashboard::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationTextRow(pGrid, "Name", m_strDashboardName);
    AddConfigurationTextRow(pGrid, "ResourceID", m_strResourceID);
    AddConfigurationNumberRow(pGrid, "ID", m_nID);
    AddConfigurationTextRow(pGrid, "Type", m_strType);
    AddConfigurationTextRow(pGrid, "SubDeviceType", m_strSubDeviceType);
    AddConfigurationTextRow(pGrid, "WndType", m_strWndType);
    AddConfigurationNumberRow(pGrid, "DashboardTheme", m_nDashboardTheme);
    AddConfigurationNumberRow(pGrid, "Visible", m_bVisible);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

int CMOMVX_Dashboard::PropertyDescriptorCount() const
{
    return static_cast<int>(sizeof(kDescriptors) / sizeof(kDescriptors[0]));
}

const PropertyDescriptor* CMOMVX_Dashboard::PropertyDescriptorAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= PropertyDescriptorCount())
        return nullptr;
    return &kDescriptors[nIndex];
}

void* CMOMVX_Dashboard::PropertyValuePointer(int)
{
    return nullptr;
}

// --- Controls --------------------------------------------------------------------

void CMOMVX_Dashboard::SetRect(const RECT& rect)
{
    m_rect = rect;
    if (m_pRootItem != nullptr)
        m_pRootItem->SetPlacedRect(rect);
    if (m_pRootControl != nullptr) {
        m_pRootControl->BringToTop();
        m_pRootControl->MoveToRect(m_rect, 0);
    }
}

int CMOMVX_Dashboard::Draw(Gdiplus::Graphics* pGraphics, int nLayer)
{
    if (pGraphics == nullptr)
        return 0;
    int nResult = 0;
    if (m_pRootControl != nullptr)
        nResult = m_pRootControl->Draw(pGraphics, TRUE, static_cast<UINT>(nLayer));
    pGraphics->ResetTransform();

    if ((nLayer == 2 || nLayer == 3) && (m_dwFlags & MOFLAG_DASHBOARD_FRAME)) {
        Gdiplus::Pen outer{Gdiplus::Color(kFrameColor), 2.0f};
        Gdiplus::Pen inner{Gdiplus::Color(kTranslucentColor), 2.0f};
        CRect rc = m_rect;
        rc.DeflateRect(1, 1);
        pGraphics->DrawRectangle(&outer, static_cast<INT>(rc.left), static_cast<INT>(rc.top), rc.Width(), rc.Height());
        rc.DeflateRect(2, 2);
        pGraphics->DrawRectangle(&inner, static_cast<INT>(rc.left), static_cast<INT>(rc.top), rc.Width(), rc.Height());
    }
    if (nLayer == 4 && (m_dwFlags & (MOFLAG_DASHBOARD_ARROW_LEFT | MOFLAG_DASHBOARD_ARROW_RIGHT))) {
        Gdiplus::SolidBrush brush{Gdiplus::Color(kTranslucentColor)};
        const INT nLeft = static_cast<INT>(m_rect.left);
        const INT nRight = static_cast<INT>(m_rect.right);
        const INT nTop = static_cast<INT>(m_rect.top);
        const INT nBottom = static_cast<INT>(m_rect.bottom);
        const INT nMid = (nTop + nBottom) / 2;
        if (m_dwFlags & MOFLAG_DASHBOARD_ARROW_LEFT) {
            const Gdiplus::Point arrow[3] = {Gdiplus::Point(nLeft + kArrowBandWidth, nTop),
                                             Gdiplus::Point(nLeft + kArrowBandWidth, nBottom),
                                             Gdiplus::Point(nLeft, nMid)};
            pGraphics->FillPolygon(&brush, arrow, 3);
        }
        if (m_dwFlags & MOFLAG_DASHBOARD_ARROW_RIGHT) {
            const Gdiplus::Point arrow[3] = {Gdiplus::Point(nRight - kArrowBandWidth, nTop),
                                             Gdiplus::Point(nRight - kArrowBandWidth, nBottom),
                                             Gdiplus::Point(nRight, nMid)};
            pGraphics->FillPolygon(&brush, arrow, 3);
        }
    }
    if (nLayer == 16 && !m_bBoundsInvalid) {
        Gdiplus::Pen pen{Gdiplus::Color(kFrameColor), 1.0f};
        pGraphics->DrawRectangle(&pen, m_selectionBounds[0] - 1.0f, m_selectionBounds[1] - 1.0f,
                                 m_selectionBounds[2] + 2.0f, m_selectionBounds[3] + 2.0f);
    }
    return nResult;
}

void CMOMVX_Dashboard::BringControlsToTop()
{
    std::vector<CMOMVX_DashboardItem*> items;
    CollectItems(items);
    for (CMOMVX_DashboardItem* pItem : items) {
        if (pItem->GetControl() != nullptr)
            pItem->GetControl()->BringToTop();
    }
    // The splitters go above every control.
    for (CMOMVX_DashboardItem* pItem : items) {
        if (pItem->GetSplitter() != nullptr)
            pItem->GetSplitter()->BringToTop();
    }
}

BOOL CMOMVX_Dashboard::SetVisible(BOOL bOn)
{
    if (auto* pGroup = static_cast<CMOMVX_DashboardGroup*>(FindAncestorByClass(RUNTIME_CLASS(CMOMVX_DashboardGroup))))
        pGroup->m_bVisible = bOn;
    else
        m_bVisible = bOn;
    if (m_pRootItem == nullptr)
        return TRUE;
    return m_pRootItem->SetVisibleTree(bOn);
}

BOOL CMOMVX_Dashboard::IsVisible() const
{
    BOOL bVisible = m_bVisible;
    if (const auto* pGroup =
            static_cast<const CMOMVX_DashboardGroup*>(FindAncestorByClass(RUNTIME_CLASS(CMOMVX_DashboardGroup))))
        bVisible = pGroup->m_bVisible;
    if (m_pRootItem != nullptr && !m_pRootItem->GetVisible())
        return FALSE;
    return bVisible;
}

int CMOMVX_Dashboard::SendToControls(const CMODashboardMessage& message, BOOL bTargeted)
{
    std::vector<CMOMVX_DashboardItem*> items;
    CollectItems(items);
    int nSent = 0;
    if (bTargeted && message.nTarget != -1) {
        for (CMOMVX_DashboardItem* pItem : items) {
            if (pItem->GetSequenceNumber() == message.nTarget && TakesMessages(pItem)) {
                pItem->GetControl()->OnObjectNotify(message);
                return 1;
            }
        }
    } else if (!bTargeted && message.nTarget == -1) {
        for (CMOMVX_DashboardItem* pItem : items) {
            if (TakesMessages(pItem)) {
                pItem->GetControl()->OnObjectNotify(message);
                ++nSent;
            }
        }
    }
    return nSent;
}

int CMOMVX_Dashboard::Attach(CWnd* pHost, INT_PTR, INT_PTR)
{
    m_pHost = pHost;
    if (GetChildCount() == 0)
        AfxThrowInvalidArgException();
    m_pRootItem = dynamic_cast<CMOMVX_DashboardItem*>(ChildAt(0));
    if (m_pRootItem == nullptr)
        AfxThrowInvalidArgException();
    m_pRootControl = m_pRootItem->GetControl();
    return 1;
}

int CMOMVX_Dashboard::ApplyStyles()
{
    ForEachControl(*this, [](CMODashboardControl& control) { control.ApplyStyle(); });
    return 1;
}

void CMOMVX_Dashboard::RegisterMenus(CMorvexMenuList* pList)
{
    ForEachControl(*this, [pList](CMODashboardControl& control) { control.RegisterMenus(pList); });
}

void CMOMVX_Dashboard::UnregisterMenus(CMorvexMenuList* pList)
{
    ForEachControl(*this, [pList](CMODashboardControl& control) { control.UnregisterMenus(pList); });
}

BOOL CMOMVX_Dashboard::OnItemMouseMessage(CMOMVX_DashboardItem*, const CMODashboardMessage&)
{
    return TRUE;
}

void CMOMVX_Dashboard::RenumberItems()
{
    if (m_pRootItem == nullptr)
        return;
    m_pRootItem->SetSequenceNumber(0);
    int nNext = 1;
    NumberBelow(m_pRootItem, nNext);
}

// --- Design-mode editing ---------------------------------------------------------

void CMOMVX_Dashboard::DeselectAll()
{
    std::vector<CMOMVX_DashboardItem*> items;
    CollectItems(items);
    for (CMOMVX_DashboardItem* pItem : items) {
        pItem->SetSelected(FALSE);
        pItem->SetHighlight(FALSE);
        pItem->ShowSplitterFrame(FALSE);
    }
}

void CMOMVX_Dashboard::ClearHighlights()
{
    std::vector<CMOMVX_DashboardItem*> items;
    CollectItems(items);
    for (CMOMVX_DashboardItem* pItem : items)
        pItem->SetHighlight(FALSE);
}

int CMOMVX_Dashboard::CountSelected() const
{
    std::vector<CMOMVX_DashboardItem*> items;
    CollectItems(items);
    int nCount = 0;
    for (const CMOMVX_DashboardItem* pItem : items) {
        if (pItem->IsSelected())
            ++nCount;
    }
    return nCount;
}

void CMOMVX_Dashboard::UpdateSelectionBounds(BOOL bReset)
{
    BOOL bFirst = bReset;
    if (bReset) {
        for (float& f : m_selectionBounds)
            f = 0.0f;
    }
    std::vector<CMOMVX_DashboardItem*> items;
    CollectItems(items);
    for (const CMOMVX_DashboardItem* pItem : items) {
        if (!pItem->IsSelected() || pItem->GetSplitter() != nullptr)
            continue;
        const CRect& placed = pItem->GetPlacedRect();
        // An item without a control contributes its whole placed rectangle.
        float content[4] = {0.0f, 0.0f, static_cast<float>(placed.Width()), static_cast<float>(placed.Height())};
        if (pItem->GetControl() != nullptr)
            pItem->GetControl()->GetContentRect(content);
        const float x = content[0] + static_cast<float>(placed.left);
        const float y = content[1] + static_cast<float>(placed.top);
        if (bFirst) {
            m_selectionBounds[0] = x;
            m_selectionBounds[1] = y;
            m_selectionBounds[2] = content[2];
            m_selectionBounds[3] = content[3];
            m_bBoundsInvalid = 0;
            bFirst = FALSE;
            continue;
        }
        const float right = std::max(m_selectionBounds[0] + m_selectionBounds[2], x + content[2]);
        const float bottom = std::max(m_selectionBounds[1] + m_selectionBounds[3], y + content[3]);
        m_selectionBounds[0] = std::min(m_selectionBounds[0], x);
        m_selectionBounds[1] = std::min(m_selectionBounds[1], y);
        m_selectionBounds[2] = right - m_selectionBounds[0];
        m_selectionBounds[3] = bottom - m_selectionBounds[1];
    }
}

BOOL CMOMVX_Dashboard::OnMouseDown(POINT pt, BOOL bToggle)
{
    m_bMouseDown = 1;
    m_fLastX = static_cast<float>(pt.x);
    m_fLastY = static_cast<float>(pt.y);
    if (m_nHitHandle != 0 && m_pResizeItem != nullptr) {
        m_bResizing = 1;
        m_rcDragStart = m_pResizeItem->GetDesignRect();
        return FALSE;
    }

    CMOMVX_DashboardItem* pHit = (m_pRootItem != nullptr && m_pRootItem->HitTest(pt)) ? m_pRootItem : nullptr;
    if (pHit == nullptr) {
        DeselectAll();
        ClearHighlights();
        m_bBoundsInvalid = 1;
        return TRUE;
    }
    if (bToggle) {
        pHit->SetSelected(!pHit->IsSelected());
        if (pHit->IsSelected())
            pHit->ShowSplitterFrame(TRUE);
        if (CountSelected() != 1)
            m_pResizeItem = nullptr;
        m_bMouseDown = 0;
        m_bResizing = 0;
        return TRUE;
    }
    // A press on the selection starts dragging it.
    if (pHit->IsSelected())
        return FALSE;
    DeselectAll();
    ClearHighlights();
    m_bBoundsInvalid = 1;
    pHit->SetSelected(TRUE);
    pHit->ShowSplitterFrame(TRUE);
    return TRUE;
}

BOOL CMOMVX_Dashboard::OnMouseUp()
{
    m_bMouseDown = 0;
    m_bResizing = 0;
    return FALSE;
}

BOOL CMOMVX_Dashboard::OnMouseMove(POINT pt, int& nHandle)
{
    const float fx = static_cast<float>(pt.x);
    const float fy = static_cast<float>(pt.y);
    if (m_bResizing) {
        nHandle = m_nHitHandle;
        if (m_pResizeItem == nullptr)
            return FALSE;
        // Measured from the press: the last point stays where it was.
        ResizeItem(m_pResizeItem, m_nHitHandle, (fx - m_fLastX) / kLayoutScale, (fy - m_fLastY) / kLayoutScale);
        return TRUE;
    }

    BOOL bMoved = FALSE;
    std::vector<CMOMVX_DashboardItem*> items;
    CollectItems(items);
    for (CMOMVX_DashboardItem* pItem : items) {
        if (pItem->GetSplitter() != nullptr || !pItem->IsSelected())
            continue;
        if (nHandle == 0) {
            nHandle = pItem->HitHandle(pt);
            m_nHitHandle = nHandle;
            if (nHandle != 0)
                m_pResizeItem = pItem;
        }
        if (m_bMouseDown) {
            const float dx = fx - m_fLastX;
            const float dy = fy - m_fLastY;
            if (RoundHalfUp(dx) != 0 || RoundHalfUp(dy) != 0) {
                pItem->OffsetDesignRect(RoundHalfUp(dx / kLayoutScale), RoundHalfUp(dy / kLayoutScale));
                bMoved = TRUE;
            }
        }
    }
    if (bMoved && CountSelected() > 1)
        UpdateSelectionBounds(TRUE);
    if (m_bMouseDown) {
        m_fLastX = fx;
        m_fLastY = fy;
    }
    return bMoved;
}

void CMOMVX_Dashboard::ResizeItem(CMOMVX_DashboardItem* pItem, int nHandle, float dx, float dy)
{
    if (pItem == nullptr || nHandle < 1 || nHandle > 8)
        return;
    const CRect start = m_rcDragStart;
    const BOOL bLeft = nHandle == 1 || nHandle == 7 || nHandle == 8;
    const BOOL bRight = nHandle == 3 || nHandle == 4 || nHandle == 5;
    const BOOL bTop = nHandle == 1 || nHandle == 2 || nHandle == 3;
    const BOOL bBottom = nHandle == 5 || nHandle == 6 || nHandle == 7;

    double w = start.Width() + (bRight ? dx : (bLeft ? -dx : 0.0f));
    double h = start.Height() + (bBottom ? dy : (bTop ? -dy : 0.0f));
    w = std::max(w, static_cast<double>(kMinResizedSide));
    h = std::max(h, static_cast<double>(kMinResizedSide));

    CMODashboardControl* pControl = pItem->GetControl();
    const BOOL bCorner = (bLeft || bRight) && (bTop || bBottom);
    BOOL bResizeControl = TRUE;
    if (bCorner && pItem->GetFixedRatio()) {
        int nWd = start.Width();
        int nHd = start.Height();
        if (pControl != nullptr)
            pControl->GetDesignSize(nWd, nHd);
        if (nWd > 0 && nHd > 0) {
            // The smallest box of the control's ratio that holds (w, h).
            const double hFromW = w * nHd / nWd;
            if (hFromW >= h)
                h = hFromW;
            else
                w = h * nWd / nHd;
        }
        bResizeControl = FALSE;
    }

    CRect rc = start;
    if (bLeft)
        rc.left = start.right - RoundHalfUp(w);
    if (bRight)
        rc.right = start.left + RoundHalfUp(w);
    if (bTop)
        rc.top = start.bottom - RoundHalfUp(h);
    if (bBottom)
        rc.bottom = start.top + RoundHalfUp(h);
    pItem->SetDesignRect(rc);

    if (pControl == nullptr || !bResizeControl)
        return;
    const int nWidth = (bLeft || bRight) ? static_cast<int>(w) : start.Width();
    const int nHeight = (bTop || bBottom) ? static_cast<int>(h) : start.Height();
    pControl->SetDesignSize(nWidth, nHeight);
}

// --- Undo and redo ---------------------------------------------------------------

template <class TList, class TSnapshot> int CMOMVX_Dashboard::PushSnapshot(TList* pList)
{
    TSnapshot* pSnapshot = CreateNode<TSnapshot>();
    try {
        pSnapshot->Init(nullptr);
        SerializeObjectBytes(this, pSnapshot->m_bytes, 0, kArchiveMode);
    } catch (...) {
        delete pSnapshot;
        throw;
    }
    return pList->InsertChild(pSnapshot, -1, TRUE);
}

template <class TList> void CMOMVX_Dashboard::RestoreNewest(TList* pList)
{
    CMOMVX_Undo* pNewest = pList->Newest();
    if (pNewest == nullptr)
        return;
    // A damaged snapshot throws here and stays in its list.
    SerializeObjectBytes(this, pNewest->m_bytes, 1, kArchiveMode);
    pList->RemoveChildAt(pList->GetChildCount() - 1, TRUE);
}

int CMOMVX_Dashboard::PushUndo(BOOL bClearRedo)
{
    if (bClearRedo)
        m_pRedos->RemoveAllChildren(TRUE);
    return PushSnapshot<CMOMVX_Undos, CMOMVX_Undo>(m_pUndos);
}

void CMOMVX_Dashboard::Undo()
{
    RestoreNewest(m_pUndos);
}

BOOL CMOMVX_Dashboard::CanUndo() const
{
    return m_pUndos->GetChildCount() > 0;
}

int CMOMVX_Dashboard::PushRedo()
{
    return PushSnapshot<CMOMVX_Redos, CMOMVX_Redo>(m_pRedos);
}

void CMOMVX_Dashboard::Redo()
{
    RestoreNewest(m_pRedos);
}

BOOL CMOMVX_Dashboard::CanRedo() const
{
    return m_pRedos->GetChildCount() > 0;
}

const RECT* CMOMVX_Dashboard::GetClientRect() const
{
    if (m_pRootControl == nullptr)
        return nullptr;
    const CMOMVX_Layout* pLayout = m_pRootControl->GetLayout();
    return pLayout != nullptr ? pLayout->GetClientRect() : nullptr;
}
