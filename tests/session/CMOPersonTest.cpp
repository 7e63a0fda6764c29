/*
 * Checks a person node from its state bits up to the dashboard it copies for itself. Small classes
 * defined here take the place of the image, the communication holder and the worker registry; the
 * last two write into an event log, so the order in which the person calls them can be compared.
 * The state, session, image and communication tests need only the node itself, while special
 * fields, copies and dashboards run on a fixture with the system databases and the tables built on
 * them. The logs are held by reference and have to outlive the objects that write to them.
 */
#include "session/CMOPerson.h"

#include "db/CMOTables.h"
#include "session/CMOFile.h"
#include "model/CMOID.h"
#include "config/dashboards/CMOMVX_DashboardsSets.h"
#include "model/CMORuntimeClasses.h"
#include "session/CMorvexPersonSpecialFields.h"
#include "session/CPersonCommunication.h"
#include "session/CPersonImage.h"
#include "tests/db/SystemDatabasesFixture.h"
#include "tests/support/FrameworkExceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// --- Test parts -------------------------------------------------------------

// An ARGB bitmap in memory, as the drawing layer's bitmaps are to the person.
class CMemoryImage : public CPersonImage {
public:
    // The width is widened to size_t before the multiplication, so the pixel count is not cut to
    // the range of UINT.
    CMemoryImage(UINT nWidth, UINT nHeight, DWORD dwFill)
        : m_nWidth(nWidth), m_nHeight(nHeight), m_pixels(static_cast<size_t>(nWidth) * nHeight, dwFill)
    {
    }
    UINT GetWidth() const override { return m_nWidth; }
    UINT GetHeight() const override { return m_nHeight; }
    // Cuts to size and does not scale: asking a 5 x 5 image for 3 x 2 gives its top left corner,
    // and asking for more than there is gives the image's own size.
    std::unique_ptr<CPersonImage> CloneArgb(UINT nWidth, UINT nHeight) const override
    {
        const UINT w = std::min(nWidth, m_nWidth);
        const UINT h = std::min(nHeight, m_nHeight);
        auto pClone = std::make_unique<CMemoryImage>(w, h, 0);
        for (UINT y = 0; y < h; ++y)
            for (UINT x = 0; x < w; ++x)
                pClone->SetPixel(x, y, GetPixel(x, y));
        return pClone;
    }
    // Rows lie one after the other: in a 3 x 2 image the pixel (2, 1) is entry 1 * 3 + 2 = 5, the
    // last one. There is no range check, so callers keep x and y inside the image.
    DWORD GetPixel(UINT x, UINT y) const override { return m_pixels[static_cast<size_t>(y) * m_nWidth + x]; }
    void SetPixel(UINT x, UINT y, DWORD dwArgb) override { m_pixels[static_cast<size_t>(y) * m_nWidth + x] = dwArgb; }

private:
    UINT m_nWidth;
    UINT m_nHeight;
    std::vector<DWORD> m_pixels;
};

using EventLog = std::vector<std::string>;

// Writes one word for each step of its life. The destructor logs too, so the log has to live
// longer than the holder.
class CLoggingCommunication : public CPersonCommunication {
public:
    explicit CLoggingCommunication(EventLog& log) : m_log(log) {}
    ~CLoggingCommunication() override { m_log.push_back("deleted"); }
    void SetDetaching() override { m_log.push_back("detaching"); }
    void Close() override { m_log.push_back("close"); }

private:
    EventLog& m_log;
};

// Takes the place of the current registry for as long as it lives and then puts the earlier one
// back. Several of them would therefore have to end in the reverse order of their creation.
class CLoggingWorkerRegistry : public CPersonWorkerRegistry {
public:
    explicit CLoggingWorkerRegistry(EventLog& log) : m_log(log) { m_pPrevious = Set(this); }
    ~CLoggingWorkerRegistry() override { Set(m_pPrevious); }
    // Logs the serial number, which shows which person gave up its worker entry.
    void RemoveWorkerOfPerson(int nSerialNumber) override
    {
        m_log.push_back("remove " + std::to_string(nSerialNumber));
    }

private:
    EventLog& m_log;
    CPersonWorkerRegistry* m_pPrevious = nullptr;
};

// A configured dashboard: it answers the window-type search of its first half.
class CTestDashboard : public CMorvexObj {
    // Makes the class creatable through its runtime class, which the class override for type 1116
    // relies on. This needs the default constructor.
    DECLARE_DYNCREATE(CTestDashboard)

public:
    CTestDashboard() : CMorvexObj(1116) {}
    BOOL Matches(const CMOID* pId) const override
    {
        // Answers only a search without a window type name; with a name it does not match, even
        // when the number fits. Other kinds of ID go to the base class.
        if (const auto* pWndType = CMOID::As<CMOID_MVX_DashboardWndType>(pId))
            return pWndType->m_nWndType1 == m_nWindowType && pWndType->m_strWndTypeName.IsEmpty();
        return CMorvexObj::Matches(pId);
    }
    // Takes over the window type when the source is a dashboard of this class and leaves the rest,
    // such as the name, to the base class.
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override
    {
        if (const auto* pDashboard = dynamic_cast<const CTestDashboard*>(pSource))
            m_nWindowType = pDashboard->m_nWindowType;
        return CMorvexObj::CopyValues(pSource, nIgnored);
    }
    int m_nWindowType = 0;
};
IMPLEMENT_DYNCREATE(CTestDashboard, CMorvexObj)

// --- State ---------------------------------------------------------------------

TEST(CMOPersonState, SetStateChangesOneGroupOfBits)
{
    struct Case {
        const char* name;
        std::vector<DWORD> calls;
        DWORD expected;
    };
    // Bits 1 and 2 are the connection, 16 to 128 the session, and a new value replaces only its
    // own group. Calls 2, 32, 1 give 2, then 34, then 33, because 1 takes out the 2 and leaves the
    // 32. Session values without a connection are dropped, so 1, 32 stays 1. The value 3 is no
    // state of its own and is ignored as 4, 256 and 0 are.
    const Case cases[] = {
        {"a session state needs a connection", {1, 32}, 1},
        {"connected, then paused", {2, 32}, 34},
        {"disconnecting keeps the session bits", {2, 32, 1}, 33},
        {"a new session state replaces the old", {2, 32, 64}, 66},
        {"reconnecting keeps the session state", {2, 16, 1, 2}, 18},
        {"unknown values change nothing", {2, 3, 4, 256, 0}, 2},
        {"128 like the other session states", {2, 128}, 130},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMOPerson person;
        // The result is 1 for ignored values too, so callers cannot tell from it whether the state
        // changed.
        for (DWORD state : c.calls)
            EXPECT_EQ(person.SetState(state), 1);
        EXPECT_EQ(person.GetState(), c.expected);
    }

    CMOPerson person;
    person.SetState(2);
    person.SetState(64);
    // The state is 66 here. One set bit of the mask is enough for TestState, and only the second
    // mask has none in common with it.
    EXPECT_TRUE(person.TestState(PERSONSTATE_ENDED | PERSONSTATE_PAUSED));
    EXPECT_FALSE(person.TestState(PERSONSTATE_DISCONNECTED | PERSONSTATE_PAUSED));
}

// The current session is the last one among the person's children and
// grandchildren; a session deeper down, or none at all, is not.
TEST(CMOPersonSessions, TheCurrentSessionIsTheLastOneBelowThePerson)
{
    CMOPerson person;
    EXPECT_EQ(person.GetCurrentSession(), nullptr);
    auto* pList = new CMorvexObj;
    person.InsertChild(pList, -1, FALSE);
    auto* pFirst = new CMOSession;
    pList->InsertChild(pFirst, -1, FALSE);
    auto* pNested = new CMorvexObj;
    pFirst->InsertChild(pNested, -1, FALSE);
    // This session is the last one in the whole tree, but it lies too deep to count, so pFirst
    // stays the current one.
    pNested->InsertChild(new CMOSession, -1, FALSE);
    EXPECT_EQ(person.GetCurrentSession(), pFirst);
    auto* pSecond = new CMOSession;
    pList->InsertChild(pSecond, -1, FALSE);
    EXPECT_EQ(person.GetCurrentSession(), pSecond);
    // A session straight below the person counts too, in child order.
    auto* pOwn = new CMOSession;
    // Inserted at position 0 and so before pList; pSecond still comes later in child order and
    // stays the current session.
    person.InsertChild(pOwn, 0, FALSE);
    EXPECT_EQ(person.GetCurrentSession(), pSecond);
    pList->RemoveChildAt(pList->IndexOfChild(pSecond), FALSE);
    pList->RemoveChildAt(pList->IndexOfChild(pFirst), FALSE);
    // With both sessions of the list taken out, the person's direct child is the last one left.
    EXPECT_EQ(person.GetCurrentSession(), pOwn);
}

// --- Images ------------------------------------------------------------------------

TEST(CMOPersonImages, OnlyOpaqueRedTakesTheRiderColour)
{
    CMOPerson person;
    // The rider is opaque green, the images below are blue and red, so a replaced pixel cannot be
    // mistaken for an untouched one.
    person.m_dwColor = 0xFF00FF00;
    CMemoryImage first(3, 2, 0xFF0000FF);
    first.SetPixel(0, 0, 0xFFFF0000);   // opaque red
    first.SetPixel(1, 0, 0x80FF0000);   // half-transparent red
    first.SetPixel(2, 1, 0xFFFF0001);   // nearly red
    CMemoryImage larger(5, 5, 0xFFFF0000);

    // The third image is missing on purpose: slot 2 must stay empty without stopping slot 3 from
    // being filled.
    person.SetPersonImages(&first, &larger, nullptr, &first);

    CPersonImage* pImage = person.GetPersonImage(0);
    ASSERT_NE(pImage, nullptr);
    // The person keeps a recoloured clone and not the caller's image, so the caller's local images
    // may end before the person does.
    ASSERT_NE(pImage, &first);
    // Only the exact value 0xFFFF0000 is replaced. A different alpha or a blue part of 1 is enough
    // to keep a pixel as it is.
    EXPECT_EQ(pImage->GetPixel(0, 0), 0xFF00FF00u);
    EXPECT_EQ(pImage->GetPixel(1, 0), 0x80FF0000u);
    EXPECT_EQ(pImage->GetPixel(2, 1), 0xFFFF0001u);
    EXPECT_EQ(pImage->GetPixel(0, 1), 0xFF0000FFu);
    // The sources stay as they are.
    EXPECT_EQ(first.GetPixel(0, 0), 0xFFFF0000u);

    // Every image at the first one's size.
    ASSERT_NE(person.GetPersonImage(1), nullptr);
    EXPECT_EQ(person.GetPersonImage(1)->GetWidth(), 3u);
    EXPECT_EQ(person.GetPersonImage(1)->GetHeight(), 2u);
    // The 5 x 5 image was cut to 3 x 2, and its red pixels were then coloured like those of the
    // first image.
    EXPECT_EQ(person.GetPersonImage(1)->GetPixel(2, 1), 0xFF00FF00u);
    EXPECT_EQ(person.GetPersonImage(2), nullptr);
    EXPECT_NE(person.GetPersonImage(3), nullptr);
    // Index 4 lies behind the four images and gives null.
    EXPECT_EQ(person.GetPersonImage(4), nullptr);

    // A red rider keeps the images as they are; no first image, no images.
    person.m_dwColor = 0xFFFF0000;
    // A call replaces the whole set: slot 3 was filled by the first call and is empty after this
    // one.
    person.SetPersonImages(&first, nullptr, nullptr, nullptr);
    ASSERT_NE(person.GetPersonImage(0), nullptr);
    EXPECT_EQ(person.GetPersonImage(0)->GetPixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(person.GetPersonImage(3), nullptr);
    // The other three images are given and still not taken, and the image left in slot 0 by the
    // call before is dropped as well.
    person.SetPersonImages(nullptr, &first, &first, &first);
    for (int i = 0; i < CMOPerson::ImageCount; ++i)
        EXPECT_EQ(person.GetPersonImage(i), nullptr);
}

// --- Communication -------------------------------------------------------------------

TEST(CMOPersonCommunication, DestructionDetachesBeforeAnythingIsTakenDown)
{
    // Declared first and so destroyed last: the registry and the person both hold on to it.
    EventLog log;
    CLoggingWorkerRegistry registry(log);
    {
        auto pPerson = std::make_unique<CMOPerson>();
        pPerson->m_nDeviceSerialNumber = 4711;
        pPerson->SetComHelper(std::make_unique<CLoggingCommunication>(log));
        // The person is left connected and paused with curve points, so it is destroyed in the
        // middle of a session.
        pPerson->SetState(2);
        pPerson->SetState(32);
        pPerson->m_nCurvePointCount = 12;
        ASSERT_NE(pPerson->GetComHelper(), nullptr);
    }
    // The holder hears of the detaching first, then the worker entry goes, and only then is the
    // holder closed and deleted. Closing it earlier would take the connection down while the
    // worker is still registered.
    EXPECT_EQ(log, (EventLog{"detaching", "remove 4711", "close", "deleted"}));

    // A rider without a holder still gives up the worker entry.
    log.clear();
    { CMOPerson person; }
    // A new person has serial number 0, and the entry is given up under that number too.
    EXPECT_EQ(log, (EventLog{"remove 0"}));
}

TEST(CMOPersonCommunication, ReplacingTheHolderTakesTheOldOneDown)
{
    // Two logs keep the holders apart, so it shows that the new one is not touched while the old
    // one is taken down.
    EventLog oldLog;
    EventLog newLog;
    CMOPerson person;
    person.SetComHelper(std::make_unique<CLoggingCommunication>(oldLog));

    person.SetComHelper(std::make_unique<CLoggingCommunication>(newLog));
    EXPECT_EQ(oldLog, (EventLog{"detaching", "close", "deleted"}));
    EXPECT_TRUE(newLog.empty());

    person.CloseComHelper();
    EXPECT_EQ(person.GetComHelper(), nullptr);
    EXPECT_EQ(newLog, (EventLog{"detaching", "close", "deleted"}));
    // Closing without a holder does nothing, so the log stays at its three entries and repeated
    // calls do no harm.
    person.CloseComHelper();
    EXPECT_EQ(newLog.size(), 3u);
}

// --- Special fields, copies and dashboards (need the parameters database) -----------

class CMOPersonDatabaseTest : public SystemDatabasesTest {
protected:
    void SetUp() override
    {
        SystemDatabasesTest::SetUp();
        // The tables are built on the system databases, so they are made after the base class has
        // set those up and released before it takes them down.
        m_tables = std::make_unique<CMOTables>();
        m_tables->Init();
    }
    void TearDown() override
    {
        m_tables.reset();
        SystemDatabasesTest::TearDown();
    }

    std::unique_ptr<CMOTables> m_tables;
};

TEST_F(CMOPersonDatabaseTest, InitCreatesTheSpecialFieldsOfTheDeviceType)
{
    CMOPerson modelA;
    modelA.m_strSubDeviceType = "SDE_ZENTROVA";
    modelA.Init();
    ASSERT_NE(modelA.GetSpecialFields(), nullptr);
    // The class of the special fields follows from the sub-device type alone, so that string has
    // to be set before Init is called.
    EXPECT_STREQ(modelA.GetSpecialFields()->GetRuntimeClass()->m_lpszClassName, "CPersonSpecialFieldsZentRova");
    EXPECT_TRUE(modelA.IsInitialised());

    CMOPerson modelB;
    modelB.m_strSubDeviceType = "SDE_ZENTROVA_B";
    modelB.Init();
    ASSERT_NE(modelB.GetSpecialFields(), nullptr);
    EXPECT_STREQ(modelB.GetSpecialFields()->GetRuntimeClass()->m_lpszClassName, "CPersonSpecialFieldsZentRovaB");

    // Init again on an unknown sub-device: the old object goes, none comes.
    modelB.m_strSubDeviceType = "SDE_UNKNOWN";
    // The exception does not bring the old state back: the special fields of the former sub-device
    // are already gone when it leaves Init.
    EXPECT_TRUE(ThrowsInvalidArg([&] { modelB.Init(); }));
    EXPECT_EQ(modelB.GetSpecialFields(), nullptr);
}

TEST_F(CMOPersonDatabaseTest, CopyKeepsTheDataButNotTheLiveParts)
{
    EventLog log;   // outlives the person, whose helper logs its deletion
    CMOPerson source;
    source.m_strSubDeviceType = "SDE_ZENTROVA_B";
    // Creates the special fields object that is used below; without it GetSpecialFields would be
    // null.
    source.Init();
    source.SetName("Muster Erika");
    source.m_strLastName = "Muster";
    source.m_strFirstName = "Erika";
    source.m_strAddress = "Weg 1";
    source.m_strEmail = "e@example.org";
    source.m_strSex = "Female";
    source.m_nBirthyear = 1980;
    source.m_nHeight = 172;
    source.m_fWeight = 61.5f;
    source.m_strComment = "note";
    source.m_nSportSince = 1999;
    source.m_strDeviceID = "4711";
    source.m_nDeviceSerialNumber = 4711;
    source.m_dwColor = 0xFF112233;
    source.SetState(2);
    const double radius = 172.5;
    // Ties the fields to the person's own byte array, so the value set next ends up in the bytes
    // that the copy takes over.
    source.GetSpecialFields()->LoadFromBlob(&source.m_specialFieldsBytes);
    source.GetSpecialFields()->SetValue(SPECIALFIELD_CRANK_RADIUS, &radius);
    CMemoryImage image(2, 2, 0xFFFF0000);
    // From here on come the live parts: images, holder, curve counter and device state. The copy
    // must end without them.
    source.SetPersonImages(&image, &image, &image, &image);
    source.SetComHelper(std::make_unique<CLoggingCommunication>(log));
    source.m_nCurveCounter = 9;
    source.m_nDeviceState = 1;

    CMOPerson copy;
    // The copy was never initialised; its special fields are created during the copying, from the
    // sub-device type it takes over.
    copy.CopyValues(&source);

    EXPECT_EQ(copy.GetName(), "Muster Erika");
    EXPECT_EQ(copy.m_strSubDeviceType, "SDE_ZENTROVA_B");
    EXPECT_EQ(copy.m_strLastName, "Muster");
    EXPECT_EQ(copy.m_strFirstName, "Erika");
    EXPECT_EQ(copy.m_strAddress, "Weg 1");
    EXPECT_EQ(copy.m_strEmail, "e@example.org");
    EXPECT_EQ(copy.m_strSex, "Female");
    EXPECT_EQ(copy.m_nBirthyear, 1980);
    EXPECT_EQ(copy.m_nHeight, 172);
    EXPECT_EQ(copy.m_fWeight, 61.5f);
    EXPECT_EQ(copy.m_strComment, "note");
    EXPECT_EQ(copy.m_nSportSince, 1999);
    EXPECT_EQ(copy.m_strDeviceID, "4711");
    EXPECT_EQ(copy.m_nDeviceSerialNumber, 4711);
    EXPECT_EQ(copy.m_dwColor, 0xFF112233u);
    // The state is copied as data: the copy counts as connected although it has no communication
    // holder.
    EXPECT_EQ(copy.GetState(), 2u);

    // Its own special fields, loaded from the copied bytes.
    ASSERT_EQ(copy.m_specialFieldsBytes.GetSize(), 12);
    EXPECT_EQ(std::memcmp(copy.m_specialFieldsBytes.GetData(), source.m_specialFieldsBytes.GetData(), 12), 0);
    ASSERT_NE(copy.GetSpecialFields(), nullptr);
    EXPECT_NE(copy.GetSpecialFields(), source.GetSpecialFields());
    // The copy's fields point at the copy's bytes. If they pointed at the source's, a value set on
    // one person would change the other.
    EXPECT_EQ(copy.GetSpecialFields()->GetBlob(), &copy.m_specialFieldsBytes);
    EXPECT_EQ(*copy.GetSpecialFields()->GetValue(SPECIALFIELD_CRANK_RADIUS), 172.5);

    EXPECT_EQ(copy.GetPersonImage(0), nullptr);
    EXPECT_EQ(copy.GetComHelper(), nullptr);
    EXPECT_EQ(copy.GetDashboard(), nullptr);
    // The counter is read with load(), as an atomic value; the source's 9 is not taken over.
    EXPECT_EQ(copy.m_nCurveCounter.load(), 0);
    EXPECT_EQ(copy.m_nDeviceState.load(), 0);

    // A source of an unknown sub-device: the copy ends without special fields.
    CMOPerson unknown;
    unknown.m_strSubDeviceType = "SDE_UNKNOWN";
    // The special fields from the first copy are removed before the exception gets out, so none
    // are left that belong to another sub-device type.
    EXPECT_TRUE(ThrowsInvalidArg([&] { copy.CopyValues(&unknown); }));
    EXPECT_EQ(copy.GetSpecialFields(), nullptr);
}

TEST_F(CMOPersonDatabaseTest, DashboardIsACopyOfTheOneOfTheListsWindowType)
{
    // The override is global, so it is undone in a destructor. That also holds when a failed
    // ASSERT leaves the test early.
    struct OverrideGuard {
        OverrideGuard() { g_pMORuntimeClasses->OverrideClass(1116, RUNTIME_CLASS(CTestDashboard)); }
        ~OverrideGuard() { g_pMORuntimeClasses->OverrideClass(1116, nullptr); }
    } dashboardClass;
    CMOMVX_DashboardsSets sets;
    auto* pOther = new CTestDashboard;
    // The dashboard with the wrong window type stands first, so simply taking the first child
    // would be noticed.
    pOther->m_nWindowType = 32;
    sets.InsertChild(pOther, -1, FALSE);
    auto* pConfigured = new CTestDashboard;
    pConfigured->m_nWindowType = 16;
    pConfigured->SetName("Monitor dashboard");
    // A child below the configured dashboard shows that the copy takes the whole subtree along.
    pConfigured->InsertChild(new CTestDashboard, -1, FALSE);
    sets.InsertChild(pConfigured, -1, FALSE);

    CMOFiles list(3051);
    // The person has no window type of its own here: the 16 comes from the list above it and picks
    // pConfigured.
    list.SetWindowType(16);
    auto* pPerson = new CMOPerson;
    list.InsertChild(pPerson, -1, FALSE);
    // With one child already there, the dashboard lands at position 1.
    pPerson->InsertChild(new CMorvexObj(5020), -1, FALSE);
    // Clears the marks left from building the tree, so the checks below show the effect of
    // CreateDashboard alone.
    pPerson->SetModified(FALSE, TRUE, FALSE);
    list.SetModified(FALSE, TRUE, FALSE);

    EXPECT_EQ(pPerson->CreateDashboard(), 1);
    CMorvexObj* pFirst = pPerson->GetDashboard();
    ASSERT_NE(pFirst, nullptr);
    EXPECT_NE(pFirst, pConfigured);
    EXPECT_EQ(pPerson->ChildAt(1), pFirst);
    EXPECT_EQ(pFirst->GetName(), "Monitor dashboard");
    EXPECT_EQ(pFirst->GetChildCount(), 1);
    // The copy is marked as not to be saved, and inserting it must not make the person look
    // edited.
    EXPECT_TRUE((pFirst->GetStyle() & MOSTYLE_NOSAVE) != 0);
    EXPECT_FALSE(pFirst->IsModified(TRUE));
    EXPECT_FALSE(pPerson->IsModified(FALSE));

    // A second call replaces the copy.
    pPerson->m_nDashboardState = 5;
    EXPECT_EQ(pPerson->CreateDashboard(), 1);
    // Still two children, the first one and one dashboard: the earlier copy was taken out and not
    // just left behind.
    EXPECT_EQ(pPerson->GetChildCount(), 2);
    EXPECT_NE(pPerson->GetDashboard(), nullptr);
    // The 5 set above belonged to the old copy; a new dashboard starts from 0.
    EXPECT_EQ(pPerson->m_nDashboardState, 0);
    EXPECT_FALSE(pPerson->IsModified(FALSE));

    // Emptying the children takes the dashboard too.
    pPerson->DeleteAllChildren();
    EXPECT_EQ(pPerson->GetDashboard(), nullptr);

    // No dashboard for the window type, or no list above: none.
    list.SetWindowType(64);
    // Neither dashboard has window type 64, so the result is -1 and no dashboard is left.
    EXPECT_EQ(pPerson->CreateDashboard(), -1);
    EXPECT_EQ(pPerson->GetDashboard(), nullptr);
    CMOPerson loose;
    EXPECT_EQ(loose.CreateDashboard(), -1);
}

} // namespace
