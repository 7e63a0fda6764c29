#pragma once
// The recorded raw samples of one component in one session, with what
// turns a raw sample into a physical value: the calibration coefficients,
// the raw zero offset, the unit and the sensor.
//
// In memory the samples always lie on the base grid (200 per second from
// the session start). SampleRate only says how densely the stored form
// keeps them: the stored form keeps every Step-th sample (Step = 200 /
// SampleRate) and the loader repeats each stored sample Step times. The
// "Standard" form (MemoryMode 1) is a run-length list that is written back
// exactly as it was read.
//
// Live sessions create CMOPFL_MoSignalContainer (coefficients from the
// component definition), stored sessions CMOPFL_ReSignalContainer (one
// [SIGNALS] row of the personal file each). All three carry type id 5040.

#include "db/CCalibrationCoefs.h"
#include "model/CMorvexObj.h"
#include "platform/base/CArray.h"
#include "platform/base/CException.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <memory>
#include <vector>

class CMPA_CompsToDeviceSet;
class CPFL_SignalsSet;

// Stored forms (MemoryMode); 2 to 5 store like 0.
enum : int {
    PFL_MEMORYMODE_ADVANCED = 0,
    PFL_MEMORYMODE_STANDARD = 1,
};

class CMOPFL_SignalContainer : public CMorvexObj {
    DECLARE_DYNCREATE(CMOPFL_SignalContainer)

public:
    enum : int {
        TypeId = 5040,
        BaseRate = 200,
        // Above a day of base samples a stored count is taken for damage.
        MaxSampleCount = BaseRate * 60 * 60 * 24,
    };

    CMOPFL_SignalContainer();
    ~CMOPFL_SignalContainer() override;

    // The stored form of the Values column (no object header). Loading a
    // blob that is damaged (counts that the bytes do not hold, a run-length
    // list that is odd, negative or covers more than its total) throws
    // CArchiveException* and leaves the container as it was.
    void Serialize(CArchive& ar) override;
    // CMOII_PFL_SignalContainer {ID, ComponentType, CDType}; every other
    // value back to its creation value.
    void Init(CMOInitInfo* pInfo = nullptr) override;
    // Only clears the modified state; the stored container reads its row.
    void Load(int nFlags) override;
    // A CMOID_PFL_SignalContainer whose key is CDType (exact case).
    BOOL Matches(const CMOID* pId) const override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    // Takes the definition of the set's current [COMPONENTSTODEVICE] row;
    // only live containers do (the others keep their values).
    virtual void LoadFromRecord(CMPA_CompsToDeviceSet& set);

    // The physical value of a raw value; with bSubtractOffset and a known
    // Offset the value at Offset is taken off, which cancels a constant
    // term. -1.0 for a component that is not calibrated (unknown key, video).
    double CalibrateSample(double dRaw, BOOL bSubtractOffset) const;
    // The calibrated, centre-weighted mean of the samples around nIndex
    // (the centre counts twice), nAddend added before calibration. The
    // window is cut at the start and has no right part near the end. An
    // index outside the samples throws CInvalidArgException*.
    double GetCalibratedMean(int nIndex, int nHalfWidth, int nAddend) const;
    // The same mean of the values value(i) gives for the samples' indices.
    template <class Value>
    double CalibratedMeanOf(int nIndex, int nHalfWidth, int nAddend, Value value) const;

    // Step between stored samples: 200 / SampleRate, the rate taken inside 1..200.
    int GetStoreStep() const;
    // The stored form as the Values column holds it.
    void StoreValues(CByteArray& blob);
    // Reads a Values blob (an empty one changes nothing); see Serialize.
    void LoadValues(const CByteArray& blob);
    // Appends one [SIGNALS] row of the container (ID nRowId, the session
    // nSessionId) and commits it. The caller runs inside the person's save
    // transaction; a database error reaches it as CDaoException*.
    void AppendSignalRow(CPFL_SignalsSet& set, int nRowId, int nSessionId);

    // Code of a CO_ key (any case), -1 for a key not listed.
    static int ComponentTypeCode(LPCTSTR lpszKey);
    // Captions of the sensor codes; "Not defined" for a code not listed.
    static CString SensorTypeName(int nType);
    static CString SensorSubTypeName(int nSubType);

    // --- Members, in the order of the object inspector's source ---
    // The Standard form exactly as read: T, W, then W-2 words of runs.
    CArray<int, int> m_RunLengthData;
    CArray<short, short> m_Samples;
    CCalibrationValues m_Coefficients;
    short m_nPeriodeSignal = 0;
    // Shifts the views add to an index and to a raw mean.
    int m_nOffsetX = 0;
    int m_nOffsetY = 0;
    int m_nID = -1;
    CString m_strComponentType;
    int m_nComponentCode = -1;
    // The search key; the [SIGNALS] column ComponentType.
    CString m_strCDType;
    // Raw zero of the sensor; 0: not known.
    int m_nOffset = 0;
    int m_nSampleRate = BaseRate;
    int m_nMemoryMode = PFL_MEMORYMODE_ADVANCED;
    int m_nDeviceID = -1;   // -1: not defined
    int m_nSensorID = -1;   // -1: not defined, 0: not connected
    int m_nSensorType = 0;
    int m_nSensorSubType = 0;
    CString m_strUnitType = "UNIT_NONE";
    int m_nUnitCode = 0;

    // The samples so far as shared, unchanging chunks, for a save that
    // writes them later. The background saves of a running ride keep the
    // chunks they took, since the ride only adds samples: each copies only
    // what came since. Any other save takes a whole copy and forgets them,
    // and so does a ride's start and stop.
    using SampleChunks = std::vector<std::shared_ptr<const std::vector<short>>>;
    SampleChunks HandOverSamples(BOOL bRideGoesOn);
    void ForgetHandedSamples();

protected:
    CMOPFL_SignalContainer(int nTypeId, WORD wStyle);

private:
    SampleChunks m_handedSamples;
    INT_PTR m_nHandedSamples = 0;
};

template <class Value>
double CMOPFL_SignalContainer::CalibratedMeanOf(int nIndex, int nHalfWidth, int nAddend, Value value) const
{
    const INT_PTR size = m_Samples.GetSize();
    if (nIndex < 0 || nIndex >= size || nHalfWidth < 0)
        AfxThrowInvalidArgException();
    // The addend is the page's vertical offset of the signal: it applies
    // with the filter off as well.
    if (nHalfWidth == 0)
        return CalibrateSample(static_cast<double>(value(nIndex)) + nAddend, TRUE);
    const INT_PTR left = nIndex - nHalfWidth >= 0 ? nHalfWidth : nIndex;
    const INT_PTR right = static_cast<INT_PTR>(nIndex) + nHalfWidth < size ? nHalfWidth : 0;
    // The centre sample counts twice, in the sum and in the divisor.
    long long sum = value(nIndex);
    for (INT_PTR i = nIndex - left; i <= nIndex + right; ++i)
        sum += value(static_cast<int>(i));
    const double dMean = static_cast<double>(sum) / static_cast<double>(left + right + 2);
    return CalibrateSample(dMean + nAddend, TRUE);
}

// The container of a live session.
class CMOPFL_MoSignalContainer : public CMOPFL_SignalContainer {
    DECLARE_DYNCREATE(CMOPFL_MoSignalContainer)

public:
    CMOPFL_MoSignalContainer();

    // Appends the row's coefficients (a value that is not finite as 1.0),
    // takes its PeriodeSignal, then clears the modified state.
    void LoadFromRecord(CMPA_CompsToDeviceSet& set) override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
};

// The container of a stored session: one [SIGNALS] row of the personal file.
class CMOPFL_ReSignalContainer : public CMOPFL_SignalContainer {
    DECLARE_DYNCREATE(CMOPFL_ReSignalContainer)

public:
    CMOPFL_ReSignalContainer();

    // Reads the row of CDType in its session. A missing row keeps the
    // creation values; a damaged Values blob loads no samples, and a sample
    // rate outside 1..200 is taken inside it, both with a warning in the
    // program's error list.
    void Load(int nFlags) override;
    // Appends the container's row (ID, session ID), then saves the children.
    int Save() override;

    // A stored container without sensor type on a bike sub-device ([SUBDEVICES]
    // ID 3 or 28) reads as the indoor bike sensor.
    void ApplyDefaultSensor(LPCTSTR lpszSubDeviceType);
};
