/*
 * Unpacks two-word records into running totals. The pedal counts, the marker and the armed flags
 * carry over from one Read to the next, so the records can only be taken in order.
 */
#include "device/TransferRecords.h"

#include "device/CMorvexCommunication.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int kMarkerStart = 0x0F;
// The start nibble and the code's two halves.
constexpr int kMarkerRecords = 3;

} // namespace

CTransferRecordReader::CTransferRecordReader(const short* pWords, INT_PTR nWords, int nForceOffset)
    : m_pWords(pWords),
      m_nRecords(pWords == nullptr || nWords <= 0
                     ? 0
                     : static_cast<int>(std::min<INT_PTR>(nWords / 2, std::numeric_limits<int>::max()))),
      m_nForceOffset(nForceOffset)
{
}

BOOL CTransferRecordReader::Read(TransferRecord& record)
{
    if (m_nNext >= m_nRecords)
        return FALSE;
    const int i = m_nNext++;
    // The words are bytes; masked, a byte that came sign-extended reads the same.
    const int w0 = m_pWords[2 * i] & 0xFF;
    const int w1 = m_pWords[2 * i + 1] & 0xFF;
    // Words 0x80 and 0x40 give 512 + 1 = 513.
    m_current.nForce = std::max(m_nForceOffset, (w0 << 2) | (w1 >> 6));
    CountPedalEdge((w1 >> 5) & 1, m_current.nLeftPedal, m_bLeftArmed);
    CountPedalEdge((w1 >> 4) & 1, m_current.nRightPedal, m_bRightArmed);
    // The two records after a start only count down, so a code half of 0xF is not taken for a new
    // start.
    if (m_nMarkerLeft > 0) {
        --m_nMarkerLeft;
    } else if ((w1 & 0x0F) == kMarkerStart && i + 2 < m_nRecords) {
        // Halves 2 and 5 give 37, which already holds for the start record itself.
        m_current.nMarker = Nibble(i + 1) * 16 + Nibble(i + 2);
        m_nMarkerLeft = kMarkerRecords - 1;
    }
    record = m_current;
    return TRUE;
}
