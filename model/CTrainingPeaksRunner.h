#pragma once
// Where the dialogs reach the upload (1) or PWX export (2) of personal
// files to the web service. The dialog that does it installs itself; with
// none installed nothing is sent and the files stay as they are.

#include "platform/base/CString.h"

#include <vector>

class CWnd;

class CTrainingPeaksRunner {
public:
    virtual ~CTrainingPeaksRunner() = default;
    virtual void Run(int nMode, const std::vector<CString>& files, CWnd* pParent) = 0;

    static CTrainingPeaksRunner* Get() { return Instance(); }
    // The previous one.
    static CTrainingPeaksRunner* Set(CTrainingPeaksRunner* pRunner)
    {
        CTrainingPeaksRunner* pPrevious = Instance();
        Instance() = pRunner;
        return pPrevious;
    }

private:
    static CTrainingPeaksRunner*& Instance()
    {
        static CTrainingPeaksRunner* pRunner = nullptr;
        return pRunner;
    }
};
