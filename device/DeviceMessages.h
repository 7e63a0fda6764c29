#pragma once
// Window messages the device side sends or posts to its target window
// (with the progress messages, sent as a logger session is transferred).

#include "model/ProgressMessages.h"
#include "platform/base/WinTypes.h"

enum : UINT {
    // Posted per decoded message: wParam the ring slot (CommPacketSlot*),
    // lParam the byte count of the read that completed it.
    WM_COMM_PACKET = 0x83EA,
    // The device did not answer a command within 3 seconds.
    WM_COMM_NO_ANSWER = 0x840A,
};
