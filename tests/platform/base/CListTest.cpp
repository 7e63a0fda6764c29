/*
 * Covers CList, CStringList and the typed pointer lists: building, walking, removal, lookup,
 * misuse and serialization. Positions are the common thread: the adding calls return them, GetNext
 * and GetPrev advance them, and the other operations take them to say where to act. Forward and
 * Backward turn a list into a vector from either end, so that both directions of the links can be
 * compared with literal values.
 */
#include "platform/base/CList.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/base/CMemFile.h"

#include "tests/support/FrameworkExceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using IntList = CList<int, int>;


// GetNext returns the element at pos and then moves pos on, so the loop has no step of its own. At
// the tail pos becomes null, and an empty list starts with null.
template <class T, class A>
std::vector<T> Forward(const CList<T, A>& list)
{
    std::vector<T> out;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        out.push_back(list.GetNext(pos));
    return out;
}

// Follows the links in the other direction, so a wrong backward link shows even when Forward gives
// the right result.
template <class T, class A>
std::vector<T> Backward(const CList<T, A>& list)
{
    std::vector<T> out;
    for (POSITION pos = list.GetTailPosition(); pos != nullptr;)
        out.push_back(list.GetPrev(pos));
    return out;
}

// Appends without clearing, so it is meant for lists that are still empty.
void Fill(IntList& list, std::initializer_list<int> values)
{
    for (int v : values)
        list.AddTail(v);
}

class CShape : public CObject {
public:
    explicit CShape(int corners) : m_corners(corners) {}
    int m_corners;
};

} // namespace

TEST(CList, BuildsInOrderBothWays)
{
    IntList list;
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    EXPECT_EQ(list.GetTailPosition(), nullptr);
    // This position and the one for 4 are kept and used after further insertions: 3 goes behind
    // the first, 35 in front of the second.
    POSITION two = list.AddTail(2);
    list.AddHead(1);
    POSITION four = list.AddTail(4);
    list.InsertAfter(two, 3);
    list.InsertBefore(four, 35);
    list.InsertBefore(list.GetHeadPosition(), 0);
    list.InsertAfter(list.GetTailPosition(), 5);
    // Null is a valid argument for the two insert calls, whereas RemoveAt, SetAt and GetAt refuse
    // it.
    list.InsertBefore(nullptr, -1);   // NULL: at the head
    list.InsertAfter(nullptr, 6);     // NULL: at the tail
    EXPECT_EQ(Forward(list), (std::vector<int>{-1, 0, 1, 2, 3, 35, 4, 5, 6}));
    EXPECT_EQ(Backward(list), (std::vector<int>{6, 5, 4, 35, 3, 2, 1, 0, -1}));
    EXPECT_EQ(list.GetCount(), 9);
    EXPECT_EQ(list.GetSize(), 9);
    EXPECT_EQ(list.GetHead(), -1);
    EXPECT_EQ(list.GetTail(), 6);
}

TEST(CList, RemovingWhileWalkingKeepsTheWalkGoing)
{
    IntList list;
    Fill(list, {1, 2, 3, 4, 5, 6, 7});
    // The usual idiom: remember the position, step past it, then remove it.
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        POSITION current = pos;
        // GetNext has already moved pos to the following element, so removing current does not
        // affect the walk. After RemoveAt, current must not be used again.
        if (list.GetNext(pos) % 2 == 0)
            list.RemoveAt(current);
    }
    EXPECT_EQ(Forward(list), (std::vector<int>{1, 3, 5, 7}));

    for (POSITION pos = list.GetTailPosition(); pos != nullptr;) {
        POSITION current = pos;
        // Going backwards over 1 3 5 7 this removes 7, 5 and 1, which covers the tail, an inner
        // element and the head.
        if (list.GetPrev(pos) != 3)
            list.RemoveAt(current);
    }
    EXPECT_EQ(Forward(list), (std::vector<int>{3}));
    // With one element left, head and tail are the same position. Removing it has to reset both to
    // null.
    EXPECT_EQ(list.GetHeadPosition(), list.GetTailPosition());
    list.RemoveAt(list.GetHeadPosition());
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    EXPECT_EQ(list.GetTailPosition(), nullptr);
}

TEST(CList, PositionsOutliveChangesElsewhere)
{
    IntList list;
    Fill(list, {1, 2, 3});
    // Refers to the element 2, which is the only one left after the head and the tail are removed.
    POSITION two = list.FindIndex(1);
    list.RemoveHead();
    list.RemoveTail();
    for (int i = 0; i < 100; ++i) {
        list.AddHead(-i);
        list.AddTail(i);
    }
    EXPECT_EQ(list.GetAt(two), 2);
    list.SetAt(two, 20);
    list.GetAt(two) += 1;
    // One hundred elements were added in front, so the kept element now has index 100. It was set
    // to 20 and raised by 1 through the reference.
    EXPECT_EQ(list.GetAt(list.FindIndex(100)), 21);
    // The tail also holds a 21 from the loop, further on, so Find has to return the first hit from
    // the head.
    EXPECT_EQ(list.Find(21), two);
}

TEST(CList, MisuseThrows)
{
    IntList empty;
    IntList other;
    other.AddTail(1);
    // A real position, but one that belongs to another list. The list must recognise that it is
    // not its own instead of following it.
    POSITION foreign = other.GetHeadPosition();
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"RemoveHead", [&] { empty.RemoveHead(); }},
        {"RemoveTail", [&] { empty.RemoveTail(); }},
        {"GetHead", [&] { empty.GetHead(); }},
        {"GetTail", [&] { std::as_const(empty).GetTail(); }},
        {"GetAt(NULL)", [&] { empty.GetAt(nullptr); }},
        {"GetNext(NULL)", [&] { POSITION p = nullptr; empty.GetNext(p); }},
        {"GetPrev(NULL)", [&] { POSITION p = nullptr; empty.GetPrev(p); }},
        {"RemoveAt(NULL)", [&] { empty.RemoveAt(nullptr); }},
        {"SetAt(NULL)", [&] { empty.SetAt(nullptr, 1); }},
        {"RemoveAt(foreign)", [&] { empty.RemoveAt(foreign); }},
        {"InsertAfter(foreign)", [&] { empty.InsertAfter(foreign, 2); }},
        {"Find after foreign", [&] { empty.Find(1, foreign); }},
    };
    for (const auto& [what, op] : cases)
        EXPECT_TRUE(ThrowsInvalidArg(op)) << what;
    EXPECT_TRUE(empty.IsEmpty());
    // The refused calls must leave the foreign list as it was, with its element still linked.
    EXPECT_EQ(Forward(other), (std::vector<int>{1}));
}

TEST(CList, FindAndFindIndex)
{
    IntList list;
    Fill(list, {4, 7, 4, 9, 4});
    std::vector<POSITION> hits;
    // Find with a position starts behind it. Passing the last hit therefore moves on, and the hits
    // are at indexes 0, 2 and 4.
    for (POSITION pos = list.Find(4); pos != nullptr; pos = list.Find(4, pos))
        hits.push_back(pos);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0], list.GetHeadPosition());
    EXPECT_EQ(hits[1], list.FindIndex(2));
    EXPECT_EQ(hits[2], list.GetTailPosition());
    EXPECT_EQ(list.Find(5), nullptr);
    EXPECT_EQ(list.Find(9, list.FindIndex(3)), nullptr);   // starts after
    // An index out of range gives null here and does not throw, so callers have to test the result
    // before using it.
    EXPECT_EQ(list.FindIndex(-1), nullptr);
    EXPECT_EQ(list.FindIndex(5), nullptr);
    EXPECT_EQ(list.GetAt(list.FindIndex(3)), 9);
}

TEST(CList, AddsWholeListsIncludingItself)
{
    IntList a;
    Fill(a, {1, 2});
    IntList b;
    Fill(b, {8, 9});
    // The elements are copied, which is why b can be added at both ends and still holds 8 and 9
    // afterwards.
    a.AddTail(&b);
    a.AddHead(&b);
    EXPECT_EQ(Forward(a), (std::vector<int>{8, 9, 1, 2, 8, 9}));
    IntList c;
    Fill(c, {1, 2});
    // The walk over the source must stop at the tail it had at the start, or it would keep meeting
    // the elements it has just added. Two elements become four, then eight.
    c.AddTail(&c);
    c.AddHead(&c);
    EXPECT_EQ(Forward(c), (std::vector<int>{1, 2, 1, 2, 1, 2, 1, 2}));
    EXPECT_EQ(Forward(b), (std::vector<int>{8, 9}));

    EXPECT_EQ(a.RemoveHead(), 8);
    EXPECT_EQ(a.RemoveTail(), 9);
    a.RemoveAll();
    EXPECT_TRUE(a.IsEmpty());
    // RemoveAll leaves a list that can be filled again.
    a.AddTail(3);
    EXPECT_EQ(Backward(a), (std::vector<int>{3}));
}

TEST(CList, StringListTakesTextAndSerializes)
{
    CStringList out;
    out.AddTail("b");
    out.AddHead(CString("a"));
    out.AddTail("");
    EXPECT_NE(out.Find("b"), nullptr);
    EXPECT_EQ(out.Find("B"), nullptr);   // exact match
    EXPECT_TRUE(out.IsSerializable());

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        out.Serialize(ar);
        ar.Close();
    }
    // A WORD count, two bytes each for a and b with their length bytes, and one length byte for
    // the empty string: 7 in total.
    EXPECT_EQ(file.GetLength(), 2u + 2 + 2 + 1);

    CStringList in;
    in.AddTail("kept");   // loading appends
    // The file is still positioned behind the stored data, so it has to be rewound before loading.
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        in.Serialize(ar);
    }
    EXPECT_EQ(Forward(in), (std::vector<CString>{"kept", "a", "b", ""}));
}

TEST(CList, TypedPointerListsSpeakTheirType)
{
    CShape triangle(3), square(4), pentagon(5);
    CTypedPtrList<CObList, CShape*> shapes;
    shapes.AddTail(&square);
    POSITION first = shapes.AddHead(&triangle);
    shapes.InsertAfter(shapes.GetTailPosition(), &pentagon);

    int corners = 0;
    for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr;)
        corners = corners * 10 + shapes.GetNext(pos)->m_corners;
    EXPECT_EQ(corners, 345);
    for (POSITION pos = shapes.GetTailPosition(); pos != nullptr;)
        corners = corners * 10 + shapes.GetPrev(pos)->m_corners;
    EXPECT_EQ(corners, 345543);

    EXPECT_EQ(shapes.Find(&square), shapes.FindIndex(1));
    // The list now holds pentagon, square, pentagon. The next line puts the triangle in the
    // middle, and it is what remains after both ends are removed.
    shapes.GetAt(first) = &pentagon;   // a reference into the list
    shapes.SetAt(shapes.FindIndex(1), &triangle);
    EXPECT_EQ(shapes.GetHead(), &pentagon);
    EXPECT_EQ(shapes.GetAt(shapes.FindIndex(1)), &triangle);
    EXPECT_EQ(shapes.RemoveTail(), &pentagon);
    EXPECT_EQ(shapes.RemoveHead(), &pentagon);
    EXPECT_EQ(shapes.GetTail(), &triangle);

    CObList& base = shapes;   // still the base list
    EXPECT_EQ(base.GetCount(), 1);

    CTypedPtrList<CPtrList, CShape*> ptrs;
    ptrs.AddTail(&square);
    // A pointer to a list selects the overload that adds its elements, even though the base list
    // could store any pointer. The tail is therefore a second pointer to the square, not the
    // list's own address.
    ptrs.AddTail(&ptrs);
    EXPECT_EQ(ptrs.GetCount(), 2);
    EXPECT_EQ(ptrs.GetTail()->m_corners, 4);
}
