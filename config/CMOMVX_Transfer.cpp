/*
 * Decodes the binary person and session records of a transfer into objects that can be copied and
 * shown in the property grid. Both LoadFromRecord methods read fixed byte offsets through the
 * small Read helpers, which assemble numbers byte by byte, so the host's byte order and alignment
 * do not matter. No length is passed along, so the caller must supply a full record of kRecordSize
 * bytes. A new field has to be added to the loading, to CopyValues and, if it is to be seen, to
 * FillPropertyGrid. The collection reads no records itself and only offers its first instance
 * through g_pMOMVX_Transfer.
 */
#include "config/CMOMVX_Transfer.h"

#include "config/properties/ConfigurationGridRows.h"
#include "platform/base/TextEncoding.h"

#include <cstring>
#include <string>
#include <string_view>

IMPLEMENT_DYNCREATE(CMOMVX_TransferPerson, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_TransferSession, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_Transfer, CMorvexObj)

CMOMVX_Transfer* g_pMOMVX_Transfer = nullptr;

namespace {

// The device writes little-endian whatever the host.
DWORD ReadU32(const BYTE* p)
{
    // Each byte is widened to DWORD before the shift. A BYTE would be promoted to int, where a top
    // byte of 0x80 or more shifted by 24 reaches the sign bit. The bytes 10 27 00 00 give 0x2710,
    // which is 10000.
    return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16) |
           (static_cast<DWORD>(p[3]) << 24);
}

int ReadI32(const BYTE* p)
{
    // The same 32 bits are taken as signed, so FF FF FF FF becomes -1.
    return static_cast<int>(ReadU32(p));
}

WORD ReadU16(const BYTE* p)
{
    // Promotion to int is wide enough here, since the largest result is 0xFFFF. The bytes C7 07
    // give 0x07C7, which is 1991.
    return static_cast<WORD>(p[0] | (p[1] << 8));
}

float ReadFloat(const BYTE* p)
{
    const DWORD bits = ReadU32(p);
    float value;
    static_assert(sizeof(value) == sizeof(bits));
    // Copying the bits avoids reading a DWORD through a float pointer, which the aliasing rules
    // forbid; the assertion above guarantees equal sizes. The bytes 00 00 80 3F give 1.0.
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// A text slot ends at its first zero byte or, when it has none, at the
// end of the slot: a full slot never reads into the next field. The device
// writes its texts in Windows-1252.
CString ReadText(const BYTE* p, int nSlotSize)
{
    // The search is limited to the slot. In a slot of 16, "AB" followed by a zero byte gives
    // length 2 whatever comes after it, and 16 nonzero bytes give 16.
    const void* pZero = std::memchr(p, 0, static_cast<std::size_t>(nSlotSize));
    const int nLength = pZero != nullptr ? static_cast<int>(static_cast<const BYTE*>(pZero) - p) : nSlotSize;
    const std::string text = textenc::Windows1252ToUtf8(
        std::string_view(reinterpret_cast<const char*>(p), static_cast<std::size_t>(nLength)));
    // The length comes from the converted text, not from nLength, because UTF-8 can be longer: the
    // single byte E9 becomes the two bytes C3 A9.
    return CString(text.c_str(), static_cast<int>(text.size()));
}

} // namespace

// --- CMOMVX_TransferPerson ---------------------------------------------------

CMOMVX_TransferPerson::CMOMVX_TransferPerson()
    : CMorvexObj(kTypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(252, 253);
}

void CMOMVX_TransferPerson::LoadFromRecord(const BYTE* pRecord)
{
    if (pRecord == nullptr)
        return;
    // This count is not taken from the record; resetting it keeps a reused object from showing the
    // previous person's value.
    m_nSessionsInitialized = 0;
    m_strUserName = ReadText(pRecord + 0, 16);
    m_strLastName = ReadText(pRecord + 16, 16);
    m_strFirstName = ReadText(pRecord + 32, 16);
    m_strUniquePersonID = ReadText(pRecord + 48, 16);
    m_nSportLevel = pRecord[64];
    m_nSex = pRecord[65];
    // The two single bytes end at 65 and the year starts at 68, so bytes 66 and 67 are not read.
    m_nBirthYear = ReadU16(pRecord + 68);
    m_fHeight = ReadFloat(pRecord + 72);
    m_fWeight = ReadFloat(pRecord + 76);
    m_nHRMin = ReadI32(pRecord + 80);
    m_nHRMax = ReadI32(pRecord + 84);
    m_strAddress = ReadText(pRecord + 88, 200);
    m_strEmail = ReadText(pRecord + 288, 200);
    // The last slot ends at 488 + 2000 = 2488, exactly kRecordSize. Changing a slot size means
    // moving the offsets after it and that constant.
    m_strComment = ReadText(pRecord + 488, 2000);
    m_strName = m_strUserName;
}

int CMOMVX_TransferPerson::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    const int nResult = CMorvexObj::CopyValues(pSource, nIgnored);
    // A source of another class gives null here, and then only the base class copy takes effect.
    if (const auto* p = dynamic_cast<const CMOMVX_TransferPerson*>(pSource)) {
        m_nSessionsInitialized = p->m_nSessionsInitialized;
        m_strUserName = p->m_strUserName;
        m_strLastName = p->m_strLastName;
        m_strFirstName = p->m_strFirstName;
        m_strUniquePersonID = p->m_strUniquePersonID;
        m_nSportLevel = p->m_nSportLevel;
        m_nSex = p->m_nSex;
        m_nBirthYear = p->m_nBirthYear;
        m_fHeight = p->m_fHeight;
        m_fWeight = p->m_fWeight;
        m_nHRMin = p->m_nHRMin;
        m_nHRMax = p->m_nHRMax;
        m_strAddress = p->m_strAddress;
        m_strEmail = p->m_strEmail;
        m_strComment = p->m_strComment;
    }
    return nResult;
}

BOOL CMOMVX_TransferPerson::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationNumberRow(pGrid, "SessionsInitialized", m_nSessionsInitialized);
    AddConfigurationTextRow(pGrid, "Username", m_strUserName);
    AddConfigurationTextRow(pGrid, "Last name", m_strLastName);
    AddConfigurationTextRow(pGrid, "First name", m_strFirstName);
    AddConfigurationTextRow(pGrid, "UniquePersonID", m_strUniquePersonID);
    AddConfigurationNumberRow(pGrid, "SportLevel", m_nSportLevel);
    AddConfigurationNumberRow(pGrid, "Sex", m_nSex);
    AddConfigurationNumberRow(pGrid, "Birthyear", m_nBirthYear);
    AddConfigurationFloatRow(pGrid, "Height", m_fHeight);
    AddConfigurationFloatRow(pGrid, "Weight", m_fWeight);
    AddConfigurationNumberRow(pGrid, "HRMin", m_nHRMin);
    AddConfigurationNumberRow(pGrid, "HRMax", m_nHRMax);
    AddConfigurationTextRow(pGrid, "Address", m_strAddress);
    AddConfigurationTextRow(pGrid, "Email", m_strEmail);
    AddConfigurationTextRow(pGrid, "Comment", m_strComment);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

// --- CMOMVX_TransferSession --------------------------------------------------

CMOMVX_TransferSession::CMOMVX_TransferSession()
    : CMorvexObj(kTypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(254, 255);
}

void CMOMVX_TransferSession::LoadFromRecord(const BYTE* pRecord)
{
    // With null the object keeps whatever it held before, as in the person's method.
    if (pRecord == nullptr)
        return;
    m_strUniquePersonID = ReadText(pRecord + 0, 16);
    m_strUniqueSessionID = ReadText(pRecord + 16, 16);
    m_nType = ReadI32(pRecord + 32);
    // The block is copied raw, without byte order conversion. It covers bytes 36 to 67, so the
    // next field starts at 36 + 32 = 68 and kBlockSize is tied to the record's layout.
    std::memcpy(m_block, pRecord + 36, kBlockSize);
    m_nDeviceID = ReadI32(pRecord + 68);
    // One byte is read and the next field starts at 76; bytes 73 to 75 are passed over, as are 97
    // to 99 after the crank radius.
    m_nSensorSubType = pRecord[72];
    m_nSensorID = ReadI32(pRecord + 76);
    m_fForceOffset = ReadFloat(pRecord + 80);
    m_fForceCoef[0] = ReadFloat(pRecord + 84);
    m_fForceCoef[1] = ReadFloat(pRecord + 88);
    m_fForceCoef[2] = ReadFloat(pRecord + 92);
    m_nCrankRadius = pRecord[96];
    m_nProposedSessionLength = ReadI32(pRecord + 100);
    m_nSessionCompleted = ReadI32(pRecord + 104);
    // The last field ends at 108 + 4 = 112, which is kRecordSize.
    m_nIntervalsCount = ReadI32(pRecord + 108);
}

int CMOMVX_TransferSession::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    const int nResult = CMorvexObj::CopyValues(pSource, nIgnored);
    if (const auto* p = dynamic_cast<const CMOMVX_TransferSession*>(pSource)) {
        // Directory, file name and selection mark do not come from the record, so loading the same
        // record again could not restore them in a copy.
        m_strDirectory = p->m_strDirectory;
        m_strFileName = p->m_strFileName;
        m_bSelected = p->m_bSelected;
        m_strUniquePersonID = p->m_strUniquePersonID;
        m_strUniqueSessionID = p->m_strUniqueSessionID;
        m_nType = p->m_nType;
        std::memcpy(m_block, p->m_block, kBlockSize);
        m_nDeviceID = p->m_nDeviceID;
        m_nSensorSubType = p->m_nSensorSubType;
        m_nSensorID = p->m_nSensorID;
        m_fForceOffset = p->m_fForceOffset;
        for (int i = 0; i < 3; ++i)
            m_fForceCoef[i] = p->m_fForceCoef[i];
        m_nCrankRadius = p->m_nCrankRadius;
        m_nProposedSessionLength = p->m_nProposedSessionLength;
        m_nSessionCompleted = p->m_nSessionCompleted;
        m_nIntervalsCount = p->m_nIntervalsCount;
    }
    return nResult;
}

BOOL CMOMVX_TransferSession::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    // The rows below leave out m_block and m_bSelected, although CopyValues carries both.
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationTextRow(pGrid, "Directory", m_strDirectory);
    AddConfigurationTextRow(pGrid, "FileName", m_strFileName);
    AddConfigurationTextRow(pGrid, "UniquePersonID", m_strUniquePersonID);
    AddConfigurationTextRow(pGrid, "UniqueSessionID", m_strUniqueSessionID);
    AddConfigurationNumberRow(pGrid, "Type", m_nType);
    AddConfigurationNumberRow(pGrid, "DeviceID", m_nDeviceID);
    AddConfigurationNumberRow(pGrid, "SensorSubType", m_nSensorSubType);
    AddConfigurationNumberRow(pGrid, "SensorID", m_nSensorID);
    AddConfigurationFloatRow(pGrid, "ForceOffset", m_fForceOffset);
    AddConfigurationFloatRow(pGrid, "ForceCoef[0]", m_fForceCoef[0]);
    AddConfigurationFloatRow(pGrid, "ForceCoef[1]", m_fForceCoef[1]);
    AddConfigurationFloatRow(pGrid, "ForceCoef[2]", m_fForceCoef[2]);
    AddConfigurationNumberRow(pGrid, "CrankRadius", m_nCrankRadius);
    AddConfigurationNumberRow(pGrid, "ProposedSessionLength", m_nProposedSessionLength);
    AddConfigurationNumberRow(pGrid, "SessionCompleted", m_nSessionCompleted);
    AddConfigurationNumberRow(pGrid, "IntervalsCount", m_nIntervalsCount);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

// --- CMOMVX_Transfer ---------------------------------------------------------

CMOMVX_Transfer::CMOMVX_Transfer()
    : CMorvexObj(kTypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(250, 251);
    // A later instance does not take over while the first one is registered.
    if (g_pMOMVX_Transfer == nullptr)
        g_pMOMVX_Transfer = this;
}

CMOMVX_Transfer::~CMOMVX_Transfer()
{
    // Only the registered instance clears the pointer. It then stays null until another collection
    // is constructed, even if other instances are still alive.
    if (g_pMOMVX_Transfer == this)
        g_pMOMVX_Transfer = nullptr;
}

void CMOMVX_Transfer::Load(int)
{
    // Persons and sessions already below the collection are left in place, since nothing here
    // removes or rereads them.
    SetModified(FALSE, TRUE, FALSE);
}
