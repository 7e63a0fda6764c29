/*
 * Saves numbered generations of data through the program's own storage code and later works out
 * from the files which generation they hold. Make hands out a kind by name; its Prepare lays down
 * generation 0 by running Open, Save and Close, and further saves go between Open and Close in the
 * same way. Inspect reads the files afresh and returns parts, each with a generation, or -1 and a
 * problem text. Because the stored values are computed from the generation number, Inspect can
 * recompute what a complete save must look like and tell a whole state from a mixed one.
 */
#include "tools/killtest/CKillTestKind.h"

#include "app/CRescueCopies.h"
#include "db/CDB_MorvexParameters.h"
#include "db/CDB_MorvexPersonals.h"
#include "db/CDB_PFL.h"
#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "model/CMOInitInfo.h"
#include "model/CMOMVX_Errors.h"
#include "model/CMORuntimeClasses.h"
#include "model/COpenFileHelper.h"
#include "model/MorvexGlobals.h"
#include "platform/base/CArray.h"
#include "platform/base/CException.h"
#include "platform/base/Profile.h"
#include "platform/base/Registry.h"
#include "platform/dao/CDaoConnection.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/COleVariant.h"
#include "session/CMOPFL_Directories.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Monitor.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_Recall.h"
#include "session/CMOPFL_Sessions.h"
#include "session/CMOPFL_SignalContainer.h"
#include "tools/killtest/CKillTestProgram.h"

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;

// --- Helpers ---------------------------------------------------------------------

std::string Text(CException* e)
{
    TCHAR message[512] = {};
    e->GetErrorMessage(message, 512);
    // The framework throws its exceptions as pointers, and the catcher must delete them. The text
    // is copied out first, as e is gone after this.
    e->Delete();
    return message;
}

// Runs the body and turns the framework's exceptions into the problem text.
std::optional<std::string> Attempt(const std::function<void()>& body)
{
    try {
        body();
    } catch (CException* e) {
        return Text(e);
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
    // No value means only that nothing was thrown. A body that finds bad data returns early and
    // reports it through the variables it captures, so callers look at both.
    return std::nullopt;
}

// Inside an Attempt body this ends up as the problem text; from Prepare, Open or Save it reaches
// the caller as an exception.
[[noreturn]] void Fail(const std::string& what)
{
    throw std::runtime_error(what);
}

// Joins the messages with "; ". An empty list gives an empty text, so callers test the count
// before they report.
std::string ErrorsText(const CMOMVX_Errors& errors)
{
    std::string text;
    for (INT_PTR i = 0; i < errors.GetCount(); ++i) {
        const CMorvexError* p = errors.GetAt(i);
        text += (text.empty() ? "" : "; ") + std::string(p->m_strMessage.GetString());
    }
    return text;
}

// "ok", or what SQLite's own check finds, on a file opened with the kind's password.
std::string IntegrityOf(const CString& path, MorvexDatabaseKind kind)
{
    std::string verdict;
    const std::optional<std::string> problem = Attempt([&] {
        CDaoDatabase db;
        // Opened exclusively and read-only, so the inspection itself writes nothing through this
        // connection.
        db.Open(path, TRUE, TRUE, MakeDatabaseConnect(kind));
        // The first findings are enough to tell what is wrong.
        CDaoStatement check(db.Connection().Handle(), "PRAGMA integrity_check(4)");
        // A sound file answers with the single row "ok", and callers compare with exactly that; up
        // to four findings are joined with spaces.
        while (check.Step())
            verdict += (verdict.empty() ? "" : " ") + check.ColumnText(0);
        // Without this a check that returned no row would leave a blank problem text.
        if (verdict.empty())
            verdict = "no answer";
        db.Close();
    });
    // A thrown problem takes precedence over findings gathered before it.
    return problem ? "does not open with its password: " + *problem : verdict;
}

// Every row of every table as text, sorted, leaving out the rows the kill
// tests write themselves (their first column starts with "KillTest").
std::string ContentOf(CDaoDatabase& db)
{
    std::ostringstream out;
    std::vector<CString> tables = db.Connection().TableNames();
    // Tables and rows are both sorted because SQLite promises no order without ORDER BY, and two
    // files with equal rows must give equal texts.
    std::sort(tables.begin(), tables.end());
    for (const CString& table : tables) {
        std::vector<std::string> rows;
        CDaoStatement st(db.Connection().Handle(), "SELECT * FROM [" + table.str() + "]");
        while (st.Step()) {
            std::string row;
            for (int c = 0; c < st.ColumnCount(); ++c) {
                if (st.ColumnType(c) == SQLITE_BLOB) {
                    // Blob bytes go in unchanged, so the text can hold zero bytes and is meant for
                    // comparing, not for printing.
                    const std::vector<unsigned char> blob = st.ColumnBlob(c);
                    row += std::string(blob.begin(), blob.end());
                } else {
                    row += st.ColumnText(c);
                }
                // The mark after each column keeps the borders visible: "ab", "c" and "a", "bc"
                // would otherwise both read "abc".
                row += '\x1f';
            }
            // A prefix test: rfind from position 0 can match only at the start. Skipped rows are
            // missing from the row count below as well.
            if (row.rfind("KillTest", 0) != 0)
                rows.push_back(std::move(row));
        }
        std::sort(rows.begin(), rows.end());
        out << table.str() << '\x1e' << rows.size() << '\x1e';
        for (const std::string& row : rows)
            out << row << '\x1e';
    }
    return out.str();
}

// Counts direct entries only, not those in subfolders. A folder that cannot be opened, such as one
// that does not exist, gives 0 through the error code instead of an exception.
int CountMatching(const fs::path& folder, const std::function<bool(const std::string&)>& match)
{
    std::error_code ec;
    int n = 0;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (match(entry.path().filename().string()))
            ++n;
    }
    return n;
}

// --- A one-hour session in a personal file ---------------------------------------

constexpr int kSamples = CMOPFL_SignalContainer::BaseRate * 60 * 60;
// A date counted in days, so an hour is 1.0 / 24.0. ReadGeneration compares it for equality, so
// the stored date must come back exactly.
const DATE kStart = COleDateTime(2024, 3, 7, 9, 0, 0).m_dt;
constexpr const char* kSessionName = "Kill test";
// The same sub-device goes into the General row in Prepare and into the open information of the
// monitor and the recall file.
constexpr const char* kSubDevice = "SDE_ZENTROVA";

// A value that changes every sample and with every generation, different
// in each channel.
short SampleOf(const CString& channel, int nSample, int nGeneration)
{
    // The name's character sum modulo 16 shifts the channel by thousands. With remainder 3 and
    // generation 2, sample 0 is 3000 + 14 = 3014 and sample 1 is 3051. Results lie in 0 to 4095
    // and fit a short. Samples repeat after 4096 generations, where the comment still tells them
    // apart.
    int seed = 0;
    for (int i = 0; i < channel.GetLength(); ++i)
        seed += static_cast<unsigned char>(channel[i]);
    return static_cast<short>((nSample * 37 + (seed % 16) * 1000 + nGeneration * 7) % 4096);
}

// ReadGeneration cuts the number off after the 11 characters of "generation ", so the prefix and
// that length must change together.
std::string CommentOf(int nGeneration)
{
    return "generation " + std::to_string(nGeneration);
}

// Looks at direct children only and returns the first of type T. A null parent gives null, so
// calls can be nested down the tree and tested once at the end.
template <class T>
T* FirstChildOf(const CMorvexObj* pParent)
{
    for (int i = 0; pParent != nullptr && i < pParent->GetChildCount(); ++i) {
        if (auto* p = dynamic_cast<T*>(pParent->ChildAt(i)))
            return p;
    }
    return nullptr;
}

// Like FirstChildOf, but collects all matches in child order; a null parent gives an empty list.
// The pointers are borrowed and hold only while the tree keeps those children.
template <class T>
std::vector<T*> ChildrenOf(const CMorvexObj* pParent)
{
    std::vector<T*> children;
    for (int i = 0; pParent != nullptr && i < pParent->GetChildCount(); ++i) {
        if (auto* p = dynamic_cast<T*>(pParent->ChildAt(i)))
            children.push_back(p);
    }
    return children;
}

// The rider the monitor start hands to the monitor file.
class CKillTestRiders : public CMonitorPersonList {
public:
    int GetPersonCount() const override { return m_pPerson != nullptr ? 1 : 0; }
    // The index is ignored, since there is at most one person.
    CMOPFL_Person* GetPersonAt(int) const override { return m_pPerson; }
    CMOPFL_Person* m_pPerson = nullptr;
};

// Drives a personal file through the session classes. Open leaves a loaded file in m_pFile and its
// one session in m_pSession, Save rewrites that session whole, and Inspect loads the file again
// through objects of its own. Both variants must end with exactly one session, as ReadGeneration
// accepts no other number.
class CKillTestSessionKind : public CKillTestKind {
public:
    const char* Name() const override { return "session"; }
    // 0: recorded live into a monitor file, 1: the stored file recalled and changed.
    int Variants() const override { return 2; }

    void Prepare() override
    {
        const fs::path path = Path().GetString();
        fs::copy_file(fs::path(PersonalFilesDirectory.GetString()) / "Template" / "PersonalFileTemplate.pdb", path,
                      fs::copy_options::overwrite_existing);
        CDaoDatabase file;
        file.Open(Path(), TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
        // The General rows that came with the template are dropped, so the rider inserted next is
        // the only one.
        file.Execute("DELETE FROM [General]");
        file.Execute("INSERT INTO [General] (LastName, FirstName, Date, SubDeviceType, [Group]) VALUES (?1, ?2, ?3, ?4, 1)",
                     {COleVariant("Novak"), COleVariant("Jana"), COleVariant(COleDateTime(kStart)),
                      COleVariant(kSubDevice)});
        // Closed before the base class opens the same file through the program.
        file.Close();
        // Runs the monitor variant, since the base opens variant 0. It leaves the one recorded
        // session that OpenRecall needs later.
        CKillTestKind::Prepare();
    }

    void Open(int nVariant) override
    {
        // The program comes first, because the file objects created below are loaded under it.
        m_program = std::make_unique<CKillTestProgram>(true);
        if (nVariant == 0)
            OpenMonitor();
        else
            OpenRecall();
    }

    void Save(int nGeneration) override
    {
        const CString comment = CommentOf(nGeneration).c_str();
        m_pSession->SetProperty(PFLSESSION_COMMENT, &comment, TRUE);
        // Every sample of every channel changes with the generation, as does the comment. If only
        // part of a save reached the file, some sample disagrees with the generation named in the
        // comment.
        for (CMOPFL_SignalContainer* pChannel : ChildrenOf<CMOPFL_SignalContainer>(m_pSession)) {
            pChannel->m_Samples.SetSize(kSamples);
            for (int i = 0; i < kSamples; ++i)
                pChannel->m_Samples[i] = SampleOf(pChannel->m_strCDType, i, nGeneration);
        }
        m_pFile->Save();
        // The result of the save is judged by the program's error list, so a save that reported
        // trouble without throwing still fails here.
        if (m_program->Errors().GetCount() != 0)
            Fail("the save reported: " + ErrorsText(m_program->Errors()));
    }

    void Close() override
    {
        // The borrowed pointers are cleared before the lists they lead into, and the program goes
        // last because the files were loaded under it. Only one of the two lists is set after an
        // Open; resetting the other does nothing.
        m_pSession = nullptr;
        m_pFile = nullptr;
        m_monitor.reset();
        m_recall.reset();
        m_program.reset();
    }

    std::vector<KillTestPart> Inspect() override
    {
        KillTestPart part{"personal file", -1, {}};
        CKillTestProgram program(true);
        const std::optional<std::string> problem = Attempt([&] {
            {
                // The check object lives in its own block, so it is gone before IntegrityOf opens
                // the file exclusively.
                CDB_PFL check(Path(), FALSE);
                if (!check.CheckFile(TRUE, FALSE)) {
                    part.problem = "the file check fails: " + ErrorsText(program.Errors());
                    return;
                }
            }
            const std::string integrity = IntegrityOf(Path(), MorvexDatabaseKind::PersonalFile);
            if (integrity != "ok") {
                part.problem = "integrity check: " + integrity;
                return;
            }
            // Messages left by the file check are dropped, so the count tested after loading
            // covers the loading alone.
            program.Errors().RemoveAll();
            // Declared before the file is opened and kept until the reading is over, since the
            // file is a child of this list.
            CMOPFL_RecallFiles list;
            CMOPFL_Recall* pFile = OpenRecallIn(list);
            part.problem = ReadGeneration(pFile, part.nGeneration);
            if (part.problem.empty() && program.Errors().GetCount() != 0)
                part.problem = "loading reported: " + ErrorsText(program.Errors());
        });
        if (problem)
            part.problem = *problem;
        // ReadGeneration sets the number before it has compared the samples, so a later mismatch
        // leaves a number behind; a part with a problem must report -1.
        if (!part.problem.empty())
            part.nGeneration = -1;
        return {part};
    }

    std::vector<std::string> JournaledFiles() const override { return {Path().str()}; }

private:
    // Built at each call, so it follows the current personal files directory.
    static CString Path() { return PersonalFilesDirectory + "KillTest_Novak_Jana.pdb"; }

    void OpenMonitor()
    {
        auto* pPerson = new CMOPFL_MoPerson;
        const CString path = Path();
        const CString last = "Novak";
        const CString first = "Jana";
        pPerson->SetValueById(PFLPERSON_FILENAME, &path, FALSE);
        pPerson->SetValueById(PFLPERSON_LASTNAME, &last, FALSE);
        pPerson->SetValueById(PFLPERSON_FIRSTNAME, &first, FALSE);
        CKillTestRiders riders;
        riders.m_pPerson = pPerson;
        // The global now points at a local object. It is set back to null once Load has returned,
        // and before the Fail below.
        CMonitorPersonList::Set(&riders);
        m_monitor = std::make_unique<CMOPFL_MonitorFiles>();
        // The cast yields null both when no object was made and when it is of another class, so
        // one test covers both.
        auto* pFile = dynamic_cast<CMOPFL_Monitor*>(CreateObjectByTypeId(3101, "monitor"));
        if (pFile == nullptr) {
            CMonitorPersonList::Set(nullptr);
            Fail("no monitor file class for the bike");
        }
        m_monitor->InsertChild(pFile, -1, FALSE);
        COpenFile entry;
        entry.m_strSubDeviceType = kSubDevice;
        // The information refers to the local entry, which stays alive until Load has returned.
        CMOII_PFL info(&entry);
        pFile->Init(&info);
        pFile->Load(-1);
        CMonitorPersonList::Set(nullptr);
        m_pFile = pFile;

        // The new recording takes the place of the session already in the
        // file, so the file keeps one hour.
        auto* pSessions = FirstChildOf<CMOPFL_Sessions>(FirstChildOf<CMOPFL_Person>(pFile));
        if (pSessions == nullptr)
            Fail("the monitor file has no sessions list");
        // Runs backwards because a removal moves the later children down: after removing child 1
        // of 0, 1, 2, the old child 2 sits at 1 and a forward loop would skip it. Children of
        // other types stay.
        for (int i = pSessions->GetChildCount() - 1; i >= 0; --i) {
            if (dynamic_cast<CMOPFL_Session*>(pSessions->ChildAt(i)) != nullptr)
                pSessions->RemoveChildAt(i, TRUE);
        }
        pFile->AddMonitorSession(CMOPFL_Session::BaseRate, kStart, kSessionName);
        // The first session is the new one, as the loop above left no other.
        m_pSession = FirstChildOf<CMOPFL_Session>(pSessions);
        if (m_pSession == nullptr || ChildrenOf<CMOPFL_SignalContainer>(m_pSession).empty())
            Fail("the monitor session has no channels");
        // The end of the recording, and the whole-session interval up to it.
        const COleDateTime end(kStart + 1.0 / 24.0);
        // One 24th of a day after 9:00 makes the end 10:00.
        m_pSession->SetProperty(PFLSESSION_ENDDATE, &end, TRUE);
        if (auto* pWhole = FirstChildOf<CMOPFL_Interval>(FirstChildOf<CMOPFL_Intervals>(m_pSession))) {
            const int nEnd = kSamples - 1;
            // Sample numbers start at 0, so the last of kSamples is kSamples - 1.
            pWhole->SetValueById(PFLINTERVAL_ENDSAMPLE, &nEnd, TRUE);
        }
    }

    void OpenRecall()
    {
        m_recall = std::make_unique<CMOPFL_RecallFiles>();
        m_pFile = OpenRecallIn(*m_recall);
        const std::vector<CMOPFL_Session*> sessions =
            ChildrenOf<CMOPFL_Session>(FirstChildOf<CMOPFL_Sessions>(FirstChildOf<CMOPFL_Person>(m_pFile)));
        // Save writes into one session only, so a file with none or several could never match a
        // generation.
        if (sessions.size() != 1)
            Fail("the stored file holds " + std::to_string(sessions.size()) + " sessions");
        m_pSession = sessions.front();
    }

    // Used by OpenRecall and by Inspect, so both load the file in the same way. The caller
    // supplies the list and keeps it for as long as it uses the returned file.
    static CMOPFL_Recall* OpenRecallIn(CMOPFL_RecallFiles& list)
    {
        auto* pFile = dynamic_cast<CMOPFL_Recall*>(CreateObjectByTypeId(3121, Path()));
        if (pFile == nullptr)
            Fail("no recall file class");
        list.InsertChild(pFile, -1, FALSE);
        COpenFile entry;
        entry.m_strSubDeviceType = kSubDevice;
        CMOII_PFL info(&entry);
        pFile->Init(&info);
        pFile->Load(-1);
        return pFile;
    }

    // The generation the recalled file holds in its comment and in every
    // sample; otherwise what is wrong.
    static std::string ReadGeneration(const CMOPFL_Recall* pFile, int& nGeneration)
    {
        const std::vector<CMOPFL_Session*> sessions =
            ChildrenOf<CMOPFL_Session>(FirstChildOf<CMOPFL_Sessions>(FirstChildOf<CMOPFL_Person>(pFile)));
        if (sessions.size() != 1)
            return "the file holds " + std::to_string(sessions.size()) + " sessions";
        const CMOPFL_Session* pSession = sessions.front();
        const std::string comment = pSession->m_strComment.str();
        // The comment is read first because it names the generation against which all samples are
        // then checked.
        if (comment.rfind("generation ", 0) != 0)
            return "the session comment is \"" + comment + "\"";
        // "generation 12" gives 12. If no number follows the prefix, stoi throws, and Attempt in
        // Inspect turns that into the problem.
        nGeneration = std::stoi(comment.substr(11));
        if (pSession->GetName() != kSessionName || pSession->m_StartDate.m_dt != kStart ||
            pSession->GetSampleRate() != CMOPFL_Session::BaseRate)
            return "the session row is not the recorded one";
        const std::vector<CMOPFL_SignalContainer*> channels = ChildrenOf<CMOPFL_SignalContainer>(pSession);
        if (channels.empty())
            return "the session has no channels";
        for (const CMOPFL_SignalContainer* pChannel : channels) {
            const std::string key = pChannel->m_strCDType.str();
            // The length is checked before the loop, which reads kSamples values without testing
            // the bounds again.
            if (pChannel->m_Samples.GetSize() != kSamples)
                return key + " holds " + std::to_string(pChannel->m_Samples.GetSize()) + " samples";
            for (int i = 0; i < kSamples; ++i) {
                const short expected = SampleOf(pChannel->m_strCDType, i, nGeneration);
                if (pChannel->m_Samples[i] != expected) {
                    return key + " sample " + std::to_string(i) + " is " + std::to_string(pChannel->m_Samples[i]) +
                           ", not " + std::to_string(expected) + " of " + comment;
                }
            }
        }
        // An empty text means that everything matched.
        return {};
    }

    // Declared before the two lists, so it is destroyed after them even when Close was not called:
    // members go in reverse order.
    std::unique_ptr<CKillTestProgram> m_program;
    std::unique_ptr<CMOPFL_MonitorFiles> m_monitor;
    std::unique_ptr<CMOPFL_RecallFiles> m_recall;
    // This and m_pSession are borrowed from the tree under m_monitor or m_recall and hold only
    // between Open and Close.
    CMOPFL* m_pFile = nullptr;
    CMOPFL_Session* m_pSession = nullptr;
};

// --- Generations of keyed values ---------------------------------------------------
// The settings and the registry kinds change one value per save, in turn a
// number, a block of numbers spanning several pages of the file, and one of
// a set of rows (new ones first, then changed ones). A state is the text of
// every value; the generation of a state is the highest one written into it.

constexpr int kRowKeys = 40;
// 4096 words of 4 bytes make 16384 bytes.
constexpr int kBlockWords = 4096;

// KindOf casts a remainder to this type, so the order of the names decides which generation writes
// what.
enum class ValueKind { Number, Block, Row };

// Generations 0, 1, 2 give Number, Block, Row, and 3 starts again with Number. Generations must
// not be negative, as the remainder would then match no kind.
ValueKind KindOf(int nGeneration)
{
    return static_cast<ValueKind>(nGeneration % 3);
}

// Row generations are 2, 5, 8 and so on, giving Row0, Row1, Row2. Generation 119 creates the last
// one, Row39, and 122 comes back to Row0, so from there on rows are changed rather than added.
std::string RowKey(int nGeneration)
{
    return "Row" + std::to_string((nGeneration / 3) % kRowKeys);
}

// The values after saves 0 to nGeneration, by key.
std::map<std::string, std::string> ExpectedValues(int nGeneration)
{
    // Replays all saves, later ones overwriting earlier ones. For generation 5 the result is
    // Generation "3", Block "4096 x 4", Row0 "2" and Row1 "5". The texts must have the same form
    // as those the Inspect methods build, since MatchValues compares them literally.
    std::map<std::string, std::string> values;
    for (int g = 0; g <= nGeneration; ++g) {
        switch (KindOf(g)) {
        case ValueKind::Number:
            values["Generation"] = std::to_string(g);
            break;
        case ValueKind::Block:
            values["Block"] = std::to_string(kBlockWords) + " x " + std::to_string(g);
            break;
        case ValueKind::Row:
            values[RowKey(g)] = std::to_string(g);
            break;
        }
    }
    return values;
}

// "count x value" for a block whose words are all the same, else what it holds.
std::string BlockText(const DWORD* pWords, size_t nWords)
{
    // Returns before pWords[0] is read, as there may be no data behind the pointer. The text ends
    // in "x", which MatchValues cannot read as a number and so reports.
    if (nWords == 0)
        return "0 x";
    // Each save fills the whole block with one number, so the first differing word shows where two
    // saves met.
    for (size_t i = 1; i < nWords; ++i) {
        if (pWords[i] != pWords[0])
            return "mixed block: word " + std::to_string(i) + " is " + std::to_string(pWords[i]) + " after " +
                   std::to_string(pWords[0]);
    }
    return std::to_string(nWords) + " x " + std::to_string(pWords[0]);
}

// Each pair is followed by a space, which is why the message in MatchValues continues with "where"
// and no space of its own.
std::string Describe(const std::map<std::string, std::string>& values)
{
    std::string text;
    for (const auto& [key, value] : values)
        text += key + "=" + value + " ";
    return text;
}

// Matches the values read against the state of the highest generation in them.
void MatchValues(const std::map<std::string, std::string>& values, KillTestPart& part)
{
    int nHighest = -1;
    for (const auto& [key, value] : values) {
        // The number is the last word: "4096 x 4" gives 4, and a value without a space is taken
        // whole. A mixed block may also yield a number here, but its text then fails the
        // comparison below.
        const size_t cut = value.rfind(' ');
        try {
            nHighest = std::max(nHighest, std::stoi(cut == std::string::npos ? value : value.substr(cut + 1)));
        } catch (const std::exception&) {
            part.problem = key + " holds \"" + value + "\"";
            return;
        }
    }
    // Reached with an empty map, for instance when the store lost everything.
    if (nHighest < 0) {
        part.problem = "no value of the test is there";
        return;
    }
    const std::map<std::string, std::string> expected = ExpectedValues(nHighest);
    // Comparing whole maps also catches earlier saves that were lost. If Row1 holds 5 but Block
    // still reads "4096 x 1", generation 5 calls for "4096 x 4" and the part fails. Keys that no
    // save writes fail too.
    if (values != expected) {
        part.problem = "holds " + Describe(values) + "where generation " + std::to_string(nHighest) + " is " +
                       Describe(expected);
        return;
    }
    part.nGeneration = nHighest;
}

// --- Settings rows in the parameters database --------------------------------------

constexpr const char* kSettingPrefix = "KillTest_";

// Writes one setting per save through the program's global parameter set. Between Open and Close
// m_program keeps the program up; Inspect starts programs of its own.
class CKillTestSettingsKind : public CKillTestKind {
public:
    const char* Name() const override { return "settings"; }

    void Open(int) override { m_program = std::make_unique<CKillTestProgram>(true); }

    void Save(int nGeneration) override
    {
        CMPA_ParametersSet& set = *g_pMPA_ParametersSet;
        // Stays FALSE unless one of the cases saves, so the test after the switch covers all
        // three.
        BOOL bSaved = FALSE;
        switch (KindOf(nGeneration)) {
        case ValueKind::Number:
            bSaved = set.SetParameterInt(CString(kSettingPrefix) + "Generation", nGeneration);
            break;
        case ValueKind::Block: {
            CDWordArray block;
            block.SetSize(kBlockWords);
            // All words carry the generation, so BlockText can later tell one save's block from a
            // mixture.
            for (int i = 0; i < kBlockWords; ++i)
                block[i] = static_cast<DWORD>(nGeneration);
            bSaved = set.SetParameterArray(CString(kSettingPrefix) + "Block", PARAMETER_ARRAY_DWORD, &block);
            break;
        }
        case ValueKind::Row:
            bSaved = set.SetParameter(CString(kSettingPrefix) + RowKey(nGeneration).c_str(),
                                      std::to_string(nGeneration).c_str());
            break;
        }
        if (!bSaved)
            Fail("the setting of generation " + std::to_string(nGeneration) + " was not saved");
    }

    void Close() override { m_program.reset(); }

    std::vector<KillTestPart> Inspect() override
    {
        KillTestPart part{"parameters database", -1, {}};
        CKillTestProgram program(false);
        const std::optional<std::string> problem = Attempt([&] {
            {
                CDB_MorvexParameters check(ParametersDatabasePath);
                if (!check.Check(0)) {
                    part.problem = "the database check fails: " + ErrorsText(program.Errors());
                    return;
                }
            }
            const std::string integrity = IntegrityOf(ParametersDatabasePath, MorvexDatabaseKind::Parameters);
            if (integrity != "ok") {
                part.problem = "integrity check: " + integrity;
                return;
            }
            MatchValues(ReadValues(), part);
        });
        // There is no need to reset the generation here: MatchValues sets it as its last step,
        // after everything has matched.
        if (problem)
            part.problem = *problem;
        return {part};
    }

    std::vector<std::string> JournaledFiles() const override { return {ParametersDatabasePath.str()}; }

private:
    // The test's settings as the program reads them, with a count of their
    // rows (a key must have one row).
    static std::map<std::string, std::string> ReadValues()
    {
        // Started before the global set is used, so the values come from a newly started program
        // and not from the one that saved them.
        CKillTestProgram program(true);
        CMPA_ParametersSet& set = *g_pMPA_ParametersSet;
        std::map<std::string, std::string> values;
        std::vector<std::string> keys = {"Generation"};
        for (int i = 0; i < kRowKeys; ++i)
            keys.push_back("Row" + std::to_string(i));
        for (const std::string& key : keys) {
            const CString value = set.GetParameter(CString(kSettingPrefix) + key.c_str());
            // An empty value counts as absent. After generation 1, for example, no row exists yet,
            // and ExpectedValues has none either.
            if (!value.IsEmpty())
                values[key] = value.str();
        }
        CDWordArray block;
        set.GetParameterArray(CString(kSettingPrefix) + "Block", PARAMETER_ARRAY_DWORD, &block);
        // A block that is not there leaves the array empty and is kept out of the map, like a
        // missing setting.
        if (block.GetSize() > 0)
            values["Block"] = BlockText(block.GetData(), static_cast<size_t>(block.GetSize()));

        CDaoStatement rows(set.m_pDatabase->Connection().Handle(),
                           "SELECT COUNT(*), COUNT(DISTINCT Name) FROM Parameters WHERE Name LIKE 'KillTest%'");
        // Five rows with four distinct names give a surplus of 1. The key "duplicate rows" is in
        // no expected state, so MatchValues reports it; reading by name alone would not show the
        // second row.
        if (rows.Step() && rows.ColumnInt(0) != rows.ColumnInt(1))
            values["duplicate rows"] = std::to_string(rows.ColumnInt(0) - rows.ColumnInt(1));
        return values;
    }

    std::unique_ptr<CKillTestProgram> m_program;
};

// --- The registry file ------------------------------------------------------------

constexpr const char* kRegistrySection = "KillTest";
// Rows have a section apart from the number and the block, and the fixed entries have a third one
// that only Prepare writes.
constexpr const char* kRegistryRowsSection = "KillTestRows";
constexpr const char* kRegistryFixedSection = "KillTestFixed";
constexpr int kFixedEntries = 40;

// Computed from the index, so Inspect can rebuild each text and needs no stored copy.
std::string FixedValue(int i)
{
    return "fixed value " + std::to_string(i) + " written once";
}

// Works through the process-wide profile functions, which need no program object, so Open and
// Close have nothing to do. Inspect first checks entries no save touches, then the changing
// values, and finally whether the store accepts another save.
class CKillTestRegistryKind : public CKillTestKind {
public:
    const char* Name() const override { return "registry"; }

    void Prepare() override
    {
        // Settings the saves never touch must survive every one of them.
        for (int i = 0; i < kFixedEntries; ++i) {
            if (!AfxWriteProfileString(kRegistryFixedSection, ("Entry" + std::to_string(i)).c_str(),
                                       FixedValue(i).c_str()))
                Fail("the fixed settings were not saved");
        }
        // Generation 0 is written after the fixed entries, so these are in place before the first
        // numbered save.
        CKillTestKind::Prepare();
    }

    void Open(int) override {}

    void Save(int nGeneration) override
    {
        BOOL bSaved = FALSE;
        switch (KindOf(nGeneration)) {
        case ValueKind::Number:
            bSaved = AfxWriteProfileInt(kRegistrySection, "Generation", nGeneration);
            break;
        case ValueKind::Block: {
            std::vector<DWORD> block(kBlockWords, static_cast<DWORD>(nGeneration));
            // The length is given in bytes: 4096 words make 16384.
            bSaved = AfxWriteProfileBinary(kRegistrySection, "Block", reinterpret_cast<LPBYTE>(block.data()),
                                           static_cast<UINT>(block.size() * sizeof(DWORD)));
            break;
        }
        case ValueKind::Row:
            bSaved = AfxWriteProfileString(kRegistryRowsSection, RowKey(nGeneration).c_str(),
                                           std::to_string(nGeneration).c_str());
            break;
        }
        if (!bSaved)
            Fail("the registry value of generation " + std::to_string(nGeneration) + " was not saved");
    }

    void Close() override {}

    std::vector<KillTestPart> Inspect() override
    {
        KillTestPart part{"registry file", -1, {}};
        // Read anew, as a starting program does.
        AfxRegistryReload();
        std::map<std::string, std::string> values;
        for (int i = 0; i < kFixedEntries; ++i) {
            const std::string entry = "Entry" + std::to_string(i);
            // A single lost entry settles the result, and the method returns with the generation
            // still at -1.
            if (AfxGetProfileString(kRegistryFixedSection, entry.c_str()).str() != FixedValue(i)) {
                part.problem = "the fixed " + entry + " is lost";
                return {part};
            }
        }
        // -1 as the default marks a missing value, as no generation is negative. The function
        // returns it unsigned, hence the cast in the comparison.
        const UINT nNumber = AfxGetProfileInt(kRegistrySection, "Generation", -1);
        if (nNumber != static_cast<UINT>(-1))
            values["Generation"] = std::to_string(static_cast<int>(nNumber));
        for (int i = 0; i < kRowKeys; ++i) {
            const std::string entry = "Row" + std::to_string(i);
            const CString value = AfxGetProfileString(kRegistryRowsSection, entry.c_str());
            if (!value.IsEmpty())
                values[entry] = value.str();
        }
        LPBYTE pData = nullptr;
        UINT nBytes = 0;
        if (AfxGetProfileBinary(kRegistrySection, "Block", &pData, &nBytes)) {
            // A length that is no multiple of 4 gives a text such as "a block of 10 bytes". Its
            // last word is no number, so MatchValues reports it, and no partial word is read.
            values["Block"] = nBytes % sizeof(DWORD) != 0
                                  ? "a block of " + std::to_string(nBytes) + " bytes"
                                  : BlockText(reinterpret_cast<const DWORD*>(pData), nBytes / sizeof(DWORD));
            // The profile function allocates the buffer and leaves it to the caller. It is freed
            // only after BlockText has read it.
            delete[] pData;
        }
        MatchValues(values, part);

        // A file that did not parse whole is moved aside at the next save:
        // a save here tells whether the store found it damaged.
        if (!AfxWriteProfileInt("KillTestProbe", "Inspected", 1) && part.problem.empty())
            part.problem = "the store cannot save after the kill";
        const fs::path folder = fs::path(AfxRegistryGetFilePath().GetString()).parent_path();
        // Looked for after the probing save, because the file is moved aside only then. This
        // finding replaces an earlier problem and takes back a generation that had matched.
        if (CountMatching(folder, [](const std::string& name) { return name.rfind("registry.bad-", 0) == 0; }) != 0) {
            part.problem = "the store found the file damaged and moved it aside";
            part.nGeneration = -1;
        }
        return {part};
    }

    int CountLeftovers() const override
    {
        const fs::path folder = fs::path(AfxRegistryGetFilePath().GetString()).parent_path();
        return CountMatching(folder, [](const std::string& name) { return name.rfind("registry.tmp-", 0) == 0; });
    }
};

// --- The rescue copies and the compaction at shut-down -----------------------------

constexpr const char* kRescueBallast = "KillTest_RescueBallast";
// This name and the ballast's both start with "KillTest", so ContentOf leaves them out when the
// rest of the content is compared.
constexpr const char* kRescueInfo = "KillTestGeneration";
// Large enough to leave free pages behind each change, for the compaction.
constexpr int kBallastWords = 16384;

// Each save changes both databases and then runs the rescue copying and the compaction on them.
// Prepare keeps the remaining content of both as text, and Inspect compares the live databases and
// the copies with it, so it must be called on the object that was prepared.
class CKillTestRescueKind : public CKillTestKind {
public:
    const char* Name() const override { return "rescue"; }

    void Prepare() override
    {
        CDaoDatabase personals;
        personals.Open(PersonalsDatabasePath, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::Personals));
        // Save only updates this row, and an UPDATE that finds no row changes nothing, so it has
        // to exist beforehand.
        personals.Execute("INSERT INTO [_MorvexPersonalsInfo_] (Description, Value) VALUES (?1, '0')",
                          {COleVariant(kRescueInfo)});
        personals.Close();
        // The start-up checks complete the databases: after them the rows
        // stay as they are.
        {
            CKillTestProgram program(false);
            CDB_MorvexParameters(ParametersDatabasePath).Check(0);
            CDB_MorvexPersonals(PersonalsDatabasePath).Check(0);
        }
        // Comes after the checks, so the content taken below is that of completed databases that
        // have been through one rescue and compaction.
        CKillTestKind::Prepare();
        // What the compaction must keep.
        m_parametersContent = Content(ParametersDatabasePath, MorvexDatabaseKind::Parameters);
        m_personalsContent = Content(PersonalsDatabasePath, MorvexDatabaseKind::Personals);
    }

    void Open(int) override {}

    // The program changes both databases while it runs, then makes the
    // rescue copies and compacts at its exit.
    void Save(int nGeneration) override
    {
        {
            // Both databases are opened in blocks of their own, so these objects are gone before
            // the rescue works on the files.
            CDaoDatabase parameters;
            parameters.Open(ParametersDatabasePath, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::Parameters));
            // Declared after the database it works on and therefore destroyed before it.
            CMPA_ParametersSet set(&parameters);
            CDWordArray ballast;
            ballast.SetSize(kBallastWords);
            for (int i = 0; i < kBallastWords; ++i)
                ballast[i] = static_cast<DWORD>(nGeneration);
            if (!set.SetParameterArray(kRescueBallast, PARAMETER_ARRAY_DWORD, &ballast))
                Fail("the parameters of generation " + std::to_string(nGeneration) + " were not saved");
        }
        {
            CDaoDatabase personals;
            personals.Open(PersonalsDatabasePath, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::Personals));
            // Written after the parameters. A kill between the two steps of generation 5 leaves
            // the parameters at 5 and the personals at 4, which is why each database is reported
            // as a part with its own generation.
            personals.Execute("UPDATE [_MorvexPersonalsInfo_] SET Value = ?1 WHERE Description = ?2",
                              {COleVariant(std::to_string(nGeneration).c_str()), COleVariant(kRescueInfo)});
            personals.Close();
        }
        CRescueOperations operations;
        const RescueResult result = MakeRescueCopiesAndCompact(
            PersonalFilesDirectory, ParametersDatabasePath, PersonalsDatabasePath,
            GetDatabasePassword(MorvexDatabaseKind::Parameters), GetDatabasePassword(MorvexDatabaseKind::Personals),
            operations);
        // The rescue reports failure through its result, which names the step that failed.
        if (!result.Succeeded())
            Fail("the rescue failed at the " + result.strFailure.str());
    }

    void Close() override {}

    std::vector<KillTestPart> Inspect() override
    {
        CKillTestProgram program(false);
        std::vector<KillTestPart> parts;
        // Only the two live databases go through the start-up check; the copies are inspected as
        // they lie. Prepare has already run a whole rescue, so all four files are expected to
        // exist.
        parts.push_back(InspectDatabase("parameters database", ParametersDatabasePath, MorvexDatabaseKind::Parameters,
                                        true, program));
        parts.push_back(InspectDatabase("personals database", PersonalsDatabasePath, MorvexDatabaseKind::Personals,
                                        true, program));
        parts.push_back(InspectDatabase("parameters rescue copy", CopyPath(ParametersRescueCopyName),
                                        MorvexDatabaseKind::Parameters, false, program));
        parts.push_back(InspectDatabase("personals rescue copy", CopyPath(PersonalsRescueCopyName),
                                        MorvexDatabaseKind::Personals, false, program));
        return parts;
    }

    std::vector<std::string> JournaledFiles() const override
    {
        return {ParametersDatabasePath.str(), PersonalsDatabasePath.str()};
    }

    int CountLeftovers() const override
    {
        auto temporary = [](const std::string& name) {
            // The first mark may stand anywhere in a name, the second only at its start.
            return name.find(".compacting") != std::string::npos || name.rfind(".~copy-", 0) == 0;
        };
        // CountMatching does not descend into folders, so the working directory and the rescue
        // folder are counted separately. A rescue folder that does not exist adds 0.
        return CountMatching(WorkingDirectory.GetString(), temporary) +
               CountMatching(fs::path(PersonalFilesDirectory.GetString()) / RescueFolderName, temporary);
    }

private:
    static CString CopyPath(LPCTSTR lpszName)
    {
        // The returned CString is built while the temporary string still exists, so the bare
        // pointer does not outlive its text.
        return (fs::path(PersonalFilesDirectory.GetString()) / RescueFolderName / lpszName).string().c_str();
    }

    static std::string Content(const CString& path, MorvexDatabaseKind kind)
    {
        CDaoDatabase db;
        db.Open(path, TRUE, TRUE, MakeDatabaseConnect(kind));
        std::string content = ContentOf(db);
        db.Close();
        return content;
    }

    // The generation a database holds; the live ones pass the program's
    // start-up check first.
    KillTestPart InspectDatabase(const char* name, const CString& path, MorvexDatabaseKind kind, bool bLive,
                                 CKillTestProgram& program) const
    {
        KillTestPart part{name, -1, {}};
        const bool bParameters = kind == MorvexDatabaseKind::Parameters;
        const std::optional<std::string> problem = Attempt([&] {
            // Tested first, so that a missing file is named as such and not as one that fails to
            // open.
            if (!fs::exists(path.GetString())) {
                part.problem = "is missing";
                return;
            }
            if (bLive) {
                // Held through the base class, so one call serves both kinds of database; the
                // object is gone before the file is opened again below.
                std::unique_ptr<CMorvexDB> check;
                if (bParameters)
                    check = std::make_unique<CDB_MorvexParameters>(path);
                else
                    check = std::make_unique<CDB_MorvexPersonals>(path);
                if (!check->Check(0)) {
                    part.problem = "the database check fails: " + ErrorsText(program.Errors());
                    return;
                }
            }
            const std::string integrity = IntegrityOf(path, kind);
            if (integrity != "ok") {
                part.problem = "integrity check: " + integrity;
                return;
            }
            CDaoDatabase db;
            db.Open(path, TRUE, TRUE, MakeDatabaseConnect(kind));
            // The copies are held to the same content as the live databases. This comes before the
            // generation is read, so a lost row counts even when the number is there.
            if (ContentOf(db) != (bParameters ? m_parametersContent : m_personalsContent)) {
                part.problem = "lost or changed rows besides the test's own";
                return;
            }
            if (bParameters) {
                CMPA_ParametersSet set(&db);
                CDWordArray ballast;
                set.GetParameterArray(kRescueBallast, PARAMETER_ARRAY_DWORD, &ballast);
                const std::string block = BlockText(ballast.GetData(), static_cast<size_t>(ballast.GetSize()));
                const std::string whole = std::to_string(kBallastWords) + " x ";
                // A whole block reads "16384 x 7". A short, empty or mixed one does not start with
                // "16384 x ", and its text becomes the problem.
                if (block.rfind(whole, 0) != 0) {
                    part.problem = "the ballast setting holds " + block;
                    return;
                }
                part.nGeneration = std::stoi(block.substr(whole.size()));
            } else {
                CDaoStatement st(db.Connection().Handle(),
                                 "SELECT Value FROM [_MorvexPersonalsInfo_] WHERE Description = '" +
                                     std::string(kRescueInfo) + "'");
                if (!st.Step()) {
                    part.problem = "the generation row is missing";
                    return;
                }
                // Prepare stored '0' here, and every save writes plain digits. Text that is no
                // number makes stoi throw, which Attempt reports.
                part.nGeneration = std::stoi(st.ColumnText(0));
            }
            db.Close();
        });
        if (problem)
            part.problem = *problem;
        // The number may already be set when something throws after it, for instance while
        // closing, so it is taken back.
        if (!part.problem.empty())
            part.nGeneration = -1;
        return part;
    }

    // This and m_personalsContent are filled only by Prepare and live only in this object, not in
    // a file.
    std::string m_parametersContent;
    std::string m_personalsContent;
};

} // namespace

void CKillTestKind::Prepare()
{
    // A virtual call, so each kind opens its own variant 0. It stands before the try, so Close
    // runs only after an Open that returned.
    Open(0);
    try {
        Save(0);
    } catch (...) {
        // The program and its files are closed before the error goes on to the caller.
        Close();
        throw;
    }
    Close();
}

// Serves the session and the settings kinds; the registry and the rescue kinds count their own
// temporary files instead.
int CKillTestKind::CountLeftovers() const
{
    // SQLite's journals are no leftovers: the next open plays them back.
    return 0;
}

// An unknown name gives null, which the caller has to test. The caller owns the returned object.
std::unique_ptr<CKillTestKind> CKillTestKind::Make(const std::string& name)
{
    if (name == "session")
        return std::make_unique<CKillTestSessionKind>();
    if (name == "settings")
        return std::make_unique<CKillTestSettingsKind>();
    if (name == "registry")
        return std::make_unique<CKillTestRegistryKind>();
    if (name == "rescue")
        return std::make_unique<CKillTestRescueKind>();
    return nullptr;
}

// The list must agree with the names Make compares and with what each kind's Name returns, so a
// new kind needs an entry in all three.
const std::vector<std::string>& CKillTestKind::Names()
{
    // Built at the first call and kept until the process ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> names = {"session", "settings", "registry", "rescue"};
    return names;
}
