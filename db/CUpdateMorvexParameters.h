#pragma once
// Carries the user's rows of an earlier installation's parameters database
// into the open current one at the first start of a new installation:
// settings, selections per device, trainings, computer races, graphs, XY
// plots, zone families and the active language. Only rows and chosen
// columns travel; the current database keeps its own tables.
//
// The old file is opened read-only and never written. Everything written
// into the current database is one transaction on its open connection, so
// a run that fails anywhere leaves the current database as it was.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <memory>

class CDaoDatabase;
class CMorvexRecordSet;
class CProgressStepTarget;
class CMPA_AMGraphSet;
class CMPA_CompsToDeviceSet;
class CMPA_ComputerRacesSet;
class CMPA_LanguagesSet;
class CMPA_MorvexParametersInfoSet;
class CMPA_PAMsToDeviceSet;
class CMPA_ParametersSet;
class CMPA_ReportCompsToDeviceSet;
class CMPA_TrainingSessionsSet;
class CMPA_TrainingsSet;
class CMPA_XYplotSet;
class CMPA_ZonesFamiliesSet;

class CUpdateMorvexParameters {
public:
    enum : int { StepCount = 21 };
    enum : int { ModeAll = 1, ModeSettingsOnly = 2 };

    explicit CUpdateMorvexParameters(LPCTSTR lpszOldPath);
    virtual ~CUpdateMorvexParameters();
    CUpdateMorvexParameters(const CUpdateMorvexParameters&) = delete;
    CUpdateMorvexParameters& operator=(const CUpdateMorvexParameters&) = delete;

    // Mode 2 the settings rows alone, any other mode everything. Without a
    // progress target the status-bar bar shows the steps. TRUE when the
    // current database took the old rows; FALSE when the old file could
    // not be used (nothing announced) or the run failed and was undone.
    BOOL Run(int nMode, CProgressStepTarget* pProgress = nullptr);

    // Open the old file and its readers; FALSE when it cannot be opened,
    // lacks its info table or is newer than the current database.
    BOOL OpenAll();
    BOOL OpenSettingsOnly();
    // One transaction each; FALSE after a failure that was rolled back.
    BOOL UpdateAll();
    BOOL UpdateSettingsOnly();
    void Close();

    // The old file's version, packed; 0 without the info reader.
    DWORD GetOldVersion();

    // The copy rules. Each does nothing without its reader or below its
    // version threshold, and ends quietly after a failed read of the old
    // table. FALSE only when writing the current table failed (shown), so
    // that the caller must undo the run.
    BOOL UpdateAMGraph();
    BOOL UpdateCompsToDevice();
    BOOL UpdateLanguages();
    BOOL UpdatePAMsToDevice();
    BOOL UpdateParameters();
    BOOL UpdateComputerRaces();
    BOOL UpdateReportCompsToDevice();
    BOOL UpdateTrainings();
    BOOL UpdateTrainingSessions();
    BOOL UpdateXYplot();
    BOOL UpdateZonesFamilies();

private:
    BOOL OpenOldDatabase(BOOL bTryFilePassword);
    BOOL OpenInfoAndCompareVersions();
    // Creates the reader when the old file has the table; null otherwise.
    template <class TSet>
    std::unique_ptr<TSet> CreateReader(LPCTSTR lpszTable);
    BOOL RunInTransaction(BOOL (CUpdateMorvexParameters::*pfnBody)());
    BOOL RunAllSteps();
    BOOL RunSettingsStep();
    BOOL IsOldVersionAtLeast(LPCTSTR lpszThreshold) const;

    DWORD m_dwOldVersion = 0;
    CString m_strOldPath;
    CProgressStepTarget* m_pProgress = nullptr;
    std::unique_ptr<CDaoDatabase> m_pOldDatabase;
    std::unique_ptr<CMPA_MorvexParametersInfoSet> m_pInfoSet;
    std::unique_ptr<CMPA_AMGraphSet> m_pAMGraphSet;
    std::unique_ptr<CMPA_CompsToDeviceSet> m_pCompsToDeviceSet;
    std::unique_ptr<CMPA_LanguagesSet> m_pLanguagesSet;
    std::unique_ptr<CMPA_PAMsToDeviceSet> m_pPAMsToDeviceSet;
    std::unique_ptr<CMPA_ParametersSet> m_pParametersSet;
    std::unique_ptr<CMPA_ComputerRacesSet> m_pComputerRacesSet;
    std::unique_ptr<CMPA_ReportCompsToDeviceSet> m_pReportCompsToDeviceSet;
    std::unique_ptr<CMPA_TrainingsSet> m_pTrainingsSet;
    std::unique_ptr<CMPA_TrainingSessionsSet> m_pTrainingSessionsSet;
    std::unique_ptr<CMPA_XYplotSet> m_pXYplotSet;
    std::unique_ptr<CMPA_ZonesFamiliesSet> m_pZonesFamiliesSet;
};
