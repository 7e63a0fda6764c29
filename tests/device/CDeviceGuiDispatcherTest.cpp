/*
 * Checks how requests made on worker threads reach the GUI: a request only queues work, and
 * message boxes, broadcasts and field changes happen when the test pumps messages. FromWorker
 * joins its thread before the test goes on, so the test can look at the state before the pump and
 * again after it. The fixture puts the recording services in place before it installs the
 * dispatcher and restores the previous ones last. Work for a given person is done only if the
 * registration it was requested under still stands at the pump.
 */
#include "device/CDeviceGuiDispatcher.h"

#include "device/CMorvexCommunication.h"
#include "device/CPersonComHelper.h"
#include "model/BroadcastUpdate.h"
#include "model/gui/MessageBoxes.h"
#include "platform/base/UiServices.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"
#include "res/resource.h"
#include "session/CMOAnalyseModule.h"
#include "session/CMOPerson.h"
#include "session/CMorvexPersonSpecialFields.h"
#include "tests/support/BroadcastRecording.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Records the boxes and runs what a test wants done while a box is up.
class CBoxUiServices : public CRecordingUiServices {
public:
    int InfoBox(const CString& text, CWnd* pParent, BOOL modified) override
    {
        // The hook runs before the base class records the call, so the box it sees as open is not
        // yet in the recorder's list. An empty std::function throws when called, hence the test
        // first.
        if (whileUp)
            whileUp();
        return CRecordingUiServices::InfoBox(text, pParent, modified);
    }
    // Stays set until it is replaced. The tests' hooks capture locals by reference, so a hook has
    // to be reset before those locals are gone and another box comes up.
    std::function<void()> whileUp;
};

using testsupport::CRecordingReceiver;

// The analysis-module collection of a person, counting its refreshes.
class CCountingModules : public CMOAnalyseModules {
public:
    void Refresh(int nArg, BOOL bModified, BOOL bNotify) override
    {
        ++nRefreshes;
        CMOAnalyseModules::Refresh(nArg, bModified, bNotify);
    }
    int nRefreshes = 0;
};

// A model-A rider. Init would look the device type of the sub-device up in
// the parameters database; the special-fields object it makes for model A
// is made here directly.
class CModelAPerson : public CMOPerson {
public:
    CModelAPerson()
    {
        m_strSubDeviceType = "SDE_ZENTROVA";
        m_pSpecialFields.reset(
            static_cast<CMorvexPersonSpecialFields*>(GetPersonSpecialFieldsClass("DE_ZENTROVA")->CreateObject()));
        pModules = new CCountingModules;
        InsertChild(pModules, -1, FALSE);
    }
    CCountingModules* pModules = nullptr;
};

// Calls the request from a thread of its own and waits until it returned:
// a worker that waited on the GUI would never come back here.
void FromWorker(const std::function<void()>& request)
{
    // The join also orders memory: whatever the request wrote is visible to the test afterwards
    // without a lock, and locals captured by reference outlive the thread.
    std::thread worker(request);
    worker.join();
}

class CDeviceGuiDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pPreviousUi = AfxSetUiServices(&m_ui);
        // Drains what is still queued, so that a message left from before cannot show up in this
        // test's counts.
        user::PumpMessagesUntilIdle();
        m_pDispatcher = CDeviceGuiDispatcher::Install();
        ASSERT_EQ(CDeviceGuiRequests::Get(), m_pDispatcher);
        SetBroadcastMainFrame(&m_receiver);
    }
    void TearDown() override
    {
        SetBroadcastMainFrame(nullptr);
        CDeviceGuiDispatcher::Uninstall();
        EXPECT_EQ(CDeviceGuiRequests::Get(), nullptr);
        AfxSetUiServices(m_pPreviousUi);
    }

    size_t InfoBoxes() const { return m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox).size(); }

    CBoxUiServices m_ui;
    CUiServices* m_pPreviousUi = nullptr;
    CDeviceGuiDispatcher* m_pDispatcher = nullptr;
    CRecordingReceiver m_receiver;
};

TEST_F(CDeviceGuiDispatcherTest, TheBoxWaitsForThePumpAndClearsTheFlagOnceClosed)
{
    std::atomic<int> boxOpen{1};
    FromWorker([&] { m_pDispatcher->ShowDeviceMessage(IDS_SESSION_IN_PROGRESS, &boxOpen); });
    EXPECT_EQ(InfoBoxes(), 0u);
    EXPECT_EQ(boxOpen.load(), 1);

    // Neither value of the flag, so a hook that never ran fails the check below.
    int flagWhileUp = -1;
    m_ui.whileUp = [&] { flagWhileUp = boxOpen.load(); };
    user::PumpMessagesUntilIdle();
    const auto boxes = m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, GetResourceString(IDS_SESSION_IN_PROGRESS));
    EXPECT_FALSE(boxes[0].modified);
    EXPECT_EQ(flagWhileUp, 1) << "no second box while this one is up";
    EXPECT_EQ(boxOpen.load(), 0);

    // The unguarded box of model B has no flag.
    FromWorker([&] { m_pDispatcher->ShowDeviceMessage(IDS_LOGCARD_WRONG, nullptr); });
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(InfoBoxes(), 2u);
}

TEST_F(CDeviceGuiDispatcherTest, AFlagOfAClosedCommunicationIsLeftAlone)
{
    struct Case {
        const char* name;
        bool bCloseWhileUp;
    };
    for (const Case& c : {Case{"closed before the pump", false}, Case{"closed while the box is up", true}}) {
        CMorvexCommunication communication;
        communication.m_bMessageBoxOpen = 1;
        FromWorker(
            [&] { m_pDispatcher->ShowDeviceMessage(IDS_SESSION_IN_PROGRESS, &communication.m_bMessageBoxOpen); });
        // A hook from an earlier round would refer to that round's communication, which is gone by
        // now.
        m_ui.whileUp = nullptr;
        // In the second case the close comes after the box has been started, so looking at the
        // flag's owner only before showing the box would not be enough: the dispatcher has to find
        // out again after InfoBox returns, or it would write 0.
        if (c.bCloseWhileUp)
            m_ui.whileUp = [&] { communication.CloseCommunication(); };
        else
            communication.CloseCommunication();
        m_ui.Clear();
        user::PumpMessagesUntilIdle();
        EXPECT_EQ(InfoBoxes(), 1u) << c.name;
        EXPECT_EQ(communication.m_bMessageBoxOpen.load(), 1) << c.name;
    }
    // Another object's flag is still cleared.
    std::atomic<int> otherFlag{1};
    m_ui.whileUp = nullptr;
    m_pDispatcher->ShowDeviceMessage(IDS_SESSION_IN_PROGRESS, &otherFlag);
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(otherFlag.load(), 0);
}

TEST_F(CDeviceGuiDispatcherTest, TheBroadcastCarriesTheCodeAndThePersonToEveryBar)
{
    testsupport::CRecordingBarFrame frame;
    AddBroadcastFrame(&frame);
    SetActiveBroadcastFrame(&frame);
    CModelAPerson person;
    // Giving the person its helper is what registers it; without a registration the queued work
    // would be dropped at the pump.
    person.SetComHelper(std::make_unique<CPersonComHelper>(&person));

    FromWorker([&] {
        m_pDispatcher->BroadcastDeviceUpdate(23, &person);
        // Null is a valid person here and travels as 0, whereas a person whose registration has
        // ended stops the broadcast altogether. Both requests come from one thread, and the pump
        // keeps their order.
        m_pDispatcher->BroadcastDeviceUpdate(24, nullptr);
    });
    EXPECT_TRUE(m_receiver.calls.empty());
    user::PumpMessagesUntilIdle();

    ASSERT_EQ(m_receiver.calls.size(), 2u);
    const INT_PTR personValue = reinterpret_cast<INT_PTR>(&person);
    EXPECT_EQ(m_receiver.calls[0].nCode, 23);
    const INT_PTR expected23[5] = {0, personValue, 0, 0, 0};
    const INT_PTR expected24[5] = {0, 0, 0, 0, 0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(m_receiver.calls[0].values[i], expected23[i]) << i;
        EXPECT_EQ(m_receiver.calls[1].values[i], expected24[i]) << i;
    }
    EXPECT_EQ(m_receiver.calls[1].nCode, 24);
    ASSERT_EQ(frame.bar.calls.size(), 2u);
    EXPECT_EQ(frame.bar.calls[0].nCode, 23);

    // The frame is a local, so it must leave both the active slot and the list before it is
    // destroyed.
    SetActiveBroadcastFrame(nullptr);
    RemoveBroadcastFrame(&frame);
}

TEST_F(CDeviceGuiDispatcherTest, TheCrankLengthLandsInField1010AndTheModulesRefresh)
{
    CModelAPerson person;
    person.SetComHelper(std::make_unique<CPersonComHelper>(&person));
    CMorvexPersonSpecialFields* pFields = person.GetSpecialFields();
    ASSERT_NE(pFields, nullptr);
    const double dBefore = *pFields->GetValue(1010);

    FromWorker([&] { m_pDispatcher->CrankLengthReceived(&person, 172.5); });
    EXPECT_EQ(*pFields->GetValue(1010), dBefore);
    EXPECT_EQ(person.pModules->nRefreshes, 0);

    user::PumpMessagesUntilIdle();
    EXPECT_EQ(*pFields->GetValue(1010), 172.5);
    EXPECT_EQ(person.pModules->nRefreshes, 1);
}

TEST_F(CDeviceGuiDispatcherTest, WorkForAPersonThatWentBeforeThePumpDoesNothing)
{
    // Deleted with its wrapper.
    auto pGone = std::make_unique<CModelAPerson>();
    pGone->SetComHelper(std::make_unique<CPersonComHelper>(pGone.get()));
    // Serves only as a key once the person is deleted; nothing may dereference it from then on.
    CMorvexObj* pGoneAddress = pGone.get();
    FromWorker([&] {
        m_pDispatcher->BroadcastDeviceUpdate(23, pGoneAddress);
        m_pDispatcher->CrankLengthReceived(pGoneAddress, 160.0);
    });
    pGone.reset();
    user::PumpMessagesUntilIdle();
    EXPECT_TRUE(m_receiver.calls.empty());

    // A new person at the address of the old one is not the old one. The
    // address is taken by registering it again, as a new wrapper would.
    CModelAPerson person;
    CDeviceGuiDispatcher::RegisterPerson(&person);
    FromWorker([&] { m_pDispatcher->CrankLengthReceived(&person, 160.0); });
    // The request above was made under the first registration. With the same address registered
    // again, a lookup by address alone would find a person and write 160.0 into field 1010; the
    // dispatcher has to tell the two registrations apart.
    CDeviceGuiDispatcher::UnregisterPerson(&person);
    CDeviceGuiDispatcher::RegisterPerson(&person);
    const double dBefore = *person.GetSpecialFields()->GetValue(1010);
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(*person.GetSpecialFields()->GetValue(1010), dBefore);
    EXPECT_EQ(person.pModules->nRefreshes, 0);
    CDeviceGuiDispatcher::UnregisterPerson(&person);

    // A person nobody monitors gets nothing either.
    FromWorker([&] { m_pDispatcher->CrankLengthReceived(&person, 160.0); });
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(person.pModules->nRefreshes, 0);
}

TEST_F(CDeviceGuiDispatcherTest, AFailedPostShowsNoBoxAndReleasesTheFlag)
{
    CDeviceGuiDispatcher dispatcher;
    // With its window destroyed the dispatcher has nowhere to post to, which makes the request
    // fail on the worker's side. The flag must then be cleared without a box, or it would stay at
    // 1 and hold back later ones.
    ASSERT_TRUE(::DestroyWindow(dispatcher.GetSafeHwnd()));
    std::atomic<int> boxOpen{1};
    FromWorker([&] { dispatcher.ShowDeviceMessage(IDS_SESSION_IN_PROGRESS, &boxOpen); });
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(InfoBoxes(), 0u);
    EXPECT_EQ(boxOpen.load(), 0) << "the next message may show its box";
}

TEST_F(CDeviceGuiDispatcherTest, PayloadsStillQueuedGoWithTheDispatcher)
{
    // Run under a leak checker this shows the payloads are freed; here it
    // shows a later dispatcher does not run them.
    std::atomic<int> boxOpen{1};
    m_pDispatcher->ShowDeviceMessage(IDS_SESSION_IN_PROGRESS, &boxOpen);
    CDeviceGuiDispatcher::Uninstall();
    m_pDispatcher = CDeviceGuiDispatcher::Install();
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(InfoBoxes(), 0u);
    // Unlike a failed post, a payload dropped with its dispatcher leaves the flag as it was.
    EXPECT_EQ(boxOpen.load(), 1);
}

} // namespace
