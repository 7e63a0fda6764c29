#include "config/CMOMVX_SplitsFamilies.h"

#include "db/CMOTable.h"
#include "db/CMPA_AAMsToDeviceSet.h"
#include "db/generated/ParametersSets.h"
#include "model/AnalyseModuleNames.h"
#include "model/CMOID.h"
#include "config/CMOMVX_WorkingModes.h"
#include "model/MorvexGlobals.h"
#include "platform/base/CArchive.h"
#include "platform/dao/CDaoException.h"
#include "res/resource.h"

// The run-time classes name CMorvexObj as the parent (see CMOMVX_BandFamilies.h).
IMPLEMENT_DYNCREATE(CMOMVX_Split, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_Splits, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_SplitsFamily, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_SplitsWorkingMode, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_SplitsFamilies, CMorvexObj)

CMOMVX_SplitsFamilies* g_pMOMVX_SplitsFamilies = nullptr;

namespace {

// The only splits type whose families have lists.
constexpr int kSplitsTypeWithLists = 4;

constexpr BandFamilyKind SplitsKind{
    RUNTIME_CLASS(CMOMVX_Split),
    CMOMVX_Split::kTypeId,
    RUNTIME_CLASS(CMOMVX_Splits),
    RUNTIME_CLASS(CMOMVX_SplitsFamily),
    RUNTIME_CLASS(CMOMVX_SplitsWorkingMode),
    RUNTIME_CLASS(CMOMVX_SplitsFamilies),
    "Splits active",
    "Nr. of Splits",
    "SplitsID",
    "SplitsType",
    IDS_SPLITS_FAMILY_DAMAGED,
    &CMOMVX_WorkingModes::GetSplitsType,
    &CMOMVX_SplitsFamilies::GetSplitsTypeKey,
};

const BandTypeRow SplitsTypeTable[] = {
    {"SPLITSTYPE_STANDARD", 1},
    {"SPLITSTYPE_SCIENTIFIC", 2},
    {"SPLITSTYPE_RACE", 3},
    {"SPLITSTYPE_NFW", 4},
};

void AddSplitLists(CMOMVX_SplitsFamily& family, const CString& strSubDeviceType)
{
    CMPA_AAMsToDeviceSet* pSet = g_pMPA_AAMsToDeviceSet;
    if (pSet == nullptr)
        return;
    try {
        if (pSet->OpenSql("SELECT * FROM [AAMSTODEVICE] WHERE SUBDEVICETYPE = ?1 ORDER BY SORT",
                          {COleVariant(strSubDeviceType)}) <= 0)
            return;
        for (; !pSet->IsEOF(); pSet->MoveNext()) {
            const CString strKey = pSet->m_AMType;
            const CString strValueName = GetAnalyseModuleName(strKey);
            CString strName;
            strName.Format("%s [%s]", strValueName.GetString(), pSet->m_Unit.GetString());
            CMOMVX_Splits* pList = CreateTypedNode<CMOMVX_Splits>(CMOMVX_Splits::kTypeId, strName);
            if (pList == nullptr)
                continue;
            pList->Init(nullptr);
            pList->LoadFromRecord(strKey, strValueName, pSet->m_Unit);
            family.InsertChild(pList, -1, TRUE);
        }
    } catch (CDaoException* e) {
        e->ReportError(MB_OK);
        e->Delete();
    }
}

} // namespace

// --- CMOMVX_Split -----------------------------------------------------------------

CMOMVX_Split::CMOMVX_Split()
    : CMOMVX_Band(kTypeId, SplitsKind, 214, 215)
{
}

// --- CMOMVX_Splits ----------------------------------------------------------------

CMOMVX_Splits::CMOMVX_Splits()
    : CMOMVX_BandList(kTypeId, SplitsKind, 212, 213)
{
}

BOOL CMOMVX_Splits::Matches(const CMOID* pId) const
{
    if (const auto* pSplitsId = CMOID::As<CMOID_MVX_Splits>(pId))
        return GetKey().CompareNoCase(pSplitsId->m_strName) == 0;
    return CMorvexObj::Matches(pId);
}

// --- CMOMVX_SplitsFamily ------------------------------------------------------------

CMOMVX_SplitsFamily::CMOMVX_SplitsFamily()
    : CMOMVX_BandFamily(kTypeId, SplitsKind, 210, 211)
{
}

void CMOMVX_SplitsFamily::LoadFromRecord(const CMPA_SplitsFamiliesSet& row, BOOL bDefaultFound)
{
    LoadRowFields(row.m_SplitsID, row.m_SubDeviceType, row.m_SplitsType,
                  CMOMVX_SplitsFamilies::GetSplitsTypeNumber(row.m_SplitsType), row.m_Comment, row.m_Default,
                  bDefaultFound);
}

int CMOMVX_SplitsFamily::Save()
{
    CMPA_SplitsFamiliesSet* pSet = g_pMPA_SplitsFamiliesSet;
    return SaveRow(pSet, [pSet](const CByteArray& bytes, BOOL bDefault) {
        pSet->m_Splits.Copy(bytes);
        pSet->m_Default = bDefault;
    });
}

void CMOMVX_SplitsFamily::SerializeData(CArchive& ar, int nContent)
{
    if (ar.IsStoring())
        StoreLists(ar, nContent);
    else
        ReadLists<CMOMVX_Splits, CMOID_MVX_Splits>(ar, nContent);
}

BOOL CMOMVX_SplitsFamily::Matches(const CMOID* pId) const
{
    if (const auto* pFamilyId = CMOID::As<CMOID_MVX_SplitsFamily>(pId))
        return GetSplitsId() == pFamilyId->m_nNumber;
    return CMorvexObj::Matches(pId);
}

// --- CMOMVX_SplitsWorkingMode -------------------------------------------------------

CMOMVX_SplitsWorkingMode::CMOMVX_SplitsWorkingMode()
    : CMOMVX_BandWorkingMode(kTypeId, SplitsKind, 206, 207)
{
}

BOOL CMOMVX_SplitsWorkingMode::Matches(const CMOID* pId) const
{
    if (const auto* pModeId = CMOID::As<CMOID_MVX_SplitsWorkingMode>(pId))
        return GetModeNumber() == pModeId->m_nNumber;
    return CMorvexObj::Matches(pId);
}

// --- CMOMVX_SplitsFamilies -----------------------------------------------------------

CMOMVX_SplitsFamilies::CMOMVX_SplitsFamilies()
    : CMOMVX_BandFamilies(kTypeId, SplitsKind, 208, 209)
{
    if (g_pMOMVX_SplitsFamilies == nullptr)
        g_pMOMVX_SplitsFamilies = this;
}

CMOMVX_SplitsFamilies::~CMOMVX_SplitsFamilies()
{
    if (g_pMOMVX_SplitsFamilies == this)
        g_pMOMVX_SplitsFamilies = nullptr;
}

int CMOMVX_SplitsFamilies::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    const int nResult = CMOMVX_BandFamilies::CopyValues(pSource, nIgnored);
    if (const auto* pCollection = dynamic_cast<const CMOMVX_SplitsFamilies*>(pSource))
        m_strLoadedSubDeviceType = pCollection->m_strLoadedSubDeviceType;
    return nResult;
}

void CMOMVX_SplitsFamilies::ReloadFamilies(BOOL bRefillTree)
{
    BeginReload();
    m_strLoadedSubDeviceType = CurrentSubdeviceTypeKey;

    for (int m = 0; g_pMOMVX_WorkingModes != nullptr && m < g_pMOMVX_WorkingModes->GetChildCount(); ++m) {
        const auto* pMode = dynamic_cast<const CMOMVX_WorkingMode*>(g_pMOMVX_WorkingModes->ChildAt(m));
        if (pMode == nullptr || pMode->GetNumber() != CurrentWorkingMode)
            continue;
        CMOMVX_SplitsWorkingMode* pModeNode = CreateTypedNode<CMOMVX_SplitsWorkingMode>(
            CMOMVX_SplitsWorkingMode::kTypeId, CMOMVX_WorkingModes::GetModeNameByKey(pMode->GetKey()));
        if (pModeNode == nullptr)
            continue;
        pModeNode->Init(nullptr);
        pModeNode->LoadFromRecord(pMode);
        InsertChild(pModeNode, -1, TRUE);

        CMPA_SplitsFamiliesSet* pSet = g_pMPA_SplitsFamiliesSet;
        if (pSet == nullptr)
            continue;
        const CString strTypeKey = GetSplitsTypeKey(CMOMVX_WorkingModes::GetSplitsTypeByKey(pMode->GetKey()));
        LoadFamilyRows(*pModeNode, *pSet,
                       "SELECT * FROM [SPLITSFAMILIES] WHERE SUBDEVICETYPE = ?1 AND SPLITSTYPE = ?2 "
                       "ORDER BY SPLITSID",
                       {COleVariant(m_strLoadedSubDeviceType), COleVariant(strTypeKey)},
                       [&](BOOL bDefaultFound) -> CMOMVX_BandFamily* {
                           CMOMVX_SplitsFamily* pFamily =
                               CreateTypedNode<CMOMVX_SplitsFamily>(CMOMVX_SplitsFamily::kTypeId, pSet->m_Name);
                           if (pFamily == nullptr)
                               return nullptr;
                           pFamily->Init(nullptr);
                           pFamily->LoadFromRecord(*pSet, bDefaultFound);
                           pModeNode->InsertChild(pFamily, -1, TRUE);
                           CByteArray bytes;
                           bytes.Copy(pSet->m_Splits);
                           if (pFamily->GetSplitsTypeNumber() == kSplitsTypeWithLists) {
                               AddSplitLists(*pFamily, m_strLoadedSubDeviceType);
                               pFamily->ReadStoredSplits(bytes);
                           } else {
                               pFamily->KeepUnreadSplits(bytes);
                           }
                           return pFamily;
                       });
    }

    EndReload(bRefillTree);
}

int CMOMVX_SplitsFamilies::Save()
{
    // Before the first reload the tree holds nothing it could replace.
    if (GetLoadedMode() == 0)
        return 0;
    return ReplaceRows(g_pMPA_SplitsFamiliesSet, [this](CDaoDatabase& database) {
        // The rows the tree was loaded from, whatever is current now.
        database.Execute("DELETE FROM [SPLITSFAMILIES] WHERE SUBDEVICETYPE = ?1 AND SPLITSTYPE = ?2",
                         {COleVariant(m_strLoadedSubDeviceType), COleVariant(SavedTypeKey())});
    });
}

int CMOMVX_SplitsFamilies::GetSplitsTypeNumber(LPCTSTR lpszKey)
{
    return FindTypeNumber(SplitsTypeTable, lpszKey);
}

CString CMOMVX_SplitsFamilies::GetSplitsTypeKey(int nNumber)
{
    return FindTypeKey(SplitsTypeTable, nNumber);
}
