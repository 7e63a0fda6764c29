// The special-fields blobs of a file and of a person (session/
// SpecialFieldsBlob with CMorvexFileSpecialFields and
// CMorvexPersonSpecialFields): the first byte picks the family and model,
// the rest is the blob. Their loaders catch what the blob may throw.

#include "tools/fuzz/FuzzSupport.h"

#include "platform/base/CArchive.h"
#include "session/CMorvexFileSpecialFields.h"
#include "session/CMorvexPersonSpecialFields.h"

#include <memory>

void FuzzSetUp() {}

std::vector<std::string> FuzzSeeds()
{
    std::vector<std::string> seeds;
    for (char kind = 0; kind < 2; ++kind) {
        CByteArray blob;
        CFileSpecialFieldsZentRova fields;
        fields.LoadFromBlob(&blob);
        fields.SetValue(SPECIALFIELD_CRANK_RADIUS, kind == 0 ? "172.5" : "");
        seeds.push_back(std::string(1, kind) + fuzz::FromByteArray(blob));
    }
    for (char kind = 2; kind < 4; ++kind) {
        CByteArray blob;
        CPersonSpecialFieldsZentRovaB fields;
        fields.LoadFromBlob(&blob);
        const double dRadius = kind == 2 ? 172.5 : 0.0;
        fields.SetValue(SPECIALFIELD_CRANK_RADIUS, &dRadius);
        seeds.push_back(std::string(1, kind) + fuzz::FromByteArray(blob));
    }
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    fuzz::ResetCommonState();
    fuzz::InputReader in(pData, nSize);
    const int nKind = in.Byte() % 4;
    const std::string rest = in.Rest();
    CByteArray blob;
    fuzz::ToByteArray(reinterpret_cast<const std::uint8_t*>(rest.data()), rest.size(), blob);
    if (nKind < 2) {
        std::unique_ptr<CCrankRadiusFileSpecialFields> pFields;
        if (nKind == 0)
            pFields = std::make_unique<CFileSpecialFieldsZentRova>();
        else
            pFields = std::make_unique<CFileSpecialFieldsZentRovaB>();
        // Written back as it is shown (a text ends at its first zero byte),
        // it reads back the same.
        const CString value(pFields->GetValueFromBlob(&blob, SPECIALFIELD_CRANK_RADIUS).GetString());
        pFields->SetValue(SPECIALFIELD_CRANK_RADIUS, value);
        if (pFields->GetValueFromBlob(&blob, SPECIALFIELD_CRANK_RADIUS) != value)
            __builtin_trap();
    } else {
        std::unique_ptr<CCrankRadiusPersonSpecialFields> pFields;
        if (nKind == 2)
            pFields = std::make_unique<CPersonSpecialFieldsZentRova>();
        else
            pFields = std::make_unique<CPersonSpecialFieldsZentRovaB>();
        const double* pValue = pFields->GetValueFromBlob(&blob, SPECIALFIELD_CRANK_RADIUS);
        if (pValue == nullptr)
            __builtin_trap();
        const double dValue = *pValue;
        pFields->SetValue(SPECIALFIELD_CRANK_RADIUS, &dValue);
        const double* pAgain = pFields->GetValueFromBlob(&blob, SPECIALFIELD_CRANK_RADIUS);
        if (pAgain == nullptr || (*pAgain != dValue && !(dValue != dValue && *pAgain != *pAgain)))
            __builtin_trap();
    }
    return 0;
}
