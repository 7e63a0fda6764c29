#pragma once
// The document templates of the program and the table of menus per
// document kind and view type.

#include "platform/afx/CNewMenu.h"
#include "views/documents/COpenFilesSource.h"

class COpenFileHelper;

// A multiple-document template whose shared menu is a kit menu with the
// icons of the toolbar of the template's resource id. It also carries the
// file list of the document being opened.
class CMorvexDocTemplate : public CNewMultiDocTemplate, public COpenFilesSource {
    DECLARE_DYNAMIC(CMorvexDocTemplate)
public:
    CMorvexDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                       CRuntimeClass* pViewClass);
    ~CMorvexDocTemplate() override;

    COpenFileHelper* GetOpenFiles() const override { return m_pOpenFiles; }

    // Valid only while CMorvexApp::OpenFileDocument runs.
    COpenFileHelper* m_pOpenFiles = nullptr;
};

struct DocumentTemplateRow {
    int nTemplateId;
    int nReserved;
    UINT nResourceId;
    // Class names: the classes register themselves by name when their
    // part of the program is built in.
    const char* pszDocumentClass;
    const char* pszFrameClass;
    const char* pszViewClass;
};

inline constexpr int DocumentTemplateRowCount = 6;
extern const DocumentTemplateRow DocumentTemplateTable[DocumentTemplateRowCount];
const DocumentTemplateRow* FindDocumentTemplateRow(int nTemplateId);

struct ViewMenuRow {
    ULONGLONG nDocumentKind;
    ULONGLONG nViewType;
    UINT nMenuIds[4];      // working modes 1, 2, 4; the fourth is never read
    UINT nToolbarIds[4];
};

inline constexpr int ViewMenuRowCount = 15;
extern const ViewMenuRow ViewMenuTable[ViewMenuRowCount];

// The column of a working mode (1, 2, 4) in the tables kept per mode:
// 0, 1, 2; -1 for any other mode.
int WorkingModeColumn(int nWorkingMode);

// The id of the working mode's column (1, 2 or 4); 0 when no row matches
// or the mode is none of these.
UINT LookupViewMenuId(ULONGLONG nDocumentKind, ULONGLONG nViewType, int nWorkingMode);
UINT LookupViewToolbarId(ULONGLONG nDocumentKind, ULONGLONG nViewType, int nWorkingMode);
