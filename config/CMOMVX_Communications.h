#pragma once
// The communication definitions, one per USB type, and the map from a
// device's serial number to the transport worker that serves it. The
// definitions themselves (FTDI for model A, HID for model B) belong to the
// device layer and are made by type id; the collection reaches them through
// CMOCommunicationDefinition.

#include "model/CMorvexObj.h"
#include "platform/base/CMap.h"
#include "platform/base/CSyncObject.h"

class CCommWorker;
class CWnd;
class CMOMVX_Device;

// What the collection asks of each definition. The device layer's
// definition base implements it next to CMorvexObj.
class CMOCommunicationDefinition {
public:
    virtual ~CMOCommunicationDefinition() = default;
    virtual int Start(HWND hWnd) = 0;
    virtual void Stop() = 0;
    virtual void SetOwner(void* pOwner) = 0;
    virtual void ClearOwner() = 0;
    // pConnection is the transport object of the device (a HID device for
    // model B), or null.
    virtual int OnDeviceChange(WORD wVendorId, WORD wProductId, LPCTSTR lpszSerialNumber, void* pConnection,
                               DWORD dwEvent, BOOL bNotify) = 0;
    virtual int IsOwnDevice(const CMOMVX_Device* pDevice) = 0;
    // Non-zero when devices arrived or left.
    virtual int RefreshDevices(BOOL bFlag) = 0;
    virtual int IsDevicePresent(WORD wVendorId, WORD wProductId, LPCTSTR lpszSerialNumber) = 0;
};

class CMOMVX_Communications : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_Communications)

public:
    enum : int { TypeId = 1130 };
    // Update codes sent with the device changes.
    enum : int { UpdDevicesChanged = 12, UpdDeviceAdded = 14 };
    // Device-change events.
    enum : DWORD { DeviceArrival = 0x8000, DeviceRemoveComplete = 0x8004 };

    // Becomes g_pMOMVX_Communications (the device layer hands a person's
    // worker entry to it from there).
    CMOMVX_Communications();
    ~CMOMVX_Communications() override;

    void Load(int nFlags) override;

    // Deletes every definition and makes them again from the definitions
    // table (a definition whose class is not built is left out); with the
    // flag the configuration tree is refilled.
    virtual void ResetToDefaults(BOOL bRefillTree);
    // The same; the configuration root calls it by this name.
    virtual void ReloadCommunications(BOOL bRefillTree);

    // --- Over every definition, in child order ------------------------------
    int StartCommunications(HWND hWnd);
    void StopAll();
    void SetOwnerAll(void* pOwner);
    void ClearOwnerAll();
    int NotifyDeviceChange(WORD wVendorId, WORD wProductId, LPCTSTR lpszSerialNumber, void* pConnection,
                           DWORD dwEvent, BOOL bNotify);
    int IsOwnDeviceAll(const CMOMVX_Device* pDevice);
    // Refreshes every definition; when one found a change, refills the tree
    // and broadcasts UpdDevicesChanged. Answers whether one did.
    int RecheckDefinitions(BOOL bFlag);
    int IsDevicePresentAll(WORD wVendorId, WORD wProductId, LPCTSTR lpszSerialNumber);

    // The window that device-list changes concern (a dialog that lists the
    // devices), given to every definition; cleared again when it goes.
    void SetNotifyWindow(CWnd* pWnd) { SetOwnerAll(pWnd); }
    void ClearNotifyWindow() { ClearOwnerAll(); }
    // Lets every definition look for its devices again; when a list changed,
    // or with bForce, refills the tree and broadcasts UpdDevicesChanged.
    // Answers whether it broadcast.
    int RescanDevices(BOOL bForce);

    // --- The worker map -------------------------------------------------------
    // The pointers are borrowed: their communication objects own them and
    // remove their entries before they go.
    void SetWorker(UINT nSerialNumber, CCommWorker* pWorker);
    void RemoveWorker(UINT nSerialNumber);
    // The entry keyed by a person's device serial number, when there is one.
    void RemoveWorkerOfPerson(int nSerialNumber);
    // Under the map mutex; null when none.
    CCommWorker* LookupWorker(UINT nSerialNumber);
    int GetWorkerCount();
    // Readers that route reports hold it around their look-up and the call.
    CMutex& GetMutex() { return m_mutex; }

    struct DefinitionRow {
        LPCTSTR lpszName;
        int nUsbType;
        int nTypeId;
        UINT nCaptionId;
    };
    static const DefinitionRow Definitions[2];

private:
    // Every child that is a definition, in child order.
    template <class Visit> void ForEachDefinition(Visit visit) const;
    // Refreshes every definition; on a change, or forced, refills the tree
    // and broadcasts. Answers whether it broadcast.
    int RefreshAndAnnounce(BOOL bFlag, BOOL bForce);

    CMutex m_mutex;
    CMap<UINT, UINT, CCommWorker*, CCommWorker*> m_workers;
};

extern CMOMVX_Communications* g_pMOMVX_Communications;
