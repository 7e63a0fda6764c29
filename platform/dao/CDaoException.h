#pragma once
// Errors of the database layer. Every failing database call throws a heap
// CDaoException* carrying the engine's code and a readable text; handlers
// show it with ReportError or copy GetErrorMessage, then Delete() it.

#include "platform/base/CException.h"

// The error codes the program and its users know from the original engine.
enum : long {
    AFX_DAO_ERROR_NONE = 0,
    DAO_ERR_NO_CURRENT_RECORD = 3021,
    DAO_ERR_DUPLICATE_KEY = 3022,
    DAO_ERR_FILE_NOT_FOUND = 3024,
    DAO_ERR_READ_ONLY = 3027,
    DAO_ERR_NOT_A_VALID_PASSWORD = 3031,
    DAO_ERR_FILE_IN_USE = 3045,
    DAO_ERR_CANT_OPEN_FILE = 3051,
    DAO_ERR_SYNTAX = 3075,
    DAO_ERR_TABLE_NOT_FOUND = 3078,
    DAO_ERR_UPDATE_WITHOUT_EDIT = 3020,
    DAO_ERR_DATABASE_EXISTS = 3204,
    DAO_ERR_ITEM_NOT_FOUND = 3265,
    DAO_ERR_UNRECOGNIZED_FORMAT = 3343,
    DAO_ERR_DISK_IO = 3043,
    DAO_ERR_DISK_FULL = 3026,
    DAO_ERR_TYPE_MISMATCH = 3464,
    DAO_ERR_OPERATION_FAILED = 3146,
    DAO_ERR_TABLE_EXISTS = 3010,
    DAO_ERR_INVALID_NAME = 3125,
    DAO_ERR_FIELD_TOO_SMALL = 3163,
    DAO_ERR_FIELD_NOT_UPDATABLE = 3164,
    DAO_ERR_RECORD_DELETED = 3167,
    DAO_ERR_FIELD_EXISTS = 3191,
    DAO_ERR_INVALID_FIELD_TYPE = 3259,
    DAO_ERR_NO_FIELDS = 3264,
    DAO_ERR_CONVERSION = 3421,
};

struct CDaoErrorInfo {
    long m_lErrorCode = 0;
    CString m_strSource;
    CString m_strDescription;
    CString m_strHelpFile;
    long m_lHelpContext = 0;
};

class CDaoException : public CException {
    DECLARE_DYNAMIC(CDaoException)
public:
    CDaoException();
    CDaoException(long errorCode, const CString& description);
    ~CDaoException() override;

    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;

    short GetErrorCount() const { return m_pErrorInfo != nullptr ? 1 : 0; }
    void GetErrorInfo(int nIndex);

    CDaoErrorInfo* m_pErrorInfo;
    long m_scode;
    int m_nAfxDaoError;

private:
    CDaoErrorInfo m_info;
};

[[noreturn]] void AfxThrowDaoException(long errorCode, const CString& description);
