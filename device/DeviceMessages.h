#pragma once
// Window messages the device side sends or posts to its target window.

#include "platform/base/WinTypes.h"

enum : UINT {
    // Posted per decoded message: wParam the ring slot (CommPacketSlot*),
    // lParam the byte count of the read that completed it.
    WM_COMM_PACKET = 0x83EA,
    // Sent as a logger session is prepared: wParam the number of progress
    // steps to come.
    WM_COMM_PROGRESS_RANGE = 0x83FA,
    // One step of a logger transfer's progress.
    WM_COMM_PROGRESS_STEP = 0x83FB,
    // The device did not answer a command within 3 seconds.
    WM_COMM_NO_ANSWER = 0x840A,
};
