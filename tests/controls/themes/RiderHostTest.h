#pragma once
// The dashboard host on the headless display with the personal-file
// databases beside it: riders of real personal files made from the
// template, opened as stored files below one recall list. The controls go
// before the files they show.

#include "model/CMOID.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_Recall.h"
#include "tests/session/PFLTestNodes.h"
#include "tests/support/ControlHostTest.h"

#include <memory>

class RiderHostTest : public testsupport::ControlHostTest {
protected:
    // The databases, with the boxes they showed.
    class Databases : public PFLDatabaseTest {
    public:
        void Open() { SetUp(); }
        void Close() { TearDown(); }
        void TestBody() override {}
        using PFLDatabaseTest::MakePersonalFile;
        using PFLDatabaseTest::OpenStoredFile;
        CRecordingUiServices& Ui() { return m_ui; }
    };

    void SetUp() override
    {
        ControlHostTest::SetUp();
        if (HasFatalFailure())
            return;
        files_.Open();
        recall_ = std::make_unique<CMOPFL_RecallFiles>();
    }
    void TearDown() override
    {
        if (host_)
            host_->RemoveAll();
        recall_.reset();
        files_.Close();
        ControlHostTest::TearDown();
    }

    // The rider of a new model-A file of that name below the list; null
    // when the file could not be made or opened.
    CMOPFL_Person* OpenRider(const char* pszFile, const char* pszLast, const char* pszFirst)
    {
        const CString path = files_.MakePersonalFile(pszFile, "SDE_ZENTROVA", pszLast, pszFirst, 1);
        CMOPFL_Recall* pFile = Databases::OpenStoredFile(*recall_, path);
        if (pFile == nullptr)
            return nullptr;
        const CMOID persons(3460, 9);
        return dynamic_cast<CMOPFL_Person*>(pFile->FindDescendant(&persons));
    }

    Databases files_;
    std::unique_ptr<CMOPFL_RecallFiles> recall_;
};
