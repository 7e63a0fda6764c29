#pragma once
// The device communication of a monitored rider, as the person holds it:
// owns the communication holder and answers for it what the person and
// the HID arrival ask. While it exists its person may be named by device
// messages posted to the GUI thread (CDeviceGuiDispatcher).

#include "device/CComHelper.h"
#include "device/CMOMVX_Communication.h"
#include "session/CPersonCommunication.h"

class CPersonComHelper : public CPersonCommunication, public CPersonWorkerAccess {
public:
    // pPerson is the person that will own the wrapper.
    explicit CPersonComHelper(CMorvexObj* pPerson);
    // Closes the holder.
    ~CPersonComHelper() override;
    CPersonComHelper(const CPersonComHelper&) = delete;
    CPersonComHelper& operator=(const CPersonComHelper&) = delete;

    void SetDetaching() override;
    void Close() override;
    CCommWorker* GetCommWorker() const override;

    CComHelper& GetHolder() { return m_holder; }
    CMorvexObj* GetPerson() const { return m_pPerson; }

private:
    CMorvexObj* m_pPerson;
    CComHelper m_holder;
};
