/*
 * Checks the lifetime of the wrapper between a person and its communication holder, and the way to
 * the worker through CPersonWorkerAccess. One test hands the wrapper to a person, destroys the
 * person and reads from a log what the worker met on the way down. The other attaches a
 * communication, compares the worker seen from both sides and then closes. The log has to outlive
 * the person, because the worker still writes to it from its destructor.
 */
#include "device/CPersonComHelper.h"

#include "device/CCommWorker.h"
#include "device/CMorvexCommunication.h"
#include "config/CMOMVX_Devices.h"
#include "session/CMOPerson.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using EventLog = std::vector<std::string>;

// A worker that notes, when it is first closed, whether its communication
// object was detaching by then, and when it is deleted.
class CLoggingWorker : public CCommWorker {
public:
    CLoggingWorker(CMorvexCommunication* pCommunication, EventLog& log) : m_pCommunication(pCommunication), m_log(log)
    {
    }
    ~CLoggingWorker() override { m_log.push_back("deleted"); }
    DWORD Close() override
    {
        // Close may come more than once during teardown; the flag keeps repeats out of the log, so
        // the expected list holds however often it is called.
        if (!m_bClosed) {
            m_log.push_back(m_pCommunication->m_bDetaching.load() ? "close after detaching" : "close");
            m_bClosed = true;
        }
        return 0;
    }

private:
    CMorvexCommunication* m_pCommunication;
    EventLog& m_log;
    bool m_bClosed = false;
};

TEST(CPersonComHelper, APersonDetachesAndClosesItsWrapperWhenItGoes)
{
    EventLog log;
    auto pPerson = std::make_unique<CMOPerson>();
    auto pWrapper = std::make_unique<CPersonComHelper>(pPerson.get());
    CMorvexCommunication* pCommunication = pWrapper->GetHolder().GetCommunication();
    ASSERT_NE(pCommunication, nullptr);
    // The test never deletes this worker, so the "deleted" entry has to come from the person's
    // teardown.
    pCommunication->m_pWorker = new CLoggingWorker(pCommunication, log);
    pPerson->SetComHelper(std::move(pWrapper));

    pPerson.reset();
    EXPECT_EQ(log, (EventLog{"close after detaching", "deleted"}));
}

TEST(CPersonComHelper, TheWorkerAccessAnswersTheHoldersWorker)
{
    CMOPerson person;
    CPersonComHelper wrapper(&person);
    const CPersonWorkerAccess& access = wrapper;
    EXPECT_EQ(access.GetCommWorker(), nullptr) << "no worker before one is attached";

    // Attaching a model-A communication makes its transport's worker.
    CMorvexCommunication* pCommunication = wrapper.GetHolder().GetCommunication();
    pCommunication->m_nUsbType = USBTYPE_FTDI;
    pCommunication->Attach(nullptr, &wrapper.GetHolder(), nullptr, &person, nullptr, 0);
    ASSERT_NE(pCommunication->m_pWorker, nullptr);
    EXPECT_EQ(access.GetCommWorker(), pCommunication->m_pWorker);

    wrapper.Close();
    EXPECT_EQ(wrapper.GetHolder().GetCommunication(), nullptr);
    EXPECT_EQ(access.GetCommWorker(), nullptr);
}

} // namespace
