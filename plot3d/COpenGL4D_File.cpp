// The volume plot's file: a 16-byte header (the title, zero-padded to 12
// bytes, and the colour source), the record count, then each record with
// its grid, values and display settings. Little-endian 32-bit integers and
// single floats; the gradient mode is one byte.
#include "plot3d/COpenGL4D.h"

#include "platform/base/CException.h"
#include "platform/base/CFile.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// Both widths count the closing zero, and the save and load code share them, as a change to either
// shifts the fields after it.
constexpr std::size_t TitleBytes = 12;
constexpr std::size_t NameBytes = 32;

// Gathers the whole file in memory, so that SaveGridFile makes a single Write once all records are
// laid out. Values go in as they lie in memory, which gives the little-endian layout on a
// little-endian machine.
class Writer {
public:
    std::vector<unsigned char> bytes;
    void Raw(const void* p, std::size_t n)
    {
        const auto* b = static_cast<const unsigned char*>(p);
        bytes.insert(bytes.end(), b, b + n);
    }
    void Int(std::int32_t v) { Raw(&v, 4); }
    void Float(float v) { Raw(&v, 4); }
    void Floats(const float* p, std::size_t n) { Raw(p, 4 * n); }
    // The field starts as zeros and at most nBytes - 1 characters are copied, so its last byte is
    // zero whatever the length. A 40-character name in a 32-byte field is stored as its first 31
    // characters.
    void Text(const CString& s, std::size_t nBytes)
    {
        std::vector<char> field(nBytes, '\0');
        std::memcpy(field.data(), s.GetString(), std::min<std::size_t>(s.GetLength(), nBytes - 1));
        Raw(field.data(), nBytes);
    }
};

// Reads from a buffer; every read checks the bytes left, and a failed read
// leaves ok false and its target untouched.
class Reader {
public:
    Reader(const unsigned char* p, std::size_t n) : m_p(p), m_left(n) {}
    bool ok = true;
    std::size_t Left() const { return ok ? m_left : 0; }
    bool Raw(void* p, std::size_t n)
    {
        if (!ok || n > m_left) {
            ok = false;
            return false;
        }
        // An empty vector may hand over a null pointer with n of 0, and memcpy must not be given
        // null even for no bytes.
        if (p != nullptr)
            std::memcpy(p, m_p, n);
        m_p += n;
        m_left -= n;
        return true;
    }
    std::int32_t Int()
    {
        std::int32_t v = 0;
        Raw(&v, 4);
        return v;
    }
    float Float()
    {
        float v = 0.0F;
        Raw(&v, 4);
        return v;
    }
    // A count of 4-byte items that the bytes left can hold.
    bool Fits(std::int64_t nItems)
    {
        // Dividing the bytes left avoids multiplying an unchecked count by 4: with 10 bytes left,
        // 2 items fit and 3 fail. The failure stays in ok, so later reads fail too.
        if (nItems < 0 || nItems > static_cast<std::int64_t>(Left() / 4))
            ok = false;
        return ok;
    }

private:
    const unsigned char* m_p;
    std::size_t m_left;
};

void Put3(Writer& w, const float v[3])
{
    w.Floats(v, 3);
}

// One record's fields after its name, in file order, read into d (which
// may be a scratch record when only checking).
bool ReadRecord(Reader& r, CVolumeData& d)
{
    char name[NameBytes + 1] = {};
    r.Raw(name, NameBytes);
    const std::int32_t nKind = r.Int();
    const std::int32_t nx = r.Int();
    const std::int32_t ny = r.Int();
    const std::int32_t nz = r.Int();
    if (!r.ok || nx < 0 || ny < 0 || nz < 0)
        return false;
    const std::int64_t nPoints = static_cast<std::int64_t>(nx) * ny * nz;
    // Kind 2 has one z per index along the third axis, other kinds one per grid point. A 3 by 4 by
    // 5 grid has 60 points: kind 2 needs 3 + 4 + 5 + 60 = 72 floats, another kind 3 + 4 + 60 + 60
    // = 127. SaveGridFile applies the same rule.
    const std::int64_t nZ = nKind == 2 ? nz : nPoints;
    // Positions and values must lie in the file before anything is
    // allocated for them.
    if (!r.Fits(static_cast<std::int64_t>(nx) + ny + nZ + nPoints))
        return false;
    d.m_strName = name;
    d.m_nGridKind = nKind;
    d.m_nX = nx;
    d.m_nY = ny;
    d.m_nZ = nz;
    const auto fill = [&](std::vector<float>& v, std::int64_t n) {
        v.assign(static_cast<std::size_t>(n), 0.0F);
        r.Raw(v.data(), static_cast<std::size_t>(n) * 4);
    };
    fill(d.m_x, nx);
    fill(d.m_y, ny);
    fill(d.m_z, nZ);
    fill(d.m_w, nPoints);
    // From here a read past the end gives 0 and clears ok. The fields are filled regardless; the
    // tests at the colour count and at the end reject the record.
    for (float& f : d.m_ranges)
        f = r.Float();
    d.m_nDivisions = r.Int();
    d.m_nTableColors = r.Int();
    unsigned char nGradient = 0;
    // One byte, not four, so the fields after it are not aligned to 4 bytes; Raw copies byte by
    // byte and needs no alignment.
    r.Raw(&nGradient, 1);
    d.m_bGradient = nGradient != 0;
    d.m_nDrawType = r.Int();
    d.m_bAxis = r.Int();
    d.m_bLegend = r.Int();
    d.m_bBorder = r.Int();
    d.m_nReservedB = r.Int();
    d.m_nMouseMode = r.Int();
    d.m_fPanX = r.Float();
    d.m_fPanY = r.Float();
    d.m_nLegendX = r.Int();
    d.m_nLegendY = r.Int();
    for (float& f : d.m_rotation)
        f = r.Float();
    for (float& f : d.m_translation)
        f = r.Float();
    d.m_fScaleX = r.Float();
    d.m_fScaleY = r.Float();
    d.m_fScaleZ = r.Float();
    d.m_nReservedA = r.Int();
    for (int& n : d.m_reserved)
        n = r.Int();
    d.m_nCutX = r.Int();
    d.m_nCutY = r.Int();
    d.m_nCutZ = r.Int();
    d.m_nMode = r.Int();
    d.m_nReserved11 = r.Int();
    const std::int32_t nColors = r.Int();
    // Checked before the table is allocated, so a negative or oversized count fails without asking
    // for memory.
    if (!r.ok || !r.Fits(nColors))
        return false;
    d.m_colorTable.assign(static_cast<std::size_t>(nColors), 0);
    for (DWORD& c : d.m_colorTable)
        c = static_cast<DWORD>(r.Int());
    float* colors[] = {d.m_backColor, d.m_gradientMin, d.m_gradientMax, d.m_borderColor, d.m_markerColor};
    for (float* c : colors)
        for (int i = 0; i < 3; ++i)
            c[i] = r.Float();
    d.m_fThreshold = r.Float();
    return r.ok;
}

}  // namespace

BOOL COpenGL4D::SaveGridFile(CFile* pFile)
{
    if (pFile == nullptr)
        return FALSE;
    // LoadGridFile takes an empty file as a plot without records, so writing nothing counts as
    // success and reads back as such.
    if (m_dataSets.empty())
        return TRUE;
    Writer w;
    w.Text(m_strTitle, TitleBytes);
    w.Int(m_nColorSource);
    w.Int(static_cast<std::int32_t>(m_dataSets.size()));
    for (const auto& pRecord : m_dataSets) {
        const CVolumeData& d = *pRecord;
        w.Text(d.m_strName, NameBytes);
        w.Int(d.m_nGridKind);
        w.Int(d.m_nX);
        w.Int(d.m_nY);
        w.Int(d.m_nZ);
        // Arrays are written at the sizes the grid states, zero where a
        // record holds fewer.
        const auto floats = [&](const std::vector<float>& v, std::size_t n) {
            for (std::size_t i = 0; i < n; ++i)
                w.Float(i < v.size() ? v[i] : 0.0F);
        };
        const std::size_t nPoints = static_cast<std::size_t>(std::max(0, d.m_nX)) * std::max(0, d.m_nY) *
                                    std::max(0, d.m_nZ);
        floats(d.m_x, static_cast<std::size_t>(std::max(0, d.m_nX)));
        floats(d.m_y, static_cast<std::size_t>(std::max(0, d.m_nY)));
        floats(d.m_z, d.m_nGridKind == 2 ? static_cast<std::size_t>(std::max(0, d.m_nZ)) : nPoints);
        floats(d.m_w, nPoints);
        w.Floats(d.m_ranges, 8);
        w.Int(d.m_nDivisions);
        w.Int(d.m_nTableColors);
        const unsigned char nGradient = d.m_bGradient ? 1 : 0;
        w.Raw(&nGradient, 1);
        w.Int(d.m_nDrawType);
        w.Int(d.m_bAxis);
        w.Int(d.m_bLegend);
        w.Int(d.m_bBorder);
        w.Int(d.m_nReservedB);
        w.Int(d.m_nMouseMode);
        w.Float(d.m_fPanX);
        w.Float(d.m_fPanY);
        w.Int(d.m_nLegendX);
        w.Int(d.m_nLegendY);
        Put3(w, d.m_rotation);
        Put3(w, d.m_translation);
        w.Float(d.m_fScaleX);
        w.Float(d.m_fScaleY);
        w.Float(d.m_fScaleZ);
        w.Int(d.m_nReservedA);
        for (int n : d.m_reserved)
            w.Int(n);
        w.Int(d.m_nCutX);
        w.Int(d.m_nCutY);
        w.Int(d.m_nCutZ);
        w.Int(d.m_nMode);
        w.Int(d.m_nReserved11);
        // The count comes from the table itself, not from m_nTableColors, because the reader takes
        // exactly this many entries after it.
        w.Int(static_cast<std::int32_t>(d.m_colorTable.size()));
        for (DWORD c : d.m_colorTable)
            w.Int(static_cast<std::int32_t>(c));
        Put3(w, d.m_backColor);
        Put3(w, d.m_gradientMin);
        Put3(w, d.m_gradientMax);
        Put3(w, d.m_borderColor);
        Put3(w, d.m_markerColor);
        w.Float(d.m_fThreshold);
    }
    try {
        pFile->Write(w.bytes.data(), static_cast<UINT>(w.bytes.size()));
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

BOOL COpenGL4D::LoadGridFile(CFile* pFile)
{
    if (pFile == nullptr)
        return FALSE;
    std::vector<unsigned char> bytes;
    try {
        const ULONGLONG nLength = pFile->GetLength();
        const ULONGLONG nPosition = pFile->GetPosition();
        // The first test keeps the unsigned subtraction from wrapping, the second keeps the size
        // within the UINT that Read takes. Everything from the current position to the end is
        // taken as the plot's data.
        if (nLength < nPosition || nLength - nPosition > std::numeric_limits<UINT>::max())
            return FALSE;
        bytes.resize(static_cast<std::size_t>(nLength - nPosition));
        if (!bytes.empty() && pFile->Read(bytes.data(), static_cast<UINT>(bytes.size())) != bytes.size())
            return FALSE;
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    // A plot without records saves nothing at all.
    std::vector<std::unique_ptr<CVolumeData>> records;
    if (!bytes.empty()) {
        Reader r(bytes.data(), bytes.size());
        char title[TitleBytes + 1] = {};
        r.Raw(title, TitleBytes);
        const std::int32_t nSource = r.Int();
        const std::int32_t nRecords = r.Int();
        // The file must match this plot: its title and colour source have to equal those already
        // set. The record count needs no upper limit, since one too high fails at the first record
        // the bytes cannot fill.
        if (!r.ok || m_strTitle != title || nSource != m_nColorSource || nRecords < 0)
            return FALSE;
        // Read into fresh records first: the plot changes only once the
        // whole file has been read.
        for (std::int32_t i = 0; i < nRecords; ++i) {
            auto pRecord = std::make_unique<CVolumeData>();
            // Records are paired by position, not by name. With two in memory and three in the
            // file, the third keeps the constructor's values for these fields.
            if (i < static_cast<std::int32_t>(m_dataSets.size())) {
                // What the file does not hold keeps its value in memory.
                const CVolumeData& old = *m_dataSets[static_cast<std::size_t>(i)];
                pRecord->m_bSide = old.m_bSide;
                pRecord->m_bBase = old.m_bBase;
                pRecord->m_markers = old.m_markers;
                pRecord->m_bMarkers = old.m_bMarkers;
                pRecord->m_bMarkerLabels = old.m_bMarkerLabels;
                pRecord->m_bMarkerStems = old.m_bMarkerStems;
                pRecord->m_nReservedC = old.m_nReservedC;
                pRecord->m_nLinkMode = old.m_nLinkMode;
            }
            if (!ReadRecord(r, *pRecord))
                return FALSE;
            records.push_back(std::move(pRecord));
        }
        // Bytes left over mean that a count or size disagrees with the file, so it is refused
        // although each record was read.
        if (r.Left() != 0)
            return FALSE;
    }
    // Both pointers may lead into the old records, which the move below destroys, so they are
    // cleared first. The first new record then becomes current; without records both stay null.
    // DataChanged runs last, once this is settled.
    m_pCurrentData = nullptr;
    m_pCurrentDataSet = nullptr;
    m_dataSets = std::move(records);
    if (!m_dataSets.empty()) {
        m_pCurrentDataSet = m_dataSets.front().get();
        m_pCurrentData = m_pCurrentDataSet;
    }
    DataChanged();
    return TRUE;
}
