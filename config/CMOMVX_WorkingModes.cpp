/*
 * Answers questions about working modes and software packages from three fixed tables, and keeps
 * two tree collections that mirror them. The mode look-ups go through FindModeRow, by key or by
 * number, and turn a missing row into -1, 0 or an empty text. ApplyWorkingMode turns the stored
 * key into CurrentWorkingMode first and only then runs the installed reloader and updates the main
 * frame, since both work from the new mode. ReloadPackages fills the working-modes collection
 * through its global pointer, so that collection has to be constructed before it.
 */
#include "config/CMOMVX_WorkingModes.h"

#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "model/BroadcastUpdate.h"
#include "model/CMOID.h"
#include "model/CMainFrameAccess.h"
#include "model/MorvexGlobals.h"
#include "platform/base/UiServices.h"
#include "res/resource.h"

IMPLEMENT_DYNCREATE(CMOMVX_WorkingMode, CMOMVX_TableRow)
IMPLEMENT_DYNCREATE(CMOMVX_SoftwarePackage, CMOMVX_TableRow)
IMPLEMENT_DYNCREATE(CMOMVX_WorkingModes, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_SoftwarePackages, CMorvexObj)

CMOMVX_WorkingModes* g_pMOMVX_WorkingModes = nullptr;
CMOMVX_SoftwarePackages* g_pMOMVX_SoftwarePackages = nullptr;
int CurrentSoftwarePackage = 0;

// The split and zone types count 1, 2, 3 while the mode numbers are the bits 1, 2, 4: race is mode
// 4 but type 3. The two must not be used in place of each other.
const WorkingModeRow WorkingModeTable[WorkingModeRowCount] = {
    {"WORKINGMODE_OFW_STANDARD", WORKINGMODE_STANDARD, 1, 1, IDS_WORKINGMODE_STANDARD, 7471},
    {"WORKINGMODE_OFW_SCIENTIFIC", WORKINGMODE_SCIENTIFIC, 2, 2, IDS_WORKINGMODE_SCIENTIFIC, 7472},
    {"WORKINGMODE_OFW_RACE", WORKINGMODE_RACE, 3, 3, IDS_WORKINGMODE_RACE, 7470},
};

const SoftwarePackageRow SoftwarePackageTable[SoftwarePackageRowCount] = {
    {"SOFTWAREPACKAGE_OLDFRAMEWORK", 1, IDS_SOFTWAREPACKAGE_OLDFRAMEWORK, 7298},
};

// The first column is a mask that is tested against a package number. Package 1 meets all three
// rows because 1 & 1 is not 0. A further package needs a bit of its own, such as 2; the number 3
// would also meet the rows of package 1.
const PackageModeRow PackageModeTable[PackageModeRowCount] = {
    {1, WORKINGMODE_STANDARD},
    {1, WORKINGMODE_SCIENTIFIC},
    {1, WORKINGMODE_RACE},
};

namespace {

// Set only swaps this pointer and nothing here deletes the object, so whoever installs a reloader
// has to remove it before destroying it.
CWorkingModeReloader* g_pWorkingModeReloader = nullptr;

CString LoadName(int nStringId)
{
    CString text;
    text.LoadString(static_cast<UINT>(nStringId));
    return text;
}

// No table key is empty, so the empty text ReadSetting gives without a parameter set matches no
// row and the callers answer their value for unknown.
BOOL SameKey(LPCTSTR lpszRowKey, LPCTSTR lpszKey)
{
    return CString(lpszRowKey).CompareNoCase(lpszKey) == 0;
}

// Compares with the three values instead of testing bits: the -1 of a failed look-up has every bit
// set and would pass a mask test, and so would a combination such as 3.
BOOL IsSupportedMode(int nMode)
{
    return nMode == WORKINGMODE_STANDARD || nMode == WORKINGMODE_SCIENTIFIC || nMode == WORKINGMODE_RACE;
}

// Does nothing without a main frame, so the collections can be rebuilt before there is one.
void RefillConfigurationTree()
{
    if (CMainFrameAccess* pFrame = CMainFrameAccess::Get())
        pFrame->RefillMorvexTree();
}

CString ReadSetting(LPCTSTR lpszKey)
{
    return g_pMPA_ParametersSet != nullptr ? g_pMPA_ParametersSet->GetParameter(lpszKey) : CString();
}

} // namespace

CWorkingModeReloader* CWorkingModeReloader::Get()
{
    return g_pWorkingModeReloader;
}

CWorkingModeReloader* CWorkingModeReloader::Set(CWorkingModeReloader* pReloader)
{
    CWorkingModeReloader* pPrevious = g_pWorkingModeReloader;
    g_pWorkingModeReloader = pReloader;
    return pPrevious;
}

// --- CMOMVX_WorkingMode ------------------------------------------------------

CMOMVX_WorkingMode::CMOMVX_WorkingMode()
    : CMOMVX_TableRow(kTypeId, "WorkingMode ID", "WorkingMode")
{
    SetImages(36, 37);
}

void CMOMVX_WorkingMode::LoadFromRecord(const WorkingModeRow* pRow)
{
    if (pRow != nullptr)
        SetRow(pRow->ModeNumber, pRow->Key);
}

BOOL CMOMVX_WorkingMode::Matches(const CMOID* pId) const
{
    return MatchesRow<CMOID_MVX_WorkingMode>(pId);
}

// --- CMOMVX_SoftwarePackage --------------------------------------------------

CMOMVX_SoftwarePackage::CMOMVX_SoftwarePackage()
    : CMOMVX_TableRow(kTypeId, "SoftwarePackage ID", "SoftwarePackage")
{
    SetImages(32, 33);
}

void CMOMVX_SoftwarePackage::LoadFromRecord(const SoftwarePackageRow* pRow)
{
    if (pRow != nullptr)
        SetRow(pRow->PackageNumber, pRow->Key);
}

BOOL CMOMVX_SoftwarePackage::Matches(const CMOID* pId) const
{
    return MatchesRow<CMOID_MVX_SoftwarePackage>(pId);
}

// --- CMOMVX_WorkingModes -----------------------------------------------------

CMOMVX_WorkingModes::CMOMVX_WorkingModes()
    : CMorvexObj(kTypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(34, 35);
    g_pMOMVX_WorkingModes = this;
}

CMOMVX_WorkingModes::~CMOMVX_WorkingModes()
{
    // An older collection that dies after a newer one was built must not clear the newer one's
    // entry. When the newer one goes, the pointer becomes null; it does not return to the older
    // one.
    if (g_pMOMVX_WorkingModes == this)
        g_pMOMVX_WorkingModes = nullptr;
}

void CMOMVX_WorkingModes::LoadFromRecord(const CMOMVX_SoftwarePackage* pPackage)
{
    // The children go before the null test, so a null package empties the collection, whereas a
    // null row leaves a mode or package object unchanged.
    RemoveAllChildren(TRUE);
    if (pPackage == nullptr)
        return;
    for (const PackageModeRow& row : PackageModeTable) {
        if ((row.PackageMask & pPackage->GetNumber()) != 0)
            CMOMVX_TableRow::AppendNew<CMOMVX_WorkingMode>(*this, GetModeName(row.ModeNumber),
                                                           FindModeRow(row.ModeNumber));
    }
}

// Takes every row of the mode table without asking for a package. A later ReloadPackages replaces
// these children by the modes of the package; with the present tables both give standard,
// scientific and race in that order.
void CMOMVX_WorkingModes::ReloadModes(BOOL bRefillTree)
{
    RemoveAllChildren(TRUE);
    for (const WorkingModeRow& row : WorkingModeTable)
        CMOMVX_TableRow::AppendNew<CMOMVX_WorkingMode>(*this, LoadName(row.NameStringId), &row);
    if (bRefillTree)
        RefillConfigurationTree();
}

BOOL CMOMVX_WorkingModes::ApplyWorkingMode(BOOL bReload, BOOL bUpdateFrame)
{
    CWaitCursor wait;
    CurrentSoftwarePackage = 1;
    // The setting keeps what it holds; only the mode in use falls back.
    CurrentWorkingMode = GetModeNumber(ReadSetting("WorkingMode"));
    // An empty or unknown key has become -1 by now and ends as 2; "WORKINGMODE_OFW_RACE" has
    // become 4 and is kept.
    if (!IsSupportedMode(CurrentWorkingMode))
        CurrentWorkingMode = WORKINGMODE_SCIENTIFIC;
    // The reload has to follow the assignment above, because mode-dependent collections such as
    // the zone families read CurrentWorkingMode while they rebuild.
    if (bReload) {
        if (CWorkingModeReloader* pReloader = CWorkingModeReloader::Get())
            pReloader->ReloadModeDependent();
    }
    // The mode passed on is a supported one by now, so the branch of ApplyModeToFrame that
    // rewrites the setting is not taken from here.
    if (bUpdateFrame)
        ApplyModeToFrame(CurrentWorkingMode, CurrentSoftwarePackage);
    return TRUE;
}

// A supported mode is not written to CurrentWorkingMode here; ApplyWorkingMode has already set it
// when it calls this.
BOOL CMOMVX_WorkingModes::ApplyModeToFrame(int nMode, int nPackage)
{
    if (!IsSupportedMode(nMode)) {
        // The correction of the setting and of the mode in use comes before the frame is looked
        // up, so it also takes effect when there is no frame.
        if (g_pMPA_ParametersSet != nullptr)
            g_pMPA_ParametersSet->SetParameter("WorkingMode", "WORKINGMODE_OFW_SCIENTIFIC");
        CurrentWorkingMode = WORKINGMODE_SCIENTIFIC;
    }
    CMainFrameAccess* pFrame = CMainFrameAccess::Get();
    if (pFrame == nullptr)
        return TRUE;
    // ToggleFullScreen switches either way, so without the test a normal window would go to full
    // screen. The menu and toolbars are loaded after full screen has been left.
    if (pFrame->IsFullScreen())
        pFrame->ToggleFullScreen();
    pFrame->LoadFrameMenu(GetWorkingModeResourceId(), TRUE);
    pFrame->ShowToolbarsForState(1, 0, 0x20000000, 0, nullptr, TRUE, 0);
    return TRUE;
}

// The result points into the constant table: it stays valid while the program runs and must not be
// deleted.
const WorkingModeRow* CMOMVX_WorkingModes::FindModeRow(LPCTSTR lpszKey)
{
    for (const WorkingModeRow& row : WorkingModeTable) {
        if (SameKey(row.Key, lpszKey))
            return &row;
    }
    return nullptr;
}

// Compares whole numbers, not bits: 3 finds no row although modes 1 and 2 both exist. The -1 of
// GetModeNumber finds none either, so it can be passed on and leads to type 0 or an empty name.
const WorkingModeRow* CMOMVX_WorkingModes::FindModeRow(int nModeNumber)
{
    for (const WorkingModeRow& row : WorkingModeTable) {
        if (row.ModeNumber == nModeNumber)
            return &row;
    }
    return nullptr;
}

int CMOMVX_WorkingModes::GetModeNumber(LPCTSTR lpszKey)
{
    const WorkingModeRow* pRow = FindModeRow(lpszKey);
    return pRow != nullptr ? pRow->ModeNumber : -1;
}

// 0 can stand for unknown because the types in the table start at 1.
int CMOMVX_WorkingModes::GetSplitsTypeByKey(LPCTSTR lpszKey)
{
    const WorkingModeRow* pRow = FindModeRow(lpszKey);
    return pRow != nullptr ? pRow->SplitsType : 0;
}

int CMOMVX_WorkingModes::GetZonesTypeByKey(LPCTSTR lpszKey)
{
    const WorkingModeRow* pRow = FindModeRow(lpszKey);
    return pRow != nullptr ? pRow->ZonesType : 0;
}

int CMOMVX_WorkingModes::GetSplitsType(int nModeNumber)
{
    const WorkingModeRow* pRow = FindModeRow(nModeNumber);
    return pRow != nullptr ? pRow->SplitsType : 0;
}

// The zone families keep a pointer to this function in their ZonesKind, so a change of its
// signature has to be made there as well.
int CMOMVX_WorkingModes::GetZonesType(int nModeNumber)
{
    const WorkingModeRow* pRow = FindModeRow(nModeNumber);
    return pRow != nullptr ? pRow->ZonesType : 0;
}

int CMOMVX_WorkingModes::GetModePicture(LPCTSTR lpszKey)
{
    const WorkingModeRow* pRow = FindModeRow(lpszKey);
    return pRow != nullptr ? pRow->PictureId : -1;
}

CString CMOMVX_WorkingModes::GetModeNameByKey(LPCTSTR lpszKey)
{
    const WorkingModeRow* pRow = FindModeRow(lpszKey);
    return pRow != nullptr ? LoadName(pRow->NameStringId) : CString();
}

CString CMOMVX_WorkingModes::GetModeName(int nModeNumber)
{
    const WorkingModeRow* pRow = FindModeRow(nModeNumber);
    return pRow != nullptr ? LoadName(pRow->NameStringId) : CString();
}

// --- CMOMVX_SoftwarePackages -------------------------------------------------

CMOMVX_SoftwarePackages::CMOMVX_SoftwarePackages()
    : CMorvexObj(kTypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(30, 31);
    g_pMOMVX_SoftwarePackages = this;
}

CMOMVX_SoftwarePackages::~CMOMVX_SoftwarePackages()
{
    if (g_pMOMVX_SoftwarePackages == this)
        g_pMOMVX_SoftwarePackages = nullptr;
}

void CMOMVX_SoftwarePackages::Load(int)
{
    SetModified(FALSE, TRUE, FALSE);
}

void CMOMVX_SoftwarePackages::ReloadPackages(BOOL bRefillTree)
{
    RemoveAllChildren(TRUE);
    for (const SoftwarePackageRow& row : SoftwarePackageTable) {
        auto* pPackage = CMOMVX_TableRow::AppendNew<CMOMVX_SoftwarePackage>(*this, LoadName(row.NameStringId), &row);
        // If the node could not be created, its modes are not loaded either. Without a
        // working-modes collection the packages are still built, and the modes then have to be
        // filled separately once it exists.
        if (pPackage != nullptr && g_pMOMVX_WorkingModes != nullptr)
            g_pMOMVX_WorkingModes->LoadFromRecord(pPackage);
    }
    if (bRefillTree)
        RefillConfigurationTree();
}

// Test the answer for -1 before using it as a package number: -1 has every bit set and would meet
// every mask in the package-to-mode table.
int CMOMVX_SoftwarePackages::GetPackageNumber(LPCTSTR lpszKey)
{
    for (const SoftwarePackageRow& row : SoftwarePackageTable) {
        if (SameKey(row.Key, lpszKey))
            return row.PackageNumber;
    }
    return -1;
}

CString CMOMVX_SoftwarePackages::GetPackageName(LPCTSTR lpszKey)
{
    for (const SoftwarePackageRow& row : SoftwarePackageTable) {
        if (SameKey(row.Key, lpszKey))
            return LoadName(row.NameStringId);
    }
    return CString();
}
