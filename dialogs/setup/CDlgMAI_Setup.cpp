#include "dialogs/setup/CDlgMAI_Setup.h"

#include "config/CMOMorvex.h"
#include "config/ComboFillers.h"
#include "config/CurrentSubdevice.h"
#include "db/CMOTable.h"
#include "db/CMPA_DevicesSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "model/CMOID.h"
#include "model/CMOMVX_Errors.h"
#include "model/CMORuntimeClasses.h"
#include "model/CMainFrameAccess.h"
#include "model/gui/MessageBoxes.h"
#include "session/CMOFile.h"
#include "session/CMOPFL_Person.h"

namespace {

constexpr COLORREF kTreeImageMask = RGB(255, 255, 255);
constexpr int kPersonTypeId = 3460;

struct PageEntry {
    int nPageId;
    UINT nCaptionId;
};

const PageEntry kPageOrder[] = {
    {2305, IDS_SETUP_PAGE_MONITOR_SIGNALS},   {2310, IDS_SETUP_PAGE_RECALL_SIGNALS},
    {2320, IDS_SETUP_PAGE_PARAMETERS},        {2325, IDS_SETUP_PAGE_SIGNALS_PARAMETERS},
    {2330, IDS_SETUP_PAGE_REPORT_PARAMETERS}, {2335, IDS_SETUP_PAGE_AMGRAPH_PARAMETERS},
    {2340, IDS_SETUP_PAGE_AMXYPLOT_PARAMETERS}, {2345, IDS_SETUP_PAGE_AMSTAT_PARAMETERS},
    {2350, IDS_SETUP_PAGE_POLAR_PARAMETERS},  {2355, IDS_SETUP_PAGE_XYPLOT_PARAMETERS},
    {2360, IDS_SETUP_PAGE_UNITS},             {2365, IDS_SETUP_PAGE_CALIBRATION},
    {2380, IDS_SETUP_PAGE_RACE},              {2400, IDS_SETUP_PAGE_ANALYSIS},
    {2405, IDS_SETUP_PAGE_LANGUAGES},         {2410, IDS_SETUP_PAGE_WORKINGMODE},
};

BOOL MainFrameHasChildFrames()
{
    CMainFrameAccess* pFrame = CMainFrameAccess::Get();
    return pFrame != nullptr && pFrame->GetChildFrameCount() > 0;
}

void RefillMainTree()
{
    if (CMainFrameAccess* pFrame = CMainFrameAccess::Get())
        pFrame->RefillMorvexTree();
}

}  // namespace

IMPLEMENT_DYNAMIC(CDlgMAI_Setup, CMorvexMultipageDlg)

BEGIN_MESSAGE_MAP(CDlgMAI_Setup, CMorvexMultipageDlg)
    ON_WM_DESTROY()
    ON_NOTIFY(TVN_SELCHANGED, IDC_SETUP_TREE, &CDlgMAI_Setup::OnTreeSelChanged)
    ON_NOTIFY(TVN_ITEMEXPANDING, IDC_SETUP_TREE, &CDlgMAI_Setup::OnTreeItemExpanding)
    ON_CBN_SELCHANGE(IDC_SETUP_DEVICE, &CDlgMAI_Setup::OnDeviceSelChange)
    ON_BN_CLICKED(IDC_SETUP_ERRORS, &CDlgMAI_Setup::OnErrorsClicked)
END_MESSAGE_MAP()

CDlgMAI_Setup::CDlgMAI_Setup(CMOFile* pFile, int nOption1, int nOption2, int nInitialPage, CWnd* pParent)
    : CMorvexMultipageDlg(IDD, pParent, FALSE), m_pFile(pFile), m_nOption1(nOption1), m_nOption2(nOption2),
      m_nInitialPage(nInitialPage)
{
    if (g_pMPA_DevicesSet != nullptr) {
        if (m_pFile != nullptr && g_pMPA_SubDevicesSet != nullptr)
            m_nDeviceId = g_pMPA_SubDevicesSet->GetDeviceIdOfSubDevice(m_pFile->GetSubDeviceType());
        else
            m_nDeviceId = g_pMPA_DevicesSet->GetDeviceId(GetCurrentSubdeviceType());
    }
    if (g_pMOMVX_Errors != nullptr)
        g_pMOMVX_Errors->RemoveAll();
}

CDlgMAI_Setup::~CDlgMAI_Setup()
{
    // A dialog never shown still leaves no setup object behind.
    if (m_pSetupObject != nullptr)
        RemoveSetupObjects();
}

INT_PTR CDlgMAI_Setup::DoModal()
{
    m_bChoicePages = !MainFrameHasChildFrames();
    CSetupSubDlg* pages[] = {&m_monitorSignals,    &m_recallSignals,    &m_parameters,      &m_signalsParameters,
                             &m_reportParameters,  &m_amGraphParameters, &m_amXYplotParameters, &m_amStatParameters,
                             &m_polarParameters,   &m_xyPlotParameters, &m_units,           &m_calibration,
                             &m_race,              &m_analysis,         &m_languages,       &m_workingMode};
    for (std::size_t i = 0; i < std::size(pages); ++i) {
        const PageEntry& entry = kPageOrder[i];
        if (!m_bChoicePages && (entry.nPageId == 2405 || entry.nPageId == 2410))
            continue;
        pages[i]->SetSetupDialog(this);
        pages[i]->SetOwnerDialog(this);
        CString strCaption;
        strCaption.LoadString(entry.nCaptionId);
        AddPage(pages[i], entry.nPageId, strCaption);
    }
    return CMorvexMultipageDlg::DoModal();
}

BOOL CDlgMAI_Setup::OnInitDialog()
{
    CMorvexMultipageDlg::OnInitDialog();
    m_tree.SubclassDlgItem(IDC_SETUP_TREE, this);
    m_deviceCombo.SubclassDlgItem(IDC_SETUP_DEVICE, this);
    FillDevices();
    if (m_pFile != nullptr) {
        m_deviceCombo.ShowWindow(SW_HIDE);
        CString strName;
        if (g_pMPA_DevicesSet != nullptr)
            strName = g_pMPA_DevicesSet->GetDeviceName(g_pMPA_DevicesSet->GetDeviceTypeById(m_nDeviceId));
        SetDlgItemText(IDC_SETUP_DEVICE_NAME, strName);
        const CMOID person(kPersonTypeId, 9);
        CString strCaption;
        strCaption.LoadString(IDS_SETUP_CAPTION_FOR_FILE);
        if (auto* pPerson = dynamic_cast<CMOPFL_Person*>(m_pFile->FindDescendant(&person)))
            strCaption += pPerson->GetFileName();
        SetWindowText(strCaption);
    } else if (CWnd* pEdit = GetDlgItem(IDC_SETUP_DEVICE_NAME)) {
        pEdit->ShowWindow(SW_HIDE);
    }
    if (m_images.Create(IDB_SETUP_TREE, 16, 0, kTreeImageMask))
        m_tree.SetImageList(&m_images, TVSIL_NORMAL);
    for (int i = 0; i < GetPageCount(); ++i)
        CreatePage(i);
    RebuildSetupTree();
    return TRUE;
}

void CDlgMAI_Setup::FillDevices()
{
    FillDeviceCombo(&m_deviceCombo, m_pFile == nullptr);
    // The list shows the device the pages show.
    for (int i = 0; i < m_deviceCombo.GetCount(); ++i) {
        if (static_cast<int>(m_deviceCombo.GetItemData(i)) == m_nDeviceId) {
            m_deviceCombo.SetCurSel(i);
            break;
        }
    }
}

void CDlgMAI_Setup::RemoveSetupObjects()
{
    if (g_pMOMorvex != nullptr) {
        const CMOID setup(kSetupTypeId, 0);
        g_pMOMorvex->RemoveMatching(&setup, FALSE);
    }
    m_pSetupObject = nullptr;
    m_pChosenPage = nullptr;
    RefillMainTree();
}

void CDlgMAI_Setup::RebuildSetupTree()
{
    if (g_pMOMorvex != nullptr) {
        const CMOID setup(kSetupTypeId, 0);
        g_pMOMorvex->RemoveMatching(&setup, FALSE);
        m_pSetupObject = nullptr;
        m_pChosenPage = nullptr;
        if (CMorvexObj* pSetup = CreateObjectByTypeId(kSetupTypeId, "Setup")) {
            pSetup->Init(nullptr);
            pSetup->Load(-1);
            g_pMOMorvex->InsertChild(pSetup, g_pMOMorvex->GetChildCount(), FALSE);
            m_pSetupObject = pSetup;
        }
        RefillMainTree();
    }
    m_tree.DeleteAllItems();
    if (m_pSetupObject != nullptr) {
        FillTree(m_pSetupObject, TVI_ROOT);
        m_tree.Expand(m_tree.GetRootItem(), TVE_EXPAND);
    }
    for (int i = 0; i < GetPageCount(); ++i)
        GetPageRecord(i)->pPage->OnOwnerCommand(0, 0);
    if (m_nInitialPage != -1) {
        if (HTREEITEM hItem = FindItemOfPage(m_tree.GetRootItem(), m_nInitialPage))
            m_tree.SelectItem(hItem);
    }
}

void CDlgMAI_Setup::FillTree(CMorvexObj* pNode, HTREEITEM hParent)
{
    const HTREEITEM hItem = m_tree.InsertItem(pNode->GetName(), pNode->GetImage(), pNode->GetSelectedImage(), hParent);
    m_tree.SetItemData(hItem, reinterpret_cast<DWORD_PTR>(pNode));
    for (int i = 0; i < pNode->GetChildCount(); ++i)
        FillTree(pNode->ChildAt(i), hItem);
}

HTREEITEM CDlgMAI_Setup::FindItemOfPage(HTREEITEM hItem, int nPageId) const
{
    for (; hItem != nullptr; hItem = m_tree.GetNextSiblingItem(hItem)) {
        auto* pNode = reinterpret_cast<CMorvexObj*>(m_tree.GetItemData(hItem));
        if (pNode != nullptr && pNode->GetTypeId() == nPageId && pNode != m_pSetupObject)
            return hItem;
        if (HTREEITEM hFound = FindItemOfPage(m_tree.GetChildItem(hItem), nPageId))
            return hFound;
    }
    return nullptr;
}

void CDlgMAI_Setup::OnTreeSelChanged(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    const HTREEITEM hItem = m_tree.GetSelectedItem();
    if (hItem == nullptr)
        return;
    if (hItem == m_tree.GetRootItem()) {
        const BOOL bExpanded = (m_tree.GetItemState(hItem, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
        if (!bExpanded) {
            m_tree.Expand(hItem, TVE_EXPAND);
        } else {
            m_tree.Expand(hItem, TVE_COLLAPSE);
            m_tree.SetItemImage(hItem, 0, 1);
        }
        return;
    }
    auto* pNode = reinterpret_cast<CMorvexObj*>(m_tree.GetItemData(hItem));
    if (pNode == nullptr)
        return;
    // The keyboard stays in the tree while the user walks it.
    CWnd* pFocus = CWnd::GetFocus();
    const BOOL bTreeFocused = pFocus != nullptr && pFocus->GetSafeHwnd() == m_tree.GetSafeHwnd();
    ShowPage(pNode->GetTypeId());
    m_pChosenPage = pNode;
    if (bTreeFocused)
        m_tree.SetFocus();
}

void CDlgMAI_Setup::OnTreeItemExpanding(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* pView = reinterpret_cast<const NMTREEVIEW*>(pNMHDR);
    if (pView->itemNew.hItem != m_tree.GetRootItem())
        return;
    if (pView->action == TVE_COLLAPSE) {
        m_tree.SetItemImage(pView->itemNew.hItem, 0, 1);
    } else {
        m_tree.SetItemImage(pView->itemNew.hItem, 2, 3);
        if (m_pChosenPage != nullptr) {
            if (HTREEITEM hItem = FindItemOfPage(m_tree.GetRootItem(), m_pChosenPage->GetTypeId()))
                m_tree.SelectItem(hItem);
        }
    }
}

void CDlgMAI_Setup::OnDeviceSelChange()
{
    OnDeviceChanged();
}

void CDlgMAI_Setup::OnDeviceChanged()
{
    const int nSel = m_deviceCombo.GetCurSel();
    if (AskQuestionById(IDS_ASK_CHANGE_DEVICE, FALSE, FALSE, this, TRUE) != IDOK || !ValidatePages() || nSel < 0) {
        FillDevices();
        return;
    }
    ApplyAllPages();
    m_nDeviceId = static_cast<int>(m_deviceCombo.GetItemData(nSel));
    RebuildSetupTree();
}

CString CDlgMAI_Setup::GetDeviceType() const
{
    return g_pMPA_DevicesSet != nullptr ? g_pMPA_DevicesSet->GetDeviceTypeById(m_nDeviceId) : CString();
}

void CDlgMAI_Setup::ApplyAllPages()
{
    ApplyPages();
}

void CDlgMAI_Setup::OnOK()
{
    if (!ValidatePages())
        return;
    ApplyAllPages();
    EndDialog(IDOK);
}

void CDlgMAI_Setup::OnErrorsClicked()
{
    OnErrors();
}

void CDlgMAI_Setup::OnErrors()
{
    if (ValidatePages())
        ShowInfoMessageById(IDS_NO_ERRORS, this, TRUE);
}

void CDlgMAI_Setup::OnDestroy()
{
    RemoveSetupObjects();
    CMorvexMultipageDlg::OnDestroy();
}
