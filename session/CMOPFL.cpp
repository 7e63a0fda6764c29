/*
 * Serves as the root node of a ride file: it finds persons, sessions, signals, containers and
 * analysis modules below it by numeric type ranges and builds lists, indexes and texts from them.
 * What most signal queries return depends on the window type of the enclosing file list: monitor
 * queries follow the rows of the parameters database, while recall queries follow the tree or the
 * device's components. The periode signal table stores positions in the transfer signal list, so
 * both must keep the same order. Saving runs either directly on the calling thread or as a capture
 * of each rider database that a ride saver then writes, and every save first waits for an earlier
 * background one.
 */
#include "session/CMOPFL.h"

#include "db/CMOTable.h"
#include "db/CMPA_CompsToDeviceSet.h"
#include "db/CMPA_DevicesSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/CMPA_TransferSet.h"
#include "model/BroadcastUpdate.h"
#include "model/CMOID.h"
#include "model/CMOInitInfo.h"
#include "model/CMOMVX_Errors.h"
#include "model/CMORuntimeClasses.h"
#include "config/properties/ConfigurationGridRows.h"
#include "platform/base/COleDateTime.h"
#include "platform/base/CProgressBar.h"
#include "platform/base/UiServices.h"
#include "res/resource.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPerson.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/CPFL_RideSaver.h"
#include "platform/dao/CDaoCapturedSave.h"
#include "platform/dao/CDaoConnection.h"
#include "platform/dao/CDaoDatabase.h"
#include "session/PFLNodeAccess.h"
#include "session/PFLNodeHelpers.h"

#include <algorithm>
#include <memory>
#include <vector>

// Lets MFC create the class from its runtime class, which is why a constructor without arguments
// has to exist.
IMPLEMENT_DYNCREATE(CMOPFL, CMOFile)

namespace {

// Type ids the file's operations search by; the monitor and recall classes
// carry the same base ids.
constexpr int kFileListsFirst = 3050, kFileListsRange = 29;
constexpr int kPersonsFirst = 3460, kPersonsRange = 9;
constexpr int kSessionsListsFirst = 3610, kSessionsListsRange = 9;
constexpr int kSessionTypeId = 3660;
// Same number as kSessionTypeId but used differently: this one starts a range search, while
// LastSession compares kSessionTypeId exactly.
constexpr int kSessionsFirst = 3660, kSessionsRange = 9;
constexpr int kSignalsFirst = 5030, kSignalsRange = 9;
constexpr int kSignalTypeId = 5030;
constexpr int kAnalyseModulesListTypeId = 3310;
constexpr int kAnalyseModulesFirst = 3405, kAnalyseModulesRange = 39;
constexpr int kLiveSessionTypeId = 3661;
constexpr int kIntervalsTypeId = 5050;
constexpr int kIntervalTypeId = 5060;
// Upper limit for the sample rate of a new monitor session; lower rates pass unchanged.
constexpr int kBaseSampleRate = 200;

// Casts across to the signal interface. A null node gives null, so callers can pass list entries
// that hold no signal and test the result alone.
const CPFLSignalAccess* SignalAccess(const CMorvexObj* pNode)
{
    return dynamic_cast<const CPFLSignalAccess*>(pNode);
}

// Direct children of pParent in the type range, in order.
void CollectChildren(const CMorvexObj* pParent, int nFirst, int nRange, CMorvexObjArray& children)
{
    // Depth 1 keeps the walk to direct children. Nodes are appended, so a caller that reuses an
    // array must empty it first.
    const CMOID id(nFirst, nRange);
    for (const CMorvexObj* pChild = pParent->NextDescendant(&id, 1, nullptr); pChild != nullptr;
         pChild = pParent->NextDescendant(&id, 1, pChild))
        children.Add(const_cast<CMorvexObj*>(pChild));
}

// Descendants of pParent in the type range, in tree order.
void CollectDescendants(const CMorvexObj* pParent, int nFirst, int nRange, CMorvexObjArray& nodes)
{
    // Depth -1 walks the whole subtree instead of one level. Like CollectChildren, this appends to
    // what the array already holds.
    const CMOID id(nFirst, nRange);
    for (const CMorvexObj* pNode = pParent->NextDescendant(&id, -1, nullptr); pNode != nullptr;
         pNode = pParent->NextDescendant(&id, -1, pNode))
        nodes.Add(const_cast<CMorvexObj*>(pNode));
}

// The session's container with that key (the container's own, exact match).
CMorvexObj* FindContainer(const CMorvexObj* pSession, LPCTSTR lpszKey)
{
    // Accepts null so that the result of LastSession can be passed straight in when a list has no
    // session.
    if (pSession == nullptr)
        return nullptr;
    const CMOID_PFL_SignalContainer id(lpszKey);
    return const_cast<CMorvexObj*>(pSession->NextDescendant(&id, 1, nullptr));
}

// The last child of type 3660 of a sessions list, or null.
CMorvexObj* LastSession(const CMorvexObj* pSessions)
{
    // Walks backwards so that the first match is the newest in child order; AddMonitorSession
    // inserts at position -1.
    for (int i = pSessions->GetChildCount() - 1; i >= 0; --i) {
        CMorvexObj* pChild = pSessions->ChildAt(i);
        if (pChild != nullptr && pChild->GetTypeId() == kSessionTypeId)
            return pChild;
    }
    return nullptr;
}

// The first container with the key among the last sessions of the file's
// persons, in person order; null when none has it.
CMorvexObj* FindLastSessionContainer(const CMorvexObj* pFile, LPCTSTR lpszKey)
{
    CMorvexObjArray persons;
    CollectChildren(pFile, kPersonsFirst, kPersonsRange, persons);
    // Empty lists and sessions without the key are passed over, so the search goes on to the next
    // list or person until one container matches.
    for (INT_PTR p = 0; p < persons.GetSize(); ++p) {
        CMorvexObjArray lists;
        CollectChildren(persons[p], kSessionsListsFirst, kSessionsListsRange, lists);
        for (INT_PTR l = 0; l < lists.GetSize(); ++l) {
            if (CMorvexObj* pContainer = FindContainer(LastSession(lists[l]), lpszKey))
                return pContainer;
        }
    }
    return nullptr;
}

// The rows' text column of a query on a program-wide set, read out before
// anything else can re-run the set.
template <class Set, class Member>
void CollectColumn(Set* pSet, LPCTSTR lpszSql, const std::vector<COleVariant>& params, Member member,
                   CStringArray& values)
{
    // On a missing set, a failed query or no rows, values stays as it was. Rows are appended, so
    // clearing is up to the caller.
    if (pSet == nullptr || pSet->OpenSql(lpszSql, params) <= 0)
        return;
    // The set is shared by the whole program and holds one current row. The member pointer picks
    // which column of that row is copied.
    for (; !pSet->IsEOF(); pSet->MoveNext())
        values.Add(pSet->*member);
}

// Pairs a search type key with its numeric code.
struct PeriodeSearchTypeRow {
    LPCTSTR lpszKey;
    int nCode;
};

// The codes are not consecutive: 6 is absent, so a code can't be derived from the position in the
// table.
const PeriodeSearchTypeRow kPeriodeSearchTypes[] = {
    {"PER_INCREMENT", 1}, {"PER_INCREMENT_PAUSE", 2}, {"PER_MINMAX", 3},
    {"PER_MAXMIN", 4},    {"PER_MAXMIN_RAWSAMP", 5},  {"PER_LEVEL_INC", 7},
};

} // namespace

// Compares without regard to case, so "per_minmax" gives 3. A null or unknown key gives -1, which
// no row uses.
int PeriodeSearchTypeCode(LPCTSTR lpszKey)
{
    if (lpszKey == nullptr)
        return -1;
    for (const PeriodeSearchTypeRow& row : kPeriodeSearchTypes) {
        if (CString(row.lpszKey).CompareNoCase(lpszKey) == 0)
            return row.nCode;
    }
    return -1;
}

// Delegates, so that the file type and the empty signal table are set up in one place.
CMOPFL::CMOPFL() : CMOPFL(0, nullptr, 0) {}

CMOPFL::CMOPFL(int nTypeId, LPCTSTR lpszName, WORD wStyle) : CMOFile(nTypeId, lpszName, wStyle)
{
    m_nFileType = FILETYPE_PFL;
    // -1 marks a slot without a signal. 0 can't serve for that, as it is a valid position in the
    // signal list.
    std::fill_n(&m_PeriodeSignalTable[0][0][0], PeriodeKindCount * PeriodeGroupCount * PeriodeSubGroupCount, -1);
}

// The wait has to stand in the body: the base class destructor runs only after it, so the riders'
// nodes still exist while the worker finishes.
CMOPFL::~CMOPFL()
{
    // The worker writes the riders' files, which close with the children.
    WaitForSaveWhileRecording();
    delete m_pSaveProgressBar;
    m_pSaveProgressBar = nullptr;
}

// The file must already hang below its file list when this runs, because the signal table is built
// from that list's window type.
void CMOPFL::Init(CMOInitInfo* pInfo)
{
    BuildPeriodeSignalTable();
    // Dated as the personals index dates the file's row: by its rider's
    // [GENERAL] row, which the rider read when loaded.
    static const CMOID kPersons(3460, 9);
    // Only the first person found dates the file. Without one, m_date keeps its earlier value.
    if (const auto* pPerson = dynamic_cast<const CMOPFL_Person*>(FindDescendant(&kPersons)))
        m_date = pPerson->GetDate();
    CMOFile::Init(pInfo);
}

void CMOPFL::Refresh(int nArg, BOOL bModified, BOOL bNotify)
{
    CMorvexObj::Refresh(nArg, bModified, bNotify);
}

// Saves on the calling thread with a progress bar. If a person's save throws, SetModified is not
// reached and the file still counts as modified.
int CMOPFL::Save()
{
    CWaitCursor wait;
    // Never two writers: a background save ends first.
    WaitForSaveWhileRecording();
    // The bar goes with the save even when a person's save throws.
    struct BarScope {
        // A reference to the member pointer, not a copy, so the destructor can both delete the bar
        // and reset the member to null.
        CProgressBar*& pBar;
        ~BarScope()
        {
            delete pBar;
            pBar = nullptr;
        }
    } scope{m_pSaveProgressBar};
    delete m_pSaveProgressBar;
    // The bar's range comes from the number of nodes below the file that carry the counted style.
    m_pSaveProgressBar = new CProgressBar("Progress", 20, CountByStyle(MOSTYLE_COUNTED, -1));
    const int nResult = CMorvexObj::Save();
    SetModified(FALSE, TRUE, TRUE);
    return nResult;
}

// Writes on the calling thread like Save, but without a bar, and leaves the file marked as
// modified because the first SetModified argument is TRUE.
int CMOPFL::SaveWhileRecording()
{
    WaitForSaveWhileRecording();
    const int nResult = CMorvexObj::Save();
    SetModified(TRUE, FALSE, TRUE);
    return nResult;
}

// Lists the open databases in person order. Persons without a database, or with a closed one, are
// left out, so an index here is not a person number.
std::vector<CDaoDatabase*> CMOPFL::RiderDatabases() const
{
    std::vector<CDaoDatabase*> databases;
    CMorvexObjArray persons;
    CollectChildren(this, kPersonsFirst, kPersonsRange, persons);
    for (INT_PTR i = 0; i < persons.GetSize(); ++i) {
        const auto* pPerson = dynamic_cast<const CMOPFL_Person*>(persons[i]);
        CDaoDatabase* pDatabase = pPerson != nullptr ? pPerson->GetDatabase() : nullptr;
        if (pDatabase != nullptr && pDatabase->IsOpen())
            databases.push_back(pDatabase);
    }
    return databases;
}

// Runs an ordinary save while each rider database captures its writes, then hands the captures to
// the ride saver. Returns FALSE without saving when an earlier save still runs, and also when a
// capture fails. TRUE means only that the writing was started; WaitForSaveWhileRecording tells
// whether it succeeded.
BOOL CMOPFL::StartSaveWhileRecording()
{
    if (IsSavingWhileRecording())
        return FALSE;
    WaitForSaveWhileRecording();
    // Taken once and kept, since the loops below pair databases with captures by index.
    const std::vector<CDaoDatabase*> databases = RiderDatabases();
    std::vector<std::unique_ptr<CDaoCapturedSave>> saves;
    BOOL bTaken = TRUE;
    std::size_t nCapturing = 0;
    // Resets m_bCapturing on every way out, including the rethrow below.
    struct CapturingScope {
        BOOL& bCapturing;
        ~CapturingScope() { bCapturing = FALSE; }
    } scope{m_bCapturing};
    m_bCapturing = TRUE;
    try {
        for (CDaoDatabase* pDatabase : databases) {
            pDatabase->BeginCapture();
            // Counted only after BeginCapture has returned. If it throws on the third database,
            // nCapturing is 2 and just databases 0 and 1 are ended.
            ++nCapturing;
        }
        CMorvexObj::Save();
    } catch (CException* e) {
        // MFC exceptions are thrown by pointer, so the handler must free them. The failure becomes
        // a FALSE result, and the loop below still ends each capture.
        e->Delete();
        bTaken = FALSE;
    } catch (...) {
        // No database may stay capturing: its next writes would be lost.
        for (std::size_t i = 0; i < nCapturing; ++i)
            databases[i]->EndCapture();
        throw;
    }
    // Runs after success and after a CException alike, so each started capture is ended exactly
    // once.
    for (std::size_t i = 0; i < nCapturing; ++i) {
        std::unique_ptr<CDaoCapturedSave> pSave = databases[i]->EndCapture();
        if (pSave == nullptr)
            bTaken = FALSE;
        else
            saves.push_back(std::move(pSave));
    }
    SetModified(TRUE, FALSE, TRUE);
    // Remembered for WaitForSaveWhileRecording, which reports failure until a later start captures
    // everything.
    m_bCaptureFailed = !bTaken;
    // All or nothing: one missing capture keeps the others from being handed to the saver too.
    if (!bTaken)
        return FALSE;
    // Created at the first background save and reused afterwards. Until then the pointer is null,
    // which the queries below treat as nothing running.
    if (m_pRideSaver == nullptr)
        m_pRideSaver = std::make_unique<CPFL_RideSaver>();
    // The captures move to the saver, so saves must not be used after this call.
    m_pRideSaver->Start(std::move(saves));
    return TRUE;
}

// Visits the whole tree from the file down and tells each signal container to drop the samples it
// has handed to a save.
void CMOPFL::ForgetHandedSamples()
{
    // A save that still writes keeps the chunks it was handed.
    const auto forget = [](const auto& self, CMorvexObj* pNode) -> void {
        // A lambda can't refer to itself by name, so it receives itself as its first argument to
        // recurse.
        if (auto* pContainer = dynamic_cast<CMOPFL_SignalContainer*>(pNode))
            pContainer->ForgetHandedSamples();
        for (int i = 0; i < pNode->GetChildCount(); ++i)
            self(self, pNode->ChildAt(i));
    };
    forget(forget, this);
}

BOOL CMOPFL::IsSavingWhileRecording() const
{
    return m_pRideSaver != nullptr && m_pRideSaver->IsRunning();
}

// Blocks until the background save has ended. Returns TRUE when none was ever started, and FALSE
// when the writing failed or the last capture did.
BOOL CMOPFL::WaitForSaveWhileRecording()
{
    // Walks begun on this thread since the capture would keep the worker
    // from committing while this thread waits for it.
    if (IsSavingWhileRecording()) {
        for (CDaoDatabase* pDatabase : RiderDatabases())
            pDatabase->Connection().EndReads();
    }
    const BOOL bWritten = m_pRideSaver == nullptr || m_pRideSaver->Wait();
    return bWritten && !m_bCaptureFailed;
}

int CMOPFL::VisitChildren()
{
    return 1;
}

BOOL CMOPFL::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMOFile::FillPropertyGrid(pGrid);
    AddConfigurationNumberRow(pGrid, "LoadAllAMs", m_nLoadAllAMs);
    AddConfigurationTextRow(pGrid, "SubDeviceType", m_strSubDeviceType);
    AddConfigurationNumberRow(pGrid, "MaxPeriodeFreq", m_nMaxPeriodeFreq);
    AddConfigurationNumberRow(pGrid, "FilterPeriodeSignalForAnalyse", m_nFilterPeriodeSignalForAnalyse);
    AddConfigurationNumberRow(pGrid, "EnableFilterPeriodeSignalForAnalyse", m_nEnableFilterPeriodeSignalForAnalyse);
    AddConfigurationNumberRow(pGrid, "StartAnalyseWithFirstSample", m_nStartAnalyseWithFirstSample);
    AddConfigurationNumberRow(pGrid, "CurSkill", m_nCurSkill);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

int CMOPFL::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    // The base class copies its share from any source; the settings below follow only when the
    // source is a ride file as well.
    const int nResult = CMOFile::CopyValues(pSource, nIgnored);
    if (const auto* pFile = dynamic_cast<const CMOPFL*>(pSource)) {
        m_nLoadAllAMs = pFile->m_nLoadAllAMs;
        m_nMaxPeriodeFreq = pFile->m_nMaxPeriodeFreq;
        m_nFilterPeriodeSignalForAnalyse = pFile->m_nFilterPeriodeSignalForAnalyse;
        m_nEnableFilterPeriodeSignalForAnalyse = pFile->m_nEnableFilterPeriodeSignalForAnalyse;
        m_nStartAnalyseWithFirstSample = pFile->m_nStartAnalyseWithFirstSample;
        m_nCurSkill = pFile->m_nCurSkill;
        // The table is copied as it stands and not rebuilt, so its positions refer to the order of
        // the source's transfer signals.
        std::copy_n(&pFile->m_PeriodeSignalTable[0][0][0],
                    PeriodeKindCount * PeriodeGroupCount * PeriodeSubGroupCount, &m_PeriodeSignalTable[0][0][0]);
    }
    return nResult;
}

// --- Device settings --------------------------------------------------------------

void CMOPFL::LoadDeviceSettings(int /*nArg*/, int /*nFlags*/)
{
    if (g_pMPA_SubDevicesSet != nullptr) {
        const int nRows = g_pMPA_SubDevicesSet->OpenSql("SELECT * FROM [SUBDEVICES] WHERE TYPE = ?1",
                                                        {COleVariant(m_strSubDeviceType.GetString())});
        // Read before GetDeviceIdOfSubDevice is called on the same set, while the row of this
        // query is still current. No matching row gives 0; without a set the old value stays.
        m_nMaxPeriodeFreq = nRows > 0 ? g_pMPA_SubDevicesSet->m_MaxPeriodeFreq : 0;
    }
    const int nDeviceId =
        g_pMPA_SubDevicesSet != nullptr ? g_pMPA_SubDevicesSet->GetDeviceIdOfSubDevice(m_strSubDeviceType) : -1;
    // An unknown subdevice switches all three analysis settings off, so none remains from a device
    // loaded earlier.
    if (g_pMPA_DevicesSet == nullptr || nDeviceId < 0) {
        m_nEnableFilterPeriodeSignalForAnalyse = 0;
        m_nFilterPeriodeSignalForAnalyse = 0;
        m_nStartAnalyseWithFirstSample = 0;
        return;
    }
    m_nEnableFilterPeriodeSignalForAnalyse = g_pMPA_DevicesSet->GetEnableFilterPeriodeSignalForAnalyse(nDeviceId);
    // The filter value counts only when its switch is exactly 1; with any other switch value it is
    // stored as 0.
    m_nFilterPeriodeSignalForAnalyse = m_nEnableFilterPeriodeSignalForAnalyse == 1
                                           ? g_pMPA_DevicesSet->GetFilterPeriodeSignalForAnalyse(nDeviceId)
                                           : 0;
    m_nStartAnalyseWithFirstSample = g_pMPA_DevicesSet->GetStartAnalyseWithFirstSample(nDeviceId);
}

// Looks upwards in the tree for the enclosing file list. A file that is not below one gets 0.
ULONGLONG CMOPFL::GetFileListWindowType() const
{
    const CMOID id(kFileListsFirst, kFileListsRange);
    const auto* pList = dynamic_cast<const CMOFiles*>(FindAncestor(&id));
    return pList != nullptr ? pList->GetWindowType() : 0;
}

CString CMOPFL::GetSubDeviceType() const
{
    return m_strSubDeviceType;
}

CString CMOPFL::GetDeviceType() const
{
    return g_pMPA_SubDevicesSet != nullptr ? g_pMPA_SubDevicesSet->GetDeviceTypeOfSubDevice(m_strSubDeviceType)
                                           : CString();
}

// The order by ID matters: CollectTransferSignals and CollectLastSessionContainers turn these row
// positions into list positions. Types are appended to the array.
void CMOPFL::CollectTransferTypes(CStringArray& types) const
{
    const CString strDeviceType = GetDeviceType();
    CollectColumn(g_pMPA_TransferSet, "SELECT * FROM [TRANSFER] WHERE DEVICETYPE = ?1 ORDER BY ID",
                  {COleVariant(strDeviceType.GetString())}, &CMPA_TransferSet::m_Type, types);
}

// Takes the rows of this subdevice and those marked SDE_ALL, merged in ID order. Unlike
// CollectTransferTypes, it empties the array first.
void CMOPFL::CollectDeviceComponentTypes(CStringArray& types) const
{
    types.RemoveAll();
    const CString strDeviceType = GetDeviceType();
    CollectColumn(g_pMPA_CompsToDeviceSet,
                  "SELECT * FROM [COMPONENTSTODEVICE] WHERE DEVICETYPE = ?1 AND "
                  "(SUBDEVICETYPE = ?2 OR SUBDEVICETYPE = 'SDE_ALL') ORDER BY ID",
                  {COleVariant(strDeviceType.GetString()), COleVariant(m_strSubDeviceType.GetString())},
                  &CMPA_CompsToDeviceSet::m_Type, types);
}

// --- Signals ----------------------------------------------------------------------

namespace {

// The first signal of the file (tree order) whose key equals the key, any case.
CMorvexObj* FindSignal(const CMorvexObj* pFile, LPCTSTR lpszKey)
{
    const CMOID id(kSignalsFirst, kSignalsRange);
    for (const CMorvexObj* pNode = pFile->NextDescendant(&id, -1, nullptr); pNode != nullptr;
         pNode = pFile->NextDescendant(&id, -1, pNode)) {
        const CPFLSignalAccess* pSignal = SignalAccess(pNode);
        if (pSignal != nullptr && pSignal->GetCDType().CompareNoCase(lpszKey) == 0)
            return const_cast<CMorvexObj*>(pNode);
    }
    return nullptr;
}

} // namespace

// Returns a position in the list from CollectTransferSignals, or -1 for an empty slot. The three
// indexes are not checked, so callers must stay within the table's dimensions.
int CMOPFL::GetPeriodeSignalIndex(int nKind, int nGroup, int nSubGroup) const
{
    return m_PeriodeSignalTable[nKind][nGroup][nSubGroup];
}

// Starts from an all -1 table, so it can be run again after the signals change. Two signals with
// the same kind, group and subgroup share a slot, and the later one wins.
void CMOPFL::BuildPeriodeSignalTable()
{
    std::fill_n(&m_PeriodeSignalTable[0][0][0], PeriodeKindCount * PeriodeGroupCount * PeriodeSubGroupCount, -1);
    CMorvexObjArray signals;
    CollectTransferSignals(signals);
    for (INT_PTR i = 0; i < signals.GetSize(); ++i) {
        const CPFLSignalAccess* pSignal = SignalAccess(signals[i]);
        // Skips places without a signal as well as signals of kind 0, so the table's row 0 stays
        // at -1.
        if (pSignal == nullptr || pSignal->GetPeriodeSignal() == 0)
            continue;
        const int nKind = pSignal->GetPeriodeSignal();
        const int nGroup = pSignal->GetGroup();
        const int nSubGroup = pSignal->GetSubGroup();
        // The values come from the parameters database; a damaged row must
        // not write outside the table.
        if (nKind < 1 || nKind >= PeriodeKindCount || nGroup < 0 || nGroup >= PeriodeGroupCount || nSubGroup < 0 ||
            nSubGroup >= PeriodeSubGroupCount) {
            CString strFormat;
            strFormat.LoadString(IDS_PFL_PERIODE_SIGNAL_RANGE);
            CString strMessage;
            strMessage.Format(strFormat.GetString(), pSignal->GetCDType().GetString(), nKind, nGroup, nSubGroup);
            MorvexReportError(0, MVX_ERROR_WARNING, strMessage, "");
            continue;
        }
        // i counts the skipped places too. If the signal of row 1 is missing, the one of row 2 is
        // still stored as 2.
        m_PeriodeSignalTable[nKind][nGroup][nSubGroup] = static_cast<int>(i);
    }
}

// The list may hold null entries in a monitor window, so users must test each one.
void CMOPFL::CollectTransferSignals(CMorvexObjArray& signals) const
{
    signals.RemoveAll();
    const ULONGLONG nWindowType = GetFileListWindowType();
    if (nWindowType == WNDTYPE_PFL_MONITOR) {
        CStringArray types;
        CollectTransferTypes(types);
        // A missing signal keeps its place, so positions equal row positions.
        for (INT_PTR i = 0; i < types.GetSize(); ++i)
            signals.Add(FindSignal(this, types[i]));
    } else if (nWindowType == WNDTYPE_PFL_RECALL) {
        CollectDescendants(this, kSignalsFirst, kSignalsRange, signals);
    }
}

// Searches the same list the table refers to, so its result can be compared with
// GetPeriodeSignalIndex.
int CMOPFL::FindTransferSignalIndex(LPCTSTR lpszKey) const
{
    CMorvexObjArray signals;
    CollectTransferSignals(signals);
    for (INT_PTR i = 0; i < signals.GetSize(); ++i) {
        const CPFLSignalAccess* pSignal = SignalAccess(signals[i]);
        if (pSignal != nullptr && pSignal->GetCDType().CompareNoCase(lpszKey) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

// Lists the device's signals in component row order, each component id once. With bAll FALSE,
// signals hidden in the current window are left out.
void CMOPFL::CollectDeviceSignals(CMorvexObjArray& signals, BOOL bAll) const
{
    signals.RemoveAll();
    CStringArray types;
    CollectDeviceComponentTypes(types);
    const ULONGLONG nWindowType = GetFileListWindowType();
    std::vector<int> seen;
    for (INT_PTR i = 0; i < types.GetSize(); ++i) {
        CMorvexObj* pNode = FindSignal(this, types[i]);
        const CPFLSignalAccess* pSignal = SignalAccess(pNode);
        if (pSignal == nullptr || (!bAll && !pSignal->IsVisibleInWindow(nWindowType, 0)))
            continue;
        const int nComponentId = pSignal->GetComponentId();
        if (std::find(seen.begin(), seen.end(), nComponentId) != seen.end())
            continue;
        // Noted only for signals that are taken, so a hidden signal does not block a later visible
        // one with the same component id.
        seen.push_back(nComponentId);
        signals.Add(pNode);
    }
}

// Symmetrical signals belong to the right axis and the others to the left. One match that is
// visible and has visualization 1 is enough.
BOOL CMOPFL::HasVisibleAxisSignal(BOOL bSymetrical) const
{
    CMorvexObjArray signals;
    CollectDeviceSignals(signals, FALSE);
    const ULONGLONG nWindowType = GetFileListWindowType();
    for (INT_PTR i = 0; i < signals.GetSize(); ++i) {
        const CPFLSignalAccess* pSignal = SignalAccess(signals[i]);
        if (pSignal == nullptr)
            return FALSE;
        // Both sides are reduced to true or false first, so any nonzero value counts as
        // symmetrical.
        if ((pSignal->IsSymetrical() != 0) == (bSymetrical != 0) && pSignal->IsVisibleInWindow(nWindowType, 0) == 1 &&
            pSignal->GetVisualization() == 1)
            return TRUE;
    }
    return FALSE;
}

BOOL CMOPFL::HasVisibleRightAxisSignal() const
{
    return HasVisibleAxisSignal(TRUE);
}

BOOL CMOPFL::HasVisibleLeftAxisSignal() const
{
    return HasVisibleAxisSignal(FALSE);
}

// Stops at the first key of the list that no signal in the tree carries; upper and lower case are
// treated alike.
BOOL CMOPFL::HasAllSignals(LPCTSTR lpszList) const
{
    for (const CString& strToken : SplitPFLComponentList(lpszList != nullptr ? lpszList : "")) {
        if (FindSignal(this, strToken) == nullptr)
            return FALSE;
    }
    return TRUE;
}

// The first signal with a nonzero periode signal decides alone. If its key is unknown the result
// is -1, and later signals are not tried.
int CMOPFL::GetPeriodeSearchType() const
{
    const CMOID id(kSignalTypeId, 0);
    for (const CMorvexObj* pNode = NextDescendant(&id, -1, nullptr); pNode != nullptr;
         pNode = NextDescendant(&id, -1, pNode)) {
        const CPFLSignalAccess* pSignal = SignalAccess(pNode);
        if (pSignal != nullptr && pSignal->GetPeriodeSignal() != 0)
            return PeriodeSearchTypeCode(pSignal->GetPeriodeSearchType());
    }
    return -1;
}

// --- Containers -------------------------------------------------------------------

void CMOPFL::CollectSignalContainers(const CStringArray* pKeys, CPFLContainerLists& lists,
                                     CMorvexObj* pSession) const
{
    // The outer list owns its inner arrays, so the old ones are deleted before the pointers are
    // dropped. A caller must therefore pass either an empty list or one filled here.
    for (INT_PTR i = 0; i < lists.GetSize(); ++i)
        delete lists[i];
    lists.RemoveAll();

    CStringArray keys;
    // Given keys take precedence over the window type. Without keys, a window that is neither
    // monitor nor recall leaves the list empty.
    if (pKeys != nullptr) {
        keys.Copy(*pKeys);
    } else {
        const ULONGLONG nWindowType = GetFileListWindowType();
        if (nWindowType == WNDTYPE_PFL_MONITOR)
            CollectTransferTypes(keys);
        else if (nWindowType == WNDTYPE_PFL_RECALL)
            CollectDeviceComponentTypes(keys);
        else
            return;
    }

    CMorvexObjArray persons;
    CollectChildren(this, kPersonsFirst, kPersonsRange, persons);
    for (INT_PTR k = 0; k < keys.GetSize(); ++k) {
        auto pList = std::make_unique<CMorvexObjArray>();
        // With a session given, only that one is searched and each list holds at most one
        // container. Otherwise each person's last sessions contribute, in person order.
        if (pSession != nullptr) {
            if (CMorvexObj* pContainer = FindContainer(pSession, keys[k]))
                pList->Add(pContainer);
        } else {
            for (INT_PTR p = 0; p < persons.GetSize(); ++p) {
                CMorvexObjArray sessionsLists;
                CollectChildren(persons[p], kSessionsListsFirst, kSessionsListsRange, sessionsLists);
                for (INT_PTR l = 0; l < sessionsLists.GetSize(); ++l) {
                    if (CMorvexObj* pContainer = FindContainer(LastSession(sessionsLists[l]), keys[k]))
                        pList->Add(pContainer);
                }
            }
        }
        // Added even when empty, so lists[k] belongs to keys[k]. release hands the array over to
        // the outer list.
        lists.Add(pList.release());
    }
}

// Adds one entry per transfer signal, null when no container is found, so positions match those of
// CollectTransferSignals. A monitor window searches the persons' last sessions and ignores
// pSession; a recall window searches pSession alone.
void CMOPFL::CollectLastSessionContainers(CMorvexObjArray& containers, CMorvexObj* pSession) const
{
    containers.RemoveAll();
    const ULONGLONG nWindowType = GetFileListWindowType();
    if (nWindowType == WNDTYPE_PFL_MONITOR) {
        CStringArray types;
        CollectTransferTypes(types);
        for (INT_PTR i = 0; i < types.GetSize(); ++i)
            containers.Add(FindLastSessionContainer(this, types[i]));
    } else if (nWindowType == WNDTYPE_PFL_RECALL) {
        CMorvexObjArray signals;
        CollectDescendants(this, kSignalsFirst, kSignalsRange, signals);
        for (INT_PTR i = 0; i < signals.GetSize(); ++i) {
            const CPFLSignalAccess* pSignal = SignalAccess(signals[i]);
            containers.Add(pSignal != nullptr ? FindContainer(pSession, pSignal->GetCDType()) : nullptr);
        }
    }
}

// --- Sessions ---------------------------------------------------------------------

void CMOPFL::AddMonitorSession(int nSampleRate, double dtStart, LPCTSTR lpszName)
{
    CString strName = lpszName != nullptr ? lpszName : "";
    CMorvexObjArray sessionsLists;
    CollectDescendants(this, kSessionsListsFirst, 0, sessionsLists);
    for (INT_PTR l = 0; l < sessionsLists.GetSize(); ++l) {
        CMorvexObj* pSessions = sessionsLists[l];
        // Starting at -1 gives the first session of an empty list the id 0.
        int nMaxId = -1;
        CMorvexObjArray sessions;
        CollectChildren(pSessions, kSessionsFirst, kSessionsRange, sessions);
        for (INT_PTR s = 0; s < sessions.GetSize(); ++s) {
            if (const auto* pSession = dynamic_cast<const CMOSession*>(sessions[s]))
                nMaxId = std::max(nMaxId, pSession->m_nID);
        }
        const int nId = nMaxId + 1;
        // Named once, from the first list, so every person's session has the same name.
        if (strName.IsEmpty())
            strName.Format("Session %d", nId + 1);

        CMorvexObj* pNew = CreateObjectByTypeId(kLiveSessionTypeId, strName);
        if (pNew == nullptr)
            continue;
        // The sessions list's number is its person's position in the file.
        const CMOPFL_Person* pPerson = CMOPFL_Person::FromNode(pSessions);
        const int nGroup = pPerson != nullptr ? pPerson->GetGroup() : -1;
        // Each new node is inserted before its Init is called, so Init can already reach the
        // parents above it.
        pSessions->InsertChild(pNew, -1, TRUE);
        CMOII_PFL_Session sessionInfo(nGroup, nId);
        pNew->Init(&sessionInfo);

        // Stays null when either the intervals node or the interval can't be created; the cast
        // further down then yields null and the interval setup is skipped.
        CMorvexObj* pInterval = nullptr;
        if (CMorvexObj* pIntervals = CreateObjectByTypeId(kIntervalsTypeId, "Intervals")) {
            pNew->InsertChild(pIntervals, -1, TRUE);
            CMOII_PFL_Intervals intervalsInfo(nGroup);
            pIntervals->Init(&intervalsInfo);
            if ((pInterval = CreateObjectByTypeId(kIntervalTypeId, "Signal")) != nullptr) {
                pIntervals->InsertChild(pInterval, -1, TRUE);
                CMOII_PFL_Interval intervalInfo(0, 0);
                pInterval->Init(&intervalInfo);
            }
        }

        if (auto* pAccess = dynamic_cast<CPFLSessionAccess*>(pNew))
            pAccess->SetSampleRate(std::min(nSampleRate, kBaseSampleRate));
        if (auto* pSession = dynamic_cast<CMOSession*>(pNew)) {
            // A start of 0.0 stands for the current time.
            pSession->m_StartDate = dtStart == 0.0 ? COleDateTime::GetCurrentTime() : COleDateTime(dtStart);
            pSession->m_StartDate.SetStatus(COleDateTime::valid);
        }
        if (auto* pAccess = dynamic_cast<CPFLIntervalAccess*>(pInterval)) {
            pAccess->SetSessionId(nId);
            pAccess->SetStartSample(0);
        }
    }
    // Sent once after the loop, so receivers see the sessions of all persons already in place.
    BroadcastUpdate(TRUE, -1, -1, UPD_SESSIONS_CHANGED, 0, 0, -1, -1);
}

// --- Analysis modules -------------------------------------------------------------

void CMOPFL::CollectAnalyseModules(CMorvexObjArray& lists) const
{
    lists.RemoveAll();
    CollectDescendants(this, kAnalyseModulesListTypeId, 0, lists);
}

// Takes the largest value count among modules that have been analysed. Without such a module the
// result is 0.
int CMOPFL::GetMaxStrokeCount() const
{
    CMorvexObjArray lists;
    CollectAnalyseModules(lists);
    int nMax = 0;
    for (INT_PTR l = 0; l < lists.GetSize(); ++l) {
        CMorvexObjArray modules;
        CollectDescendants(lists[l], kAnalyseModulesFirst, kAnalyseModulesRange, modules);
        for (INT_PTR m = 0; m < modules.GetSize(); ++m) {
            const auto* pModule = dynamic_cast<const CPFLAnalyseModuleAccess*>(modules[m]);
            if (pModule != nullptr && pModule->IsAnalysed())
                nMax = std::max(nMax, pModule->GetValuesCount());
        }
    }
    return nMax;
}

// --- Texts ------------------------------------------------------------------------

CString CMOPFL::BuildTitle(ULONGLONG nWindowType) const
{
    CString strTitle = nWindowType == WNDTYPE_PFL_MONITOR ? "Monitor - " : "";
    const CString strDevice =
        g_pMPA_SubDevicesSet != nullptr ? g_pMPA_SubDevicesSet->GetSubDeviceName(m_strSubDeviceType) : CString();
    strTitle.AppendFormat("Device: %s; ", strDevice.GetString());
    CMorvexObjArray persons;
    CollectChildren(this, kPersonsFirst, kPersonsRange, persons);
    for (INT_PTR i = 0; i < persons.GetSize(); ++i) {
        const auto* pPerson = dynamic_cast<const CMOPerson*>(persons[i]);
        if (pPerson == nullptr)
            continue;
        // A single person is shown by name alone; with several, each name gets a prefix such as
        // "Person2: ". The number is the position in the list, so a skipped node leaves a gap.
        if (persons.GetSize() == 1)
            strTitle.AppendFormat("%s %s ", pPerson->m_strLastName.GetString(), pPerson->m_strFirstName.GetString());
        else
            strTitle.AppendFormat("Person%d: %s %s ", static_cast<int>(i + 1), pPerson->m_strLastName.GetString(),
                                  pPerson->m_strFirstName.GetString());
    }
    return strTitle;
}
