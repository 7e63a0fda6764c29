#pragma once
// The find dialog over copies of the staged databases: three persons (one
// female, one male, one without sex; last names on different letters, one
// with an apostrophe) with real personal files on different days, months
// and years, and one damaged file, indexed in [FLs]. The program's own
// boxes run for real and deleted files go into a trash of the test's own.

#include "db/CMOTable.h"
#include "db/COpenDocumentSource.h"
#include "db/CMPE_FLsSet.h"
#include "db/CMPE_PersonsSet.h"
#include "dialogs/find/CDlgMAI_FindFile.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/user/InputInjection.h"
#include "platform/user/MessageQueue.h"
#include "res/resource.h"
#include "tests/db/IndexedFileMakers.h"
#include "tests/dialogs/BoxScript.h"
#include "tests/dialogs/devices/DevicesDialogsFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/ScriptedDialog.h"
#include "tests/support/TempTrashHome.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace findtest {

using CScriptedFind = testsupport::CScriptedDialog<CDlgMAI_FindFile>;

struct FixtureFile {
    const char* name;
    int person;
    int year, month, day, hour;
    bool damaged;
};

// Person 1 Berger (male), 2 O'Neill (female), 3 Zander (no sex).
inline const FixtureFile kFixtureFiles[] = {
    {"berger1.pdb", 1, 2012, 3, 5, 10, false},  {"berger2.pdb", 1, 2013, 7, 10, 9, false},
    {"oneill1.pdb", 2, 2012, 3, 20, 18, false}, {"oneill2.pdb", 2, 2014, 1, 2, 8, false},
    {"oneill3.pdb", 2, 2015, 6, 6, 7, true},    {"zander1.pdb", 3, 2011, 11, 11, 11, false},
    {"zander2.pdb", 3, 2012, 12, 1, 12, false},
};

// Files open in a window, as the main frame's documents would report them.
class COpenFiles : public COpenDocumentSource {
public:
    COpenFiles() { m_pPrevious = SetOpenDocumentSource(this); }
    ~COpenFiles() override { SetOpenDocumentSource(m_pPrevious); }
    std::vector<CString> GetOpenFilePaths() const override { return paths; }
    std::vector<CString> paths;

private:
    COpenDocumentSource* m_pPrevious = nullptr;
};

// The program's boxes and trash; the trash can be made to refuse.
class CFindBoxServices : public boxtest::CBoxServices {
public:
    using boxtest::CBoxServices::CBoxServices;
    BOOL MoveToTrash(const CString& path, CString& error) override
    {
        if (trashRefusals > 0) {
            --trashRefusals;
            error = "The trash is full.";
            return FALSE;
        }
        return boxtest::CBoxServices::MoveToTrash(path, error);
    }
    int trashRefusals = 0;
};

class FindFileTest : public DevicesDialogsTest {
protected:
    void SetUp() override
    {
        DevicesDialogsTest::SetUp();
        ASSERT_NE(g_pMPE_PersonsSet, nullptr);
        ASSERT_TRUE(m_driver.CreateEx(0, nullptr, "Driver", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        m_boxes = std::make_unique<CFindBoxServices>(m_ui);
        AfxSetUiServices(m_boxes.get());
        Exec("DELETE FROM [FLs]");
        Exec("DELETE FROM [PERSONSSTATISTICDATA]");
        Exec("DELETE FROM [PERSONS]");
        AddPerson(1, "Berger", "Max", "Male", 1980);
        AddPerson(2, "O'Neill", "Kate", "Female", 1975);
        AddPerson(3, "Zander", "Alex", "", 1990);
        Personals()->Execute("INSERT INTO [PERSONSSTATISTICDATA] (PersonID, SubDeviceType) VALUES (3, 'SDE_ZENTROVA')");
        for (const FixtureFile& f : kFixtureFiles)
            AddFile(f);
    }
    void TearDown() override
    {
        AfxSetUiServices(&m_ui);
        m_ui.calls.clear();
        DevicesDialogsTest::TearDown();
    }

    CDaoDatabase* Personals() { return g_pMPE_PersonsSet->m_pDatabase; }
    void Exec(const char* sql) { Personals()->Execute(sql); }
    long Count(const CString& sql)
    {
        CDaoRecordset set(Personals());
        set.Open(dbOpenSnapshot, sql);
        const long n = static_cast<long>(set.GetFieldValue(0).AsInteger());
        set.Close();
        return n;
    }
    void AddPerson(int id, const char* last, const char* first, const char* sex, int birthyear)
    {
        Personals()->Execute("INSERT INTO [PERSONS] (ID, Lastname, Firstname, Sex, Birthyear, SportSince) "
                             "VALUES (?1, ?2, ?3, ?4, ?5, 2000)",
                             {COleVariant(static_cast<LONG>(id)), COleVariant(last), COleVariant(first),
                              COleVariant(sex), COleVariant(static_cast<LONG>(birthyear))});
    }
    void AddFileRow(int person, const COleDateTime& date, const char* fileName)
    {
        Personals()->Execute("INSERT INTO [FLs] (PersonID, FileType, Date, Height, Weight, SubDeviceType, [Group], "
                             "FileName) VALUES (?1, 'FILETYPE_PFL', ?2, 170, 60, 'SDE_ZENTROVA', 1, ?3)",
                             {COleVariant(static_cast<LONG>(person)), COleVariant(date), COleVariant(fileName)});
    }
    void AddFile(const FixtureFile& f)
    {
        const std::string rel = std::string("PersonalFiles/") + f.name;
        const CString path = testsupport::MakeIndexablePersonalFile(m_dir, rel, "Someone", "Anna");
        if (f.damaged) {
            // Without its version row: the check fails with a finding.
            CDaoDatabase file;
            file.Open(path, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
            file.Execute("DELETE FROM [_MorvexInfo_]");
            file.Close();
        }
        AddFileRow(f.person, COleDateTime(f.year, f.month, f.day, f.hour, 0, 0), f.name);
    }
    CString PathOfFile(const char* name) const { return PersonalFilesDirectory + name; }

    // Runs the dialog with the script inside its loop; the script ends it.
    INT_PTR Run(const std::function<void(CDlgMAI_FindFile&)>& script)
    {
        CScriptedFind dialog(16, &m_owner);
        dialog.m_runTrainingPeaks = [this](int nMode, const std::vector<CString>& files) {
            m_trainingPeaks.push_back({nMode, files});
        };
        dialog.script = [&](CScriptedFind& d) {
            const HWND hDlg = d.m_hWnd;
            script(d);
            m_owner.CheckEndedLater(hDlg);
        };
        const INT_PTR result = dialog.DoModal();
        m_results = dialog.m_results;
        return result;
    }
    // Arms an answer for the next question box: its text, then the button.
    void Answer(int nButton, CString* pText = nullptr)
    {
        m_driver.Arm(" QUESTION", [nButton, pText](HWND box) {
            if (pText != nullptr)
                *pText = boxtest::ItemText(box, IDC_MAI_TEXT);
            boxtest::Click(box, nButton);
        });
    }
    void AcknowledgeInfo(CString* pText = nullptr)
    {
        m_driver.Arm(" INFO", [pText](HWND box) {
            if (pText != nullptr)
                *pText = boxtest::ItemText(box, IDC_MAI_TEXT);
            boxtest::Click(box, IDOK);
        });
    }

    // A key to the focused window through the loop's pre-translation, at
    // once: a box it opens runs its loop inside this call, where an armed
    // driver finds it (queued input would wait behind the driver's posts).
    static void KeyNow(int vk)
    {
        MSG msg{};
        msg.hwnd = ::GetFocus();
        msg.message = WM_KEYDOWN;
        msg.wParam = static_cast<WPARAM>(vk);
        const user::PreTranslateHook hook = user::GetPreTranslateHook();
        if (hook == nullptr || !hook(&msg))
            ::DispatchMessage(&msg);
        Pump();
    }
    // A button pressed at once, for the same reason.
    static void ClickNow(HWND dialog, int id)
    {
        ::SendMessage(::GetDlgItem(dialog, id), BM_CLICK, 0, 0);
        Pump();
    }

    static POINT CellCentre(CMorvexUCGrid& grid, int col, long row)
    {
        CRect r;
        EXPECT_TRUE(grid.GetCellRect(col, row, &r));
        POINT p = r.CenterPoint();
        ::ClientToScreen(grid.m_hWnd, &p);
        return p;
    }
    // A second apart, so that two clicks never make a double click.
    static void ClickCell(CMorvexUCGrid& grid, int col, long row)
    {
        user::AdvanceMessageClock(1000);
        ClickAt(CellCentre(grid, col, row));
    }
    static void ClickRow(CMorvexUCGrid& grid, long row, bool bControl = false)
    {
        user::AdvanceMessageClock(1000);
        if (bControl)
            user::InjectKey(VK_CONTROL, true);
        ClickAt(CellCentre(grid, 0, row));
        if (bControl)
            user::InjectKey(VK_CONTROL, false);
        Pump();
    }
    static void ClickTab(CTabCtrl& tab, int item)
    {
        CRect r;
        ASSERT_TRUE(tab.GetItemRect(item, &r));
        POINT p = r.CenterPoint();
        ::ClientToScreen(tab.m_hWnd, &p);
        ClickAt(p);
    }
    static std::vector<CString> Column(CMorvexUCGrid& grid, int col)
    {
        std::vector<CString> texts;
        for (long r = 0; r < grid.GetNumberRows(); ++r)
            texts.push_back(grid.QuickGetText(col, r));
        return texts;
    }
    static bool Shown(CWnd& page, int id) { return ::IsWindowVisible(::GetDlgItem(page.m_hWnd, id)) != FALSE; }
    bool InTrash(const char* name) const
    {
        return std::filesystem::exists(m_trash.Trash() / "files" / name) &&
               std::filesystem::exists(m_trash.Trash() / "info" / (std::string(name) + ".trashinfo"));
    }

    testsupport::TempTrashHome m_trash;
    testsupport::CModalDriver m_driver;
    std::unique_ptr<CFindBoxServices> m_boxes;
    std::vector<std::pair<int, std::vector<CString>>> m_trainingPeaks;
    std::vector<CString> m_results;
};

}  // namespace findtest
