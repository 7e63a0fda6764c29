#pragma once
// A control host (plain or spy) beside the personal-file databases, with
// the rider of a new model-A file made from the template: the modules the
// providers feed the controls from.

#include "config/dashboards/CMOMVX_ControlThemes.h"
#include "model/CMORuntimeClasses.h"
#include "model/MorvexGlobals.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_Recall.h"
#include "tests/session/PFLTestNodes.h"

#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

template <class Host>
class RiderFileHostTest : public Host {
protected:
    explicit RiderFileHostTest(const char* pszFile) : file_(pszFile) {}

    void SetUp() override
    {
        Host::SetUp();
        if (this->HasFatalFailure())
            return;
        files_.Open();
        if (this->HasFatalFailure())
            return;
        recall_ = std::make_unique<CMOPFL_RecallFiles>();
        person_ = files_.OpenStoredRider(*recall_, file_, "Novak", "Anna");
        ASSERT_NE(person_, nullptr);
    }
    void TearDown() override
    {
        // The controls go before the modules bound to them.
        if (this->host_)
            this->host_->RemoveAll();
        themes_.reset();
        registry_.reset();
        recall_.reset();
        files_.Close();
        Host::TearDown();
    }

    // The configured themes of the dashboards, loaded when the program has
    // not loaded them, until the test ends.
    void EnsureControlThemes()
    {
        if (g_pMORuntimeClasses == nullptr)
            registry_ = std::make_unique<CMORuntimeClasses>();
        if (g_pMOMVX_ControlThemes == nullptr) {
            themes_.reset(CreateObjectByTypeId(CMOMVX_ControlThemes::TypeId));
            themes_->Init();
        }
    }

    PFLDatabases files_;
    std::unique_ptr<CMOPFL_RecallFiles> recall_;
    CMOPFL_Person* person_ = nullptr;

private:
    const char* file_;
    std::unique_ptr<CMORuntimeClasses> registry_;
    std::unique_ptr<CMorvexObj> themes_;
};

}  // namespace testsupport
