#include "session/CMOPerson.h"

#include "db/CMOTable.h"
#include "db/CMPA_SubDevicesSet.h"
#include "session/CMOFile.h"
#include "model/CMOID.h"
#include "config/dashboards/CMOMVX_DashboardsSets.h"
#include "model/CMORuntimeClasses.h"
#include "platform/base/CException.h"
#include "session/CMorvexPersonSpecialFields.h"
#include "session/CPersonCommunication.h"
#include "session/CPersonImage.h"

IMPLEMENT_DYNCREATE(CMOPerson, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOSession, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOSessions, CMorvexObj)

namespace {
// The file lists a person's dashboard follows: the monitor and recall lists
// of every file kind.
constexpr int kFirstFileListTypeId = 3050;
constexpr int kFileListTypeRange = 29;
} // namespace

// --- CMOPerson -----------------------------------------------------------------

CMOPerson::CMOPerson(int nTypeId, LPCTSTR lpszName, WORD wStyle)
    : CMorvexObj(nTypeId, lpszName, wStyle)
{
}

CMOPerson::~CMOPerson()
{
    // Whatever frame is active: the detaching flag goes up before anything
    // of the rider is taken down, so a worker thread with a message in
    // progress drops it instead of writing into a person that is going.
    std::unique_ptr<CPersonCommunication> pComHelper;
    {
        std::lock_guard<std::recursive_mutex> lock(m_comHelperLock);
        pComHelper = std::move(m_pComHelper);
    }
    if (pComHelper)
        pComHelper->SetDetaching();
    if (CPersonWorkerRegistry* pRegistry = CPersonWorkerRegistry::Get())
        pRegistry->RemoveWorkerOfPerson(m_nDeviceSerialNumber);
    if (pComHelper) {
        try {
            pComHelper->Close();
        } catch (CException* e) {
            // Nothing is left to tell in a destructor; the holder goes anyway.
            e->Delete();
        }
    }
    pComHelper.reset();
    if (TestState(PERSONSTATE_CONNECTED))
        m_dwState = (m_dwState.load() & ~PERSONSTATE_SESSION_MASK) | PERSONSTATE_SESSION_128;
    m_nCurvePointCount = 0;
    m_nCurveSplitValue = 0;
    m_nCurveCounter = 0;

    m_pAuxObject.reset();
    m_pSpecialFields.reset();
    for (auto& pImage : m_images)
        pImage.reset();
}

void CMOPerson::Init(CMOInitInfo* pInfo)
{
    m_pSpecialFields.reset();
    m_pSpecialFields = CreateSpecialFields();
    CMorvexObj::Init(pInfo);
}

std::unique_ptr<CMorvexPersonSpecialFields> CMOPerson::CreateSpecialFields() const
{
    CString strDeviceType;
    if (g_pMPA_SubDevicesSet != nullptr)
        strDeviceType = g_pMPA_SubDevicesSet->GetDeviceTypeOfSubDevice(m_strSubDeviceType);
    CRuntimeClass* pClass = GetPersonSpecialFieldsClass(strDeviceType);
    if (pClass == nullptr)
        AfxThrowInvalidArgException();
    auto* pFields = static_cast<CMorvexPersonSpecialFields*>(pClass->CreateObject());
    return std::unique_ptr<CMorvexPersonSpecialFields>(pFields);
}

int CMOPerson::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    if (pSource != nullptr && pSource->IsKindOf(RUNTIME_CLASS(CMOPerson))) {
        const auto* pPerson = static_cast<const CMOPerson*>(pSource);
        m_strSubDeviceType = pPerson->m_strSubDeviceType;
        m_strText2 = pPerson->m_strText2;
        m_strText3 = pPerson->m_strText3;
        m_strLastName = pPerson->m_strLastName;
        m_strFirstName = pPerson->m_strFirstName;
        m_strAddress = pPerson->m_strAddress;
        m_strEmail = pPerson->m_strEmail;
        m_strSex = pPerson->m_strSex;
        m_nBirthyear = pPerson->m_nBirthyear;
        m_nHeight = pPerson->m_nHeight;
        m_fWeight = pPerson->m_fWeight;
        m_strComment = pPerson->m_strComment;
        m_nSportSince = pPerson->m_nSportSince;
        m_bytes2.Copy(pPerson->m_bytes2);
        m_strDeviceID = pPerson->m_strDeviceID;
        m_nDeviceSerialNumber = pPerson->m_nDeviceSerialNumber;
        m_nFurtherWord = pPerson->m_nFurtherWord;
        m_dwState = pPerson->m_dwState.load();
        m_dwColor = pPerson->m_dwColor;
        m_specialFieldsBytes.Copy(pPerson->m_specialFieldsBytes);

        m_pSpecialFields.reset();
        m_pSpecialFields = CreateSpecialFields();
        m_pSpecialFields->LoadFromBlob(&m_specialFieldsBytes);
    }
    return CMorvexObj::CopyValues(pSource, nIgnored);
}

BOOL CMOPerson::SetValueByKey(int nKey, const void* pValue, BOOL bNotify)
{
    return 1;
}

BOOL CMOPerson::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    return 1;
}

void CMOPerson::LoadFromRecord(CObject* pRecord, int nRow)
{
    CMorvexObj::Load(nRow);
}

void CMOPerson::ResetValues() {}

void CMOPerson::FillInfoGrid(CMFCPropertyGridCtrl* pGrid, CWnd* pParent, int nMode) {}

CString CMOPerson::GetDefaultFileName()
{
    return CString();
}

void CMOPerson::BuildName() {}

void CMOPerson::TakeDoubleValue(double dValue) {}

int CMOPerson::SetState(DWORD dwState)
{
    DWORD dwWord = m_dwState.load();
    DWORD dwNew = dwWord;
    do {
        dwNew = dwWord;
        switch (dwState) {
        case PERSONSTATE_DISCONNECTED:
            dwNew = (dwWord & ~(PERSONSTATE_CONNECTED | PERSONSTATE_CONNECTION_4 | PERSONSTATE_CONNECTION_8)) |
                    PERSONSTATE_DISCONNECTED;
            break;
        case PERSONSTATE_CONNECTED:
            dwNew = (dwWord & ~(PERSONSTATE_DISCONNECTED | PERSONSTATE_CONNECTION_4 | PERSONSTATE_CONNECTION_8)) |
                    PERSONSTATE_CONNECTED;
            break;
        case PERSONSTATE_SESSION_16:
        case PERSONSTATE_PAUSED:
        case PERSONSTATE_ENDED:
        case PERSONSTATE_SESSION_128:
            // A session state means nothing for a rider who is not connected.
            if ((dwWord & PERSONSTATE_CONNECTED) != 0)
                dwNew = (dwWord & ~PERSONSTATE_SESSION_MASK) | dwState;
            break;
        default:
            break;
        }
    } while (!m_dwState.compare_exchange_weak(dwWord, dwNew));
    return 1;
}

void CMOPerson::SetPersonImages(const CPersonImage* pImage1, const CPersonImage* pImage2, const CPersonImage* pImage3,
                                const CPersonImage* pImage4)
{
    const CPersonImage* sources[ImageCount] = {pImage1, pImage2, pImage3, pImage4};
    for (auto& pImage : m_images)
        pImage.reset();
    if (pImage1 == nullptr)
        return;
    const UINT nWidth = pImage1->GetWidth();
    const UINT nHeight = pImage1->GetHeight();
    for (int i = 0; i < ImageCount; ++i) {
        if (sources[i] == nullptr)
            continue;
        std::unique_ptr<CPersonImage> pClone = sources[i]->CloneArgb(nWidth, nHeight);
        if (pClone && m_dwColor != ImageKeyColor) {
            // The clone's own size: a source smaller than the first one gives
            // a smaller clone.
            const UINT nCloneWidth = pClone->GetWidth();
            const UINT nCloneHeight = pClone->GetHeight();
            for (UINT y = 0; y < nCloneHeight; ++y) {
                for (UINT x = 0; x < nCloneWidth; ++x) {
                    if (pClone->GetPixel(x, y) == ImageKeyColor)
                        pClone->SetPixel(x, y, m_dwColor);
                }
            }
        }
        m_images[static_cast<std::size_t>(i)] = std::move(pClone);
    }
}

CPersonImage* CMOPerson::GetPersonImage(int nIndex) const
{
    if (nIndex < 0 || nIndex >= ImageCount)
        return nullptr;
    return m_images[static_cast<std::size_t>(nIndex)].get();
}

CMorvexObj* CMOPerson::GetDashboard() const
{
    // The dashboard is a child: whoever empties the children takes it too.
    return m_pDashboard != nullptr && IndexOfChild(m_pDashboard) >= 0 ? m_pDashboard : nullptr;
}

CMorvexObj* CMOPerson::GetCurrentSession() const
{
    // Sessions lie in a list below the person: the last one found wins.
    CMorvexObj* pSession = nullptr;
    for (int i = 0; i < GetChildCount(); ++i) {
        CMorvexObj* pChild = ChildAt(i);
        if (dynamic_cast<CMOSession*>(pChild) != nullptr) {
            pSession = pChild;
            continue;
        }
        for (int j = 0; j < pChild->GetChildCount(); ++j) {
            if (CMorvexObj* pGrandchild = pChild->ChildAt(j); dynamic_cast<CMOSession*>(pGrandchild) != nullptr)
                pSession = pGrandchild;
        }
    }
    return pSession;
}

int CMOPerson::CreateDashboard()
{
    if (CMorvexObj* pOld = GetDashboard())
        RemoveChildAt(IndexOfChild(pOld), FALSE);
    m_pDashboard = nullptr;

    const CMOID lists(kFirstFileListTypeId, kFileListTypeRange);
    const auto* pList = dynamic_cast<const CMOFiles*>(FindAncestor(&lists));
    if (pList == nullptr || g_pMOMVX_DashboardsSets == nullptr)
        return -1;
    const ULONGLONG nWindowType = pList->GetWindowType();
    const CMOID_MVX_DashboardWndType id(static_cast<int>(nWindowType & 0xFFFFFFFFu),
                                        static_cast<int>(nWindowType >> 32), "");
    const CMorvexObj* pSource = g_pMOMVX_DashboardsSets->FindDescendant(&id);
    if (pSource == nullptr)
        return -1;
    CMorvexObj* pCopy = CloneObject(pSource, TRUE, nullptr, FALSE, TRUE);
    if (pCopy == nullptr)
        return -1;
    // The person's copy is never written back to the configuration.
    pCopy->SetStyleBits(MOSTYLE_NOSAVE, MOSTYLE_NOSAVE, FALSE);
    pCopy->SetModified(FALSE, TRUE, TRUE);
    int nResult = 0;
    try {
        nResult = InsertChild(pCopy, -1, FALSE);
    } catch (...) {
        delete pCopy;
        throw;
    }
    m_pDashboard = pCopy;
    m_nDashboardState = 0;
    return nResult;
}

void CMOPerson::SetComHelper(std::unique_ptr<CPersonCommunication> pComHelper)
{
    std::lock_guard<std::recursive_mutex> lock(m_comHelperLock);
    CloseComHelper();
    m_pComHelper = std::move(pComHelper);
}

void CMOPerson::CloseComHelper()
{
    std::lock_guard<std::recursive_mutex> lock(m_comHelperLock);
    if (!m_pComHelper)
        return;
    // Taken out first, so a Close that throws still leaves no holder bound.
    std::unique_ptr<CPersonCommunication> pComHelper = std::move(m_pComHelper);
    pComHelper->SetDetaching();
    pComHelper->Close();
}

// --- CMOSession ------------------------------------------------------------------

CMOSession::CMOSession(int nTypeId, LPCTSTR lpszName, WORD wStyle)
    : CMorvexObj(nTypeId, lpszName, wStyle)
{
}

CMOSession::~CMOSession() = default;

// --- CMOSessions -----------------------------------------------------------------

CMOSessions::CMOSessions(int nTypeId, LPCTSTR lpszName, WORD wStyle)
    : CMorvexObj(nTypeId, lpszName, wStyle)
{
}

CMOSessions::~CMOSessions() = default;
