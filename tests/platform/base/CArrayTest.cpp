/*
 * Exercises CArray, the fixed-type arrays and the typed pointer arrays: index checks, growth,
 * copying, runtime class data and serialization. Small helpers carry the tests: Fill sets up the
 * contents, Items turns an array into a vector for whole-array comparison, and StoreObject and
 * LoadObject move an object through a CArchive over a CMemFile. LoadCause wraps LoadObject to
 * report why a load was refused. Expected byte layouts are written out literally, so a change to
 * the stored format fails here.
 */
#include "platform/base/CArray.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/base/CMemFile.h"

#include "tests/support/FrameworkExceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;


// Reads through the const operator[], so comparing contents cannot modify the array.
template <class T, class A>
std::vector<T> Items(const CArray<T, A>& a)
{
    std::vector<T> out;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        out.push_back(a[i]);
    return out;
}

// Replaces the contents instead of adding to them, so a test may call it on an array already in
// use.
void Fill(CArray<int, int>& a, std::initializer_list<int> values)
{
    a.RemoveAll();
    for (int v : values)
        a.Add(v);
}

// Returns what Serialize writes, without any header. An exception from Serialize passes through to
// the caller, which the pointer array test relies on.
Bytes StoreObject(CObject& obj)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        obj.Serialize(ar);
        // Closing flushes the archive; the length taken below would otherwise miss buffered bytes.
        ar.Close();
    }
    Bytes out(static_cast<size_t>(file.GetLength()));
    // Storing left the file position at the end, so reading must start over from the front.
    file.SeekToBegin();
    file.Read(out.data(), static_cast<UINT>(out.size()));
    return out;
}

void LoadObject(const Bytes& bytes, CObject& obj)
{
    // CMemFile works on this buffer, which is a writable copy of the const input. It is declared
    // first and therefore outlives both the file and the archive.
    Bytes copy = bytes;
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    CArchive ar(&file, CArchive::load);
    obj.Serialize(ar);
}

// The cause of the CArchiveException loading throws, or -1.
int LoadCause(const Bytes& bytes, CObject& obj)
{
    try {
        LoadObject(bytes, obj);
    } catch (CArchiveException* e) {
        // Saved before Delete ends the life of the exception object.
        const int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

// Has only plain numeric members, which is what makes storing it as raw bytes meaningful.
struct Sample {
    int a;
    float b;
};

// The corner count tells the objects apart when they are reached through typed pointers.
class CShape : public CObject {
public:
    explicit CShape(int corners) : m_corners(corners) {}
    int m_corners;
};

} // namespace

TEST(CArray, BadIndexesAndCountsThrowAndLeaveTheArrayAlone)
{
    struct Case {
        const char* what;
        std::function<void(CArray<int, int>&)> op;
    };
    // All cases run on three elements, so index 3 is the first bad one. RemoveAt(2, 2) would cover
    // indexes 2 and 3 and must not remove just the valid part. RemoveAt(4, 0) fails although its
    // range is empty, because the start lies beyond the end. std::as_const selects the const
    // overloads, which have checks of their own to prove.
    const std::vector<Case> cases = {
        {"GetAt(-1)", [](CArray<int, int>& a) { a.GetAt(-1); }},
        {"GetAt(size)", [](CArray<int, int>& a) { a.GetAt(3); }},
        {"const GetAt(size)", [](CArray<int, int>& a) { std::as_const(a).GetAt(3); }},
        {"operator[](size)", [](CArray<int, int>& a) { a[3] = 1; }},
        {"const operator[](-1)", [](CArray<int, int>& a) { (void)std::as_const(a)[-1]; }},
        {"ElementAt(size)", [](CArray<int, int>& a) { a.ElementAt(3) = 1; }},
        {"SetAt(size)", [](CArray<int, int>& a) { a.SetAt(3, 1); }},
        {"SetAtGrow(-1)", [](CArray<int, int>& a) { a.SetAtGrow(-1, 1); }},
        {"SetSize(-1)", [](CArray<int, int>& a) { a.SetSize(-1); }},
        {"InsertAt(-1)", [](CArray<int, int>& a) { a.InsertAt(-1, 1); }},
        {"InsertAt count 0", [](CArray<int, int>& a) { a.InsertAt(1, 1, 0); }},
        {"InsertAt count -2", [](CArray<int, int>& a) { a.InsertAt(1, 1, -2); }},
        {"InsertAt(NULL array)", [](CArray<int, int>& a) { a.InsertAt(0, nullptr); }},
        {"InsertAt(-1, array)", [](CArray<int, int>& a) { a.InsertAt(-1, &a); }},
        {"RemoveAt(-1)", [](CArray<int, int>& a) { a.RemoveAt(-1); }},
        {"RemoveAt(size)", [](CArray<int, int>& a) { a.RemoveAt(3); }},
        {"RemoveAt past the end", [](CArray<int, int>& a) { a.RemoveAt(2, 2); }},
        {"RemoveAt count -1", [](CArray<int, int>& a) { a.RemoveAt(0, -1); }},
        {"RemoveAt(size + 1, 0)", [](CArray<int, int>& a) { a.RemoveAt(4, 0); }},
        {"Append(itself)", [](CArray<int, int>& a) { a.Append(a); }},
    };
    for (const Case& c : cases) {
        // A fresh array for each case keeps one operation from influencing the next.
        CArray<int, int> a;
        Fill(a, {1, 2, 3});
        EXPECT_TRUE(ThrowsInvalidArg([&] { c.op(a); })) << c.what;
        // The contents must be intact after the throw, so arguments have to be checked before
        // anything is moved or resized.
        EXPECT_EQ(Items(a), (std::vector<int>{1, 2, 3})) << c.what;
    }
}

TEST(CArray, EdgesThatAreAllowed)
{
    CArray<int, int> a;
    Fill(a, {1, 2, 3});
    a.RemoveAt(3, 0);   // an empty range at the end
    a.RemoveAt(0, 0);
    EXPECT_EQ(a.GetAt(2), 3);
    a.RemoveAt(0, 3);
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(a.GetUpperBound(), -1);
    // Index 0 is no exception to the range check once the array is empty.
    EXPECT_TRUE(ThrowsInvalidArg([&] { a.GetAt(0); }));
}

TEST(CArray, SetSizeGrowsWithZerosAndShrinks)
{
    CArray<int, int> a;
    Fill(a, {7, 8});
    // The second argument is the growth step; it affects the reserved capacity and not the size,
    // which becomes 5.
    a.SetSize(5, 16);
    EXPECT_EQ(Items(a), (std::vector<int>{7, 8, 0, 0, 0}));
    EXPECT_EQ(a.GetCount(), 5);
    EXPECT_EQ(a.GetUpperBound(), 4);
    a.SetSize(1);
    EXPECT_EQ(Items(a), (std::vector<int>{7}));
    // Giving back spare capacity may move the elements, so the value is read again through a fresh
    // GetData.
    a.FreeExtra();
    EXPECT_EQ(a.GetData()[0], 7);
    a.SetSize(0);
    EXPECT_TRUE(a.IsEmpty());
    // Size 0 releases the storage altogether, so callers must expect a null pointer from an empty
    // array.
    EXPECT_EQ(a.GetData(), nullptr);

    CArray<CString, LPCTSTR> s;
    s.SetSize(2);
    EXPECT_TRUE(s[0].IsEmpty() && s[1].IsEmpty());
}

TEST(CArray, InsertAtShiftsAndGrowsPastTheEnd)
{
    CArray<int, int> a;
    Fill(a, {1, 2, 3});
    a.InsertAt(1, 9, 2);
    EXPECT_EQ(Items(a), (std::vector<int>{1, 9, 9, 2, 3}));
    a.InsertAt(5, 4);   // at the end
    EXPECT_EQ(Items(a), (std::vector<int>{1, 9, 9, 2, 3, 4}));
    // The size is 6 here, so indexes 6 and 7 form the gap, the two fives land at 8 and 9, and the
    // size becomes 10.
    a.InsertAt(8, 5, 2);   // past the end: the gap is zero-filled
    EXPECT_EQ(Items(a), (std::vector<int>{1, 9, 9, 2, 3, 4, 0, 0, 5, 5}));

    CArray<int, int> b;
    Fill(b, {1, 2});
    CArray<int, int> other;
    Fill(other, {7, 8});
    b.InsertAt(1, &other);
    EXPECT_EQ(Items(b), (std::vector<int>{1, 7, 8, 2}));
    // The same rule with an array as source: four elements, a gap at 4 and 5, then 7 and 8.
    b.InsertAt(6, &other);
    EXPECT_EQ(Items(b), (std::vector<int>{1, 7, 8, 2, 0, 0, 7, 8}));
    CArray<int, int> empty;
    b.InsertAt(20, &empty);   // nothing to insert, nothing grows
    EXPECT_EQ(b.GetSize(), 8);

    CArray<int, int> self;
    Fill(self, {1, 2, 3});
    // The source is the array being shifted, so its three elements must be taken as they were
    // before the insertion: 1, then 1 2 3, then the remaining 2 3.
    self.InsertAt(1, &self);
    EXPECT_EQ(Items(self), (std::vector<int>{1, 1, 2, 3, 2, 3}));
}

TEST(CArray, AddAppendCopyAndRemoveAt)
{
    CArray<int, int> a;
    EXPECT_EQ(a.Add(5), 0);
    EXPECT_EQ(a.Add(6), 1);
    CArray<int, int> b;
    Fill(b, {7, 8, 9});
    // Append returns the index of the first appended element, which equals the old size. An empty
    // source therefore gives the current size, 5, below.
    EXPECT_EQ(a.Append(b), 2);
    EXPECT_EQ(Items(a), (std::vector<int>{5, 6, 7, 8, 9}));
    CArray<int, int> empty;
    EXPECT_EQ(a.Append(empty), 5);

    a.RemoveAt(1, 3);
    EXPECT_EQ(Items(a), (std::vector<int>{5, 9}));

    b.Copy(a);
    EXPECT_EQ(Items(b), (std::vector<int>{5, 9}));
    // Copying onto itself must not clear the source before reading it.
    b.Copy(b);
    EXPECT_EQ(Items(b), (std::vector<int>{5, 9}));
    a.SetAt(0, 1);
    EXPECT_EQ(b[0], 5);   // a copy, not a share
}

TEST(CArray, ElementsPassedFromTheSameArraySurviveItsGrowth)
{
    // Long enough to live on the heap, so a dangling reference would show.
    const CString text("a string too long for the small buffer");
    CArray<CString> a;
    a.Add(text);
    // Forty adds bring the array to 41 elements. The argument refers to an element whose storage
    // is replaced during the call, so the value has to be secured before the old block is freed.
    for (int i = 0; i < 40; ++i) {
        a.FreeExtra();   // full capacity: the next Add reallocates
        a.Add(a[0]);
    }
    a.SetAtGrow(200, a[0]);
    // After SetAtGrow there are 201 elements, with 41 to 199 empty. Three inserted in front make
    // 204: old element 200 moves to 203, and index 100 now shows old element 97, which is empty.
    a.InsertAt(0, a[200], 3);
    CArray<CString, LPCTSTR> b;
    b.Add(text);
    b.SetAtGrow(100, b[0]);   // a pointer into the array's own element
    EXPECT_EQ(a.GetSize(), 204);
    EXPECT_EQ(a[0], text);
    EXPECT_EQ(a[40], text);
    EXPECT_TRUE(a[100].IsEmpty());
    EXPECT_EQ(a[203], text);
    EXPECT_EQ(b[100], text);
}

TEST(CArray, SetAtGrowAndReferences)
{
    CArray<double, double> a;
    a.SetAtGrow(3, 2.5);
    EXPECT_EQ(Items(a), (std::vector<double>{0, 0, 0, 2.5}));
    a.SetAtGrow(0, 1.5);
    // ElementAt, operator[] and GetAt on a non-const array return references, so these assignments
    // and compound operators change the stored elements.
    a.ElementAt(1) = 4.0;
    a[2] += 1.0;
    a.GetAt(3) *= 2;
    EXPECT_EQ(Items(a), (std::vector<double>{1.5, 4.0, 1.0, 5.0}));
    EXPECT_EQ(a.GetData()[1], 4.0);
}

TEST(CArray, FixedTypeArraysAreFrameworkClasses)
{
    CStringArray s;
    s.Add("one");
    s.Add(CString("two"));
    s.InsertAt(0, "zero");
    s.SetAt(2, "TWO");
    EXPECT_EQ(Items(s), (std::vector<CString>{"zero", "one", "TWO"}));

    EXPECT_TRUE(s.IsKindOf(RUNTIME_CLASS(CStringArray)));
    EXPECT_TRUE(s.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_TRUE(s.IsSerializable());
    CPtrArray p;
    EXPECT_FALSE(p.IsSerializable());
    // CreateObject finds the class by its name at run time, so these four names must be
    // registered. The caller owns the new object and deletes it.
    for (const char* name : {"CByteArray", "CWordArray", "CDWordArray", "CStringArray"}) {
        CObject* obj = CRuntimeClass::CreateObject(name);
        ASSERT_NE(obj, nullptr) << name;
        EXPECT_STREQ(obj->GetRuntimeClass()->m_lpszClassName, name);
        delete obj;
    }
}

TEST(CArray, TypedPointerArraysSpeakTheirType)
{
    // The shapes are locals and the arrays hold plain pointers to them, so the arrays must not
    // delete what they contain.
    CShape triangle(3), square(4), pentagon(5);

    CTypedPtrArray<CObArray, CShape*> shapes;
    EXPECT_EQ(shapes.Add(&triangle), 0);
    shapes.Add(&pentagon);
    shapes.InsertAt(1, &square);
    EXPECT_EQ(shapes.GetAt(1)->m_corners, 4);
    EXPECT_EQ(shapes[2]->m_corners, 5);
    shapes[0] = &pentagon;   // a reference into the array
    shapes.ElementAt(2) = &triangle;
    // Growing from three to five elements leaves index 3 in between as a null pointer.
    shapes.SetAtGrow(4, &square);
    EXPECT_EQ(shapes[0], &pentagon);
    EXPECT_EQ(shapes[2], &triangle);
    EXPECT_EQ(shapes[3], nullptr);
    EXPECT_EQ(shapes[4], &square);

    // Still the base array to code that takes one.
    CObArray& base = shapes;
    EXPECT_EQ(base.GetSize(), 5);
    EXPECT_EQ(base[1], static_cast<CObject*>(&square));

    CTypedPtrArray<CObArray, CShape*> copy;
    copy.Copy(shapes);
    // Five elements are copied, five appended at index 5, and five inserted in front, which gives
    // 15. Index 5 is then the first element of the original copy.
    EXPECT_EQ(copy.Append(shapes), 5);
    copy.InsertAt(0, &shapes);
    EXPECT_EQ(copy.GetSize(), 15);
    EXPECT_EQ(copy[5], &pentagon);

    const int values[] = {10, 20};
    CTypedPtrArray<CPtrArray, const int*> ptrs;
    ptrs.Add(&values[0]);
    ptrs.SetAt(0, &values[1]);
    EXPECT_EQ(*ptrs[0], 20);
    EXPECT_TRUE(ThrowsInvalidArg([&] { ptrs.GetAt(1); }));
}

TEST(CArray, StringArraySerializeRoundTripAndLayout)
{
    CStringArray out;
    out.Add("ab");
    out.Add("");
    out.Add("\xC3\xA9t\xC3\xA9");   // UTF-8 bytes pass through unchanged
    const Bytes bytes = StoreObject(out);
    // A WORD count of 3 comes first, then each string with its own length byte: 02 for ab, 00 for
    // the empty one and 05 for the five UTF-8 bytes.
    const Bytes expected = {0x03, 0x00, 0x02, 'a', 'b', 0x00, 0x05, 0xC3, 0xA9, 't', 0xC3, 0xA9};
    EXPECT_EQ(bytes, expected);

    CStringArray in;
    in.Add("replaced by the load");
    // Loading discards the element added above; CStringList, by contrast, appends.
    LoadObject(bytes, in);
    EXPECT_EQ(Items(in), Items(out));
}

TEST(CArray, NumberArraysSerializeLittleEndian)
{
    CDWordArray dw;
    dw.Add(0x11223344);
    dw.Add(5);
    EXPECT_EQ(StoreObject(dw), (Bytes{0x02, 0x00, 0x44, 0x33, 0x22, 0x11, 0x05, 0x00, 0x00, 0x00}));

    CArray<double, double> d;
    d.Add(1.0);
    d.Add(-0.5);
    CArray<double, double> d2;
    LoadObject(StoreObject(d), d2);
    EXPECT_EQ(Items(d2), Items(d));

    CByteArray big;
    big.SetSize(70000);
    // Marking the last element shows that the data are complete to the end, not just that the size
    // is right.
    big[69999] = 0xAB;
    const Bytes bytes = StoreObject(big);
    ASSERT_EQ(bytes.size(), 6u + 70000u);   // 0xFFFF escape + DWORD count
    CByteArray big2;
    LoadObject(bytes, big2);
    EXPECT_EQ(big2.GetSize(), 70000);
    EXPECT_EQ(big2[69999], 0xAB);

    // Plain structs go through as their bytes.
    CArray<Sample> s;
    s.Add(Sample{7, 1.5f});
    CArray<Sample> s2;
    const Bytes sb = StoreObject(s);
    // Two bytes of count and then the struct as it lies in memory, so its stored form depends on
    // the member layout.
    EXPECT_EQ(sb.size(), 2u + sizeof(Sample));
    LoadObject(sb, s2);
    ASSERT_EQ(s2.GetSize(), 1);
    EXPECT_EQ(s2[0].a, 7);
    EXPECT_EQ(s2[0].b, 1.5f);
}

TEST(CArray, LoadingRejectsCountsTheDataCannotHold)
{
    // Three ints need 12 bytes but 8 follow the count. The array stays empty, so the check comes
    // before resizing.
    CArray<int, int> ints;
    // Three elements announced, two present: refused before any is read.
    EXPECT_EQ(LoadCause({0x03, 0x00, 1, 0, 0, 0, 2, 0, 0, 0}, ints), CArchiveException::badIndex);
    EXPECT_TRUE(ints.IsEmpty());

    CStringArray strings;
    // After the FFFF escape the count reads 0x7FFFFFFF, with two bytes left. A string takes at
    // least its length byte, so that many cannot be present.
    EXPECT_EQ(LoadCause({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x01, 'a'}, strings), CArchiveException::badIndex);
    // Two strings announced, the second one cut short.
    EXPECT_NE(LoadCause({0x02, 0x00, 0x01, 'a', 0x05, 'b'}, strings), -1);
}

TEST(CArray, PointerArraysRefuseToSerialize)
{
    CPtrArray p;
    int x = 0;
    p.Add(&x);
    try {
        StoreObject(p);
        // ADD_FAILURE records the failure without leaving the function. The expected exception
        // comes from Serialize and passes through StoreObject.
        ADD_FAILURE() << "no exception";
    } catch (CNotSupportedException* e) {
        e->Delete();
    }
}
