#include "config/CMOMVX_AMStat_Types.h"

#include "db/CMOTable.h"
#include "db/generated/ParametersSets.h"
#include "model/CMOInitInfo.h"
#include "model/CMORuntimeClasses.h"
#include "config/properties/ConfigurationGridRows.h"

IMPLEMENT_DYNCREATE(CMOMVX_AMStat_Types, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_AMStat_Type, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_AMStat_SubType, CMorvexObj)

CMOMVX_AMStat_Types* g_pMOMVX_AMStat_Types = nullptr;

namespace {

// A type or sub-type reads the row its set stands on; a set that is
// closed or past its end has none, and its members hold nothing current.
BOOL StandsOnRow(const CMorvexRecordSet* pSet)
{
    return pSet != nullptr && pSet->IsOpen() && !pSet->IsEOF() && !pSet->IsBOF();
}

} // namespace

// --- CMOMVX_AMStat_Types -----------------------------------------------------------

CMOMVX_AMStat_Types::CMOMVX_AMStat_Types()
    : CMorvexObj(TypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(8, 9);
    g_pMOMVX_AMStat_Types = this;
}

CMOMVX_AMStat_Types::~CMOMVX_AMStat_Types()
{
    if (g_pMOMVX_AMStat_Types == this)
        g_pMOMVX_AMStat_Types = nullptr;
}

void CMOMVX_AMStat_Types::Init(CMOInitInfo* pInfo)
{
    m_dwFlags |= MOFLAG_FROZEN;
    CMorvexObj::Init(pInfo);
}

void CMOMVX_AMStat_Types::Load(int nFlags)
{
    if (CMPA_AMStatTypeSet* pSet = g_pMPA_AMStatTypeSet) {
        const int nRows = pSet->OpenSql("SELECT * FROM [AMSTATTYPE] ORDER BY SORT");
        for (int i = 0; i < nRows && !pSet->IsEOF(); ++i, pSet->MoveNext()) {
            CMorvexObj* pType = CreateObjectByTypeId(CMOMVX_AMStat_Type::TypeId, pSet->m_Name);
            if (pType == nullptr)
                break;
            InsertChild(pType, -1, TRUE);
            CMOII_MVX_AMStatType info(pSet->m_ID);
            pType->Init(&info);
            // Reads the AMSTATTYPE row in place and walks only the sub-type set.
            pType->Load(nFlags);
        }
    }
    SetModified(FALSE, TRUE, FALSE);
}

// --- CMOMVX_AMStat_Type ------------------------------------------------------------

CMOMVX_AMStat_Type::CMOMVX_AMStat_Type()
    : CMorvexObj(TypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(10, 11);
}

void CMOMVX_AMStat_Type::Init(CMOInitInfo* pInfo)
{
    if (auto* pType = dynamic_cast<CMOII_MVX_AMStatType*>(pInfo))
        m_nId = pType->m_nNumber;
    CMorvexObj::Init(pInfo);
}

void CMOMVX_AMStat_Type::Load(int nFlags)
{
    if (CMPA_AMStatTypeSet* pSet = g_pMPA_AMStatTypeSet; StandsOnRow(pSet)) {
        m_nId = pSet->m_ID;
        m_strRecordName = pSet->m_Name;
        m_strType = pSet->m_Type;
        m_nSort = pSet->m_Sort;
        m_strComment = pSet->m_Comment;
    }
    if (CMPA_AMStatSubTypeSet* pSet = g_pMPA_AMStatSubTypeSet) {
        const int nRows = pSet->OpenSql("SELECT * FROM [AMSTATSUBTYPE] WHERE TYPE = ?1 ORDER BY SORT",
                                        {COleVariant(m_strType)});
        for (int i = 0; i < nRows && !pSet->IsEOF(); ++i, pSet->MoveNext()) {
            CMorvexObj* pSubType = CreateObjectByTypeId(CMOMVX_AMStat_SubType::TypeId, pSet->m_Name);
            if (pSubType == nullptr)
                break;
            InsertChild(pSubType, -1, TRUE);
            CMOII_MVX_AMStatSubType info(pSet->m_ID);
            pSubType->Init(&info);
            pSubType->Load(nFlags);
        }
    }
    SetModified(FALSE, TRUE, FALSE);
}

BOOL CMOMVX_AMStat_Type::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationNumberRow(pGrid, "ID", m_nId);
    AddConfigurationTextRow(pGrid, "Name", m_strRecordName);
    AddConfigurationTextRow(pGrid, "Type", m_strType);
    AddConfigurationNumberRow(pGrid, "Sort", m_nSort);
    AddConfigurationTextRow(pGrid, "Comment", m_strComment);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

int CMOMVX_AMStat_Type::CopyValues(const CMorvexObj* pSource, INT_PTR)
{
    const int nResult = CMorvexObj::CopyValues(pSource);
    if (const auto* pType = dynamic_cast<const CMOMVX_AMStat_Type*>(pSource)) {
        m_nId = pType->m_nId;
        m_strRecordName = pType->m_strRecordName;
        m_strType = pType->m_strType;
        m_nSort = pType->m_nSort;
        m_strComment = pType->m_strComment;
    }
    return nResult;
}

// --- CMOMVX_AMStat_SubType ---------------------------------------------------------

CMOMVX_AMStat_SubType::CMOMVX_AMStat_SubType()
    : CMorvexObj(TypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(12, 13);
}

void CMOMVX_AMStat_SubType::Init(CMOInitInfo* pInfo)
{
    if (auto* pSubType = dynamic_cast<CMOII_MVX_AMStatSubType*>(pInfo))
        m_nId = pSubType->m_nNumber;
    CMorvexObj::Init(pInfo);
}

void CMOMVX_AMStat_SubType::Load(int)
{
    if (CMPA_AMStatSubTypeSet* pSet = g_pMPA_AMStatSubTypeSet; StandsOnRow(pSet)) {
        m_nId = pSet->m_ID;
        m_strRecordName = pSet->m_Name;
        m_strType = pSet->m_Type;
        m_strSubType = pSet->m_SubType;
        m_nSort = pSet->m_Sort;
        m_strSubDeviceType = pSet->m_SubDeviceType;
        m_strComment = pSet->m_Comment;
        m_bActive = pSet->m_Active;
    }
    SetModified(FALSE, TRUE, FALSE);
}

BOOL CMOMVX_AMStat_SubType::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationNumberRow(pGrid, "ID", m_nId);
    AddConfigurationTextRow(pGrid, "Name", m_strRecordName);
    AddConfigurationTextRow(pGrid, "Type", m_strType);
    AddConfigurationTextRow(pGrid, "SubType", m_strSubType);
    AddConfigurationNumberRow(pGrid, "Sort", m_nSort);
    AddConfigurationTextRow(pGrid, "SubDeviceType", m_strSubDeviceType);
    AddConfigurationTextRow(pGrid, "Comment", m_strComment);
    AddConfigurationNumberRow(pGrid, "Active", m_bActive);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

int CMOMVX_AMStat_SubType::CopyValues(const CMorvexObj* pSource, INT_PTR)
{
    const int nResult = CMorvexObj::CopyValues(pSource);
    if (const auto* pSubType = dynamic_cast<const CMOMVX_AMStat_SubType*>(pSource)) {
        m_nId = pSubType->m_nId;
        m_strRecordName = pSubType->m_strRecordName;
        m_strType = pSubType->m_strType;
        m_strSubType = pSubType->m_strSubType;
        m_nSort = pSubType->m_nSort;
        m_strSubDeviceType = pSubType->m_strSubDeviceType;
        m_strComment = pSubType->m_strComment;
        m_bActive = pSubType->m_bActive;
    }
    return nResult;
}
