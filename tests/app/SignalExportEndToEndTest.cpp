// The signal export in the real main frame: an hour recorded from the
// simulated model-A bike through the monitor road, with a short stored
// interval, opened by its keys as recall; "Export..." of its session
// (2847), the save dialog answered by keys, the written files read back
// byte by byte.

#include "dialogs/CMorvexPFLDialogs.h"
#include "dialogs/exports/CDlgPFL_ExportSignals.h"
#include "model/DecimalSeparator.h"
#include "model/MorvexGlobals.h"
#include "platform/afx/CButton.h"
#include "platform/afx/CEdit.h"
#include "platform/afx/CFileDialog.h"
#include "platform/user/Timers.h"
#include "res/resource.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Sessions.h"
#include "session/CMOPFL_SignalContainer.h"
#include "tests/app/RecordedHourFixture.h"
#include "tests/support/ModalDriver.h"
#include "views/pages/signals/CPFL_View_Signals.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

namespace {

constexpr UINT kExportSession = 2847;
// Sample numbers, not times. The exported times below show 5 ms a sample, so the interval runs
// from 09:00:05 to 09:00:10. Both are even, so they fall on exported rows at a step of 2.
constexpr int kShortStart = 1000;
constexpr int kShortEnd = 2000;

// Empty parts are kept: "a", two tabs and "b" give three parts, and an empty text gives one empty
// part. The tests count columns by this. The separator must not be empty, or the search would
// never move on.
std::vector<std::string> Split(const std::string& text, const std::string& separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size())
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

class SignalExportEndToEndTest : public RecordedHourTest {
protected:
    void SetUp() override
    {
        RecordedHourTest::SetUp();
        if (HasFatalFailure())
            return;
        m_pPreviousDialogs = CPFLDialogs::Set(&m_dialogs);
        ASSERT_TRUE(m_driver.CreateEx(0, nullptr, "Driver", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        // A second driver is needed because the save dialog opens while the first driver's
        // function is still running inside the export dialog.
        ASSERT_TRUE(m_saver.CreateEx(0, nullptr, "Saver", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        // The process ID keeps test runs at the same time out of each other's folder.
        m_dir = std::filesystem::temp_directory_path() / ("morvex_signal_export_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        // Recorded before the manual clock is switched on below, so recording and opening run on
        // the ordinary clock.
        testsupport::RecordRideHour("Export.pdb", {{"Short", kShortStart, kShortEnd}});
        m_pFrame = OpenByKeys("Export.pdb");
        ASSERT_NE(m_pFrame, nullptr);
        m_pPage = dynamic_cast<CPFL_View_Signals*>(m_pFrame->GetSignalsView());
        ASSERT_NE(m_pPage, nullptr);
        ASSERT_NE(m_pPage->m_pSession, nullptr);
        // From here timers move on only through AdvanceMessageClock, so a test decides when the
        // export's timer is due.
        user::SetManualMessageClock(true);
    }
    void TearDown() override
    {
        // The ordinary clock comes back before the windows and the base fixture are taken down.
        user::SetManualMessageClock(false);
        // SetUp may have stopped before a driver got its window, so the handles are checked first.
        for (CWnd* pWnd : {static_cast<CWnd*>(&m_driver), static_cast<CWnd*>(&m_saver)})
            if (pWnd->GetSafeHwnd() != nullptr)
                pWnd->DestroyWindow();
        // m_dialogs is a member and ends with the fixture, so it must not stay registered.
        CPFLDialogs::Set(m_pPreviousDialogs);
        std::filesystem::remove_all(m_dir);
        RecordedHourTest::TearDown();
    }

    // "Export..." of the session; fn runs inside the dialog and ends it.
    void ExportSession(std::function<void(CDlgPFL_ExportSignals&)> fn)
    {
        // Armed before the command is sent, because SendMessage returns after the modal dialog has
        // closed.
        m_driver.Arm(" Export to ASCII", [fn](HWND hDialog) {
            auto* pDialog = dynamic_cast<CDlgPFL_ExportSignals*>(CWnd::FromHandlePermanent(hDialog));
            ASSERT_NE(pDialog, nullptr);
            fn(*pDialog);
        });
        MainFrame()->SendMessage(WM_COMMAND, kExportSession, 0);
        Idle();
        EXPECT_TRUE(m_driver.Ran());
    }
    // "Export", the name typed into the save dialog and Enter, then the
    // timer's tick that writes the file.
    void ExportTo(CDlgPFL_ExportSignals& dialog, const CString& strName)
    {
        // Posted, not sent: the click opens a modal save dialog, and a send would stay inside it
        // before m_saver is armed. The Pump further down delivers the click.
        dialog.PostMessage(WM_COMMAND, MAKEWPARAM(IDC_PFL_EX_EXPORT, BN_CLICKED),
                           reinterpret_cast<LPARAM>(dialog.GetDlgItem(IDC_PFL_EX_EXPORT)->GetSafeHwnd()));
        m_saver.Arm("Save ASCII file", [strName](HWND hChooser) {
            const HWND hName = ::GetDlgItem(hChooser, AFX_IDC_FILE_NAME);
            ASSERT_NE(hName, nullptr);
            ::SetFocus(hName);
            ::SendMessage(hName, EM_SETSEL, 0, -1);
            // Keys go to the window with the focus, and the whole name was selected above, so the
            // typed name replaces what the dialog suggested.
            CHeadlessDisplay::TypeText(strName);
            CHeadlessDisplay::PressKey(VK_RETURN);
            Pump();
        });
        Pump();
        EXPECT_TRUE(m_saver.Ran());
        // On the manual clock the timer would otherwise not come due, and the file would not yet
        // be written when this returns.
        user::AdvanceMessageClock(100);
        Pump();
    }
    static void Click(CWnd& dialog, UINT nId)
    {
        CRect rect;
        dialog.GetDlgItem(nId)->GetWindowRect(&rect);
        // A pointer click at the control's centre in screen coordinates, so the control must be
        // visible and not covered.
        CHeadlessDisplay::ClickAt(rect.CenterPoint());
        Pump();
    }
    static void SetSwitches(CWnd& dialog, BOOL bHeader, BOOL bIndex)
    {
        // Both boxes are set each time, so an export does not depend on how the one before left
        // them. CheckDlgButton changes the state without sending a click.
        dialog.CheckDlgButton(IDC_PFL_XS_HEADER, bHeader ? BST_CHECKED : BST_UNCHECKED);
        dialog.CheckDlgButton(IDC_PFL_EX_INDEX, bIndex ? BST_CHECKED : BST_UNCHECKED);
    }
    CString PathOf(const char* name) const { return (m_dir / name).string().c_str(); }
    // The lines without CR LF; FALSE in ok when a line ends otherwise.
    static std::vector<std::string> Lines(const CString& strPath, bool& ok)
    {
        // Binary mode keeps the line ends as they were written.
        std::ifstream in(strPath.GetString(), std::ios::binary);
        std::ostringstream stream;
        stream << in.rdbuf();
        const std::string bytes = stream.str();
        // False also for a missing or empty file, as both give fewer than two bytes.
        ok = bytes.size() >= 2 && bytes.compare(bytes.size() - 2, 2, "\r\n") == 0;
        // The CR LF at the end leaves an empty last part, which is dropped so that the size is the
        // number of lines. An empty line in the middle stays.
        std::vector<std::string> lines = Split(bytes, "\r\n");
        if (!lines.empty() && lines.back().empty())
            lines.pop_back();
        // Finds a lone CR or LF: "a", LF, "b", CR LF splits into one line that still holds the LF.
        for (const std::string& line : lines)
            ok = ok && line.find_first_of("\r\n") == std::string::npos;
        return lines;
    }
    CString TimeOf(int nSample) const
    {
        CString text;
        m_pPage->m_pSession->FormatSampleTime(text, nSample);
        return text;
    }
    int ContainerCount() const
    {
        int n = 0;
        for (int i = 0; i < m_pPage->m_pSession->GetChildCount(); ++i)
            n += dynamic_cast<CMOPFL_SignalContainer*>(m_pPage->m_pSession->ChildAt(i)) != nullptr ? 1 : 0;
        return n;
    }

    CMorvexPFLDialogs m_dialogs;
    CPFLDialogs* m_pPreviousDialogs = nullptr;
    testsupport::CModalDriver m_driver;
    testsupport::CModalDriver m_saver;
    std::filesystem::path m_dir;
    CPFL_CldFrm* m_pFrame = nullptr;
    CPFL_View_Signals* m_pPage = nullptr;
};

TEST_F(SignalExportEndToEndTest, TheRecordedHourExportsEverySecondSampleWithItsClockTimes)
{
    CMOPFL_Session* pSession = m_pPage->m_pSession;
    const int n = ContainerCount();
    ASSERT_GE(n, 3);
    const CString strSession = PathOf("session.dat");
    const CString strShort = PathOf("short.dat");
    const CString strComma = PathOf("comma.dat");
    ExportSession([&](CDlgPFL_ExportSignals& dialog) {
        const HTREEITEM hPerson = dialog.m_tree.GetRootItem();
        ASSERT_NE(hPerson, nullptr);
        const CString strDate = COleDateTime(testsupport::kRideStart).Format(VAR_DATEVALUEONLY);
        EXPECT_EQ(std::string(dialog.m_tree.GetItemText(hPerson)), "Novak Jana; " + std::string(strDate));
        const HTREEITEM hSession = dialog.m_tree.GetChildItem(hPerson);
        ASSERT_NE(hSession, nullptr);
        EXPECT_EQ(dialog.m_tree.GetItemText(hSession),
                  pSession->GetName() + "; " + TimeOf(0) + " - " + TimeOf(testsupport::kHourSamples));
        // The label above was built with the session's own time formatter, so the same label is
        // also checked against fixed text. Found at the length of the name, that text follows the
        // name directly.
        EXPECT_EQ(std::string(dialog.m_tree.GetItemText(hSession)).rfind("; 09:00:00.00 - 10:00:00.00"),
                  pSession->GetName().GetLength());
        const HTREEITEM hShort = dialog.m_tree.GetChildItem(hSession);
        ASSERT_NE(hShort, nullptr);
        EXPECT_EQ(dialog.m_tree.GetItemText(hShort), "Short; " + TimeOf(kShortStart) + " - " + TimeOf(kShortEnd));
        EXPECT_NE(dialog.m_tree.GetItemState(hPerson, TVIS_EXPANDED) & TVIS_EXPANDED, 0u);
        EXPECT_NE(dialog.m_tree.GetItemState(hSession, TVIS_EXPANDED) & TVIS_EXPANDED, 0u);
        EXPECT_EQ(dialog.m_tree.GetSelectedItem(), hSession) << "the view's session is preset";
        EXPECT_EQ(dialog.GetItemCount(), n);
        // Asserted because the row counts and sample numbers below all assume a step of 2.
        ASSERT_EQ(dialog.GetSampleStep(), 2) << "visualization 200, hardware 100";

        // The whole hour, header on and index off.
        SetSwitches(dialog, TRUE, FALSE);
        ExportTo(dialog, strSession);

        // The short interval, with the index, under both separators.
        dialog.m_tree.SelectItem(hShort);
        // Lets the dialog handle the new selection before its checked signals are counted.
        Pump();
        EXPECT_EQ(static_cast<int>(dialog.CheckedItems().size()), n) << "a new selection checks every signal";
        SetSwitches(dialog, TRUE, TRUE);
        ExportTo(dialog, strShort);
        {
            DecimalSeparatorScope comma(',');
            // ExportTo also runs the timer's tick, so the file is written while ',' still applies.
            ExportTo(dialog, strComma);
        }
        Click(dialog, IDCANCEL);
    });

    bool bCrLf = false;
    const std::vector<std::string> hour = Lines(strSession, bCrLf);
    EXPECT_TRUE(bCrLf) << "every line ends with CR LF";
    // One header line and a row for every second sample.
    ASSERT_EQ(hour.size(), 1u + testsupport::kHourSamples / 2);
    const std::vector<std::string> captions = Split(hour[0], "\t");
    ASSERT_EQ(static_cast<int>(captions.size()), n) << "n captions, n - 1 tabs";
    // The number of captions stands for "not found" and fails the assertion below.
    std::size_t nTime = captions.size();
    for (std::size_t c = 0; c < captions.size(); ++c)
        if (captions[c].rfind("Time", 0) == 0)
            nTime = c;
    ASSERT_LT(nTime, captions.size()) << hour[0];
    // Rows 1 to 3 are samples 0, 2 and 4, at 5 ms each 0, 10 and 20 ms.
    const char* kTimes[] = {"09:00:00.000", "09:00:00.010", "09:00:00.020"};
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(Split(hour[1 + r], "\t")[nTime], kTimes[r]);
    // The last row is the last sample but one, 10 ms before the full hour, and not the hour's end.
    EXPECT_EQ(Split(hour.back(), "\t")[nTime], "09:59:59.990");
    // A field is empty exactly where its container holds no sample: the
    // live record carries no marker, so the ride's marker holds none.
    std::vector<int> sizes;
    // Collected in the order of the session's children, so that sizes[c] belongs to captions[c];
    // the check below confirms that there are equally many.
    for (int i = 0; i < pSession->GetChildCount(); ++i)
        if (const auto* pContainer = dynamic_cast<const CMOPFL_SignalContainer*>(pSession->ChildAt(i)))
            sizes.push_back(static_cast<int>(pContainer->m_Samples.GetSize()));
    ASSERT_EQ(sizes.size(), captions.size());
    // At least one signal covers the whole hour, so the loop below also meets fields that must be
    // filled.
    EXPECT_NE(std::count(sizes.begin(), sizes.end(), testsupport::kHourSamples), 0);
    // Looks at every 997th row to keep the check short, starting behind the header.
    for (std::size_t r = 1; r < hour.size(); r += 997) {
        const std::vector<std::string> fields = Split(hour[r], "\t");
        ASSERT_EQ(fields.size(), captions.size()) << r;
        // Row r holds sample 2 * (r - 1): row 998 holds sample 1994. Its field must be empty when
        // the container has 1994 samples or fewer.
        const int p = 2 * static_cast<int>(r - 1);
        for (std::size_t c = 0; c < fields.size(); ++c)
            ASSERT_EQ(fields[c].empty(), p >= sizes[c]) << captions[c] << " of row " << r;
    }

    const std::vector<std::string> shortLines = Lines(strShort, bCrLf);
    EXPECT_TRUE(bCrLf);
    // Samples 1000, 1002 and so on to 1998; the end sample 2000 is not exported.
    ASSERT_EQ(shortLines.size(), 1u + 500u) << "1 000 samples at a step of 2";
    EXPECT_EQ(shortLines[0], "Index\t" + hour[0]);
    // The index counts the exported rows from 1, not the samples.
    EXPECT_EQ(shortLines[1].rfind("1\t", 0), 0u);
    EXPECT_EQ(shortLines.back().rfind("500\t", 0), 0u);
    // Its rows are the hour's rows of the same samples.
    EXPECT_EQ(shortLines[1], "1\t" + hour[1 + kShortStart / 2]);

    // Under ',' every value carries it, the clock times keep their point.
    const std::vector<std::string> comma = Lines(strComma, bCrLf);
    ASSERT_EQ(comma.size(), shortLines.size());
    EXPECT_EQ(comma[0], shortLines[0]);
    for (std::size_t r = 1; r < comma.size(); ++r) {
        std::vector<std::string> expected = Split(shortLines[r], "\t");
        // Starts behind the index. The time column is one further right than in the hour's file,
        // hence nTime + 1, and keeps its point.
        for (std::size_t c = 1; c < expected.size(); ++c)
            if (c != nTime + 1)
                std::replace(expected[c].begin(), expected[c].end(), '.', ',');
        ASSERT_EQ(Split(comma[r], "\t"), expected) << r;
    }
}

TEST_F(SignalExportEndToEndTest, TheSaveDialogStartsInThePersonalFilesFolder)
{
    const std::filesystem::path target = std::filesystem::path(PersonalFilesDirectory.GetString()) / "Bare.dat";
    // A file left by an earlier run would make the check below pass without an export.
    std::filesystem::remove(target);
    ExportSession([&](CDlgPFL_ExportSignals& dialog) {
        ExportTo(dialog, "Bare.dat");
        Click(dialog, IDCANCEL);
    });
    EXPECT_TRUE(std::filesystem::exists(target)) << "a bare name lands where the rider's files are";
    // This file lies outside m_dir, which TearDown clears, so it is removed here.
    std::filesystem::remove(target);
}

}  // namespace
