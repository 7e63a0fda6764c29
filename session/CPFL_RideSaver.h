#pragma once
// The writer of a running ride's saves: what a save writes is taken on the
// GUI thread (CDaoDatabase's capture), and a worker of its own does the
// SQL, the encryption and the disk, one transaction per rider's file, while
// the ride goes on. Only one save runs at a time; the worker reads nothing
// but what it was handed.

#include "platform/base/WinTypes.h"

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class CDaoCapturedSave;

class CPFL_RideSaver {
public:
    CPFL_RideSaver() = default;
    // Waits for a save that still runs.
    ~CPFL_RideSaver();
    CPFL_RideSaver(const CPFL_RideSaver&) = delete;
    CPFL_RideSaver& operator=(const CPFL_RideSaver&) = delete;

    // Hands the saves to a new worker; the caller has waited for the last.
    void Start(std::vector<std::unique_ptr<CDaoCapturedSave>> saves);
    // TRUE while a worker writes.
    BOOL IsRunning() const;
    // Waits for the worker; TRUE when every file took its save (or none ran).
    BOOL Wait();

    // Called on each worker before it writes; tests hold it there.
    static void SetWorkerGate(std::function<void()> fnGate);

private:
    std::thread m_worker;
    std::atomic<bool> m_bRunning{false};
    std::atomic<bool> m_bFailed{false};
};
