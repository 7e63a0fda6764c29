/*
 * Holds the findings of checks as owned records in the order they were added. Code anywhere can
 * report through MorvexReportError, which forwards to the globally registered list; the check then
 * asks HasBlockingError for its verdict or walks the records by index.
 */
#include "model/CMOMVX_Errors.h"

IMPLEMENT_DYNCREATE(CMOMVX_Errors, CMorvexObj)

CMOMVX_Errors* g_pMOMVX_Errors = nullptr;

namespace {
constexpr WORD kStyle = MOSTYLE_COUNTED;
constexpr int kImage = 26;
constexpr int kSelectedImage = 27;
} // namespace

CMOMVX_Errors::CMOMVX_Errors()
    : CMorvexObj(kTypeId, nullptr, kStyle)
{
    SetImages(kImage, kSelectedImage);
    // A second list (a copy) must not take over the program's one.
    if (g_pMOMVX_Errors == nullptr)
        g_pMOMVX_Errors = this;
}

CMOMVX_Errors::~CMOMVX_Errors()
{
    RemoveAll();
    if (g_pMOMVX_Errors == this)
        g_pMOMVX_Errors = nullptr;
}

void CMOMVX_Errors::Init(CMOInitInfo* pInfo)
{
    m_dwFlags |= MOFLAG_FROZEN;
    CMorvexObj::Init(pInfo);
}

void CMOMVX_Errors::Load(int)
{
    SetModified(FALSE, TRUE, FALSE);
}

int CMOMVX_Errors::CopyValues(const CMorvexObj* pSource, INT_PTR)
{
    const int result = CMorvexObj::CopyValues(pSource, TRUE);
    const auto* source = dynamic_cast<const CMOMVX_Errors*>(pSource);
    // Copying a list onto itself has to stop here, because RemoveAll below would destroy the
    // records about to be read.
    if (source == nullptr || source == this)
        return result;
    RemoveAll();
    m_errors.reserve(source->m_errors.size());
    for (const auto& error : source->m_errors) {
        // Each list owns its records, so new ones are made and the two lists can be emptied
        // independently.
        auto copy = std::make_unique<CMorvexError>();
        copy->m_nSourceID = error->m_nSourceID;
        copy->m_nCode = error->m_nCode;
        copy->m_strMessage = error->m_strMessage;
        copy->m_strAction = error->m_strAction;
        m_errors.push_back(std::move(copy));
    }
    return result;
}

void CMOMVX_Errors::AddError(int nSourceID, int nCode, LPCTSTR lpszMessage, LPCTSTR lpszAction)
{
    m_errors.push_back(std::make_unique<CMorvexError>(nSourceID, nCode, lpszMessage, lpszAction));
}

void CMOMVX_Errors::RemoveAll()
{
    // In list order, as the records were added.
    for (auto& error : m_errors)
        error.reset();
    m_errors.clear();
}

BOOL CMOMVX_Errors::HasBlockingError() const
{
    // Stops at the first blocking record; an empty list gives FALSE.
    for (const auto& error : m_errors) {
        if (error->IsBlocking())
            return TRUE;
    }
    return FALSE;
}

const CMorvexError* CMOMVX_Errors::GetAt(INT_PTR nIndex) const
{
    // Tested while still signed, as -1 would turn into a huge size_t.
    if (nIndex < 0 || nIndex >= GetCount())
        return nullptr;
    // The list keeps ownership. The pointer survives further AddError calls but not RemoveAll.
    return m_errors[static_cast<size_t>(nIndex)].get();
}

void MorvexReportError(int nSourceID, int nCode, LPCTSTR lpszMessage, LPCTSTR lpszAction)
{
    if (g_pMOMVX_Errors != nullptr)
        g_pMOMVX_Errors->AddError(nSourceID, nCode, lpszMessage, lpszAction);
}
