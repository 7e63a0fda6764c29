/*
 * Tests saving volume plots to a binary grid file and loading them back. The tests build plots in
 * memory from the fixture's records, save them through the plot to one temporary path, and then
 * inspect the raw bytes or load them into another plot. Raw-byte helpers let a test damage a
 * well-formed file at a known offset and check that loading refuses it. The layout pinned down
 * here is a 12-byte title, a 4-byte colour source, a 4-byte count, then the records. Set-up
 * creates only the directory, so a save or raw write must come before a read.
 */
#include "platform/base/CFile.h"
#include "plot3d/COpenGL4D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

class COpenGL4DFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // directory, which matters because tear-down removes the whole of it.
        dir_ = std::filesystem::temp_directory_path() / ("plot3d_file_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        path_ = (dir_ / "volume.bin").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // A kind-2 record of 2 x 2 x 2 points with every saved field set apart.
    static std::unique_ptr<CVolumeData> Record(int nSeed, int nColors = 20)
    {
        auto d = std::make_unique<CVolumeData>();
        d->m_strName = "record " + std::to_string(nSeed);
        d->m_nGridKind = 2;
        d->m_nX = d->m_nY = d->m_nZ = 2;
        d->m_x = {-0.5F, 0.5F};
        // The seed goes into values such as this one, the ranges and the legend position, so
        // records that were swapped or mixed up on loading would compare unequal. Seed 2 gives an
        // upper y of 0.5.
        d->m_y = {-0.5F, 0.25F * nSeed};
        d->m_z = {-0.5F, 0.5F};
        // One w value for each of the 2 * 2 * 2 points, from -0.4 to about 0.3. The count must
        // match nx * ny * nz.
        for (int i = 0; i < 8; ++i)
            d->m_w.push_back(0.1F * i - 0.4F);
        for (int i = 0; i < 8; ++i)
            d->m_ranges[i] = static_cast<float>(i * nSeed);
        d->m_nDivisions = 12;
        d->m_nTableColors = 7;
        d->m_bGradient = TRUE;
        d->m_nDrawType = CPlotData::DrawVolume;
        d->m_bAxis = TRUE;
        d->m_bLegend = TRUE;
        d->m_nReservedB = 3;
        d->m_nMouseMode = 2;
        d->m_fPanX = 0.125F;
        d->m_fPanY = -0.25F;
        d->m_nLegendX = 40 + nSeed;
        d->m_nLegendY = -7;
        d->m_rotation[0] = -70.0F;
        d->m_translation[2] = -4.0F;
        d->m_fScaleX = 1.5F;
        d->m_fScaleY = d->m_fScaleZ = 1.0F;
        d->m_nReservedA = 9;
        for (int i = 0; i < 10; ++i)
            d->m_reserved[i] = 100 + i;
        d->m_nCutX = 1;
        d->m_nCutZ = 1;
        d->m_nMode = 15 + nSeed;
        d->m_nReserved11 = 11;
        // nColors must not exceed the length of the default table, since the end iterator is
        // formed without a check.
        d->m_colorTable.assign(CPlotData::DefaultColorTable().begin(), CPlotData::DefaultColorTable().begin() + nColors);
        d->m_backColor[2] = 0.5F;
        d->m_gradientMin[2] = 1.0F;
        d->m_gradientMax[0] = 1.0F;
        d->m_borderColor[1] = 0.75F;
        d->m_markerColor[0] = 0.25F;
        d->m_fThreshold = -0.3F;
        return d;
    }
    bool Save(COpenGL4D& plot)
    {
        // Opening with modeCreate starts the file afresh, so a test can save twice to the same
        // path. The CFile is local, so it is gone before the caller looks at the bytes.
        CFile file(path_.c_str(), CFile::modeCreate | CFile::modeWrite);
        return plot.SaveGridFile(&file) != FALSE;
    }
    bool Load(COpenGL4D& plot)
    {
        CFile file(path_.c_str(), CFile::modeRead);
        return plot.LoadGridFile(&file) != FALSE;
    }
    std::vector<char> Bytes() const
    {
        // Binary mode and streambuf iterators keep every byte as it is, whitespace included, so
        // offsets into the result are offsets into the file.
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void WriteBytes(const std::vector<char>& bytes) const
    {
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path dir_;
    std::string path_;
};

TEST_F(COpenGL4DFileTest, ARecordsSizeFollowsItsGridAndAPlotWithoutRecordsWritesNothing)
{
    COpenGL4D plot;
    // Saving with no records succeeds and leaves a file of zero bytes: not even the header is
    // written.
    ASSERT_TRUE(Save(plot));
    EXPECT_TRUE(Bytes().empty());
    plot.m_dataSets.push_back(Record(1));
    ASSERT_TRUE(Save(plot));
    const std::vector<char> bytes = Bytes();
    // The header (12-byte title, colour source), the count, one record.
    EXPECT_EQ(bytes.size(), 16U + 4U + 433U);
    // The std::string constructor stops at the first zero byte, so this also shows that the
    // nine-character title is terminated inside its 12 bytes.
    EXPECT_EQ(std::string(bytes.data()), "VOZaru1.0");
    // Only the low byte of each 4-byte integer is looked at: the colour source at offset 12, then
    // the record count at offset 16.
    EXPECT_EQ(bytes[12], 2);
    EXPECT_EQ(bytes[16], 1);
}

TEST_F(COpenGL4DFileTest, SavedRecordsLoadBackFieldByField)
{
    COpenGL4D saved;
    saved.m_dataSets.push_back(Record(1));
    // Three colours instead of 20 give the second record another length, so its table loads
    // correctly only if the reader follows the record's own colour count.
    saved.m_dataSets.push_back(Record(2, 3));
    // Another grid kind keeps nx * ny * nz floats in its z array.
    CVolumeData& other = *saved.m_dataSets.back();
    other.m_nGridKind = 0;
    other.m_z.assign(8, 0.375F);
    // Longer than the name field, which keeps 31 characters; the load below must give back exactly
    // those.
    other.m_strName = std::string(40, 'n').c_str();
    other.m_bGradient = FALSE;
    ASSERT_TRUE(Save(saved));

    COpenGL4D loaded;
    // The target already holds one record while the file holds two, so the load must both
    // overwrite an existing record and add one.
    loaded.m_dataSets.push_back(Record(7));
    loaded.m_dataSets.front()->m_bSide = TRUE;  // not in the file: kept
    ASSERT_TRUE(Load(loaded));
    ASSERT_EQ(loaded.m_dataSets.size(), 2U);
    // After a load both current pointers must refer to the first record of the list, whatever they
    // were before.
    EXPECT_EQ(loaded.m_pCurrentDataSet, loaded.m_dataSets.front().get());
    EXPECT_EQ(loaded.m_pCurrentData, loaded.m_pCurrentDataSet);
    EXPECT_TRUE(loaded.m_dataSets.front()->m_bSide);
    // Floats are compared exactly, because values stored in binary come back bit for bit without
    // rounding.
    for (std::size_t r = 0; r < 2; ++r) {
        const CVolumeData& a = *saved.m_dataSets[r];
        const CVolumeData& b = *loaded.m_dataSets[r];
        SCOPED_TRACE("record " + std::to_string(r));
        EXPECT_EQ(b.m_strName, r == 0 ? a.m_strName : CString(std::string(31, 'n').c_str()));
        EXPECT_EQ(b.m_nGridKind, a.m_nGridKind);
        EXPECT_EQ(b.m_nX, a.m_nX);
        EXPECT_EQ(b.m_nY, a.m_nY);
        EXPECT_EQ(b.m_nZ, a.m_nZ);
        EXPECT_EQ(b.m_x, a.m_x);
        EXPECT_EQ(b.m_y, a.m_y);
        EXPECT_EQ(b.m_z, a.m_z);
        EXPECT_EQ(b.m_w, a.m_w);
        EXPECT_TRUE(std::equal(std::begin(a.m_ranges), std::end(a.m_ranges), b.m_ranges));
        EXPECT_EQ(b.m_nDivisions, a.m_nDivisions);
        EXPECT_EQ(b.m_nTableColors, a.m_nTableColors);
        EXPECT_EQ(b.m_bGradient, a.m_bGradient);
        EXPECT_EQ(b.m_nDrawType, a.m_nDrawType);
        EXPECT_EQ(b.m_bAxis, a.m_bAxis);
        EXPECT_EQ(b.m_bLegend, a.m_bLegend);
        EXPECT_EQ(b.m_bBorder, a.m_bBorder);
        EXPECT_EQ(b.m_nReservedB, a.m_nReservedB);
        EXPECT_EQ(b.m_nMouseMode, a.m_nMouseMode);
        EXPECT_EQ(b.m_fPanX, a.m_fPanX);
        EXPECT_EQ(b.m_fPanY, a.m_fPanY);
        EXPECT_EQ(b.m_nLegendX, a.m_nLegendX);
        EXPECT_EQ(b.m_nLegendY, a.m_nLegendY);
        EXPECT_TRUE(std::equal(std::begin(a.m_rotation), std::end(a.m_rotation), b.m_rotation));
        EXPECT_TRUE(std::equal(std::begin(a.m_translation), std::end(a.m_translation), b.m_translation));
        EXPECT_EQ(b.m_fScaleX, a.m_fScaleX);
        EXPECT_EQ(b.m_fScaleY, a.m_fScaleY);
        EXPECT_EQ(b.m_fScaleZ, a.m_fScaleZ);
        EXPECT_EQ(b.m_nReservedA, a.m_nReservedA);
        EXPECT_TRUE(std::equal(std::begin(a.m_reserved), std::end(a.m_reserved), b.m_reserved));
        EXPECT_EQ(b.m_nCutX, a.m_nCutX);
        EXPECT_EQ(b.m_nCutY, a.m_nCutY);
        EXPECT_EQ(b.m_nCutZ, a.m_nCutZ);
        EXPECT_EQ(b.m_nMode, a.m_nMode);
        EXPECT_EQ(b.m_nReserved11, a.m_nReserved11);
        EXPECT_EQ(b.m_colorTable, a.m_colorTable);
        EXPECT_TRUE(std::equal(std::begin(a.m_backColor), std::end(a.m_backColor), b.m_backColor));
        EXPECT_TRUE(std::equal(std::begin(a.m_gradientMin), std::end(a.m_gradientMin), b.m_gradientMin));
        EXPECT_TRUE(std::equal(std::begin(a.m_gradientMax), std::end(a.m_gradientMax), b.m_gradientMax));
        EXPECT_TRUE(std::equal(std::begin(a.m_borderColor), std::end(a.m_borderColor), b.m_borderColor));
        EXPECT_TRUE(std::equal(std::begin(a.m_markerColor), std::end(a.m_markerColor), b.m_markerColor));
        EXPECT_EQ(b.m_fThreshold, a.m_fThreshold);
    }
}

// A load either succeeds as a whole or changes nothing. Each damaged copy is loaded into a plot
// that already has a record, and that record, its points and the current pointer must survive.
TEST_F(COpenGL4DFileTest, AShortOrDamagedFileLoadsNothingAndLeavesThePlotAsItWas)
{
    COpenGL4D saved;
    saved.m_dataSets.push_back(Record(1));
    saved.m_dataSets.push_back(Record(2));
    ASSERT_TRUE(Save(saved));
    const std::vector<char> good = Bytes();
    // Returns a copy of the good file with four bytes replaced at the given offset. As it starts
    // from the good bytes each time, damages never add up.
    const auto with = [&](std::size_t at, std::int32_t value) {
        std::vector<char> bytes = good;
        std::memcpy(bytes.data() + at, &value, 4);
        return bytes;
    };
    // Within a record the name takes 32 bytes, so nx lies at +32, ny at +36 and nz at +40, which
    // are the offsets patched below.
    const std::size_t record = 20;  // the first record's name
    // The sizes are chosen to strain the reader's checks. An ny of 0x40000000 floats needs 2^32
    // bytes, which wraps to 0 in 32 bits. An nx of 65536 with ny and nz of 2 asks for 262144
    // points from a file of under a thousand bytes.
    const struct {
        std::vector<char> bytes;
        const char* what;
    } damaged[] = {
        {std::vector<char>(good.begin(), good.begin() + 10), "cut in the header"},
        {std::vector<char>(good.begin(), good.begin() + 200), "cut in the first record"},
        {std::vector<char>(good.end() - 1 - static_cast<std::ptrdiff_t>(good.size() - 1), good.end() - 1),
         "one byte short"},
        {with(0, 0x41414141), "another title"},
        {with(12, 0), "a surface's colour source"},
        {with(16, 3), "more records than there are"},
        {with(16, -1), "a negative count"},
        {with(record + 36, 0x40000000), "ny far beyond the file"},
        {with(record + 32, 65536), "nx times ny times nz beyond the file"},
        {with(record + 40, -2), "a negative nz"},
    };
    for (const auto& d : damaged) {
        COpenGL4D plot;
        plot.m_dataSets.push_back(Record(5));
        plot.m_pCurrentDataSet = plot.m_dataSets.front().get();
        plot.m_pCurrentData = plot.m_pCurrentDataSet;
        WriteBytes(d.bytes);
        EXPECT_FALSE(Load(plot)) << d.what;
        // Fatal on a mismatch, because the lines below call front(), which needs a record to be
        // there.
        ASSERT_EQ(plot.m_dataSets.size(), 1U) << d.what;
        EXPECT_EQ(plot.m_dataSets.front()->m_strName, "record 5") << d.what;
        EXPECT_EQ(plot.m_dataSets.front()->m_w.size(), 8U) << d.what;
        EXPECT_EQ(plot.m_pCurrentDataSet, plot.m_dataSets.front().get()) << d.what;
    }
    // The file as written still loads.
    WriteBytes(good);
    COpenGL4D plot;
    EXPECT_TRUE(Load(plot));
    EXPECT_EQ(plot.m_dataSets.size(), 2U);
}

}  // namespace
