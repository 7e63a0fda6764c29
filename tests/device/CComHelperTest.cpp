/*
 * Drives CComHelper::Open with devices it must turn down and checks what is left behind.
 * MakeDevice builds a device entry from a serial text and a type name, and the tests hand such
 * entries to a helper together with a mutex they own. No case ends with an open port: the checks
 * are that Open answers FALSE, that GetCommunication is null afterwards and that no worker stays
 * registered under the serial number.
 */
#include "device/CComHelper.h"

#include "config/CMOMVX_Communications.h"
#include "config/CMOMVX_Devices.h"
#include "platform/base/CSyncObject.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<CMOMVX_Device> MakeDevice(LPCTSTR lpszSerial, LPCTSTR lpszType)
{
    auto pDevice = std::make_unique<CMOMVX_Device>();
    pDevice->m_strSerialNumber = lpszSerial;
    pDevice->m_nSerialNumber = std::atoi(lpszSerial);
    pDevice->m_strDeviceType = lpszType;
    pDevice->m_dwVendorID = 0x0403;
    pDevice->m_dwProductID = 0x6001;
    return pDevice;
}

TEST(CComHelper, RefusesDevicesItCannotServeAndKeepsNoObject)
{
    CMutex deviceMutex;
    CComHelper helper;
    ASSERT_NE(helper.GetCommunication(), nullptr) << "a placeholder until the first open";
    EXPECT_FALSE(helper.Open(&deviceMutex, nullptr, nullptr, nullptr, 0));

    // The number field comes from atoi, which turns "12a" into 12, so the number alone looks valid
    // there and the refusal has to come from the text.
    for (LPCTSTR lpszSerial : {"", "0", "12a", "-5", "99999999999"}) {
        auto pDevice = MakeDevice(lpszSerial, "DE_ZENTROVA");
        EXPECT_FALSE(helper.Open(&deviceMutex, nullptr, nullptr, pDevice.get(), 0)) << lpszSerial;
        EXPECT_EQ(helper.GetCommunication(), nullptr) << lpszSerial;
    }
    auto pUnknown = MakeDevice("4711", "DE_NO_SUCH_BIKE");
    EXPECT_FALSE(helper.Open(&deviceMutex, nullptr, nullptr, pUnknown.get(), 0));
    EXPECT_EQ(helper.GetCommunication(), nullptr);
    // Closing after nothing but refused opens still succeeds, although there is no communication
    // object.
    EXPECT_TRUE(helper.Close());
}

TEST(CComHelper, AFailedOpenLeavesNoWorkerInTheCollectionsMap)
{
    CMOMVX_Communications communications;
    ASSERT_EQ(g_pMOMVX_Communications, &communications);
    CMutex deviceMutex;
    // The whole path runs: the model's class and its worker exist.
    ASSERT_NE(CRuntimeClass::FromName("CCommunicationZentRova"), nullptr);
    ASSERT_NE(CRuntimeClass::FromName("CCommWorkerFtdiEx"), nullptr);
    // A model-A bike whose adapter is not attached.
    auto pDevice = MakeDevice("4711", "DE_ZENTROVA");
    {
        CComHelper helper;
        EXPECT_FALSE(helper.Open(&deviceMutex, nullptr, nullptr, pDevice.get(), 0));
        EXPECT_EQ(helper.GetCommunication(), nullptr);
        EXPECT_EQ(communications.LookupWorker(4711), nullptr);
        EXPECT_EQ(communications.GetWorkerCount(), 0);
    }
    // Neither lock is left held.
    EXPECT_TRUE(communications.GetMutex().Lock(0));
    communications.GetMutex().Unlock();
}

} // namespace
