#pragma once
// What the FTDI listener does with each received byte of a model-A bike:
// parse it into the current slot, process a completed message, move on.

#include "device/CMorvexCommunication.h"

#include <vector>

namespace testsupport {

// Answers the ProcessMessage results of the completed messages, in order.
template <class Bytes>
std::vector<int> FeedBytes(CMorvexCommunication& comm, const Bytes& bytes)
{
    std::vector<int> results;
    for (const auto b : bytes) {
        CommPacketSlot* pSlot = comm.CurrentSlot();
        if (comm.ParseByte(static_cast<BYTE>(b), pSlot->words, pSlot->records, nullptr)) {
            results.push_back(comm.ProcessMessage(pSlot, static_cast<int>(bytes.size())));
            comm.AdvanceRing();
        }
    }
    return results;
}

}  // namespace testsupport
