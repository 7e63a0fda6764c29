#pragma once
// The record of one transfer item, kept by the transfer dialogs: a session
// of the logger's list (one per table row) or a model-B session file to
// import. Whoever keeps it owns it. Everything is zero or empty when made.

#include "platform/base/CArray.h"
#include "platform/base/COleDateTime.h"
#include "platform/base/CString.h"

class CTransferHelper {
public:
    CTransferHelper() = default;
    virtual ~CTransferHelper() = default;

    // A logger session.
    int m_nSessionNumber = 0;
    int m_nByteLength = 0;
    int m_nSubdeviceId = 0;
    int m_nMemoryMode = 0;
    int m_nLengthHundredths = 0;
    int m_nSampleRate = 0;
    int m_nDeviceId = 0;
    CArray<int, int> m_arrSensorIds;
    COleDateTime m_dtStart;
    COleDateTime m_dtEnd;
    // How the session ended, as the logger reports it; the session keeps it.
    int m_nEndFlag = 0;
    // The texts of the session table's Date, Start, End and Length columns.
    CString m_strDate;
    CString m_strStart;
    CString m_strEnd;
    CString m_strLength;

    // A session file to import: the rider ([PERSONS].ID) and the file.
    int m_nPersonId = 0;
    CString m_strFilePath;
};
