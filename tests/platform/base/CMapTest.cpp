/*
 * These tests drive the hash map template and the typed and string maps built on it through their
 * public calls. Entries are inserted with SetAt or operator[], then read back by lookup or by a
 * walk that starts at GetStartPosition and calls GetNextAssoc until the position turns null. Walk
 * condenses such a loop into a vector, so several tests compare contents and order through it.
 * Further tests cover changes made during a walk, positions from another map, ownership of pointer
 * values and the archive round trip.
 */
#include "platform/base/CMap.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/base/CMemFile.h"

#include "tests/support/FrameworkExceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

namespace {

using IntMap = CMap<UINT, UINT, int, int>;

// GetNextAssoc takes pos by reference, returns the entry it stands on and moves it forward, so the
// loop header has no step of its own. An empty map starts with a null position and gives an empty
// vector.
template <class K, class AK, class V, class AV>
std::vector<std::pair<K, V>> Walk(const CMap<K, AK, V, AV>& map)
{
    std::vector<std::pair<K, V>> out;
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
        K key{};
        V value{};
        map.GetNextAssoc(pos, key, value);
        out.emplace_back(key, value);
    }
    return out;
}


// Derives from CObject because CMapStringToOb holds CObject pointers; the typed maps below hand
// them back as CShape*.
class CShape : public CObject {
public:
    explicit CShape(int corners) : m_corners(corners) {}
    int m_corners;
};

} // namespace

TEST(CMap, LookupSetAtIndexAndRemove)
{
    IntMap map;
    map.InitHashTable(17);
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.GetStartPosition(), nullptr);

    map.SetAt(1, 10);
    map.SetAt(2, 20);
    map.SetAt(1, 11);   // replaces
    map[3] += 5;        // a new entry starts at 0
    EXPECT_EQ(map.GetCount(), 3);
    EXPECT_EQ(map.GetSize(), 3);

    int value = -1;
    EXPECT_TRUE(map.Lookup(1, value));
    EXPECT_EQ(value, 11);
    EXPECT_TRUE(map.Lookup(3, value));
    EXPECT_EQ(value, 5);
    // Resetting to -1 makes the next check meaningful: a failed Lookup that wrote 0 or a stale
    // value would show.
    value = -1;
    EXPECT_FALSE(map.Lookup(4, value));
    EXPECT_EQ(value, -1);   // untouched when missing

    IntMap::CPair* pair = map.PLookup(2);
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->key, 2u);
    // PLookup returns the stored pair itself, not a copy, so this write changes the map and
    // operator[] sees 22.
    pair->value = 22;
    EXPECT_EQ(map[2], 22);
    EXPECT_EQ(map.PLookup(9), nullptr);

    EXPECT_TRUE(map.RemoveKey(2));
    EXPECT_FALSE(map.RemoveKey(2));
    EXPECT_FALSE(map.Lookup(2, value));
    EXPECT_EQ(map.GetCount(), 2);
    map.RemoveAll();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.GetStartPosition(), nullptr);
    map[7] = 70;   // usable after RemoveAll
    EXPECT_EQ(Walk(map), (std::vector<std::pair<UINT, int>>{{7, 70}}));
}

TEST(CMap, StringKeysMatchExactly)
{
    CMapStringToString map;
    map.SetAt("Power", "W");
    map["power"] = "w";
    // The key holds the UTF-8 bytes of an e with an acute accent. The later lookup uses the
    // capital form and must miss, so case is not folded outside ASCII either.
    map.SetAt(CString("Caf\xC3\xA9"), "1");
    CString value;
    EXPECT_TRUE(map.Lookup("Power", value));
    EXPECT_EQ(value, "W");
    EXPECT_TRUE(map.Lookup("power", value));
    EXPECT_EQ(value, "w");
    EXPECT_FALSE(map.Lookup("POWER", value));
    EXPECT_FALSE(map.Lookup("Power ", value));
    EXPECT_FALSE(map.Lookup("CAF\xC3\x89", value));
    EXPECT_EQ(map.GetCount(), 3);
    EXPECT_FALSE(map.RemoveKey("POWER"));
    EXPECT_TRUE(map.RemoveKey(CString("Power")));
}

TEST(CMap, WalksEveryEntryOnceInAStableOrder)
{
    IntMap map;
    // The value k lets the key be recomputed as k * 7919, so a walk that paired a key with the
    // wrong value is caught.
    for (UINT k = 0; k < 50; ++k)
        map[k * 7919] = static_cast<int>(k);
    const auto first = Walk(map);
    ASSERT_EQ(first.size(), 50u);
    // std::map merges equal keys, so 50 entries here as well as in the vector prove that no key
    // was visited twice.
    std::map<UINT, int> seen(first.begin(), first.end());
    EXPECT_EQ(seen.size(), 50u);
    for (const auto& [key, value] : first)
        EXPECT_EQ(key, static_cast<UINT>(value) * 7919);
    EXPECT_EQ(Walk(map), first);

    // Lookups and replacing values leave the order alone.
    int v = 0;
    map.Lookup(7919, v);
    // Key 0 exists already from k = 0, so this replaces a value and inserts nothing.
    map[0] = 100;
    auto again = Walk(map);
    ASSERT_EQ(again.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(again[i].first, first[i].first);
}

TEST(CMap, RemovingTheEntryJustVisitedKeepsTheWalkGoing)
{
    IntMap map;
    for (UINT k = 0; k < 20; ++k)
        map[k] = static_cast<int>(k);
    int visited = 0;
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
        UINT key = 0;
        int value = 0;
        map.GetNextAssoc(pos, key, value);
        ++visited;
        // GetNextAssoc has already moved pos past this entry, so removing the entry does not pull
        // the position away from the loop. Of the keys 0 to 19 the ten even ones go, yet all 20
        // are visited.
        if (value % 2 == 0) {
            EXPECT_TRUE(map.RemoveKey(key));
        }
    }
    EXPECT_EQ(visited, 20);
    EXPECT_EQ(map.GetCount(), 10);
    for (const auto& [key, value] : Walk(map))
        EXPECT_EQ(value % 2, 1) << key;
}

TEST(CMap, PositionsSurviveGrowth)
{
    IntMap map;
    map[1] = 1;
    map[2] = 2;
    // With two entries, one GetNextAssoc call leaves pos on the other one. That position must stay
    // usable while 2000 keys are added, and the new entries must come after it: the rest is 1 +
    // 2000.
    POSITION pos = map.GetStartPosition();
    UINT key = 0;
    int value = 0;
    map.GetNextAssoc(pos, key, value);
    // Enough new keys to rehash the table several times.
    for (UINT k = 100; k < 2100; ++k)
        map[k] = 0;
    int rest = 0;
    while (pos != nullptr) {
        map.GetNextAssoc(pos, key, value);
        ++rest;
    }
    EXPECT_EQ(rest, 1 + 2000);
}

TEST(CMap, MisuseThrows)
{
    IntMap map;
    IntMap other;
    other[1] = 1;
    UINT key = 0;
    int value = 0;
    POSITION none = nullptr;
    // This position is valid, but only for the other map; passing it to map must throw instead of
    // walking foreign entries.
    POSITION foreign = other.GetStartPosition();
    EXPECT_TRUE(ThrowsInvalidArg([&] { map.GetNextAssoc(none, key, value); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { map.GetNextAssoc(foreign, key, value); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { map.PGetNextAssoc(other.PGetFirstAssoc()); }));
    // The rejected call must not have advanced the caller's position.
    EXPECT_EQ(foreign, other.GetStartPosition());
}

TEST(CMap, PairWalk)
{
    CMap<CString, LPCTSTR, double, double> map;
    map["a"] = 1.5;
    map["b"] = 2.5;
    double sum = 0;
    for (auto* pair = map.PGetFirstAssoc(); pair != nullptr; pair = map.PGetNextAssoc(pair)) {
        // The pair points into the map, so doubling it alters the stored value: 1.5 and 2.5 become
        // 3 and 5, which sum to exactly 8.
        pair->value *= 2;
        sum += pair->value;
    }
    EXPECT_EQ(sum, 8.0);
    double v = 0;
    EXPECT_TRUE(map.Lookup("b", v));
    EXPECT_EQ(v, 5.0);
}

TEST(CMap, TypedPointerMaps)
{
    CShape triangle(3), square(4);

    CTypedPtrMap<CMapStringToOb, CString, CShape*> byName;
    byName.SetAt("triangle", &triangle);
    byName["square"] = &square;
    CShape* found = nullptr;
    EXPECT_TRUE(byName.Lookup("square", found));
    EXPECT_EQ(found->m_corners, 4);
    EXPECT_FALSE(byName.Lookup("Square", found));
    int corners = 0;
    for (POSITION pos = byName.GetStartPosition(); pos != nullptr;) {
        CString name;
        CShape* shape = nullptr;
        byName.GetNextAssoc(pos, name, shape);
        // The weight of 10 ties each name to its shape: 3 * 1 + 4 * 10 = 43, while swapped shapes
        // would give 34.
        corners += shape->m_corners * (name == "square" ? 10 : 1);
    }
    EXPECT_EQ(corners, 43);
    EXPECT_TRUE(byName.RemoveKey("triangle"));
    EXPECT_EQ(byName.GetCount(), 1);

    CTypedPtrMap<CMapPtrToPtr, CShape*, CShape*> links;
    links.SetAt(&triangle, &square);
    CShape* to = nullptr;
    EXPECT_TRUE(links.Lookup(&triangle, to));
    EXPECT_EQ(to, &square);
    CShape* from = nullptr;
    POSITION pos = links.GetStartPosition();
    links.GetNextAssoc(pos, from, to);
    EXPECT_EQ(from, &triangle);
    EXPECT_EQ(pos, nullptr);

    CTypedPtrMap<CMapWordToPtr, WORD, CShape*> byId;
    byId[7] = &square;
    EXPECT_TRUE(byId.Lookup(7, to));
    EXPECT_EQ(to, &square);

    CMapPtrToWord words;
    words[&square] = 4;
    WORD w = 0;
    EXPECT_TRUE(words.Lookup(&square, w));
    EXPECT_EQ(w, 4);
    EXPECT_FALSE(words.Lookup(&triangle, w));
}

TEST(CMap, NestedMapsOfMaps)
{
    // The shape of a grid's value table: sheet -> (column -> item).
    using Inner = CMap<UINT, UINT, void*, void*>;
    CMap<UINT, UINT, Inner*, Inner*> sheets;
    int item = 0;
    // The reference points at the stored value, so assigning to it fills the map entry. A new
    // pointer entry starts as null, which shows that no inner map exists yet.
    Inner*& slot = sheets[3];
    ASSERT_EQ(slot, nullptr);
    slot = new Inner;
    slot->InitHashTable(17);
    (*slot)[12] = &item;
    Inner* inner = nullptr;
    ASSERT_TRUE(sheets.Lookup(3, inner));
    void* p = nullptr;
    EXPECT_TRUE(inner->Lookup(12, p));
    EXPECT_EQ(p, &item);
    for (POSITION pos = sheets.GetStartPosition(); pos != nullptr;) {
        UINT key = 0;
        Inner* owned = nullptr;
        sheets.GetNextAssoc(pos, key, owned);
        // The outer map holds plain pointers and the test owns the inner maps, so it deletes them
        // itself. Only the pointed-to map goes; pos has already moved on.
        delete owned;
    }
}

TEST(CMap, StringMapSerializeRoundTrip)
{
    CMapStringToString out;
    out["b"] = "2";
    out["a"] = "";
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        out.Serialize(ar);
        // Close flushes the archive's buffer, which must happen before the file length is read.
        ar.Close();
    }
    // A two-byte count, two keys of a length byte plus one character, the value "2" in the same
    // form, and a lone length byte for the empty value: 9 bytes.
    EXPECT_EQ(file.GetLength(), 2u + 2 * 2 + 2 + 1);

    CMapStringToString in;
    // Loading merges into the map: "a" is overwritten, "b" is added and "c" stays, hence three
    // entries.
    in["a"] = "replaced";
    in["c"] = "kept";
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        in.Serialize(ar);
    }
    CString value;
    EXPECT_EQ(in.GetCount(), 3);
    EXPECT_TRUE(in.Lookup("a", value));
    EXPECT_EQ(value, "");
    EXPECT_TRUE(in.Lookup("b", value));
    EXPECT_EQ(value, "2");
    EXPECT_TRUE(in.Lookup("c", value));
    EXPECT_EQ(value, "kept");
}
