#include "session/analysis/CAnalyseHelper.h"

#include "platform/user/Input.h"
#include "platform/user/InputInjection.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

class AnalyseEscWatcherTest : public ::testing::Test {
protected:
    void SetUp() override { user::ResetInputState(); }
    void TearDown() override
    {
        m_helper.StopEscWatcher();
        user::ResetInputState();
    }
    // The watcher looks every 50 ms; a loaded machine may take longer.
    bool WaitForBreak()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!m_helper.IsBreakRequested() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return m_helper.IsBreakRequested();
    }
    CAnalyseHelper m_helper;
};

TEST_F(AnalyseEscWatcherTest, EscapeSetsBothFlagsUntilTheWatcherIsStopped)
{
    EXPECT_FALSE(m_helper.IsBreakRequested());
    ASSERT_TRUE(m_helper.StartEscWatcher());
    // One watcher at a time.
    EXPECT_FALSE(m_helper.StartEscWatcher());
    user::InjectKey(VK_ESCAPE, true);
    ASSERT_TRUE(WaitForBreak());
    EXPECT_TRUE(m_helper.IsBroken());
    user::InjectKey(VK_ESCAPE, false);
    m_helper.StopEscWatcher();
    // Stopping again, or without a watcher, does nothing; a new one starts.
    m_helper.StopEscWatcher();
    EXPECT_TRUE(m_helper.StartEscWatcher());
    m_helper.StopEscWatcher();
}

TEST_F(AnalyseEscWatcherTest, AKeyHeldWhenTheWatcherStartsIsNoBreakUntilItChanges)
{
    user::InjectKey(VK_ESCAPE, true);
    ASSERT_TRUE(m_helper.StartEscWatcher());
    // Several of the watcher's looks at the key.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(m_helper.IsBreakRequested());
    user::InjectKey(VK_ESCAPE, false);
    EXPECT_TRUE(WaitForBreak());
}

} // namespace
