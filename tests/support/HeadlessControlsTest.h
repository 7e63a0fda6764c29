#pragma once
// The fixture the control tests share: the headless display, fresh input
// state and the manual message clock for each test, and no window left at
// its end. RecordingParentTest adds a shown, active RecordingParent for the
// controls to live in.

#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/InputInjection.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "tests/support/RecordingParent.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace testsupport {

class HeadlessControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        display_ = GetHeadlessDisplay();
        ASSERT_NE(display_, nullptr);
        user::ResetInputState();
        user::SetManualMessageClock(true);
    }
    void TearDown() override
    {
        user::DestroyAllWindows();
        user::PumpMessagesUntilIdle();
        user::SetManualMessageClock(false);
        user::ResetInputState();
        if (!shotDirToRemove_.empty() && !HasFailure() && std::getenv("MORVEX_KEEP_SCREENSHOTS") == nullptr)
            std::filesystem::remove_all(shotDirToRemove_);
    }

    static void Pump() { user::PumpMessagesUntilIdle(); }

    // Moves the manual clock on, so that due timers fire.
    static void Advance(DWORD ms)
    {
        user::AdvanceMessageClock(ms);
        user::PumpMessagesUntilIdle();
    }

    // A key pressed with modifiers held around it.
    static void Key(int vk, std::vector<int> held = {})
    {
        for (int m : held)
            user::InjectKey(m, true);
        CHeadlessDisplay::PressKey(vk);
        for (auto it = held.rbegin(); it != held.rend(); ++it)
            user::InjectKey(*it, false);
        user::PumpMessagesUntilIdle();
    }

    static void Type(const char* utf8)
    {
        CHeadlessDisplay::TypeText(utf8);
        user::PumpMessagesUntilIdle();
    }

    static void Click(POINT screen)
    {
        CHeadlessDisplay::ClickAt(screen);
        user::PumpMessagesUntilIdle();
    }

    // A point in a window's client area, in screen coordinates.
    static POINT Screen(HWND hwnd, POINT client)
    {
        ClientToScreen(hwnd, &client);
        return client;
    }

    // Where a test writes its screenshot: a folder of its own under the
    // temp directory (the process id keeps parallel runs apart, since a
    // passing test removes its folder).
    static std::string ScreenshotPath(const std::string& folder, const char* file)
    {
        const auto dir = std::filesystem::temp_directory_path() /
                         (folder + "_" + std::to_string(::getpid()) + "_" +
                          std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        std::filesystem::create_directories(dir);
        return (dir / file).string();
    }

    // As ScreenshotPath, but the folder goes when the test passes
    // (MORVEX_KEEP_SCREENSHOTS keeps it for a look).
    std::string ScreenshotPathKeptOnFailure(const std::string& folder, const char* file)
    {
        const std::string path = ScreenshotPath(folder, file);
        shotDirToRemove_ = std::filesystem::path(path).parent_path().string();
        return path;
    }

    CHeadlessDisplay* display_ = nullptr;

private:
    std::string shotDirToRemove_;
};

class RecordingParentTest : public HeadlessControlsTest {
protected:
    void SetUp() override
    {
        HeadlessControlsTest::SetUp();
        if (HasFatalFailure())
            return;
        MakeParent();
    }
    void TearDown() override
    {
        // Hooks capture the test's locals: none may run once it returned.
        if (parent_)
            parent_->hook = nullptr;
        parent_.reset();
        HeadlessControlsTest::TearDown();
    }

    // A new shown, active parent in place of the one there is.
    RecordingParent& MakeParent(DWORD style = WS_POPUP | WS_VISIBLE, RECT rect = RECT{100, 100, 560, 440})
    {
        if (parent_)
            parent_->hook = nullptr;
        parent_.reset();
        parent_ = std::make_unique<RecordingParent>(rect, style);
        EXPECT_NE(parent_->hwnd, nullptr);
        SetActiveWindow(parent_->hwnd);
        user::PumpMessagesUntilIdle();
        return *parent_;
    }

    std::unique_ptr<RecordingParent> parent_;
};

}  // namespace testsupport
