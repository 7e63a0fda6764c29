/*
 * Reads samples as raw or calibrated values, with the time container's 16-bit counter running on
 * past its wraps. For that container RawAt has ScanTo extend the list of wrap positions up to the
 * index asked for, then adds one CounterWrap for each position passed; other containers bypass the
 * scan.
 */
#include "session/CTimeChannel.h"

#include "platform/base/CException.h"
#include "session/CMOPFL_SignalContainer.h"

#include <algorithm>

namespace {

constexpr long long CounterWrap = 1LL << 16;

} // namespace

CTimeChannel::CTimeChannel(const CMOPFL_SignalContainer* pContainer)
{
    Reset(pContainer);
}

BOOL CTimeChannel::IsTimeContainer(const CMOPFL_SignalContainer& container)
{
    return container.m_strCDType.CompareNoCase("CD_TIME") == 0;
}

void CTimeChannel::Reset(const CMOPFL_SignalContainer* pContainer)
{
    m_pContainer = pContainer;
    m_bTime = pContainer != nullptr && IsTimeContainer(*pContainer);
    m_wraps.clear();
    m_nScanned = 0;
    m_nLastScanned = 0;
}

void CTimeChannel::ScanTo(int nIndex)
{
    const short* pSamples = m_pContainer->m_Samples.GetData();
    // Shorter now, or the last sample looked at changed: the ride began anew.
    if (m_nScanned > m_pContainer->m_Samples.GetSize() ||
        (m_nScanned > 0 && pSamples[m_nScanned - 1] != m_nLastScanned))
        Reset(m_pContainer);
    // Sample 0 has no predecessor, so the scan starts at 1 at the earliest. Samples are stored
    // signed but compared as unsigned: 65534, 65535, 2 are held as -2, -1, 2, and only index 2 is
    // a step back.
    for (int i = std::max(m_nScanned, 1); i <= nIndex; ++i)
        if (static_cast<unsigned short>(pSamples[i]) < static_cast<unsigned short>(pSamples[i - 1]))
            m_wraps.push_back(i);
    if (nIndex + 1 > m_nScanned) {
        m_nScanned = nIndex + 1;
        m_nLastScanned = pSamples[nIndex];
    }
}

long long CTimeChannel::RawAt(int nIndex)
{
    if (m_pContainer == nullptr || nIndex < 0 || nIndex >= m_pContainer->m_Samples.GetSize())
        AfxThrowInvalidArgException();
    const short nRaw = m_pContainer->m_Samples[nIndex];
    if (!m_bTime)
        return nRaw;
    ScanTo(nIndex);
    // Counts the wraps at or before nIndex, the stepping sample included: with a wrap at index 2,
    // a sample of 2 there gives 2 + 65536 = 65538.
    const auto nWraps = std::upper_bound(m_wraps.begin(), m_wraps.end(), nIndex) - m_wraps.begin();
    return static_cast<unsigned short>(nRaw) + CounterWrap * nWraps;
}

double CTimeChannel::CalibratedMean(int nIndex, int nHalfWidth, int nAddend)
{
    if (m_pContainer == nullptr)
        AfxThrowInvalidArgException();
    if (!m_bTime)
        return m_pContainer->GetCalibratedMean(nIndex, nHalfWidth, nAddend);
    // The mean needs unwrapped values: across a wrap, 65535 and 0 count as 65535 and 65536 instead
    // of averaging to about half the range.
    return m_pContainer->CalibratedMeanOf(nIndex, nHalfWidth, nAddend, [this](int i) { return RawAt(i); });
}

double CTimeChannel::CalibratedAt(int nIndex)
{
    return CalibratedMean(nIndex, 0, 0);
}
