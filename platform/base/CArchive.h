#pragma once
// Buffered binary archive over a CFile, writing the little-endian layouts
// the program's blobs and files use. Reading checks every length and count
// against the bytes that are left and throws CArchiveException instead of
// reading past the end.

#include "platform/base/CObject.h"
#include "platform/base/CString.h"

#include <vector>

class CFile;
class CDocument;

class CArchive {
public:
    enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
    // Flushes a storing archive that was not closed; errors are dropped here,
    // so callers that must know about them call Close().
    ~CArchive();

    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    BOOL IsByteSwapping() const { return FALSE; }
    BOOL IsBufferEmpty() const { return m_nBufPos == m_nBufFill; }
    CFile* GetFile() const { return m_pFile; }

    // Reads up to nMax bytes; fewer only at the end of the data.
    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);
    void Flush();
    void Close();
    void Abort();

    // A text line without its line end; FALSE at the end of the data.
    BOOL ReadString(CString& rString);
    void WriteString(LPCTSTR lpsz);

    // Element counts: a WORD below 0xFFFF, else 0xFFFF and a DWORD.
    void WriteCount(DWORD_PTR dwCount);
    DWORD_PTR ReadCount();

    // Throws CArchiveException(badIndex) when fewer than nBytes are left.
    void CheckAvailable(ULONGLONG nBytes);

    CArchive& operator<<(bool b);
    CArchive& operator<<(char ch);
    CArchive& operator<<(signed char ch);
    CArchive& operator<<(BYTE by);
    CArchive& operator<<(short w);
    CArchive& operator<<(WORD w);
    CArchive& operator<<(int i);
    CArchive& operator<<(UINT u);
    CArchive& operator<<(long long l);
    CArchive& operator<<(unsigned long long l);
    // long is 32-bit on Windows and 64-bit here: callers pick LONG or LONGLONG.
    CArchive& operator<<(long l) = delete;
    CArchive& operator<<(unsigned long l) = delete;
    CArchive& operator<<(float f);
    CArchive& operator<<(double d);

    CArchive& operator>>(bool& b);
    CArchive& operator>>(char& ch);
    CArchive& operator>>(signed char& ch);
    CArchive& operator>>(BYTE& by);
    CArchive& operator>>(short& w);
    CArchive& operator>>(WORD& w);
    CArchive& operator>>(int& i);
    CArchive& operator>>(UINT& u);
    CArchive& operator>>(long long& l);
    CArchive& operator>>(unsigned long long& l);
    CArchive& operator>>(long& l) = delete;
    CArchive& operator>>(unsigned long& l) = delete;
    CArchive& operator>>(float& f);
    CArchive& operator>>(double& d);

    CString m_strFileName;
    CDocument* m_pDocument = nullptr;

private:
    template <typename T> CArchive& Put(T value);
    template <typename T> CArchive& Get(T& value);
    void ReadExact(void* lpBuf, UINT nCount);
    void FillBuffer();
    void RequireLoading() const;
    void RequireStoring() const;

    CFile* m_pFile;
    UINT m_nMode;
    std::vector<BYTE> m_buffer;
    UINT m_nBufPos = 0;    // next byte to read or write
    UINT m_nBufFill = 0;   // loading: bytes read into the buffer
};

// Strings: length prefix (1, 3, 7 or 15 bytes), then the bytes unchanged.
// On load the UTF-16 marked form is accepted and turned into UTF-8.
CArchive& operator<<(CArchive& ar, const CString& str);
CArchive& operator<<(CArchive& ar, LPCTSTR lpsz);
CArchive& operator>>(CArchive& ar, CString& str);
