#include "device/CDeviceGuiDispatcher.h"

#include "model/BroadcastUpdate.h"
#include "model/MorvexHelpers.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/CWinApp.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"
#include "session/CMOAnalyseModule.h"
#include "session/CMOPerson.h"
#include "session/CMorvexPersonSpecialFields.h"
#include "session/CStrokeValues.h"
#include "session/activity/CMOAFL_AnalyseModules.h"
#include "session/activity/CMOAFL_Person.h"
#include "session/analysis/CMOAM.h"
#include "session/race/CMORFL_Person.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr LPCSTR kWindowClass = "MorvexDeviceGuiDispatcher";

// The persons device messages may name, with the generation of their
// registration and the number of wrappers that hold it.
struct PersonEntry {
    std::uint64_t nGeneration = 0;
    int nCount = 0;
};
std::mutex g_personsMutex;
std::map<CMorvexObj*, PersonEntry> g_persons;
std::uint64_t g_nNextGeneration = 1;

CDeviceGuiDispatcher* g_pInstalled = nullptr;

bool IsSamePerson(CMorvexObj* pPerson, std::uint64_t nGeneration)
{
    return nGeneration != 0 && CDeviceGuiDispatcher::PersonGeneration(pPerson) == nGeneration;
}

} // namespace

// --- Payloads -------------------------------------------------------------------

class CDeviceGuiDispatcher::CRequest {
public:
    virtual ~CRequest() = default;
    virtual void Run(CDeviceGuiDispatcher& dispatcher) = 0;
};

namespace {

class CBoxRequest : public CDeviceGuiDispatcher::CRequest {
public:
    CBoxRequest(UINT nStringId, std::atomic<int>* pBoxOpen, std::uint64_t nToken)
        : m_nStringId(nStringId), m_pBoxOpen(pBoxOpen), m_nToken(nToken)
    {
    }
    void Run(CDeviceGuiDispatcher& dispatcher) override
    {
        ShowInfoMessageById(static_cast<int>(m_nStringId), AfxGetMainWnd(), FALSE);
        if (m_pBoxOpen != nullptr)
            dispatcher.ClearBoxFlag(m_pBoxOpen, m_nToken);
    }

private:
    UINT m_nStringId;
    std::atomic<int>* m_pBoxOpen;
    std::uint64_t m_nToken;
};

class CBroadcastRequest : public CDeviceGuiDispatcher::CRequest {
public:
    CBroadcastRequest(int nCode, CMorvexObj* pPerson)
        : m_nCode(nCode), m_pPerson(pPerson), m_nGeneration(CDeviceGuiDispatcher::PersonGeneration(pPerson))
    {
    }
    void Run(CDeviceGuiDispatcher&) override
    {
        if (m_pPerson != nullptr && !IsSamePerson(m_pPerson, m_nGeneration))
            return;
        BroadcastUpdate(FALSE, -1, -1, m_nCode, 0, reinterpret_cast<INT_PTR>(m_pPerson));
    }

private:
    int m_nCode;
    CMorvexObj* m_pPerson;
    std::uint64_t m_nGeneration;
};

class CCrankLengthRequest : public CDeviceGuiDispatcher::CRequest {
public:
    CCrankLengthRequest(CMorvexObj* pPerson, double dCrankLength)
        : m_pPerson(pPerson), m_nGeneration(CDeviceGuiDispatcher::PersonGeneration(pPerson)),
          m_dCrankLength(dCrankLength)
    {
    }
    void Run(CDeviceGuiDispatcher&) override
    {
        if (!IsSamePerson(m_pPerson, m_nGeneration) || !m_pPerson->IsKindOf(RUNTIME_CLASS(CMOPerson)))
            return;
        auto* pPerson = static_cast<CMOPerson*>(m_pPerson);
        if (CMorvexPersonSpecialFields* pFields = pPerson->GetSpecialFields())
            pFields->SetValue(CDeviceGuiDispatcher::CrankRadiusField, &m_dCrankLength);
        // The modules that use the radius read it again.
        for (int i = 0; i < pPerson->GetChildCount(); ++i) {
            CMorvexObj* pChild = pPerson->ChildAt(i);
            if (pChild != nullptr && pChild->IsKindOf(RUNTIME_CLASS(CMOAnalyseModules)))
                pChild->Refresh(0, FALSE, FALSE);
        }
    }

private:
    CMorvexObj* m_pPerson;
    std::uint64_t m_nGeneration;
    double m_dCrankLength;
};

// The record outlives the worker's call only as a copy of its own model.
std::unique_ptr<CStrokeValues> CopyStrokeValues(const CStrokeValues& values)
{
    if (const auto* pA = dynamic_cast<const CStrokeValues_Zentrova*>(&values)) {
        auto pCopy = std::make_unique<CStrokeValues_Zentrova>();
        std::copy(std::begin(pA->m_dValues), std::end(pA->m_dValues), pCopy->m_dValues);
        return pCopy;
    }
    if (const auto* pB = dynamic_cast<const CStrokeValues_ZentrovaB*>(&values)) {
        auto pCopy = std::make_unique<CStrokeValues_ZentrovaB>();
        std::copy(std::begin(pB->m_dValues), std::end(pB->m_dValues), pCopy->m_dValues);
        return pCopy;
    }
    return std::make_unique<CStrokeValues>();
}

// The race floats of a race message, value i for the racer's module i:
// model A's septet floats at words 3 + 5i, model B's little-endian ones at
// byte 3 + 4i; as many as the racer has modules and the message holds.
std::vector<double> DecodeRaceValues(const std::vector<WORD>& words, bool bModelB, int nWanted)
{
    std::vector<double> values;
    const int nWords = static_cast<int>(words.size());
    const WORD* w = words.data();
    for (int i = 0; i < nWanted; ++i) {
        const int nFirst = bModelB ? 3 + 4 * i : 3 + 5 * i;
        if (nFirst + (bModelB ? 3 : 4) >= nWords)
            break;
        values.push_back(bModelB ? FloatFromBytes(w[nFirst], w[nFirst + 1], w[nFirst + 2], w[nFirst + 3])
                                 : FloatFromSeptets(w[nFirst], w[nFirst + 1], w[nFirst + 2], w[nFirst + 3],
                                                    w[nFirst + 4], TRUE));
    }
    return values;
}

// A stroke message of a monitored rider. A live racer takes the race
// floats of the message words while it is racing; an activity rider's
// modules take the record (each parameter appends its value), then the
// views hear 11013. Which one the person is is asked on the GUI thread,
// where persons are made and deleted.
class CStrokeValuesRequest : public CDeviceGuiDispatcher::CRequest {
public:
    CStrokeValuesRequest(CMorvexObj* pPerson, const CStrokeValues& values, const WORD* pWords, int nWordCount)
        : m_pPerson(pPerson), m_nGeneration(CDeviceGuiDispatcher::PersonGeneration(pPerson)),
          m_pValues(CopyStrokeValues(values)),
          m_words(pWords != nullptr && nWordCount > 0 ? std::vector<WORD>(pWords, pWords + nWordCount)
                                                      : std::vector<WORD>())
    {
    }
    void Run(CDeviceGuiDispatcher&) override
    {
        if (!IsSamePerson(m_pPerson, m_nGeneration))
            return;
        if (auto* pRacer = dynamic_cast<CMORFL_MoPerson*>(m_pPerson)) {
            if (!pRacer->IsRacing())
                return;
            if (pRacer->GetModuleCount() == 0)
                pRacer->CollectModules();
            const bool bModelB = dynamic_cast<const CStrokeValues_ZentrovaB*>(m_pValues.get()) != nullptr;
            const std::vector<double> raceValues = DecodeRaceValues(m_words, bModelB, pRacer->GetModuleCount());
            pRacer->TakeRaceValues(raceValues.data(), static_cast<int>(raceValues.size()));
            return;
        }
        auto* pRider = dynamic_cast<CMOAFL_MoPerson*>(m_pPerson);
        if (pRider == nullptr || pRider->GetModules() == nullptr)
            return;
        CArray<CMOAnalyseModule*, CMOAnalyseModule*> modules;
        pRider->GetModules()->CollectAnalyseModules(modules);
        for (INT_PTR i = 0; i < modules.GetSize(); ++i) {
            if (auto* pParameter = dynamic_cast<CMOAM*>(modules[i]->GetParameter()))
                pParameter->TakeStrokeRecord(m_pValues.get());
        }
        BroadcastUpdate(FALSE, -1, -1, UPD_ACTIVITY_VALUE, 0, reinterpret_cast<INT_PTR>(m_pPerson));
    }

private:
    CMorvexObj* m_pPerson;
    std::uint64_t m_nGeneration;
    std::unique_ptr<CStrokeValues> m_pValues;
    std::vector<WORD> m_words;
};

} // namespace

// --- The dispatcher -----------------------------------------------------------

CDeviceGuiDispatcher::CDeviceGuiDispatcher()
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = &CDeviceGuiDispatcher::WindowProc;
        wc.lpszClassName = kWindowClass;
        ::RegisterClass(&wc);
    });
    m_hWnd = ::CreateWindowEx(0, kWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (m_hWnd != nullptr)
        ::SetWindowLongPtr(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

CDeviceGuiDispatcher::~CDeviceGuiDispatcher()
{
    if (CDeviceGuiRequests::Get() == this)
        CDeviceGuiRequests::Set(nullptr);
    if (g_pInstalled == this)
        g_pInstalled = nullptr;
    if (m_hWnd != nullptr) {
        ::SetWindowLongPtr(m_hWnd, GWLP_USERDATA, 0);
        ::DestroyWindow(m_hWnd);
    }
    // The queued messages die with the window; their payloads go here.
    std::set<CRequest*> pending;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        pending.swap(m_pending);
    }
    for (CRequest* pRequest : pending)
        delete pRequest;
}

CDeviceGuiDispatcher* CDeviceGuiDispatcher::Install()
{
    if (g_pInstalled == nullptr) {
        g_pInstalled = new CDeviceGuiDispatcher;
        CDeviceGuiRequests::Set(g_pInstalled);
    }
    return g_pInstalled;
}

void CDeviceGuiDispatcher::Uninstall()
{
    delete g_pInstalled;
    g_pInstalled = nullptr;
}

void CDeviceGuiDispatcher::ShowDeviceMessage(UINT nStringId, std::atomic<int>* pBoxOpen)
{
    std::uint64_t nToken = 0;
    if (pBoxOpen != nullptr) {
        std::lock_guard<std::mutex> lock(m_mutex);
        nToken = m_nNextToken++;
        m_boxFlags.emplace(pBoxOpen, nToken);
    }
    // No box comes when the post fails, so the next message may try again.
    if (!Post(new CBoxRequest(nStringId, pBoxOpen, nToken)) && pBoxOpen != nullptr)
        ClearBoxFlag(pBoxOpen, nToken);
}

void CDeviceGuiDispatcher::BroadcastDeviceUpdate(int nCode, CMorvexObj* pPerson)
{
    Post(new CBroadcastRequest(nCode, pPerson));
}

void CDeviceGuiDispatcher::CrankLengthReceived(CMorvexObj* pPerson, double dCrankLength)
{
    if (pPerson != nullptr)
        Post(new CCrankLengthRequest(pPerson, dCrankLength));
}

void CDeviceGuiDispatcher::StrokeValuesReceived(CMorvexObj* pPerson, const CStrokeValues& values, const WORD* pWords,
                                                int nWordCount)
{
    if (pPerson != nullptr)
        Post(new CStrokeValuesRequest(pPerson, values, pWords, nWordCount));
}

void CDeviceGuiDispatcher::ForgetBoxFlag(std::atomic<int>* pBoxOpen)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_boxFlags.lower_bound({pBoxOpen, 0});
    while (it != m_boxFlags.end() && it->first == pBoxOpen)
        it = m_boxFlags.erase(it);
}

void CDeviceGuiDispatcher::ClearBoxFlag(std::atomic<int>* pBoxOpen, std::uint64_t nToken)
{
    // Under the lock: the closing object forgets the flag under it too, so
    // the object cannot go between the look-up and the store.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_boxFlags.erase({pBoxOpen, nToken}) != 0)
        pBoxOpen->store(0);
}

bool CDeviceGuiDispatcher::Post(CRequest* pRequest)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending.insert(pRequest);
    }
    if (m_hWnd != nullptr &&
        ::PostMessage(m_hWnd, WM_DEVICE_GUI_REQUEST, 0, reinterpret_cast<LPARAM>(pRequest)))
        return true;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending.erase(pRequest);
    }
    delete pRequest;
    return false;
}

void CDeviceGuiDispatcher::Handle(CRequest* pRequest)
{
    {
        // Only payloads of this dispatcher still waiting: a message left
        // from an earlier window of the same handle must not run.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_pending.erase(pRequest) == 0)
            return;
    }
    std::unique_ptr<CRequest> pOwned(pRequest);
    pOwned->Run(*this);
}

LRESULT CDeviceGuiDispatcher::WindowProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    if (nMessage == WM_DEVICE_GUI_REQUEST) {
        auto* pDispatcher = reinterpret_cast<CDeviceGuiDispatcher*>(::GetWindowLongPtr(hWnd, GWLP_USERDATA));
        if (pDispatcher != nullptr)
            pDispatcher->Handle(reinterpret_cast<CRequest*>(lParam));
        return 0;
    }
    return ::DefWindowProc(hWnd, nMessage, wParam, lParam);
}

// --- Persons ----------------------------------------------------------------------

void CDeviceGuiDispatcher::RegisterPerson(CMorvexObj* pPerson)
{
    if (pPerson == nullptr)
        return;
    std::lock_guard<std::mutex> lock(g_personsMutex);
    PersonEntry& entry = g_persons[pPerson];
    if (entry.nCount++ == 0)
        entry.nGeneration = g_nNextGeneration++;
}

void CDeviceGuiDispatcher::UnregisterPerson(CMorvexObj* pPerson)
{
    std::lock_guard<std::mutex> lock(g_personsMutex);
    auto it = g_persons.find(pPerson);
    if (it != g_persons.end() && --it->second.nCount <= 0)
        g_persons.erase(it);
}

std::uint64_t CDeviceGuiDispatcher::PersonGeneration(CMorvexObj* pPerson)
{
    std::lock_guard<std::mutex> lock(g_personsMutex);
    auto it = g_persons.find(pPerson);
    return it != g_persons.end() ? it->second.nGeneration : 0;
}
