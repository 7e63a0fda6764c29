#include "platform/base/ComStream.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>

namespace {

// The bytes live in the global block, so a caller that keeps the handle
// (GetHGlobalFromStream) sees what was written. The stream's size is its
// own: the block may be larger after a shrinking SetSize.
class HGlobalStream final : public IStream {
public:
    HGlobalStream(HGLOBAL h, bool deleteOnRelease) : m_h(h), m_delete(deleteOnRelease), m_size(GlobalSize(h)) {}

    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        const ULONG left = --m_refs;
        if (left == 0)
            delete this;
        return left;
    }

    HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override
    {
        if (pcbRead != nullptr)
            *pcbRead = 0;
        if (pv == nullptr && cb != 0)
            return STG_E_INVALIDPOINTER;
        const ULONGLONG avail = m_pos < m_size ? m_size - m_pos : 0;
        const ULONG n = static_cast<ULONG>(std::min<ULONGLONG>(cb, avail));
        if (n > 0) {
            const BYTE* data = static_cast<const BYTE*>(GlobalLock(m_h));
            if (data == nullptr)
                return E_FAIL;
            std::memcpy(pv, data + m_pos, n);
            GlobalUnlock(m_h);
            m_pos += n;
        }
        if (pcbRead != nullptr)
            *pcbRead = n;
        return S_OK;
    }

    HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) override
    {
        if (pcbWritten != nullptr)
            *pcbWritten = 0;
        if (pv == nullptr && cb != 0)
            return STG_E_INVALIDPOINTER;
        if (cb == 0)
            return S_OK;
        const ULONGLONG end = m_pos + cb;
        if (end > m_size) {
            const HRESULT hr = Resize(end);
            if (FAILED(hr))
                return hr;
        }
        BYTE* data = static_cast<BYTE*>(GlobalLock(m_h));
        if (data == nullptr)
            return E_FAIL;
        std::memcpy(data + m_pos, pv, cb);
        GlobalUnlock(m_h);
        m_pos = end;
        if (pcbWritten != nullptr)
            *pcbWritten = cb;
        return S_OK;
    }

    HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) override
    {
        LONGLONG base = 0;
        switch (origin) {
        case STREAM_SEEK_SET: base = 0; break;
        case STREAM_SEEK_CUR: base = static_cast<LONGLONG>(m_pos); break;
        case STREAM_SEEK_END: base = static_cast<LONGLONG>(m_size); break;
        default: return STG_E_INVALIDFUNCTION;
        }
        const LONGLONG target = base + move.QuadPart;
        if (target < 0)
            return STG_E_INVALIDFUNCTION;
        // Past the end is allowed; a later write fills the gap.
        m_pos = static_cast<ULONGLONG>(target);
        if (newPosition != nullptr)
            newPosition->QuadPart = m_pos;
        return S_OK;
    }

    HRESULT SetSize(ULARGE_INTEGER newSize) override { return Resize(newSize.QuadPart); }

    HRESULT Stat(STATSTG* stat, DWORD statFlag) override
    {
        if (stat == nullptr)
            return STG_E_INVALIDPOINTER;
        if (statFlag != STATFLAG_DEFAULT && statFlag != STATFLAG_NONAME)
            return STG_E_INVALIDFUNCTION;
        *stat = STATSTG{};
        stat->type = STGTY_STREAM;
        stat->cbSize.QuadPart = m_size;
        return S_OK;
    }

    HGLOBAL Handle() const { return m_h; }

private:
    ~HGlobalStream() override
    {
        if (m_delete)
            GlobalFree(m_h);
    }

    HRESULT Resize(ULONGLONG size)
    {
        if (size > std::numeric_limits<SIZE_T>::max() / 2)
            return STG_E_MEDIUMFULL;
        const SIZE_T have = GlobalSize(m_h);
        if (size > have) {
            // Grow geometrically so byte-by-byte writers stay linear.
            const SIZE_T want = std::max<SIZE_T>(static_cast<SIZE_T>(size), have + have / 2);
            HGLOBAL h = GlobalReAlloc(m_h, want, GMEM_MOVEABLE);
            if (h == nullptr)
                h = GlobalReAlloc(m_h, static_cast<SIZE_T>(size), GMEM_MOVEABLE);
            if (h == nullptr)
                return STG_E_MEDIUMFULL;
            m_h = h;
        }
        if (size > m_size) {
            // The new bytes read as zero, as the gap after a seek past the end.
            BYTE* data = static_cast<BYTE*>(GlobalLock(m_h));
            if (data == nullptr)
                return E_FAIL;
            std::memset(data + m_size, 0, static_cast<SIZE_T>(size - m_size));
            GlobalUnlock(m_h);
        }
        m_size = size;
        return S_OK;
    }

    std::atomic<ULONG> m_refs{1};
    HGLOBAL m_h;
    bool m_delete;
    ULONGLONG m_size;
    ULONGLONG m_pos = 0;
};

}  // namespace

HRESULT CreateStreamOnHGlobal(HGLOBAL hGlobal, BOOL fDeleteOnRelease, IStream** ppstm)
{
    if (ppstm == nullptr)
        return E_INVALIDARG;
    *ppstm = nullptr;
    if (hGlobal == nullptr) {
        hGlobal = GlobalAlloc(GMEM_MOVEABLE, 0);
        if (hGlobal == nullptr)
            return E_OUTOFMEMORY;
    } else if (GlobalLock(hGlobal) == nullptr) {
        return E_INVALIDARG;
    } else {
        GlobalUnlock(hGlobal);
    }
    *ppstm = new HGlobalStream(hGlobal, fDeleteOnRelease != FALSE);
    return S_OK;
}

HRESULT GetHGlobalFromStream(IStream* pstm, HGLOBAL* phglobal)
{
    if (phglobal == nullptr)
        return E_INVALIDARG;
    *phglobal = nullptr;
    auto* stream = dynamic_cast<HGlobalStream*>(pstm);
    if (stream == nullptr)
        return E_INVALIDARG;
    *phglobal = stream->Handle();
    return S_OK;
}
