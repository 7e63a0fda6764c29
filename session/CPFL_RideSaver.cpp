/*
 * Runs a ride save on a worker thread. Start moves the captured saves into the worker, which
 * passes the optional gate, writes them one after another and leaves its outcome in two atomics;
 * IsRunning polls one, and Wait joins before it reads the other.
 */
#include "session/CPFL_RideSaver.h"

#include "platform/base/CException.h"
#include "platform/dao/CDaoCapturedSave.h"

#include <mutex>

namespace {

std::mutex g_gateLock;
std::function<void()> g_fnGate;

// Copies the gate under the lock but calls it outside, so a gate that blocks does not hold up
// SetWorkerGate.
void PassGate()
{
    std::function<void()> fnGate;
    {
        const std::lock_guard<std::mutex> lock(g_gateLock);
        fnGate = g_fnGate;
    }
    if (fnGate)
        fnGate();
}

} // namespace

CPFL_RideSaver::~CPFL_RideSaver()
{
    Wait();
}

void CPFL_RideSaver::SetWorkerGate(std::function<void()> fnGate)
{
    const std::lock_guard<std::mutex> lock(g_gateLock);
    g_fnGate = std::move(fnGate);
}

void CPFL_RideSaver::Start(std::vector<std::unique_ptr<CDaoCapturedSave>> saves)
{
    // Assigning to a std::thread that is still joinable ends the program, so the previous worker
    // is joined first.
    Wait();
    m_bFailed = false;
    m_bRunning = true;
    m_worker = std::thread([this, saves = std::move(saves)] {
        PassGate();
        bool bFailed = false;
        // Each rider's file stands alone, as in the save on the GUI thread.
        for (const auto& pSave : saves) {
            // An exception leaving the thread function would end the program; one caught here
            // marks the whole run as failed, and the next save is still written.
            try {
                pSave->WriteToFile();
            } catch (CException* e) {
                e->Delete();
                bFailed = true;
            } catch (...) {
                bFailed = true;
            }
        }
        m_bFailed = bFailed;
        m_bRunning = false;
    });
}

BOOL CPFL_RideSaver::IsRunning() const
{
    return m_bRunning ? TRUE : FALSE;
}

BOOL CPFL_RideSaver::Wait()
{
    if (m_worker.joinable())
        m_worker.join();
    return m_bFailed ? FALSE : TRUE;
}
