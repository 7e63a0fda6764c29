#pragma once
// The zones and the splits families share their blob form (config/
// CMOMVX_BandFamilies): one body for both targets. A family with a few
// lists reads the input as the row's blob. A blob that does not read
// leaves the lists as they were and keeps the bytes for the save; one
// that reads stores a blob that reads back to the same blob.

#include "tools/fuzz/FuzzSupport.h"

#include "model/CBMemFile.h"
#include "platform/base/CArchive.h"

#include <initializer_list>
#include <memory>

namespace fuzz {

template <class TFamily, class TList, class TBand>
class CBandFamilyTarget {
public:
    explicit CBandFamilyTarget(std::initializer_list<const char*> keys) : m_keys(keys) {}

    // A family with every key's list; the first list has two bands when asked.
    std::unique_ptr<TFamily> MakeFamily(bool bWithBands) const
    {
        auto pFamily = std::make_unique<TFamily>();
        bool bFirst = true;
        for (const char* key : m_keys) {
            auto* pList = new TList;
            pList->LoadFromRecord(key, key, "W");
            pFamily->InsertChild(pList, -1, FALSE);
            if (bFirst && bWithBands) {
                pList->SetRangeX(0.0, 400.0);
                pList->SetColors(0x000000FF, 0x00FF0000);
                AddBand(*pList, "Easy", 0.0, 0.4, 0x0000FF00);
                AddBand(*pList, "Hard", 0.4, 1.0, 0x000000FF);
            }
            bFirst = false;
        }
        return pFamily;
    }

    static std::string Stored(TFamily& family)
    {
        CByteArray bytes;
        SerializeObjectBytes(&family, bytes, 0, 0);
        return FromByteArray(bytes);
    }

    std::vector<std::string> Seeds() const
    {
        std::vector<std::string> seeds;
        seeds.push_back(Stored(*MakeFamily(true)));
        seeds.push_back(Stored(*MakeFamily(false)));
        return seeds;
    }

    template <class FnRead>
    void Run(const std::uint8_t* pData, std::size_t nSize, FnRead fnRead) const
    {
        CByteArray blob;
        ToByteArray(pData, nSize, blob);
        auto pFamily = MakeFamily(true);
        const std::string before = Stored(*pFamily);
        if (!fnRead(*pFamily, blob)) {
            if (Stored(*pFamily) != before)
                __builtin_trap();   // a damaged blob changed the lists
            return;
        }
        const std::string stored = Stored(*pFamily);
        auto pFresh = MakeFamily(false);
        CByteArray storedBlob;
        ToByteArray(reinterpret_cast<const std::uint8_t*>(stored.data()), stored.size(), storedBlob);
        if (!fnRead(*pFresh, storedBlob) || Stored(*pFresh) != stored)
            __builtin_trap();   // what the family stores does not read back
    }

private:
    static void AddBand(TList& list, const char* name, double dFrom, double dTill, DWORD dwColor)
    {
        auto* pBand = new TBand;
        pBand->SetName(name);
        pBand->SetBounds(dFrom, dTill);
        pBand->SetColor(dwColor);
        list.InsertChild(pBand, -1, FALSE);
    }

    std::vector<const char*> m_keys;
};

} // namespace fuzz
