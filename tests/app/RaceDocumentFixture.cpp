#include "tests/app/RaceDocumentFixture.h"

#include "db/CMOTable.h"
#include "db/generated/PersonalsSets.h"
#include "platform/afx/CCmdTarget.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/user/Timers.h"
#include "tests/support/DaoQueryRows.h"
#include "views/CChildFrameHost.h"

#include <chrono>

IMPLEMENT_DYNCREATE(CRaceHeardMonitorFrame, CRFL_CldFrm_Monitor)
IMPLEMENT_DYNCREATE(CRaceHeardRecallFrame, CRFL_CldFrm_Recall)

// ---- Hearing ---------------------------------------------------------------------

void CRaceHeardMonitorFrame::CollectPageViews(std::vector<CBroadcastReceiver*>& views)
{
    CRFL_CldFrm_Monitor::CollectPageViews(views);
    // Appended after the base has filled the list, so the real pages stay in it. The pointer is to
    // a member of this frame and is good only as long as the frame.
    views.push_back(&hearing);
}

void CRaceHeardRecallFrame::CollectPageViews(std::vector<CBroadcastReceiver*>& views)
{
    CRFL_CldFrm_Recall::CollectPageViews(views);
    views.push_back(&hearing);
}

void CRaceHearing::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR, INT_PTR, INT_PTR, INT_PTR)
{
    if (nCode < 10000)
        return;
    auto* pDocument = dynamic_cast<CRFL_Document*>(m_frame.GetAttachedDocument());
    // A code that arrives without a document, view or file is still recorded, with state 0.
    CRFL_View* pView = pDocument != nullptr ? pDocument->GetRaceView() : nullptr;
    const CMORFL* pFile = pView != nullptr ? pView->GetRaceFile() : nullptr;
    heard.push_back({nCode, nValue1, pFile != nullptr ? pFile->GetRaceState() : 0});
}

std::vector<int> CRaceHearing::Codes(int nCode) const
{
    std::vector<int> codes;
    // 0 means no filter. Codes(n) repeats n once per hearing, so its size is a count.
    for (const HeardRaceCode& h : heard)
        if (nCode == 0 || h.code == nCode)
            codes.push_back(h.code);
    return codes;
}

std::vector<INT_PTR> CRaceHearing::ValuesOf(int nCode) const
{
    std::vector<INT_PTR> values;
    for (const HeardRaceCode& h : heard)
        if (h.code == nCode)
            values.push_back(h.value);
    return values;
}

// ---- CSteppedRaceClock ---------------------------------------------------------

BOOL CSteppedRaceClock::Wait(DWORD dwMilliseconds)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // A wake holds until Rearm: later waits return FALSE at once and are not recorded.
    if (m_bWoken)
        return FALSE;
    m_waits.push_back(dwMilliseconds);
    m_bWaiting = true;
    m_condition.notify_all();
    m_condition.wait(lock, [this] { return m_bReleased || m_bWoken; });
    m_bWaiting = false;
    const bool bReleased = m_bReleased;
    // One release passes one wait; left set, it would let the next one through unstepped.
    m_bReleased = false;
    m_condition.notify_all();
    return bReleased && !m_bWoken ? TRUE : FALSE;
}

void CSteppedRaceClock::Wake()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bWoken = true;
    m_condition.notify_all();
}

void CSteppedRaceClock::Rearm()
{
    // m_waits is kept, so Waits() also covers the runs before a rearm.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bWoken = false;
    m_bEnded = false;
}

void CSteppedRaceClock::OnThreadEnd()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bEnded = true;
    m_condition.notify_all();
}

bool CSteppedRaceClock::AwaitThread(std::unique_lock<std::mutex>& lock, size_t nWaitsBefore)
{
    // Just after a release the old wait still shows as waiting. The m_bReleased test and the count
    // rule it out: with 3 waits before, only a fourth makes this ready.
    auto ready = [&] { return m_bEnded || (m_bWaiting && !m_bReleased && m_waits.size() > nWaitsBefore); };
    // The thread's device sends may need the GUI thread: it goes on
    // pumping while it waits.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!ready()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // The thread needs this mutex to enter or leave Wait, so it must not be held while
        // messages are pumped.
        lock.unlock();
        user::PumpMessagesUntilIdle();
        lock.lock();
        m_condition.wait_for(lock, std::chrono::milliseconds(1), ready);
    }
    return true;
}

DWORD CSteppedRaceClock::Step()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!AwaitThread(lock, 0) || m_bEnded || !m_bWaiting)
        return 0;
    const DWORD dwPending = m_waits.back();
    const size_t nWaits = m_waits.size();
    LARGE_INTEGER frequency{};
    ::QueryPerformanceFrequency(&frequency);
    // Moved before the release, so the thread already reads the later time when its wait returns.
    // At a frequency of 10,000,000, a 20 ms wait adds 20 * 10,000,000 / 1000 = 200,000 counts.
    timing::AdvancePerformanceCounter(static_cast<LONGLONG>(dwPending) * frequency.QuadPart / 1000);
    m_bReleased = true;
    m_condition.notify_all();
    // The outcome is not checked: if the thread ends here, this step still returns its time and
    // the next one returns 0.
    AwaitThread(lock, nWaits);
    return dwPending;
}

BOOL CSteppedRaceClock::RunFor(DWORD dwMilliseconds)
{
    DWORD dwPassed = 0;
    // Whole waits are passed, so the total can overshoot: with waits of 40 ms, RunFor(100) passes
    // 120.
    while (dwPassed < dwMilliseconds) {
        const DWORD dwStep = Step();
        user::PumpMessagesUntilIdle();
        if (dwStep == 0)
            return FALSE;
        dwPassed += dwStep;
    }
    return TRUE;
}

std::vector<DWORD> CSteppedRaceClock::Waits() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_waits;
}

BOOL CSteppedRaceClock::HasEnded() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bEnded;
}

// ---- RaceDocumentTest -------------------------------------------------------------

void RaceDocumentTest::BeforeStart()
{
    m_app->standIns = [](LPCSTR lpszClassName) -> CRuntimeClass* {
        const CString strName(lpszClassName);
        if (strName == "CRFL_CldFrm_Monitor")
            return RUNTIME_CLASS(CRaceHeardMonitorFrame);
        if (strName == "CRFL_CldFrm_Recall")
            return RUNTIME_CLASS(CRaceHeardRecallFrame);
        return nullptr;
    };
    // Both clocks stand still from here on. Advance moves only the message clock, Step only the
    // performance counter.
    user::SetManualMessageClock(true);
    timing::SetManualPerformanceCounter(true);
}

void RaceDocumentTest::TearDown()
{
    // The base teardown runs first, while both clocks are still manual.
    PersonFileAppTest::TearDown();
    timing::SetManualPerformanceCounter(false);
    user::SetManualMessageClock(false);
}

CString RaceDocumentTest::MakeRace(const COleDateTime& date, double dDistance, int nRacers,
                                   const char* pszSubDeviceType)
{
    CNewRace race;
    race.date = date;
    race.strSubDeviceType = pszSubDeviceType;
    race.dDistance = dDistance;
    static const char* const names[] = {"Anna", "Bea", "Cid", "Dora"};
    // There are four names, so a larger nRacers still gives four racers. The first is Anna Berg on
    // device 22000001, the fourth Dora Berg on 22000004.
    for (int i = 0; i < nRacers && i < 4; ++i) {
        CString strDevice;
        strDevice.Format("2200000%d", i + 1);
        race.racers.push_back({i + 1, "Berg", names[i], static_cast<short>(i + 1), strDevice, 255});
    }
    return CreateNewRaceFile(race);
}

void RaceDocumentTest::RunAndSave(const CString& strPath, const char* pszName)
{
    CMORFL_MonitorFiles list;
    list.Init();
    list.GetOpenFiles().AddFile(strPath, "", "", "");
    list.OpenFile(nullptr, FALSE);
    // A failed assertion leaves only this function; the calling test goes on.
    ASSERT_NE(list.GetRaceFile(), nullptr);
    if (pszName != nullptr) {
        const CString strName(pszName);
        list.GetRaceFile()->SetValueById(RFLVALUE_NAME, &strName, TRUE);
    }
    list.GetRaceFile()->Save();
}

CRFL_Document* RaceDocumentTest::OpenRace(int nTemplate, const CString& strPath)
{
    COpenFileHelper files;
    {
        // The inner scope destroys this database object before the document opens the same file.
        CDB_RFL file(strPath, FALSE);
        file.CollectFiles(files, FALSE, nullptr, nullptr);
    }
    if (files.GetCount() == 0)
        return nullptr;
    auto* pDocument = dynamic_cast<CRFL_Document*>(m_app->OpenFileDocument(nTemplate, &files));
    // As the shell's race commands show a new race.
    if (CRFL_CldFrm* pFrame = FrameOf(pDocument))
        pFrame->SwitchView(128, TRUE, TRUE);
    Pump();
    return pDocument;
}

CRFL_CldFrm* RaceDocumentTest::FrameOf(CDocument* pDocument)
{
    CRFL_View* pView = ViewOf(pDocument);
    return pView != nullptr ? dynamic_cast<CRFL_CldFrm*>(pView->GetParentFrame()) : nullptr;
}

CRaceHearing* RaceDocumentTest::HearingOf(CWnd* pFrame)
{
    if (auto* pMonitor = dynamic_cast<CRaceHeardMonitorFrame*>(pFrame))
        return &pMonitor->hearing;
    if (auto* pRecall = dynamic_cast<CRaceHeardRecallFrame*>(pFrame))
        return &pRecall->hearing;
    return nullptr;
}

CRaceHearing* RaceDocumentTest::HearingOf(CDocument* pDocument)
{
    return HearingOf(FrameOf(pDocument));
}

CRFL_View* RaceDocumentTest::ViewOf(CDocument* pDocument)
{
    auto* pRace = dynamic_cast<CRFL_Document*>(pDocument);
    return pRace != nullptr ? pRace->GetRaceView() : nullptr;
}

std::vector<CMORFL_Person*> RaceDocumentTest::Racers(CRFL_Document* pDocument)
{
    std::vector<CMORFL_Person*> racers;
    // The document must have its race file open; neither pointer is checked.
    CMORFL* pFile = pDocument->GetRaceFile();
    for (int i = 0; i < pFile->GetChildCount(); ++i)
        if (auto* p = dynamic_cast<CMORFL_Person*>(pFile->ChildAt(i)))
            racers.push_back(p);
    return racers;
}

CSteppedRaceClock* RaceDocumentTest::StepClock(CRFL_View* pView)
{
    auto pClock = std::make_unique<CSteppedRaceClock>();
    CSteppedRaceClock* pResult = pClock.get();
    // The page owns the clock from here; the returned pointer is valid only while the page keeps
    // it.
    pView->SetRaceClock(std::move(pClock));
    return pResult;
}

std::vector<CString> RaceDocumentTest::IndexedRaceFiles()
{
    std::vector<CString> names;
    // Without the index database the result is empty, just as for an index with no rows.
    if (g_pMPE_RFLsSet == nullptr || g_pMPE_RFLsSet->m_pDatabase == nullptr)
        return names;
    for (const std::string& row : DaoQueryRows(*g_pMPE_RFLsSet->m_pDatabase, "SELECT FileName FROM [RFLs]"))
        names.push_back(CString(row.c_str()));
    return names;
}

void RaceDocumentTest::Advance(DWORD dwMilliseconds)
{
    user::AdvanceMessageClock(dwMilliseconds);
    user::PumpMessagesUntilIdle();
}

namespace {

class CProbeCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn) override
    {
        CCmdUI::Enable(bOn);
        enabled = bOn;
    }
    void SetCheck(int) override {}
    // Stays -1 until Enable is called, which tells "never set" from FALSE.
    BOOL enabled = -1;
};

} // namespace

BOOL RaceDocumentTest::IsEnabled(CWnd* pView, UINT nId)
{
    CProbeCmdUI ui;
    ui.m_nID = nId;
    ui.DoUpdate(pView, TRUE);
    return ui.enabled;
}
