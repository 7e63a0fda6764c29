/*
 * Builds a tree of three levels from the parameters database: the collection, one device object
 * for the chosen sub-device, and that device's races. LoadForSubDevice starts the work; it makes
 * the device, hands it the sub-device type in an init record and loads it, and the device then
 * makes and loads its races. Init must come before Load at both lower levels, because Load queries
 * by the key that Init stored. Device and races share one global record set, so a race may be
 * loaded only when nobody is still walking that set.
 */
#include "model/CMOMVX_ComputerRaces.h"

#include "db/CMOTable.h"
#include "db/CMPA_ComputerRacesSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/generated/ParametersSets.h"
#include "model/CMOID.h"
#include "model/CMOInitInfo.h"
#include "model/CMOMVX_Trainings.h"
#include "model/CMORuntimeClasses.h"
#include "model/CMainFrameAccess.h"
#include "model/ConfigurationGridRows.h"

IMPLEMENT_DYNCREATE(CMOMVX_ComputerRaces, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_ComputerRaceDevice, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_ComputerRace, CMorvexObj)

CMOMVX_ComputerRaces* g_pMOMVX_ComputerRaces = nullptr;

// --- CMOMVX_ComputerRaces ----------------------------------------------------------

CMOMVX_ComputerRaces::CMOMVX_ComputerRaces()
    : CMorvexObj(TypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(16, 17);
    g_pMOMVX_ComputerRaces = this;
}

CMOMVX_ComputerRaces::~CMOMVX_ComputerRaces()
{
    // The latest construction owns the global pointer, so an earlier instance may be destroyed
    // without disturbing it.
    if (g_pMOMVX_ComputerRaces == this)
        g_pMOMVX_ComputerRaces = nullptr;
}

void CMOMVX_ComputerRaces::Init(CMOInitInfo* pInfo)
{
    m_dwFlags |= MOFLAG_FROZEN;
    CMorvexObj::Init(pInfo);
}

void CMOMVX_ComputerRaces::Load(int)
{
    SetModified(FALSE, TRUE, FALSE);
}

void CMOMVX_ComputerRaces::LoadForSubDevice(LPCTSTR lpszSubDeviceType)
{
    RemoveAllChildren(TRUE);
    // Serves as caption only and stays empty when the sub-devices set is not there; the queries
    // use the type, not this name.
    CString strName;
    if (g_pMPA_SubDevicesSet != nullptr)
        strName = g_pMPA_SubDevicesSet->GetSubDeviceName(lpszSubDeviceType);
    if (CMorvexObj* pDevice = CreateObjectByTypeId(CMOMVX_ComputerRaceDevice::TypeId, strName)) {
        InsertChild(pDevice, -1, TRUE);
        // Lives on the stack until the end of this block, which is enough because Init copies the
        // text.
        CMOII_MVX_ComputerRaceDevice info(lpszSubDeviceType);
        pDevice->Init(&info);
        pDevice->Load(-1);
    }
    // Refilled even when no device could be made, since the old children are gone by now and the
    // tree has to show that.
    if (auto* pFrame = CMainFrameAccess::Get())
        pFrame->RefillMorvexTree();
    SetModified(FALSE, TRUE, FALSE);
}

// --- CMOMVX_ComputerRaceDevice -----------------------------------------------------

CMOMVX_ComputerRaceDevice::CMOMVX_ComputerRaceDevice()
    : CMorvexObj(TypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(18, 19);
}

void CMOMVX_ComputerRaceDevice::Init(CMOInitInfo* pInfo)
{
    // A null pointer or a record of another type makes the cast fail; the stored sub-device type
    // then stays as it was, and the base is initialised all the same.
    if (auto* pDevice = dynamic_cast<CMOII_MVX_ComputerRaceDevice*>(pInfo))
        m_strSubDeviceType = pDevice->m_strDeviceName;
    CMorvexObj::Init(pInfo);
}

void CMOMVX_ComputerRaceDevice::Load(int)
{
    RemoveAllChildren(TRUE);
    // Without the set, or with no rows found, the device ends up with no races and is still marked
    // as unmodified.
    if (CMPA_ComputerRacesSet* pSet = g_pMPA_ComputerRacesSet) {
        if (pSet->OpenSql("SELECT * FROM [COMPUTERRACES] WHERE SUBDEVICETYPE = ?1 ORDER BY ID",
                          {COleVariant(m_strSubDeviceType)}) > 0) {
            for (; !pSet->IsEOF(); pSet->MoveNext()) {
                CMorvexObj* pRace = CreateObjectByTypeId(CMOMVX_ComputerRace::TypeId, pSet->m_Name);
                // Every row asks for the same type id, so when one race can't be made there is no
                // point in trying the next row.
                if (pRace == nullptr)
                    break;
                InsertChild(pRace, -1, TRUE);
                // The second argument is the sub-device type and not the race name, which has
                // already gone into the caption. The race is not loaded yet, as that would move
                // the set under this loop.
                CMOII_MVX_ComputerRace info(pSet->m_ID, pSet->m_SubDeviceType);
                pRace->Init(&info);
            }
        }
    }
    // Only after the walk: each race re-runs the query of the shared set.
    const CMOID races(CMOMVX_ComputerRace::TypeId, 0);
    // Starts with null and then goes on from the race just loaded. A race replaces its own
    // children in Load but stays in the tree itself, so it remains a valid place to continue from.
    for (CMorvexObj* p = NextDescendant(&races, -1, nullptr); p != nullptr; p = NextDescendant(&races, -1, p))
        p->Load(-1);
    SetModified(FALSE, TRUE, FALSE);
}

BOOL CMOMVX_ComputerRaceDevice::Matches(const CMOID* pId) const
{
    // With the stored type "abc", an id naming "ABC" matches. Ids of any other kind are left to
    // the base class.
    if (const auto* pDevice = CMOID::As<CMOID_MVX_ComputerRaceDevice>(pId))
        return pDevice->m_strDeviceName.CompareNoCase(m_strSubDeviceType) == 0;
    return CMorvexObj::Matches(pId);
}

BOOL CMOMVX_ComputerRaceDevice::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationTextRow(pGrid, "SubDevice Type", m_strSubDeviceType);
    // Comes after the rows have been added, so that they are there to be expanded.
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

int CMOMVX_ComputerRaceDevice::CopyValues(const CMorvexObj* pSource, INT_PTR)
{
    const int nResult = CMorvexObj::CopyValues(pSource);
    if (const auto* pDevice = dynamic_cast<const CMOMVX_ComputerRaceDevice*>(pSource))
        m_strSubDeviceType = pDevice->m_strSubDeviceType;
    return nResult;
}

// --- CMOMVX_ComputerRace -----------------------------------------------------------

CMOMVX_ComputerRace::CMOMVX_ComputerRace()
    : CMorvexObj(TypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(18, 19);
}

void CMOMVX_ComputerRace::Init(CMOInitInfo* pInfo)
{
    // The record's name field carries the sub-device type here. Together with the id it forms the
    // identity that Matches compares.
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
        // Looks up one row by id. When there is none, the fields keep their earlier values and the
        // components are then read for the race type already held.
        if (pSet->OpenSql("SELECT * FROM [COMPUTERRACES] WHERE ID = ?1", {COleVariant(static_cast<LONG>(m_nId))}) > 0) {
            m_strRecordName = pSet->m_Name;
            m_strRaceType = pSet->m_RaceType;
            m_dValue = pSet->m_Value;
            m_strTime = pSet->m_Time;
            m_bActive = pSet->m_Active;
        }
    }
    // Must follow the row above, because the race type read from it is part of the component
    // query.
    LoadComponents();
    SetModified(FALSE, TRUE, FALSE);
}

void CMOMVX_ComputerRace::LoadComponents()
{
    // Emptied first, so that a race type without a component row doesn't keep the texts of the
    // previous one.
    m_strRaceTypeName.Empty();
    m_strAnalyseModulesList.Empty();
    m_strGroupsList.Empty();
    m_strSubGroupsList.Empty();
    m_strUnit.Empty();
    if (CMPA_ComputerRaceComponentsToDeviceSet* pSet = g_pMPA_ComputerRaceComponentsToDeviceSet) {
        if (pSet->OpenSql("SELECT * FROM [COMPUTERRACECOMPONENTSTODEVICE] WHERE SUBDEVICETYPE = ?1 AND RACETYPE = ?2 "
                          "ORDER BY ID",
                          {COleVariant(m_strSubDeviceType), COleVariant(m_strRaceType)}) > 0) {
            // There is no loop: if several rows fit, the one with the lowest ID is taken and the
            // others are ignored.
            m_strRaceTypeName = pSet->m_RaceTypeName;
            m_strAnalyseModulesList = pSet->m_AnalyseModulesList;
            m_strGroupsList = pSet->m_GroupsList;
            m_strSubGroupsList = pSet->m_SubGroupsList;
            m_strUnit = pSet->m_Unit;
        }
    }
    // Done whether or not a row was found, from the texts as they now stand. A list "3,7" is split
    // into the entries 3 and 7.
    SplitCommaList(m_strAnalyseModulesList, m_analyseModules);
    SplitCommaList(m_strGroupsList, m_groups);
    SplitCommaList(m_strSubGroupsList, m_subGroups);
}

BOOL CMOMVX_ComputerRace::Matches(const CMOID* pId) const
{
    // Both parts must agree: race 5 of one sub-device type does not match an id with 5 and another
    // type.
    if (const auto* pRace = CMOID::As<CMOID_MVX_ComputerRace>(pId))
        return pRace->m_nId == m_nId && pRace->m_strName.CompareNoCase(m_strSubDeviceType) == 0;
    return CMorvexObj::Matches(pId);
}

BOOL CMOMVX_ComputerRace::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationNumberRow(pGrid, "ID", m_nId);
    // The value from the database row, which is kept apart from the caption given at creation.
    AddConfigurationTextRow(pGrid, "Name", m_strRecordName);
    AddConfigurationTextRow(pGrid, "SubDevice Type", m_strSubDeviceType);
    AddConfigurationTextRow(pGrid, "Type", m_strRaceType);
    AddConfigurationTextRow(pGrid, "Type Name", m_strRaceTypeName);
    AddConfigurationTextRow(pGrid, "Analyse Modules List", m_strAnalyseModulesList);
    AddConfigurationTextRow(pGrid, "Groups List", m_strGroupsList);
    AddConfigurationTextRow(pGrid, "SubGroups List", m_strSubGroupsList);
    AddConfigurationTextRow(pGrid, "Unit", m_strUnit);
    AddConfigurationFloatRow(pGrid, "Value", m_dValue);
    AddConfigurationTextRow(pGrid, "Time", m_strTime);
    AddConfigurationNumberRow(pGrid, "Active", m_bActive);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

int CMOMVX_ComputerRace::CopyValues(const CMorvexObj* pSource, INT_PTR)
{
    const int nResult = CMorvexObj::CopyValues(pSource);
    const auto* pRace = dynamic_cast<const CMOMVX_ComputerRace*>(pSource);
    // With a source of another type, or the race itself, the base values are all there is to copy;
    // this also keeps the arrays from being copied onto themselves.
    if (pRace == nullptr || pRace == this)
        return nResult;
    m_nId = pRace->m_nId;
    m_strSubDeviceType = pRace->m_strSubDeviceType;
    m_strRecordName = pRace->m_strRecordName;
    m_strRaceType = pRace->m_strRaceType;
    m_strRaceTypeName = pRace->m_strRaceTypeName;
    m_strAnalyseModulesList = pRace->m_strAnalyseModulesList;
    m_strGroupsList = pRace->m_strGroupsList;
    m_strSubGroupsList = pRace->m_strSubGroupsList;
    m_strUnit = pRace->m_strUnit;
    m_dValue = pRace->m_dValue;
    m_strTime = pRace->m_strTime;
    m_bActive = pRace->m_bActive;
    m_analyseModules.Copy(pRace->m_analyseModules);
    m_groups.Copy(pRace->m_groups);
    m_subGroups.Copy(pRace->m_subGroups);
    // Copies the pointers and not what they point to, so afterwards both races refer to the same
    // objects.
    m_modules.Copy(pRace->m_modules);
    return nResult;
}
