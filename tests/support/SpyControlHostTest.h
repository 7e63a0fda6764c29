#pragma once
// ControlHostTest with the program's PreTranslateMessage walk and a host
// that logs the control messages reaching it (CSpyHostWnd).

#include "tests/support/CSpyHostWnd.h"
#include "tests/support/ControlHostTest.h"
#include "tests/support/PreTranslateWalk.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace testsupport {

class SpyControlHostTest : public ControlHostTest {
protected:
    void SetUp() override
    {
        ControlHostTest::SetUp();
        if (HasFatalFailure())
            return;
        walk_.emplace();
        UseHost(kHostRect);
    }
    void TearDown() override
    {
        walk_.reset();
        ControlHostTest::TearDown();
    }

    // A new spy host of that client rectangle (screen coordinates) in
    // place of the current one.
    void UseHost(const RECT& rect)
    {
        host_.reset();
        auto spy = std::make_unique<CSpyHostWnd>();
        ASSERT_TRUE(spy->CreateHost(nullptr, rect));
        spy_ = spy.get();
        host_ = std::move(spy);
        Pump();
    }

    CSpyHostWnd* spy_ = nullptr;

private:
    std::optional<ScopedPreTranslateWalk> walk_;
};

}  // namespace testsupport
