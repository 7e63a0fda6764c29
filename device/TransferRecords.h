#pragma once
// The records of a logged session as the bikes store them, two 8-bit words
// each: word 0 holds force bits 9..2; word 1 holds force bits 1..0 in bits
// 7..6, the left pedal switch in bit 5, the right one in bit 4 and a marker
// nibble in bits 3..0. A marker is the nibble 0xF followed by two records
// whose nibbles are the code's high and low half; the code holds until the
// next marker.

#include "platform/base/WinTypes.h"

struct TransferRecord {
    int nForce = 0;        // raw 10-bit value, never below the force offset
    int nLeftPedal = 0;    // 0 -> 1 changes of the switch so far
    int nRightPedal = 0;
    int nMarker = 0;       // the code of the last marker, 0 before one
};

// Reads the records of a buffer in order, from the first.
class CTransferRecordReader {
public:
    // The buffer's whole records: an odd last word is no record.
    CTransferRecordReader(const short* pWords, INT_PTR nWords, int nForceOffset);

    int GetRecordCount() const { return m_nRecords; }
    // FALSE after the last record.
    BOOL Read(TransferRecord& record);

private:
    int Nibble(int nRecord) const { return m_pWords[2 * nRecord + 1] & 0x0F; }

    const short* m_pWords;
    int m_nRecords;
    int m_nForceOffset;
    int m_nNext = 0;
    TransferRecord m_current;
    int m_bLeftArmed = 0;
    int m_bRightArmed = 0;
    // Records left of the marker sequence running, 0 while none runs.
    int m_nMarkerLeft = 0;
};
