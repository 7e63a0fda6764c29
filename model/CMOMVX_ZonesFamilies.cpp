/*
 * Keeps the zone families of the sub-devices as a tree of device, working mode, family, zone list
 * and zone. ReloadFamilies builds it from the database: the nodes come from table rows, while the
 * zones of a family come from one binary field of its row. Save works the other way inside a
 * transaction, deleting the rows of one zones type and letting the families add themselves again.
 * The mode remembered at loading ties the two together, because it decides which type is replaced.
 * Apart from storage, a zone list maps measured values to zones, for colours and for counting how
 * the values spread.
 */
#include "model/CMOMVX_ZonesFamilies.h"

#include "db/CMOTable.h"
#include "db/CMPA_AAMsToDeviceSet.h"
#include "db/CMPA_RAMsToDeviceSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/generated/ParametersSets.h"
#include "model/AnalyseModuleNames.h"
#include "model/CBMemFile.h"
#include "model/CMOID.h"
#include "model/CMOMVX_WorkingModes.h"
#include "model/CMORuntimeClasses.h"
#include "model/CMainFrameAccess.h"
#include "model/ConfigurationGridRows.h"
#include "model/MorvexGlobals.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/base/UiServices.h"
#include "platform/dao/CDaoException.h"
#include "res/resource.h"

#include <cmath>

IMPLEMENT_DYNCREATE(CMOMVX_Zone, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_Zones, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_ZonesFamily, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_ZonesWorkingMode, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_ZonesDevice, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_ZonesFamilies, CMorvexObj)

CMOMVX_ZonesFamilies* g_pMOMVX_ZonesFamilies = nullptr;

namespace {

constexpr DWORD kLoadedFlag = 0x02;
// Written as a float at the start of a family's stored bytes, so its type is part of the stored
// layout as much as its value.
constexpr float kBlobVersion = 1.0F;

struct ZonesTypeRow {
    char Key[32];
    int Number;
};

// The key is what the ZONESFAMILIES rows hold; the number selects the module table in
// AddZoneLists. A type added here also needs a case there and a place in the 1 to 4 check of
// ReloadFamilies, or its zones are kept as raw bytes.
const ZonesTypeRow ZonesTypeTable[] = {
    {"ZONESTYPE_STANDARD", 1},
    {"ZONESTYPE_SCIENTIFIC", 2},
    {"ZONESTYPE_RACE", 3},
    {"ZONESTYPE_NFW", 4},
};

// A node of the registry's class for the id, or null when the registry
// makes none of that class.
template <class T>
T* CreateNode(int nTypeId, LPCTSTR lpszName)
{
    CMorvexObj* pNode = CreateObjectByTypeId(nTypeId, lpszName);
    if (auto* pTyped = dynamic_cast<T*>(pNode))
        return pTyped;
    // An object of another class has no owner yet, so it is freed here; for a null result the
    // delete does nothing.
    delete pNode;
    return nullptr;
}

// A zone to read into: the registry's class when it makes one, so a stored
// record is always consumed.
CMOMVX_Zone* NewZone()
{
    if (CMOMVX_Zone* pZone = CreateNode<CMOMVX_Zone>(CMOMVX_Zone::kTypeId, nullptr))
        return pZone;
    // Skipping a zone instead would leave its bytes in the archive, and the next record would be
    // read from the wrong position.
    auto* pZone = new CMOMVX_Zone;
    pZone->SetName("Item");
    return pZone;
}

// The resource text must take four strings in this order: family name, sub-device type, zones type
// key and error text.
void ReportDamagedFamily(const CMorvexObj& family, const CString& strSubDeviceType, const CString& strTypeKey,
                         const CArchiveException& error)
{
    CString strFormat;
    strFormat.LoadString(IDS_ZONES_FAMILY_DAMAGED);
    CString strText;
    strText.Format(strFormat.GetString(), family.GetName().GetString(), strSubDeviceType.GetString(),
                   strTypeKey.GetString(), error.GetErrorMessageText().GetString());
    AfxGetUiServices().InfoBox(strText, nullptr, FALSE);
}

// Appends one zone list per row of the module table that the zones type
// number names; other numbers have none.
void AddZoneLists(CMOMVX_ZonesFamily& family, const CString& strSubDeviceType)
{
    const std::vector<COleVariant> params{COleVariant(strSubDeviceType)};
    // The caption joins value name and unit, so "Speed" and "km/h" give "Speed [km/h]". The key is
    // kept apart from it, because Matches finds a list by key and not by caption.
    const auto addList = [&family](const CString& strKey, const CString& strValueName, const CString& strUnit) {
        CString strName;
        strName.Format("%s [%s]", strValueName.GetString(), strUnit.GetString());
        CMOMVX_Zones* pList = CreateNode<CMOMVX_Zones>(CMOMVX_Zones::kTypeId, strName);
        if (pList == nullptr)
            return;
        pList->Init(nullptr);
        pList->LoadFromRecord(strKey, strValueName, strUnit);
        family.InsertChild(pList, -1, TRUE);
    };
    try {
        // Types 1 and 2 share one module table. Its rows bring their own display name, whereas for
        // types 3 and 4 the name is looked up from the module key.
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
        // Handled here so that the caller's walk through the family rows goes on. Lists added
        // before the error stay in the family.
        e->ReportError(MB_OK);
        e->Delete();
    }
}

// The zones-type key a save writes: that of the mode the collection was
// loaded in, so that the rows replaced are the rows read; the current mode
// for a collection that was never loaded.
CString SavedZonesTypeKey(const CMOMVX_ZonesFamilies* pCollection)
{
    int nMode = CurrentWorkingMode;
    // Loaded mode 0 stands for a collection that was never loaded. If families were loaded in race
    // mode and the program then changes mode, a save still writes the type that belongs to race
    // mode.
    if (pCollection != nullptr && pCollection->GetLoadedMode() != 0)
        nMode = pCollection->GetLoadedMode();
    return CMOMVX_ZonesFamilies::GetZonesTypeKey(CMOMVX_WorkingModes::GetZonesType(nMode));
}

} // namespace

// --- Stored form -----------------------------------------------------------

CString ReplaceLegacyListKey(const CString& strKey)
{
    // None of the new names is itself listed as a stored name, so a key is replaced at most once
    // and the row order does not matter. "AAM_TIME" becomes "AAM_TIME_TOT", and "AAM_TIME_TOT"
    // passes through unchanged. The comparison is case-sensitive.
    static const struct {
        LPCTSTR lpszStored;
        LPCTSTR lpszNow;
    } Replacements[] = {
        {"AAM_TIME", "AAM_TIME_TOT"},           {"AAM_DISTANCE", "AAM_DISTANCE_TOT"},
        {"AAM_SPEED_AVR", "AAM_VELOCITY_AVR"}, {"AAM_SPEED_STR", "AAM_VELOCITY_STR"},
        {"AAM_HR", "AAM_HR_STR"},               {"SM_SPEED", "SM_VELOCITY"},
        {"TSM_SPEED", "TSM_VELOCITY"},
    };
    CString strResult = strKey;
    for (const auto& replacement : Replacements) {
        if (strResult == replacement.lpszStored)
            strResult = replacement.lpszNow;
    }
    return strResult;
}

int ReadStoredCount(CArchive& ar, ULONGLONG nMinRecordBytes)
{
    int nCount = 0;
    ar >> nCount;
    if (nCount < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    // The count is checked against the bytes it would need before a caller reserves memory for it.
    // The product is formed in 64 bits: 1000 records of at least 20 bytes ask for 20000. The
    // minimum must not exceed the real size of the smallest record, or valid data would be
    // refused.
    ar.CheckAvailable(static_cast<ULONGLONG>(nCount) * nMinRecordBytes);
    return nCount;
}

// --- CMOMVX_Zone ---------------------------------------------------------------

CMOMVX_Zone::CMOMVX_Zone()
    : CMorvexObj(kTypeId, "Item", 0)
{
    SetImages(226, 227);
}

void CMOMVX_Zone::Load(int)
{
    m_dwFlags |= kLoadedFlag;
    SetModified(FALSE, TRUE, TRUE);
}

// Storing and loading must keep the same order: name, from, till, colour. The colour travels as a
// signed int and is cast back with its bits unchanged.
void CMOMVX_Zone::SerializeData(CArchive& ar, int)
{
    if (ar.IsStoring()) {
        ar << m_strName << m_dFrom << m_dTill << static_cast<int>(m_dwColor);
        return;
    }
    // Read into locals first, so that an exception in the middle of a record leaves the zone as it
    // was.
    CString strName;
    double dFrom = 0.0;
    double dTill = 0.0;
    int nColor = 0;
    ar >> strName >> dFrom >> dTill >> nColor;
    m_strName = strName;
    m_dFrom = dFrom;
    m_dTill = dTill;
    m_dwColor = static_cast<DWORD>(nColor);
}

BOOL CMOMVX_Zone::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationTextRow(pGrid, "Name", m_strName);
    AddConfigurationFloatRow(pGrid, "Procent from", m_dFrom);
    AddConfigurationFloatRow(pGrid, "Procent till", m_dTill);
    AddConfigurationNumberRow(pGrid, "Color", static_cast<int>(m_dwColor));
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

int CMOMVX_Zone::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    const int nResult = CMorvexObj::CopyValues(pSource, nIgnored);
    if (const auto* pZone = dynamic_cast<const CMOMVX_Zone*>(pSource)) {
        m_dFrom = pZone->m_dFrom;
        m_dTill = pZone->m_dTill;
        m_dwColor = pZone->m_dwColor;
        // The hits go along with the limits, so a copy shows the same counts as its source until
        // ResetCounters runs.
        m_nHits = pZone->m_nHits;
    }
    return nResult;
}

// --- CMOMVX_Zones ------------------------------------------------------------

CMOMVX_Zones::CMOMVX_Zones()
    : CMorvexObj(kTypeId, nullptr, 0)
{
    SetImages(224, 225);
}

// Sets what identifies and labels the list. Limits, colours and zones are not in the module
// tables; they come from the stored bytes of the family.
void CMOMVX_Zones::LoadFromRecord(LPCTSTR lpszKey, LPCTSTR lpszValueName, LPCTSTR lpszUnit)
{
    m_strKey = lpszKey;
    m_strValueName = lpszValueName;
    m_strUnit = lpszUnit;
}

// The two directions are not symmetric: storing writes the key first, while loading starts after
// it, so the caller must already have taken the key from the archive. Value name and unit are not
// stored at all. Both maxima stand before their minima in the record.
void CMOMVX_Zones::SerializeData(CArchive& ar, int nContent)
{
    if (ar.IsStoring()) {
        ar << m_strKey << m_nActive << m_nZoneNumber << static_cast<int>(m_dwMinColor)
           << static_cast<int>(m_dwMaxColor) << m_dMaxX << m_dMinX << m_dMaxY << m_dMinY;
        // Counted with the same class test as the loop that writes, because the reader relies on
        // this number to find the end of the list.
        int nZones = 0;
        for (int i = 0; i < GetChildCount(); ++i)
            nZones += dynamic_cast<CMOMVX_Zone*>(ChildAt(i)) != nullptr ? 1 : 0;
        ar << nZones;
        for (int i = 0; i < GetChildCount(); ++i) {
            if (auto* pZone = dynamic_cast<CMOMVX_Zone*>(ChildAt(i)))
                pZone->SerializeData(ar, nContent);
        }
        return;
    }

    int nActive = 0;
    int nZoneNumber = 0;
    int nMinColor = 0;
    int nMaxColor = 0;
    double dMaxX = 0.0;
    double dMinX = 0.0;
    double dMaxY = 0.0;
    double dMinY = 0.0;
    ar >> nActive >> nZoneNumber >> nMinColor >> nMaxColor >> dMaxX >> dMinX >> dMaxY >> dMinY;
    const int nZones = ReadStoredCount(ar, MinStoredZoneBytes);
    // The vector owns the zones until the whole record has been read. If one of them throws, those
    // already read are freed and the list has not changed.
    std::vector<std::unique_ptr<CMOMVX_Zone>> zones;
    zones.reserve(static_cast<size_t>(nZones));
    for (int i = 0; i < nZones; ++i) {
        zones.emplace_back(NewZone());
        zones.back()->Init(nullptr);
        zones.back()->SerializeData(ar, nContent);
    }

    // Nothing is read from the archive from here on, so a damaged record cannot leave the list
    // half updated.
    m_nActive = nActive;
    m_nZoneNumber = nZoneNumber;
    m_dwMinColor = static_cast<DWORD>(nMinColor);
    m_dwMaxColor = static_cast<DWORD>(nMaxColor);
    m_dMaxX = dMaxX;
    m_dMinX = dMinX;
    m_dMaxY = dMaxY;
    m_dMinY = dMinY;
    // Ownership passes to the list in stored order, which matters because the look-up works by
    // index. Zones already in the list are not removed.
    for (auto& pZone : zones)
        InsertChild(pZone.release(), -1, TRUE);
}

// For a zone list id the key alone decides, ignoring case; the base class is asked just for ids of
// other kinds.
BOOL CMOMVX_Zones::Matches(const CMOID* pId) const
{
    if (const auto* pZonesId = CMOID::As<CMOID_MVX_Zones>(pId))
        return m_strKey.CompareNoCase(pZonesId->m_strName) == 0;
    return CMorvexObj::Matches(pId);
}

BOOL CMOMVX_Zones::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationTextRow(pGrid, "Name", m_strName);
    AddConfigurationNumberRow(pGrid, "Zones active", m_nActive);
    AddConfigurationNumberRow(pGrid, "Nr. of zones", m_nZoneNumber);
    AddConfigurationNumberRow(pGrid, "Min color", static_cast<int>(m_dwMinColor));
    AddConfigurationNumberRow(pGrid, "Max color", static_cast<int>(m_dwMaxColor));
    AddConfigurationFloatRow(pGrid, "Max X Def", m_dMaxX);
    AddConfigurationFloatRow(pGrid, "Min X Def", m_dMinX);
    AddConfigurationFloatRow(pGrid, "Max Y Def", m_dMaxY);
    AddConfigurationFloatRow(pGrid, "Min Y Def", m_dMinY);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

int CMOMVX_Zones::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    const int nResult = CMorvexObj::CopyValues(pSource, nIgnored);
    if (const auto* pList = dynamic_cast<const CMOMVX_Zones*>(pSource)) {
        m_strKey = pList->m_strKey;
        m_strValueName = pList->m_strValueName;
        m_strUnit = pList->m_strUnit;
        m_nActive = pList->m_nActive;
        m_nZoneNumber = pList->m_nZoneNumber;
        m_dwMinColor = pList->m_dwMinColor;
        m_dwMaxColor = pList->m_dwMaxColor;
        m_dMaxX = pList->m_dMaxX;
        m_dMinX = pList->m_dMinX;
        m_dMaxY = pList->m_dMaxY;
        m_dMinY = pList->m_dMinY;
    }
    return nResult;
}

// An index outside the list throws instead of returning null, so callers use the result unchecked.
CMOMVX_Zone* CMOMVX_Zones::GetZone(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetChildCount())
        AfxThrowInvalidArgException();
    // A list holds nothing but zones.
    return static_cast<CMOMVX_Zone*>(ChildAt(nIndex));
}

// Checks what FindZoneIndexInRange relies on: a range wider than zero, which it divides by, and at
// least one zone.
int CMOMVX_Zones::FindZoneIndex(double dValue) const
{
    // Written so that a NaN bound fails the test too.
    if (!(m_dMinX < m_dMaxX))
        return -1;
    if (GetChildCount() == 0)
        return -1;
    return FindZoneIndexInRange(dValue);
}

// Must be called with MinX below MaxX and at least one zone; CountModuleValues checks this once
// and then calls it for each finite value.
int CMOMVX_Zones::FindZoneIndexInRange(double dValue) const
{
    const int nZones = GetChildCount();
    // The position in the range, 0 at MinX and 1 at MaxX; zone limits are compared in the same
    // scale. With a range of 10 to 30, the value 15 gives 0.25. The result is not clamped, so
    // values outside the range give less than 0 or more than 1.
    const double t = (dValue - m_dMinX) / (m_dMaxX - m_dMinX);
    // The lower limit of zone 0 is not looked at, so values below MinX also land there if its
    // upper limit is above their position.
    if (t < GetZone(0)->GetTill())
        return 0;
    // From the top down, so the higher zone wins where zones overlap; zone 0
    // is only tested here when it is the only one.
    const int nLowest = nZones == 1 ? 0 : 1;
    // Upper limits are not tested here. With zones 0 to 0.3, 0.3 to 0.6 and 0.6 to 1, position 0.7
    // gives index 2, and so does 1.5 from a value above MaxX. A gap between two higher zones
    // therefore belongs to the lower of them.
    for (int i = nZones - 1; i >= nLowest; --i) {
        if (GetZone(i)->GetFrom() <= t)
            return i;
    }
    // Reached by a position between the end of zone 0 and the start of the others, and by NaN, for
    // which all the comparisons fail.
    return -1;
}

CMOMVX_Zone* CMOMVX_Zones::FindZone(double dValue) const
{
    const int nIndex = FindZoneIndex(dValue);
    return nIndex >= 0 ? GetZone(nIndex) : nullptr;
}

// Returns how many values were counted, 1 or 0. Earlier hits are kept, so a caller that starts a
// new count calls ResetCounters first.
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
    // The output is set even when no zone fits, so a caller that ignores the result paints white.
    dwColor = 0xFFFFFF;
    return FALSE;
}

BOOL CMOMVX_Zones::GetZoneArgb(double dValue, DWORD& dwArgb) const
{
    if (const CMOMVX_Zone* pZone = FindZone(dValue)) {
        // Sets the alpha byte to opaque and leaves the colour bits alone: 0x0000FF becomes
        // 0xFF0000FF.
        dwArgb = pZone->GetColor() | 0xFF000000U;
        return TRUE;
    }
    dwArgb = 0xFFFFFFFFU;
    return FALSE;
}

int CMOMVX_Zones::ResetCounters()
{
    for (int i = 0; i < GetChildCount(); ++i)
        GetZone(i)->ResetHits();
    return GetChildCount();
}

// Kind 16 needs zones and an X range, kind 32 also a Y range, and other kinds are never valid.
// After CountModuleValues has run without a single hit both Y bounds are 0, so kind 32 fails then.
BOOL CMOMVX_Zones::HasValidRange(ULONGLONG nKind) const
{
    const BOOL bValueRange = GetChildCount() > 0 && m_dMaxX != m_dMinX;
    if (nKind == 16)
        return bValueRange;
    if (nKind == 32)
        return bValueRange && m_dMaxY != m_dMinY;
    return FALSE;
}

// Replaces the hits of the zones and the Y bounds with those of the given values. When it returns
// FALSE nothing has been touched, and the results of the previous count are still there.
BOOL CMOMVX_Zones::CountModuleValues(const double* pValues, int nValues)
{
    if (GetChildCount() == 0 || !(m_dMinX < m_dMaxX))
        return FALSE;
    ResetCounters();
    m_nNonFinite = 0;
    for (int i = 0; i < nValues; ++i) {
        const double dValue = pValues[i];
        // An infinite value would otherwise pass the open upper end of the top zone and count as a
        // hit. Such values are tallied apart.
        if (!std::isfinite(dValue)) {
            ++m_nNonFinite;
            continue;
        }
        const int nIndex = FindZoneIndexInRange(dValue);
        if (nIndex >= 0)
            GetZone(nIndex)->AddHits(1);
    }
    // The full number of values is passed, including those without a zone and the non-finite ones,
    // so the shares of the zones may add up to less than 100.
    ComputeMaxShare(nValues);
    return TRUE;
}

// Sets the Y range from 0 to the largest share of a zone in percent, rounded up. This overwrites
// the Y bounds that came from the stored record. With no values both bounds stay 0.
void CMOMVX_Zones::ComputeMaxShare(int nValues)
{
    m_dMaxY = 0.0;
    m_dMinY = 0.0;
    if (nValues <= 0)
        return;
    for (int i = 0; i < GetChildCount(); ++i) {
        const double dShare = static_cast<double>(GetZone(i)->GetHits()) * 100.0 / nValues;
        if (dShare > m_dMaxY)
            m_dMaxY = dShare;
    }
    // Shares below 1 percent are rounded up to tenths, the others to whole numbers. One hit in 300
    // values is 0.33 and gives 0.4; four hits in 7 values are 57.14 and give 58. Rounding a small
    // share to whole numbers would stretch the range far above it.
    if (m_dMaxY > 0.0 && m_dMaxY < 1.0)
        m_dMaxY = std::ceil(m_dMaxY * 10.0) / 10.0;
    else if (m_dMaxY > 0.0)
        m_dMaxY = std::ceil(m_dMaxY);
}

// Takes over the stored part of another list and leaves that list without zones. Name, value name
// and unit stay, since the stored form does not hold them.
void CMOMVX_Zones::TakeStoredRecord(CMOMVX_Zones& read)
{
    m_strKey = read.m_strKey;
    m_nActive = read.m_nActive;
    m_nZoneNumber = read.m_nZoneNumber;
    m_dwMinColor = read.m_dwMinColor;
    m_dwMaxColor = read.m_dwMaxColor;
    m_dMaxX = read.m_dMaxX;
    m_dMinX = read.m_dMinX;
    m_dMaxY = read.m_dMaxY;
    m_dMinY = read.m_dMinY;
    // Detaching moves the next zone to index 0, so the loop takes index 0 until nothing is left.
    // The zones are moved, not copied, and keep their order.
    while (read.GetChildCount() > 0) {
        CMorvexObj* pZone = read.ChildAt(0);
        read.DetachFromParent(pZone, FALSE);
        InsertChild(pZone, -1, TRUE);
    }
}

// --- CMOMVX_ZonesFamily ----------------------------------------------------------

CMOMVX_ZonesFamily::CMOMVX_ZonesFamily()
    : CMorvexObj(kTypeId, nullptr, 0)
{
    SetImages(222, 223);
}

void CMOMVX_ZonesFamily::LoadFromRecord(const CMPA_ZonesFamiliesSet& row, BOOL bDefaultFound)
{
    m_nZonesId = row.m_ZonesID;
    m_strSubDeviceType = row.m_SubDeviceType;
    m_strZonesTypeKey = row.m_ZonesType;
    // An unknown key gives -1; such a family gets no zone lists.
    m_nZonesTypeNumber = CMOMVX_ZonesFamilies::GetZonesTypeNumber(m_strZonesTypeKey);
    m_strComment = row.m_Comment;
    // Once an earlier family of the same mode is the default, the flag of a later row is dropped.
    m_nDefault = bDefaultFound ? 0 : (row.m_Default ? 1 : 0);
}

int CMOMVX_ZonesFamily::Save()
{
    CMorvexObj::Save();
    // Ignoring case: the delete before the save found the rows that way.
    const auto* pCollection =
        dynamic_cast<const CMOMVX_ZonesFamilies*>(FindAncestorByClass(RUNTIME_CLASS(CMOMVX_ZonesFamilies)));
    // The collection deletes the rows of a single zones type. A family of another type, such as a
    // race family held beside the standard ones, still has its row, and adding it again would
    // duplicate it.
    if (m_strZonesTypeKey.CompareNoCase(SavedZonesTypeKey(pCollection)) != 0)
        return 0;
    CMPA_ZonesFamiliesSet* pSet = g_pMPA_ZonesFamiliesSet;
    if (pSet == nullptr)
        return 0;

    CByteArray bytes;
    // Zones that could not be read go back byte for byte, so saving does not replace them with the
    // lists in memory. The bytes are prepared before AddNew, so a failure here leaves no row half
    // added.
    if (m_bUnreadZones)
        bytes.Copy(m_unreadZones);
    else
        SerializeObjectBytes(this, bytes, 0, 0);
    CString strId;
    strId.Format("%d", m_nZonesId);

    pSet->AddNew();
    try {
        pSet->SetFieldIfExists("SubDeviceType", m_strSubDeviceType, FALSE);
        pSet->SetFieldIfExists("ZonesType", m_strZonesTypeKey, FALSE);
        pSet->SetFieldIfExists("Name", m_strName, FALSE);
        pSet->SetFieldIfExists("ZonesID", strId, FALSE);
        pSet->SetFieldIfExists("Comment", m_strComment, FALSE);
        pSet->m_Zones.Copy(bytes);
        pSet->m_Default = m_nDefault != 0 ? TRUE : FALSE;
        pSet->Update();
    } catch (CException*) {
        // An exception may come before or after the pending row is closed, so the edit mode is
        // checked first. The exception is passed on because the collection must roll back its
        // delete; it also reports and frees it.
        if (pSet->GetEditMode() != dbEditNone)
            pSet->CancelUpdate();
        throw;
    }
    return 1;
}

void CMOMVX_ZonesFamily::SerializeData(CArchive& ar, int nContent)
{
    if (ar.IsStoring()) {
        // The layout is version, number of lists, then the lists. Just the children that are zone
        // lists are counted, matching what the second loop writes.
        ar << kBlobVersion;
        int nLists = 0;
        for (int i = 0; i < GetChildCount(); ++i)
            nLists += dynamic_cast<CMOMVX_Zones*>(ChildAt(i)) != nullptr ? 1 : 0;
        ar << nLists;
        for (int i = 0; i < GetChildCount(); ++i) {
            if (auto* pList = dynamic_cast<CMOMVX_Zones*>(ChildAt(i)))
                pList->SerializeData(ar, nContent);
        }
        return;
    }
    ReadFamilyLists<CMOMVX_Zones, CMOID_MVX_Zones>(*this, ar, nContent);
}

// Compares the ZonesID alone. FindFamily narrows the search to one device and one mode before it
// uses such an id.
BOOL CMOMVX_ZonesFamily::Matches(const CMOID* pId) const
{
    if (const auto* pFamilyId = CMOID::As<CMOID_MVX_ZonesFamily>(pId))
        return m_nZonesId == pFamilyId->m_nNumber;
    return CMorvexObj::Matches(pId);
}

BOOL CMOMVX_ZonesFamily::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationTextRow(pGrid, "Name", m_strName);
    AddConfigurationNumberRow(pGrid, "ZonesID", m_nZonesId);
    AddConfigurationTextRow(pGrid, "SubDeviceType", m_strSubDeviceType);
    AddConfigurationTextRow(pGrid, "ZonesType", m_strZonesTypeKey);
    AddConfigurationNumberRow(pGrid, "Default", m_nDefault);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

int CMOMVX_ZonesFamily::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    const int nResult = CMorvexObj::CopyValues(pSource, nIgnored);
    if (const auto* pFamily = dynamic_cast<const CMOMVX_ZonesFamily*>(pSource)) {
        m_nZonesId = pFamily->m_nZonesId;
        m_strSubDeviceType = pFamily->m_strSubDeviceType;
        m_strZonesTypeKey = pFamily->m_strZonesTypeKey;
        m_nZonesTypeNumber = pFamily->m_nZonesTypeNumber;
        m_strComment = pFamily->m_strComment;
        m_nDefault = pFamily->m_nDefault;
        m_bUnreadZones = pFamily->m_bUnreadZones;
        // Unread bytes go with the flag, so saving a copy of the family writes the same field
        // content as saving the original.
        m_unreadZones.Copy(pFamily->m_unreadZones);
    }
    return nResult;
}

// Returns FALSE when the stored form is damaged. The user is told, the family stays in the tree,
// and its bytes are kept for the next save. Exceptions other than archive ones pass to the caller.
BOOL CMOMVX_ZonesFamily::ReadStoredZones(const CByteArray& bytes)
{
    CByteArray copy;
    // The reader works on its own copy, so the original bytes are still at hand for
    // KeepUnreadZones.
    copy.Copy(bytes);
    try {
        SerializeObjectBytes(this, copy, 1, 0);
    } catch (CArchiveException* e) {
        ReportDamagedFamily(*this, m_strSubDeviceType, m_strZonesTypeKey, *e);
        e->Delete();
        KeepUnreadZones(bytes);
        return FALSE;
    }
    return TRUE;
}

void CMOMVX_ZonesFamily::KeepUnreadZones(const CByteArray& bytes)
{
    // The flag is separate from the array because an empty field can be unread too; Save then
    // writes it back empty.
    m_bUnreadZones = TRUE;
    m_unreadZones.Copy(bytes);
}

// After this, Save writes the zone lists in memory instead of the kept bytes.
void CMOMVX_ZonesFamily::DropUnreadZones()
{
    m_bUnreadZones = FALSE;
    m_unreadZones.RemoveAll();
}

// --- CMOMVX_ZonesWorkingMode -----------------------------------------------------

CMOMVX_ZonesWorkingMode::CMOMVX_ZonesWorkingMode()
    : CMorvexObj(kTypeId, nullptr, 0)
{
    SetImages(220, 221);
}

void CMOMVX_ZonesWorkingMode::LoadFromRecord(const CMOMVX_WorkingMode* pMode)
{
    // Without a mode the node keeps the number it has.
    if (pMode != nullptr)
        m_nModeNumber = pMode->GetNumber();
}

BOOL CMOMVX_ZonesWorkingMode::Matches(const CMOID* pId) const
{
    if (const auto* pModeId = CMOID::As<CMOID_MVX_ZonesWorkingMode>(pId))
        return m_nModeNumber == pModeId->m_nNumber;
    return CMorvexObj::Matches(pId);
}

BOOL CMOMVX_ZonesWorkingMode::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationNumberRow(pGrid, "WorkingMode", m_nModeNumber);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

int CMOMVX_ZonesWorkingMode::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    const int nResult = CMorvexObj::CopyValues(pSource, nIgnored);
    if (const auto* pMode = dynamic_cast<const CMOMVX_ZonesWorkingMode*>(pSource))
        m_nModeNumber = pMode->m_nModeNumber;
    return nResult;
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
    // Without the sub-device set the id is -1, and Matches then works by type name.
    m_nSubDeviceId = g_pMPA_SubDevicesSet != nullptr ? g_pMPA_SubDevicesSet->GetSubDeviceId(lpszSubDeviceType) : -1;
}

BOOL CMOMVX_ZonesDevice::Matches(const CMOID* pId) const
{
    if (const auto* pDeviceId = CMOID::As<CMOID_MVX_ZonesDevice>(pId)) {
        // -1 is "no id" on both sides: it never matches by number.
        if (m_nSubDeviceId != 0 && m_nSubDeviceId != -1 && m_nSubDeviceId == pDeviceId->m_nNumber)
            return TRUE;
        // A differing number does not rule out a match: the type name still decides, ignoring
        // case. An empty name matches nothing.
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
        m_nSubDeviceId = pDevice->m_nSubDeviceId;
        m_strSubDeviceType = pDevice->m_strSubDeviceType;
    }
    return nResult;
}

// --- CMOMVX_ZonesFamilies ------------------------------------------------------------

CMOMVX_ZonesFamilies::CMOMVX_ZonesFamilies()
    : CMorvexObj(kTypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(216, 217);
    // A copy (the zones editor's) must not take over the program's one.
    if (g_pMOMVX_ZonesFamilies == nullptr)
        g_pMOMVX_ZonesFamilies = this;
}

CMOMVX_ZonesFamilies::~CMOMVX_ZonesFamilies()
{
    // When a copy is destroyed, the registered collection stays reachable.
    if (g_pMOMVX_ZonesFamilies == this)
        g_pMOMVX_ZonesFamilies = nullptr;
}

// Reads nothing; the families come from ReloadFamilies.
void CMOMVX_ZonesFamilies::Load(int)
{
    SetModified(FALSE, TRUE, TRUE);
}

int CMOMVX_ZonesFamilies::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    const int nResult = CMorvexObj::CopyValues(pSource, nIgnored);
    if (const auto* pCollection = dynamic_cast<const CMOMVX_ZonesFamilies*>(pSource))
        m_nLoadedMode = pCollection->m_nLoadedMode;
    return nResult;
}

// Discards the current tree, so pointers to its nodes are invalid afterwards. The nodes follow the
// order of sub-device ID, then of the working modes collection, then of ZonesID.
void CMOMVX_ZonesFamilies::ReloadFamilies(BOOL bRefillTree)
{
    RemoveAllChildren(TRUE);
    // Kept for Save, which must replace the type that was loaded and not the one of a mode chosen
    // later.
    m_nLoadedMode = CurrentWorkingMode;

    // The keys first: the look-ups below reuse the sub-device set.
    std::vector<CString> subDeviceTypes;
    if (CMPA_SubDevicesSet* pSubDevices = g_pMPA_SubDevicesSet) {
        if (pSubDevices->OpenSql("SELECT * FROM [SUBDEVICES] ORDER BY ID") > 0)
            for (; !pSubDevices->IsEOF(); pSubDevices->MoveNext())
                subDeviceTypes.push_back(pSubDevices->m_Type);
    }

    for (const CString& strSubDeviceType : subDeviceTypes) {
        CMOMVX_ZonesDevice* pDevice = CreateNode<CMOMVX_ZonesDevice>(CMOMVX_ZonesDevice::kTypeId, strSubDeviceType);
        if (pDevice == nullptr)
            continue;
        pDevice->Init(nullptr);
        pDevice->LoadFromRecord(strSubDeviceType);
        InsertChild(pDevice, -1, TRUE);
        // Without working modes the devices still appear in the tree, but hold no families.
        if (g_pMOMVX_WorkingModes == nullptr)
            continue;

        for (int m = 0; m < g_pMOMVX_WorkingModes->GetChildCount(); ++m) {
            const auto* pMode = dynamic_cast<const CMOMVX_WorkingMode*>(g_pMOMVX_WorkingModes->ChildAt(m));
            if (pMode == nullptr)
                continue;
            // Standard and scientific mode also hold the race families.
            const int nMode = pMode->GetNumber();
            // In standard mode a device gets a race node and a standard node; in race mode it gets
            // the race node alone.
            const BOOL bApplies = (CurrentWorkingMode == WORKINGMODE_STANDARD ||
                                   CurrentWorkingMode == WORKINGMODE_SCIENTIFIC)
                                      ? (nMode == WORKINGMODE_RACE || nMode == CurrentWorkingMode)
                                      : nMode == CurrentWorkingMode;
            if (!bApplies)
                continue;
            CMOMVX_ZonesWorkingMode* pModeNode = CreateNode<CMOMVX_ZonesWorkingMode>(
                CMOMVX_ZonesWorkingMode::kTypeId, CMOMVX_WorkingModes::GetModeNameByKey(pMode->GetKey()));
            if (pModeNode == nullptr)
                continue;
            pModeNode->Init(nullptr);
            pModeNode->LoadFromRecord(pMode);
            pDevice->InsertChild(pModeNode, -1, TRUE);

            CMPA_ZonesFamiliesSet* pSet = g_pMPA_ZonesFamiliesSet;
            if (pSet == nullptr)
                continue;
            const CString strTypeKey = GetZonesTypeKey(CMOMVX_WorkingModes::GetZonesTypeByKey(pMode->GetKey()));
            // One default per sub-device and mode: the first family whose row
            // says so, else the first family.
            BOOL bDefaultFound = FALSE;
            try {
                if (pSet->OpenSql("SELECT * FROM [ZONESFAMILIES] WHERE SUBDEVICETYPE = ?1 AND ZONESTYPE = ?2 "
                                  "ORDER BY ZONESID",
                                  {COleVariant(strSubDeviceType), COleVariant(strTypeKey)}) > 0) {
                    for (; !pSet->IsEOF(); pSet->MoveNext()) {
                        CMOMVX_ZonesFamily* pFamily =
                            CreateNode<CMOMVX_ZonesFamily>(CMOMVX_ZonesFamily::kTypeId, pSet->m_Name);
                        if (pFamily == nullptr)
                            continue;
                        pFamily->Init(nullptr);
                        pFamily->LoadFromRecord(*pSet, bDefaultFound);
                        pModeNode->InsertChild(pFamily, -1, TRUE);
                        // Updated after the family has taken its flag, so rows flagged 0, 1, 1 end
                        // up as 0, 1, 0.
                        bDefaultFound = bDefaultFound || pFamily->GetDefault() != 0;
                        CByteArray bytes;
                        bytes.Copy(pSet->m_Zones);
                        // The lists are made before the stored zones are read, because their
                        // captions and units exist in the module tables and not in the stored
                        // bytes.
                        AddZoneLists(*pFamily, strSubDeviceType);
                        const int nType = pFamily->GetZonesTypeNumber();
                        // For other type numbers AddZoneLists made no lists, so the bytes are kept
                        // unread rather than interpreted.
                        if (nType >= 1 && nType <= 4)
                            pFamily->ReadStoredZones(bytes);
                        else
                            pFamily->KeepUnreadZones(bytes);
                    }
                }
            } catch (CDaoException* e) {
                // An error ends the loading of this mode node only. Families already inserted
                // stay, and the next mode is tried.
                e->ReportError(MB_OK);
                e->Delete();
            }
            if (!bDefaultFound && pModeNode->GetChildCount() > 0) {
                if (auto* pFirst = dynamic_cast<CMOMVX_ZonesFamily*>(pModeNode->ChildAt(0)))
                    pFirst->SetDefault(1);
            }
        }
    }

    if (bRefillTree) {
        if (CMainFrameAccess* pFrame = CMainFrameAccess::Get())
            pFrame->RefillMorvexTree();
    }
}

// Returns 1 only after the commit. A collection marked as not to be saved, or one without an open
// database, returns 0 and changes nothing.
int CMOMVX_ZonesFamilies::Save()
{
    if (m_wStyle & MOSTYLE_NOSAVE)
        return 0;
    CMPA_ZonesFamiliesSet* pSet = g_pMPA_ZonesFamiliesSet;
    if (pSet == nullptr || pSet->m_pDatabase == nullptr)
        return 0;
    CDaoDatabase* pDatabase = pSet->m_pDatabase;
    // Family Save uses the same function for its comparison, so the rows deleted here and the rows
    // added again are of the same type.
    const CString strTypeKey = SavedZonesTypeKey(this);

    // Delete and insert belong in one transaction: if a family fails to save, the rollback brings
    // the deleted rows back.
    pDatabase->BeginTrans();
    try {
        // Only the sub-devices the tree holds: rows it never read stay.
        for (int i = 0; i < GetChildCount(); ++i) {
            const auto* pDevice = dynamic_cast<const CMOMVX_ZonesDevice*>(ChildAt(i));
            if (pDevice == nullptr)
                continue;
            // Rows are replaced as a whole instead of being updated one by one, so families
            // removed from the tree vanish from the table without further bookkeeping.
            pDatabase->Execute("DELETE FROM [ZONESFAMILIES] WHERE SUBDEVICETYPE = ?1 AND ZONESTYPE = ?2",
                               {COleVariant(pDevice->GetSubDeviceType()), COleVariant(strTypeKey)});
        }
        CMorvexObj::Save();
        pDatabase->CommitTrans();
    } catch (CException* e) {
        try {
            pDatabase->Rollback();
        } catch (CException* eRollback) {
            // A failed rollback is dropped so that the user sees the error that caused it.
            eRollback->Delete();
        }
        e->ReportError(MB_OK);
        e->Delete();
        return 0;
    }
    return 1;
}

CMOMVX_ZonesFamily* CMOMVX_ZonesFamilies::FindFamily(LPCTSTR lpszSubDeviceType, int nModeNumber, int nZonesId) const
{
    // The id carries -1 as its number, so the device is found by its type name alone.
    const CMOID_MVX_ZonesDevice deviceId(-1, lpszSubDeviceType);
    const CMorvexObj* pDevice = FindDescendant(&deviceId);
    if (pDevice == nullptr)
        return nullptr;
    // Searched below the device found, since each device has its own node for the same mode.
    const CMOID_MVX_ZonesWorkingMode modeId(nModeNumber);
    const CMorvexObj* pMode = pDevice->FindDescendant(&modeId);
    if (pMode == nullptr)
        return nullptr;
    const CMOID_MVX_ZonesFamily familyId(nZonesId);
    return dynamic_cast<CMOMVX_ZonesFamily*>(pMode->FindDescendant(&familyId));
}

// Gives null when a level is missing, be it device, mode, family or list. The tree owns the
// result, and ReloadFamilies destroys it.
CMOMVX_Zones* CMOMVX_ZonesFamilies::FindZones(LPCTSTR lpszSubDeviceType, int nModeNumber, int nZonesId,
                                              LPCTSTR lpszKey) const
{
    const CMOMVX_ZonesFamily* pFamily = FindFamily(lpszSubDeviceType, nModeNumber, nZonesId);
    if (pFamily == nullptr)
        return nullptr;
    const CMOID_MVX_Zones listId(lpszKey);
    return dynamic_cast<CMOMVX_Zones*>(pFamily->FindDescendant(&listId));
}

CString CMOMVX_ZonesFamilies::GetFamilyName(LPCTSTR lpszSubDeviceType, int nModeNumber, int nZonesId) const
{
    // A missing family gives an empty name, not an error.
    const CMOMVX_ZonesFamily* pFamily = FindFamily(lpszSubDeviceType, nModeNumber, nZonesId);
    return pFamily != nullptr ? pFamily->GetName() : CString();
}

// Ignores case; a null or unknown key gives -1.
int CMOMVX_ZonesFamilies::GetZonesTypeNumber(LPCTSTR lpszKey)
{
    if (lpszKey == nullptr)
        return -1;
    for (const ZonesTypeRow& row : ZonesTypeTable) {
        if (CString(row.Key).CompareNoCase(lpszKey) == 0)
            return row.Number;
    }
    return -1;
}

// The reverse of GetZonesTypeNumber: 3 gives "ZONESTYPE_RACE", and a number outside the table
// gives an empty string.
CString CMOMVX_ZonesFamilies::GetZonesTypeKey(int nNumber)
{
    for (const ZonesTypeRow& row : ZonesTypeTable) {
        if (row.Number == nNumber)
            return row.Key;
    }
    return CString();
}
