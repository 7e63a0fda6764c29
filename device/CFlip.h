#pragma once
// The model-A firmware upload: binds the programming library, checks the
// HEX file, and runs the fixed programming sequence, reporting every step
// to a log window with WM_COMM_PROGRESS_STEP (sent, wParam the text,
// lParam 1 for a step's caption and 0 for its outcome). Runs in the
// programming dialog's worker thread.

#include "platform/base/WinTypes.h"

class CWnd;

class CFlip {
public:
    CFlip() = default;
    virtual ~CFlip() = default;
    CFlip(const CFlip&) = delete;
    CFlip& operator=(const CFlip&) = delete;

    void SetLogWindow(CWnd* pWnd) { m_pLogWindow = pWnd; }
    // Binds the library's entry points; 1 when bound. The library is
    // linked, so there is no file that could be missing.
    BOOL LoadFlipLibrary();
    // 1 when the device was programmed and started. The HEX file is read
    // and checked whole before the port is opened: a bad file leaves the
    // bike as it was. lpszUnused is not used.
    BOOL Upload(LPCTSTR lpszPort, LPCTSTR lpszHexFile, LPCTSTR lpszUnused);

    BOOL IsLibraryLoaded() const { return m_bLibraryLoaded; }

private:
    void Log(LPCTSTR lpszText, LPARAM lKind) const;

    BOOL m_bLibraryLoaded = FALSE;
    CWnd* m_pLogWindow = nullptr;
};
