#pragma once
// The model-B devices attached in this run, owned by the main frame. It
// recognises the bikes in the device-interface names of arrival and
// removal notices, tells the communication definitions, creates and
// deletes the CHIDDevice objects, and as their listener hands each report
// to the transport worker registered for that bike's serial number.

#include "device/CHIDDevice.h"
#include "platform/base/CString.h"
#include "platform/base/CSyncObject.h"
#include "platform/base/WinTypes.h"

#include <vector>

class CCommWorker;

enum : DWORD {
    HID_DEVICE_ARRIVAL = 0x8000,
    HID_DEVICE_REMOVECOMPLETE = 0x8004,
    HID_DEVICE_INTERFACE_KIND = 5,
};

// The ids and serial number taken from a device-interface name such as
// "\\?\USB#VID_0403&PID_6001#12345678#{...}".
struct HidInterfaceName {
    CString strVendorId;    // "0x" and four upper-case hexadecimal digits
    CString strProductId;
    CString strSerial;      // the part between the '#' behind the ids and the next one
    WORD wVendorId = 0;
    WORD wProductId = 0;
    DWORD dwSerialNumber = 0;   // leading decimal digits of strSerial
};

class CHIDDeviceList : public CHIDDeviceListener {
public:
    CHIDDeviceList();
    ~CHIDDeviceList() override;   // deletes the remaining devices
    CHIDDeviceList(const CHIDDeviceList&) = delete;
    CHIDDeviceList& operator=(const CHIDDeviceList&) = delete;

    // The name is upper-cased first. FALSE unless it holds "USB#VID_", four
    // hexadecimal digits, "&PID_" and four more, followed by the end or a
    // '#' and a serial part of at most MaxSerialLength characters whose
    // leading digits fit 32 bits.
    static BOOL ParseInterfaceName(LPCTSTR lpszName, HidInterfaceName& name);
    static constexpr int MaxSerialLength = 64;

    // The WM_DEVICECHANGE work: arrival (0x8000) and removal (0x8004) of a
    // device interface (kind 5); everything else is ignored. An arrival is
    // acted on after its model's settle time, from a timer of the calling
    // (GUI) thread, so the thread keeps pumping meanwhile; a delay of 0 acts
    // at once. A removal cancels a pending arrival of the same bike.
    void OnDeviceChange(DWORD dwEvent, DWORD dwDeviceType, LPCTSTR lpszInterfaceName);
    // The frame's handler: the event and the record of the notification
    // (a DEV_BROADCAST_HDR, or 0).
    void OnDeviceChange(UINT nEventType, DWORD_PTR dwData);
    // Arrivals waiting for their settle time.
    int GetPendingArrivalCount() const { return static_cast<int>(m_pending.size()); }

    // The list's mutex; the communication definitions take it too.
    CMutex& GetMutex() { return m_mutex; }
    // Under the mutex: creates a device with this list as listener and
    // appends it.
    CHIDDevice* CreateDevice(WORD wVendorId, WORD wProductId, DWORD dwSerialNumber);
    // Under the mutex: removes and deletes the first device with that
    // serial number; FALSE when there is none.
    BOOL DeleteDevice(DWORD dwSerialNumber);
    // Callers hold the mutex while they use the answers.
    CHIDDevice* FindDevice(DWORD dwSerialNumber) const;
    int GetCount() const { return static_cast<int>(m_devices.size()); }
    CHIDDevice* GetAt(int nIndex) const { return m_devices[static_cast<size_t>(nIndex)]; }

    // Routes a report to the worker of the device's serial number.
    void OnHidReport(CHIDDevice* pDevice, const BYTE* pReport) override;
    void OnHidReadPassEnd(CHIDDevice* pDevice) override;

    // The main frame's list (null while there is none): the definitions
    // make and delete the model-B devices in it, and the model-B senders
    // find a bike's device there. Returns the previous one.
    static CHIDDeviceList* Install(CHIDDeviceList* pList);
    static CHIDDeviceList* GetInstalled();

    // Driver settle times before an arrival is acted on.
    DWORD m_dwModelAArrivalDelay = 2000;
    DWORD m_dwModelBArrivalDelay = 1000;
    CHIDDevice::Timing m_deviceTiming;

protected:
    // Seams to the communication definitions and their worker map.
    virtual void NotifyDefinitions(WORD wVendorId, WORD wProductId, LPCTSTR lpszSerial, CHIDDevice* pDevice,
                                   DWORD dwEvent);
    virtual BOOL MatchType(DWORD dwSerialNumber, WORD wVendorId, WORD wProductId, DWORD dwUsbTypeMask);
    // Hands the 64 bytes (null: the end of a read pass) to the worker
    // registered for the device's serial number. Gives up when the device is being destroyed meanwhile, so its
    // reader never waits for the collection while its owner waits for it.
    virtual void RouteReport(CHIDDevice* pDevice, const BYTE* pReport);
    virtual BOOL GetModelBIds(WORD& wVendorId, WORD& wProductId);

private:
    struct PendingArrival {
        UINT_PTR nTimer = 0;
        BOOL bModelB = FALSE;
        WORD wVendorId = 0;
        WORD wProductId = 0;
        CString strSerial;
        DWORD dwSerialNumber = 0;
    };
    static LRESULT TimerWindowProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam);
    void ScheduleArrival(PendingArrival arrival, DWORD dwDelay);
    void CancelArrival(WORD wVendorId, WORD wProductId, DWORD dwSerialNumber);
    void CompleteArrival(const PendingArrival& arrival);
    void OnArrivalTimer(UINT_PTR nTimer);

    CMutex m_mutex;
    std::vector<CHIDDevice*> m_devices;   // owned
    // GUI thread only.
    std::vector<PendingArrival> m_pending;
    HWND m_hTimerWnd = nullptr;
    UINT_PTR m_nNextTimer = 1;
};
