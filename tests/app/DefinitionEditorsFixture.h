/*
 * Lets tests work the definition editors through real mouse and key input and then check what
 * reached the database. The input helpers find a control or grid cell, turn its place into a
 * screen point, click there and pump the messages, so the program has reacted by the time they
 * return. The table contents come back as plain text rows in a fixed order, so a list taken before
 * an edit can be compared with one taken after it. For the length of a test the program's dialog
 * object is replaced by the fixture's own.
 */
#pragma once
// The definition editors on the recorded hour, opened as recall in the
// real main frame with the program's own dialogs: the three definition
// tables read back row by row, and clicks on the editors' controls and
// lists as a rider makes them.

#include "controls/grid/CMorvexUCGrid.h"
#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "db/CMPA_AMGraphSet.h"
#include "db/CMPA_AMXYplotSet.h"
#include "db/CMPA_XYplotSet.h"
#include "dialogs/CMorvexPFLDialogs.h"
#include "platform/base/FaultInjection.h"
#include "platform/user/InputInjection.h"
#include "tests/app/RecordedHourFixture.h"
#include "tests/support/ModalDriver.h"
#include "views/documents/CPFL_View.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace defeditortest {

// Two capital digits per byte, high half first: the bytes 0x0A, 0x3F give "0A3F". No bytes give an
// empty string, and the result can't contain the "|" that separates the fields of a row.
inline std::string Hex(const CByteArray& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (INT_PTR i = 0; i < bytes.GetSize(); ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0xF];
    }
    return text;
}

// The three definition tables, row by row, every column the sets read.
inline std::vector<std::string> DefinitionRows()
{
    std::vector<std::string> rows;
    // A "|" follows each field, the last one too, so the fields "X", "5" and an empty one give
    // "X|5||" and an empty column still keeps its place.
    auto add = [&rows](std::initializer_list<CString> fields) {
        std::string row;
        for (const CString& field : fields)
            row += std::string(field.GetString()) + "|";
        rows.push_back(row);
    };
    auto number = [](long n) {
        CString text;
        text.Format("%ld", n);
        return text;
    };
    CMPA_AMGraphSet* pGraphs = g_pMPA_AMGraphSet;
    // A count of zero or less from OpenSql skips the table. The sort by sub-device type, group and
    // ID makes the order independent of how the rows were stored. The set's fields change with
    // MoveNext, so their values are copied into the row first.
    for (int n = pGraphs->OpenSql("SELECT * FROM [AMGRAPH] ORDER BY SubDeviceType, [Group], ID"); n > 0 && !pGraphs->IsEOF();
         pGraphs->MoveNext())
        add({"G", number(pGraphs->m_ID), pGraphs->m_Name, pGraphs->m_SubDeviceType, number(pGraphs->m_Group),
             pGraphs->m_Type, pGraphs->m_DrawType, Hex(pGraphs->m_AnalyseModulesList).c_str(), pGraphs->m_StatisticsType,
             pGraphs->m_Comment});
    CMPA_AMXYplotSet* pPlots = g_pMPA_AMXYplotSet;
    for (int n = pPlots->OpenSql("SELECT * FROM [AMXYPLOT] ORDER BY SubDeviceType, [Group], ID"); n > 0 && !pPlots->IsEOF();
         pPlots->MoveNext())
        add({"A", number(pPlots->m_ID), pPlots->m_Name, pPlots->m_SubDeviceType, number(pPlots->m_Group),
             Hex(pPlots->m_AnalyseModulesList).c_str(), pPlots->m_Comment});
    CMPA_XYplotSet* pXY = g_pMPA_XYplotSet;
    // These rows come last, after the "G" and "A" ones, and carry the component lists of both axes
    // as text instead of a module list in hex.
    for (int n = pXY->OpenSql("SELECT * FROM [XYPLOT] ORDER BY SubDeviceType, [Group], ID"); n > 0 && !pXY->IsEOF();
         pXY->MoveNext())
        add({"X", number(pXY->m_ID), pXY->m_Name, pXY->m_SubDeviceType, number(pXY->m_Group), pXY->m_Type,
             pXY->m_ComponentsListXaxis, pXY->m_ComponentsListYaxis, pXY->m_StatisticsType});
    return rows;
}

// The rows of one table ('G' [AMGRAPH], 'A' [AMXYplot], 'X' [XYPLOT]) of
// one sub-device type and group, as DefinitionRows gives them.
inline std::vector<std::string> DefinitionRowsOf(char table, const char* subDevice, int group)
{
    std::vector<std::string> rows;
    const std::string prefix = std::string(1, table) + "|";
    // Sub-device type and group stand next to each other in the rows of all three tables, so one
    // key fits them all: "DEV" and 3 give "|DEV|3|". The closing "|" keeps group 3 from matching
    // group 30.
    const std::string key = std::string("|") + subDevice + "|" + std::to_string(group) + "|";
    for (const std::string& row : DefinitionRows())
        if (row.rfind(prefix, 0) == 0 && row.find(key) != std::string::npos)
            rows.push_back(row);
    return rows;
}

// The editors run on the program opened by the base fixture, so its SetUp comes first and its
// TearDown last.
class DefinitionEditorTest : public RecordedHourTest {
protected:
    void SetUp() override
    {
        RecordedHourTest::SetUp();
        if (HasFatalFailure())
            return;
        // The former dialog object is kept for TearDown to put back, since m_dialogs dies with the
        // fixture.
        m_pPreviousDialogs = CPFLDialogs::Set(&m_dialogs);
        ASSERT_TRUE(m_driver.CreateEx(0, nullptr, "Driver", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    }
    void TearDown() override
    {
        // Clears injected faults first, so that one a test has set can't strike during the
        // clean-up below.
        AfxFaultReset();
        CPFLDialogs::Set(m_pPreviousDialogs);
        if (m_driver.GetSafeHwnd() != nullptr)
            m_driver.DestroyWindow();
        RecordedHourTest::TearDown();
    }

    void Exec(const char* sql, const std::vector<COleVariant>& params = {})
    {
        g_pMOTablesMorvexParameters->GetDatabase()->Execute(sql, params);
    }
    static CMOPFL* FileOf(CPFL_CldFrm* pFrame)
    {
        // A frame with no active view, or with a view of another class, gives null.
        auto* pView = dynamic_cast<CPFL_View*>(pFrame->GetActiveView());
        return pView != nullptr ? pView->m_pFileObject : nullptr;
    }
    CPFL_CldFrm* OpenHour(const char* name)
    {
        testsupport::RecordRideHour(name);
        CPFL_CldFrm* pFrame = OpenByKeys(name);
        // ASSERT can't be used in a function that returns a value, so a failed opening is recorded
        // here and the null goes on to the caller.
        EXPECT_NE(pFrame, nullptr);
        return pFrame;
    }
    // The recorded hour opened, on the page shown by the command.
    CPFL_CldFrm* OpenOnPage(const char* name, UINT nPageCommand)
    {
        CPFL_CldFrm* pFrame = OpenHour(name);
        if (pFrame == nullptr)
            return nullptr;
        // SendMessage returns after the command has been handled; Idle then lets the work it has
        // queued finish.
        MainFrame()->SendMessage(WM_COMMAND, nPageCommand, 0);
        Idle();
        return pFrame;
    }
    static bool Enabled(HWND hDialog, int id) { return ::IsWindowEnabled(::GetDlgItem(hDialog, id)) != FALSE; }
    // A window counts as visible only if its parents are too, so this is also false while the
    // dialog itself is hidden.
    static bool Shown(HWND hDialog, int id) { return ::IsWindowVisible(::GetDlgItem(hDialog, id)) != FALSE; }
    void ClickItem(HWND hDialog, int id)
    {
        // Moves the message time on, so that this click and an earlier one on the same spot are
        // not taken for a double click.
        user::AdvanceMessageClock(1000);
        RECT r{};
        ::GetWindowRect(::GetDlgItem(hDialog, id), &r);
        // The middle of the control in screen coordinates: edges at 100 and 180 give 140.
        CHeadlessDisplay::ClickAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        Pump();
    }
    // A row by a click on its first cell, with Ctrl held to add it.
    void ClickRow(CMorvexUCGrid& grid, long row, bool bAdd)
    {
        user::AdvanceMessageClock(1000);
        CRect cell;
        // The cell must have a rectangle in the grid. A failure here ends just this call, and the
        // caller runs on.
        ASSERT_TRUE(grid.GetCellRect(0, row, &cell));
        POINT at = cell.CenterPoint();
        ::ClientToScreen(grid.m_hWnd, &at);
        if (bAdd) {
            // Ctrl is pumped through before the click, so the grid sees it held, and released
            // afterwards so that it doesn't affect later input.
            user::InjectKey(VK_CONTROL, true);
            Pump();
        }
        CHeadlessDisplay::ClickAt(at);
        Pump();
        if (bAdd) {
            user::InjectKey(VK_CONTROL, false);
            Pump();
        }
    }
    // The rows clicked in this order, the first alone, the others added.
    void SelectRows(CMorvexUCGrid& grid, std::initializer_list<long> rows)
    {
        // With the rows 2 and 5, row 2 gets a plain click and row 5 one with Ctrl held.
        bool bFirst = true;
        for (long row : rows) {
            ClickRow(grid, row, !bFirst);
            bFirst = false;
        }
    }
    // The whole text typed anew.
    void Retype(HWND hDialog, int id, const char* text)
    {
        // The click gives the field the focus; the selection of the whole text then makes the
        // first typed character replace it.
        ClickItem(hDialog, id);
        ::SendMessage(::GetDlgItem(hDialog, id), EM_SETSEL, 0, -1);
        CHeadlessDisplay::TypeText(text);
        Pump();
    }
    static CString Text(HWND hDialog, int id)
    {
        // Holds up to 255 characters, and a longer text is cut there. The zeroed buffer reads as
        // an empty string if nothing is copied.
        char text[256] = {};
        ::GetDlgItemText(hDialog, id, text, sizeof text);
        return text;
    }

    testsupport::CModalDriver m_driver;
    CMorvexPFLDialogs m_dialogs;
    CPFLDialogs* m_pPreviousDialogs = nullptr;
};

}  // namespace defeditortest
