// The signal export over a recorded personal file ("Berg Anna", three
// sessions from 09:00; "Ride" has "Warm-up" 200..3000 and "Climb"
// 3000..9000): the tree and the check list, the file written through the
// save dialog answered by keys and read back byte by byte, the refusals,
// and the settings on OK and Cancel.

#include "db/CMOTable.h"
#include "db/CMPA_DevicesSet.h"
#include "db/CMPA_ParametersSet.h"
#include "dialogs/exports/CDlgPFL_ExportSignals.h"
#include "model/DecimalSeparator.h"
#include "platform/base/FaultInjection.h"
#include "platform/user/Timers.h"
#include "session/CMOPFL_Person.h"
#include "tests/dialogs/exports/ExportTextFixture.h"

#include <regex>

namespace recallbars {
namespace {

class ExportSignalsTest : public ExportTextTest {
protected:
    void SetUp() override
    {
        ExportTextTest::SetUp();
        if (HasFatalFailure())
            return;
        user::SetManualMessageClock(true);
    }
    void TearDown() override
    {
        user::SetManualMessageClock(false);
        ExportTextTest::TearDown();
    }
    // The export, and the timer's tick that writes the file.
    void ExportTo(CDlgPFL_ExportSignals& dialog, const CString& strPath)
    {
        ExportTextTest::ExportTo(dialog, strPath);
        user::AdvanceMessageClock(100);
        Pump();
    }
    // The export dialog on the file with fn inside it; its result.
    INT_PTR Run(CMOPFL_Session* pSession, CMOPFL_Interval* pInterval,
                std::function<void(CDlgPFL_ExportSignals&)> fn)
    {
        Drive<CDlgPFL_ExportSignals>(" Export to ASCII", std::move(fn));
        CDlgPFL_ExportSignals dialog(file_, pSession, pInterval, &m_view);
        return dialog.DoModal();
    }
    CMOPFL_Interval* Interval(int nSession, int nIndex) const
    {
        return dynamic_cast<CMOPFL_Interval*>(Session(nSession)->GetIntervals()->ChildAt(nIndex));
    }
    // The lines without their CR LF; FALSE in ok when one ends otherwise.
    static std::vector<std::string> Lines(const std::string& bytes, bool& ok)
    {
        std::vector<std::string> lines;
        ok = true;
        std::size_t start = 0;
        while (start < bytes.size()) {
            const std::size_t end = bytes.find("\r\n", start);
            if (end == std::string::npos) {
                ok = false;
                break;
            }
            const std::string line = bytes.substr(start, end - start);
            ok = ok && line.find('\n') == std::string::npos && line.find('\r') == std::string::npos;
            lines.push_back(line);
            start = end + 2;
        }
        return lines;
    }
    static std::vector<std::string> Fields(const std::string& line) { return Split(line, "\t"); }
    static void SetHeaderAndIndex(CDlgPFL_ExportSignals& dialog, BOOL bHeader, BOOL bIndex)
    {
        SetSwitches(dialog, IDC_PFL_XS_HEADER, bHeader, bIndex);
    }
    // The containers of the session's first interval, as the list holds them.
    int ContainerCount(int nSession) const
    {
        int n = 0;
        for (int i = 0; i < Session(nSession)->GetChildCount(); ++i)
            n += dynamic_cast<CMOPFL_SignalContainer*>(Session(nSession)->ChildAt(i)) != nullptr ? 1 : 0;
        return n;
    }
    int Checked(const CDlgPFL_ExportSignals& dialog) const { return static_cast<int>(dialog.CheckedItems().size()); }

};

TEST_F(ExportSignalsTest, TheTreeShowsRiderSessionsAndIntervalsAndItsSelectionRebuildsTheList)
{
    const INT_PTR nResult = Run(nullptr, Interval(0, 2), [&](CDlgPFL_ExportSignals& dialog) {
        const HTREEITEM hPerson = dialog.m_tree.GetRootItem();
        ASSERT_NE(hPerson, nullptr);
        // The fixture's rider as its [GENERAL] row reads now.
        auto* pPerson = dynamic_cast<CMOPFL_Person*>(file_->ChildAt(0));
        ASSERT_NE(pPerson, nullptr);
        const std::string strPerson = std::string(pPerson->m_strLastName) + " " +
                                      pPerson->m_strFirstName.GetString() + "; " +
                                      pPerson->GetDate().Format(VAR_DATEVALUEONLY).GetString();
        EXPECT_EQ(std::string(dialog.m_tree.GetItemText(hPerson)), strPerson);
        const HTREEITEM hRide = dialog.m_tree.GetChildItem(hPerson);
        ASSERT_NE(hRide, nullptr);
        EXPECT_EQ(std::string(dialog.m_tree.GetItemText(hRide)), "Ride; 09:00:00.00 - 09:00:59.99");
        EXPECT_NE(dialog.m_tree.GetItemState(hPerson, TVIS_EXPANDED) & TVIS_EXPANDED, 0u);
        EXPECT_NE(dialog.m_tree.GetItemState(hRide, TVIS_EXPANDED) & TVIS_EXPANDED, 0u);
        const HTREEITEM hWarmUp = dialog.m_tree.GetChildItem(hRide);
        ASSERT_NE(hWarmUp, nullptr);
        EXPECT_EQ(std::string(dialog.m_tree.GetItemText(hWarmUp)), "Warm-up; 09:00:01.00 - 09:00:15.00");
        const HTREEITEM hClimb = dialog.m_tree.GetNextSiblingItem(hWarmUp);
        ASSERT_NE(hClimb, nullptr);
        EXPECT_EQ(std::string(dialog.m_tree.GetItemText(hClimb)), "Climb; 09:00:15.00 - 09:00:45.00");
        int nSessions = 0;
        for (HTREEITEM h = hRide; h != nullptr; h = dialog.m_tree.GetNextSiblingItem(h))
            ++nSessions;
        EXPECT_EQ(nSessions, 3);

        // The preset interval is selected, every signal checked.
        EXPECT_EQ(dialog.m_tree.GetSelectedItem(), hClimb);
        EXPECT_EQ(dialog.GetExportInterval(), Interval(0, 2));
        EXPECT_EQ(dialog.GetItemCount(), ContainerCount(0));
        EXPECT_EQ(Checked(dialog), ContainerCount(0));
        EXPECT_TRUE(Enabled(dialog, IDC_PFL_EX_EXPORT));

        Click(dialog, IDC_PFL_EX_DESELECT_ALL);
        EXPECT_EQ(Checked(dialog), 0);
        dialog.m_tree.SelectItem(hWarmUp);
        Pump();
        EXPECT_EQ(Checked(dialog), ContainerCount(0)) << "a new selection checks every signal again";

        // A rider: nothing to export.
        dialog.m_tree.SelectItem(hPerson);
        Pump();
        EXPECT_EQ(dialog.GetItemCount(), 0);
        EXPECT_EQ(dialog.GetExportInterval(), nullptr);
        EXPECT_FALSE(Enabled(dialog, IDC_PFL_EX_EXPORT));
        Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(nResult, IDCANCEL);

    // A session alone selects its own item.
    Run(Session(1), nullptr, [&](CDlgPFL_ExportSignals& dialog) {
        const HTREEITEM hSelected = dialog.m_tree.GetSelectedItem();
        ASSERT_NE(hSelected, nullptr);
        EXPECT_EQ(std::string(dialog.m_tree.GetItemText(hSelected)).rfind("Hill; 10:00:00.00 - ", 0), 0u);
        EXPECT_EQ(dialog.GetExportInterval(), Interval(1, 0));
        Click(dialog, IDCANCEL);
    });
}

TEST_F(ExportSignalsTest, TheFileHoldsOneTabSeparatedLinePerSecondSampleWithCaptionsAndIndex)
{
    CMOPFL_Interval* pWarmUp = Interval(0, 1);
    const CString strPlain = PathOf("plain.dat");
    const CString strIndexed = PathOf("indexed.dat");
    int n = 0;
    Run(nullptr, pWarmUp, [&](CDlgPFL_ExportSignals& dialog) {
        ASSERT_EQ(dialog.GetSampleStep(), 2) << "visualization 200, hardware 100";
        n = dialog.GetItemCount();
        ASSERT_GE(n, 3);
        SetHeaderAndIndex(dialog, TRUE, FALSE);
        ExportTo(dialog, strPlain);
        // Only two of them, with the index.
        dialog.SetAllChecks(FALSE);
        dialog.GetItem(0)->SetValue(COleVariant(static_cast<LONG>(1), VT_I4));
        dialog.GetItem(2)->SetValue(COleVariant(static_cast<LONG>(1), VT_I4));
        SetHeaderAndIndex(dialog, TRUE, TRUE);
        ExportTo(dialog, strIndexed);
        Click(dialog, IDCANCEL);
    });

    bool bCrLf = false;
    const std::vector<std::string> plain = Lines(Bytes(strPlain), bCrLf);
    EXPECT_TRUE(bCrLf) << "every line ends with CR LF";
    ASSERT_EQ(plain.size(), 1u + (3000 - 200) / 2) << "the header and every second sample";
    const std::vector<std::string> captions = Fields(plain[0]);
    EXPECT_EQ(static_cast<int>(captions.size()), n) << "n captions, n - 1 tabs";
    EXPECT_NE(captions[0], "Index");
    std::size_t nTime = captions.size();
    for (std::size_t c = 0; c < captions.size(); ++c)
        if (captions[c].rfind("Time", 0) == 0)
            nTime = c;
    ASSERT_LT(nTime, captions.size()) << "the recorded time channel";
    const std::regex number("-?[0-9]+\\.[0-9]{2}");
    const char* kTimes[] = {"09:00:01.000", "09:00:01.010", "09:00:01.020"};
    for (std::size_t r = 1; r < plain.size(); ++r) {
        const std::vector<std::string> fields = Fields(plain[r]);
        ASSERT_EQ(fields.size(), captions.size()) << r;
        for (std::size_t c = 0; c < fields.size(); ++c) {
            if (c != nTime) {
                ASSERT_TRUE(std::regex_match(fields[c], number)) << r << ": " << fields[c];
            }
        }
        if (r <= 3) {
            EXPECT_EQ(fields[nTime], kTimes[r - 1]);
        }
    }

    const std::vector<std::string> indexed = Lines(Bytes(strIndexed), bCrLf);
    ASSERT_EQ(indexed.size(), plain.size());
    EXPECT_EQ(Fields(indexed[0]), (std::vector<std::string>{"Index", captions[0], captions[2]}));
    EXPECT_EQ(indexed[1].rfind("1\t", 0), 0u);
    EXPECT_EQ(Fields(indexed[1])[1], Fields(plain[1])[0]);
    EXPECT_EQ(Fields(indexed.back())[0], std::to_string(indexed.size() - 1));
}

TEST_F(ExportSignalsTest, UnderACommaEveryValueUsesItAndTheTimesKeepTheirPoint)
{
    DecimalSeparatorScope comma(',');
    const CString strPath = PathOf("comma.dat");
    Run(nullptr, Interval(2, 1), [&](CDlgPFL_ExportSignals& dialog) {
        SetHeaderAndIndex(dialog, FALSE, FALSE);
        ExportTo(dialog, strPath);
        Click(dialog, IDCANCEL);
    });
    bool bCrLf = false;
    const std::vector<std::string> lines = Lines(Bytes(strPath), bCrLf);
    ASSERT_EQ(lines.size(), (600u - 100u) / 2) << "no header";
    const std::regex value("-?[0-9]+,[0-9]{2}|[0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3}");
    for (const std::string& line : lines) {
        for (const std::string& field : Fields(line)) {
            ASSERT_TRUE(std::regex_match(field, value)) << field;
        }
    }
}

TEST_F(ExportSignalsTest, NothingCheckedAnUnwritableFolderOrAFullDiskWriteNoFile)
{
    const CString strMissing = PathOf("no such folder/out.dat");
    const CString strFull = PathOf("full.dat");
    Run(nullptr, Interval(0, 2), [&](CDlgPFL_ExportSignals& dialog) {
        Click(dialog, IDC_PFL_EX_DESELECT_ALL);
        Click(dialog, IDC_PFL_EX_EXPORT);
        Click(dialog, IDC_PFL_EX_SELECT_ALL);
        EXPECT_FALSE(dialog.WriteExportFile(strMissing));
        {
            // The disk fills up after the file was made.
            CFaultScope full(AfxFaultPoint::Write, 2, ENOSPC);
            EXPECT_FALSE(dialog.WriteExportFile(strFull));
        }
        Click(dialog, IDCANCEL);
    });
    const auto boxes = m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(std::string(boxes[0].text), "Nothing to export! Select some signal(s) to export!");
    EXPECT_EQ(std::string(boxes[1].text), "Error by making file!");
    EXPECT_EQ(std::string(boxes[2].text), "Error by making file!");
    EXPECT_FALSE(std::filesystem::exists(strFull.GetString())) << "no half-written file stays";
}

TEST_F(ExportSignalsTest, RatesThatGiveNoWholeStepRefuseTheExport)
{
    struct Case {
        int hardware;
        int visual;
    };
    for (const Case& c : {Case{0, 200}, Case{300, 200}}) {
        SCOPED_TRACE(c.hardware);
        ASSERT_GT(g_pMPA_DevicesSet->OpenSql("SELECT * FROM [DEVICES] WHERE TYPE = ?1", {COleVariant("DE_ZENTROVA")}),
                  0);
        g_pMPA_DevicesSet->Edit();
        g_pMPA_DevicesSet->m_HardwareSampleRate = c.hardware;
        g_pMPA_DevicesSet->m_VisualizationSampleRate = c.visual;
        g_pMPA_DevicesSet->Update();
        m_ui.Clear();
        const CString strPath = PathOf("step.dat");
        Run(nullptr, Interval(0, 1), [&](CDlgPFL_ExportSignals& dialog) {
            EXPECT_EQ(dialog.GetSampleStep(), 0);
            EXPECT_FALSE(dialog.WriteExportFile(strPath));
            Click(dialog, IDCANCEL);
        });
        EXPECT_FALSE(std::filesystem::exists(strPath.GetString()));
        EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox).size(), 1u);
    }
}

TEST_F(ExportSignalsTest, OKStoresBothSwitchesAndCancelNeither)
{
    for (const bool bOK : {false, true}) {
        SCOPED_TRACE(bOK ? "OK" : "Cancel");
        Run(nullptr, Interval(0, 1), [&](CDlgPFL_ExportSignals& dialog) {
            EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_PFL_XS_HEADER), 1u);
            EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_PFL_EX_INDEX), 1u);
            Click(dialog, IDC_PFL_XS_HEADER);
            Click(dialog, IDC_PFL_EX_INDEX);
            Click(dialog, bOK ? IDOK : IDCANCEL);
        });
        const char* pszExpected = bOK ? "0" : "1";
        EXPECT_EQ(std::string(g_pMPA_ParametersSet->GetParameter("Export_MakeHeader")), pszExpected);
        EXPECT_EQ(std::string(g_pMPA_ParametersSet->GetParameter("Export_MakeIndex")), pszExpected);
    }
}

}  // namespace
}  // namespace recallbars
