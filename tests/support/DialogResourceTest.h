/*
 * Swaps the process-wide UI services and resource handle for the fixture's own during one test and
 * puts the old ones back in TearDown. StartWith turns the template into resource bytes, builds a
 * module with that single entry and then shows the owner window. TearDown goes the other way:
 * windows first, then the module, then the application. The test's own code runs in between, with
 * dialogId naming the template.
 */
#pragma once
// Headless framework dialog tests: an application with recording services,
// one dialog template served as a resource, and a shown owner window.

#include "platform/afx/CWinApp.h"
#include "platform/afx/CWnd.h"
#include "platform/base/ResourceFormats.h"
#include "platform/base/Resources.h"
#include "platform/base/UiServices.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace testsupport {

class DialogResourceTest : public ::testing::Test {
protected:
    // Call from SetUp (wrapped in ASSERT_NO_FATAL_FAILURE).
    void StartWith(const char* appName, const DialogTemplate& dialog, UINT dialogId, const RECT& ownerRect)
    {
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        user::ResetInputState();
        user::SetManualMessageClock(true);
        // Stays null when StartWith stops before this point, which tells TearDown that there are
        // no services to restore.
        previousUi_ = &AfxGetUiServices();
        app_ = std::make_unique<CWinApp>(appName);
        AfxSetUiServices(&ui_);

        bytes_ = WriteDialogTemplate(dialog);
        // The entry only points into bytes_, so that vector must not be refilled or resized while
        // the module is in use.
        entry_ = AFX_RESOURCE_ENTRY{RT_DIALOG_ID, nullptr, dialogId, nullptr, 0, bytes_.data(), bytes_.size()};
        module_ = AfxCreateResourceModule(&entry_, 1);
        ASSERT_NE(module_, nullptr);
        previousResources_ = AfxGetResourceHandle();
        AfxSetResourceHandle(module_);

        ASSERT_TRUE(owner_.CreateEx(0, nullptr, "Owner", WS_POPUP | WS_CAPTION | WS_VISIBLE, ownerRect, nullptr, 0));
        owner_.SetActiveWindow();
        user::PumpMessagesUntilIdle();
    }
    void TearDown() override
    {
        user::DestroyAllWindows();
        user::PumpMessagesUntilIdle();
        AfxDeleteTempMaps();
        // A null module means StartWith never switched the resource handle, so there is nothing to
        // put back.
        if (module_ != nullptr) {
            AfxSetResourceHandle(previousResources_);
            AfxFreeResourceModule(module_);
        }
        app_.reset();
        if (previousUi_ != nullptr)
            AfxSetUiServices(previousUi_);
        user::SetManualMessageClock(false);
        user::ResetInputState();
    }

    std::unique_ptr<CWinApp> app_;
    CRecordingUiServices ui_;
    CUiServices* previousUi_ = nullptr;
    std::vector<unsigned char> bytes_;
    AFX_RESOURCE_ENTRY entry_{};
    HINSTANCE module_ = nullptr;
    HINSTANCE previousResources_ = nullptr;
    CWnd owner_;
};

}  // namespace testsupport
