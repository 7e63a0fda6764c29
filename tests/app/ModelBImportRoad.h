#pragma once
// The drivers of the model-B import roads through the real main frame: a
// script run on the dialog of a type once it is active, pictures of the
// screen, and the bike's files as the medium holds them.

#include "controls/windows/CUPDialog.h"
#include "platform/afx/CWnd.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "tools/bikesim/ZseFile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace modelbroad {

namespace fs = std::filesystem;
inline constexpr UINT WM_RUN_WHEN_ACTIVE = WM_APP + 47;

// Hands one waiting message that is no driver's look to the loop's
// processing (two drivers' looks would hand each other on without end).
inline void HandOnOtherWork()
{
    MSG msg;
    const BOOL bWork = ::PeekMessage(&msg, nullptr, 0, WM_RUN_WHEN_ACTIVE - 1, PM_REMOVE) ||
                       ::PeekMessage(&msg, nullptr, WM_RUN_WHEN_ACTIVE + 1, 0xFFFFFFFF, PM_REMOVE);
    if (bWork && msg.message == WM_QUIT)
        ::PostQuitMessage(static_cast<int>(msg.wParam));
    else if (bWork)
        user::ProcessMessage(&msg);
}

// Runs a script on the first active dialog of the type, from inside the
// loops the command runs; the script decides itself how the dialog ends.
// Its looks are posted, and posted messages come before input, paints and
// timers: a look that finds other work waiting hands one message of it to
// the loop's processing first, so that the keys and the timers that bring
// the dialog up are not kept waiting behind the looks.
template <class TDialog>
class CWhenActive : public CWnd {
public:
    // ready: the dialog is ready for the script (by default once it is up).
    void Arm(std::function<void(TDialog&)> fn, std::function<bool(TDialog&)> ready = nullptr)
    {
        m_script = std::move(fn);
        m_ready = std::move(ready);
        m_looks = 0;
        PostMessage(WM_RUN_WHEN_ACTIVE);
    }
    int runs = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_RUN_WHEN_ACTIVE)
            return CWnd::WindowProc(message, wParam, lParam);
        if (!m_script)
            return 0;
        auto* pDialog = dynamic_cast<TDialog*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
        if (pDialog == nullptr || (m_ready && !m_ready(*pDialog))) {
            // The test checks runs: a dialog that never came up fails there.
            if (++m_looks >= 1000000)
                return 0;
            PostMessage(WM_RUN_WHEN_ACTIVE);
            HandOnOtherWork();
            return 0;
        }
        auto run = std::move(m_script);
        m_script = nullptr;
        ++runs;
        run(*pDialog);
        return 0;
    }

private:
    std::function<void(TDialog&)> m_script;
    std::function<bool(TDialog&)> m_ready;
    int m_looks = 0;
};

// Steps the message clock while a progress window's worker runs (they
// wait on it), from a thread of its own: the GUI thread stays in the
// loops the command runs, and the clock is safe to step from anywhere.
class CProgressClockStepper {
public:
    ~CProgressClockStepper() { Stop(); }
    void Start(DWORD nStep)
    {
        Stop();
        m_bOn = true;
        m_thread = std::thread([this, nStep] {
            while (m_bOn) {
                if (CUPDialog::RunningCount() > 0) {
                    user::AdvanceMessageClock(nStep);
                    ++steps;
                }
                // A pause for the worker to look in between.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }
    void Stop()
    {
        m_bOn = false;
        if (m_thread.joinable())
            m_thread.join();
    }
    std::atomic<int> steps{0};

private:
    std::atomic<bool> m_bOn{false};
    std::thread m_thread;
};

inline void Shot(CWnd& window, const std::string& name)
{
    window.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(GetHeadlessDisplay()->ScreenshotScreen((::testing::TempDir() + name).c_str()));
}

inline void Write(const fs::path& path, const std::vector<std::uint8_t>& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> SessionFile(int nDay)
{
    bikesim::ZseFileDescription file;
    file.recorded = {2024, 3, nDay, 9, 5, 4};
    bikesim::ZseSessionDescription session;
    session.fDuration = 3.0f;
    session.start = file.recorded;
    for (int k = 0; k < 300; ++k)
        session.samples.push_back(bikesim::MakeZseSample(40 + (k % 50) * 6, k % 50 == 10, k % 50 == 35, 0));
    file.sessions.push_back(session);
    return bikesim::MakeZseFile(file);
}

}  // namespace modelbroad
