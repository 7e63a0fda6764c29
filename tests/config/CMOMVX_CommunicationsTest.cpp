#include "config/CMOMVX_Communications.h"

#include "tests/support/RecordingMainFrame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A definition that answers what the test sets and records what it is asked.
class CTestDefinition : public CMorvexObj, public CMOCommunicationDefinition {
public:
    explicit CTestDefinition(std::vector<std::string>& log, std::string name)
        : CMorvexObj(1131), m_log(log), m_name(std::move(name))
    {
    }

    int Start(HWND) override { return Record("start", 1); }
    void Stop() override { Record("stop", 0); }
    void SetOwner(void* pOwner) override
    {
        owner = pOwner;
        Record("owner", 0);
    }
    void ClearOwner() override
    {
        owner = nullptr;
        Record("clear", 0);
    }
    int OnDeviceChange(WORD wVendorId, WORD wProductId, LPCTSTR lpszSerialNumber, void*, DWORD dwEvent,
                       BOOL) override
    {
        char text[64];
        std::snprintf(text, sizeof text, "change %04X %04X %s %04lX", wVendorId, wProductId, lpszSerialNumber,
                      static_cast<unsigned long>(dwEvent));
        return Record(text, 0);
    }
    int IsOwnDevice(const CMOMVX_Device*) override { return Record("own", 0); }
    int RefreshDevices(BOOL) override { return Record("refresh", refreshAnswer); }
    int IsDevicePresent(WORD, WORD, LPCTSTR) override { return Record("present", presentAnswer); }

    int refreshAnswer = 0;
    int presentAnswer = 0;
    void* owner = nullptr;

private:
    int Record(const std::string& call, int nAnswer)
    {
        m_log.push_back(m_name + " " + call);
        return nAnswer;
    }

    std::vector<std::string>& m_log;
    std::string m_name;
};

class CommunicationsTest : public ::testing::Test {
protected:
    CTestDefinition* AddDefinition(const std::string& name)
    {
        auto* pDefinition = new CTestDefinition(log_, name);
        communications_.InsertChild(pDefinition, -1, FALSE);
        return pDefinition;
    }

    CRecordingMainFrame frame_;
    CMOMVX_Communications communications_;
    std::vector<std::string> log_;
};

CCommWorker* Worker(int n)
{
    // Borrowed pointers, never followed by the map.
    static int workers[4];
    return reinterpret_cast<CCommWorker*>(&workers[n]);
}

TEST_F(CommunicationsTest, TheWorkerMapReplacesRemovesAndIgnoresUnknownSerials)
{
    EXPECT_EQ(g_pMOMVX_Communications, &communications_);
    communications_.SetWorker(22000005, Worker(0));
    communications_.SetWorker(25000001, Worker(1));
    communications_.SetWorker(22000005, Worker(2));
    EXPECT_EQ(communications_.GetWorkerCount(), 2);
    EXPECT_EQ(communications_.LookupWorker(22000005), Worker(2));

    communications_.RemoveWorker(99);
    communications_.RemoveWorkerOfPerson(98);
    EXPECT_EQ(communications_.GetWorkerCount(), 2);
    EXPECT_EQ(communications_.LookupWorker(25000001), Worker(1));

    communications_.RemoveWorkerOfPerson(25000001);
    EXPECT_EQ(communications_.LookupWorker(25000001), nullptr);
    communications_.RemoveWorker(22000005);
    EXPECT_EQ(communications_.GetWorkerCount(), 0);

    // Serial numbers above the signed range stay their own keys.
    communications_.SetWorker(0xFFFFFFF0u, Worker(3));
    communications_.RemoveWorkerOfPerson(-16);
    EXPECT_EQ(communications_.GetWorkerCount(), 0);
}

TEST_F(CommunicationsTest, RecheckWithoutChangeNeitherRefillsNorBroadcasts)
{
    EXPECT_EQ(communications_.RecheckDefinitions(TRUE), 0) << "no definition";
    CTestDefinition* pFtdi = AddDefinition("ftdi");
    CTestDefinition* pHid = AddDefinition("hid");
    EXPECT_EQ(communications_.RecheckDefinitions(TRUE), 0);
    EXPECT_EQ(frame_.refills, 0);
    EXPECT_TRUE(frame_.broadcasts.empty());

    // One change is enough, and every definition is still refreshed.
    pFtdi->refreshAnswer = 1;
    log_.clear();
    EXPECT_EQ(communications_.RecheckDefinitions(TRUE), 1);
    EXPECT_EQ(log_, (std::vector<std::string>{"ftdi refresh", "hid refresh"}));
    EXPECT_EQ(frame_.refills, 1);
    EXPECT_EQ(frame_.BroadcastCodes(), std::vector<int>{CMOMVX_Communications::UpdDevicesChanged});
    (void)pHid;
}

TEST_F(CommunicationsTest, OperationsVisitTheDefinitionsInChildOrder)
{
    CTestDefinition* pFtdi = AddDefinition("ftdi");
    // A child that is no definition is passed over.
    communications_.InsertChild(new CMorvexObj(2201), -1, FALSE);
    CTestDefinition* pHid = AddDefinition("hid");

    EXPECT_EQ(communications_.StartCommunications(nullptr), 1);
    int owner = 0;
    communications_.SetOwnerAll(&owner);
    EXPECT_EQ(pHid->owner, &owner);
    communications_.ClearOwnerAll();
    EXPECT_EQ(pFtdi->owner, nullptr);
    EXPECT_EQ(communications_.NotifyDeviceChange(0x0403, 0x6001, "22000005", nullptr, 0x8000, TRUE), 1);
    EXPECT_EQ(communications_.IsOwnDeviceAll(nullptr), 1);
    communications_.StopAll();
    EXPECT_EQ(log_, (std::vector<std::string>{"ftdi start", "hid start", "ftdi owner", "hid owner", "ftdi clear",
                                              "hid clear", "ftdi change 0403 6001 22000005 8000",
                                              "hid change 0403 6001 22000005 8000", "ftdi own", "hid own",
                                              "ftdi stop", "hid stop"}));

    // Present as soon as one definition says so.
    log_.clear();
    EXPECT_EQ(communications_.IsDevicePresentAll(0x0403, 0x6001, "x"), 0);
    pFtdi->presentAnswer = 1;
    EXPECT_EQ(communications_.IsDevicePresentAll(0x0403, 0x6001, "x"), 1);
    EXPECT_EQ(log_, (std::vector<std::string>{"ftdi present", "hid present", "ftdi present"}));
}

TEST(CommunicationsLifetimeTest, TheCollectionIsRegisteredWhileItLives)
{
    {
        CMOMVX_Communications communications;
        EXPECT_EQ(g_pMOMVX_Communications, &communications);
        communications.SetWorker(1, Worker(0));
    }
    EXPECT_EQ(g_pMOMVX_Communications, nullptr);
}

}
