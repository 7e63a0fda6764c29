#pragma once
// The person basic-data dialog: the user names the rider of each crew
// position of a sub-device, taking a person from the personals database or
// from one of the person's files, and on OK (mode 1) the new personal files
// are made from the template and registered. Mode 0 only collects the
// data; the caller reads the fields of the last shown person.

#include "controls/dialogbase/CMorvexMultipageDlg.h"
#include "controls/grid/tables/pfl/CGrid_PFL_BasicData.h"
#include "dialogs/persons/CDlgPFL_BasicDataZentRova.h"
#include "platform/afx/CComboBox.h"
#include "platform/afx/CEdit.h"
#include "platform/afx/CStatic.h"
#include "platform/afx/CTabCtrl.h"
#include "platform/base/COleDateTime.h"
#include "platform/gdi/CGdiObject.h"

#include <array>
#include <vector>

class CMOPFL;
class CMOPFL_Person;

class CDlgPFL_BasicData : public CMorvexMultipageDlg, public CBasicDataGridsOwner {
    DECLARE_DYNAMIC(CDlgPFL_BasicData)
    DECLARE_MESSAGE_MAP()

public:
    enum : int { ModeCollect = 0, ModeCreateFiles = 1 };
    static constexpr int kPictureCount = 30;

    // pPersons: the caller's array (it owns the array; after OK in mode 1
    // it owns the persons too). pDateSource: the new files' date, else the
    // time the dialog opens.
    CDlgPFL_BasicData(LPCTSTR lpszSubDeviceType, std::vector<CMOPFL_Person*>* pPersons, CMOPFL* pFile,
                      const COleDateTime* pDateSource, int nMode, CWnd* pParent);
    ~CDlgPFL_BasicData() override;

    // IDOK or IDCANCEL. A sub-device without a crew or without a page for
    // its device is refused with a message before the dialog shows.
    INT_PTR DoModal() override;
    BOOL DestroyWindow() override;
    virtual void CancelDialog() { OnCancel(); }

    // ---- What the grids call ----
    void UpdateSelectedPerson(int grid) override;
    void LoadPersonFromDatabase(INT_PTR personId, int reserved) override;
    void LoadPersonFromSelectedFile() override;
    void SortPersons(int column) override;
    void SortFiles(int column) override;

    // A file of the personal-files folder, named by a plain file name;
    // anything else, or a file that cannot be opened, loads nothing.
    void LoadPersonFromFile(const CString& strFileName);
    void FillPersonsGrid();
    void FillFilesGrid(LONG nPersonId);
    void SwitchPerson(int nFrom, int nTo);
    BOOL ValidatePersons();

    // The two steps of OK in mode 1. CopyFailed: a template copy was
    // refused (10261); WriteFailed: a database error in a new file. Either
    // way no file of this OK is left and the message was shown.
    enum class FilesResult { Created, CopyFailed, WriteFailed };
    FilesResult CreatePersonalFiles();
    // The persons and file rows in one transaction on the personals
    // database; FALSE (rolled back, the message shown) on any error.
    BOOL WritePersonRows();

    // ---- The field texts (after OK in mode 0, the last shown person's) ----
    CString m_strLastName;
    CString m_strFirstName;
    CString m_strAddress;
    CString m_strEmail;
    CString m_strSex;
    CString m_strSportSince;
    CString m_strHeight;
    CString m_strWeight;
    CString m_strBirthyear;
    CString m_strDate;
    CString m_strTime;
    CString m_strDevice;
    CString m_strSubDevice;
    CString m_strPosition;
    CString m_strComment;
    CString m_strNoPersons;
    CString m_strNoFiles;

    CString m_strSubDeviceType;
    std::vector<CMOPFL_Person*>* m_pPersons = nullptr;
    CMOPFL* m_pFile = nullptr;
    const COleDateTime* m_pDateSource = nullptr;
    int m_nMode = ModeCreateFiles;
    int m_nPersonCount = -1;
    int m_nCurrentPerson = 0;
    COleDateTime m_dtDate;

    // Sort column name, index and order of each grid.
    CString m_strPersonsSort;
    int m_nPersonsSort = 0;
    BOOL m_bPersonsDescending = FALSE;
    CString m_strFilesSort;
    int m_nFilesSort = 0;
    BOOL m_bFilesDescending = FALSE;

    std::array<CBitmap, kPictureCount> m_pictures;
    CDlgPFL_BasicDataZentRova m_pageModelA;
    CDlgPFL_BasicDataZentRovaB m_pageModelB;
    CGrid_PFL_BasicDataName m_personGrid;
    CGrid_PFL_BasicDataNameDate m_fileGrid;
    CTabCtrl m_personTab;
    CTabCtrl m_letterTab;
    CComboBox m_sex;
    CEdit m_lastName;
    CEdit m_firstName;
    CEdit m_address;
    CEdit m_email;
    CEdit m_birthyear;
    CEdit m_height;
    // Plain edits: a typed number is checked whole on OK, never filtered
    // key by key into another number.
    CEdit m_weight;
    CEdit m_sportSince;
    CEdit m_comment;
    CEdit m_time;
    CEdit m_position;
    CStatic m_picture;
    // The paths of the files this OK made so far.
    std::vector<CString> m_newFiles;

    // The number texts of each slot as typed, so that a wrong one is still
    // there to be refused after a switch of slots.
    struct NumberTexts {
        bool bStored = false;
        CString strBirthyear, strSportSince, strHeight, strWeight;
    };
    std::vector<NumberTexts> m_numberTexts;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    afx_msg void OnSelchangePersonTab(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSelchangeLetterTab(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnPaint();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

    void InitContents();
    void LoadPersonFields(int nSlot);
    void StorePersonFields(int nSlot);
    void ResetPersonFields();
    void SelectSex(const CString& strSex);
    void ShowDevicePage();
    CPFL_BasicDataSubDlg* DevicePage() const;
    int DevicePageId() const;
    void DeleteNewFiles();
    // The message of the first number field of the shown slot that is not
    // a plausible value, and that field; 0 when all are.
    UINT CheckNumberFields(int nSlot, int& nFocus, CString& strFieldName) const;
    // The PERSONS id whose data the fields show since the last selection.
    LONG m_nShownPersonId = 0;
    void DeletePersons();
    // The person objects of the slots (none without the caller's array).
    CMOPFL_Person* Slot(int nSlot) const;
};
