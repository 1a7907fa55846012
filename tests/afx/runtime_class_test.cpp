// Run-time class information: derivation along a chain, creation by class and by name, and the class
// list that module-state code can move aside.
#include "platform/afx/core/collections.h"
#include "platform/afx/core/exceptions.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Together with the classes below this gives the chain CSparrow, CBird, CAnimal, CObject, with
// CFish as a second branch under CAnimal. DECLARE_DYNAMIC supplies class information but no way to
// create an object.
class CAnimal : public CObject {
    DECLARE_DYNAMIC(CAnimal)
};
IMPLEMENT_DYNAMIC(CAnimal, CObject)

class CBird : public CAnimal {
    DECLARE_DYNCREATE(CBird)
};
IMPLEMENT_DYNCREATE(CBird, CAnimal)

class CSparrow : public CBird {
    DECLARE_SERIAL(CSparrow)
};
// The serial form adds two things to dynamic creation: registration under the class name and a
// schema number, here 1.
IMPLEMENT_SERIAL(CSparrow, CBird, 1)

class CFish : public CAnimal {
    DECLARE_DYNCREATE(CFish)
};
IMPLEMENT_DYNCREATE(CFish, CAnimal)

struct KindCase {
    // The class asked about its ancestry; asked is the supposed base, and expected holds for both
    // ways of asking.
    CRuntimeClass* objectClass;
    CRuntimeClass* asked;
    bool expected;
};

TEST(RuntimeClass, IsKindOfFollowsTheBaseChain) {
    // A class counts as its own kind, and the walk goes only towards the base: CSparrow is a
    // CBird, but CBird is no CSparrow. Siblings such as CFish and CBird do not match although they
    // share CAnimal.
    const KindCase cases[] = {
        {RUNTIME_CLASS(CSparrow), RUNTIME_CLASS(CSparrow), true},
        {RUNTIME_CLASS(CSparrow), RUNTIME_CLASS(CBird), true},
        {RUNTIME_CLASS(CSparrow), RUNTIME_CLASS(CAnimal), true},
        {RUNTIME_CLASS(CSparrow), RUNTIME_CLASS(CObject), true},
        {RUNTIME_CLASS(CSparrow), RUNTIME_CLASS(CFish), false},
        {RUNTIME_CLASS(CBird), RUNTIME_CLASS(CSparrow), false},
        {RUNTIME_CLASS(CFish), RUNTIME_CLASS(CBird), false},
        {RUNTIME_CLASS(CObList), RUNTIME_CLASS(CObject), true},
        {RUNTIME_CLASS(CFileException), RUNTIME_CLASS(CException), true},
        {RUNTIME_CLASS(CFileException), RUNTIME_CLASS(CArchiveException), false},
    };
    for (const KindCase& c : cases) {
        // A class that cannot be created yields null here, so such a row skips the object check
        // and is still tested through IsDerivedFrom.
        std::unique_ptr<CObject> object(c.objectClass->CreateObject());
        if (object) { // created objects answer through their virtual GetRuntimeClass
            EXPECT_EQ(object->IsKindOf(c.asked) != FALSE, c.expected)
                << c.objectClass->m_lpszClassName << " as " << c.asked->m_lpszClassName;
        }
        EXPECT_EQ(c.objectClass->IsDerivedFrom(c.asked) != FALSE, c.expected)
            << c.objectClass->m_lpszClassName << " from " << c.asked->m_lpszClassName;
    }
}

TEST(RuntimeClass, CreateObjectMakesCreatableClassesOnly) {
    std::unique_ptr<CObject> bird(RUNTIME_CLASS(CBird)->CreateObject());
    ASSERT_NE(bird, nullptr);
    EXPECT_EQ(bird->GetRuntimeClass(), RUNTIME_CLASS(CBird));
    // CAnimal has run-time information only, so the request ends in a null pointer and not in an
    // exception.
    EXPECT_EQ(RUNTIME_CLASS(CAnimal)->CreateObject(), nullptr);
    EXPECT_EQ(RUNTIME_CLASS(CObject)->CreateObject(), nullptr);
    EXPECT_STREQ(RUNTIME_CLASS(CSparrow)->m_lpszClassName, "CSparrow");
    EXPECT_EQ(RUNTIME_CLASS(CSparrow)->m_wSchema, 1u);
    EXPECT_EQ(RUNTIME_CLASS(CSparrow)->m_nObjectSize, static_cast<int>(sizeof(CSparrow)));
    EXPECT_EQ(RUNTIME_CLASS(CSparrow)->m_pBaseClass, RUNTIME_CLASS(CBird));
    // The unique_ptr frees the temporary object at the end of the statement.
    EXPECT_TRUE(std::unique_ptr<CObject>(new CSparrow)->IsSerializable());
    EXPECT_FALSE(bird->IsSerializable());
}

TEST(RuntimeClass, SerialClassesAreRegisteredAndFoundByName) {
    // FromName takes narrow and wide names alike.
    EXPECT_EQ(CRuntimeClass::FromName("CSparrow"), RUNTIME_CLASS(CSparrow));
    EXPECT_EQ(CRuntimeClass::FromName(L"CStringArray"), RUNTIME_CLASS(CStringArray));
    EXPECT_EQ(CRuntimeClass::FromName("CBird"), nullptr); // dynamic creation does not register
    EXPECT_EQ(CRuntimeClass::FromName("CSparrowX"), nullptr);
    // This overload looks the class up by name first, then creates the object, which the caller
    // owns.
    std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("CSparrow"));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CSparrow)));
}

TEST(RuntimeClass, TheClassListCanBeMovedAsideAndRestored) {
    // What an extension module's entry does: take the classes registered so far as its own.
    CRuntimeClassList moduleList;
    // Moving empties the current list, so the lookup by name two lines on fails although the class
    // object itself still exists.
    AfxGetCurrentClassList()->MoveTo(moduleList);
    EXPECT_TRUE(moduleList.Contains(RUNTIME_CLASS(CSparrow)));
    EXPECT_EQ(CRuntimeClass::FromName("CSparrow"), nullptr);

    // The call returns the list that was current. It has to be put back before the test ends,
    // because moduleList is a local and the current list must not point to it afterwards.
    CRuntimeClassList* previous = AfxSetCurrentClassList(&moduleList);
    EXPECT_EQ(CRuntimeClass::FromName("CSparrow"), RUNTIME_CLASS(CSparrow));
    AfxSetCurrentClassList(previous);

    // The classes go back so that later tests in the same process can still find them by name.
    moduleList.MoveTo(*AfxGetCurrentClassList());
    EXPECT_EQ(moduleList.m_pHead, nullptr);
    EXPECT_EQ(CRuntimeClass::FromName("CSparrow"), RUNTIME_CLASS(CSparrow));
    EXPECT_EQ(CRuntimeClass::FromName("CObList"), RUNTIME_CLASS(CObList));
}

} // namespace
