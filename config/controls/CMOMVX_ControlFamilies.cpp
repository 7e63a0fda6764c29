/*
 * Keeps the control families and works out which style a control of a given type takes. A reload
 * turns each table row into a family, which first builds one item per listed control type and then
 * lays the stored style ids over them, so the items follow the current type list and not the
 * stored record. Saving replaces all rows within one transaction and requires an earlier
 * successful reload. A style lookup goes from the default family through its item to the controls
 * collection, and ends at the built-in style when a step finds nothing.
 */
#include "config/controls/CMOMVX_ControlFamilies.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "config/controls/CMOMVX_Controls.h"
#include "config/controls/ControlStyleRecord.h"
#include "config/properties/ConfigurationGridRows.h"
#include "db/CMOTable.h"
#include "db/generated/ParametersSets.h"
#include "model/CBMemFile.h"
#include "model/CMOID.h"
#include "model/CMOMVX_Errors.h"
#include "model/CMORuntimeClasses.h"
#include "model/CMainFrameAccess.h"
#include "model/ControlTypeList.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"

IMPLEMENT_DYNCREATE(CMOMVX_ControlFamilyItem, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_ControlFamily, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_ControlFamilies, CMorvexObj)

CMOMVX_ControlFamilies* g_pMOMVX_ControlFamilies = nullptr;

namespace {

constexpr int kDamagedFamilyCode = 1;
// An item record: the key's length byte and the style id at the least.
constexpr ULONGLONG kMinItemBytes = 1 + 4;

} // namespace

// --- CMOMVX_ControlFamilyItem ------------------------------------------------

CMOMVX_ControlFamilyItem::CMOMVX_ControlFamilyItem()
    : CMorvexObj(TypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(76, 77);
}

// A null key counts as empty. Key and id are set together because lookups compare the id, while
// the stored record holds only the key.
void CMOMVX_ControlFamilyItem::SetControlType(LPCTSTR lpszKey)
{
    m_strControlType = lpszKey != nullptr ? lpszKey : "";
    m_nControlTypeId = TypeNameToCode(m_strControlType);
}

// One equal id is enough, and an item's own -1 does not count as equal. A key of type 5 and style
// -1 thus compares by type alone, while a key with both numbers can also match an item of another
// type through its style. What does not match here is left to the base class.
BOOL CMOMVX_ControlFamilyItem::Matches(const CMOID* pId) const
{
    if (const auto* pKey = CMOID::As<CMOID_MVX_ControlFamilyItem>(pId)) {
        if (m_nControlTypeId != -1 && m_nControlTypeId == pKey->m_nNumber1)
            return TRUE;
        if (m_nControlStyleID != -1 && m_nControlStyleID == pKey->m_nNumber2)
            return TRUE;
    }
    return CMorvexObj::Matches(pId);
}

BOOL CMOMVX_ControlFamilyItem::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationTextRow(pGrid, "Name", m_strName);
    AddConfigurationTextRow(pGrid, "ControlType", m_strControlType);
    AddConfigurationNumberRow(pGrid, "ControlStyleID", m_nControlStyleID);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

int CMOMVX_ControlFamilyItem::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    const int nResult = CMorvexObj::CopyValues(pSource, nIgnored);
    if (const auto* pItem = dynamic_cast<const CMOMVX_ControlFamilyItem*>(pSource)) {
        // The id is copied as it stands and not looked up again, so a value given through
        // SetControlTypeId survives the copy.
        m_strControlType = pItem->m_strControlType;
        m_nControlTypeId = pItem->m_nControlTypeId;
        m_nControlStyleID = pItem->m_nControlStyleID;
    }
    return nResult;
}

// --- CMOMVX_ControlFamily ----------------------------------------------------

CMOMVX_ControlFamily::CMOMVX_ControlFamily()
    : CMorvexObj(TypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(74, 75);
}

// Discards the present items together with their chosen styles, so stored styles have to be
// applied after this call.
void CMOMVX_ControlFamily::BuildItems()
{
    RemoveAllChildren(TRUE);
    for (const ControlTypeDescription& type : GetControlTypeList()) {
        CString strCaption;
        // The control type id doubles as the number of the caption's string resource; the type's
        // key stands in when there is no such string.
        if (!strCaption.LoadString(static_cast<UINT>(type.TypeId)))
            strCaption = type.Key;
        CMorvexObj* pNode = CreateObjectByTypeId(CMOMVX_ControlFamilyItem::TypeId, strCaption);
        auto* pItem = dynamic_cast<CMOMVX_ControlFamilyItem*>(pNode);
        if (pItem == nullptr) {
            // An object of another class never enters the tree and has no other owner, so it is
            // deleted here; for null the delete does nothing.
            delete pNode;
            continue;
        }
        pItem->Init(nullptr);
        pItem->SetControlType(type.Key);
        InsertChild(pItem, -1, TRUE);
    }
}

void CMOMVX_ControlFamily::LoadFromRecord(CMPA_ControlFamiliesSet& set, BOOL bAsCopy)
{
    SetModified(FALSE, TRUE, FALSE);
    m_nId = set.m_ID;
    m_nDefault = (!bAsCopy && set.m_Default) ? 1 : 0;
    // Has to come before the bytes are read: SerializeData sets styles only on items that already
    // exist and creates none.
    BuildItems();
    try {
        SerializeObjectBytes(this, set.m_Family, 1, 0);
    } catch (CArchiveException* e) {
        // The error ends here, so one damaged row does not keep the families after it from
        // loading. Setting the items back to -1 leaves the family complete but with no style
        // chosen.
        e->Delete();
        for (int i = 0; i < GetChildCount(); ++i) {
            if (auto* pItem = dynamic_cast<CMOMVX_ControlFamilyItem*>(ChildAt(i)))
                pItem->SetControlStyleID(-1);
        }
        CString strMessage;
        strMessage.Format("The chosen styles of control family \"%s\" (%d) cannot be read.", m_strName.GetString(),
                          m_nId);
        MorvexReportError(TypeId, kDamagedFamilyCode, strMessage, "The family takes each type's first style.");
    }
}

void CMOMVX_ControlFamily::SerializeData(CArchive& ar, int nContent)
{
    if (nContent != 0)
        return;
    if (ar.IsStoring()) {
        WriteStoredRecord(ar, kFamilyRecordMarker, [this](CArchive& body) {
            // The count goes first because the reader loops by it. Both loops pass over children
            // of other classes by the same test, so the count agrees with the pairs that follow.
            int nItems = 0;
            for (int i = 0; i < GetChildCount(); ++i)
                nItems += dynamic_cast<const CMOMVX_ControlFamilyItem*>(ChildAt(i)) != nullptr ? 1 : 0;
            body << nItems;
            for (int i = 0; i < GetChildCount(); ++i) {
                if (const auto* pItem = dynamic_cast<const CMOMVX_ControlFamilyItem*>(ChildAt(i)))
                    body << pItem->GetControlType() << pItem->GetControlStyleID();
            }
        });
        return;
    }
    CByteArray body;
    ReadStoredRecord(ar, kFamilyRecordMarker, body);
    // Read whole before anything is applied: a damaged record changes nothing.
    std::vector<std::pair<CString, int>> chosen;
    LoadArchiveBytes(body, [&](CArchive& in) {
        int nItems = 0;
        in >> nItems;
        // Must precede the cast below, which would turn a negative count into a huge unsigned
        // number.
        if (nItems < 0)
            AfxThrowArchiveException(CArchiveException::badIndex);
        // Asks for the least room that many items can take before reading them: at 5 bytes each,
        // 1000 items call for 5000. The product is formed in 64 bits, so it cannot overflow.
        in.CheckAvailable(static_cast<ULONGLONG>(nItems) * kMinItemBytes);
        for (int i = 0; i < nItems; ++i) {
            CString strKey;
            int nStyleId = -1;
            in >> strKey >> nStyleId;
            chosen.emplace_back(strKey, nStyleId);
        }
    });
    // Items the record does not name keep their present style, which is -1 straight after
    // BuildItems. If a key occurs twice, the later style stays.
    for (const auto& [strKey, nStyleId] : chosen) {
        // Keys of kinds the list no longer has are dropped.
        if (CMOMVX_ControlFamilyItem* pItem = FindItem(TypeNameToCode(strKey)))
            pItem->SetControlStyleID(nStyleId);
    }
}

BOOL CMOMVX_ControlFamily::Matches(const CMOID* pId) const
{
    // For a family key the id alone decides; the base class is not asked, even when the ids
    // differ.
    if (const auto* pKey = CMOID::As<CMOID_MVX_ControlFamily>(pId))
        return m_nId == pKey->m_nNumber;
    return CMorvexObj::Matches(pId);
}

BOOL CMOMVX_ControlFamily::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationTextRow(pGrid, "Name", m_strName);
    AddConfigurationNumberRow(pGrid, "ID", m_nId);
    AddConfigurationNumberRow(pGrid, "Default", m_nDefault);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

int CMOMVX_ControlFamily::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    const int nResult = CMorvexObj::CopyValues(pSource, nIgnored);
    if (const auto* pFamily = dynamic_cast<const CMOMVX_ControlFamily*>(pSource)) {
        // The copy carries the same id and default mark as its source until the caller sets
        // others.
        m_nId = pFamily->m_nId;
        m_nDefault = pFamily->m_nDefault;
    }
    return nResult;
}

CMOMVX_ControlFamilyItem* CMOMVX_ControlFamily::FindItem(int nControlTypeId) const
{
    // Style id -1: only the type id can match.
    const CMOID_MVX_ControlFamilyItem id(nControlTypeId, -1);
    return dynamic_cast<CMOMVX_ControlFamilyItem*>(FindDescendant(&id));
}

int CMOMVX_ControlFamily::FindItemStyleId(int nControlTypeId) const
{
    const CMOMVX_ControlFamilyItem* pItem = FindItem(nControlTypeId);
    // The answer -1 has two meanings: the family has no item for the type, or the item has no
    // style chosen.
    return pItem != nullptr ? pItem->GetControlStyleID() : -1;
}

// --- CMOMVX_ControlFamilies --------------------------------------------------

CMOMVX_ControlFamilies::CMOMVX_ControlFamilies()
    : CMorvexObj(TypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(72, 73);
    g_pMOMVX_ControlFamilies = this;
}

CMOMVX_ControlFamilies::~CMOMVX_ControlFamilies()
{
    // A newer collection may have taken over the pointer; deleting the older one must then leave
    // it alone.
    if (g_pMOMVX_ControlFamilies == this)
        g_pMOMVX_ControlFamilies = nullptr;
}

void CMOMVX_ControlFamilies::Load(int)
{
    SetModified(FALSE, TRUE, FALSE);
}

// Drops the families in memory first, unsaved changes included. The loaded mark is set again only
// by a query that worked, and Save depends on it: otherwise a failed read would leave an empty
// collection that wipes the table.
void CMOMVX_ControlFamilies::ReloadFamilies(BOOL bRefillTree)
{
    RemoveAllChildren(TRUE);
    m_bLoaded = FALSE;
    if (CMPA_ControlFamiliesSet* pSet = g_pMPA_ControlFamiliesSet) {
        try {
            const int nRows = pSet->OpenSql("SELECT * FROM [ControlFamilies] ORDER BY SORT");
            // Zero rows count as loaded too, so families can be added to an empty table and saved.
            if (nRows >= 0)
                m_bLoaded = TRUE;
            // The step to the next row sits in the loop header so that the continue below still
            // moves on.
            for (int i = 0; nRows > 0 && !pSet->IsEOF(); pSet->MoveNext(), ++i) {
                CMorvexObj* pNode = CreateObjectByTypeId(CMOMVX_ControlFamily::TypeId, pSet->m_Name);
                auto* pFamily = dynamic_cast<CMOMVX_ControlFamily*>(pNode);
                if (pFamily == nullptr) {
                    delete pNode;
                    continue;
                }
                pFamily->Init(nullptr);
                pFamily->LoadFromRecord(*pSet, FALSE);
                InsertChild(pFamily, -1, TRUE);
            }
        } catch (CDaoException* e) {
            // A table that could not be read is not rewritten either.
            m_bLoaded = FALSE;
            e->ReportError(MB_OK);
            e->Delete();
        }
    }
    SetModified(FALSE, TRUE, FALSE);
    if (bRefillTree) {
        if (CMainFrameAccess* pFrame = CMainFrameAccess::Get())
            pFrame->RefillMorvexTree();
    }
}

// Answers 1 only after the commit. The 0 covers both a save that did not apply (no-save style,
// nothing loaded, no database) and one that failed and was rolled back.
int CMOMVX_ControlFamilies::Save()
{
    if ((m_wStyle & MOSTYLE_NOSAVE) != 0 || !m_bLoaded)
        return 0;
    CMPA_ControlFamiliesSet* pSet = g_pMPA_ControlFamiliesSet;
    if (pSet == nullptr || pSet->m_pDatabase == nullptr)
        return 0;
    CDaoDatabase* pDatabase = pSet->m_pDatabase;
    pDatabase->BeginTrans();
    try {
        CMorvexObj::Save();
        // Deleting everything first makes families removed from the collection disappear from the
        // table too. The rows written next are numbered 1, 2, 3 in child order, which is the order
        // the next reload reads them in.
        pDatabase->Execute("DELETE FROM [ControlFamilies]");
        int nSort = 1;
        int nPosition = 0;
        while (CMorvexObj* pNode = NextChildInTypeRange(CMOMVX_ControlFamily::TypeId, 0, nPosition)) {
            auto* pFamily = dynamic_cast<CMOMVX_ControlFamily*>(pNode);
            if (pFamily == nullptr)
                continue;
            CByteArray bytes;
            // Made before AddNew, so an error while serializing leaves no half-filled row pending.
            SerializeObjectBytes(pFamily, bytes, 0, 0);
            CString strId, strSort, strDefault;
            strId.Format("%d", pFamily->GetFamilyId());
            strSort.Format("%d", nSort);
            strDefault.Format("%d", pFamily->GetDefault());
            pSet->AddNew();
            try {
                pSet->SetFieldIfExists("ID", strId, FALSE);
                pSet->SetFieldIfExists("Name", pFamily->GetName(), FALSE);
                pSet->SetFieldIfExists("Sort", strSort, FALSE);
                pSet->SetFieldIfExists("Default", strDefault, FALSE);
                pSet->m_Family.Copy(bytes);
                pSet->Update();
            } catch (CException*) {
                // The pending row is given up before the error travels on. The bare throw passes
                // on the same exception object, which the outer handler shows and deletes.
                if (pSet->GetEditMode() != dbEditNone)
                    pSet->CancelUpdate();
                throw;
            }
            ++nSort;
        }
        pDatabase->CommitTrans();
    } catch (CException* e) {
        // An error from the rollback itself is dropped, so the message shown is the one that made
        // the save fail.
        try {
            pDatabase->Rollback();
        } catch (CException* eRollback) {
            eRollback->Delete();
        }
        e->ReportError(MB_OK);
        e->Delete();
        return 0;
    }
    return 1;
}

// When several families are marked, the first in child order wins; null when none is.
CMOMVX_ControlFamily* CMOMVX_ControlFamilies::GetDefaultFamily() const
{
    int nPosition = 0;
    while (CMorvexObj* pNode = NextChildInTypeRange(CMOMVX_ControlFamily::TypeId, 0, nPosition)) {
        auto* pFamily = dynamic_cast<CMOMVX_ControlFamily*>(pNode);
        if (pFamily != nullptr && pFamily->GetDefault() != 0)
            return pFamily;
    }
    return nullptr;
}

CMOMVX_ControlStyle* CMOMVX_ControlFamilies::GetDefaultStyle(int nControlTypeId) const
{
    CMOMVX_Controls* pControls = g_pMOMVX_Controls;
    // The built-in styles come from the same collection, so without it there is nothing to fall
    // back on.
    if (pControls == nullptr)
        return nullptr;
    if (const CMOMVX_ControlFamily* pFamily = GetDefaultFamily()) {
        if (const CMOMVX_ControlFamilyItem* pItem = pFamily->FindItem(nControlTypeId)) {
            // An item with style id -1 goes through this lookup as well. When it yields null,
            // control drops to the built-in style below, just as it does without a default family
            // or an item.
            if (CMOMVX_ControlStyle* pStyle =
                    pControls->FindStyleOfType(nControlTypeId, pItem->GetControlStyleID(), TRUE))
                return pStyle;
        }
    }
    return pControls->GetBuiltInStyle(nControlTypeId);
}
