#pragma once
// Transfer objects: the persons and sessions found on a model-B device or a
// USB stick during a transfer. The transfer dialogs read the device's
// records into them and show them in the property grid.

#include "model/CMorvexObj.h"

class CMOMVX_TransferPerson : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_TransferPerson)
public:
    static constexpr int kTypeId = 2621;
    // Bytes of the device's person record.
    static constexpr int kRecordSize = 2488;

    CMOMVX_TransferPerson();

    // Takes the fields of a person record of kRecordSize bytes (null takes
    // nothing); the user name becomes the object's name.
    virtual void LoadFromRecord(const BYTE* pRecord);
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;

    int m_nSessionsInitialized = 0;
    CString m_strUserName;
    CString m_strLastName;
    CString m_strFirstName;
    CString m_strUniquePersonID;
    BYTE m_nSportLevel = 0;
    BYTE m_nSex = 0;
    WORD m_nBirthYear = 0;
    float m_fHeight = 0.0f;
    float m_fWeight = 0.0f;
    int m_nHRMin = 0;
    int m_nHRMax = 0;
    CString m_strAddress;
    CString m_strEmail;
    CString m_strComment;
};

class CMOMVX_TransferSession : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_TransferSession)
public:
    static constexpr int kTypeId = 2622;
    // Bytes of the device's session record.
    static constexpr int kRecordSize = 112;
    static constexpr int kBlockSize = 32;

    CMOMVX_TransferSession();

    // Takes the fields of a session record of kRecordSize bytes (null takes
    // nothing). Directory and file name are the transfer code's to set.
    virtual void LoadFromRecord(const BYTE* pRecord);
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;

    CString m_strDirectory;
    CString m_strFileName;
    // Marked for an import in the session details.
    BOOL m_bSelected = FALSE;
    CString m_strUniquePersonID;
    CString m_strUniqueSessionID;
    int m_nType = 0;
    // Kept as read and written back unchanged.
    BYTE m_block[kBlockSize] = {};
    int m_nDeviceID = 0;
    BYTE m_nSensorSubType = 0;
    int m_nSensorID = 0;
    float m_fForceOffset = 0.0f;
    float m_fForceCoef[3] = {};
    BYTE m_nCrankRadius = 0;
    int m_nProposedSessionLength = 0;
    int m_nSessionCompleted = 0;
    int m_nIntervalsCount = 0;
};

class CMOMVX_Transfer : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_Transfer)
public:
    static constexpr int kTypeId = 2620;

    // The first collection constructed becomes g_pMOMVX_Transfer.
    CMOMVX_Transfer();
    ~CMOMVX_Transfer() override;

    // Only clears the modified marks.
    void Load(int nFlags) override;
};

extern CMOMVX_Transfer* g_pMOMVX_Transfer;
