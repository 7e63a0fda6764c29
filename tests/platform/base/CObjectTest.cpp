/*
 * Three small classes, each declared with a different runtime-class macro, show what each level
 * supports: type queries, creation by class or name, and serialization. The tests query live
 * objects, create new ones through CRuntimeClass and look classes up by name. A separate test
 * sends a high pointer through the Windows integer types.
 */
#include "platform/base/CObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <sys/mman.h>

namespace {

class CTestShape : public CObject {
    DECLARE_DYNAMIC(CTestShape)
public:
    virtual int Corners() const { return 0; }
};

class CTestSquare : public CTestShape {
    DECLARE_DYNCREATE(CTestSquare)
public:
    int Corners() const override { return 4; }
};

class CTestTriangle : public CTestShape {
    // Of the three classes only this one is serializable; it can also be created by name.
    DECLARE_SERIAL(CTestTriangle)
public:
    int Corners() const override { return 3; }
};

} // namespace

// These definitions name each class's base, which forms the chain that IsKindOf follows. The last
// argument of IMPLEMENT_SERIAL is the schema number checked below as m_wSchema.
IMPLEMENT_DYNAMIC(CTestShape, CObject)
IMPLEMENT_DYNCREATE(CTestSquare, CTestShape)
IMPLEMENT_SERIAL(CTestTriangle, CTestShape, 2)

TEST(CObject, KindOfFollowsTheClassChain)
{
    CTestSquare square;
    EXPECT_TRUE(square.IsKindOf(RUNTIME_CLASS(CTestSquare)));
    EXPECT_TRUE(square.IsKindOf(RUNTIME_CLASS(CTestShape)));
    EXPECT_TRUE(square.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(square.IsKindOf(RUNTIME_CLASS(CTestTriangle)));
    EXPECT_STREQ(square.GetRuntimeClass()->m_lpszClassName, "CTestSquare");
    EXPECT_FALSE(square.IsSerializable());
    EXPECT_TRUE(CTestTriangle().IsSerializable());
}

TEST(CObject, CreatesByRuntimeClassAndByName)
{
    // CreateObject returns a new object that the caller owns, hence the unique_ptr.
    std::unique_ptr<CObject> square(RUNTIME_CLASS(CTestSquare)->CreateObject());
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->GetRuntimeClass(), RUNTIME_CLASS(CTestSquare));

    std::unique_ptr<CObject> triangle(CRuntimeClass::CreateObject("CTestTriangle"));
    ASSERT_NE(triangle, nullptr);
    // The assertion guards the static_cast below, which does no check of its own.
    ASSERT_TRUE(triangle->IsKindOf(RUNTIME_CLASS(CTestTriangle)));
    EXPECT_EQ(static_cast<CTestShape*>(triangle.get())->Corners(), 3);
    EXPECT_EQ(RUNTIME_CLASS(CTestTriangle)->m_wSchema, 2u);

    EXPECT_EQ(CRuntimeClass::FromName("CTestShape"), RUNTIME_CLASS(CTestShape));
    // Known but abstract in the sense of "not creatable", and unknown names.
    EXPECT_EQ(CRuntimeClass::CreateObject("CTestShape"), nullptr);
    EXPECT_EQ(CRuntimeClass::CreateObject("CNoSuchClass"), nullptr);
    EXPECT_EQ(CRuntimeClass::CreateObject(nullptr), nullptr);
}

TEST(WinTypes, PointersAbove4GiBSurviveMessageParameters)
{
    // Map a page well above 4 GiB so the upper half of the pointer matters.
    void* hint = reinterpret_cast<void*>(0x7F0000000000ull);
    void* page = mmap(hint, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(page, MAP_FAILED);
    // Without MAP_FIXED the address is only a hint, so the test first confirms that the page
    // really lies above 4 GiB.
    ASSERT_GT(reinterpret_cast<std::uintptr_t>(page), 0xFFFFFFFFull);
    // No object is constructed here and the pointer is never dereferenced; only its bits matter.
    auto* object = static_cast<CTestSquare*>(page);

    // A 32-bit integer type would drop the upper half: 0x7F0000000000 would come back as 0.
    const LPARAM lParam = reinterpret_cast<LPARAM>(object);
    const WPARAM wParam = reinterpret_cast<WPARAM>(object);
    const DWORD_PTR itemData = reinterpret_cast<DWORD_PTR>(object);
    const INT_PTR value = reinterpret_cast<INT_PTR>(object);
    EXPECT_EQ(reinterpret_cast<CTestSquare*>(lParam), object);
    EXPECT_EQ(reinterpret_cast<CTestSquare*>(wParam), object);
    EXPECT_EQ(reinterpret_cast<CTestSquare*>(itemData), object);
    EXPECT_EQ(reinterpret_cast<CTestSquare*>(value), object);
    const LRESULT result = lParam;
    EXPECT_EQ(reinterpret_cast<CTestSquare*>(result), object);
    munmap(page, 4096);
}
