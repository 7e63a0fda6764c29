/*
 * Keeps the raw samples of one component in a session, turns them into calibrated values and moves
 * them between memory and the personal file. A live container takes its coefficients from a
 * record. A stored one reads a [SIGNALS] row, whose memory mode and sample rate decide how
 * Serialize unpacks the sample blob onto the base grid. Saving goes through AppendSignalRow, which
 * hands the samples over as shared chunks and lets the blob be built later in the same stored
 * form. Damaged blobs raise CArchiveException, which the loading methods catch and turn into
 * warnings.
 */
#include "session/CMOPFL_SignalContainer.h"

#include "db/CMOTable.h"
#include "db/CMPA_CompsToDeviceSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/CPFL_SignalsSet.h"
#include "model/CMOID.h"
#include "model/CMOInitInfo.h"
#include "model/CMOMVX_Errors.h"
#include "model/CMorvexError.h"
#include "model/CMorvexUnits.h"
#include "config/properties/ConfigurationGridRows.h"
#include "model/CBMemFile.h"
#include "model/OutputFormats.h"
#include "model/SerializedBlob.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/base/UiServices.h"
#include "platform/dao/CDaoCapturedSave.h"
#include "platform/dao/CDaoConnection.h"
#include "platform/dao/CDaoDatabase.h"
#include "res/resource.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPerson.h"
#include "session/PFLNodeAccess.h"
#include "session/PFLNodeHelpers.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

IMPLEMENT_DYNCREATE(CMOPFL_SignalContainer, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOPFL_MoSignalContainer, CMOPFL_SignalContainer)
IMPLEMENT_DYNCREATE(CMOPFL_ReSignalContainer, CMOPFL_SignalContainer)

namespace {

constexpr int kSessionTypeId = 3660;
constexpr int kSessionTypeRange = 9;
constexpr int kSignalTypeId = 5030;
constexpr int kSignalTypeRange = 9;
// [SIGNALS] findings of the personal-file checks.
constexpr int kSignalsSourceId = 8425;
// [SUBDEVICES] ids of the bike sub-devices whose old files lack a sensor type.
constexpr int kBikeSubDeviceIds[] = {3, 28};

struct CodeName {
    int nCode;
    const char* pszName;
};

constexpr CodeName kComponentTypes[] = {
    {0, "CO_TIME"},     {1, "CO_FORCE"},         {2, "CO_ARC"},   {3, "CO_STRLEN"},
    {4, "CO_TOTFORCE"}, {5, "CO_VELOCITY_SYM"},  {6, "CO_VELOCITY"}, {7, "CO_ACCEL"},
    {8, "CO_HR"},       {9, "CO_DISTANCE"},      {10, "CO_POWER"}, {11, "CO_VIDEO"},
    {12, "CO_MARKER"},
};
// The bikes' marker signal: a code, calibrated like the gain components
// (without coefficients it keeps the raw code) rather than read as -1.
constexpr int kMarkerComponentCode = 12;

// Looked up by code and not by position, so the codes may have gaps: 3 is not listed and reads as
// "Not defined".
constexpr CodeName kSensorTypes[] = {
    {0, "Not defined"}, {1, "Sensored oarlock"}, {2, "Sensored box"}, {4, "Bike ergo sensor"}, {5, "Bending sensor"},
};

constexpr CodeName kSensorSubTypes[] = {
    {0, "Not defined"},
    {1, "Sensored oarlock - Scull left"},
    {2, "Sensored oarlock - Scull right"},
    {3, "Sensored oarlock - Sweep left"},
    {4, "Sensored oarlock - Sweep right"},
    {5, "Sensored box"},
    {12, "Bike ergo sensor indoor"},
    {13, "Bike ergo sensor outdoor"},
    {14, "Bending sensor - left"},
    {15, "Bending sensor - right"},
};

// The table size is deduced from the argument, so adding an entry to a table needs no change here.
template <std::size_t N>
CString NameOfCode(const CodeName (&table)[N], int nCode)
{
    for (const CodeName& entry : table) {
        if (entry.nCode == nCode)
            return entry.pszName;
    }
    return "Not defined";
}

// Damage found while reading ends here, so that the loading methods need to catch only
// CArchiveException. The noreturn mark lets the checks in Serialize stand without an else branch.
[[noreturn]] void ThrowDamaged()
{
    AfxThrowArchiveException(CArchiveException::badIndex);
}

// Modes 0 and 2 to 5 share one layout. With a mode that is neither one of these nor Standard, the
// store writes nothing and the load reads nothing.
BOOL IsAdvancedForm(int nMemoryMode)
{
    return nMemoryMode == PFL_MEMORYMODE_ADVANCED || (nMemoryMode >= 2 && nMemoryMode <= 5);
}

// Keeps the rate a usable divisor: a result inside 1..200 makes BaseRate divided by it a step of 1
// to 200.
int ClampSampleRate(int nSampleRate)
{
    return std::clamp(nSampleRate, 1, static_cast<int>(CMOPFL_SignalContainer::BaseRate));
}

CMorvexObj* SessionOf(const CMorvexObj* pNode)
{
    const CMOID id(kSessionTypeId, kSessionTypeRange);
    return pNode->FindAncestor(&id);
}

// Gives -1 when the node has no session above it or the ancestor found is not a CMOSession; Load
// takes a negative ID as a reason not to query.
int SessionIdOf(const CMorvexObj* pNode)
{
    const auto* pSession = dynamic_cast<const CMOSession*>(SessionOf(pNode));
    return pSession != nullptr ? pSession->m_nID : -1;
}

// The periode kind of the person's signal of the key; 0 without one.
short PeriodeSignalOf(const CMorvexObj* pPerson, const CString& strCDType)
{
    const CMOID id(kSignalTypeId, kSignalTypeRange);
    // The walk resumes from the last node found, and the first signal with the key wins. Case is
    // ignored here, whereas Matches compares the same kind of key exactly.
    for (const CMorvexObj* p = pPerson->NextDescendant(&id, -1, nullptr); p != nullptr;
         p = pPerson->NextDescendant(&id, -1, p)) {
        const auto* pSignal = dynamic_cast<const CPFLSignalAccess*>(p);
        if (pSignal != nullptr && pSignal->GetCDType().CompareNoCase(strCDType) == 0)
            return static_cast<short>(pSignal->GetPeriodeSignal());
    }
    return 0;
}

// The message text from the resources must take its arguments in the order passed here: the key as
// a string, then the session ID and the value as integers.
void ReportContainerWarning(UINT nMessageId, UINT nActionId, const CString& strCDType, int nSessionId,
                            int nValue = 0)
{
    CString strFormat;
    strFormat.LoadString(nMessageId);
    CString strMessage;
    strMessage.Format(strFormat.GetString(), strCDType.GetString(), nSessionId, nValue);
    CString strAction;
    strAction.LoadString(nActionId);
    MorvexReportError(kSignalsSourceId, MVX_ERROR_WARNING, strMessage, strAction);
}

// Holds the grid's window updates off while the rows go in.
class CGridRedrawLock {
public:
    explicit CGridRedrawLock(CMFCPropertyGridCtrl* pGrid)
        : m_pGrid(pGrid), m_pAccess(CMorvexObj::GetPropertyGridAccess())
    {
        if (m_pGrid != nullptr && m_pAccess != nullptr)
            m_pAccess->SetRedraw(m_pGrid, FALSE);
    }
    // Runs on every way out of the scope, so an exception while rows are added does not leave the
    // grid with its updates off.
    ~CGridRedrawLock()
    {
        if (m_pGrid != nullptr && m_pAccess != nullptr)
            m_pAccess->SetRedraw(m_pGrid, TRUE);
    }
    // A copy would switch the updates back on when it is destroyed, while the first lock is still
    // in use.
    CGridRedrawLock(const CGridRedrawLock&) = delete;
    CGridRedrawLock& operator=(const CGridRedrawLock&) = delete;

private:
    CMFCPropertyGridCtrl* m_pGrid;
    CMOPropertyGridAccess* m_pAccess;
};

CString NumberText(long long nValue)
{
    CString text;
    text.Format("%lld", nValue);
    return text;
}

// Only 0 and 1 have a caption of their own; modes 2 to 5 show the undefined text although they are
// stored like Advanced.
CString MemoryModeCaption(int nMemoryMode)
{
    if (nMemoryMode == PFL_MEMORYMODE_ADVANCED)
        return "Advanced";
    if (nMemoryMode == PFL_MEMORYMODE_STANDARD)
        return "Standard";
    CString text;
    text.LoadString(IDS_UNDEFINED);
    return text;
}

} // namespace

// --- CMOPFL_SignalContainer --------------------------------------------------------

CMOPFL_SignalContainer::CMOPFL_SignalContainer() : CMOPFL_SignalContainer(TypeId, 0) {}

CMOPFL_SignalContainer::CMOPFL_SignalContainer(int nTypeId, WORD wStyle) : CMorvexObj(nTypeId, nullptr, wStyle)
{
    SetImages(13, 14);
    // The unit code is derived from the unit text, here the "UNIT_NONE" of the member initializer.
    // Code that changes the text has to derive the code again, as Init and Load do.
    m_nUnitCode = GetUnitCode(m_strUnitType);
}

CMOPFL_SignalContainer::~CMOPFL_SignalContainer() = default;

void CMOPFL_SignalContainer::Init(CMOInitInfo* pInfo)
{
    // With no info, or info of another class, the cast gives null and the ID and both keys stay as
    // they are, while the assignments below still run.
    if (const auto* pRecord = dynamic_cast<const CMOII_PFL_SignalContainer*>(pInfo)) {
        m_nID = pRecord->m_nNumber;
        m_strComponentType = pRecord->m_strText1;
        m_strCDType = pRecord->m_strText2;
    }
    m_nOffset = 0;
    m_nSampleRate = BaseRate;
    m_nMemoryMode = PFL_MEMORYMODE_ADVANCED;
    m_nDeviceID = -1;
    m_nSensorID = -1;
    m_nSensorType = 0;
    m_nSensorSubType = 0;
    m_strUnitType = "UNIT_NONE";
    m_nUnitCode = GetUnitCode(m_strUnitType);
    // Has to follow the assignment of m_strComponentType above, since calibration goes by this
    // code and not by the text. A key that is not listed gives -1, and CalibrateSample then
    // answers -1.0.
    m_nComponentCode = ComponentTypeCode(m_strComponentType);
    m_nOffsetX = 0;
    m_nOffsetY = 0;
    CMorvexObj::Init(pInfo);
}

void CMOPFL_SignalContainer::Load(int)
{
    SetModified(FALSE, TRUE, TRUE);
}

void CMOPFL_SignalContainer::LoadFromRecord(CMPA_CompsToDeviceSet&) {}

BOOL CMOPFL_SignalContainer::Matches(const CMOID* pId) const
{
    if (const auto* pKey = CMOID::As<CMOID_PFL_SignalContainer>(pId))
        return pKey->m_strName.Compare(m_strCDType) == 0;
    return CMorvexObj::Matches(pId);
}

int CMOPFL_SignalContainer::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    const auto* pContainer = dynamic_cast<const CMOPFL_SignalContainer*>(pSource);
    if (pContainer == nullptr)
        return CMorvexObj::CopyValues(pSource, nIgnored);
    // Copying onto itself stops before the arrays are touched, so no array is ever asked to copy
    // from itself.
    if (pContainer == this)
        return 1;
    CMorvexObj::CopyValues(pSource, nIgnored);
    m_RunLengthData.Copy(pContainer->m_RunLengthData);
    m_Samples.Copy(pContainer->m_Samples);
    m_Coefficients.Copy(pContainer->m_Coefficients);
    m_nPeriodeSignal = pContainer->m_nPeriodeSignal;
    m_nOffsetX = pContainer->m_nOffsetX;
    m_nOffsetY = pContainer->m_nOffsetY;
    m_nID = pContainer->m_nID;
    m_strComponentType = pContainer->m_strComponentType;
    m_nComponentCode = pContainer->m_nComponentCode;
    m_strCDType = pContainer->m_strCDType;
    m_nOffset = pContainer->m_nOffset;
    m_nSampleRate = pContainer->m_nSampleRate;
    m_nMemoryMode = pContainer->m_nMemoryMode;
    m_nDeviceID = pContainer->m_nDeviceID;
    m_nSensorID = pContainer->m_nSensorID;
    m_nSensorType = pContainer->m_nSensorType;
    m_nSensorSubType = pContainer->m_nSensorSubType;
    m_strUnitType = pContainer->m_strUnitType;
    m_nUnitCode = pContainer->m_nUnitCode;
    return 1;
}

// --- Calibration --------------------------------------------------------------------

double CMOPFL_SignalContainer::CalibrateSample(double dRaw, BOOL bSubtractOffset) const
{
    // Lets codes 0 to 10 and the marker's 12 through. Video (11) and unknown keys (-1) end here,
    // so -1.0 can mean "not calibrated" as well as a real result of -1.
    if ((m_nComponentCode < 0 || m_nComponentCode > 10) && m_nComponentCode != kMarkerComponentCode)
        return -1.0;
    const INT_PTR n = m_Coefficients.GetSize();
    // Force takes a polynomial of up to four coefficients, every other
    // component a gain; a container without a usable set keeps its raw values.
    const BOOL bPolynomial = m_nComponentCode == 1;
    // Without usable coefficients the raw value goes back as it is, and the offset is not taken
    // off even when bSubtractOffset is set.
    if (n == 0 || (bPolynomial && n > 4))
        return dRaw;
    const double* c = m_Coefficients.GetData();
    auto evaluate = [&](double x) {
        // Components other than force use only the first coefficient, however many there are. A
        // force set with a single coefficient is a gain too, not a constant term.
        if (!bPolynomial || n == 1)
            return c[0] * x;
        double dResult = 0.0;
        double dPower = 1.0;
        // Coefficients run from the constant term upwards. With {10, 2, 0.5} and x = 4 the sum is
        // 10 + 8 + 8 = 26.
        for (INT_PTR i = 0; i < n; ++i) {
            dResult += c[i] * dPower;
            dPower *= x;
        }
        return dResult;
    };
    const double dValue = evaluate(dRaw);
    if (!bSubtractOffset || m_nOffset == 0)
        return dValue;
    // The offset is a raw value, so it goes through the same curve before it is subtracted. With
    // {10, 2, 0.5}, raw 4 and offset 2 this is 26 - 16 = 10, and the constant 10 has dropped out.
    return dValue - evaluate(static_cast<double>(m_nOffset));
}

double CMOPFL_SignalContainer::GetCalibratedMean(int nIndex, int nHalfWidth, int nAddend) const
{
    const short* pSamples = m_Samples.GetData();
    // The lambda runs only after CalibratedMeanOf has checked the index, so an empty array is
    // never read. For samples 4, 6, 11 around the 6 with half width 1, the mean before addend and
    // calibration is (4 + 6 + 11 + 6) / 4 = 6.75.
    return CalibratedMeanOf(nIndex, nHalfWidth, nAddend, [pSamples](int i) { return pSamples[i]; });
}

int CMOPFL_SignalContainer::ComponentTypeCode(LPCTSTR lpszKey)
{
    if (lpszKey == nullptr)
        return -1;
    const CString key(lpszKey);
    for (const CodeName& entry : kComponentTypes) {
        if (key.CompareNoCase(entry.pszName) == 0)
            return entry.nCode;
    }
    return -1;
}

CString CMOPFL_SignalContainer::SensorTypeName(int nType)
{
    return NameOfCode(kSensorTypes, nType);
}

CString CMOPFL_SignalContainer::SensorSubTypeName(int nSubType)
{
    return NameOfCode(kSensorSubTypes, nSubType);
}

// --- Stored form ----------------------------------------------------------------------

int CMOPFL_SignalContainer::GetStoreStep() const
{
    // Integer division, so rates that do not divide 200 end on a denser step: 50 gives 4, 60 gives
    // 3, and 150 gives 1.
    return BaseRate / ClampSampleRate(m_nSampleRate);
}

namespace {

// The stored form of a container's samples: the run list it has (or one
// made from the samples), or every step-th sample of the advanced forms.
void StoreSampleForm(CArchive& ar, int nMemoryMode, int nStep, const int* pRuns, INT_PTR nRuns,
                     const short* pSamples, INT_PTR count)
{
    if (nMemoryMode == PFL_MEMORYMODE_STANDARD) {
        // An existing run list takes precedence over the samples and already begins with its two
        // header words, so it is written whole. With neither runs nor samples nothing is written,
        // not even a header.
        if (nRuns > 0 || count == 0) {
            if (nRuns > 0)
                ar.Write(pRuns, static_cast<UINT>(nRuns * sizeof(int)));
            return;
        }
        // Samples that never had a run list still get one, so they are not lost.
        std::vector<int> runs;
        for (INT_PTR i = 0; i < count;) {
            // Finds the end of the run of equal samples that starts at i; j is at least i + 1, so
            // the outer loop always moves on.
            INT_PTR j = i + 1;
            while (j < count && pSamples[j] == pSamples[i])
                ++j;
            runs.push_back(static_cast<int>(j - i));
            runs.push_back(pSamples[i]);
            i = j;
        }
        // The second header word counts the whole list including both header words. Samples 5, 5,
        // 5, 7 give the runs 3, 5, 1, 7 and are written as 4, 6, 3, 5, 1, 7.
        ar << static_cast<int>(count) << static_cast<int>(runs.size() + 2);
        if (!runs.empty())
            ar.Write(runs.data(), static_cast<UINT>(runs.size() * sizeof(int)));
        return;
    }
    if (!IsAdvancedForm(nMemoryMode))
        return;
    // At 50 samples per second the step is 4, so 400 base samples are announced as 100 and those
    // at 0, 4, up to 396 are written.
    ar << static_cast<int>(count / nStep);
    // A count that is not a multiple of the step leaves one sample more
    // than the count announces; readers ignore it.
    for (INT_PTR i = 0; i < count; i += nStep)
        ar << pSamples[i];
}

// What a container stores, built into its blob on the thread that writes:
// the container itself goes on growing meanwhile.
class CStoredSamples : public CDaoLateBlob {
public:
    // Takes everything Build needs while the container is at hand: mode, step and run list as
    // copies, the samples as chunks. The container is not const because HandOverSamples updates
    // its record of what was handed over.
    CStoredSamples(CMOPFL_SignalContainer& container, BOOL bRideGoesOn)
        : m_nMemoryMode(container.m_nMemoryMode), m_nStep(container.GetStoreStep()),
          m_runs(container.m_RunLengthData.GetData(),
                 container.m_RunLengthData.GetData() + container.m_RunLengthData.GetSize()),
          m_chunks(container.HandOverSamples(bRideGoesOn))
    {
    }

    // Reads only this object's own members and the constant chunks, never the container, so it
    // needs no lock against samples being added.
    void Build(std::vector<unsigned char>& bytes) const override
    {
        std::vector<short> samples;
        std::size_t nCount = 0;
        for (const auto& pChunk : m_chunks)
            nCount += pChunk->size();
        samples.reserve(nCount);
        // The chunks follow each other in recording order, so joining them restores the sample
        // array as it was at the hand-over.
        for (const auto& pChunk : m_chunks)
            samples.insert(samples.end(), pChunk->begin(), pChunk->end());
        CByteArray blob;
        StoreArchiveBytes(blob, [&](CArchive& ar) {
            StoreSampleForm(ar, m_nMemoryMode, m_nStep, m_runs.data(), static_cast<INT_PTR>(m_runs.size()),
                            samples.data(), static_cast<INT_PTR>(samples.size()));
        });
        bytes.assign(blob.GetData(), blob.GetData() + blob.GetSize());
    }

private:
    int m_nMemoryMode;
    int m_nStep;
    std::vector<int> m_runs;
    CMOPFL_SignalContainer::SampleChunks m_chunks;
};

} // namespace

// The bytes hold neither the mode nor the sample rate. Both members must be set before loading, or
// the same bytes are read in the wrong layout or spread with the wrong step.
void CMOPFL_SignalContainer::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        StoreSampleForm(ar, m_nMemoryMode, GetStoreStep(), m_RunLengthData.GetData(), m_RunLengthData.GetSize(),
                        m_Samples.GetData(), m_Samples.GetSize());
        return;
    }

    if (m_nMemoryMode == PFL_MEMORYMODE_STANDARD) {
        int nTotal = 0;
        int nWords = 0;
        ar >> nTotal >> nWords;
        // Two header words plus pairs of length and value make the word count even and at least 2.
        // The bound of 2 also keeps the subtraction below from going negative.
        if (nTotal < 0 || nTotal > MaxSampleCount || nWords < 2 || nWords % 2 != 0)
            ThrowDamaged();
        // Comes before the vector is allocated, so a damaged count is not turned into a huge
        // allocation first.
        ar.CheckAvailable(static_cast<ULONGLONG>(nWords - 2) * sizeof(int));
        std::vector<int> words(static_cast<std::size_t>(nWords));
        words[0] = nTotal;
        words[1] = nWords;
        // One read for the whole run list: an hour holds millions of words.
        const std::size_t nRunBytes = (words.size() - 2) * sizeof(int);
        if (nRunBytes > 0 && ar.Read(words.data() + 2, static_cast<UINT>(nRunBytes)) != nRunBytes)
            ThrowDamaged();
        long long covered = 0;
        // Checks the whole list before any member changes, so a damaged one leaves the old samples
        // in place. With a total of 10, runs of 6 and 4 pass, while 6 and 5 reach 11 and throw.
        for (std::size_t i = 2; i < words.size(); i += 2) {
            if (words[i] < 0)
                ThrowDamaged();
            covered += words[i];
            if (covered > nTotal)
                ThrowDamaged();
        }
        m_Samples.RemoveAll();
        m_Samples.SetSize(nTotal);
        short* pSamples = m_Samples.GetData();
        // The runs may cover less than the total; the samples after the last run then stay 0.
        if (nTotal > 0)
            std::memset(pSamples, 0, static_cast<std::size_t>(nTotal) * sizeof(short));
        INT_PTR next = 0;
        for (std::size_t i = 2; i < words.size(); i += 2) {
            const short value = static_cast<short>(words[i + 1]);
            std::fill_n(pSamples + next, words[i], value);
            next += words[i];
        }
        // The header words are kept with the runs, because StoreSampleForm writes this array back
        // without adding a header of its own.
        m_RunLengthData.SetSize(nWords);
        std::memcpy(m_RunLengthData.GetData(), words.data(), words.size() * sizeof(int));
        return;
    }
    if (!IsAdvancedForm(m_nMemoryMode))
        return;
    int nStored = 0;
    ar >> nStored;
    const int nStep = GetStoreStep();
    // The product is formed as long long, since a damaged count times the step could overflow an
    // int and slip under the limit.
    if (nStored < 0 || static_cast<long long>(nStored) * nStep > MaxSampleCount)
        ThrowDamaged();
    ar.CheckAvailable(static_cast<ULONGLONG>(nStored) * sizeof(short));
    m_Samples.RemoveAll();
    m_Samples.SetSize(static_cast<INT_PTR>(nStored) * nStep);
    short* pSamples = m_Samples.GetData();
    if (nStored == 0)
        return;
    std::vector<short> stored(static_cast<std::size_t>(nStored));
    const std::size_t nStoredBytes = stored.size() * sizeof(short);
    if (ar.Read(stored.data(), static_cast<UINT>(nStoredBytes)) != nStoredBytes)
        ThrowDamaged();
    // Spreads each stored sample over its step on the base grid: with step 4, the stored values 3
    // and 8 become 3, 3, 3, 3, 8, 8, 8, 8.
    for (int i = 0; i < nStored; ++i)
        std::fill_n(pSamples + static_cast<INT_PTR>(i) * nStep, nStep, stored[static_cast<std::size_t>(i)]);
}

CMOPFL_SignalContainer::SampleChunks CMOPFL_SignalContainer::HandOverSamples(BOOL bRideGoesOn)
{
    const INT_PTR nCount = m_Samples.GetSize();
    // Fewer samples than handed over: they were not the ride's.
    if (!bRideGoesOn || nCount < m_nHandedSamples)
        ForgetHandedSamples();
    // Copies only the samples since the last hand-over. If 1000 were handed over and there are now
    // 1400, the new chunk holds 1000 to 1399. Without new samples no empty chunk is added.
    if (nCount > m_nHandedSamples) {
        const short* pSamples = m_Samples.GetData();
        m_handedSamples.push_back(
            std::make_shared<const std::vector<short>>(pSamples + m_nHandedSamples, pSamples + nCount));
        m_nHandedSamples = nCount;
    }
    // Returns a copy of the list, not of the samples: the chunks are shared, and a later push_back
    // does not change the list a pending save holds.
    if (bRideGoesOn)
        return m_handedSamples;
    // The record was cleared above, so this list is at most one chunk with the full copy. The
    // reset after the move brings list and count back to empty together, so the next hand-over
    // starts from sample 0.
    SampleChunks chunks = std::move(m_handedSamples);
    ForgetHandedSamples();
    return chunks;
}

void CMOPFL_SignalContainer::ForgetHandedSamples()
{
    m_handedSamples.clear();
    m_nHandedSamples = 0;
}

void CMOPFL_SignalContainer::StoreValues(CByteArray& blob)
{
    StoreSerializedBlob(*this, blob);
}

void CMOPFL_SignalContainer::LoadValues(const CByteArray& blob)
{
    LoadSerializedBlob(*this, blob);
}

void CMOPFL_SignalContainer::AppendSignalRow(CPFL_SignalsSet& set, int nRowId, int nSessionId)
{
    set.AddNew();
    // Only the background saves of a running ride capture their writes.
    const BOOL bRideGoesOn = set.m_pDatabase != nullptr && set.m_pDatabase->IsOpen() &&
                             set.m_pDatabase->Connection().Capture() != nullptr;
    // Only the snapshot is made here; the bytes come from Build when the field is written. The
    // shared pointer keeps the snapshot alive until then.
    set.SetFieldLateBlob("Values", std::make_shared<CStoredSamples>(*this, bRideGoesOn));
    set.SetCalibrationCoefs(m_Coefficients);
    auto number = [&](LPCTSTR lpszColumn, int nValue) {
        set.SetFieldIfExists(lpszColumn, IntToStr(nValue, 10), FALSE);
    };
    number("ID", nRowId);
    // The column takes the CD type and not m_strComponentType; Load finds the row again by this
    // value and the session ID.
    set.SetFieldIfExists("ComponentType", m_strCDType, FALSE);
    number("SessionID", nSessionId);
    number("Offset", m_nOffset);
    number("SampleRate", m_nSampleRate);
    number("MemoryMode", m_nMemoryMode);
    number("DeviceID", m_nDeviceID);
    number("SensorID", m_nSensorID);
    number("SensorType", m_nSensorType);
    number("SensorSubType", m_nSensorSubType);
    // The unit code is not written because Load derives it from this text. The periode signal is
    // not written either; Load takes it from the person's signals.
    set.SetFieldIfExists("UnitType", m_strUnitType, FALSE);
    set.Update();
}

// --- Object inspector -------------------------------------------------------------------

BOOL CMOPFL_SignalContainer::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMOPropertyGridAccess* pAccess = GetPropertyGridAccess();
    if (pGrid == nullptr || pAccess == nullptr)
        return TRUE;
    CWaitCursor wait;
    // Set before the base class adds its rows, so those are covered too, and released only after
    // the groups have been expanded.
    CGridRedrawLock lock(pGrid);
    CMorvexObj::FillPropertyGrid(pGrid);
    auto text = [&](LPCTSTR lpszName, const CString& value) { AddConfigurationTextRow(pGrid, lpszName, value); };
    auto number = [&](LPCTSTR lpszName, long long nValue) { AddConfigurationNumberRow(pGrid, lpszName, nValue); };
    text("ComponentType", m_strComponentType);
    number("ComponentType", m_nComponentCode);
    text("CDType", m_strCDType);
    number("ID", m_nID);
    number("Offset", m_nOffset);
    number("SampleRate", m_nSampleRate);
    text("MemoryMode", MemoryModeCaption(m_nMemoryMode));
    text("DeviceID", m_nDeviceID == -1 ? CString("Not defined") : NumberText(m_nDeviceID));
    // Only ID 0 counts as not connected. With -1 the ID row reads "Not defined", but type and
    // subtype are still shown by their codes.
    const BOOL bConnected = m_nSensorID != 0;
    text("Sensor Type", bConnected ? SensorTypeName(m_nSensorType) : CString("Not connected"));
    text("Sensor SubType", bConnected ? SensorSubTypeName(m_nSensorSubType) : CString("Not connected"));
    text("SensorID", m_nSensorID == -1  ? CString("Not defined")
                     : m_nSensorID == 0 ? CString("Not connected")
                                        : NumberText(m_nSensorID));
    number("PeriodeSignal", m_nPeriodeSignal);
    number("OffsetX", m_nOffsetX);
    number("OffsetY", m_nOffsetY);
    text("UnitType", m_strUnitType);
    number("UnitType (int)", m_nUnitCode);

    CMFCPropertyGridProperty* pGroup = AddPFLGroupRow(*pAccess, pGrid, "Coefficients", nullptr);
    for (INT_PTR i = 0; i < m_Coefficients.GetSize(); ++i) {
        CString strName;
        // Letters start again after 26 coefficients: index 0 is A, 25 is Z, and 26 is A again.
        strName.Format("Coefficient (%c)", static_cast<char>('A' + i % 26));
        AddPFLReadOnlyRow(*pAccess, pGrid, strName, DoubleToStr(m_Coefficients[i], 0, 5), pGroup);
    }
    pAccess->ExpandAll(pGrid);
    return TRUE;
}

// --- CMOPFL_MoSignalContainer ----------------------------------------------------------

CMOPFL_MoSignalContainer::CMOPFL_MoSignalContainer() : CMOPFL_SignalContainer(TypeId, 0) {}

void CMOPFL_MoSignalContainer::LoadFromRecord(CMPA_CompsToDeviceSet& set)
{
    try {
        set.GetCalibrationCoefs(nullptr, nullptr, m_Coefficients);
    } catch (CArchiveException* e) {
        // The exception is thrown as a pointer, so the handler that ends it has to delete it. The
        // periode signal below is still taken after a damaged coefficient set.
        e->Delete();
        ReportContainerWarning(IDS_PFL_SIGNAL_COEFS_DAMAGED, IDS_PFL_SIGNAL_COEFS_DAMAGED_ACTION, m_strCDType,
                               SessionIdOf(this));
    }
    m_nPeriodeSignal = set.m_PeriodeSignal;
    SetModified(FALSE, TRUE, TRUE);
}

BOOL CMOPFL_MoSignalContainer::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMOPFL_SignalContainer::FillPropertyGrid(pGrid);
    return 1;
}

// --- CMOPFL_ReSignalContainer ----------------------------------------------------------

CMOPFL_ReSignalContainer::CMOPFL_ReSignalContainer() : CMOPFL_SignalContainer(TypeId, MOSTYLE_COUNTED) {}

void CMOPFL_ReSignalContainer::Load(int)
{
    SetModified(FALSE, TRUE, TRUE);
    CMOPFL_Person* pPerson = CMOPFL_Person::FromNode(this);
    CPFL_SignalsSet* pSet = pPerson != nullptr ? pPerson->GetSignalsSet() : nullptr;
    const int nSessionId = SessionIdOf(this);
    // A null person gives a null set, so this check covers both, and pPerson can be used without
    // another test further down.
    if (pSet == nullptr || nSessionId < 0)
        return;
    if (pSet->OpenSql("SELECT * FROM [SIGNALS] WHERE COMPONENTTYPE = ?1 AND SESSIONID = ?2",
                      {COleVariant(m_strCDType), COleVariant(static_cast<LONG>(nSessionId))}) < 1)
        return;

    // These members have to be filled before LoadValues runs, since Serialize chooses the layout
    // by m_nMemoryMode and the step by m_nSampleRate.
    m_nOffset = pSet->m_Offset;
    m_nSampleRate = pSet->m_SampleRate;
    m_nMemoryMode = pSet->m_MemoryMode;
    m_nSensorType = pSet->m_SensorType;
    m_nSensorSubType = pSet->m_SensorSubType;
    m_nDeviceID = pSet->m_DeviceID;
    m_nSensorID = pSet->m_SensorID;
    m_strUnitType = pSet->m_UnitType;
    m_nUnitCode = GetUnitCode(m_strUnitType);

    // 0 would divide by zero, above the base rate the step would be 0.
    if (m_nSampleRate != ClampSampleRate(m_nSampleRate)) {
        const int nStored = m_nSampleRate;
        m_nSampleRate = ClampSampleRate(m_nSampleRate);
        CString strFormat;
        strFormat.LoadString(IDS_PFL_SIGNAL_RATE_INVALID);
        CString strMessage;
        strMessage.Format(strFormat.GetString(), m_strCDType.GetString(), nSessionId, nStored, m_nSampleRate);
        MorvexReportError(kSignalsSourceId, MVX_ERROR_WARNING, strMessage, "");
    }

    try {
        LoadValues(pSet->m_Values);
    } catch (CArchiveException* e) {
        e->Delete();
        // Both arrays are emptied together. A run list left from an earlier load would otherwise
        // be written back by a later Standard save in place of the samples.
        m_Samples.RemoveAll();
        m_RunLengthData.RemoveAll();
        ReportContainerWarning(IDS_PFL_SIGNAL_VALUES_DAMAGED, IDS_PFL_SIGNAL_VALUES_DAMAGED_ACTION, m_strCDType,
                               nSessionId);
    }

    // Emptied before reading, so that coefficients of an earlier load do not stay, and again in
    // the handler, so that a half-read set is not used for calibration.
    m_Coefficients.RemoveAll();
    try {
        pSet->GetCalibrationCoefs(m_Coefficients);
    } catch (CArchiveException* e) {
        e->Delete();
        m_Coefficients.RemoveAll();
        ReportContainerWarning(IDS_PFL_SIGNAL_COEFS_DAMAGED, IDS_PFL_SIGNAL_COEFS_DAMAGED_ACTION, m_strCDType,
                               nSessionId);
    }

    m_nPeriodeSignal = PeriodeSignalOf(pPerson, m_strCDType);
    // Runs after the row's sensor type has been taken over, because it only fills in a type that
    // is still 0.
    ApplyDefaultSensor(pPerson->m_strSubDeviceType);
}

int CMOPFL_ReSignalContainer::Save()
{
    if (m_wStyle & MOSTYLE_NOSAVE)
        return 0;
    CMOPFL_Person* pPerson = CMOPFL_Person::FromNode(this);
    CPFL_SignalsSet* pSet = pPerson != nullptr ? pPerson->GetSignalsSet() : nullptr;
    // Without a person or its signals set there is no place for the row, so only the base class's
    // save runs.
    if (pSet == nullptr)
        return CMorvexObj::Save();
    CString progress;
    progress.Format("Save Signal %s", GetName().GetString());
    StepPFLSaveProgress(this, progress);
    // Opened before the row is added, so that the row and whatever the base save writes belong
    // together. Commit is reached only if neither of them throws.
    CPFL_SaveTransaction transaction(this);
    AppendSignalRow(*pSet, m_nID, SessionIdOf(this));
    const int nResult = CMorvexObj::Save();
    transaction.Commit();
    return nResult;
}

void CMOPFL_ReSignalContainer::ApplyDefaultSensor(LPCTSTR lpszSubDeviceType)
{
    // A sensor type read from the row wins; the default applies only to type 0 and only when the
    // sub-device table can be asked.
    if (m_nSensorType != 0 || g_pMPA_SubDevicesSet == nullptr || lpszSubDeviceType == nullptr)
        return;
    const int nId = g_pMPA_SubDevicesSet->GetSubDeviceId(lpszSubDeviceType);
    if (std::find(std::begin(kBikeSubDeviceIds), std::end(kBikeSubDeviceIds), nId) == std::end(kBikeSubDeviceIds))
        return;
    // The codes match "Bike ergo sensor" and "Bike ergo sensor indoor" in the tables above. Only
    // the members change here, but a later AppendSignalRow writes them into its row.
    m_nSensorType = 4;
    m_nSensorSubType = 12;
}
