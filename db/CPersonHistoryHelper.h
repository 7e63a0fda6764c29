#pragma once
// The period a person's history is shown for: a day, a month or a year
// (or a span of several), read from four settings rows, stepped back and
// forth, and turned into the caption the controls show.

#include "platform/base/COleDateTime.h"
#include "platform/base/CString.h"

class CMPA_ParametersSet;

class CPersonHistoryHelper {
public:
    enum Resolution { Day = 1, Month = 2, Year = 3 };

    // The settings store the rows are read from and written to.
    explicit CPersonHistoryHelper(CMPA_ParametersSet* pSettings);
    virtual ~CPersonHistoryHelper() = default;

    void Load();
    void Compute();
    // FALSE when the period cannot move (a span, or past the year range);
    // otherwise the new period is written to the settings and the caller reloads.
    BOOL StepBack();
    BOOL StepForward();
    CString GetCaption();
    COleDateTime GetEnd() const { return m_end; }
    COleDateTime GetStart() const { return m_start; }

    // The values Load reads; set directly where no settings store is needed.
    DATE m_from = 0;
    DATE m_till = 0;
    int m_nResolution = Year;
    BOOL m_bInterval = FALSE;

private:
    BOOL Store(const COleDateTime& start, const COleDateTime& end);

    CMPA_ParametersSet* m_pSettings;
    CString m_strCaption;
    COleDateTime m_start;
    COleDateTime m_end;
};
