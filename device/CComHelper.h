#pragma once
#include "device/CMorvexCommunication.h"

// The holder every user of a device keeps: creates the right communication
// object for a device record, attaches the worker and opens the port, and
// closes and deletes the object again.
class CComHelper : public CObject {
    DECLARE_DYNCREATE(CComHelper)

public:
    CComHelper();
    ~CComHelper() override;

    BOOL Open(CMutex* pDeviceMutex, CWnd* pTargetWindow, CMorvexObj* pTargetPerson, CMOMVX_Device* pDevice,
              int nMode);
    BOOL Close();
    CMorvexCommunication* GetCommunication() const { return m_pCommunication; }

private:
    CMutex* m_pDeviceMutex = nullptr;   // the open device's, until Close
    CMorvexCommunication* m_pCommunication = nullptr;   // owned
    int m_nMode = 0;
};
