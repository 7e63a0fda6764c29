#pragma once
// Training statistics modules: values over a rider's training history made
// from the per-session values of the statistics modules (CMOSM) that the
// [TSMS] calculation list of each module's type names: sums, a ratio of two
// sums, a velocity from that ratio and weighted means. Every activity-file
// person owns one collection (CMOTSMs, "TSMs"), kept with the modules'
// running sums as the TotalStatisticData blob of the rider's
// [PERSONSSTATISTICDATA] row.

#include "platform/base/CArray.h"
#include "session/CMOModule.h"

#include <array>

class CMOSM;
class CMOSMs;

enum : int {
    MOTYPE_TSMS = 3350,
    MOTYPE_TSM = 3402,
};

// --- CMOTSM ------------------------------------------------------------------------

class CMOTSM : public CMOModule {
    DECLARE_DYNCREATE(CMOTSM)

public:
    static constexpr int SumCount = 10;

    // Style word 0x40 for the base class; the seven subclasses pass 0.
    CMOTSM(int nTypeId = MOTYPE_TSM, LPCTSTR lpszName = nullptr, WORD wStyle = MOSTYLE_COUNTED);
    ~CMOTSM() override;

    // A CMOID_MAI_TSM matches by ID (when not -1), else by ModuleType, else
    // by AMType_AVR (each when not empty, without regard to case).
    BOOL Matches(const CMOID* pId) const override;
    // Not the sums, the calculation list or the inputs.
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;
    // Stores one blob entry (TSMType, Value, the sums); loads the entries
    // up to the first of the module's TSMType, which gives the Value.
    void SerializeData(CArchive& ar, int nContent) override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
    CString GetTooltipText() const override;
    // Training statistics modules keep no zone list.
    void AttachZones(int nWorkingMode) override;

    // --- Added operations, in slot order ---
    virtual BOOL LoadFromBlob(CByteArray& blob);
    // Reloads the calculation list; the subclasses then bind their inputs
    // from the collection (none without one).
    virtual void BindInputs(CMOSMs* pStatistics);
    virtual void TrainingHook3();
    virtual void TrainingHook4();
    // Reloads the calculation list; the subclasses compute the Value.
    virtual void Calculate(CMOSMs* pStatistics);

    // The calculation list of the module's type from [TSMS]; empty when the
    // parameters database is not open.
    void ReloadCalculationList();

    CString m_strWorkingModeType;
    double m_dValue = 0.0;
    std::array<double, SumCount> m_sums{};
    CString m_strAMType_AVR;
    CString m_strAMType_STR;
    CStringArray m_calculationList;

protected:
    // The statistics module of the collection whose key is entry nEntry of
    // the calculation list; null when either is missing.
    CMOSM* FindInput(CMOSMs* pStatistics, int nEntry) const;
};

// A module whose value comes from one input statistics module (sums) or two
// (ratios, means).
class CMOTSM_Inputs : public CMOTSM {
    DECLARE_DYNAMIC(CMOTSM_Inputs)

public:
    CMOTSM_Inputs(int nTypeId, LPCTSTR lpszName, WORD wStyle, int nInputs);

    void BindInputs(CMOSMs* pStatistics) override;
    // Reloads the list and binds the inputs, then calls Compute when every
    // input the class needs is bound.
    void Calculate(CMOSMs* pStatistics) override;

    CMOSM* m_pInput1 = nullptr;  // not owned
    CMOSM* m_pInput2 = nullptr;  // not owned

protected:
    virtual void Compute(const CMODoubleArray& x, const CMODoubleArray& y) = 0;
    // Resets the value; m_sums[0] = sum of the positive x, m_sums[1] = sum
    // over the same items of y, or of x·y when weighted.
    void SumOverPositiveX(const CMODoubleArray& x, const CMODoubleArray& y, BOOL bWeighted);

private:
    int m_nInputs;
};

// Value = the sum of the first input's values.
class CMOTSM_Sum : public CMOTSM_Inputs {
    DECLARE_DYNAMIC(CMOTSM_Sum)

public:
    CMOTSM_Sum(int nTypeId, LPCTSTR lpszName, WORD wStyle) : CMOTSM_Inputs(nTypeId, lpszName, wStyle, 1) {}

protected:
    void Compute(const CMODoubleArray& x, const CMODoubleArray& y) override;
};

// Value = sum(y) / sum(x) × 1000 over the items with x > 0.
class CMOTSM_Ratio : public CMOTSM_Inputs {
    DECLARE_DYNAMIC(CMOTSM_Ratio)

public:
    CMOTSM_Ratio(int nTypeId, LPCTSTR lpszName, WORD wStyle) : CMOTSM_Inputs(nTypeId, lpszName, wStyle, 2) {}

protected:
    void Compute(const CMODoubleArray& x, const CMODoubleArray& y) override;
};

// Value = sum(x·y) / sum(x) over the items with x > 0.
class CMOTSM_WeightedMean : public CMOTSM_Inputs {
    DECLARE_DYNAMIC(CMOTSM_WeightedMean)

public:
    CMOTSM_WeightedMean(int nTypeId, LPCTSTR lpszName, WORD wStyle)
        : CMOTSM_Inputs(nTypeId, lpszName, wStyle, 2)
    {
    }

protected:
    void Compute(const CMODoubleArray& x, const CMODoubleArray& y) override;
    // Cadence divides only by a positive weight, heart rate by any non-zero one.
    virtual BOOL IsWeightUsable(double dWeight) const { return dWeight > 0.0; }
};

#define MORVEX_DECLARE_TSM_CLASS(name, base)                                          \
    class name : public base {                                                        \
        DECLARE_DYNCREATE(name)                                                       \
                                                                                      \
    public:                                                                           \
        name(int nTypeId = MOTYPE_TSM, LPCTSTR lpszName = nullptr, WORD wStyle = 0)   \
            : base(nTypeId, lpszName, wStyle)                                         \
        {                                                                             \
        }                                                                             \
    };
MORVEX_DECLARE_TSM_CLASS(CMOTSM_Time, CMOTSM_Sum)
MORVEX_DECLARE_TSM_CLASS(CMOTSM_Distance, CMOTSM_Sum)
MORVEX_DECLARE_TSM_CLASS(CMOTSM_Work, CMOTSM_Sum)
MORVEX_DECLARE_TSM_CLASS(CMOTSM_Power, CMOTSM_Ratio)
MORVEX_DECLARE_TSM_CLASS(CMOTSM_Cadence, CMOTSM_WeightedMean)
#undef MORVEX_DECLARE_TSM_CLASS

// Value = 5.2252 × P^0.3695 with P the power ratio.
class CMOTSM_Velocity : public CMOTSM_Ratio {
    DECLARE_DYNCREATE(CMOTSM_Velocity)

public:
    CMOTSM_Velocity(int nTypeId = MOTYPE_TSM, LPCTSTR lpszName = nullptr, WORD wStyle = 0)
        : CMOTSM_Ratio(nTypeId, lpszName, wStyle)
    {
    }

protected:
    void Compute(const CMODoubleArray& x, const CMODoubleArray& y) override;
};

class CMOTSM_HR : public CMOTSM_WeightedMean {
    DECLARE_DYNCREATE(CMOTSM_HR)

public:
    CMOTSM_HR(int nTypeId = MOTYPE_TSM, LPCTSTR lpszName = nullptr, WORD wStyle = 0)
        : CMOTSM_WeightedMean(nTypeId, lpszName, wStyle)
    {
    }

protected:
    BOOL IsWeightUsable(double dWeight) const override { return dWeight != 0.0; }
};

// --- CMOTSMs -----------------------------------------------------------------------

class CMOTSMs : public CMOStatistics {
    DECLARE_DYNCREATE(CMOTSMs)

public:
    CMOTSMs(int nTypeId = MOTYPE_TSMS, LPCTSTR lpszName = nullptr, WORD wStyle = MOSTYLE_COUNTED);
    ~CMOTSMs() override;

    // Finds the rider's [PERSONS] row by name and loads the modules for it.
    void Load(int nFlags) override;
    // Writes the TotalStatisticData blob of the rider's row, then saves the children.
    int Save() override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;
    void SaveSettings() override;

    // --- Added operations, in slot order ---
    virtual void CreateModules(int nUnused, LPCTSTR lpszSubDeviceType);
    virtual void LoadForPerson(LONG nPersonId, LPCTSTR lpszSubDeviceType, int nUnused1, int nUnused2,
                               BOOL bKeepModified);
    virtual void ReloadCalculationLists();
    // Calculate on every module with the statistics collection of the person above.
    virtual void CalculateAll();

    BOOL m_bSavedModified = FALSE;
};
