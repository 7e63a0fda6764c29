#pragma once
// The XY-plot definitions of a personal file: the rows of [XYPLOT] for the
// file's sub-device type and its first person's group, and the axis ranges
// a page draws a definition's components in.

#include "platform/base/CArray.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <memory>
#include <vector>

class CMOPFL;
class CMOPFL_Interval;
class CMOPFL_Session;

// One plot. The ranges hold two slots per axis, one for each of the first
// two component keys; further keys stay in the lists and get no slot.
class CXYplot {
public:
    enum : int { RangeSlots = 2, DefaultDivisions = 10 };

    CXYplot();
    virtual ~CXYplot() = default;

    // Without a session and an interval the ranges come from the signals'
    // MinValue and MaxValue; with both they are scanned over the interval's
    // samples. Without a file the session's file is taken. Always TRUE.
    BOOL ComputeRanges(const CMOPFL* pFile, const CMOPFL_Session* pSession, const CMOPFL_Interval* pInterval);
    void ComputeXRanges(const CMOPFL* pFile, const CMOPFL_Session* pSession, const CMOPFL_Interval* pInterval);
    void ComputeYRanges(const CMOPFL* pFile, const CMOPFL_Session* pSession, const CMOPFL_Interval* pInterval);

    // An empty slot has nothing to draw (range 0..0): no key for it, a key
    // without a signal, or an interval that covers no sample.
    BOOL IsXRangeEmpty(int nSlot) const { return m_bXEmpty[nSlot]; }
    BOOL IsYRangeEmpty(int nSlot) const { return m_bYEmpty[nSlot]; }

    // Splits a stored key list at every comma; a comma at the very end adds
    // no key, an empty text gives no key.
    static void SplitComponentKeys(LPCTSTR lpszList, CStringArray& keys);

    // --- Members, in the order of the stored definition ---
    int m_nXDivisions = DefaultDivisions;
    int m_nYDivisions = DefaultDivisions;
    double m_dXMax[RangeSlots] = {0.0, 0.0};
    double m_dXMin[RangeSlots] = {0.0, 0.0};
    double m_dYMax[RangeSlots] = {0.0, 0.0};
    double m_dYMin[RangeSlots] = {0.0, 0.0};
    int m_nID = 0;
    CString m_strSubDeviceType;
    int m_nGroup = 0;
    CString m_strName;
    CString m_strComment;
    // A type id of XYplotTypeTable, -1 for an unknown code.
    int m_nType = -1;
    CString m_strStatisticsType;
    CStringArray m_XKeys;
    CStringArray m_YKeys;

private:
    void ComputeAxis(const CStringArray& keys, double* pMax, double* pMin, BOOL* pEmpty, int& nDivisions,
                     const CMOPFL* pFile, const CMOPFL_Session* pSession, const CMOPFL_Interval* pInterval) const;

    BOOL m_bXEmpty[RangeSlots] = {TRUE, TRUE};
    BOOL m_bYEmpty[RangeSlots] = {TRUE, TRUE};
};

// The definitions that apply to one file, in ascending ID. The list owns
// them; a load deletes the previous ones.
class CXYplots {
public:
    CXYplots() = default;
    virtual ~CXYplots();
    CXYplots(const CXYplots&) = delete;
    CXYplots& operator=(const CXYplots&) = delete;

    // The rows of the file's sub-device type and its first person's group;
    // nothing for a file without a person or without the program's set.
    void Load(const CMOPFL* pFile);
    // What the pages call on a broadcast: the edited plots (291) and a new
    // analysis mode (100) load the list again for the file; TRUE then.
    BOOL ReloadOnUpdate(int nCode, const CMOPFL* pFile);
    void Clear();
    void Add(CXYplot* pPlot);
    // FALSE, and nothing deleted, when the plot is not in the list.
    BOOL Remove(CXYplot* pPlot);
    // -1 for an empty list.
    int GetMaxId() const;

    int GetCount() const { return static_cast<int>(m_plots.size()); }
    CXYplot* GetAt(int nIndex) const { return m_plots.at(static_cast<size_t>(nIndex)).get(); }

private:
    std::vector<std::unique_ptr<CXYplot>> m_plots;
};
