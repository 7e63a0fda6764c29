/*
 * Gives the activity file tests a fixture that writes small databases and opens them through the
 * program's own files lists. A test makes a file, adds riders and sessions with raw SQL, then has
 * BuildList open it and reaches the files and riders through FileAt and RiderAt. The lists own the
 * open files, which are held exclusively, so raw statements belong before BuildList or after
 * m_lists is cleared. The test parameter passes each stroke value it takes on to its module, which
 * lets modules fill with chosen numbers.
 */
#pragma once
// Real activity files in a copy of the staged system databases: the
// program's colours loaded, and every activity parameter id bound to a
// parameter that takes the first value of a stroke record, so the files'
// modules exist and fill without the real parameter family.

#include "config/CMOMVX_Colors.h"
#include "db/CMOTables.h"
#include "model/CMOMVX_Errors.h"
#include "model/CMORuntimeClasses.h"
#include "platform/dao/CDaoDatabase.h"
#include "session/CStrokeValues.h"
#include "session/activity/CMOAFL.h"
#include "session/activity/CMOAFL_Directories.h"
#include "session/activity/CMOAFL_Person.h"
#include "session/analysis/CMOAM.h"
#include "tests/session/PFLTestNodes.h"
#include "tests/support/ActivityFileMaker.h"
#include "tests/support/DaoQueryRows.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

// Takes value 0 of either model's record as its current value and appends
// it to its module; counted into the module's summary.
class CAFLTestParameter : public CMOAM {
    DECLARE_DYNCREATE(CAFLTestParameter)

public:
    CAFLTestParameter() { m_bOffersAverage = m_bOffersMaximum = m_bOffersMinimum = TRUE; }
    // A null record or one of neither model returns before the counter, so m_nTakes counts just
    // the records whose value was taken. Without a module the value is still taken, but appended
    // nowhere.
    void TakeStrokeRecord(CObject* pRecord) override
    {
        if (const auto* pB = dynamic_cast<const CStrokeValues_ZentrovaB*>(pRecord))
            m_dCurrentValue = pB->m_dValues[0];
        else if (const auto* pA = dynamic_cast<const CStrokeValues_Zentrova*>(pRecord))
            m_dCurrentValue = pA->m_dValues[0];
        else
            return;
        ++m_nTakes;
        m_takeThread = std::this_thread::get_id();
        if (m_pModule != nullptr)
            m_pModule->AppendStrokeValue();
    }
    BOOL AcceptValue(double&) override { return TRUE; }

    int m_nTakes = 0;
    // Thread of the last record taken; until then a default id, which belongs to no thread.
    std::thread::id m_takeThread;
};

// Both ends belong to the range, 45 ids in all. SetUp and TearDown must loop over the same range,
// or an override would outlive its test.
inline constexpr int AFLFirstParameterId = 11001;
inline constexpr int AFLLastParameterId = 11045;

class AFLFileTest : public PFLDatabaseTest {
protected:
    void SetUp() override
    {
        PFLDatabaseTest::SetUp();
        m_colours = std::make_unique<CMOMVX_Colors>();
        m_colours->Init();
        m_colours->ReloadColors(FALSE);
        for (int id = AFLFirstParameterId; id <= AFLLastParameterId; ++id)
            g_pMORuntimeClasses->OverrideClass(id, RUNTIME_CLASS(CAFLTestParameter));
        // Drops what the set-up itself reported, so that Warnings() counts from zero in each test.
        m_errors->RemoveAll();
        m_ui.Clear();
    }
    // Undoes SetUp in reverse. The lists go first, because their riders' modules hold parameters
    // of the overriding class and their files use what the base set up.
    void TearDown() override
    {
        m_lists.clear();
        for (int id = AFLFirstParameterId; id <= AFLLastParameterId; ++id)
            g_pMORuntimeClasses->OverrideClass(id, nullptr);
        m_colours.reset();
        PFLDatabaseTest::TearDown();
    }

    CString MakeFile(const char* name, const ActivityFileGeneral& general = {})
    {
        return MakeActivityFile(PathOf(name), general);
    }
    // Raw statements on a file that no object holds.
    static void Exec(const CString& path, const char* sql, const std::vector<COleVariant>& params = {})
    {
        CDaoDatabase db;
        // Opened exclusively and writable, for this call alone. A list that still holds the file
        // is in the way, hence the m_lists.clear() before such calls in the tests.
        db.Open(path, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::ActivityFile));
        db.Execute(sql, params);
    }
    static std::vector<std::string> Rows(const CString& path, const std::string& sql)
    {
        CDaoDatabase db;
        db.Open(path, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::ActivityFile));
        return DaoQueryRows(db, sql);
    }
    static void AddFileRider(const CString& path, int id, const char* lastName, const char* firstName)
    {
        // The person tests expect these fixed values back: 1990, 'f' and 61.5.
        Exec(path,
             "INSERT INTO [Persons] (ID, LastName, FirstName, Birthyear, Sex, Height, Weight, Color) "
             "VALUES (?1, ?2, ?3, 1990, 'f', 170, 61.5, 255)",
             {COleVariant(static_cast<LONG>(id)), COleVariant(lastName), COleVariant(firstName)});
    }
    static void AddFileSession(const CString& path, int id, double start, double end, const char* name = "Sess")
    {
        Exec(path, "INSERT INTO [Sessions] (ID, Name, StartDate, EndDate) VALUES (?1, ?2, ?3, ?4)",
             {COleVariant(static_cast<LONG>(id)), COleVariant(name), COleVariant(COleDateTime(start)),
              COleVariant(COleDateTime(end))});
    }

    struct Entry {
        CString path;
        const char* lastName;
        const char* firstName;
        // Start of the wanted session in days, 46000.25 being six in the morning. With 0 a compare
        // list picks the session itself and writes its start back here.
        double date = 0;
    };
    // A files list of the window type, built from the entries.
    CMOAFL_Files* BuildList(ULONGLONG nWindowType, const std::vector<Entry>& entries, CStringArray* pNewFiles = nullptr)
    {
        std::unique_ptr<CMOAFL_Files> list;
        // The first mask that shares a bit decides: 0x10000 gives a monitor list, 0x2000 misses
        // the first mask and gives a recall list, 0x8000 misses both and gives a compare list.
        if (nWindowType & 0x1111000)
            list = std::make_unique<CMOAFL_MonitorFiles>();
        else if (nWindowType & 0x2222000)
            list = std::make_unique<CMOAFL_RecallFiles>();
        else
            list = std::make_unique<CMOAFL_CompareFiles>();
        list->Init();
        list->GetOpenFiles().SetWindowType(nWindowType);
        for (const Entry& e : entries)
            list->GetOpenFiles().AddFile(e.path, e.lastName, e.firstName, "")->m_date = e.date;
        CStringArray newFiles;
        list->BuildFromOpenFiles(pNewFiles != nullptr ? pNewFiles : &newFiles, FALSE);
        // The fixture keeps ownership; the returned pointer, with its files and riders, is valid
        // until m_lists is cleared. Building a further list does not move it.
        m_lists.push_back(std::move(list));
        return m_lists.back().get();
    }
    static CMOAFL* FileAt(CMOAFL_Files* pList, int nIndex) { return dynamic_cast<CMOAFL*>(pList->ChildAt(nIndex)); }
    static CMOAFL_Person* RiderAt(CMOAFL* pFile, int nIndex)
    {
        CMorvexObjArray riders;
        pFile->CollectRiders(riders);
        // Too few riders give null, so a test can assert on the pointer.
        return nIndex < riders.GetSize() ? static_cast<CMOAFL_Person*>(riders[nIndex]) : nullptr;
    }
    // The staged [AAMSTODEVICE] rows of a sub-device.
    int StagedModuleRows(const char* subDeviceType) const
    {
        // Tests compare module counts with this number instead of a fixed one, so they follow the
        // staged data. -1 cannot be mistaken for an empty table.
        CDaoStatement st(ParametersDatabase()->Connection().Handle(),
                         "SELECT COUNT(*) FROM [AAMSTODEVICE] WHERE SubDeviceType = ?1");
        st.BindText(1, subDeviceType);
        return st.Step() ? static_cast<int>(st.ColumnInt(0)) : -1;
    }
    CDaoDatabase* ParametersDatabase() const
    {
        return static_cast<CMOTablesDatabase*>(m_tables->ChildAt(0))->GetDatabase();
    }
    CDaoDatabase* PersonalsDatabase() const
    {
        return static_cast<CMOTablesDatabase*>(m_tables->ChildAt(1))->GetDatabase();
    }
    int Warnings() const
    {
        int n = 0;
        for (INT_PTR i = 0; i < m_errors->GetCount(); ++i)
            n += m_errors->GetAt(i)->m_nCode == MVX_ERROR_WARNING ? 1 : 0;
        return n;
    }

    std::unique_ptr<CMOMVX_Colors> m_colours;
    std::vector<std::unique_ptr<CMOAFL_Files>> m_lists;
};
