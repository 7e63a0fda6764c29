#pragma once
// The communication definitions of the configuration: one per USB type.
// A definition binds its transport, lists the attached bikes of its USB
// type, and turns an arrival or removal into a device object of the device
// list (CMOMVX_Devices). CMOMVX_CommunicationFtdi serves model A (the FTDI
// adapter), CMOMVX_CommunicationHid model B (HID). All of it runs on the
// GUI thread.

#include "config/CMOMVX_Communications.h"
#include "model/CMorvexObj.h"
#include "platform/base/CArray.h"
#include "platform/base/CString.h"

#include <atomic>
#include <functional>

class CCommWorker;
class CHIDDeviceList;
class CMOMVX_Device;

// What the HID arrival asks of an open monitor's communication: the worker
// that serves the rider. The person's communication wrapper implements it
// next to CPersonCommunication.
class CPersonWorkerAccess {
public:
    virtual ~CPersonWorkerAccess() = default;
    // Null while the communication has no worker.
    virtual CCommWorker* GetCommWorker() const = 0;
};

class CMOMVX_Communication : public CMorvexObj, public CMOCommunicationDefinition {
    DECLARE_DYNCREATE(CMOMVX_Communication)

public:
    enum : int { TypeId = 1131 };

    CMOMVX_Communication(int nTypeId = TypeId, LPCTSTR lpszName = nullptr);
    ~CMOMVX_Communication() override;

    // Sets the initialised flag, then binds the driver.
    void Init(CMOInitInfo* pInfo = nullptr) override;
    void Load(int nFlags) override;

    // --- Operations of every definition --------------------------------------
    // Lists the attached devices once; the window is not used.
    int Start(HWND hWnd) override;
    void Stop() override {}
    virtual BOOL LoadDriver() { return TRUE; }
    void SetOwner(void* pOwner) override { m_pOwner = pOwner; }
    void ClearOwner() override { m_pOwner = nullptr; }
    int OnDeviceChange(WORD wVendorId, WORD wProductId, LPCTSTR lpszSerialNumber, void* pConnection, DWORD dwEvent,
                       BOOL bNotify) override;
    int IsOwnDevice(const CMOMVX_Device* pDevice) override;
    int RefreshDevices(BOOL bFlag) override;
    int IsDevicePresent(WORD wVendorId, WORD wProductId, LPCTSTR lpszSerialNumber) override;

    void* GetOwner() const { return m_pOwner; }
    BOOL IsDriverLoaded() const { return m_bDriverLoaded; }
    int GetEnabled() const { return m_nEnabled; }

    // --- Seams ------------------------------------------------------------------
    // Lists the serial numbers attached with the ids; empty restores the
    // transports' own listing. Tests point it at a sysfs test tree.
    using SerialLister = std::function<int(WORD wVendorId, WORD wProductId, CStringArray& list)>;
    static void SetSerialLister(SerialLister lister);

protected:
    // The listing of this definition's transport.
    virtual int ListAttached(WORD wVendorId, WORD wProductId, CStringArray& list);
    int ListSerials(WORD wVendorId, WORD wProductId, CStringArray& list);
    // 1 when the serial text is listed now, ignoring case.
    int IsListedNow(WORD wVendorId, WORD wProductId, LPCTSTR lpszSerialNumber);
    // The refresh of both kinds; usbType 1 or 2.
    int RefreshDevicesOf(WORD wVendorId, WORD wProductId, int nUsbType);
    // The arrival and removal of both kinds.
    int HandleDeviceChange(WORD wVendorId, WORD wProductId, LPCTSTR lpszSerialNumber, void* pConnection,
                           DWORD dwEvent, BOOL bNotify, int nUsbType);
    // Per kind: the device-type key and name of an arriving device.
    virtual CString TypeKeyOf(DWORD dwSerialNumber, WORD wVendorId, WORD wProductId) const;
    virtual CString TypeNameOf(DWORD dwSerialNumber, WORD wVendorId, WORD wProductId) const;

    void* m_pOwner = nullptr;
    std::atomic<int> m_bRefreshing{0};
    BOOL m_bDriverLoaded = FALSE;
    int m_nEnabled = 0;
};

class CMOMVX_CommunicationFtdi : public CMOMVX_Communication {
    DECLARE_DYNCREATE(CMOMVX_CommunicationFtdi)

public:
    enum : int { TypeId = 1132 };
    static constexpr WORD VendorId = 0x0403;
    static constexpr WORD ProductId = 0x6001;

    explicit CMOMVX_CommunicationFtdi(LPCTSTR lpszName = nullptr);
    // Unmounts the port-name key it mounted.
    ~CMOMVX_CommunicationFtdi() override;

    // The FTDI calls are the platform layer's own, so binding cannot fail;
    // it mounts the registry key where the adapters' port names are read.
    BOOL LoadDriver() override;
    int OnDeviceChange(WORD wVendorId, WORD wProductId, LPCTSTR lpszSerialNumber, void* pConnection, DWORD dwEvent,
                       BOOL bNotify) override;
    int IsOwnDevice(const CMOMVX_Device*) override { return 1; }
    int RefreshDevices(BOOL bFlag) override;
    int IsDevicePresent(WORD wVendorId, WORD wProductId, LPCTSTR lpszSerialNumber) override;

    // The sysfs tree the port-name key reads (null: the system's); for tests.
    static void SetSysfsRoot(LPCTSTR lpszRoot);

    // The registry path of an adapter's port name; the last part is the value.
    static CString PortNamePath(WORD wVendorId, WORD wProductId, LPCTSTR lpszSerialNumber);

protected:
    int ListAttached(WORD wVendorId, WORD wProductId, CStringArray& list) override;
    CString TypeKeyOf(DWORD dwSerialNumber, WORD wVendorId, WORD wProductId) const override;
    CString TypeNameOf(DWORD dwSerialNumber, WORD wVendorId, WORD wProductId) const override;

private:
    BOOL m_bProviderMounted = FALSE;
};

class CMOMVX_CommunicationHid : public CMOMVX_Communication {
    DECLARE_DYNCREATE(CMOMVX_CommunicationHid)

public:
    enum : int { TypeId = 1133 };

    explicit CMOMVX_CommunicationHid(LPCTSTR lpszName = nullptr);

    int OnDeviceChange(WORD wVendorId, WORD wProductId, LPCTSTR lpszSerialNumber, void* pConnection, DWORD dwEvent,
                       BOOL bNotify) override;
    // The device's USB type is HID.
    int IsOwnDevice(const CMOMVX_Device* pDevice) override;
    // Nothing (answers 0) while the model-B ids are not set.
    int RefreshDevices(BOOL bFlag) override;
    int IsDevicePresent(WORD wVendorId, WORD wProductId, LPCTSTR lpszSerialNumber) override;

    // The model-B ids from the device-type table; FALSE while unset.
    static BOOL GetModelBIds(WORD& wVendorId, WORD& wProductId);

protected:
    int ListAttached(WORD wVendorId, WORD wProductId, CStringArray& list) override;
    CString TypeKeyOf(DWORD dwSerialNumber, WORD wVendorId, WORD wProductId) const override;
    CString TypeNameOf(DWORD dwSerialNumber, WORD wVendorId, WORD wProductId) const override;
};
