/*
 * Loads prepared computer races into three levels: the collection, a device for one sub-device
 * type, and the races of that type. The collection hands the type to the device through an
 * init-info object, and the device then makes a race for each matching row. A race first knows its
 * id and sub-device type; its own Load fetches the remaining columns, and the race type found
 * there selects its components. The device and its races share one recordset, which dictates the
 * order of loading.
 */
#include "config/CMOMVX_ComputerRaces.h"

#include "db/CMOTable.h"
#include "db/CMPA_ComputerRacesSet.h"
#include "db/generated/ParametersSets.h"
#include "model/CMOInitInfo.h"
#include "config/properties/ConfigurationGridRows.h"

IMPLEMENT_DYNCREATE(CMOMVX_ComputerRaces, CMOMVX_PreparedItems)
IMPLEMENT_DYNCREATE(CMOMVX_ComputerRaceDevice, CMOMVX_PreparedItemsDevice)
IMPLEMENT_DYNCREATE(CMOMVX_ComputerRace, CMOMVX_ComponentItem)

CMOMVX_ComputerRaces* g_pMOMVX_ComputerRaces = nullptr;

// --- CMOMVX_ComputerRaces ----------------------------------------------------------

CMOMVX_ComputerRaces::CMOMVX_ComputerRaces()
    : CMOMVX_PreparedItems(TypeId, CMOMVX_ComputerRaceDevice::TypeId)
{
    SetImages(16, 17);
    // The newest instance takes the global, even when another one still lives.
    g_pMOMVX_ComputerRaces = this;
}

CMOMVX_ComputerRaces::~CMOMVX_ComputerRaces()
{
    if (g_pMOMVX_ComputerRaces == this)
        g_pMOMVX_ComputerRaces = nullptr;
}

void CMOMVX_ComputerRaces::InitDevice(CMorvexObj& device, LPCTSTR lpszSubDeviceType)
{
    // The device's Init looks for exactly this info class, so another one would not deliver the
    // sub-device type. The object lives only for this call.
    CMOII_MVX_ComputerRaceDevice info(lpszSubDeviceType);
    device.Init(&info);
}

// --- CMOMVX_ComputerRaceDevice -----------------------------------------------------

CMOMVX_ComputerRaceDevice::CMOMVX_ComputerRaceDevice()
    : CMOMVX_PreparedItemsDevice(TypeId)
{
    SetImages(18, 19);
}

void CMOMVX_ComputerRaceDevice::Init(CMOInitInfo* pInfo)
{
    InitSubDevice<CMOII_MVX_ComputerRaceDevice>(pInfo);
}

void CMOMVX_ComputerRaceDevice::Load(int)
{
    RemoveAllChildren(TRUE);
    CMPA_ComputerRacesSet* pSet = g_pMPA_ComputerRacesSet;
    // The rows serve to name the races; the info carries the sub-device type in the place where
    // the race's Init reads m_strName.
    if (pSet != nullptr && pSet->OpenSql("SELECT * FROM [COMPUTERRACES] WHERE SUBDEVICETYPE = ?1 ORDER BY ID",
                                         {COleVariant(m_strSubDeviceType)}) > 0)
        InsertChildPerRow(*this, *pSet, CMOMVX_ComputerRace::TypeId, [](const CMPA_ComputerRacesSet& row) {
            return CMOII_MVX_ComputerRace(row.m_ID, row.m_SubDeviceType);
        });
    // Loading is a pass of its own after the walk over the rows: a race's Load reopens this same
    // recordset with another query, which would pull the rows from under that walk.
    LoadDescendantsOfType(*this, CMOMVX_ComputerRace::TypeId);
    SetModified(FALSE, TRUE, FALSE);
}

BOOL CMOMVX_ComputerRaceDevice::Matches(const CMOID* pId) const
{
    return MatchesSubDevice<CMOID_MVX_ComputerRaceDevice>(pId);
}

// --- CMOMVX_ComputerRace -----------------------------------------------------------

CMOMVX_ComputerRace::CMOMVX_ComputerRace()
    : CMOMVX_ComponentItem(TypeId)
{
    SetImages(18, 19);
}

void CMOMVX_ComputerRace::Init(CMOInitInfo* pInfo)
{
    // With another kind of info, or none, the id stays -1 and the base class is still initialised.
    if (auto* pRace = dynamic_cast<CMOII_MVX_ComputerRace*>(pInfo)) {
        m_nId = pRace->m_nId;
        m_strSubDeviceType = pRace->m_strName;
    }
    CMorvexObj::Init(pInfo);
}

void CMOMVX_ComputerRace::Load(int)
{
    RemoveAllChildren(TRUE);
    if (CMPA_ComputerRacesSet* pSet = g_pMPA_ComputerRacesSet) {
        // When no row has the id, the fields keep the values they had and the components are still
        // looked up with them.
        if (pSet->OpenSql("SELECT * FROM [COMPUTERRACES] WHERE ID = ?1", {COleVariant(static_cast<LONG>(m_nId))}) > 0) {
            m_strRecordName = pSet->m_Name;
            m_strRaceType = pSet->m_RaceType;
            m_dValue = pSet->m_Value;
            m_strTime = pSet->m_Time;
            m_bActive = pSet->m_Active;
        }
    }
    // Has to follow the row, since m_strRaceType is part of the component query.
    LoadComponents();
    SetModified(FALSE, TRUE, FALSE);
}

void CMOMVX_ComputerRace::LoadComponents()
{
    CMPA_ComputerRaceComponentsToDeviceSet* pSet = g_pMPA_ComputerRaceComponentsToDeviceSet;
    // No set and no matching row are folded into one case, a null pSet, which the lines below turn
    // into empty values.
    if (pSet != nullptr &&
        pSet->OpenSql("SELECT * FROM [COMPUTERRACECOMPONENTSTODEVICE] WHERE SUBDEVICETYPE = ?1 AND RACETYPE = ?2 "
                      "ORDER BY ID",
                      {COleVariant(m_strSubDeviceType), COleVariant(m_strRaceType)}) <= 0)
        pSet = nullptr;
    m_strRaceTypeName = pSet != nullptr ? pSet->m_RaceTypeName : CString();
    TakeComponents(pSet);
}

BOOL CMOMVX_ComputerRace::Matches(const CMOID* pId) const
{
    // For an id of this kind the comparison is final; the base class is asked about other kinds
    // only.
    if (const auto* pRace = CMOID::As<CMOID_MVX_ComputerRace>(pId))
        return pRace->m_nId == m_nId && pRace->m_strName.CompareNoCase(m_strSubDeviceType) == 0;
    return CMorvexObj::Matches(pId);
}

BOOL CMOMVX_ComputerRace::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    AddItemRows(pGrid, m_nId, m_strRaceType, m_strRaceTypeName, "Analyse Modules List");
    AddConfigurationTextRow(pGrid, "Time", m_strTime);
    AddConfigurationNumberRow(pGrid, "Active", m_bActive);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

int CMOMVX_ComputerRace::CopyValues(const CMorvexObj* pSource, INT_PTR)
{
    const int nResult = CMorvexObj::CopyValues(pSource);
    const auto* pRace = dynamic_cast<const CMOMVX_ComputerRace*>(pSource);
    // A source of another class, or the race itself, leaves the fields below as they are.
    if (pRace == nullptr || pRace == this)
        return nResult;
    m_nId = pRace->m_nId;
    m_strRaceType = pRace->m_strRaceType;
    m_strRaceTypeName = pRace->m_strRaceTypeName;
    m_strTime = pRace->m_strTime;
    m_bActive = pRace->m_bActive;
    CopyItemValues(*pRace);
    return nResult;
}
