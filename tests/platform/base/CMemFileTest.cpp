/*
 * These tests check the in-memory file and the disk file that share the CFile interface. The
 * memory file is followed through its buffer's life: growth in steps, attaching a caller's buffer,
 * taking ownership and detaching. The disk tests write, seek, truncate, rename and remove inside a
 * temporary directory. Errors come back either as a filled CFileException from Open or as a thrown
 * pointer that the catching code releases with Delete.
 */
#include "platform/base/CException.h"
#include "platform/base/CMemFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

// Exposes the buffer bookkeeping that derived memory files rely on.
class CInspectMemFile : public CMemFile {
public:
    using CMemFile::CMemFile;
    SIZE_T BufferSize() const { return m_nBufferSize; }
    // With this flag set the destructor frees the attached buffer, so it must come from malloc and
    // not from the stack.
    void TakeOwnership() { m_bAutoDelete = TRUE; }
};

} // namespace

TEST(CMemFile, GrowsInWholeSteps)
{
    // The buffer grows in multiples of 1024: 10 bytes need one step, and 1510 bytes round up to
    // 2048.
    CInspectMemFile file(1024);
    EXPECT_EQ(file.GetLength(), 0u);
    char data[1500];
    std::memset(data, 'a', sizeof data);
    file.Write(data, 10);
    EXPECT_EQ(file.BufferSize(), 1024u);
    file.Write(data, sizeof data);
    EXPECT_EQ(file.BufferSize(), 2048u);
    EXPECT_EQ(file.GetLength(), 1510u);

    // A write after seeking past the end leaves zeros in the gap.
    file.Seek(2000, CFile::begin);
    file.Write("z", 1);
    EXPECT_EQ(file.GetLength(), 2001u);
    // Starting at 1 ensures that the zero checked below was read from the file. Offset 1600 lies
    // in the gap between 1510 and 2000.
    char probe[2] = {1, 1};
    file.Seek(1600, CFile::begin);
    EXPECT_EQ(file.Read(probe, 2), 2u);
    EXPECT_EQ(probe[0], 0);

    file.SeekToBegin();
    // The fourth byte stays zero and terminates the three bytes read.
    char back[4] = {};
    EXPECT_EQ(file.Read(back, 3), 3u);
    EXPECT_STREQ(back, "aaa");
    file.SeekToEnd();
    // Reading at the end returns 0 bytes and does not throw.
    EXPECT_EQ(file.Read(back, 3), 0u);
}

TEST(CMemFile, AttachedBufferIsContentAndStaysTheCallers)
{
    BYTE buffer[4] = {1, 2, 3, 4};
    {
        CMemFile file(buffer, sizeof buffer);
        EXPECT_EQ(file.GetLength(), 4u);
        BYTE out[8] = {};
        EXPECT_EQ(file.Read(out, sizeof out), 4u);
        EXPECT_EQ(out[3], 4);
        // Without a grow size the file cannot outgrow the caller's buffer.
        try {
            // The read above left the position at 4, the end of the buffer, so even one byte needs
            // room that is not there.
            file.Write("x", 1);
            FAIL() << "writing past an attached fixed buffer must throw";
        } catch (CMemoryException* e) {
            e->Delete();
        }
    }
    EXPECT_EQ(buffer[0], 1);  // not freed, not changed

    // With a grow size it moves to its own buffer and leaves the caller's alone.
    {
        CMemFile file(buffer, sizeof buffer, 16);
        // An attached file starts at position 0; without this seek the write would overwrite the
        // first two bytes and not append.
        file.SeekToEnd();
        file.Write("xy", 2);
        EXPECT_EQ(file.GetLength(), 6u);
    }
    EXPECT_EQ(buffer[3], 4);

    // A derived file that takes ownership frees a malloc'd buffer, also after growing it.
    auto* heap = static_cast<BYTE*>(std::malloc(8));
    std::memset(heap, 7, 8);
    // Appending 3 bytes to a full 8-byte buffer forces it to grow while the file owns it.
    CInspectMemFile owner(heap, 8, 1024);
    owner.TakeOwnership();
    owner.SeekToEnd();
    owner.Write("abc", 3);
    EXPECT_EQ(owner.GetLength(), 11u);
}

TEST(CMemFile, DetachHandsOverTheBuffer)
{
    CMemFile file;
    file.Write("hello", 5);
    // After Detach the caller owns the memory and must free it, and the file is empty again.
    BYTE* data = file.Detach();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::memcmp(data, "hello", 5), 0);
    EXPECT_EQ(file.GetLength(), 0u);
    std::free(data);
}

TEST(CFile, OpenFailureAndErrors)
{
    CFile file;
    CFileException error;
    // Open reports failure through its return value and the error object, while the opening
    // constructor below throws.
    EXPECT_FALSE(file.Open("/nonexistent/dir/file.bin", CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(error.m_strFileName, CString("/nonexistent/dir/file.bin"));
    EXPECT_FALSE(error.GetErrorMessageText().IsEmpty());

    try {
        CFile thrown("/nonexistent/file.bin", CFile::modeRead);
        FAIL() << "the opening constructor throws";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
        e->Delete();
    }
}

TEST(CFile, WriteSeekReadAndRename)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "morvex_cfile_test";
    // Clears what an aborted run may have left, since an existing b.bin would make the first
    // Rename fail.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path a = dir / "a.bin";
    const fs::path b = dir / "b.bin";

    {
        CFile file(a.c_str(), CFile::modeCreate | CFile::modeReadWrite);
        file.Write("0123456789", 10);
        EXPECT_EQ(file.GetLength(), 10u);
        // Seek returns the new position counted from the start: 10 - 3 = 7.
        EXPECT_EQ(file.Seek(-3, CFile::end), 7u);
        char tail[4] = {};
        EXPECT_EQ(file.Read(tail, 3), 3u);
        EXPECT_STREQ(tail, "789");
        file.SetLength(4);
        EXPECT_EQ(file.GetLength(), 4u);
        EXPECT_EQ(file.GetFileName(), CString("a.bin"));
        EXPECT_EQ(file.GetFileTitle(), CString("a"));
        file.Close();
    }
    // modeNoTruncate keeps the content.
    {
        // modeCreate on its own would cut the existing file to zero length.
        CFile file(a.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeRead);
        EXPECT_EQ(file.GetLength(), 4u);
    }

    CFile::Rename(a.c_str(), b.c_str());
    EXPECT_FALSE(fs::exists(a));
    EXPECT_TRUE(fs::exists(b));
    // As on Windows, a rename never replaces an existing file.
    std::ofstream(a) << "x";
    try {
        CFile::Rename(a.c_str(), b.c_str());
        FAIL() << "renaming onto an existing file must fail";
    } catch (CFileException* e) {
        e->Delete();
    }
    // b still has the 4 bytes left by SetLength; had the one-byte a replaced it, the size would be
    // 1.
    EXPECT_EQ(fs::file_size(b), 4u);

    CFile::Remove(b.c_str());
    EXPECT_FALSE(fs::exists(b));
    fs::remove_all(dir);
}
