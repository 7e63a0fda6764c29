#include "dialogs/transfer/CDlgDEV_TransferSessions_ZentrovaB.h"

#include "config/CMOMVX_Communications.h"
#include "controls/windows/CUPDialog.h"
#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CMPE_FLsSet.h"
#include "db/CMPE_PersonsSet.h"
#include "device/CCommunicationZentRovaB.h"
#include "dialogs/messages/CDlgMAI_InfoModeless.h"
#include "dialogs/persons/CDlgPFL_BasicData.h"
#include "dialogs/transfer/CDlgDEV_TransferSessionsDetails_ZentrovaB.h"
#include "dialogs/transfer/CDlgDEV_TransferSessionsSource.h"
#include "dialogs/transfer/ModelBMedium.h"
#include "model/CTransferHelper.h"
#include "model/MorvexGlobals.h"
#include "model/OutputFormats.h"
#include "model/ProgressMessages.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/CException.h"
#include "platform/base/FileSystem.h"
#include "platform/base/UiServices.h"
#include "platform/base/PathHelpers.h"
#include "platform/dao/COleVariant.h"
#include "session/CMOPFL_Person.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

constexpr LPCTSTR UnknownUser = "UnknownUser";
constexpr LPCTSTR PlaceholderCaption = "Undefined person";
constexpr LPCTSTR AlmostThere = "Almost there...\r\nFinishing..";
// Half a second, in days: the stored date is a day number.
constexpr double HalfSecond = 0.5 / 86400.0;

CString LoadText(UINT nId)
{
    CString strText;
    strText.LoadString(nId);
    return strText;
}

// The progress windows' 90 % rule: from there on the step cannot be
// cancelled any more.
void ReportStep(CUPDialogProgress& progress, size_t nIndex, size_t nCount, bool& bFinishing)
{
    progress.SetPos(nCount == 0 ? 100 : static_cast<int>(100 * nIndex / nCount));
    if (!bFinishing && nCount > 0 && nIndex * 10 >= nCount * 9) {
        bFinishing = true;
        progress.DisableCancel();
        progress.SetText(AlmostThere);
    }
}

CMOMVX_TransferPerson* MakePlaceholder()
{
    auto* pPerson = new CMOMVX_TransferPerson;
    pPerson->m_strUserName = UnknownUser;
    pPerson->m_strUniquePersonID = UnknownUser;
    pPerson->m_strLastName = "Unknown user";
    pPerson->SetName(PlaceholderCaption);
    return pPerson;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlgDEV_TransferSessions_ZentrovaB, CMorvexDialog)
    ON_BN_CLICKED(IDC_DEV_TSB_IMPORT_ALL, &CDlgDEV_TransferSessions_ZentrovaB::OnImportAll)
    ON_BN_CLICKED(IDC_DEV_TSB_DETAILS, &CDlgDEV_TransferSessions_ZentrovaB::OnDetails)
    ON_BN_CLICKED(IDC_DEV_TSB_UPDATE, &CDlgDEV_TransferSessions_ZentrovaB::OnUpdateList)
    ON_BN_CLICKED(IDC_DEV_TSB_SOURCE, &CDlgDEV_TransferSessions_ZentrovaB::OnMediaSource)
    ON_MESSAGE(WM_PROCESS_NEXT_FILE, &CDlgDEV_TransferSessions_ZentrovaB::OnProcessNextFile)
    ON_MESSAGE(WM_IMPORT_MEDIA_READY, &CDlgDEV_TransferSessions_ZentrovaB::OnMediaReady)
    ON_MESSAGE(WM_TRANSFER_PROGRESS_ABORTED, &CDlgDEV_TransferSessions_ZentrovaB::OnProgressAborted)
    ON_MESSAGE(WM_IMPORT_DEVICE_BACK, &CDlgDEV_TransferSessions_ZentrovaB::OnDeviceBack)
    ON_MESSAGE(WM_IMPORT_END, &CDlgDEV_TransferSessions_ZentrovaB::OnImportEnd)
END_MESSAGE_MAP()

CDlgDEV_TransferSessions_ZentrovaB::CDlgDEV_TransferSessions_ZentrovaB(const CString& strRoot, CWnd* pParent)
    : CMorvexDialog(IDD, pParent, FALSE), m_strRoot(modelbmedium::RootWithSeparator(strRoot))
{
    SetCentredOverOwner();
}

CDlgDEV_TransferSessions_ZentrovaB::~CDlgDEV_TransferSessions_ZentrovaB()
{
    DeleteCopies();
    if (m_pWaitBox && m_pWaitBox->GetSafeHwnd() != nullptr)
        m_pWaitBox->DestroyWindow();
    m_pWaitBox.reset();
    m_pCurrentPerson = nullptr;
    m_pList.reset();
    if (g_pMOMVX_Communications != nullptr)
        g_pMOMVX_Communications->ClearNotifyWindow();
}

BOOL CDlgDEV_TransferSessions_ZentrovaB::OnInitDialog()
{
    CMorvexDialog::OnInitDialog();
    CWaitCursor wait;
    if (g_pMOMVX_Communications != nullptr)
        g_pMOMVX_Communications->SetNotifyWindow(this);
    m_grid.AttachToDialog(this, IDC_DEV_TSB_GRID, FALSE, TRUE, 2, TRUE, FALSE, FALSE);
    CWnd* pOwner = AfxGetMainWnd() != nullptr ? AfxGetMainWnd() : this;
    m_pWaitBox = std::make_unique<CDlgMAI_InfoModeless>(0, FALSE, pOwner);
    if (!m_pWaitBox->Create(CDlgMAI_InfoModeless::IDD, pOwner))
        m_pWaitBox.reset();
    UpdateControls();

    if (g_pMPA_ParametersSet != nullptr && g_pMPA_ParametersSet->GetParameterInt("TransferSessionsSource") == SourceDevice)
        m_nSource = SourceDevice;
    SetWindowText(LoadText(m_nSource == SourceDevice ? IDS_TRANSFER_FROM_DEVICE_B : IDS_TRANSFER_FROM_STICK));
    if (m_nSource == SourceDevice) {
        // The bike's storage is not reachable here: the controls stay off.
        return TRUE;
    }
    m_pCommunication = std::make_unique<CCommunicationZentRovaB>();
    if (g_pMOMVX_Communications != nullptr)
        g_pMOMVX_Communications->RescanDevices(FALSE);
    m_bReady = TRUE;
    PostMessage(WM_IMPORT_MEDIA_READY, 0, 0);
    return TRUE;
}

void CDlgDEV_TransferSessions_ZentrovaB::UpdateControls()
{
    if (GetSafeHwnd() == nullptr || m_grid.GetSafeHwnd() == nullptr)
        return;
    const BOOL bPerson = m_bReady && m_pCurrentPerson != nullptr;
    m_grid.EnableWindow(m_bReady);
    const std::pair<UINT, BOOL> states[] = {
        {IDC_DEV_TSB_IMPORT_ALL, bPerson},
        {IDC_DEV_TSB_DETAILS, bPerson},
        {IDC_DEV_TSB_UPDATE, m_bReady},
        {IDC_DEV_TSB_SOURCE, m_bReady},
        {IDOK, TRUE},
    };
    for (const auto& [nId, bEnable] : states) {
        if (CWnd* pControl = GetDlgItem(nId))
            pControl->EnableWindow(bEnable);
    }
}

// ---- The persons and their sessions -------------------------------------

BOOL CDlgDEV_TransferSessions_ZentrovaB::LoadPersons()
{
    CWaitCursor wait;
    BOOL bResult = TRUE;
    const CString strFolder = modelbmedium::PersonsFolder(m_strRoot);
    if (!m_strRoot.IsEmpty() && modelbmedium::FolderExists(strFolder)) {
        struct Found {
            CString strFileName;
            std::vector<BYTE> record;
        };
        // Filled by the worker, read here once the window has ended.
        auto found = std::make_shared<std::vector<Found>>();
        const CString strSessions = modelbmedium::SessionFilesFolder(m_strRoot);
        const CString strText = LoadText(IDS_COLLECTING_PERSONS);
        CUPDialog progress(this, [found, strFolder, strSessions, strText](CUPDialogProgress& p) {
            const std::vector<CString> names = modelbmedium::ListFiles(strFolder, ".zps");
            p.SetText(strText);
            bool bFinishing = false;
            for (size_t i = 0; i < names.size() && !p.IsCancelled(); ++i) {
                ReportStep(p, i, names.size(), bFinishing);
                Found person{names[i], {}};
                modelbmedium::ReadPersonRecord(strFolder + names[i], person.record);
                found->push_back(std::move(person));
            }
            return modelbmedium::FolderExists(strSessions) != FALSE;
        });
        bResult = progress.DoModal() == IDOK;

        const CString strCurrent = m_pCurrentPerson != nullptr ? m_pCurrentPerson->GetName() : CString();
        m_pCurrentPerson = nullptr;
        m_pList = std::make_unique<CMOMVX_Transfer>();
        m_pList->InsertChild(MakePlaceholder(), -1, FALSE);
        for (const Found& person : *found) {
            auto* pPerson = new CMOMVX_TransferPerson;
            // A file that cannot be read still gives its rider, by the file's name.
            pPerson->SetName(person.strFileName);
            if (!person.record.empty())
                pPerson->LoadFromRecord(person.record.data());
            m_pList->InsertChild(pPerson, -1, FALSE);
        }
        for (int i = 0; i < m_pList->GetChildCount() && !strCurrent.IsEmpty(); ++i) {
            if (m_pList->ChildAt(i)->GetName() == strCurrent)
                m_pCurrentPerson = static_cast<CMOMVX_TransferPerson*>(m_pList->ChildAt(i));
        }
    }
    FillGrid();
    return bResult;
}

void CDlgDEV_TransferSessions_ZentrovaB::FillGrid()
{
    if (!m_pList) {
        EndDialog(IDCANCEL);
        return;
    }
    m_grid.EnablePainting(FALSE);
    m_grid.SetDisabled(TRUE);
    m_grid.RemoveAllRows();
    long nCurrentRow = 0;
    for (int i = 0; i < m_pList->GetChildCount(); ++i) {
        auto* pPerson = static_cast<CMOMVX_TransferPerson*>(m_pList->ChildAt(i));
        const long nRow = m_grid.AppendEmptyRow();
        CString strText;
        strText.Format("%d", i + 1);
        m_grid.QuickSetText(-1, nRow, strText);
        m_grid.QuickSetText(0, nRow, pPerson->GetName());
        strText.Format("%s %s", pPerson->m_strLastName.GetString(), pPerson->m_strFirstName.GetString());
        m_grid.QuickSetText(1, nRow, strText);
        m_grid.QuickSetText(2, nRow, pPerson->m_strUniquePersonID);
        m_grid.QuickSetText(3, nRow, pPerson->m_nSessionsInitialized != 0 ? "Yes" : "No");
        m_grid.SetRowData(nRow, pPerson);
        if (pPerson == m_pCurrentPerson)
            nCurrentRow = nRow;
    }
    m_grid.SetDisabled(FALSE);
    m_grid.EnablePainting(TRUE);
    if (m_grid.GetNumberRows() > 0)
        m_grid.GotoRow(nCurrentRow, FALSE, -1);
    SelectPerson();
    m_grid.RedrawGrid();
    UpdateControls();
}

void CDlgDEV_TransferSessions_ZentrovaB::SelectPerson()
{
    m_pCurrentPerson = nullptr;
    m_grid.CountSelectedRows();
    const long nRow = m_grid.GetCurrentRow();
    if (nRow >= 0 && nRow < m_grid.GetNumberRows())
        m_pCurrentPerson = static_cast<CMOMVX_TransferPerson*>(m_grid.GetRowData(nRow));
    UpdateControls();
}

BOOL CDlgDEV_TransferSessions_ZentrovaB::CollectSessions()
{
    CMOMVX_TransferPerson* pPerson = m_pCurrentPerson;
    if (pPerson == nullptr)
        return FALSE;
    // The name comes from the medium: only a plain one names a folder.
    const CString strFolder = modelbmedium::SessionFolder(m_strRoot, pPerson->m_strUserName);
    if (strFolder.IsEmpty()) {
        CString strMessage;
        strMessage.Format(LoadText(IDS_UNSAFE_USER_NAME), pPerson->GetName().GetString());
        ShowInfoMessage(strMessage, this, FALSE);
        return FALSE;
    }
    if (!modelbmedium::FolderExists(modelbmedium::SessionFilesFolder(m_strRoot)) ||
        !modelbmedium::FolderExists(strFolder))
        return FALSE;
    auto names = std::make_shared<std::vector<CString>>();
    const CString strText = LoadText(IDS_COLLECTING_SESSIONS);
    CUPDialog progress(this, [names, strFolder, strText](CUPDialogProgress& p) {
        const std::vector<CString> files = modelbmedium::ListFiles(strFolder, ".zse");
        p.SetText(strText);
        bool bFinishing = false;
        for (size_t i = 0; i < files.size(); ++i) {
            if (p.IsCancelled())
                return false;
            ReportStep(p, i, files.size(), bFinishing);
            names->push_back(files[i]);
        }
        return true;
    });
    const BOOL bDone = progress.DoModal() == IDOK;
    pPerson->DeleteAllChildren();
    for (const CString& strName : *names) {
        auto* pSession = new CMOMVX_TransferSession;
        pSession->m_strDirectory = strFolder;
        pSession->m_strFileName = strName;
        pSession->SetName(strName);
        pPerson->InsertChild(pSession, -1, FALSE);
    }
    if (bDone)
        pPerson->m_nSessionsInitialized = 1;
    FillGrid();
    return bDone;
}

// ---- The import ----------------------------------------------------------

LONG CDlgDEV_TransferSessions_ZentrovaB::MatchPersonRow()
{
    if (g_pMPE_PersonsSet == nullptr || m_pCurrentPerson == nullptr)
        return 0;
    const CMOMVX_TransferPerson& person = *m_pCurrentPerson;
    const std::vector<COleVariant> names = {COleVariant(person.m_strLastName.GetString()),
                                            COleVariant(person.m_strFirstName.GetString())};
    constexpr LPCTSTR Lookup = "SELECT * FROM [PERSONS] WHERE [Lastname] = ?1 AND [Firstname] = ?2 ORDER BY [ID]";
    const auto height = static_cast<short>(person.m_fHeight);
    const auto weight = static_cast<float>(std::floor(person.m_fWeight + 0.5f));
    try {
        CMPE_PersonsSet persons(g_pMPE_PersonsSet->m_pDatabase);
        if (persons.OpenSql(Lookup, names, FALSE) > 0) {
            persons.Edit();
            if (person.m_fHeight != 0.0f)
                persons.m_Height = height;
            if (person.m_fWeight != 0.0f)
                persons.m_Weight = weight;
            persons.Update();
            const LONG nId = persons.m_ID;
            persons.Close();
            return nId;
        }
        persons.Close();
        persons.OpenSql("SELECT * FROM [PERSONS] WHERE [ID] = -1", FALSE);
        persons.AddNew();
        persons.m_Username = person.m_strUserName;
        persons.m_Lastname = person.m_strLastName;
        persons.m_Firstname = person.m_strFirstName;
        persons.m_Height = height;
        persons.m_Weight = weight;
        persons.m_Address = person.m_strAddress;
        persons.m_Email = person.m_strEmail;
        persons.m_Sex = person.m_nSex != 0 ? "Female" : "Male";
        persons.m_Birthyear = static_cast<short>(person.m_nBirthYear);
        persons.Update();
        persons.Close();
        if (persons.OpenSql(Lookup, names, FALSE) <= 0)
            return 0;
        const LONG nId = persons.m_ID;
        persons.Close();
        return nId;
    } catch (CException* e) {
        ShowInfoMessage(e->GetErrorMessageText(), this, FALSE);
        e->Delete();
        return 0;
    }
}

BOOL CDlgDEV_TransferSessions_ZentrovaB::IsNewSession(LONG nPersonId, const CString& strFileName) const
{
    COleDateTime when;
    if (!modelbmedium::SessionDateTime(strFileName, when) || g_pMPE_FLsSet == nullptr)
        return FALSE;
    try {
        CMPE_FLsSet files(g_pMPE_FLsSet->m_pDatabase);
        const int nRows = files.OpenSql(
            "SELECT * FROM [FLs] WHERE [PersonID] = ?1 AND [FileType] = 'FILETYPE_PFL' AND [Date] >= ?2 AND "
            "[Date] <= ?3",
            {COleVariant(nPersonId), COleVariant(static_cast<double>(when) - HalfSecond),
             COleVariant(static_cast<double>(when) + HalfSecond)},
            FALSE);
        files.Close();
        return nRows <= 0;
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
}

void CDlgDEV_TransferSessions_ZentrovaB::ImportPerson(BOOL bAllSessions)
{
    if (m_pCurrentPerson == nullptr)
        return;
    {
        std::vector<CMOPFL_Person*> persons;
        CDlgPFL_BasicData basicData("SDE_ZENTROVA_B", &persons, nullptr, nullptr, CDlgPFL_BasicData::ModeCollect,
                                    this);
        const INT_PTR nAnswer = basicData.DoModal();
        for (CMOPFL_Person* pPerson : persons)
            delete pPerson;
        if (nAnswer != IDOK)
            return;
        CMOMVX_TransferPerson& person = *m_pCurrentPerson;
        person.m_strLastName = basicData.m_strLastName;
        person.m_strFirstName = basicData.m_strFirstName;
        person.m_fHeight = static_cast<float>(atof(basicData.m_strHeight));
        person.m_fWeight = static_cast<float>(atof(basicData.m_strWeight));
        person.m_nSex = basicData.m_strSex.CompareNoCase("MALE") != 0 ? 1 : 0;
        person.m_nBirthYear = static_cast<WORD>(atoi(basicData.m_strBirthyear));
        person.m_nHRMin = 0;
        person.m_nHRMax = 0;
        person.m_strAddress = basicData.m_strAddress;
        person.m_strEmail = basicData.m_strEmail;
        person.m_strComment = basicData.m_strComment;
    }
    if (m_pCurrentPerson->m_nSessionsInitialized == 0 && !CollectSessions())
        return;
    CMOMVX_TransferPerson* pPerson = m_pCurrentPerson;
    if (pPerson == nullptr)
        return;
    if (!m_pCommunication)
        m_pCommunication = std::make_unique<CCommunicationZentRovaB>();

    m_nImportPersonId = MatchPersonRow();
    if (m_nImportPersonId == 0)
        return;

    std::vector<std::pair<CString, CString>> toCopy;
    for (int i = 0; i < pPerson->GetChildCount(); ++i) {
        auto* pSession = static_cast<CMOMVX_TransferSession*>(pPerson->ChildAt(i));
        if (!bAllSessions && !pSession->m_bSelected)
            continue;
        if (!IsNewSession(m_nImportPersonId, pSession->m_strFileName)) {
            pSession->m_bSelected = FALSE;
            continue;
        }
        toCopy.emplace_back(pSession->m_strDirectory + pSession->m_strFileName,
                            AfxPathCombine(PersonalFilesDirectory, pSession->m_strFileName));
    }
    if (toCopy.empty()) {
        ShowInfoMessageById(IDS_NO_NEW_SESSIONS, this, FALSE);
        return;
    }

    auto copied = std::make_shared<std::vector<CString>>();
    const CString strRoot = m_strRoot;
    const CString strCopying = LoadText(IDS_COPYING_SESSION);
    CUPDialog progress(this, [copied, toCopy, strRoot, strCopying](CUPDialogProgress& p) {
        p.SetText("Counting..");
        bool bFinishing = false;
        for (size_t i = 0; i < toCopy.size(); ++i) {
            if (p.IsCancelled())
                return false;
            ReportStep(p, i, toCopy.size(), bFinishing);
            CString strName;
            FormatFileNameDateTime(strName, AfxPathFileName(toCopy[i].first), 1);
            CString strText;
            strText.Format(strCopying, strName.GetString());
            if (!bFinishing)
                p.SetText(strText);
            // Only files of the medium: a link that leads out of it is no session.
            if (!modelbmedium::IsInsideFolder(toCopy[i].first, strRoot))
                continue;
            std::error_code ec;
            fs::copy_file(AfxNativePath(toCopy[i].first).GetString(), AfxNativePath(toCopy[i].second).GetString(),
                          fs::copy_options::overwrite_existing, ec);
            if (!ec)
                copied->push_back(toCopy[i].second);
        }
        return true;
    });
    const INT_PTR nCopy = progress.DoModal();
    m_copiedFiles = *copied;
    if (nCopy != IDOK) {
        // A run stopped here leaves nothing behind.
        DeleteCopies();
        return;
    }
    if (m_copiedFiles.empty()) {
        ShowInfoMessageById(IDS_NO_NEW_SESSIONS, this, FALSE);
        return;
    }
    m_importedFiles.clear();
    m_nFailedImports = 0;
    if (m_pWaitBox)
        m_pWaitBox->ShowBox("", TRUE, static_cast<int>(m_copiedFiles.size()));
    PostMessage(WM_PROCESS_NEXT_FILE, 0, 0);
}

LRESULT CDlgDEV_TransferSessions_ZentrovaB::OnProcessNextFile(WPARAM, LPARAM)
{
    if (m_copiedFiles.empty()) {
        FinishImport();
        return 0;
    }
    if (m_pWaitBox && m_pWaitBox->IsCancelled()) {
        m_pWaitBox->HideBox();
        DeleteCopies();
        ShowInfoMessageById(IDS_TRANSFER_BROKEN, this, FALSE);
        return 0;
    }
    const CString strCopy = m_copiedFiles.front();
    m_copiedFiles.erase(m_copiedFiles.begin());
    if (m_pWaitBox) {
        CString strName;
        FormatFileNameDateTime(strName, AfxPathFileName(strCopy), 1);
        CString strText;
        strText.Format(LoadText(IDS_IMPORTING_SESSION), strName.GetString());
        m_pWaitBox->SetText(strText);
        m_pWaitBox->SendMessage(WM_COMM_PROGRESS_STEP, 0, 0);
    }
    CTransferHelper request;
    request.m_nPersonId = m_nImportPersonId;
    request.m_strFilePath = strCopy;
    CString strNewFile;
    int nResult = -1;
    try {
        nResult = m_pCommunication ? m_pCommunication->TransferFromLogger(request, FALSE, strNewFile) : -1;
    } catch (CException* e) {
        e->Delete();
        nResult = -1;
    }
    // The finished dialog lists the files of the personal-files folder by name.
    if (nResult == 0)
        m_importedFiles.push_back(AfxPathFileName(strNewFile));
    else
        ++m_nFailedImports;
    PostMessage(WM_PROCESS_NEXT_FILE, 0, 0);
    DeleteFile(strCopy);
    return 0;
}

void CDlgDEV_TransferSessions_ZentrovaB::FinishImport()
{
    if (m_pWaitBox)
        m_pWaitBox->HideBox();
    if (m_nFailedImports == 0) {
        ShowInfoMessageById(m_importedFiles.empty() ? IDS_NO_NEW_SESSIONS : IDS_SESSIONS_IMPORTED, this, FALSE);
    } else {
        CString strText;
        strText.Format(LoadText(IDS_SESSIONS_IMPORTED_SOME), static_cast<int>(m_importedFiles.size()),
                       m_nFailedImports);
        ShowInfoMessage(strText, this, FALSE);
    }
    Dismount(EndFinish);
}

void CDlgDEV_TransferSessions_ZentrovaB::DeleteCopies()
{
    for (const CString& strCopy : m_copiedFiles)
        DeleteFile(strCopy);
    m_copiedFiles.clear();
}

void CDlgDEV_TransferSessions_ZentrovaB::Dismount(int nEndMode)
{
    if (nEndMode == EndFinish)
        PostMessage(WM_IMPORT_END, 0, 0);
}

void CDlgDEV_TransferSessions_ZentrovaB::End()
{
    if (m_bEnded || GetSafeHwnd() == nullptr)
        return;
    m_bEnded = TRUE;
    EndDialog(m_importedFiles.empty() ? IDCANCEL : IDOK);
}

// ---- Messages and commands ----------------------------------------------

LRESULT CDlgDEV_TransferSessions_ZentrovaB::OnMediaReady(WPARAM wParam, LPARAM)
{
    UpdateControls();
    if (wParam == 0)
        LoadPersons();
    return 0;
}

LRESULT CDlgDEV_TransferSessions_ZentrovaB::OnProgressAborted(WPARAM, LPARAM)
{
    PostMessage(WM_IMPORT_END, 0, 0);
    return 0;
}

LRESULT CDlgDEV_TransferSessions_ZentrovaB::OnDeviceBack(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CDlgDEV_TransferSessions_ZentrovaB::OnImportEnd(WPARAM, LPARAM)
{
    End();
    return 0;
}

void CDlgDEV_TransferSessions_ZentrovaB::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3,
                                                     INT_PTR nValue4, INT_PTR nValue5)
{
    CMorvexDialog::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
}

void CDlgDEV_TransferSessions_ZentrovaB::OnOK()
{
    if (m_bEnded)
        return;
    if (m_nSource == SourceUsbStick) {
        m_bEnded = TRUE;
        EndDialog(IDOK);
        return;
    }
    Dismount(EndFinish);
}

void CDlgDEV_TransferSessions_ZentrovaB::OnCancel()
{
    // The close box ends as OK does: a bike leaves storage mode first.
    OnOK();
}

void CDlgDEV_TransferSessions_ZentrovaB::OnImportAll()
{
    ImportPerson(TRUE);
}

void CDlgDEV_TransferSessions_ZentrovaB::OnUpdateList()
{
    if (AskQuestionById(IDS_ASK_UPDATE_PERSONS, FALSE, FALSE, this, FALSE) == IDOK)
        LoadPersons();
}

void CDlgDEV_TransferSessions_ZentrovaB::OnDetails()
{
    if (m_pCurrentPerson == nullptr)
        return;
    if (m_pCurrentPerson->m_nSessionsInitialized == 0 && !CollectSessions())
        return;
    if (m_pCurrentPerson == nullptr)
        return;
    CDlgDEV_TransferSessionsDetails_ZentrovaB details(m_pCurrentPerson, m_strRoot, this);
    const INT_PTR nAnswer = details.DoModal();
    if (g_pMOMVX_Communications != nullptr)
        g_pMOMVX_Communications->SetNotifyWindow(this);
    FillGrid();
    if (nAnswer == IDOK && details.m_nImportRequested != 0)
        ImportPerson(details.m_nAllSessions != 0);
}

void CDlgDEV_TransferSessions_ZentrovaB::OnMediaSource()
{
    CDlgDEV_TransferSessionsSource source(this);
    if (source.DoModal() != IDOK)
        return;
    const int nSource = g_pMPA_ParametersSet != nullptr ? g_pMPA_ParametersSet->GetParameterInt("TransferSessionsSource")
                                                        : m_nSource;
    if (nSource == m_nSource)
        return;
    // The other medium is chosen in the shell, which checks it first.
    EndDialog(IDCANCEL);
}
