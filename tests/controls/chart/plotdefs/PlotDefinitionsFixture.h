/*
 * Prepares the two inputs a plot definition list needs: module lists as byte blobs, and a file
 * tree whose analysis modules those lists refer to. A test usually calls RecordAndOpen, passes the
 * tree's modules to the definitions, and fills the tables through the insert helpers, which bind a
 * blob as a column value. The fixture owns the opened file, so the pointers handed out end with
 * it. The table helpers go through the global parameters database, which must be set up before
 * they are called.
 */
#pragma once
// Real personal files for the plot definitions of the person-file pages: a
// rider's file of a shipped bike, recorded through the monitor file, saved
// and reopened as a stored file, whose analysis modules the definitions
// find; and rows of the staged parameters database's definition tables.

#include "db/CMOTables.h"
#include "model/CBMemFile.h"
#include "model/CMOID.h"
#include "model/CMOInitInfo.h"
#include "model/COpenFileHelper.h"
#include "platform/base/CArray.h"
#include "platform/dao/CDaoDatabase.h"
#include "session/CMOPFL_AnalyseModules.h"
#include "session/CMOPFL_Directories.h"
#include "session/CMOPFL_Monitor.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_Recall.h"
#include "session/CMOPFL_SignalContainer.h"
#include "tests/session/PFLTestNodes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Blob bytes as the archives write them: 32-bit little-endian numbers,
// strings with a one-byte length (or 0xFF and a 16-bit one).
class BlobBytes {
public:
    // The lowest byte goes first whatever the machine's own order: 258 is written as 02 01 00 00.
    BlobBytes& U32(std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(static_cast<BYTE>(value >> (8 * i)));
        return *this;
    }
    BlobBytes& Text(const std::string& text)
    {
        // A length of 255 already needs the long form, because the single byte 0xFF is the marker
        // for it. A text of 300 bytes starts with FF 2C 01. Only two length bytes are written, so
        // a text must stay below 65536 bytes.
        if (text.size() < 255) {
            m_bytes.push_back(static_cast<BYTE>(text.size()));
        } else {
            m_bytes.push_back(0xFF);
            m_bytes.push_back(static_cast<BYTE>(text.size()));
            m_bytes.push_back(static_cast<BYTE>(text.size() >> 8));
        }
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        return *this;
    }
    // Ten reserved zeros and the count.
    BlobBytes& Header(std::uint32_t nCount)
    {
        // The reserved part takes 40 bytes, so with the count the first entry starts at byte 44.
        for (int i = 0; i < 10; ++i)
            U32(0);
        return U32(nCount);
    }
    // An entry has no fixed size: the code "AB" takes 3 bytes and the two numbers 8, which makes
    // 11.
    BlobBytes& Entry(const std::string& code, std::uint32_t nGroup, std::uint32_t nSubGroup)
    {
        return Text(code).U32(nGroup).U32(nSubGroup);
    }
    // Drops bytes from the end to make a blob that breaks off in the middle. nBytes must not
    // exceed the bytes written so far, or the unsigned subtraction wraps around.
    BlobBytes& Cut(std::size_t nBytes)
    {
        m_bytes.resize(m_bytes.size() - nBytes);
        return *this;
    }

    const std::vector<BYTE>& Bytes() const { return m_bytes; }
    void CopyTo(CByteArray& array) const
    {
        // The target is replaced, not extended, so an array can be used again.
        array.RemoveAll();
        for (BYTE b : m_bytes)
            array.Add(b);
    }
    COleVariant Variant() const
    {
        CByteArray array;
        CopyTo(array);
        return COleVariant(array);
    }

private:
    std::vector<BYTE> m_bytes;
};

// The IDs of a loaded definition list, in list order.
template <class TList>
std::vector<int> Ids(const TList& list)
{
    std::vector<int> ids;
    for (int i = 0; i < list.GetCount(); ++i)
        ids.push_back(list.GetAt(i)->m_nID);
    return ids;
}

// The bytes live in a local array, so fnRead must finish its reading within the call and not keep
// the archive.
inline void LoadBytes(const BlobBytes& bytes, const std::function<void(CArchive&)>& fnRead)
{
    CByteArray array;
    bytes.CopyTo(array);
    LoadArchiveBytes(array, fnRead);
}

// Copies into a vector, which GoogleTest can compare and print element by element.
inline std::vector<BYTE> BytesOf(const CByteArray& array)
{
    return std::vector<BYTE>(array.GetData(), array.GetData() + array.GetSize());
}

class PlotDefinitionsTest : public PFLDatabaseTest {
protected:
    // The files go before the base fixture takes down the database. The person list is reset here
    // as well, for a RecordAndOpen that was left early while the list still pointed to its local
    // rider.
    void TearDown() override
    {
        m_recall.reset();
        m_monitor.reset();
        CMonitorPersonList::Set(nullptr);
        PFLDatabaseTest::TearDown();
    }

    // The shipped rows out of the way of a test's own.
    static void ClearDefinitionTables()
    {
        Parameters().Execute("DELETE FROM [AMGRAPH]");
        Parameters().Execute("DELETE FROM [AMXYplot]");
    }

    // A rider of the group on the bike (the shipped modules are group 1's), with one short session recorded
    // live and saved, reopened as a stored file.
    CMOPFL_Recall* RecordAndOpen(const char* subDevice = "SDE_ZENTROVA", int nGroup = 1)
    {
        const CString path =
            MakePersonalFile((std::string("plots_") + subDevice + ".pdb").c_str(), subDevice, "Novak", "Jana", nGroup);
        {
            auto* pPerson = new CMOPFL_MoPerson;
            pPerson->SetValueById(PFLPERSON_FILENAME, &path, FALSE);
            OneRider rider;
            rider.m_pPerson = pPerson;
            // The list has to be in place before InitFile, since the monitor file is initialised
            // and loaded there, and it is needed no longer than that.
            CMonitorPersonList::Set(&rider);
            m_monitor = std::make_unique<CMOPFL_MonitorFiles>();
            auto* pMonitor = dynamic_cast<CMOPFL_Monitor*>(CreateObjectByTypeId(3101, "monitor"));
            InitFile(*m_monitor, pMonitor, subDevice);
            // The rider is a local of this block, so the global list must let go of it before the
            // block ends.
            CMonitorPersonList::Set(nullptr);
            pMonitor->AddMonitorSession(CMOPFL_SignalContainer::BaseRate, COleDateTime(2024, 3, 7, 9, 0, 0).m_dt,
                                        "Ride");
            pMonitor->Save();
            // Closes the monitor file after the save and before the same path is opened again
            // below.
            m_monitor.reset();
        }
        // Assigning the new list closes the file of an earlier call, so a pointer returned by that
        // call is no longer valid. The returned file belongs to m_recall and must not be deleted
        // by the test.
        m_recall = std::make_unique<CMOPFL_RecallFiles>();
        auto* pFile = dynamic_cast<CMOPFL_Recall*>(CreateObjectByTypeId(3121, path));
        InitFile(*m_recall, pFile, subDevice);
        return pFile;
    }

    // Finds the person by object ID anywhere below the file; null if the object found is not a
    // person.
    static CMOPFL_Person* PersonOf(const CMOPFL* pFile)
    {
        const CMOID persons(3460, 9);
        return dynamic_cast<CMOPFL_Person*>(pFile->FindDescendant(&persons));
    }

    // What the pages hand the definitions: the first person's analysis modules.
    static CMOPFL_AnalyseModules* AnalysisData(const CMOPFL* pFile)
    {
        // Only direct children of the person are searched. A file without a person or a person
        // without modules gives null.
        CMOPFL_Person* pPerson = PersonOf(pFile);
        for (int i = 0; pPerson != nullptr && i < pPerson->GetChildCount(); ++i) {
            if (auto* p = dynamic_cast<CMOPFL_AnalyseModules*>(pPerson->ChildAt(i)))
                return p;
        }
        return nullptr;
    }

    static CMOAnalyseModule* Module(const CMOPFL* pFile, const char* code)
    {
        // Looks a module up by its code alone, with -1 in place of a number. The file must have
        // analysis modules, as the result of AnalysisData is used directly.
        const CMOID_MAI_AnalyseModule key(-1, code);
        return dynamic_cast<CMOAnalyseModule*>(AnalysisData(pFile)->FindDescendant(&key));
    }

    static CDaoDatabase& Parameters() { return *g_pMOTablesMorvexParameters->GetDatabase(); }

    static void InsertGraph(int nId, const char* name, const char* subDevice, int nGroup, const char* type,
                            const char* drawType, const BlobBytes& modules, const char* comment = "")
    {
        // The statistics type is the same for all graphs added here, so a test can expect
        // "ST_TEST" without passing it.
        Parameters().Execute("INSERT INTO [AMGRAPH] (ID, Name, SubDeviceType, [Group], Type, DrawType, "
                             "AnalyseModulesList, StatisticsType, Comment) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
                             {COleVariant(static_cast<LONG>(nId)), COleVariant(name), COleVariant(subDevice),
                              COleVariant(static_cast<LONG>(nGroup)), COleVariant(type), COleVariant(drawType),
                              modules.Variant(), COleVariant("ST_TEST"), COleVariant(comment)});
    }

    static void InsertXYplot(LONG nId, const char* name, const char* subDevice, int nGroup, const BlobBytes& modules,
                             const char* comment = "")
    {
        // This table has no type, draw type or statistics column, so a definition consists of
        // little more than its two module lists in one blob.
        Parameters().Execute("INSERT INTO [AMXYplot] (ID, Name, SubDeviceType, [Group], AnalyseModulesList, Comment) "
                             "VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                             {COleVariant(nId), COleVariant(name), COleVariant(subDevice),
                              COleVariant(static_cast<LONG>(nGroup)), modules.Variant(),
                              COleVariant(comment)});
    }

    // A module list of codes in the shipped modules' group 1, sub-group 0.
    static BlobBytes GraphModules(const std::vector<std::string>& codes)
    {
        BlobBytes bytes;
        // The count must equal the number of entries that follow. Two one-letter codes give 44
        // bytes of header and two entries of 10, 64 bytes in all.
        bytes.Header(static_cast<std::uint32_t>(codes.size()));
        for (const std::string& code : codes)
            bytes.Entry(code, 1, 0);
        return bytes;
    }

    static BlobBytes XYModules(const std::string& x, const std::string& y)
    {
        BlobBytes bytes;
        // Two lists of one entry each, X before Y. The ten reserved numbers stand only once at the
        // front; the second list begins directly with its count.
        bytes.Header(1).Entry(x, 1, 0).U32(1).Entry(y, 1, 0);
        return bytes;
    }

    std::unique_ptr<CMOPFL_MonitorFiles> m_monitor;
    std::unique_ptr<CMOPFL_RecallFiles> m_recall;

private:
    // A person list that answers every index with the same person. It does not own that person,
    // and as a local object it has to be taken out of the global list before it ends.
    class OneRider : public CMonitorPersonList {
    public:
        int GetPersonCount() const override { return 1; }
        CMOPFL_Person* GetPersonAt(int) const override { return m_pPerson; }
        CMOPFL_Person* m_pPerson = nullptr;
    };

    static void InitFile(CMorvexObj& list, CMOPFL* pFile, const char* subDevice)
    {
        // The file is inserted before it is initialised, so it already has its place in the tree
        // when Init and Load run. Init gets the sub-device through the info object, and Load comes
        // last. The entry is a local that lasts until Load has returned.
        list.InsertChild(pFile, -1, FALSE);
        COpenFile entry;
        entry.m_strSubDeviceType = subDevice;
        CMOII_PFL info(&entry);
        pFile->Init(&info);
        pFile->Load(-1);
    }
};
