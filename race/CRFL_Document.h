#pragma once
// A race opened as a document: a live race (monitor, kind 256) or a stored
// race replayed (recall, kind 512). The document hangs a race file list
// below the monitor or recall race directory, opens the race file into it,
// keeps the race report and the ids of the bike pictures its pages draw,
// and answers the race report for its own race. When it goes, the race
// file takes its stored name; only a monitor's own new race that does not
// pass the race-file check (never run, never saved) is thrown away.

#include "views/documents/CMorvexDocument.h"
#include "views/reports/CReport.h"
#include "views/reports/race/CRaceReportSource.h"

class CMORFL;
class CMORFL_Files;
class CRFL_View;

class CRFL_Document : public CMorvexDocument, public CRaceReportSource {
    DECLARE_DYNAMIC(CRFL_Document)
public:
    ~CRFL_Document() override;

    // Opens the race file of the template's list; the path is not used.
    // FALSE, with the open's own report only, when no race-file object came
    // of it.
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    void OnCloseDocument() override;
    // The race file list for the document kind below its race directory,
    // the file opened into it and its tree item selected.
    BOOL OpenFiles(COpenFileHelper& openFiles) override;
    // Stops the document's own races, asks to save, then takes the file
    // list out of the tree.
    void CloseFiles() override;
    BOOL IsModified() override;
    // Asks once whether to save the race file and saves on Yes; FALSE (the
    // close stops) when the save failed.
    BOOL SaveModified() override;

    CMORFL_Files* GetFilesObject() const;
    CMORFL* GetRaceFile() const;
    // The race page of the document's frame, or null.
    CRFL_View* GetRaceView() const;

    CReport& GetReport() { return m_report; }
    void DrawReportPage(CDC* pDC, int nOffsetX, int nOffsetY);
    int SetReportPage(int nPage);
    int GetReportPageCount() const;
    // The bike picture of size 1 (46x40) to 4 (13x12); -1 before the open.
    int GetDevicePictureId(int nSize) const;

    // ---- CRaceReportSource ----
    const CRaceReportFile* GetRaceReportFile() const override;
    // The finishers in finishing order, then the other racers in list order.
    std::vector<CRaceReportRacer> GetRankedRacers() const override;

protected:
    CRFL_Document();

private:
    void StopOwnRaces();

    CReport m_report;
    int m_nDevicePictureIds[4] = {-1, -1, -1, -1};
    BOOL m_bSaveAnswered = FALSE;
    mutable CRaceReportFile m_reportFile;
};

class CRFL_Document_Monitor : public CRFL_Document {
    DECLARE_DYNCREATE(CRFL_Document_Monitor)
public:
    CRFL_Document_Monitor();
};

class CRFL_Document_Recall : public CRFL_Document {
    DECLARE_DYNCREATE(CRFL_Document_Recall)
public:
    CRFL_Document_Recall();
};
