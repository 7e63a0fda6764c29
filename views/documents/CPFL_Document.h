#pragma once
// A personal file opened as a document: a live session (monitor, kind 16)
// or stored sessions (recall, kind 32). The document hangs a file list
// below the monitor or recall directory of the object tree, loads the
// chosen files into it, runs the analysis of the file, keeps the report
// its report page lays out and, for a monitor session, holds the
// communication helper of the bike. When it goes, the
// files it kept get their standard names; a new monitor file that does not
// pass the personal-file check is thrown away.

#include "session/analysis/CAnalyseHelper.h"
#include "views/documents/CMorvexDocument.h"
#include "views/reports/CReport.h"

#include <memory>

class CComHelper;
class CMOPFL_Files;

class CPFL_Document : public CMorvexDocument {
    DECLARE_DYNAMIC(CPFL_Document)
public:
    ~CPFL_Document() override;

    // Opens the files of the template's list; the path is not used.
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    void OnCloseDocument() override;
    // The file list for the document kind below its personal directory,
    // the files loaded into it, its tree item selected.
    BOOL OpenFiles(COpenFileHelper& openFiles) override;
    // Asks to save changed files, then takes the file list out of the tree.
    void CloseFiles() override;
    // Changed: the file list or a file below it holds unsaved changes.
    BOOL IsModified() override;
    // Asks once, naming the files, whether to save their changes, and
    // saves on Yes; the close that follows does not ask again.
    BOOL SaveModified() override;

    CMOPFL_Files* GetFilesObject() const;
    CAnalyseHelper& GetAnalyseHelper() { return m_analyseHelper; }
    // The report the report page lays the training report out into; it
    // lives as long as the document.
    CReport& GetReport() { return m_report; }
    // The paths of the loaded files, as the file list gave them.
    const CStringArray& GetPaths() const { return m_textList; }

protected:
    CPFL_Document();

    CAnalyseHelper m_analyseHelper;
    CReport m_report;

private:
    // Set once the rider answered the save question of this close.
    BOOL m_bSaveAnswered = FALSE;
};

class CPFL_Document_Monitor : public CPFL_Document {
    DECLARE_DYNCREATE(CPFL_Document_Monitor)
public:
    CPFL_Document_Monitor();
    ~CPFL_Document_Monitor() override;

    // Stops the bike and the live page before the files close.
    void OnCloseDocument() override;
    // A ride that goes on is stopped before the question: its save holds
    // the ride up to now with its end, not the room grown ahead of it.
    BOOL SaveModified() override;

    CComHelper* GetComHelper() const { return m_pComHelper.get(); }

private:
    void StopRide();

    std::unique_ptr<CComHelper> m_pComHelper;
};

class CPFL_Document_Recall : public CPFL_Document {
    DECLARE_DYNCREATE(CPFL_Document_Recall)
public:
    CPFL_Document_Recall();
};
