/*
 * Builds the tree of zone families from the database, sorts measured values into zones and writes
 * the families back. The levels are sub-device, working mode, family, zone list and zone.
 * ReloadFamilies creates them from the top down, with AddZoneLists supplying the lists of a family
 * before its stored zones are read. A list scales a value by its X range and compares the result
 * with the bounds of its zones; hits are kept in the zones, and the Y range is derived from them.
 * The working-modes collection and CurrentWorkingMode have to be set before a reload, because they
 * decide which mode nodes are made.
 */
#include "config/CMOMVX_ZonesFamilies.h"

#include "db/CMOTable.h"
#include "db/CMPA_AAMsToDeviceSet.h"
#include "db/CMPA_RAMsToDeviceSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/generated/ParametersSets.h"
#include "model/AnalyseModuleNames.h"
#include "model/CMOID.h"
#include "config/CMOMVX_WorkingModes.h"
#include "config/properties/ConfigurationGridRows.h"
#include "model/MorvexGlobals.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/dao/CDaoException.h"
#include "res/resource.h"

#include <cmath>

// The run-time classes name CMorvexObj as the parent (see CMOMVX_BandFamilies.h).
IMPLEMENT_DYNCREATE(CMOMVX_Zone, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_Zones, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_ZonesFamily, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_ZonesWorkingMode, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_ZonesDevice, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_ZonesFamilies, CMorvexObj)

CMOMVX_ZonesFamilies* g_pMOMVX_ZonesFamilies = nullptr;

namespace {

// Tells the shared band classes which classes, labels, columns and look-ups belong to zones. The
// entries go by position, so swapping two of the texts would still compile and only show up at run
// time.
constexpr BandFamilyKind ZonesKind{
    RUNTIME_CLASS(CMOMVX_Zone),
    CMOMVX_Zone::kTypeId,
    RUNTIME_CLASS(CMOMVX_Zones),
    RUNTIME_CLASS(CMOMVX_ZonesFamily),
    RUNTIME_CLASS(CMOMVX_ZonesWorkingMode),
    RUNTIME_CLASS(CMOMVX_ZonesFamilies),
    "Zones active",
    "Nr. of zones",
    "ZonesID",
    "ZonesType",
    IDS_ZONES_FAMILY_DAMAGED,
    &CMOMVX_WorkingModes::GetZonesType,
    &CMOMVX_ZonesFamilies::GetZonesTypeKey,
};

// The numbers 1 to 3 are the zone types that the working-mode table assigns to standard,
// scientific and race; no working mode there has type 4. AddZoneLists and the reload choose by
// these numbers, so a new row needs a case in both.
const BandTypeRow ZonesTypeTable[] = {
    {"ZONESTYPE_STANDARD", 1},
    {"ZONESTYPE_SCIENTIFIC", 2},
    {"ZONESTYPE_RACE", 3},
    {"ZONESTYPE_NFW", 4},
};

// Appends one zone list per row of the module table that the zones type
// number names; other numbers have none.
void AddZoneLists(CMOMVX_ZonesFamily& family, const CString& strSubDeviceType)
{
    const std::vector<COleVariant> params{COleVariant(strSubDeviceType)};
    // Name and unit form the visible title: "Speed" and "km/h" give "Speed [km/h]". The key is
    // kept apart from it and is what Matches and FindZones go by, so a change of title does not
    // affect look-ups. The list is completely filled before it is inserted.
    const auto addList = [&family](const CString& strKey, const CString& strValueName, const CString& strUnit) {
        CString strName;
        strName.Format("%s [%s]", strValueName.GetString(), strUnit.GetString());
        CMOMVX_Zones* pList = CreateTypedNode<CMOMVX_Zones>(CMOMVX_Zones::kTypeId, strName);
        if (pList == nullptr)
            return;
        pList->Init(nullptr);
        pList->LoadFromRecord(strKey, strValueName, strUnit);
        family.InsertChild(pList, -1, TRUE);
    };
    try {
        // The type number picks the source table: 1 and 2 share one, 3 and 4 have their own. Rows
        // of the shared table bring their own name; for 3 and 4 the name is looked up from the
        // module type.
        switch (family.GetZonesTypeNumber()) {
        case 1:
        case 2:
            if (auto* pSet = g_pMPA_PAMsToDeviceSet) {
                if (pSet->OpenSql("SELECT * FROM [PAMSTODEVICE] WHERE SUBDEVICETYPE = ?1 ORDER BY SORT", params) > 0)
                    for (; !pSet->IsEOF(); pSet->MoveNext())
                        addList(pSet->m_ComponentType, pSet->m_Name, pSet->m_Unit);
            }
            break;
        case 3:
            if (auto* pSet = g_pMPA_RAMsToDeviceSet) {
                if (pSet->OpenSql("SELECT * FROM [RAMSTODEVICE] WHERE SUBDEVICETYPE = ?1 ORDER BY SORT", params) > 0)
                    for (; !pSet->IsEOF(); pSet->MoveNext())
                        addList(pSet->m_AnalysisModuleType, GetAnalyseModuleName(pSet->m_AnalysisModuleType),
                                pSet->m_Unit);
            }
            break;
        case 4:
            if (auto* pSet = g_pMPA_AAMsToDeviceSet) {
                if (pSet->OpenSql("SELECT * FROM [AAMSTODEVICE] WHERE SUBDEVICETYPE = ?1 ORDER BY SORT", params) > 0)
                    for (; !pSet->IsEOF(); pSet->MoveNext())
                        addList(pSet->m_AMType, GetAnalyseModuleName(pSet->m_AMType), pSet->m_Unit);
            }
            break;
        default:
            break;
        }
    } catch (CDaoException* e) {
        // The error ends here after being shown: lists added before it stay in the family and the
        // reload carries on. An MFC exception caught by pointer has to be released with Delete.
        e->ReportError(MB_OK);
        e->Delete();
    }
}

} // namespace

// --- CMOMVX_Zone ---------------------------------------------------------------

CMOMVX_Zone::CMOMVX_Zone()
    : CMOMVX_Band(kTypeId, ZonesKind, 226, 227)
{
}

// --- CMOMVX_Zones ------------------------------------------------------------

CMOMVX_Zones::CMOMVX_Zones()
    : CMOMVX_BandList(kTypeId, ZonesKind, 224, 225)
{
}

// The name in the id is compared with the key of the list, not with its visible title.
BOOL CMOMVX_Zones::Matches(const CMOID* pId) const
{
    if (const auto* pZonesId = CMOID::As<CMOID_MVX_Zones>(pId))
        return GetKey().CompareNoCase(pZonesId->m_strName) == 0;
    return CMorvexObj::Matches(pId);
}

// Throws for an index outside the list, so the -1 of FindZoneIndex has to be tested before it is
// passed here.
CMOMVX_Zone* CMOMVX_Zones::GetZone(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetChildCount())
        AfxThrowInvalidArgException();
    // A list holds nothing but zones.
    return static_cast<CMOMVX_Zone*>(ChildAt(nIndex));
}

// The guarded way into FindZoneIndexInRange, which divides by the width of the X range and reads
// zone 0 without checking either. -1 means that no zone takes the value.
int CMOMVX_Zones::FindZoneIndex(double dValue) const
{
    // Written so that a NaN bound fails the test too.
    if (!(GetMinX() < GetMaxX()))
        return -1;
    if (GetChildCount() == 0)
        return -1;
    return FindZoneIndexInRange(dValue);
}

int CMOMVX_Zones::FindZoneIndexInRange(double dValue) const
{
    const int nZones = GetChildCount();
    // Zone bounds are fractions of the X range. With a range of 0 to 200 and zones starting at 0,
    // 0.3 and 0.6, the value 50 gives 0.25 and falls in zone 0, provided that zone ends at 0.3;
    // 100 gives 0.5 and falls in zone 1. The fraction is not clamped: -20 gives -0.1 and 240 gives
    // 1.2.
    const double t = (dValue - GetMinX()) / (GetMaxX() - GetMinX());
    // Only the upper bound of zone 0 is tested, so values below the range count there too, and
    // zone 0 wins over a higher zone that overlaps it.
    if (t < GetZone(0)->GetTill())
        return 0;
    // From the top down, so the higher zone wins where zones overlap; zone 0
    // is only tested here when it is the only one.
    const int nLowest = nZones == 1 ? 0 : 1;
    // Only the lower bounds are tested. A gap between two of these zones therefore belongs to the
    // lower one, and a value above the range goes to the top zone: 1.2 is past its start at 0.6.
    for (int i = nZones - 1; i >= nLowest; --i) {
        if (GetZone(i)->GetFrom() <= t)
            return i;
    }
    // Reached when the value lies past the end of zone 0 but before the start of the zones tested
    // above, and for NaN, which fails every comparison.
    return -1;
}

CMOMVX_Zone* CMOMVX_Zones::FindZone(double dValue) const
{
    const int nIndex = FindZoneIndex(dValue);
    return nIndex >= 0 ? GetZone(nIndex) : nullptr;
}

// Adds to the hits already there and answers how many were added, 0 or 1. It does not reset the
// counters or update the Y range; CountModuleValues does both for a whole series.
int CMOMVX_Zones::CountValue(double dValue)
{
    CMOMVX_Zone* pZone = FindZone(dValue);
    if (pZone == nullptr)
        return 0;
    pZone->AddHits(1);
    return 1;
}

BOOL CMOMVX_Zones::GetZoneColor(double dValue, DWORD& dwColor) const
{
    if (const CMOMVX_Zone* pZone = FindZone(dValue)) {
        dwColor = pZone->GetColor();
        return TRUE;
    }
    // The colour is set on failure as well, to white, so a caller may draw with it without looking
    // at the answer.
    dwColor = 0xFFFFFF;
    return FALSE;
}

BOOL CMOMVX_Zones::GetZoneArgb(double dValue, DWORD& dwArgb) const
{
    if (const CMOMVX_Zone* pZone = FindZone(dValue)) {
        // Sets the top byte to fully opaque: 0x112233 becomes 0xFF112233. The order of the colour
        // bytes stays as GetColor gives it.
        dwArgb = pZone->GetColor() | 0xFF000000U;
        return TRUE;
    }
    dwArgb = 0xFFFFFFFFU;
    return FALSE;
}

// Answers the number of zones, not the number of hits that were cleared.
int CMOMVX_Zones::ResetCounters()
{
    for (int i = 0; i < GetChildCount(); ++i)
        GetZone(i)->ResetHits();
    return GetChildCount();
}

// Kind 16 asks for zones and an X range that is not empty. Kind 32 also asks for a Y range;
// ComputeMaxShare sets that to 0 to 0 when no zone was hit, so 32 then answers FALSE. Other kinds
// are refused.
BOOL CMOMVX_Zones::HasValidRange(ULONGLONG nKind) const
{
    const BOOL bValueRange = GetChildCount() > 0 && GetMaxX() != GetMinX();
    if (nKind == 16)
        return bValueRange;
    if (nKind == 32)
        return bValueRange && GetMaxY() != GetMinY();
    return FALSE;
}

BOOL CMOMVX_Zones::CountModuleValues(const double* pValues, int nValues)
{
    // Checked once for the whole series, so the loop can call FindZoneIndexInRange directly. On
    // FALSE nothing has been reset and the earlier counts remain.
    if (GetChildCount() == 0 || !(GetMinX() < GetMaxX()))
        return FALSE;
    ResetCounters();
    int nNonFinite = 0;
    for (int i = 0; i < nValues; ++i) {
        const double dValue = pValues[i];
        // Infinities have to be kept out as well as NaN: plus infinity would pass the lower bound
        // of the top zone, and minus infinity would land in zone 0.
        if (!std::isfinite(dValue)) {
            ++nNonFinite;
            continue;
        }
        const int nIndex = FindZoneIndexInRange(dValue);
        if (nIndex >= 0)
            GetZone(nIndex)->AddHits(1);
    }
    SetNonFiniteCount(nNonFinite);
    // The shares refer to all values passed in, including the non-finite ones and those without a
    // zone. Of 10 values with 2 NaN, a zone with 4 hits has 40 percent, not 50.
    ComputeMaxShare(nValues);
    return TRUE;
}

void CMOMVX_Zones::ComputeMaxShare(int nValues)
{
    double dMaxY = 0.0;
    // Without values there is nothing to divide by, and the Y range becomes 0 to 0.
    if (nValues > 0) {
        for (int i = 0; i < GetChildCount(); ++i) {
            const double dShare = static_cast<double>(GetZone(i)->GetHits()) * 100.0 / nValues;
            if (dShare > dMaxY)
                dMaxY = dShare;
        }
        // The largest share is rounded up to give the top of the Y range: 37.2 becomes 38. Below
        // one percent it is rounded up in tenths, so 0.34 becomes 0.4 and a small share is not
        // lost against a top of 1.
        if (dMaxY > 0.0 && dMaxY < 1.0)
            dMaxY = std::ceil(dMaxY * 10.0) / 10.0;
        else if (dMaxY > 0.0)
            dMaxY = std::ceil(dMaxY);
    }
    SetRangeY(0.0, dMaxY);
}

// --- CMOMVX_ZonesFamily ----------------------------------------------------------

CMOMVX_ZonesFamily::CMOMVX_ZonesFamily()
    : CMOMVX_BandFamily(kTypeId, ZonesKind, 222, 223)
{
}

// The row holds the zone type as text. Its number, such as 3 for ZONESTYPE_RACE, is worked out
// here, and AddZoneLists switches on it, so this has to run first.
void CMOMVX_ZonesFamily::LoadFromRecord(const CMPA_ZonesFamiliesSet& row, BOOL bDefaultFound)
{
    LoadRowFields(row.m_ZonesID, row.m_SubDeviceType, row.m_ZonesType,
                  CMOMVX_ZonesFamilies::GetZonesTypeNumber(row.m_ZonesType), row.m_Comment, row.m_Default,
                  bDefaultFound);
}

int CMOMVX_ZonesFamily::Save()
{
    CMPA_ZonesFamiliesSet* pSet = g_pMPA_ZonesFamiliesSet;
    // SaveRow hands over the packed zones and the default mark; the lambda puts them into the two
    // columns that belong to this record set.
    return SaveRow(pSet, [pSet](const CByteArray& bytes, BOOL bDefault) {
        pSet->m_Zones.Copy(bytes);
        pSet->m_Default = bDefault;
    });
}

void CMOMVX_ZonesFamily::SerializeData(CArchive& ar, int nContent)
{
    if (ar.IsStoring())
        StoreLists(ar, nContent);
    else
        ReadLists<CMOMVX_Zones, CMOID_MVX_Zones>(ar, nContent);
}

BOOL CMOMVX_ZonesFamily::Matches(const CMOID* pId) const
{
    if (const auto* pFamilyId = CMOID::As<CMOID_MVX_ZonesFamily>(pId))
        return GetZonesId() == pFamilyId->m_nNumber;
    return CMorvexObj::Matches(pId);
}

// --- CMOMVX_ZonesWorkingMode -----------------------------------------------------

CMOMVX_ZonesWorkingMode::CMOMVX_ZonesWorkingMode()
    : CMOMVX_BandWorkingMode(kTypeId, ZonesKind, 220, 221)
{
}

BOOL CMOMVX_ZonesWorkingMode::Matches(const CMOID* pId) const
{
    if (const auto* pModeId = CMOID::As<CMOID_MVX_ZonesWorkingMode>(pId))
        return GetModeNumber() == pModeId->m_nNumber;
    return CMorvexObj::Matches(pId);
}

// --- CMOMVX_ZonesDevice ------------------------------------------------------------

CMOMVX_ZonesDevice::CMOMVX_ZonesDevice()
    : CMorvexObj(kTypeId, nullptr, 0)
{
    SetImages(218, 219);
}

void CMOMVX_ZonesDevice::LoadFromRecord(LPCTSTR lpszSubDeviceType)
{
    m_strSubDeviceType = lpszSubDeviceType;
    // The look-up uses the shared sub-device set, so this must not be called from within a loop
    // that walks that set. Without the set the id is -1 and the device can only be matched by its
    // type key.
    m_nSubDeviceId = g_pMPA_SubDevicesSet != nullptr ? g_pMPA_SubDevicesSet->GetSubDeviceId(lpszSubDeviceType) : -1;
}

BOOL CMOMVX_ZonesDevice::Matches(const CMOID* pId) const
{
    // Number or key is enough. An id of 0 or -1 is passed over, so FindFamily, which passes -1,
    // matches by key alone. A different number does not rule out a match by key, and an empty key
    // matches nothing, not even another empty one.
    if (const auto* pDeviceId = CMOID::As<CMOID_MVX_ZonesDevice>(pId)) {
        // -1 is "no id" on both sides: it never matches by number.
        if (m_nSubDeviceId != 0 && m_nSubDeviceId != -1 && m_nSubDeviceId == pDeviceId->m_nNumber)
            return TRUE;
        return !m_strSubDeviceType.IsEmpty() && m_strSubDeviceType.CompareNoCase(pDeviceId->m_strName) == 0;
    }
    return CMorvexObj::Matches(pId);
}

BOOL CMOMVX_ZonesDevice::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationTextRow(pGrid, "SubDeviceType", m_strSubDeviceType);
    AddConfigurationNumberRow(pGrid, "SubDeviceType", m_nSubDeviceId);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

int CMOMVX_ZonesDevice::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    const int nResult = CMorvexObj::CopyValues(pSource, nIgnored);
    if (const auto* pDevice = dynamic_cast<const CMOMVX_ZonesDevice*>(pSource)) {
        // Number and key are copied together, since Matches accepts either of them and both have
        // to name the same sub-device.
        m_nSubDeviceId = pDevice->m_nSubDeviceId;
        m_strSubDeviceType = pDevice->m_strSubDeviceType;
    }
    return nResult;
}

// --- CMOMVX_ZonesFamilies ------------------------------------------------------------

CMOMVX_ZonesFamilies::CMOMVX_ZonesFamilies()
    : CMOMVX_BandFamilies(kTypeId, ZonesKind, 216, 217)
{
    // A copy (the zones editor's) must not take over the program's one.
    if (g_pMOMVX_ZonesFamilies == nullptr)
        g_pMOMVX_ZonesFamilies = this;
}

CMOMVX_ZonesFamilies::~CMOMVX_ZonesFamilies()
{
    // Destroying a copy must leave the program's collection registered, so the pointer is cleared
    // only by the object it names.
    if (g_pMOMVX_ZonesFamilies == this)
        g_pMOMVX_ZonesFamilies = nullptr;
}

void CMOMVX_ZonesFamilies::ReloadFamilies(BOOL bRefillTree)
{
    BeginReload();

    // The keys first: the look-ups below reuse the sub-device set.
    std::vector<CString> subDeviceTypes;
    if (CMPA_SubDevicesSet* pSubDevices = g_pMPA_SubDevicesSet) {
        if (pSubDevices->OpenSql("SELECT * FROM [SUBDEVICES] ORDER BY ID") > 0)
            for (; !pSubDevices->IsEOF(); pSubDevices->MoveNext())
                subDeviceTypes.push_back(pSubDevices->m_Type);
    }

    for (const CString& strSubDeviceType : subDeviceTypes) {
        CMOMVX_ZonesDevice* pDevice =
            CreateTypedNode<CMOMVX_ZonesDevice>(CMOMVX_ZonesDevice::kTypeId, strSubDeviceType);
        if (pDevice == nullptr)
            continue;
        pDevice->Init(nullptr);
        pDevice->LoadFromRecord(strSubDeviceType);
        InsertChild(pDevice, -1, TRUE);
        // Without working modes the sub-devices still appear in the tree, but with nothing below
        // them.
        if (g_pMOMVX_WorkingModes == nullptr)
            continue;

        for (int m = 0; m < g_pMOMVX_WorkingModes->GetChildCount(); ++m) {
            const auto* pMode = dynamic_cast<const CMOMVX_WorkingMode*>(g_pMOMVX_WorkingModes->ChildAt(m));
            if (pMode == nullptr)
                continue;
            // Standard and scientific mode also hold the race families.
            const int nMode = pMode->GetNumber();
            // With mode 1 in use, the modes 1 and 4 get a node and 2 is left out; with mode 4 in
            // use, only 4 does.
            const BOOL bApplies = (CurrentWorkingMode == WORKINGMODE_STANDARD ||
                                   CurrentWorkingMode == WORKINGMODE_SCIENTIFIC)
                                      ? (nMode == WORKINGMODE_RACE || nMode == CurrentWorkingMode)
                                      : nMode == CurrentWorkingMode;
            if (!bApplies)
                continue;
            CMOMVX_ZonesWorkingMode* pModeNode = CreateTypedNode<CMOMVX_ZonesWorkingMode>(
                CMOMVX_ZonesWorkingMode::kTypeId, CMOMVX_WorkingModes::GetModeNameByKey(pMode->GetKey()));
            if (pModeNode == nullptr)
                continue;
            pModeNode->Init(nullptr);
            pModeNode->LoadFromRecord(pMode);
            pDevice->InsertChild(pModeNode, -1, TRUE);

            // Without the record set the mode node stays in the tree, without families.
            CMPA_ZonesFamiliesSet* pSet = g_pMPA_ZonesFamiliesSet;
            if (pSet == nullptr)
                continue;
            // Goes from the mode's key through the type number to the type's key, which is the
            // text the ZONESTYPE column holds: WORKINGMODE_OFW_RACE gives 3, and 3 gives
            // ZONESTYPE_RACE.
            const CString strTypeKey = GetZonesTypeKey(CMOMVX_WorkingModes::GetZonesTypeByKey(pMode->GetKey()));
            // One default per sub-device and mode.
            LoadFamilyRows(*pModeNode, *pSet,
                           "SELECT * FROM [ZONESFAMILIES] WHERE SUBDEVICETYPE = ?1 AND ZONESTYPE = ?2 "
                           "ORDER BY ZONESID",
                           {COleVariant(strSubDeviceType), COleVariant(strTypeKey)},
                           [&](BOOL bDefaultFound) -> CMOMVX_BandFamily* {
                               CMOMVX_ZonesFamily* pFamily =
                                   CreateTypedNode<CMOMVX_ZonesFamily>(CMOMVX_ZonesFamily::kTypeId, pSet->m_Name);
                               if (pFamily == nullptr)
                                   return nullptr;
                               pFamily->Init(nullptr);
                               pFamily->LoadFromRecord(*pSet, bDefaultFound);
                               pModeNode->InsertChild(pFamily, -1, TRUE);
                               CByteArray bytes;
                               bytes.Copy(pSet->m_Zones);
                               // Needs the type number that LoadFromRecord has just set, and has
                               // to come before the stored zones are read, so that the family
                               // already has its lists.
                               AddZoneLists(*pFamily, strSubDeviceType);
                               const int nType = pFamily->GetZonesTypeNumber();
                               // These are the types for which AddZoneLists has a source table. A
                               // family of another type has no lists, so its bytes are handed over
                               // as unread data instead of being interpreted.
                               if (nType >= 1 && nType <= 4)
                                   pFamily->ReadStoredZones(bytes);
                               else
                                   pFamily->KeepUnreadZones(bytes);
                               return pFamily;
                           });
        }
    }

    // The loops above skip with continue and never return early, so the reload opened by
    // BeginReload is also closed when nodes or record sets are missing.
    EndReload(bRefillTree);
}

int CMOMVX_ZonesFamilies::Save()
{
    return ReplaceRows(g_pMPA_ZonesFamiliesSet, [this](CDaoDatabase& database) {
        const CString strTypeKey = SavedTypeKey();
        // Only the sub-devices the tree holds: rows it never read stay.
        for (int i = 0; i < GetChildCount(); ++i) {
            const auto* pDevice = dynamic_cast<const CMOMVX_ZonesDevice*>(ChildAt(i));
            if (pDevice == nullptr)
                continue;
            // Limited to one zone type as well, the one SavedTypeKey names, so the sub-device's
            // rows of other types are not deleted.
            database.Execute("DELETE FROM [ZONESFAMILIES] WHERE SUBDEVICETYPE = ?1 AND ZONESTYPE = ?2",
                             {COleVariant(pDevice->GetSubDeviceType()), COleVariant(strTypeKey)});
        }
    });
}

// Goes down level by level, each search starting below the previous hit: the same mode numbers
// occur under every sub-device, so a search for the mode from the root could end under the wrong
// one. A miss on any level gives null.
CMOMVX_ZonesFamily* CMOMVX_ZonesFamilies::FindFamily(LPCTSTR lpszSubDeviceType, int nModeNumber, int nZonesId) const
{
    const CMOID_MVX_ZonesDevice deviceId(-1, lpszSubDeviceType);
    const CMorvexObj* pDevice = FindDescendant(&deviceId);
    if (pDevice == nullptr)
        return nullptr;
    const CMOID_MVX_ZonesWorkingMode modeId(nModeNumber);
    const CMorvexObj* pMode = pDevice->FindDescendant(&modeId);
    if (pMode == nullptr)
        return nullptr;
    const CMOID_MVX_ZonesFamily familyId(nZonesId);
    // A dynamic_cast of null is null, so a family that is not found needs no test of its own.
    return dynamic_cast<CMOMVX_ZonesFamily*>(pMode->FindDescendant(&familyId));
}

CMOMVX_Zones* CMOMVX_ZonesFamilies::FindZones(LPCTSTR lpszSubDeviceType, int nModeNumber, int nZonesId,
                                              LPCTSTR lpszKey) const
{
    const CMOMVX_ZonesFamily* pFamily = FindFamily(lpszSubDeviceType, nModeNumber, nZonesId);
    if (pFamily == nullptr)
        return nullptr;
    // The key goes into the name field of the id, where CMOMVX_Zones::Matches compares it without
    // regard to case.
    const CMOID_MVX_Zones listId(lpszKey);
    return dynamic_cast<CMOMVX_Zones*>(pFamily->FindDescendant(&listId));
}

CString CMOMVX_ZonesFamilies::GetFamilyName(LPCTSTR lpszSubDeviceType, int nModeNumber, int nZonesId) const
{
    const CMOMVX_ZonesFamily* pFamily = FindFamily(lpszSubDeviceType, nModeNumber, nZonesId);
    return pFamily != nullptr ? pFamily->GetName() : CString();
}

int CMOMVX_ZonesFamilies::GetZonesTypeNumber(LPCTSTR lpszKey)
{
    return FindTypeNumber(ZonesTypeTable, lpszKey);
}

// The reverse of GetZonesTypeNumber: 2 gives ZONESTYPE_SCIENTIFIC. ZonesKind also holds a pointer
// to it for the shared band classes, so a change of signature reaches them too.
CString CMOMVX_ZonesFamilies::GetZonesTypeKey(int nNumber)
{
    return FindTypeKey(ZonesTypeTable, nNumber);
}
