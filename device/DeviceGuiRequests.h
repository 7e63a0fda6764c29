#pragma once
// What a device message asks of the GUI. The transport threads decode the
// message but never touch windows, persons or the object tree themselves:
// they hand the request to the installed receiver, which copies what it
// needs and posts it to the GUI thread. Without a receiver (no main frame
// yet, or a test that does not ask) the requests are dropped; the decoded
// values stay on the communication object.

#include "platform/base/WinTypes.h"

#include <atomic>

class CMorvexObj;
class CStrokeValues;

class CDeviceGuiRequests {
public:
    virtual ~CDeviceGuiRequests() = default;

    // Shows the string-table text over the main frame. The caller has raised
    // *pBoxOpen; the receiver clears it once the box is closed, so a repeated
    // message opens no second box. The flag lives in the communication
    // object: a receiver must not clear it after that object was closed
    // while the box was up.
    virtual void ShowDeviceMessage(UINT nStringId, std::atomic<int>* pBoxOpen) = 0;
    // BroadcastUpdate of the code with the values -1, -1 and the person.
    virtual void BroadcastDeviceUpdate(int nCode, CMorvexObj* pPerson) = 0;
    // The crank length of the device information: special field 1010 of the
    // person, then the person's analysis modules refresh.
    virtual void CrankLengthReceived(CMorvexObj* pPerson, double dCrankLength) = 0;
    // A stroke-values message of the person's device. The record is decoded
    // for an activity person; a race person takes its parameters from the
    // message words instead (the receiver knows which kind the person is).
    // Both are valid only during the call.
    virtual void StrokeValuesReceived(CMorvexObj* pPerson, const CStrokeValues& values, const WORD* pWords,
                                      int nWordCount) = 0;
    // The communication object that owns *pBoxOpen is closing: a box still
    // up for it must leave the flag alone when it closes, since the flag
    // goes with the object. Called from any thread; must not throw.
    virtual void ForgetBoxFlag(std::atomic<int>* /*pBoxOpen*/) {}

    // The installed receiver, or null.
    static CDeviceGuiRequests* Get();
    // Installs (or with null removes) the receiver; returns the previous one.
    static CDeviceGuiRequests* Set(CDeviceGuiRequests* pRequests);
};
