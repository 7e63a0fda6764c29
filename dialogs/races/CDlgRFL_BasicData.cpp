/*
 * Sets up a new race: listed devices get a person and a colour, a distance is typed, and OK writes
 * a race file named by its date. Each device row pairs a pointer into the global device collection
 * (m_rowDevices) with a row copy (m_rowItems) at the same index, and a change of person or colour
 * must reach both. FillDevicesGrid rebuilds the two lists, so row numbers and item pointers taken
 * before it no longer hold. UpdateControls sets what is enabled and also carries the row colours
 * back to the devices. OnOK runs CheckRace, then CreateRaceFile, and then stores the rider IDs
 * that OnLastList reads back.
 */
#include "dialogs/races/CDlgRFL_BasicData.h"

#include "config/CMOMVX_Communications.h"
#include "config/CMOMVX_Devices.h"
#include "config/CurrentSubdevice.h"
#include "db/CMOTable.h"
#include "db/CMPA_DevicesSet.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/CMPE_PersonsSet.h"
#include "db/DatabaseMaintenance.h"
#include "dialogs/devices/CDlgMAI_SelectDevice.h"
#include "dialogs/persons/CDlgMAI_AddPerson.h"
#include "model/CMainFrameAccess.h"
#include "model/MaskedInput.h"
#include "model/MorvexGlobals.h"
#include "model/gui/DrawingGlobals.h"
#include "model/gui/DrawingHelpers.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/CWinApp.h"
#include "platform/afx/DDX.h"
#include "platform/base/FileSystem.h"
#include "platform/base/CSingleLock.h"
#include "platform/base/PathHelpers.h"
#include "platform/base/UiServices.h"
#include "platform/user/Windows.h"
#include "res/resource.h"
#include "session/race/NewRaceFile.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>

namespace {

// Each heading sorts by its own column: Name by the last name, then
// Birthyear, Sex, Sport since, Address, Email.
const char* const kSortFields[] = {"LastName", "Birthyear", "Sex", "SportSince", "Address", "Email"};

// A 16-bit column that is NULL reads as this through the recordsets.
constexpr int kNullMarker = 32484;

// One-shot timer, in milliseconds: OnInitDialog leaves the focus on the devices grid, and the
// first tick moves it to the distance field.
constexpr UINT_PTR kFocusTimer = 1;
constexpr UINT kFocusDelay = 100;
// Posted to itself when a listed device is about to go.
constexpr UINT WM_RFL_REFILL_DEVICES = WM_APP + 0x115;

// Keys in the parameters table: the distance as typed, the order lock as "0" or "1", and the rider
// IDs of the last race as an integer array.
constexpr LPCTSTR kDistanceSetting = "Race_Distance";
constexpr LPCTSTR kLockedSetting = "LockedDevicesListOrder";
constexpr LPCTSTR kLastListSetting = "LastList_GAC";

// How far the race date may be moved on to find a free file name.
constexpr int kMaxNameTries = 3600;

// Null while no persons recordset exists. FillPersonsGrid then leaves the grid empty and
// AssignPersonToDevice returns FALSE.
CDaoDatabase* PersonalsDatabase()
{
    return g_pMPE_PersonsSet != nullptr ? g_pMPE_PersonsSet->m_pDatabase : nullptr;
}

CString OptionalNumber(int nValue)
{
    CString text;
    // A NULL column reads as 0 or the marker: no year either way.
    if (nValue > 0 && nValue != kNullMarker)
        text.Format("%d", nValue);
    return text;
}

// Last name first, with one space between. Two empty names still give that space, so a caller that
// wants an empty cell must test the person ID first, as FillDevicesGrid does.
CString JoinedName(const CString& strLast, const CString& strFirst)
{
    CString text;
    text.Format("%s %s", strLast.GetString(), strFirst.GetString());
    return text;
}

// From the first digit, the run of digits there; empty without a digit.
CString LeadingDigits(const CString& text)
{
    // The stored distance may carry other text: "abc 2000 m" gives "2000". The cast to unsigned
    // char is needed because isdigit is undefined for negative char values.
    CString digits;
    int i = 0;
    while (i < text.GetLength() && !std::isdigit(static_cast<unsigned char>(text[i])))
        ++i;
    while (i < text.GetLength() && std::isdigit(static_cast<unsigned char>(text[i])))
        digits += text[i++];
    return digits;
}

// The device objects of the collection, in list order.
std::vector<CMOMVX_Device*> ListedDevices()
{
    std::vector<CMOMVX_Device*> devices;
    if (g_pMOMVX_Devices == nullptr)
        return devices;
    for (int i = 0; i < g_pMOMVX_Devices->GetChildCount(); ++i)
        if (auto* pDevice = dynamic_cast<CMOMVX_Device*>(g_pMOMVX_Devices->ChildAt(i)))
            devices.push_back(pDevice);
    return devices;
}

// Puts the devices into the collection's device places in the given order.
void ReorderDevices(const std::vector<CMOMVX_Device*>& order)
{
    if (g_pMOMVX_Devices == nullptr)
        return;
    // The indices that hold devices before the first move. Other kinds of children may lie between
    // them, so the k-th device need not sit at index k.
    std::vector<int> slots;
    for (int i = 0; i < g_pMOMVX_Devices->GetChildCount(); ++i)
        if (dynamic_cast<CMOMVX_Device*>(g_pMOMVX_Devices->ChildAt(i)) != nullptr)
            slots.push_back(i);
    for (size_t k = 0; k < order.size() && k < slots.size(); ++k) {
        // Looked up anew for each device, because an earlier move may have shifted it. A device no
        // longer in the collection gives a negative index and is passed over.
        const int nAt = g_pMOMVX_Devices->IndexOfChild(order[k]);
        if (nAt >= 0 && nAt != slots[k])
            g_pMOMVX_Devices->MoveChild(nAt, slots[k], FALSE);
    }
}

// TRUE when the question is answered with OK; any other result counts as no.
BOOL Asked(UINT nId, CWnd* pParent)
{
    return AskQuestionById(static_cast<int>(nId), FALSE, FALSE, pParent, FALSE) == IDOK;
}

}  // namespace

// Handed out from the front: SetDefaultColors gives a row the first of these 24 that is not yet
// used. Reordering the table changes which colours the first bikes get.
const COLORREF CDlgRFL_BasicData::DefaultColors[kDefaultColorCount] = {
    RGB(0xFF, 0x00, 0x00), RGB(0x00, 0xFF, 0x00), RGB(0x00, 0x00, 0xFF), RGB(0xFF, 0xFF, 0x00),
    RGB(0x00, 0xFF, 0xFF), RGB(0xFF, 0x00, 0xFF), RGB(0x80, 0x00, 0x00), RGB(0x00, 0x80, 0x00),
    RGB(0x00, 0x00, 0x80), RGB(0x80, 0x80, 0x00), RGB(0x00, 0x80, 0x80), RGB(0x80, 0x00, 0x80),
    RGB(0x40, 0x00, 0x00), RGB(0x00, 0x40, 0x00), RGB(0x00, 0x00, 0x40), RGB(0x40, 0x40, 0x00),
    RGB(0x00, 0x40, 0x40), RGB(0x40, 0x00, 0x40), RGB(0x20, 0x00, 0x00), RGB(0x00, 0x20, 0x00),
    RGB(0x00, 0x00, 0x20), RGB(0x20, 0x20, 0x00), RGB(0x00, 0x20, 0x20), RGB(0x20, 0x00, 0x20),
};

IMPLEMENT_DYNAMIC(CDlgRFL_BasicData, CMorvexMultipageDlg)

BEGIN_MESSAGE_MAP(CDlgRFL_BasicData, CMorvexMultipageDlg)
    ON_NOTIFY(TCN_SELCHANGE, IDC_RFL_BD_LETTERS, &CDlgRFL_BasicData::OnSelchangeLetterTab)
    ON_EN_CHANGE(IDC_RFL_BD_DISTANCE, &CDlgRFL_BasicData::OnDistanceChanged)
    ON_BN_CLICKED(IDC_RFL_BD_REFRESH, &CDlgRFL_BasicData::OnRefreshDevices)
    ON_BN_CLICKED(IDC_RFL_BD_LOCK, &CDlgRFL_BasicData::OnLock)
    ON_BN_CLICKED(IDC_RFL_BD_TOP, &CDlgRFL_BasicData::OnMoveTop)
    ON_BN_CLICKED(IDC_RFL_BD_UP, &CDlgRFL_BasicData::OnMoveUp)
    ON_BN_CLICKED(IDC_RFL_BD_DOWN, &CDlgRFL_BasicData::OnMoveDown)
    ON_BN_CLICKED(IDC_RFL_BD_BOTTOM, &CDlgRFL_BasicData::OnMoveBottom)
    ON_BN_CLICKED(IDC_RFL_BD_RESET_ALL, &CDlgRFL_BasicData::OnResetAll)
    ON_BN_CLICKED(IDC_RFL_BD_RESET, &CDlgRFL_BasicData::OnReset)
    ON_BN_CLICKED(IDC_RFL_BD_DEFAULT_COLORS, &CDlgRFL_BasicData::OnDefaultColors)
    ON_BN_CLICKED(IDC_RFL_BD_LAST_LIST, &CDlgRFL_BasicData::OnLastList)
    ON_BN_CLICKED(IDC_RFL_BD_ADD_PERSON, &CDlgRFL_BasicData::OnAddPerson)
    ON_BN_CLICKED(IDC_RFL_BD_DELETE_PERSON, &CDlgRFL_BasicData::OnDeletePerson)
    ON_BN_CLICKED(IDC_RFL_BD_CHANGE_DEVICE, &CDlgRFL_BasicData::OnChangeDevice)
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_RFL_REFILL_DEVICES, &CDlgRFL_BasicData::OnRefillDevices)
END_MESSAGE_MAP()

CDlgRFL_BasicData::CDlgRFL_BasicData(CWnd* pParent)
    : CMorvexMultipageDlg(IsSmallScreen() ? IDD_RFL_BASICDATA_SMALL : IDD_RFL_BASICDATA, pParent, FALSE)
{
    SetCentredOverOwner();
}

CDlgRFL_BasicData::~CDlgRFL_BasicData()
{
    // Covers a dialog destroyed without OnDestroy having run. m_bNotifying is set only after this
    // dialog registered itself, so the destructor does not clear a registration it never made.
    if (m_bNotifying && g_pMOMVX_Communications != nullptr)
        g_pMOMVX_Communications->ClearNotifyWindow();
}

void CDlgRFL_BasicData::DoDataExchange(CDataExchange* pDX)
{
    CMorvexMultipageDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RFL_BD_LETTERS, m_letterTab);
    DDX_Control(pDX, IDC_RFL_BD_DISTANCE, m_distance);
    DDX_Text(pDX, IDC_RFL_BD_DISTANCE, m_strDistance);
}

// ---- Opening ------------------------------------------------------------------

BOOL CDlgRFL_BasicData::OnInitDialog()
{
    CMorvexMultipageDlg::OnInitDialog();
    // The strip lies under the persons list and must not take its clicks.
    m_letterTab.SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    RenewCaption();
    // The grids are bound here and not in DoDataExchange. UpdateControls returns early until both
    // have a window, so it may be called before this point.
    m_personsGrid.AttachToDialog(this, IDC_RFL_BD_PERSONS, FALSE, TRUE, 2, TRUE, FALSE, TRUE);
    m_devicesGrid.AttachToDialog(this, IDC_RFL_BD_DEVICES, TRUE, TRUE, 2, TRUE, FALSE, TRUE);
    const UINT buttons[] = {IDC_RFL_BD_TOP, IDC_RFL_BD_UP, IDC_RFL_BD_DOWN, IDC_RFL_BD_BOTTOM};
    const UINT pictures[] = {IDB_DOUBLE_CHEVRON_UP, IDB_CHEVRON_UP, IDB_CHEVRON_DOWN, IDB_DOUBLE_CHEVRON_DOWN};
    // The bitmaps stay in m_pictures because BM_SETIMAGE passes just the handle and the button
    // does not take ownership. Places 0 to 3 are the arrows in button order; 4 and 5 are the
    // locked and unlocked pictures that ShowLockPicture picks from.
    for (size_t i = 0; i < std::size(buttons); ++i)
        if (m_pictures[i].LoadBitmap(pictures[i]))
            SendDlgItemMessage(static_cast<int>(buttons[i]), BM_SETIMAGE, IMAGE_BITMAP,
                               reinterpret_cast<LPARAM>(m_pictures[i].GetSafeHandle()));
    m_pictures[4].LoadBitmap(IDB_RFL_ORDER_LOCKED);
    m_pictures[5].LoadBitmap(IDB_RFL_ORDER_UNLOCKED);
    // Must come before ShowLockPicture and FillDevicesGrid, which both read this flag: one for the
    // picture, the other to decide whether to apply the saved order.
    if (g_pMOMVX_Devices != nullptr && g_pMPA_ParametersSet != nullptr)
        g_pMOMVX_Devices->SetKeepOrder(g_pMPA_ParametersSet->GetParameterBool(kLockedSetting));
    ShowLockPicture();

    m_strDistance = g_pMPA_ParametersSet != nullptr ? LeadingDigits(g_pMPA_ParametersSet->GetParameter(kDistanceSetting))
                                                    : CString();
    m_letterTab.DeleteAllItems();
    m_letterTab.InsertItem(0, GetResourceString(IDS_ALL));
    // The tab index doubles as the filter: 0 is everybody, 1 is A, 26 is Z. FillPersonsGrid turns
    // the index back into a letter, so no tab may be put in between.
    for (int i = 1; i <= 26; ++i) {
        const char letter[2] = {static_cast<char>('A' + i - 1), '\0'};
        m_letterTab.InsertItem(i, letter);
    }
    // Selected before the fill, since FillPersonsGrid reads the current tab and loads nothing when
    // there is none.
    m_letterTab.SetCurSel(0);
    FillPersonsGrid();

    m_raceDate = COleDateTime::GetCurrentTime();
    for (int nId : {IDC_RFL_BD_NO_PERSONS, IDC_RFL_BD_NO_DEVICES})
        if (CWnd* pText = GetDlgItem(nId))
            pText->ShowWindow(SW_HIDE);
    // Done before FillDevicesGrid, which copies each device's person into its row.
    if (g_pMOMVX_Devices != nullptr)
        g_pMOMVX_Devices->ClearDeviceUsers();
    UpdateControls();
    FillDevicesGrid();
    // Follows the fill because it colours rows: those whose device has no colour yet get a free
    // one, the others keep theirs.
    SetDefaultColors(FALSE);
    if (g_pMOMVX_Communications != nullptr) {
        g_pMOMVX_Communications->SetNotifyWindow(this);
        m_bNotifying = TRUE;
    }
    UpdateData(FALSE);
    m_devicesGrid.SetFocus();
    SetTimer(kFocusTimer, kFocusDelay, nullptr);
    // FALSE tells the dialog manager that the focus was set here, so it does not move it to the
    // first control.
    return FALSE;
}

void CDlgRFL_BasicData::RenewCaption()
{
    // The template's caption, without the sub-device of a former call.
    CString strCaption;
    GetWindowText(strCaption);
    // Cuts at the first " [", so repeated calls do not pile up: "Race [A]" becomes "Race" and then
    // "Race [B]". A template caption that itself holds " [" would lose its tail.
    if (const int nBracket = strCaption.Find(" ["); nBracket >= 0)
        strCaption = strCaption.Left(nBracket);
    const CString strSubDevice =
        g_pMPA_SubDevicesSet != nullptr ? g_pMPA_SubDevicesSet->GetSubDeviceNameById(CurrentSubdeviceId) : CString();
    SetWindowText(strCaption + " [" + strSubDevice + "]");
}

void CDlgRFL_BasicData::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kFocusTimer) {
        CMorvexMultipageDlg::OnTimer(nIDEvent);
        return;
    }
    // A Windows timer repeats until it is killed; left running, it would pull the focus back to
    // the distance field every 100 ms.
    KillTimer(kFocusTimer);
    UpdateControls();
    m_distance.SetFocus();
}

void CDlgRFL_BasicData::OnDestroy()
{
    KillTimer(kFocusTimer);
    // The registration ends while the window still exists. Resetting the flag afterwards keeps the
    // destructor from clearing a second time, when another window may already have registered.
    if (m_bNotifying && g_pMOMVX_Communications != nullptr)
        g_pMOMVX_Communications->ClearNotifyWindow();
    m_bNotifying = FALSE;
    CMorvexMultipageDlg::OnDestroy();
}

void CDlgRFL_BasicData::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                                    INT_PTR nValue5)
{
    CMorvexMultipageDlg::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    // Broadcasts can reach the object while it has no window, and the refill below needs one.
    if (GetSafeHwnd() == nullptr)
        return;
    if (nCode == CMOMVX_Communications::UpdDevicesChanged && nValue2 == 0) {
        FillDevicesGrid();
        SetDefaultColors(FALSE);
    } else if (nCode == UPD_DEVICE_DELETING) {
        // The device is freed after the broadcast: no row may keep it.
        auto* pGoing = reinterpret_cast<CMOMVX_Device*>(nValue2);
        // The pointer is compared and never followed. From here until the refill the row stays in
        // the grid with a null device, which is why users of DeviceOfRow have to test for null.
        for (CMOMVX_Device*& pDevice : m_rowDevices)
            if (pDevice == pGoing)
                pDevice = nullptr;
        // Posted, not called: the device is still in the collection during the broadcast, and a
        // refill at this moment would list it again.
        PostMessage(WM_RFL_REFILL_DEVICES);
    }
}

LRESULT CDlgRFL_BasicData::OnRefillDevices(WPARAM, LPARAM)
{
    FillDevicesGrid();
    SetDefaultColors(FALSE);
    return 0;
}

// ---- The persons --------------------------------------------------------------

void CDlgRFL_BasicData::FillPersonsGrid()
{
    CWaitCursor wait;
    m_personsGrid.EnablePainting(FALSE);
    m_personsGrid.RemoveAllRows();
    // A missing tab control counts as the unfiltered list; a control with no current tab gives -1
    // and leaves the grid empty.
    const int nLetter = m_letterTab.GetSafeHwnd() != nullptr ? m_letterTab.GetCurSel() : 0;
    CDaoDatabase* pDatabase = PersonalsDatabase();
    if (nLetter >= 0 && pDatabase != nullptr) {
        try {
            CMPE_PersonsSet persons(pDatabase);
            int nRows = 0;
            // The sort field is one of the table's names, never typed text.
            if (nLetter == 0) {
                nRows = persons.OpenSql("SELECT * FROM [PERSONS] ORDER BY " + m_strSortField);
            } else {
                // Tab 3 gives "C" and "c", so names in either case are found even where the
                // comparison respects case. The letters go in as parameters, while the sort field
                // has to be part of the SQL text.
                const char upper[2] = {static_cast<char>('A' + nLetter - 1), '\0'};
                const char lower[2] = {static_cast<char>('a' + nLetter - 1), '\0'};
                nRows = persons.OpenSql("SELECT * FROM [PERSONS] WHERE LEFT(LastName, 1)=?1 OR LEFT(LastName, 1)=?2 "
                                        "ORDER BY " + m_strSortField,
                                        {COleVariant(upper), COleVariant(lower)});
            }
            struct Row {
                LONG nId;
                CString strLast, strFirst, strAddress, strEmail, strSex;
                short nBirthyear, nSportSince;
            };
            std::vector<Row> rows;
            for (; nRows > 0 && !persons.IsEOF(); persons.MoveNext())
                rows.push_back({persons.m_ID, persons.m_Lastname, persons.m_Firstname, persons.m_Address,
                                persons.m_Email, persons.m_Sex, persons.m_Birthyear, persons.m_SportSince});
            // The query is always ascending and the rows are turned round in memory, so one SQL
            // text serves both directions. People with equal keys change places as well.
            if (m_bDescending)
                std::reverse(rows.begin(), rows.end());
            const CString strFemale = GetResourceString(IDS_SEX_FEMALE);
            const CString strMale = GetResourceString(IDS_SEX_MALE);
            for (const Row& r : rows) {
                const long nRow = m_personsGrid.AppendEmptyRow();
                if (nRow < 0)
                    break;
                CString strNumber;
                strNumber.Format("%ld", nRow + 1);
                m_personsGrid.QuickSetText(-1, nRow, strNumber);
                m_personsGrid.QuickSetText(0, nRow, JoinedName(r.strLast, r.strFirst));
                m_personsGrid.QuickSetText(1, nRow, OptionalNumber(r.nBirthyear));
                m_personsGrid.QuickSetText(2, nRow, r.strSex);
                m_personsGrid.QuickSetText(3, nRow, OptionalNumber(r.nSportSince));
                m_personsGrid.QuickSetText(4, nRow, r.strAddress);
                m_personsGrid.QuickSetText(5, nRow, r.strEmail);
                // The state number is also the index into RowStateBitmaps. A sex text that matches
                // neither resource string gives 0, and the row gets no picture.
                const UINT nState =
                    r.strSex.CompareNoCase(strFemale) == 0 ? 8 : r.strSex.CompareNoCase(strMale) == 0 ? 7 : 0;
                m_personsGrid.SetRowState(nRow, nState, TRUE);
                // The person's ID itself is stored in the pointer-sized row data, not an address.
                // It must never be dereferenced; OnDeletePerson casts it back the same way.
                m_personsGrid.SetRowData(nRow, reinterpret_cast<void*>(static_cast<INT_PTR>(r.nId)));
                if (nState != 0 && RowStateBitmaps[nState].GetSafeHandle() != nullptr)
                    m_personsGrid.QuickSetBitmap(-1, nRow, &RowStateBitmaps[nState]);
            }
        } catch (CException* e) {
            e->ReportError();
            e->Delete();
        }
    }
    // Reached after a database error too, since the exception is caught above; otherwise the grid
    // would stay unpainted.
    m_personsGrid.EnablePainting(TRUE);
    m_personsGrid.ClearSelection(TRUE);
    m_personsGrid.RedrawGrid();
    UpdateControls();
}

void CDlgRFL_BasicData::SortPersons(int column)
{
    if (column < 0 || column >= static_cast<int>(std::size(kSortFields)))
        return;
    // The same heading again turns the direction round, another heading starts ascending.
    // Evaluated before m_nSortColumn is overwritten, or every click would look like a repeat.
    m_bDescending = column == m_nSortColumn && !m_bDescending;
    m_nSortColumn = column;
    m_strSortField = kSortFields[column];
    FillPersonsGrid();
}

void CDlgRFL_BasicData::OnSelchangeLetterTab(NMHDR*, LRESULT* pResult)
{
    FillPersonsGrid();
    *pResult = 0;
}

void CDlgRFL_BasicData::OnAddPerson()
{
    CDlgMAI_AddPerson dialog(this);
    if (dialog.DoModal() == IDOK)
        FillPersonsGrid();
}

void CDlgRFL_BasicData::OnDeletePerson()
{
    const long nRow = m_personsGrid.GetCurrentRow();
    // UpdateControls disables the persons grid unless exactly one bike is selected, so nothing is
    // deleted in the other cases.
    if (m_personsGrid.IsDisabled() || nRow < 0 || nRow >= m_personsGrid.GetNumberRows())
        return;
    if (!Asked(IDS_MAI_FF_ASK_DELETE_PERSONS, this))
        return;
    // Read before the question of the bikes and the deletion, because the refill at the end throws
    // the row data away.
    const auto nId = static_cast<LONG>(reinterpret_cast<INT_PTR>(m_personsGrid.GetRowData(nRow)));
    // A bike that had the person loses it with the person's records.
    for (long i = 0; i < static_cast<long>(m_rowDevices.size()); ++i)
        if (const CMOMVX_Device* pDevice = DeviceOfRow(i); pDevice != nullptr && pDevice->m_nPersonID == nId)
            ClearPerson(i);
    DeletePersonRecords(nId, TRUE);
    FillPersonsGrid();
    m_devicesGrid.RedrawGrid();
}

// ---- The devices --------------------------------------------------------------

CMOMVX_Device* CDlgRFL_BasicData::DeviceOfRow(long nRow) const
{
    // Null for a row out of range and also for a row whose device is being deleted, so a valid row
    // number alone does not promise a device.
    if (nRow < 0 || nRow >= static_cast<long>(m_rowDevices.size()))
        return nullptr;
    return m_rowDevices[static_cast<size_t>(nRow)];
}

CRFL_BasicDataDevice* CDlgRFL_BasicData::ItemOfRow(long nRow) const
{
    if (nRow < 0 || nRow >= static_cast<long>(m_rowItems.size()))
        return nullptr;
    return m_rowItems[static_cast<size_t>(nRow)].get();
}

std::vector<long> CDlgRFL_BasicData::SelectedDeviceRows()
{
    std::vector<long> rows;
    // Column 0 stands for the whole row. The result is ascending, and empty when nothing is
    // selected.
    for (long nRow = 0; nRow < m_devicesGrid.GetNumberRows(); ++nRow)
        if (m_devicesGrid.IsSelected(0, nRow))
            rows.push_back(nRow);
    return rows;
}

void CDlgRFL_BasicData::FillDevicesGrid()
{
    CWaitCursor wait;
    m_devicesGrid.EnablePainting(FALSE);
    // The grid rows go first: their row data points at the items that m_rowItems frees two lines
    // below.
    m_devicesGrid.RemoveAllRows();
    m_rowDevices.clear();
    m_rowItems.clear();
    if (g_pMOMVX_Devices != nullptr) {
        // Held while the collection is reordered and read. MoveDevices releases the same mutex
        // before it calls this method.
        CSingleLock lock(&g_pMOMVX_Devices->GetListMutex(), TRUE);
        if (g_pMOMVX_Devices->GetKeepOrder()) {
            std::vector<CMOMVX_Device*> order = ListedDevices();
            size_t nNext = 0;
            // Pulls the saved serial numbers to the front in their saved order, ignoring case.
            // With devices A, B, C and saved C, A the result is C, A, B. A saved number with no
            // device is skipped without using up a place, and devices that were never saved follow
            // in their present order.
            const CStringArray& locked = g_pMOMVX_Devices->GetLockedDevices();
            for (INT_PTR i = 0; i < locked.GetSize(); ++i) {
                for (size_t k = nNext; k < order.size(); ++k) {
                    if (order[k]->m_strSerialNumber.CompareNoCase(locked[i]) != 0)
                        continue;
                    CMOMVX_Device* pDevice = order[k];
                    order.erase(order.begin() + static_cast<std::ptrdiff_t>(k));
                    order.insert(order.begin() + static_cast<std::ptrdiff_t>(nNext), pDevice);
                    ++nNext;
                    break;
                }
            }
            ReorderDevices(order);
        }
        const int nDeviceId = g_pMPA_SubDevicesSet != nullptr && g_pMPA_DevicesSet != nullptr
                                  ? g_pMPA_SubDevicesSet->GetDeviceIdOfSubDeviceId(CurrentSubdeviceId)
                                  : -1;
        // Reads the collection again, so the rows appear in the order just applied. Devices of
        // another type than the current sub-device's are left out; a row number is therefore not
        // an index into the collection.
        for (CMOMVX_Device* pDevice : ListedDevices()) {
            if (pDevice->GetTypeId() != CMOMVX_Device::TypeId ||
                g_pMPA_DevicesSet->GetDeviceId(pDevice->m_strDeviceType) != nDeviceId)
                continue;
            const long nRow = m_devicesGrid.AppendEmptyRow();
            if (nRow < 0)
                break;
            auto item = std::make_unique<CRFL_BasicDataDevice>();
            item->m_strLastName = pDevice->m_strLastName;
            item->m_strFirstName = pDevice->m_strFirstName;
            item->m_nPersonID = pDevice->m_nPersonID;
            item->m_color = pDevice->m_dwColor;
            CString strNumber;
            strNumber.Format("%ld", nRow + 1);
            m_devicesGrid.QuickSetText(-1, nRow, strNumber);
            m_devicesGrid.QuickSetText(0, nRow, pDevice->GetName());
            m_devicesGrid.QuickSetText(1, nRow, pDevice->m_strSerialNumber);
            m_devicesGrid.QuickSetText(2, nRow,
                                       pDevice->m_nPersonID != 0
                                           ? JoinedName(pDevice->m_strLastName, pDevice->m_strFirstName)
                                           : CString());
            m_devicesGrid.SetColorCell(CGrid_RFL_BasicDataDevices::kColorCol, nRow, item->m_color);
            // The grid keeps the item's address. Each item is allocated on its own, so it stays
            // put when m_rowItems grows or takes over ownership below.
            m_devicesGrid.SetRowData(nRow, item.get());
            m_rowDevices.push_back(pDevice);
            m_rowItems.push_back(std::move(item));
        }
    }
    m_devicesGrid.EnablePainting(TRUE);
    m_devicesGrid.RedrawGrid();
    if (m_devicesGrid.GetNumberRows() > 0)
        m_devicesGrid.GotoRow(0, FALSE, -1);
    UpdateControls();
}

void CDlgRFL_BasicData::SetDefaultColors(BOOL bAll)
{
    // Colours already taken by rows that keep theirs. With bAll this stays empty and every row is
    // coloured afresh from the start of the table.
    std::vector<COLORREF> used;
    for (long nRow = 0; nRow < static_cast<long>(m_rowItems.size()); ++nRow) {
        const CRFL_BasicDataDevice* pItem = ItemOfRow(nRow);
        if (!bAll && pItem->m_color != CMOMVX_Device::NoColor)
            used.push_back(pItem->m_color);
    }
    for (long nRow = 0; nRow < static_cast<long>(m_rowItems.size()); ++nRow) {
        CRFL_BasicDataDevice* pItem = ItemOfRow(nRow);
        if (!bAll && pItem->m_color != CMOMVX_Device::NoColor)
            continue;
        // Black is the fallback once the table is used up: with bAll, the 25th row and those after
        // it get black.
        COLORREF color = RGB(0, 0, 0);
        for (COLORREF candidate : DefaultColors) {
            if (std::find(used.begin(), used.end(), candidate) == used.end()) {
                color = candidate;
                used.push_back(candidate);
                break;
            }
        }
        // Item and device are both written. If the item were missed, the next UpdateControls would
        // copy its old colour over the device's new one.
        pItem->m_color = color;
        if (CMOMVX_Device* pDevice = DeviceOfRow(nRow))
            pDevice->m_dwColor = color;
        m_devicesGrid.SetColorCell(CGrid_RFL_BasicDataDevices::kColorCol, nRow, color);
    }
    m_devicesGrid.RedrawGrid();
}

BOOL CDlgRFL_BasicData::AssignPersonToDevice(long deviceRow, long personId, BOOL redraw)
{
    CMOMVX_Device* pTarget = DeviceOfRow(deviceRow);
    CDaoDatabase* pDatabase = PersonalsDatabase();
    if (pTarget == nullptr || pDatabase == nullptr || personId <= 0)
        return FALSE;
    CString strLast, strFirst;
    try {
        CMPE_PersonsSet persons(pDatabase);
        // Exactly one record must match. The lookup comes before any change, so an unknown ID or a
        // database error returns FALSE and leaves the bike's present rider in place.
        if (persons.OpenSql("SELECT * FROM [PERSONS] WHERE ID = ?1", {COleVariant(static_cast<LONG>(personId))}) != 1)
            return FALSE;
        strLast = persons.m_Lastname;
        strFirst = persons.m_Firstname;
    } catch (CException* e) {
        e->ReportError();
        e->Delete();
        return FALSE;
    }
    // A person rides one bike: the bike that had the person keeps its
    // in-use mark, and OK asks for its rider.
    for (long nRow = 0; nRow < static_cast<long>(m_rowDevices.size()); ++nRow) {
        CMOMVX_Device* pDevice = DeviceOfRow(nRow);
        // The target row is passed over, so giving a bike the person it already has does not empty
        // it first.
        if (nRow == deviceRow || pDevice == nullptr || pDevice->m_nPersonID != personId)
            continue;
        pDevice->m_nPersonID = 0;
        pDevice->m_strLastName.Empty();
        pDevice->m_strFirstName.Empty();
        pDevice->m_strUserName.Empty();
        if (CRFL_BasicDataDevice* pItem = ItemOfRow(nRow)) {
            pItem->m_nPersonID = 0;
            pItem->m_strLastName.Empty();
            pItem->m_strFirstName.Empty();
        }
        m_devicesGrid.QuickSetText(2, nRow, "");
        // One match is enough: every assignment through here takes the person off the former bike,
        // so no second row can hold the same ID.
        break;
    }
    pTarget->m_strLastName = strLast;
    pTarget->m_strFirstName = strFirst;
    pTarget->m_nPersonID = static_cast<int>(personId);
    pTarget->m_strUserName = JoinedName(strLast, strFirst);
    // A person record without any name does not put the bike in use. CheckRace counts bikes by
    // this mark, and CreateRaceFile writes only those that have it.
    pTarget->m_bEnabled = !strLast.IsEmpty() || !strFirst.IsEmpty();
    if (CRFL_BasicDataDevice* pItem = ItemOfRow(deviceRow)) {
        pItem->m_strLastName = strLast;
        pItem->m_strFirstName = strFirst;
        pItem->m_nPersonID = personId;
    }
    m_devicesGrid.QuickSetText(2, deviceRow, JoinedName(strLast, strFirst));
    if (redraw)
        m_devicesGrid.RedrawGrid();
    UpdateControls();
    return TRUE;
}

void CDlgRFL_BasicData::GotoNextDevice()
{
    const long nRows = m_devicesGrid.GetNumberRows();
    if (nRows <= 0)
        return;
    // Wraps round: with three rows, row 2 leads to row 0. Without a current row the count starts
    // from 0, so the next one is row 1.
    m_devicesGrid.GotoRow((std::max(0L, m_devicesGrid.GetCurrentRow()) + 1) % nRows, FALSE, -1);
    UpdateControls();
}

// Unlike the bike that loses its rider in AssignPersonToDevice, this one also loses its in-use
// mark, so OK passes over it instead of asking for a rider. The colour stays. The caller has to
// redraw the grid.
void CDlgRFL_BasicData::ClearPerson(long nRow)
{
    if (CMOMVX_Device* pDevice = DeviceOfRow(nRow)) {
        pDevice->m_nPersonID = 0;
        pDevice->m_strLastName.Empty();
        pDevice->m_strFirstName.Empty();
        pDevice->m_strUserName.Empty();
        pDevice->m_bEnabled = FALSE;
    }
    if (CRFL_BasicDataDevice* pItem = ItemOfRow(nRow)) {
        pItem->m_nPersonID = 0;
        pItem->m_strLastName.Empty();
        pItem->m_strFirstName.Empty();
    }
    m_devicesGrid.QuickSetText(2, nRow, "");
}

// ---- The buttons --------------------------------------------------------------

void CDlgRFL_BasicData::OnRefreshDevices()
{
    if (g_pMOMVX_Communications != nullptr)
        g_pMOMVX_Communications->RescanDevices(FALSE);
    FillDevicesGrid();
    SetDefaultColors(FALSE);
}

void CDlgRFL_BasicData::ShowLockPicture()
{
    const BOOL bLocked = g_pMOMVX_Devices != nullptr && g_pMOMVX_Devices->GetKeepOrder();
    const CBitmap& picture = m_pictures[bLocked ? 4 : 5];
    if (picture.GetSafeHandle() != nullptr)
        SendDlgItemMessage(IDC_RFL_BD_LOCK, BM_SETIMAGE, IMAGE_BITMAP,
                           reinterpret_cast<LPARAM>(picture.GetSafeHandle()));
}

void CDlgRFL_BasicData::OnLock()
{
    if (g_pMOMVX_Devices == nullptr)
        return;
    const BOOL bLocked = g_pMOMVX_Devices->GetKeepOrder();
    if (!Asked(bLocked ? IDS_RFL_BD_ASK_UNLOCK : IDS_RFL_BD_ASK_LOCK, this))
        return;
    // bLocked is the state before the click, so both the flag and the stored setting take its
    // opposite.
    g_pMOMVX_Devices->SetKeepOrder(!bLocked);
    if (g_pMPA_ParametersSet != nullptr)
        g_pMPA_ParametersSet->SetParameter(kLockedSetting, bLocked ? "0" : "1");
    // Locking freezes the order as it is now; without this the next fill would apply whatever list
    // was saved earlier. Unlocking leaves the saved list alone, as it is not applied while the
    // flag is off.
    if (!bLocked)
        SaveDeviceOrder();
    ShowLockPicture();
}

void CDlgRFL_BasicData::SaveDeviceOrder()
{
    if (g_pMOMVX_Devices == nullptr)
        return;
    // The list in memory and the stored settings are written together: FillDevicesGrid sorts by
    // the former. For three devices the settings are LockedDevice1 to LockedDevice3 and a count of
    // 3. Devices of other types are saved too, not just those in the grid.
    CStringArray& locked = g_pMOMVX_Devices->GetLockedDevices();
    locked.RemoveAll();
    int n = 0;
    for (const CMOMVX_Device* pDevice : ListedDevices()) {
        locked.Add(pDevice->m_strSerialNumber);
        ++n;
        if (g_pMPA_ParametersSet != nullptr) {
            CString strKey;
            strKey.Format("LockedDevice%d", n);
            g_pMPA_ParametersSet->SetParameter(strKey, pDevice->m_strSerialNumber);
        }
    }
    if (g_pMPA_ParametersSet != nullptr)
        g_pMPA_ParametersSet->SetParameterInt("LockedDevicesCount", n);
}

void CDlgRFL_BasicData::OnMoveTop() { MoveDevices(0); }
void CDlgRFL_BasicData::OnMoveUp() { MoveDevices(1); }
void CDlgRFL_BasicData::OnMoveDown() { MoveDevices(2); }
void CDlgRFL_BasicData::OnMoveBottom() { MoveDevices(3); }

void CDlgRFL_BasicData::MoveDevices(int nHow)
{
    if (g_pMOMVX_Devices == nullptr)
        return;
    // Kept as device pointers, because row numbers change with the move and the grid is refilled
    // before the selection is restored.
    std::vector<CMOMVX_Device*> moved;
    for (long nRow : SelectedDeviceRows())
        if (CMOMVX_Device* pDevice = DeviceOfRow(nRow))
            moved.push_back(pDevice);
    if (moved.empty())
        return;
    const auto isMoved = [&moved](const CMOMVX_Device* pDevice) {
        return std::find(moved.begin(), moved.end(), pDevice) != moved.end();
    };
    BOOL bChanged = FALSE;
    {
        // The block ends the lock before the saving and refilling below; FillDevicesGrid takes
        // this mutex itself.
        CSingleLock lock(&g_pMOMVX_Devices->GetListMutex(), TRUE);
        const std::vector<CMOMVX_Device*> before = ListedDevices();
        std::vector<CMOMVX_Device*> order = before;
        switch (nHow) {
        case 0:
        case 3: {
            std::vector<CMOMVX_Device*> rest;
            for (CMOMVX_Device* pDevice : before)
                if (!isMoved(pDevice))
                    rest.push_back(pDevice);
            std::vector<CMOMVX_Device*> chosen;
            for (CMOMVX_Device* pDevice : before)
                if (isMoved(pDevice))
                    chosen.push_back(pDevice);
            // Both groups keep their own order. With A, B, C, D and B, D selected, top gives B, D,
            // A, C and bottom gives A, C, B, D.
            order = nHow == 0 ? chosen : rest;
            order.insert(order.end(), (nHow == 0 ? rest : chosen).begin(), (nHow == 0 ? rest : chosen).end());
            break;
        }
        case 1:
            // Runs forward so that a block moves as one: with B and C selected, A, B, C, D becomes
            // B, A, C, D and then B, C, A, D. A selected device already at the top stays, and one
            // directly behind it stays too, since two selected devices never swap.
            for (size_t i = 1; i < order.size(); ++i)
                if (isMoved(order[i]) && !isMoved(order[i - 1]))
                    std::swap(order[i], order[i - 1]);
            break;
        case 2:
            // The mirror image, run backward: with B and C selected, A, B, C, D ends as A, D, B,
            // C. Run forward, one device could be carried down several places in a single click.
            // The loop ends at index 1, so order[i - 1] is valid, and it does not start on an
            // empty list.
            for (size_t i = order.size(); i-- > 1;)
                if (isMoved(order[i - 1]) && !isMoved(order[i]))
                    std::swap(order[i], order[i - 1]);
            break;
        default:
            break;
        }
        bChanged = order != before;
        if (bChanged)
            ReorderDevices(order);
    }
    if (!bChanged)
        return;
    // Has to come before the refill: with the lock on, FillDevicesGrid sorts by the saved list and
    // would undo the move.
    SaveDeviceOrder();
    if (CMainFrameAccess* pMain = CMainFrameAccess::Get())
        pMain->RefillMorvexTree();
    FillDevicesGrid();
    SelectDeviceRows(moved, nHow == 3);
    UpdateControls();
}

void CDlgRFL_BasicData::SelectDeviceRows(const std::vector<CMOMVX_Device*>& devices, BOOL bLastCurrent)
{
    std::vector<long> rows;
    for (long nRow = 0; nRow < static_cast<long>(m_rowDevices.size()); ++nRow)
        if (std::find(devices.begin(), devices.end(), DeviceOfRow(nRow)) != devices.end())
            rows.push_back(nRow);
    if (rows.empty())
        return;
    // The current row first (it takes the selection), then the others added.
    const long nCurrent = bLastCurrent ? m_devicesGrid.GetNumberRows() - 1 : rows.front();
    m_devicesGrid.GotoRow(nCurrent, FALSE, -1);
    m_devicesGrid.ClearSelections();
    for (long nRow : rows)
        m_devicesGrid.SelectRange(0, nRow, m_devicesGrid.GetNumberCols() - 1, nRow);
    m_devicesGrid.CountSelectedRows();
    m_devicesGrid.RedrawGrid();
}

void CDlgRFL_BasicData::OnResetAll()
{
    if (!Asked(IDS_RFL_BD_ASK_RESET_ALL, this))
        return;
    if (g_pMOMVX_Devices != nullptr)
        g_pMOMVX_Devices->ClearDeviceUsers();
    // The rows are still the old ones here, so this writes their colours back to the devices, and
    // the refill below reads them again. The bikes keep their colours through the reset.
    UpdateControls();
    FillDevicesGrid();
}

void CDlgRFL_BasicData::OnReset()
{
    // Clears the current row alone, even when several rows are selected.
    const long nRow = m_devicesGrid.GetCurrentRow();
    if (DeviceOfRow(nRow) == nullptr)
        return;
    ClearPerson(nRow);
    m_devicesGrid.RedrawGrid();
    UpdateControls();
}

void CDlgRFL_BasicData::OnDefaultColors()
{
    if (Asked(IDS_RFL_BD_ASK_DEFAULT_COLORS, this))
        SetDefaultColors(TRUE);
}

void CDlgRFL_BasicData::OnLastList()
{
    if (g_pMPA_ParametersSet == nullptr)
        return;
    CArray<int, int> ids;
    g_pMPA_ParametersSet->GetParameterArray(kLastListSetting, PARAMETER_ARRAY_INT, &ids);
    long nRow = 0;
    // The row advances only when an assignment succeeds. With 7, 9 stored, 7 goes to row 0 and 9
    // to row 1; if person 7 no longer exists, 9 takes row 0. Riders thus fill the bikes from the
    // top without gaps, wherever they were before.
    for (INT_PTR i = 0; i < ids.GetSize() && nRow < m_devicesGrid.GetNumberRows(); ++i)
        if (AssignPersonToDevice(nRow, ids[i], FALSE))
            ++nRow;
    m_devicesGrid.RedrawGrid();
}

void CDlgRFL_BasicData::OnChangeDevice()
{
    CDlgMAI_SelectDevice dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    // The caption and the refill both depend on CurrentSubdeviceId, so they wait until the dialog
    // was closed with OK.
    RenewCaption();
    if (g_pMOMVX_Devices != nullptr)
        g_pMOMVX_Devices->ClearDeviceUsers();
    UpdateControls();
    FillDevicesGrid();
    // The new sub-device can bring in devices that have no colour yet.
    SetDefaultColors(FALSE);
}

void CDlgRFL_BasicData::OnDistanceChanged()
{
    // A change notice may arrive while the dialog is being built, before the edit is attached.
    if (m_distance.GetSafeHwnd() == nullptr)
        return;
    UpdateData(TRUE);
    // Stored at each change and unchecked, even when the field is empty or out of range. CheckRace
    // judges the text at OK, and OnInitDialog keeps only a run of digits from it.
    if (g_pMPA_ParametersSet != nullptr)
        g_pMPA_ParametersSet->SetParameter(kDistanceSetting, m_strDistance);
    UpdateControls();
}

// ---- The controls -------------------------------------------------------------

void CDlgRFL_BasicData::UpdateControls()
{
    if (GetSafeHwnd() == nullptr || m_devicesGrid.GetSafeHwnd() == nullptr || m_personsGrid.GetSafeHwnd() == nullptr)
        return;
    // A colour picked in the grid is the bike's colour.
    for (long nRow = 0; nRow < static_cast<long>(m_rowItems.size()); ++nRow)
        if (CMOMVX_Device* pDevice = DeviceOfRow(nRow))
            pDevice->m_dwColor = ItemOfRow(nRow)->m_color;
    const BOOL bDevices = m_devicesGrid.GetNumberRows() > 0;
    // Both sides are truth values, so equality means the grid's state is the wrong way round.
    // SetDisabled is called just for a real change.
    if (m_devicesGrid.IsDisabled() == bDevices)
        m_devicesGrid.SetDisabled(!bDevices);
    m_devicesGrid.EnableWindow(bDevices);
    const size_t nSelected = SelectedDeviceRows().size();
    // A person needs one definite bike to go to, so with none or several selected the persons grid
    // is disabled.
    const BOOL bPersons = nSelected == 1;
    if (m_personsGrid.IsDisabled() == bPersons)
        m_personsGrid.SetDisabled(!bPersons);
    m_personsGrid.EnableWindow(bPersons);
    const struct {
        int nId;
        BOOL bShow;
    } hints[] = {{IDC_RFL_BD_NO_PERSONS, !bPersons && m_personsGrid.GetNumberRows() == 0},
                 {IDC_RFL_BD_NO_DEVICES, !bDevices}};
    for (const auto& hint : hints)
        if (CWnd* pText = GetDlgItem(hint.nId)) {
            pText->ShowWindow(hint.bShow ? SW_SHOW : SW_HIDE);
            pText->Invalidate(FALSE);
        }
    m_personsGrid.CountSelectedRows();
    const long nPerson = m_personsGrid.GetCurrentRow();
    const BOOL bPerson = nPerson >= 0 && nPerson < m_personsGrid.GetNumberRows();
    const struct {
        int nId;
        BOOL bEnable;
    } buttons[] = {{IDC_RFL_BD_REFRESH, TRUE},          {IDC_RFL_BD_DELETE_PERSON, bPerson},
                   {IDC_RFL_BD_DEFAULT_COLORS, bDevices}, {IDC_RFL_BD_RESET_ALL, bDevices},
                   {IDC_RFL_BD_RESET, nSelected > 0},     {IDC_RFL_BD_TOP, nSelected > 0},
                   {IDC_RFL_BD_UP, nSelected > 0},        {IDC_RFL_BD_DOWN, nSelected > 0},
                   {IDC_RFL_BD_BOTTOM, nSelected > 0}};
    for (const auto& button : buttons)
        if (CWnd* pButton = GetDlgItem(button.nId)) {
            if (button.nId == IDC_RFL_BD_REFRESH)
                pButton->ShowWindow(SW_SHOW);
            pButton->EnableWindow(button.bEnable);
        }
}

// ---- OK -----------------------------------------------------------------------

BOOL CDlgRFL_BasicData::CheckRace()
{
    // Brings the edit's text into m_strDistance, which CreateRaceFile reads later without another
    // exchange.
    UpdateData(TRUE);
    CString strDistance(m_strDistance);
    strDistance.Trim();
    if (!CheckIntegerText(strDistance, 0, 0, 0)) {
        ShowInfoMessageById(IDS_RFL_BD_DISTANCE_NOT_DEFINED, this, FALSE);
        GotoDlgCtrl(&m_distance);
        return FALSE;
    }
    // Beyond what a number of the file can hold counts as out of range too.
    const long long nDistance = std::strtoll(strDistance, nullptr, 10);
    // strtoll stops at the largest long long when the text is too long for it, so such input is
    // above the limit and rejected here. Accepted are 1 to 1000000000.
    if (nDistance <= 0 || nDistance > 1000000000LL) {
        ShowInfoMessageById(IDS_RFL_BD_DISTANCE_OUT_OF_RANGE, this, FALSE);
        GotoDlgCtrl(&m_distance);
        return FALSE;
    }
    if (m_rowDevices.empty()) {
        ShowInfoMessageById(IDS_RFL_BD_TWO_PERSONS, this, FALSE);
        return FALSE;
    }
    int nInUse = 0;
    for (long nRow = 0; nRow < static_cast<long>(m_rowDevices.size()); ++nRow) {
        const CMOMVX_Device* pDevice = DeviceOfRow(nRow);
        if (pDevice == nullptr || !pDevice->m_bEnabled)
            continue;
        // In use without a person: the state AssignPersonToDevice leaves behind when it moves a
        // rider to another bike. The row is made current so that the user can choose a rider or
        // reset it.
        if (pDevice->m_nPersonID == 0) {
            CString text;
            text.Format(GetResourceString(IDS_RFL_BD_PERSON_NOT_DEFINED), pDevice->GetName().GetString(),
                        pDevice->m_strSerialNumber.GetString());
            ShowInfoMessage(text, this, FALSE);
            m_devicesGrid.GotoRow(nRow, FALSE, -1);
            UpdateControls();
            return FALSE;
        }
        ++nInUse;
    }
    // A race needs two bikes in use. Rows without the in-use mark, or whose device is going, were
    // not counted above.
    if (nInUse < 2) {
        ShowInfoMessageById(IDS_RFL_BD_TWO_PERSONS, this, FALSE);
        return FALSE;
    }
    return TRUE;
}

std::vector<long> CDlgRFL_BasicData::RiderIds() const
{
    // In row order and without gaps: riders on rows 0 and 3 give a list of two. Which bike each
    // one rode is not kept, so OnLastList cannot restore it.
    std::vector<long> ids;
    for (const CMOMVX_Device* pDevice : m_rowDevices)
        if (pDevice != nullptr && pDevice->m_nPersonID != 0)
            ids.push_back(pDevice->m_nPersonID);
    return ids;
}

BOOL CDlgRFL_BasicData::CreateRaceFile()
{
    // The date the dialog opened names the file; when a race of that second
    // exists already, the first free second from now does.
    COleDateTime date = m_raceDate;
    // With files for 10:15:30 and 10:15:31 present and the clock at 10:15:30, the loop settles on
    // 10:15:32. It looks at most kMaxNameTries seconds, one hour, ahead. The date that names the
    // file is also the race's date.
    if (PathFileExists(AfxPathCombine(RaceFilesDirectory, GetNewRaceFileName(date)))) {
        date = COleDateTime::GetCurrentTime();
        for (int i = 0; i < kMaxNameTries &&
                        PathFileExists(AfxPathCombine(RaceFilesDirectory, GetNewRaceFileName(date)));
             ++i)
            date += COleDateTimeSpan(0, 0, 0, 1);
    }
    CNewRace race;
    race.date = date;
    race.strSubDeviceType =
        g_pMPA_SubDevicesSet != nullptr ? g_pMPA_SubDevicesSet->GetSubDeviceTypeById(CurrentSubdeviceId) : CString();
    CString strDistance(m_strDistance);
    // Repeats the conversion CheckRace accepted, so it must have run first; text that is no number
    // would give 0 here.
    race.dDistance = static_cast<double>(std::strtoll(strDistance.Trim(), nullptr, 10));
    for (long nRow = 0; nRow < static_cast<long>(m_rowDevices.size()); ++nRow) {
        const CMOMVX_Device* pDevice = DeviceOfRow(nRow);
        if (pDevice == nullptr || !pDevice->m_bEnabled)
            continue;
        CNewRaceRacer racer;
        // The grid row serves as ID and sort value, so the numbers may have gaps: with rows 0 and
        // 2 in use the racers get 0 and 2.
        racer.nId = nRow;
        racer.nSort = static_cast<short>(nRow);
        racer.strLastName = pDevice->m_strLastName;
        racer.strFirstName = pDevice->m_strFirstName;
        racer.strDeviceID = pDevice->m_strSerialNumber;
        racer.dwColor = pDevice->m_dwColor;
        race.racers.push_back(racer);
    }
    const CString strPath = CreateNewRaceFile(race);
    if (strPath.IsEmpty())
        return FALSE;
    // The members take the new values only once the file exists. After a failure the old date
    // stays and OK can be tried again.
    m_raceDate = date;
    m_strRaceFileName = AfxPathFileName(strPath);
    m_paths = {strPath};
    return TRUE;
}

void CDlgRFL_BasicData::OnOK()
{
    // The order matters: no file is created for input that fails the check. If either step fails,
    // the dialog stays open with everything entered.
    if (!CheckRace() || !CreateRaceFile())
        return;
    // Remembered only with the race it was for.
    if (g_pMPA_ParametersSet != nullptr) {
        CArray<int, int> ids;
        for (long nId : RiderIds())
            ids.Add(static_cast<int>(nId));
        g_pMPA_ParametersSet->SetParameterArray(kLastListSetting, PARAMETER_ARRAY_INT, &ids);
    }
    EndDialog(IDOK);
}
