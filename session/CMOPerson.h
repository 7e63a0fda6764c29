#pragma once
// The bases of the riders and their sessions in the personal, race and
// activity files. A person carries the rider's basic data and per-model
// special fields, and for a monitored rider the live state that the device
// layer and the views write: device state, the last force curve, the
// connection and session state, the rider's images and dashboard, and the
// holder of the rider's device communication.
//
// None of the bases has a type id of its own; the concrete classes carry
// theirs.

#include "model/CMorvexObj.h"
#include "platform/base/CArray.h"
#include "platform/base/COleDateTime.h"
#include "platform/base/CString.h"
#include "platform/base/CSyncObject.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>

class CMorvexPersonSpecialFields;
class CPersonCommunication;
class CPersonImage;
class CWnd;

// Bits of the person's state word. The connection bits (1-8) and the
// session bits (16-2048) are set a group at a time (CMOPerson::SetState).
enum : DWORD {
    PERSONSTATE_DISCONNECTED = 0x0001,
    PERSONSTATE_CONNECTED = 0x0002,
    PERSONSTATE_CONNECTION_4 = 0x0004,
    PERSONSTATE_CONNECTION_8 = 0x0008,
    PERSONSTATE_CONNECTION_MASK = 0x000F,
    PERSONSTATE_SESSION_16 = 0x0010,
    PERSONSTATE_PAUSED = 0x0020,
    PERSONSTATE_ENDED = 0x0040,
    PERSONSTATE_SESSION_128 = 0x0080,   // set when a connected rider goes
    PERSONSTATE_SESSION_MASK = 0x0FF0,
};

class CMOPerson : public CMorvexObj {
    DECLARE_DYNCREATE(CMOPerson)

public:
    static constexpr int ForceCurveSize = 250;
    static constexpr int ImageCount = 4;
    // The one colour of the rider's images that becomes the rider's colour.
    static constexpr DWORD ImageKeyColor = 0xFFFF0000;

    // Type id 0, no name, style word 0x40.
    CMOPerson(int nTypeId = 0, LPCTSTR lpszName = nullptr, WORD wStyle = MOSTYLE_COUNTED);
    // Detaches from and closes the device communication, removes the
    // rider's worker entry, then frees the special fields and the images.
    ~CMOPerson() override;
    CMOPerson(const CMOPerson&) = delete;
    CMOPerson& operator=(const CMOPerson&) = delete;

    // Creates the special-fields object of the rider's device type, then the
    // base Init. A device type without special fields throws
    // CInvalidArgException* (the person then has none).
    void Init(CMOInitInfo* pInfo = nullptr) override;
    // The basic data, the serial number, state word, colour and special-fields
    // bytes, then a new special-fields object for the copied sub-device type
    // loaded from those bytes, then the base values. Not the live state, the
    // dashboard, the communication or the images.
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;
    // The grids' value setter: the base person changes nothing and answers 1.
    BOOL SetValueByKey(int nKey, const void* pValue, BOOL bNotify) override;
    // The base rows; answers 1.
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;

    // --- Added operations, in slot order ---
    // Loads the children; nRow is passed on as their load flags.
    virtual void LoadFromRecord(CObject* pRecord = nullptr, int nRow = 0);
    virtual void ResetValues();
    // The read-only information grid of the rider's file; nothing in the base.
    virtual void FillInfoGrid(CMFCPropertyGridCtrl* pGrid, CWnd* pParent, int nMode);
    // Empty in the base.
    virtual CString GetDefaultFileName();
    virtual void BuildName();
    // Used by the activity-file person; nothing in the base.
    virtual void TakeDoubleValue(double dValue);

    // --- State -----------------------------------------------------------------
    // TRUE when any bit of the mask is set in the state word.
    bool TestState(DWORD dwMask) const { return (m_dwState.load() & dwMask) != 0; }
    // 1 and 2 set their connection bit alone; 16, 32, 64 and 128 set their
    // session bit alone, and only while connected; any other value changes
    // nothing. Answers 1.
    int SetState(DWORD dwState);
    DWORD GetState() const { return m_dwState.load(); }

    // --- Images and dashboard -------------------------------------------------
    // Replaces the four images by 32-bit ARGB copies of the sources (all at
    // the first source's size) in which every opaque red pixel has the
    // rider's colour. A null first source leaves the person without images;
    // a null later one, or one that cannot be copied, without that image.
    void SetPersonImages(const CPersonImage* pImage1, const CPersonImage* pImage2, const CPersonImage* pImage3,
                         const CPersonImage* pImage4);
    // Null until SetPersonImages.
    CPersonImage* GetPersonImage(int nIndex) const;
    // Replaces the dashboard by a copy of the one configured for the window
    // type of the file list above the person. Answers the insertion's result,
    // or -1 (and no dashboard) when there is no such list or dashboard.
    int CreateDashboard();
    // Null when there is none, also after the children were emptied.
    CMorvexObj* GetDashboard() const;
    // The session the rider's titles and tables show: here the last session
    // (CMOSession) among the person's children and grandchildren, which is
    // the one a monitor records into; null when there is none. Persons that
    // choose their session answer that one.
    virtual CMorvexObj* GetCurrentSession() const;

    // --- Special fields and communication --------------------------------------
    // Null before Init and when the device type has none.
    CMorvexPersonSpecialFields* GetSpecialFields() const { return m_pSpecialFields.get(); }
    // Null unless the rider is monitored.
    CPersonCommunication* GetComHelper() const { return m_pComHelper.get(); }
    // Takes ownership; a holder already there is taken down first.
    void SetComHelper(std::unique_ptr<CPersonCommunication> pComHelper);
    // Raises the detaching flag of the holder's communication object, closes
    // and deletes the holder; nothing without one.
    void CloseComHelper();
    // Held by whoever sends through the holder from another thread: the
    // holder is replaced or deleted only under it.
    std::recursive_mutex& GetComHelperLock() const { return m_comHelperLock; }

    // --- Fields ------------------------------------------------------------------
    CMutex m_mutex;
    // Written by the device worker threads while the GUI reads them.
    std::atomic<int> m_nDeviceState{0};
    std::atomic<int> m_nDeviceState2{0};
    int m_nDashboardState = 0;
    // Used by the race and activity persons; owned.
    std::unique_ptr<CObject> m_pAuxObject;
    // The serialised special fields, as in the SpecialFields column.
    CByteArray m_specialFieldsBytes;
    int m_nReserved = 0;
    // The last force curve of a model-B device. The writer fills the points,
    // the count and the split, then raises the counter; the polar plot
    // redraws when the counter changes.
    std::array<int, ForceCurveSize> m_forceCurve{};
    std::atomic<int> m_nCurvePointCount{0};
    std::atomic<int> m_nCurveSplitValue{0};
    std::atomic<int> m_nCurveCounter{0};

    CString m_strSubDeviceType;
    // Used by the race and activity persons.
    CString m_strText2;
    CString m_strText3;
    CString m_strLastName;
    CString m_strFirstName;
    CString m_strAddress;
    CString m_strEmail;
    CString m_strSex;
    SHORT m_nBirthyear = 0;
    SHORT m_nHeight = 0;        // cm
    float m_fWeight = 0.0f;     // kg
    CString m_strComment;
    SHORT m_nSportSince = 0;    // a year
    // Used by the race and activity persons.
    CByteArray m_bytes2;
    // The serial number of the rider's device as text and as the key of the
    // rider's worker entry.
    CString m_strDeviceID;
    int m_nDeviceSerialNumber = 0;
    int m_nFurtherWord = 0;
    DWORD m_dwColor = 0;        // ARGB

protected:
    // The special-fields object of SubDeviceType's device type; throws
    // CInvalidArgException* when it has none.
    std::unique_ptr<CMorvexPersonSpecialFields> CreateSpecialFields() const;

    std::unique_ptr<CMorvexPersonSpecialFields> m_pSpecialFields;

private:
    // A child of the person, so it goes with the children.
    CMorvexObj* m_pDashboard = nullptr;
    std::atomic<DWORD> m_dwState{0};
    std::unique_ptr<CPersonCommunication> m_pComHelper;
    mutable std::recursive_mutex m_comHelperLock;
    std::array<std::unique_ptr<CPersonImage>, ImageCount> m_images;
};

// The base of the sessions of the personal and activity files; the name is
// the session's.
class CMOSession : public CMorvexObj {
    DECLARE_DYNCREATE(CMOSession)

public:
    // Type id 0, no name, style word 0x40.
    CMOSession(int nTypeId = 0, LPCTSTR lpszName = nullptr, WORD wStyle = MOSTYLE_COUNTED);
    ~CMOSession() override;

    // Set by the concrete sessions in their Init.
    int m_nID = 0;
    COleDateTime m_StartDate{0.0};
    COleDateTime m_EndDate{0.0};
    CString m_strComment;
    int m_nFurtherValue = 0;
};

// The base of the activity file's session list; no members of its own.
class CMOSessions : public CMorvexObj {
    DECLARE_DYNCREATE(CMOSessions)

public:
    // Type id 0, no name, style word 0.
    CMOSessions(int nTypeId = 0, LPCTSTR lpszName = nullptr, WORD wStyle = 0);
    ~CMOSessions() override;
};
