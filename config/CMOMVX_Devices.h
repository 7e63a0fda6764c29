#pragma once
// The bikes connected or known in this run, and the fixed table of the
// device types they can be. The device communication creates, fills and
// inserts the device objects (holding the list mutex while it changes the
// list); this collection answers questions about them and removes a device
// that left.
//
// A device is served by a worker thread of the device communication. The
// worker never owns the device: it shares the device's mutex and stop
// event (CMOMVX_DeviceSync), so a thread still waiting on them when the
// device goes keeps them alive, and the device stops its worker on the
// stop event and waits a bounded time for it before it is freed. Nothing
// here kills a thread.

#include "model/CMorvexObj.h"
#include "platform/base/CArray.h"
#include "platform/base/CSyncObject.h"

#include <memory>

class CWinThread;

enum : int {
    USBTYPE_FTDI = 1, // model A
    USBTYPE_HID = 2,  // model B
};

// What a device shares with the threads that serve it. A thread that keeps
// the shared pointer may wait on the mutex or the event after the device is
// gone.
class CMOMVX_DeviceSync {
public:
    CMOMVX_DeviceSync();
    // Deletes the worker thread's object. It runs where the last holder lets
    // go: on the worker thread itself when the device gave up waiting for it.
    ~CMOMVX_DeviceSync();
    CMOMVX_DeviceSync(const CMOMVX_DeviceSync&) = delete;
    CMOMVX_DeviceSync& operator=(const CMOMVX_DeviceSync&) = delete;

    // The device's own mutex: taken around the removal of the device and by
    // the threads while they work on the device's behalf.
    CMutex m_mutex;
    // Manual reset; set when the worker is to end.
    CEvent m_stopEvent;

    // The worker's thread handle (signalled when it ended), null without one.
    HANDLE GetWorkerHandle() const;

private:
    friend class CMOMVX_Device;
    CWinThread* m_pWorkerThread = nullptr;
};

// The body of a device's worker thread; the device communication supplies it.
class CMOMVX_DeviceWorker {
public:
    virtual ~CMOMVX_DeviceWorker() = default;
    // Runs on the worker thread and returns soon after the stop event is set;
    // the result is the thread's exit code. It reaches the device only
    // through what it copied before the start, never through the object.
    virtual UINT Run(CMOMVX_DeviceSync& sync) = 0;
};

class CMOMVX_Device : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_Device)

public:
    enum : int { TypeId = 2201 };
    // State flag set by Load.
    enum : DWORD { FLAG_LOADED = 0x02 };
    // How long the destructor waits for the worker to end.
    static constexpr DWORD DefaultWorkerStopTimeout = 5000;
    // A colour no device was given yet (the race set-up gives each one).
    static constexpr DWORD NoColor = 0xFFFFFFFF;

    CMOMVX_Device();
    // Stops the worker (see StopWorker); its shared parts outlive the device
    // while a thread still holds them.
    ~CMOMVX_Device() override;

    // Sets the loaded flag and clears the modified marks.
    void Load(int nFlags) override;
    // CMOID_MVX_Device: an empty name or the serial number ignoring case, and
    // both 16-bit ids equal; other identifiers by the base rule.
    BOOL Matches(const CMOID* pId) const override;
    // Every field below; never the mutex, the stop event or the worker.
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;
    // One read-only row per field after the group row.
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;

    // The serial text ignoring case, both ids as 16-bit values.
    BOOL IsConnection(LPCTSTR lpszSerialNumber, WORD wVendorId, WORD wProductId) const;

    // --- Sharing and the worker ----------------------------------------------
    CMutex& GetMutex() const { return m_pSync->m_mutex; }
    // For a holder that may outlive the device (a communication object
    // keeps the mutex this way).
    std::shared_ptr<CMutex> ShareMutex() const;
    std::shared_ptr<CMOMVX_DeviceSync> ShareSync() const { return m_pSync; }

    // Starts the worker thread with its body. FALSE when a worker is still
    // there (running, or given up on) or no thread could be started.
    BOOL StartWorker(std::unique_ptr<CMOMVX_DeviceWorker> pWorker);
    // Sets the stop event without waiting.
    void RequestWorkerStop();
    // Sets the stop event and waits up to the stop timeout for the worker to
    // end. TRUE when no worker is left; FALSE when it still runs: it is then
    // left to end on its own, with the shared parts it holds.
    BOOL StopWorker();
    BOOL HasWorker() const { return m_pSync->m_pWorkerThread != nullptr; }
    void SetWorkerStopTimeout(DWORD dwMilliseconds) { m_dwWorkerStopTimeout = dwMilliseconds; }

    // --- Fields ----------------------------------------------------------------
    int m_nPosition = -1;          // place in a race or list
    CString m_strUserName;         // the assigned person
    CString m_strLastName;
    CString m_strFirstName;
    int m_nPersonID = 0;
    DWORD m_dwColor = NoColor;     // colour in races and lists
    WORD m_wPort = 0;
    CString m_strSerialNumber;     // as the device reports it
    int m_nSerialNumber = 0;       // the serial text as a number
    CString m_strDescription;
    CString m_strComPort;          // model A
    CString m_strDeviceType;       // device-type key
    int m_nDeviceID = 0;           // device-type number
    BOOL m_bIsCurrentDevice = FALSE;
    BOOL m_bEnabled = TRUE;        // cleared when the users are cleared
    BOOL m_bSelected = TRUE;
    int m_nAutonumber = -1;
    int m_nUSBType = 0;            // USBTYPE_*
    int m_nVersion = 0;            // firmware version
    DWORD m_dwVendorID = 0;        // 16 bits used
    DWORD m_dwProductID = 0;       // 16 bits used
    CString m_strManufacturer;
    CString m_strManufacturerID;

private:
    std::shared_ptr<CMOMVX_DeviceSync> m_pSync;
    DWORD m_dwWorkerStopTimeout = DefaultWorkerStopTimeout;
    // Set once a stop gave up waiting: later stops only look whether the
    // worker has ended meanwhile.
    BOOL m_bWorkerGivenUp = FALSE;
};

// One row of the device-type table, in the table's byte layout.
struct MorvexDeviceTypeRow {
    char ShortName[51];
    char Key[53];
    int Number;                 // DEVICES id of the type
    UINT LowestSerialNumber;    // inclusive
    UINT HighestSerialNumber;   // inclusive
    UINT VendorId;
    UINT ProductId;
    UINT UsbTypeMask;
    int PictureId;              // PNG resource of the type
    char LongName[52];
    int StatePictureIds[7];     // PNG resources of the tile, states 1 to 7
};
static_assert(sizeof(MorvexDeviceTypeRow) == 212);

class CMOMVX_Devices : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_Devices)

public:
    enum : int { TypeId = 2200 };

    // Every construction becomes g_pMOMVX_Devices.
    CMOMVX_Devices();
    ~CMOMVX_Devices() override;

    // Frozen; keep-order on; the locked-device list read from the settings.
    void Init(CMOInitInfo* pInfo = nullptr) override;
    // Only clears the modified marks.
    void Load(int nFlags) override;

    // Device objects at any depth.
    int GetDeviceCount() const;
    void UnselectAllDevices();
    // The first device child that is current, or null.
    CMOMVX_Device* GetSelectedDevice() const;
    // The first device child with that numeric serial number, or null.
    CMOMVX_Device* FindDeviceByConnection(int nSerialNumber) const;
    // The device whose serial text is exactly lpszSerialNumber becomes
    // current; with bExclusive every other device stops being current.
    void MarkCurrentDevice(LPCTSTR lpszSerialNumber, BOOL bExclusive);
    // No person on any device, and none enabled.
    void ClearDeviceUsers();

    // Takes the list mutex, then the device's mutex; broadcasts
    // UPD_DEVICE_REMOVED and UPD_DEVICE_DELETING with the device as the
    // second value, deletes its tree item and takes it out of the list.
    // The device is freed after both locks are given back and its worker
    // was stopped, so the worker is never waited for under a lock it may
    // need. FALSE when the list mutex cannot be taken or nothing matches.
    BOOL RemoveConnectedDevice(LPCTSTR lpszSerialNumber, WORD wVendorId, WORD wProductId);

    CMutex& GetListMutex() { return m_listMutex; }

    // The serial texts in the order the devices are kept (race lanes); the
    // race dialogs write them back.
    CStringArray& GetLockedDevices() { return m_lockedDevices; }
    const CStringArray& GetLockedDevices() const { return m_lockedDevices; }
    BOOL GetKeepOrder() const { return m_bKeepOrder; }
    void SetKeepOrder(BOOL bKeepOrder) { m_bKeepOrder = bKeepOrder; }

    // --- Device-type table -------------------------------------------------
    // Keys are compared ignoring case; serial ranges unsigned and inclusive;
    // ids as 16-bit values. The first matching row answers.
    static constexpr int DeviceTypeCount = 2;
    // Copies row nIndex, the model-B ids read from the settings; FALSE
    // outside the table.
    static BOOL GetDeviceTypeRow(int nIndex, MorvexDeviceTypeRow& row);
    static int GetDeviceTypeNumber(LPCTSTR lpszKey);            // -1 when unknown
    static WORD GetDeviceTypeVendorId(LPCTSTR lpszKey);         // 0xFFFF when unknown
    static WORD GetDeviceTypeProductId(LPCTSTR lpszKey);        // 0xFFFF when unknown
    // State 1 to 7; -1 for an unknown key or another state.
    static int GetDeviceStatePicture(LPCTSTR lpszKey, int nState);
    static CString GetDeviceTypeKeyBySerial(DWORD dwSerialNumber);
    static CString GetDeviceTypeNameBySerial(DWORD dwSerialNumber);
    static CString GetDeviceTypeKeyByIds(WORD wVendorId, WORD wProductId);
    static CString GetDeviceTypeNameByIds(WORD wVendorId, WORD wProductId);

    // Settings that hold the model-B device's USB ids, as decimal or "0x"
    // hexadecimal text. Without a usable value the row matches no ids and
    // its ids read as 0xFFFF.
    static constexpr LPCTSTR ModelBVendorIdSetting = "DeviceModelB_VendorId";
    static constexpr LPCTSTR ModelBProductIdSetting = "DeviceModelB_ProductId";

private:
    CMOMVX_Device* DeviceChild(int nIndex) const;

    CMutex m_listMutex;
    CStringArray m_lockedDevices;
    BOOL m_bKeepOrder = FALSE;
};

// A row whose serial range holds dwSerialNumber, whose ids equal the given
// ones and whose USB-type mask shares a bit with dwUsbTypeMask.
BOOL MatchDeviceType(DWORD dwSerialNumber, WORD wVendorId, WORD wProductId, DWORD dwUsbTypeMask);

// The devices collection, null while there is none.
extern CMOMVX_Devices* g_pMOMVX_Devices;
