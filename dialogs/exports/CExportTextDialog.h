#pragma once
// What the two text exports share: the check list over the placeholder
// static, "Select all" / "Deselect all", the header and index switches
// kept in the settings, the save dialog, the progress bar and text, and
// the tab-separated file itself.

#include "config/properties/CCheckBoxProp.h"
#include "controls/dialogbase/CMorvexDialog.h"
#include "platform/afx/CMFCPropertyGridCtrl.h"
#include "platform/afx/CProgressCtrl.h"
#include "platform/base/CFile.h"

#include <functional>
#include <string>
#include <vector>

class CExportTextDialog : public CMorvexDialog {
    DECLARE_MESSAGE_MAP()

public:
    // The file being written: lines gathered and written in large pieces.
    // A failed write throws CFileException*; the caller removes the file.
    class CTextFile {
    public:
        // FALSE when the file cannot be made.
        BOOL Open(const CString& strPath);
        void Field(const CString& text, BOOL bFirst);
        void EndLine();
        void Close();
        // Closes without throwing and removes what was written.
        void Discard();

    private:
        void WriteOut();

        CFile m_file;
        CString m_strPath;
        std::string m_buffer;
        BOOL m_bOpen = FALSE;
    };

    // The fields' separator and the line end of both files.
    static constexpr char kSeparator = '\t';
    static constexpr const char* kLineEnd = "\r\n";

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void SetAllChecks(BOOL bCheck);
    // The item data of the checked items, in list order.
    std::vector<DWORD_PTR> CheckedItems() const;
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    CCheckBoxProp* GetItem(int nIndex) const { return m_items.at(static_cast<std::size_t>(nIndex)); }

    // The bar's top and the steps it took in the last export.
    int GetLastProgressTop() const { return m_nProgressTop; }
    int GetLastProgressSteps() const { return m_nProgressSteps; }

    CMFCPropertyGridCtrl m_list;
    CProgressCtrl m_progress;
    int m_bHeader = 0;
    int m_bIndex = 0;

protected:
    // nHeaderCheckId is the template's header check box.
    CExportTextDialog(UINT nIDTemplate, UINT nHeaderCheckId, CWnd* pParent);

    // Empties the list down to its one group.
    void ClearList(LPCTSTR lpszGroup);
    void AddItem(const CString& strName, DWORD_PTR dwData);
    // The save dialog; FALSE when cancelled.
    BOOL AskOutputPath(CString& strPath);
    // "Export to: <path>", or nothing for an empty path.
    void ShowTarget(const CString& strPath);
    // Makes the file, shows where it goes, lets write fill it and closes
    // it; a file that cannot be made or written whole gives the message
    // and leaves no file. The bar and the text are set back after.
    BOOL WriteTextFile(const CString& strPath, const std::function<void(CTextFile&)>& write);
    // The header line of the captions when the header switch is on.
    void WriteHeader(CTextFile& file, const std::vector<CString>& captions) const;
    // A row's first field, its number, when the index switch is on; TRUE
    // when the row's next field is its first.
    BOOL BeginRow(CTextFile& file, int nRow) const;
    // The bar at 0 with that top, stepping by one.
    void StartProgress(int nTop);
    // One step while the bar is below its top.
    void StepProgress();
    // The bar back to 0 and the text cleared.
    void EndProgress();

    afx_msg void OnSelectAll();
    afx_msg void OnDeselectAll();
    void OnOK() override;

private:
    UINT m_nHeaderCheckId;
    CMFCPropertyGridProperty* m_pGroup = nullptr;
    std::vector<CCheckBoxProp*> m_items;
    int m_nProgressTop = 0;
    int m_nProgressSteps = 0;
};
