#pragma once
// The GUI side of device messages. The transport threads call the requests
// from wherever they parse; each request copies what it needs into a heap
// payload and posts it to a hidden window of the GUI thread, so a worker
// never waits on the GUI. The window's handler does the work there and
// frees the payload.
//
// Persons named by a request may be gone by the time the GUI thread gets to
// it. Only persons with a live communication wrapper (CPersonComHelper)
// receive device messages, and the wrapper dies inside the person's
// destructor, so the wrapper registers its person here for its own life. A
// request keeps the registration's generation, not just the pointer: a new
// person at the address of a deleted one has a new generation, and the old
// request does nothing. A lookup in the object tree could not tell the two
// apart.

#include "device/DeviceGuiRequests.h"
#include "platform/user/UserTypes.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <set>
#include <utility>

class CDeviceGuiDispatcher : public CDeviceGuiRequests {
public:
    // The posted message; lParam is the payload.
    static constexpr UINT WM_DEVICE_GUI_REQUEST = WM_APP + 0x0E21;
    // The special field that takes the crank length.
    static constexpr int CrankRadiusField = 1010;

    // Made on the GUI thread: the hidden window belongs to the creating
    // thread, and that thread's message loop runs the handlers.
    CDeviceGuiDispatcher();
    // Frees the payloads still in the queue. Uninstall only after every
    // communication object closed, so no worker is inside a request, and
    // not from inside a handler.
    ~CDeviceGuiDispatcher() override;
    CDeviceGuiDispatcher(const CDeviceGuiDispatcher&) = delete;
    CDeviceGuiDispatcher& operator=(const CDeviceGuiDispatcher&) = delete;

    void ShowDeviceMessage(UINT nStringId, std::atomic<int>* pBoxOpen) override;
    void BroadcastDeviceUpdate(int nCode, CMorvexObj* pPerson) override;
    void CrankLengthReceived(CMorvexObj* pPerson, double dCrankLength) override;
    void StrokeValuesReceived(CMorvexObj* pPerson, const CStrokeValues& values, const WORD* pWords,
                              int nWordCount) override;
    void ForgetBoxFlag(std::atomic<int>* pBoxOpen) override;

    HWND GetSafeHwnd() const { return m_hWnd; }

    // The application shell's start-up and shut-down: Install makes the
    // dispatcher on the calling (GUI) thread and installs it as the
    // receiver, or answers the one installed; Uninstall removes and
    // deletes it.
    static CDeviceGuiDispatcher* Install();
    static void Uninstall();

    // Counted, so a person whose wrapper is replaced stays registered while
    // the new one exists. Any thread.
    static void RegisterPerson(CMorvexObj* pPerson);
    static void UnregisterPerson(CMorvexObj* pPerson);

    // The payloads' handlers run on the GUI thread and use these two.
    // Clears the flag unless its object closed since the box was asked for.
    void ClearBoxFlag(std::atomic<int>* pBoxOpen, std::uint64_t nToken);
    // 0 for a person without a registration.
    static std::uint64_t PersonGeneration(CMorvexObj* pPerson);

    class CRequest;

private:
    static LRESULT WindowProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam);
    // False when the post failed; the payload is freed then.
    bool Post(CRequest* pRequest);
    void Handle(CRequest* pRequest);

    HWND m_hWnd = nullptr;
    std::mutex m_mutex;
    // Payloads posted and not yet handled.
    std::set<CRequest*> m_pending;
    // The box flags that may still be cleared, each with the token of its request.
    std::set<std::pair<std::atomic<int>*, std::uint64_t>> m_boxFlags;
    std::uint64_t m_nNextToken = 1;
};
