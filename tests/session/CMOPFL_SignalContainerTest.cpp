/*
 * Checks how a signal container turns raw 16-bit samples into calibrated values, packs them into
 * blobs for each memory mode, and saves and reloads them as rows of a person's file. The first
 * tests work on a bare container that is initialised, filled through its public arrays and then
 * read back through small helpers that turn arrays into vectors. The later ones use a fixture that
 * builds a person, a session and containers on a real personal file; closing the person releases
 * the file, so a second person can reopen it or plain SQL can prepare rows. Expected blobs are
 * built word by word, independently of the container's own writer. Init comes before a test sets
 * any values, because it puts many members back to their defaults.
 */
#include "session/CMOPFL_SignalContainer.h"

#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "db/CMPA_CompsToDeviceSet.h"
#include "db/CPFL_SignalsSet.h"
#include "model/CMOID.h"
#include "model/CMOInitInfo.h"
#include "model/CMOMVX_Errors.h"
#include "model/CMorvexError.h"
#include "platform/base/CArchive.h"
#include "platform/dao/CDaoConnection.h"
#include "platform/dao/CDaoDatabase.h"
#include "session/CMOPFL_Person.h"
#include "tests/session/PFLTestNodes.h"
#include "tests/support/FrameworkExceptions.h"
#include "tests/support/RecordingGridAccess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using Words = std::vector<int>;
using Shorts = std::vector<short>;

// The bytes as a blob; the array lives until the end of the full expression.
struct Blob {
    // Copies the bytes, so the vector passed in may be a temporary.
    explicit Blob(const std::vector<BYTE>& bytes)
    {
        array.SetSize(static_cast<INT_PTR>(bytes.size()));
        // An empty vector may return a null data pointer, and memcpy must not be given one even
        // for zero bytes.
        if (!bytes.empty())
            std::memcpy(array.GetData(), bytes.data(), bytes.size());
    }
    // Lets a Blob be passed straight to LoadValues. The reference points into this object, so a
    // caller that needs the array beyond one expression must name the Blob, as the damaged-row
    // test does.
    operator const CByteArray&() const { return array; }
    CByteArray array;
};

std::vector<BYTE> Bytes(const CByteArray& blob)
{
    return std::vector<BYTE>(blob.GetData(), blob.GetData() + blob.GetSize());
}

// Little-endian words, then (optionally) 16-bit values.
std::vector<BYTE> Pack(const Words& words, const Shorts& shorts = {})
{
    std::vector<BYTE> bytes;
    // The cast to unsigned gives negative words a defined bit pattern: -1 becomes four FF bytes.
    // Shifting instead of copying memory fixes the byte order whatever the host uses.
    for (int w : words)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<BYTE>(static_cast<unsigned>(w) >> (8 * i)));
    // Goes through unsigned short for the same reason: -7 is 0xFFF9 and is written as F9 FF.
    for (short s : shorts)
        for (int i = 0; i < 2; ++i)
            bytes.push_back(static_cast<BYTE>(static_cast<unsigned short>(s) >> (8 * i)));
    return bytes;
}

// Returns a snapshot, so a later load into the container does not change what a test has already
// taken.
Shorts SamplesOf(const CMOPFL_SignalContainer& container)
{
    const CArray<short, short>& samples = container.m_Samples;
    return Shorts(samples.GetData(), samples.GetData() + samples.GetSize());
}

// Replaces the samples directly and leaves m_RunLengthData, the memory mode and the sample rate as
// they were. Those decide how the samples are stored, so a test sets them itself.
void SetSamples(CMOPFL_SignalContainer& container, const Shorts& samples)
{
    container.m_Samples.RemoveAll();
    for (short s : samples)
        container.m_Samples.Add(s);
}

// The order matters: index 0 is c0, the gain when it stands alone and the constant term when two
// to four coefficients are present.
void SetCoefficients(CMOPFL_SignalContainer& container, const std::vector<double>& coefficients)
{
    container.m_Coefficients.RemoveAll();
    for (double c : coefficients)
        container.m_Coefficients.Add(c);
}

// Init receives a local info object, which is gone when this helper returns. Call it before
// setting fields such as the sample rate or sensor ID, since Init resets them.
void InitContainer(CMOPFL_SignalContainer& container, const char* componentType, const char* cdType = "CD_FORCE",
                   int nId = 2)
{
    CMOII_PFL_SignalContainer info(nId, componentType, cdType);
    container.Init(&info);
}

// Runs the container's own writer in its current memory mode and returns the bytes. An empty
// result means that the mode stores nothing.
std::vector<BYTE> Stored(CMOPFL_SignalContainer& container)
{
    CByteArray blob;
    container.StoreValues(blob);
    return Bytes(blob);
}

} // namespace

// --- Calibration ---------------------------------------------------------------------

struct CalibrationCase {
    const char* componentType;
    std::vector<double> coefficients;
    // Given in raw units, like dRaw. It is calibrated with the same coefficients before it is
    // subtracted, so it is not a shift of the finished value.
    int nOffset;
    double dRaw;
    // FALSE leaves the offset out entirely: {5, 2} with raw 10 then gives 5 + 2 * 10 = 25 even
    // though the offset is 3.
    BOOL bSubtract;
    double dExpected;
};

// For CO_FORCE one coefficient is a plain gain, and two to four form a polynomial with c0 as the
// constant. The calibrated offset is then subtracted: {5, 2}, raw 10, offset 3 gives (5 + 20) - (5
// + 6) = 14, so c0 drops out. With {1, 2, 3, 4}, raw 2 gives 1 + 4 + 12 + 32 = 49, and offset 1
// takes away 10 to leave 39. No coefficients or five of them return the raw value, and component
// types without a calibration return -1.
TEST(SignalContainerCalibration, FollowsTheComponentAndTheCoefficientCount)
{
    const CalibrationCase cases[] = {
        {"CO_FORCE", {2.0}, 3, 10.0, TRUE, 14.0},
        {"CO_FORCE", {2.0}, 0, 10.0, TRUE, 20.0},
        {"CO_FORCE", {5.0, 2.0}, 0, 10.0, TRUE, 25.0},       // a zero offset keeps c0
        {"CO_FORCE", {5.0, 2.0}, 3, 10.0, TRUE, 14.0},       // any other offset cancels it
        {"CO_FORCE", {5.0, 2.0}, 3, 10.0, FALSE, 25.0},
        {"CO_FORCE", {1.0, 2.0, 3.0}, 0, 2.0, TRUE, 17.0},
        {"CO_FORCE", {1.0, 2.0, 3.0, 4.0}, 0, 2.0, TRUE, 49.0},
        {"CO_FORCE", {1.0, 2.0, 3.0, 4.0}, 1, 2.0, TRUE, 39.0},
        {"CO_FORCE", {}, 3, 10.0, TRUE, 10.0},               // the raw value itself
        {"CO_FORCE", {1.0, 1.0, 1.0, 1.0, 1.0}, 3, 10.0, TRUE, 10.0},
        {"CO_HR", {0.5}, 0, 120.0, TRUE, 60.0},
        {"co_hr", {0.5}, 20, 120.0, TRUE, 50.0},              // keys compare without case
        {"CO_TIME", {0.005, 99.0}, 0, 200.0, TRUE, 1.0},      // a gain uses c0 only
        {"CO_POWER", {}, 0, 42.0, TRUE, 42.0},                // no gain: raw
        {"CO_MARKER", {}, 0, 35.0, TRUE, 35.0},               // the marker keeps its code
        {"CO_VIDEO", {2.0}, 0, 10.0, TRUE, -1.0},
        {"CO_UNKNOWN", {2.0}, 0, 10.0, TRUE, -1.0},
    };
    for (const CalibrationCase& c : cases) {
        // A new container for each case keeps coefficients and offset from leaking into the next
        // one.
        CMOPFL_SignalContainer container;
        InitContainer(container, c.componentType);
        SetCoefficients(container, c.coefficients);
        container.m_nOffset = c.nOffset;
        EXPECT_DOUBLE_EQ(container.CalibrateSample(c.dRaw, c.bSubtract), c.dExpected)
            << c.componentType << " with " << c.coefficients.size() << " coefficients, offset " << c.nOffset;
    }
}

// The window is summed as a left part and a right part that both include the centre sample. At
// index 2 with width 1 that is (20 + 30 + 30 + 40) / 4 = 30.
TEST(SignalContainerCalibration, WindowedMeanCountsTheCentreTwice)
{
    CMOPFL_SignalContainer container;
    InitContainer(container, "CO_HR", "CD_HR");
    SetCoefficients(container, {1.0});
    SetSamples(container, {10, 20, 30, 40, 50});

    EXPECT_DOUBLE_EQ(container.GetCalibratedMean(2, 1, 0), 30.0);
    // The last sample has no right part, but the centre still counts twice: (40 + 50 + 50) / 3.
    // Dividing by a fixed window size would give a wrong mean here.
    EXPECT_DOUBLE_EQ(container.GetCalibratedMean(4, 1, 0), 140.0 / 3.0);  // no right part at the end
    // The left part is cut to sample 0 alone, and the right part is 10, 20, 30: (10 + 10 + 20 +
    // 30) / 4 = 17.5.
    EXPECT_DOUBLE_EQ(container.GetCalibratedMean(0, 2, 0), 17.5);         // window starts at sample 0
    EXPECT_DOUBLE_EQ(container.GetCalibratedMean(3, 0, 0), 40.0);
    EXPECT_DOUBLE_EQ(container.GetCalibratedMean(2, 1, 5), 35.0);

    // The addend shifts the raw mean, before calibration and the offset.
    SetCoefficients(container, {2.0});
    // The raw mean 30 plus the addend 5 is 35, so the result is 2 * 35 - 2 * 10 = 50. Were the
    // addend applied after the gain, it would be 45.
    container.m_nOffset = 10;
    EXPECT_DOUBLE_EQ(container.GetCalibratedMean(2, 1, 5), 2.0 * 35.0 - 2.0 * 10.0);
    // Without a window the addend still applies.
    EXPECT_DOUBLE_EQ(container.GetCalibratedMean(2, 0, 5), 2.0 * 35.0 - 2.0 * 10.0);

    // Index 5 is one past the last of five samples. The index is checked with a window and without
    // one, so width 0 is no way round the check.
    EXPECT_TRUE(ThrowsInvalidArg([&] { container.GetCalibratedMean(5, 1, 0); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { container.GetCalibratedMean(-1, 0, 0); }));
}

// --- Stored form -----------------------------------------------------------------------

TEST(SignalContainerStoredForm, AdvancedKeepsEveryStepthSampleAndRepeatsItOnLoad)
{
    CMOPFL_SignalContainer container;
    InitContainer(container, "CO_FORCE");
    container.m_nSampleRate = 100;
    SetSamples(container, {1, 2, 3, 4, 5, 6, -7});

    // N = 3, and the trailing sample 6 goes out too.
    const std::vector<BYTE> blob = Stored(container);
    // The step is 200 / 100 = 2, so the seven samples give a count of 7 / 2 = 3. The writer still
    // visits indices 0, 2, 4 and 6, which puts four values behind a count of three. A reader must
    // go by the count and not by the blob's length.
    EXPECT_EQ(blob, Pack({3}, {1, 3, 5, -7}));

    CMOPFL_SignalContainer reader;
    InitContainer(reader, "CO_FORCE");
    reader.m_nSampleRate = 100;
    reader.LoadValues(Blob(blob));
    // Three stored values, each repeated twice, make six samples. The trailing -7 lies beyond the
    // count and is ignored, so this form does not bring back the original seven samples.
    EXPECT_EQ(SamplesOf(reader), (Shorts{1, 1, 3, 3, 5, 5}));

    // A blob whose count covers all its samples reads and writes back bit for bit.
    const std::vector<BYTE> exact = Pack({3}, {1, 3, 5});
    // Six samples come back, and the step of 2 picks indices 0, 2 and 4 again, so nothing is left
    // over at the end.
    reader.LoadValues(Blob(exact));
    EXPECT_EQ(Stored(reader), exact);
}

// Rate 50 gives a step of 4, so eight samples shrink to a count of 2 and the values at indices 0
// and 4.
TEST(SignalContainerStoredForm, LoggerModesStoreLikeAdvanced)
{
    for (int nMode : {2, 3, 4, 5}) {
        CMOPFL_SignalContainer container;
        InitContainer(container, "CO_FORCE");
        container.m_nMemoryMode = nMode;
        container.m_nSampleRate = 50;
        SetSamples(container, {9, 9, 9, 9, 8, 8, 8, 8});
        EXPECT_EQ(Stored(container), Pack({2}, {9, 8})) << "mode " << nMode;
    }
}

// The Standard form is made of 32-bit words: the total number of samples, the number of words in
// the whole blob, then pairs of run length and value. {5, 6, 2, 7, 3, -1} means five samples in
// six words: two of 7 and three of -1.
TEST(SignalContainerStoredForm, StandardReadsRunsAndWritesTheWordsBackAsRead)
{
    CMOPFL_SignalContainer container;
    InitContainer(container, "CO_FORCE");
    container.m_nMemoryMode = PFL_MEMORYMODE_STANDARD;
    const std::vector<BYTE> blob = Pack({5, 6, 2, 7, 3, -1});
    container.LoadValues(Blob(blob));
    EXPECT_EQ(SamplesOf(container), (Shorts{7, 7, -1, -1, -1}));
    // The run list keeps the two header words as well as the pairs, which is what lets the writer
    // return the blob word for word.
    ASSERT_EQ(container.m_RunLengthData.GetSize(), 6);
    EXPECT_EQ(container.m_RunLengthData[0], 5);
    EXPECT_EQ(container.m_RunLengthData[1], 6);
    EXPECT_EQ(Stored(container), blob);

    // Runs may cover less than the total: the rest is zero. Values are cut to 16 bits.
    container.LoadValues(Blob(Pack({5, 4, 2, 0x12345})));
    // The value 0x12345 loses its upper bits and becomes 0x2345. The single run covers two of the
    // five samples, so three zeros follow.
    EXPECT_EQ(SamplesOf(container), (Shorts{0x2345, 0x2345, 0, 0, 0}));

    // Samples that never had a run list are not lost.
    CMOPFL_SignalContainer fresh;
    InitContainer(fresh, "CO_FORCE");
    fresh.m_nMemoryMode = PFL_MEMORYMODE_STANDARD;
    SetSamples(fresh, {4, 4, 4, -2});
    // Without a run list the writer builds one from the samples: total 4, six words, three times
    // 4, once -2.
    EXPECT_EQ(Stored(fresh), Pack({4, 6, 3, 4, 1, -2}));
}

// A load in such a mode is a silent no-op: it neither throws nor clears the samples already there.
TEST(SignalContainerStoredForm, OtherMemoryModesStoreAndLoadNothing)
{
    CMOPFL_SignalContainer container;
    InitContainer(container, "CO_FORCE");
    container.m_nMemoryMode = 6;
    SetSamples(container, {1, 2, 3});
    EXPECT_TRUE(Stored(container).empty());
    container.LoadValues(Blob(Pack({2}, {5, 5})));
    EXPECT_EQ(SamplesOf(container), (Shorts{1, 2, 3}));
}

// The step is the base rate of 200 divided by the rate in whole numbers, after the rate is brought
// into 1 to 200. Rate 3 gives 66, while 0 and -5 count as 1 and give 200. Without the lower limit
// a rate of 0 would divide by zero.
TEST(SignalContainerStoredForm, SampleRateIsTakenInsideOneToTheBaseRate)
{
    CMOPFL_SignalContainer container;
    InitContainer(container, "CO_FORCE");
    const std::pair<int, int> rateAndStep[] = {{200, 1}, {100, 2}, {3, 66}, {1, 200}, {0, 200}, {-5, 200}, {250, 1}};
    for (const auto& [nRate, nStep] : rateAndStep) {
        container.m_nSampleRate = nRate;
        EXPECT_EQ(container.GetStoreStep(), nStep) << "rate " << nRate;
    }
    // A rate above the base rate stores every sample instead of none.
    container.m_nSampleRate = 400;
    SetSamples(container, {1, 2});
    EXPECT_EQ(Stored(container), Pack({2}, {1, 2}));
}

// A load must check the whole blob before it changes the container. The samples 8 and 9 set
// beforehand must survive, and the run list must stay empty, also when the fault only shows in the
// second run.
TEST(SignalContainerStoredForm, DamagedBlobsThrowAndLeaveTheSamples)
{
    struct Damaged {
        // 1 reads the bytes as Standard run words, 0 as a count followed by 16-bit samples. The
        // same bytes can be valid in one mode and damaged in the other.
        int nMode;
        std::vector<BYTE> bytes;
        const char* what;
    };
    const Damaged cases[] = {
        {1, Pack({5, 3, 2, 7}), "odd word count"},
        {1, Pack({5, 0}), "word count below 2"},
        {1, Pack({5, 4, 6, 7}), "runs beyond the total"},
        {1, Pack({5, 6, 2, 7, -1, 3}), "negative run"},
        {1, Pack({-1, 2}), "negative total"},
        {1, Pack({5, 6, 2, 7}), "fewer words than announced"},
        {1, Pack({5}), "no word count"},
        {1, Pack({0x7FFFFFFF, 2}), "absurd total"},
        {0, Pack({4}, {1, 2, 3}), "fewer samples than announced"},
        {0, Pack({-3}), "negative count"},
        {0, {0x01, 0x00}, "count cut short"},
    };
    for (const Damaged& c : cases) {
        CMOPFL_SignalContainer container;
        InitContainer(container, "CO_FORCE");
        container.m_nMemoryMode = c.nMode;
        SetSamples(container, {8, 9});
        EXPECT_TRUE(ThrowsFrameworkException<CArchiveException>([&] { container.LoadValues(Blob(c.bytes)); }))
            << c.what;
        EXPECT_EQ(SamplesOf(container), (Shorts{8, 9})) << c.what;
        EXPECT_EQ(container.m_RunLengthData.GetSize(), 0) << c.what;
    }
}

// --- Object values ------------------------------------------------------------------------

TEST(SignalContainerObject, InitResetsToTheCreationValues)
{
    CMOPFL_SignalContainer container;
    // These values differ from the defaults on purpose, so the checks below show that Init really
    // resets them and does not just find them untouched.
    container.m_nSampleRate = 50;
    container.m_nSensorID = 7;
    container.m_nOffsetX = 3;
    container.m_strUnitType = "UNIT_N";
    InitContainer(container, "co_force", "CD_FORCE", 4);
    EXPECT_EQ(container.GetTypeId(), 5040);
    EXPECT_EQ(container.m_nID, 4);
    EXPECT_EQ(container.m_strComponentType, "co_force");
    EXPECT_EQ(container.m_nComponentCode, 1);
    EXPECT_EQ(container.m_strCDType, "CD_FORCE");
    EXPECT_EQ(container.m_nSampleRate, 200);
    EXPECT_EQ(container.m_nMemoryMode, 0);
    EXPECT_EQ(container.m_nDeviceID, -1);
    EXPECT_EQ(container.m_nSensorID, -1);
    EXPECT_EQ(container.m_nOffsetX, 0);
    EXPECT_EQ(container.m_strUnitType, "UNIT_NONE");
    EXPECT_TRUE(container.IsInitialised());

    // The three classes share one type ID, so it cannot tell a live container from a stored one.
    // The style can: the Re variant is counted, the Mo variant is not.
    EXPECT_EQ(CMOPFL_MoSignalContainer().GetTypeId(), 5040);
    EXPECT_EQ(CMOPFL_ReSignalContainer().GetTypeId(), 5040);
    EXPECT_EQ(CMOPFL_ReSignalContainer().GetStyle(), MOSTYLE_COUNTED);
    EXPECT_EQ(CMOPFL_MoSignalContainer().GetStyle(), 0);
}

TEST(SignalContainerObject, KeysCodesAndSensorCaptions)
{
    EXPECT_EQ(CMOPFL_SignalContainer::ComponentTypeCode("CO_VELOCITY_SYM"), 5);
    EXPECT_EQ(CMOPFL_SignalContainer::ComponentTypeCode("co_power"), 10);
    EXPECT_EQ(CMOPFL_SignalContainer::ComponentTypeCode("CO_VIDEO"), 11);
    EXPECT_EQ(CMOPFL_SignalContainer::ComponentTypeCode("CO_MARKER"), 12);
    // A key that is only the beginning of known keys does not match, and null gives -1 like any
    // unknown key.
    EXPECT_EQ(CMOPFL_SignalContainer::ComponentTypeCode("CO_VELOCITY_"), -1);
    EXPECT_EQ(CMOPFL_SignalContainer::ComponentTypeCode(nullptr), -1);
    EXPECT_EQ(CMOPFL_SignalContainer::SensorTypeName(4), "Bike ergo sensor");
    EXPECT_EQ(CMOPFL_SignalContainer::SensorTypeName(3), "Not defined");
    EXPECT_EQ(CMOPFL_SignalContainer::SensorSubTypeName(13), "Bike ergo sensor outdoor");
    EXPECT_EQ(CMOPFL_SignalContainer::SensorSubTypeName(6), "Not defined");

    // The search key is exact: the signals' keys ignore case, the containers' do not.
    CMOPFL_SignalContainer container;
    InitContainer(container, "CO_FORCE", "CD_FORCE");
    const CMOID_PFL_SignalContainer same("CD_FORCE");
    const CMOID_PFL_SignalContainer otherCase("cd_force");
    const CMOID byType(5040, 0);
    EXPECT_TRUE(container.Matches(&same));
    EXPECT_FALSE(container.Matches(&otherCase));
    // An ID made from the type number alone carries no key, so it matches the container whatever
    // its CD type is.
    EXPECT_TRUE(container.Matches(&byType));
}

TEST(SignalContainerObject, CopyValuesCopiesTheArraysAndEveryMember)
{
    CMOPFL_ReSignalContainer source;
    InitContainer(source, "CO_FORCE", "CD_FORCE", 3);
    source.SetName("Force");
    source.m_nMemoryMode = PFL_MEMORYMODE_STANDARD;
    // Loading in Standard mode fills both the samples and the run list, so the copy has two arrays
    // to take over.
    source.LoadValues(Blob(Pack({3, 4, 3, 5})));
    SetCoefficients(source, {1.5, 2.5});
    source.m_nPeriodeSignal = 2;
    source.m_nOffsetX = 4;
    source.m_nOffsetY = -6;
    source.m_nOffset = 11;
    source.m_nSampleRate = 100;
    source.m_nDeviceID = 1234;
    source.m_nSensorID = 8;
    source.m_nSensorType = 4;
    source.m_nSensorSubType = 13;
    source.m_strUnitType = "UNIT_N";
    source.m_nUnitCode = 17;

    CMOPFL_ReSignalContainer copy;
    copy.CopyValues(&source);
    // Changing the source after the copy shows that the copy holds arrays of its own. With shared
    // storage, 99 would turn up in the checks below.
    source.m_Samples.SetAt(0, 99);
    source.m_Coefficients.SetAt(0, 99.0);
    EXPECT_EQ(copy.GetName(), "Force");
    EXPECT_EQ(SamplesOf(copy), (Shorts{5, 5, 5}));
    EXPECT_EQ(copy.m_RunLengthData.GetSize(), 4);
    EXPECT_EQ(copy.m_Coefficients[0], 1.5);
    EXPECT_EQ(copy.m_Coefficients.GetSize(), 2);
    EXPECT_EQ(copy.m_nID, 3);
    EXPECT_EQ(copy.m_strCDType, "CD_FORCE");
    EXPECT_EQ(copy.m_nComponentCode, 1);
    EXPECT_EQ(copy.m_nMemoryMode, 1);
    EXPECT_EQ(copy.m_nPeriodeSignal, 2);
    EXPECT_EQ(copy.m_nOffsetX, 4);
    EXPECT_EQ(copy.m_nOffsetY, -6);
    EXPECT_EQ(copy.m_nOffset, 11);
    EXPECT_EQ(copy.m_nSampleRate, 100);
    EXPECT_EQ(copy.m_nDeviceID, 1234);
    EXPECT_EQ(copy.m_nSensorID, 8);
    EXPECT_EQ(copy.m_nSensorType, 4);
    EXPECT_EQ(copy.m_nSensorSubType, 13);
    EXPECT_EQ(copy.m_strUnitType, "UNIT_N");
    EXPECT_EQ(copy.m_nUnitCode, 17);
    // A Standard copy writes back what its source read.
    EXPECT_EQ(Stored(copy), Pack({3, 4, 3, 5}));
}

TEST(SignalContainerObject, InspectorListsTheValuesAndTheLetteredCoefficients)
{
    CMOPFL_SignalContainer container;
    InitContainer(container, "CO_FORCE", "CD_FORCE", 1);
    // A mode without a name is listed as Undefined. Sensor ID 0 shows Not connected in the type
    // and subtype rows too, although sensor type 4 does have a caption.
    container.m_nMemoryMode = 7;
    container.m_nSensorID = 0;
    container.m_nSensorType = 4;
    SetCoefficients(container, {2.0, -0.125});

    CRecordingGridAccess grid;
    // The access object is shared by the whole class, while the recording grid is a local
    // variable. It must be set back to null before the test ends, or later inspector calls would
    // reach a dead object.
    CMorvexObj::SetPropertyGridAccess(&grid);
    // The cast only supplies a pointer of the expected type. The object is not a real grid
    // control, so the calls have to go through the access object set above.
    container.FillPropertyGrid(reinterpret_cast<CMFCPropertyGridCtrl*>(&grid));
    CMorvexObj::SetPropertyGridAccess(nullptr);
    const std::vector<std::string> expected = {
        "lock",
        "group Morvex object: CMOPFL_SignalContainer",
        "row ComponentType=CO_FORCE (under first) ro",
        "row ComponentType=1 (under first) ro",
        "row CDType=CD_FORCE (under first) ro",
        "row ID=1 (under first) ro",
        "row Offset=0 (under first) ro",
        "row SampleRate=200 (under first) ro",
        "row MemoryMode=Undefined (under first) ro",
        "row DeviceID=Not defined (under first) ro",
        "row Sensor Type=Not connected (under first) ro",
        "row Sensor SubType=Not connected (under first) ro",
        "row SensorID=Not connected (under first) ro",
        "row PeriodeSignal=0 (under first) ro",
        "row OffsetX=0 (under first) ro",
        "row OffsetY=0 (under first) ro",
        "row UnitType=UNIT_NONE (under first) ro",
        "row UnitType (int)=0 (under first) ro",
        "row8 Coefficients",
        "row Coefficient (A)=2.00000 ro",
        "row Coefficient (B)=-0.12500 ro",
        "expand",
        "unlock",
    };
    // Comparing the whole list fixes the order as well as the text, including the lock and unlock
    // calls around the rows.
    EXPECT_EQ(grid.calls, expected);
}

// --- Personal-file rows ---------------------------------------------------------------------

class PFLSignalContainerTest : public PFLDatabaseTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, since the personal file is made on top of it.
        PFLDatabaseTest::SetUp();
        m_path = MakePersonalFile("rider.pdb", "SDE_ZENTROVA");
    }
    void TearDown() override
    {
        // The person holds the file open, so it goes before the base fixture is torn down.
        m_person.reset();
        PFLDatabaseTest::TearDown();
    }

    CDaoDatabase* ParametersDatabase() const
    {
        // The cast is unchecked and relies on the parameters database being the first child of the
        // tables object.
        return static_cast<CMOTablesDatabase*>(m_tables->ChildAt(0))->GetDatabase();
    }

    // A stored person with one session of the ID; the file is open while the person lives.
    CMorvexObj* OpenSession(int nSessionId, const char* subDeviceType = "SDE_ZENTROVA")
    {
        // The assignment destroys any earlier person before Init opens the file, so two persons
        // never hold it at once.
        m_person = std::make_unique<CMOPFL_RePerson>();
        CMOII_PFL_Person info(m_path, subDeviceType, 1);
        m_person->Init(&info);
        auto* pSession = new CPFLTestLiveSession;
        // The session ID is what ties containers to rows: only rows with this SessionID are read
        // for its containers.
        pSession->m_nID = nSessionId;
        m_person->InsertChild(pSession, -1, FALSE);
        return pSession;
    }
    // The container joins the session before Init runs. The tests use the returned pointer without
    // deleting it, and must not use it after Close.
    CMOPFL_ReSignalContainer* AddContainer(CMorvexObj* pSession, const char* componentType, const char* cdType,
                                           int nId)
    {
        auto* pContainer = new CMOPFL_ReSignalContainer;
        pContainer->SetName(cdType);
        pSession->InsertChild(pContainer, -1, FALSE);
        CMOII_PFL_SignalContainer info(nId, componentType, cdType);
        pContainer->Init(&info);
        return pContainer;
    }
    void Close() { m_person.reset(); }

    // Runs a statement on the rider's file while no person holds it.
    void ExecOnFile(const char* sql, const std::vector<COleVariant>& params = {})
    {
        CDaoDatabase db;
        // In the DAO signature the two flags ask for exclusive and writable access, so this must
        // run before OpenSession or after Close. The local database object closes the file again
        // when it goes out of scope.
        db.Open(m_path, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
        db.Execute(sql, params);
    }

    // Returns each entry of the error list whatever its code, so callers check the code
    // themselves. The pointers still belong to the list.
    std::vector<const CMorvexError*> Warnings() const
    {
        std::vector<const CMorvexError*> found;
        for (INT_PTR i = 0; i < m_errors->GetCount(); ++i)
            found.push_back(m_errors->GetAt(i));
        return found;
    }

    CString m_path;
    std::unique_ptr<CMOPFL_Person> m_person;
};

TEST_F(PFLSignalContainerTest, SavedContainerLoadsBackEveryValue)
{
    {
        CMorvexObj* pSession = OpenSession(2);
        CMOPFL_ReSignalContainer* pForce = AddContainer(pSession, "CO_FORCE", "CD_FORCE", 5);
        pForce->m_nSampleRate = 100;
        SetSamples(*pForce, {1, 2, 3, 4, 5, 6, -7});
        SetCoefficients(*pForce, {1.0, 2.5});
        pForce->m_nOffset = -12;
        pForce->m_nDeviceID = 70000;
        pForce->m_nSensorID = 9;
        pForce->m_nSensorType = 1;
        pForce->m_nSensorSubType = 3;
        pForce->m_strUnitType = "UNIT_N";
        CMOPFL_ReSignalContainer* pHeart = AddContainer(pSession, "CO_HR", "CD_HR", 6);
        pHeart->m_nMemoryMode = PFL_MEMORYMODE_STANDARD;
        pHeart->LoadValues(Blob(Pack({5, 6, 2, 7, 3, -1})));
        // Saving the session writes the rows of its containers; they are not saved one by one.
        pSession->Save();

        // The row holds the stored form and the coefficient blob as they are.
        CPFL_SignalsSet* pSet = m_person->GetSignalsSet();
        // The ComponentType column holds the container's CD type, not its component type, so the
        // query asks for CD_FORCE. The set belongs to the person and has to be read before Close.
        ASSERT_EQ(pSet->OpenSql("SELECT * FROM [SIGNALS] WHERE COMPONENTTYPE = 'CD_FORCE'"), 1);
        EXPECT_EQ(pSet->m_ID, 5);
        EXPECT_EQ(pSet->m_SessionID, 2);
        EXPECT_EQ(Bytes(pSet->m_Values), Pack({3}, {1, 3, 5, -7}));
        // Comparing raw bytes also catches a writer and reader that changed in the same way, which
        // a round trip alone would miss.
        EXPECT_EQ(Bytes(pSet->m_CalibrationCoefs),
                  (std::vector<BYTE>{0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F, 0x00,
                                     0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x40}));
        Close();
    }

    CMorvexObj* pSession = OpenSession(2);
    CMOPFL_ReSignalContainer* pForce = AddContainer(pSession, "CO_FORCE", "CD_FORCE", 5);
    CMOPFL_ReSignalContainer* pHeart = AddContainer(pSession, "CO_HR", "CD_HR", 6);
    // Marks the container as changed, so the check after Load shows that loading clears the flag.
    pForce->SetModified(TRUE, FALSE, FALSE);
    pSession->Load(0);
    EXPECT_FALSE(pForce->IsModified(FALSE));
    EXPECT_EQ(pForce->m_nSampleRate, 100);
    // Seven samples were saved and six come back, because the stored count of 3 leaves out the
    // trailing -7.
    EXPECT_EQ(SamplesOf(*pForce), (Shorts{1, 1, 3, 3, 5, 5}));
    ASSERT_EQ(pForce->m_Coefficients.GetSize(), 2);
    EXPECT_EQ(pForce->m_Coefficients[1], 2.5);
    EXPECT_EQ(pForce->m_nOffset, -12);
    EXPECT_EQ(pForce->m_nMemoryMode, 0);
    EXPECT_EQ(pForce->m_nDeviceID, 70000);
    EXPECT_EQ(pForce->m_nSensorID, 9);
    EXPECT_EQ(pForce->m_nSensorType, 1);
    EXPECT_EQ(pForce->m_nSensorSubType, 3);
    EXPECT_EQ(pForce->m_strUnitType, "UNIT_N");
    EXPECT_EQ(pHeart->m_nMemoryMode, 1);
    EXPECT_EQ(SamplesOf(*pHeart), (Shorts{7, 7, -1, -1, -1}));
    // A Standard container keeps its run words through the database, so the blob is the same after
    // saving and loading.
    EXPECT_EQ(Stored(*pHeart), Pack({5, 6, 2, 7, 3, -1}));
    EXPECT_TRUE(m_errors->IsEmpty());
}

TEST_F(PFLSignalContainerTest, ContainerWithoutARowKeepsItsCreationValues)
{
    ExecOnFile("INSERT INTO [SIGNALS] (ID, SessionID, ComponentType, SampleRate) VALUES (1, 3, 'CD_FORCE', 50)");
    CMorvexObj* pSession = OpenSession(2);
    // Another session's row, and a key that differs only in case, are not the container's.
    CMOPFL_ReSignalContainer* pForce = AddContainer(pSession, "CO_FORCE", "CD_FORCE", 0);
    CMOPFL_ReSignalContainer* pLower = AddContainer(pSession, "CO_FORCE", "cd_force", 1);
    pSession->Load(0);
    // These are the creation values: the row with rate 50 belongs to session 3 and must not be
    // picked up by session 2.
    EXPECT_EQ(pForce->m_nSampleRate, 200);
    EXPECT_EQ(pForce->m_nSensorID, -1);
    EXPECT_EQ(pForce->m_Samples.GetSize(), 0);
    EXPECT_EQ(pLower->m_nSampleRate, 200);
    EXPECT_TRUE(m_errors->IsEmpty());
}

TEST_F(PFLSignalContainerTest, DamagedRowLoadsEmptyWithWarnings)
{
    // Named objects, because their arrays are still needed when the parameter list is built. The
    // first announces four samples and holds two; the second is shorter than a single double.
    const Blob shortValues(Pack({4}, {1, 2}));
    const Blob shortCoefs({0x02, 0x00, 0x00, 0x00, 0x01});
    ExecOnFile("INSERT INTO [SIGNALS] (ID, SessionID, ComponentType, SampleRate, [Values], CalibrationCoefs) "
               "VALUES (1, 2, 'CD_FORCE', 0, ?1, ?2)",
               {COleVariant(shortValues.array), COleVariant(shortCoefs.array)});
    CMorvexObj* pSession = OpenSession(2);
    CMOPFL_ReSignalContainer* pForce = AddContainer(pSession, "CO_FORCE", "CD_FORCE", 1);
    pSession->Load(0);

    // The rate 0 from the row is raised to 1, which makes the store step 200 and keeps later
    // divisions valid.
    EXPECT_EQ(pForce->m_nSampleRate, 1);
    EXPECT_EQ(pForce->GetStoreStep(), 200);
    EXPECT_EQ(pForce->m_Samples.GetSize(), 0);
    EXPECT_EQ(pForce->m_Coefficients.GetSize(), 0);
    const std::vector<const CMorvexError*> warnings = Warnings();
    // The rate, the values and the coefficients each add one warning, and Load carries on after
    // each. One damaged column therefore does not stop the rest of the row from being read.
    ASSERT_EQ(warnings.size(), 3u);
    for (const CMorvexError* pWarning : warnings) {
        EXPECT_EQ(pWarning->m_nSourceID, 8425);
        EXPECT_EQ(pWarning->m_nCode, MVX_ERROR_WARNING);
        EXPECT_NE(pWarning->m_strMessage.Find("CD_FORCE"), -1) << pWarning->m_strMessage.str();
    }
    EXPECT_NE(warnings[0]->m_strMessage.Find("sample rate 0"), -1) << warnings[0]->m_strMessage.str();
}

TEST_F(PFLSignalContainerTest, PeriodeSignalComesFromThePersonsSignal)
{
    ExecOnFile("INSERT INTO [SIGNALS] (ID, SessionID, ComponentType) VALUES (1, 2, 'CD_DIST_LEFT_LEG')");
    ExecOnFile("INSERT INTO [SIGNALS] (ID, SessionID, ComponentType) VALUES (2, 2, 'CD_HR')");
    CMorvexObj* pSession = OpenSession(2);
    // The key is in lower case while the row and the container use upper case. The match must
    // ignore case, unlike the container's own search key.
    m_person->InsertChild(new CPFLTestSignal({"cd_dist_left_leg", 2}), 0, FALSE);
    CMOPFL_ReSignalContainer* pLeft = AddContainer(pSession, "CO_DISTANCE", "CD_DIST_LEFT_LEG", 1);
    CMOPFL_ReSignalContainer* pHeart = AddContainer(pSession, "CO_HR", "CD_HR", 2);
    // No signal of the person matches CD_HR, so Load must set this 3 back to 0 and not keep a
    // stale value.
    pHeart->m_nPeriodeSignal = 3;
    pSession->Load(0);
    EXPECT_EQ(pLeft->m_nPeriodeSignal, 2);
    EXPECT_EQ(pHeart->m_nPeriodeSignal, 0);
}

// The default applies only when the sensor type is 0 and the sub-device is one of the two bikes.
// Type and subtype then change together to 4 and 12; a type of 5 keeps its own subtype 2.
TEST_F(PFLSignalContainerTest, BikeSubDevicesWithoutSensorTypeReadAsTheIndoorSensor)
{
    // The shipped bikes are sub-devices 3 and 28; any other keeps its type.
    ParametersDatabase()->Execute(
        "INSERT INTO [SUBDEVICES] (ID, DeviceType, Type, Name) VALUES (7, 'DE_ZENTROVA', 'SDE_OTHER', 'Other')");
    struct Case {
        const char* subDeviceType;
        int nSensorType;
        int nExpectedType;
        int nExpectedSubType;
    };
    const Case cases[] = {
        {"SDE_ZENTROVA", 0, 4, 12}, {"SDE_ZENTROVA_B", 0, 4, 12}, {"SDE_ZENTROVA_B", 5, 5, 2}, {"SDE_OTHER", 0, 0, 2},
    };
    for (const Case& c : cases) {
        CMOPFL_ReSignalContainer container;
        container.m_nSensorType = c.nSensorType;
        container.m_nSensorSubType = 2;
        container.ApplyDefaultSensor(c.subDeviceType);
        EXPECT_EQ(container.m_nSensorType, c.nExpectedType) << c.subDeviceType;
        EXPECT_EQ(container.m_nSensorSubType, c.nExpectedSubType) << c.subDeviceType;
    }

    // Load applies it with the person's sub-device.
    ExecOnFile("INSERT INTO [SIGNALS] (ID, SessionID, ComponentType, SensorType) VALUES (1, 2, 'CD_FORCE', 0)");
    CMorvexObj* pSession = OpenSession(2, "SDE_ZENTROVA");
    CMOPFL_ReSignalContainer* pForce = AddContainer(pSession, "CO_FORCE", "CD_FORCE", 1);
    pSession->Load(0);
    // The row's sensor type 0 is read first and then replaced, so the default has to be applied
    // after the columns are loaded.
    EXPECT_EQ(pForce->m_nSensorType, 4);
    EXPECT_EQ(pForce->m_nSensorSubType, 12);
}

TEST_F(PFLSignalContainerTest, LiveContainerTakesTheDefinitionsCoefficientsAndPeriodeSignal)
{
    CCalibrationCoefs coefs;
    CByteArray blob;
    CCalibrationValues values;
    values.Add(0.25);
    // A value that is not a number comes back as 1.0 after being written and loaded, as the check
    // on the third coefficient shows.
    values.Add(std::numeric_limits<double>::quiet_NaN());
    coefs.SaveToBlob(blob, &values);
    ParametersDatabase()->Execute("UPDATE [COMPONENTSTODEVICE] SET CalibrationCoefs = ?1 WHERE ID = 3",
                                  {COleVariant(blob)});

    CMPA_CompsToDeviceSet& set = *g_pMPA_CompsToDeviceSet;
    // The row is selected after the update, so the set sees the new blob. LoadFromRecord reads the
    // current row, so the set must already stand on it.
    ASSERT_EQ(set.OpenSql("SELECT * FROM [COMPONENTSTODEVICE] WHERE ID = 3"), 1);
    CMOPFL_MoSignalContainer container;
    InitContainer(container, "CO_DISTANCE", "CD_DIST_LEFT_LEG", 0);
    // Loading appends to the coefficients and does not replace them: the 9.0 stays at index 0 and
    // the two loaded values follow. Loading twice into one container would therefore double them.
    container.m_Coefficients.Add(9.0);
    container.SetModified(TRUE, FALSE, FALSE);
    container.LoadFromRecord(set);
    ASSERT_EQ(container.m_Coefficients.GetSize(), 3);
    EXPECT_EQ(container.m_Coefficients[0], 9.0);
    EXPECT_EQ(container.m_Coefficients[1], 0.25);
    EXPECT_EQ(container.m_Coefficients[2], 1.0);
    EXPECT_EQ(container.m_nPeriodeSignal, 1);
    EXPECT_FALSE(container.IsModified(FALSE));

    // With a device type and type the set first selects that row.
    CCalibrationValues found;
    // This moves the shared set to another selection, so the container has to be loaded from its
    // row before this point.
    EXPECT_TRUE(set.GetCalibrationCoefs("DE_ZENTROVA", "CD_DIST_LEFT_LEG", found));
    EXPECT_EQ(found.GetSize(), 2);
    EXPECT_FALSE(set.GetCalibrationCoefs("DE_ZENTROVA", "CD_NONE", found));
    // Quotes inside the device type are part of the value to compare, so this text matches no row.
    // A failed search also leaves the caller's two values in place.
    EXPECT_FALSE(set.GetCalibrationCoefs("DE_ZENTROVA' OR '1'='1", "CD_DIST_LEFT_LEG", found));
    EXPECT_EQ(found.GetSize(), 2);
}
