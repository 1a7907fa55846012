// Objects in archives: class tags, repeated references, null objects, and the errors a reader
// raises for an unknown class, a wrong schema, a bad index or an object of the wrong class.
#include "platform/afx/core/collections.h"
#include "platform/afx/file/memfile.h"
#include "tests/afx/afx_test_util.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Counts its live instances, so that a test sees an object the reader made and then dropped.
class CShape : public CObject {
    DECLARE_SERIAL(CShape)
public:
    // Instances of CSquare are counted too, since constructing or destroying one runs the CShape
    // constructor or destructor.
    static inline int s_nLive = 0;
    CShape() { ++s_nLive; }
    ~CShape() override { --s_nLive; }
    LONG m_nSize = 0;
    // The stored body is just the four bytes of m_nSize. CSquare inherits this method, so its
    // objects have the same body and differ only in the class named by their tag.
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring())
            ar << m_nSize;
        else
            ar >> m_nSize;
    }
};
// The schema number goes into the class tag when storing and is compared when loading; a stored 1
// is refused with badSchema in the damaged-tag table below.
IMPLEMENT_SERIAL(CShape, CObject, 2)

class CSquare : public CShape {
    DECLARE_SERIAL(CSquare)
};
IMPLEMENT_SERIAL(CSquare, CShape, 2)

// Versionable: any stored schema loads, and the object asks which one it got.
class CLabel : public CObject {
    DECLARE_SERIAL(CLabel)
public:
    UINT m_nLoadedSchema = 0;
    void Serialize(CArchive& ar) override {
        // Nothing is read from or written to the archive, so a stored CLabel consists of its tag
        // alone.
        if (ar.IsLoading())
            m_nLoadedSchema = ar.GetObjectSchema();
    }
};
// The flag is combined with the current schema 3. It lets the reader hand over an object stored
// under another number, leaving Serialize to find out which one through GetObjectSchema.
IMPLEMENT_SERIAL(CLabel, CObject, VERSIONABLE_SCHEMA | 3)

using afxtest::Bytes;
using afxtest::LoadCause;

// Archives into memory and returns the exact bytes, for comparison with hand-written layouts or
// for loading again.
Bytes Stored(const std::function<void(CArchive&)>& write) {
    CMemFile file;
    {
        // The inner scope destroys the archive before the length is taken, because its destructor
        // flushes the buffer into the file.
        CArchive ar(&file, CArchive::store);
        write(ar);
    }
    Bytes bytes(static_cast<size_t>(file.GetLength()));
    // Writing left the position at the end, so without the rewind the read below would return
    // nothing.
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

TEST(ArchiveObjects, ListOfObjectsRoundTripsWithSharedReferences) {
    CShape shape;
    shape.m_nSize = 5;
    CSquare square;
    square.m_nSize = 9;
    CSquare other;
    other.m_nSize = 11;
    CObList list;
    list.AddTail(&square);
    list.AddTail(&shape);
    list.AddTail(static_cast<CObject*>(nullptr));
    // The same address goes in a second time, which must produce a back reference rather than a
    // second copy of the object.
    list.AddTail(&square);
    list.AddTail(&other);
    // Classes and objects share one numbering in the order they first appear: class CSquare is 1,
    // square 2, class CShape 3 and shape 4. A null takes no number and is written as tag 0.
    Bytes bytes = Stored([&](CArchive& ar) { list.Serialize(ar); });

    // Count 5; a new class CSquare (schema 2) with its object; a new class CShape; a null; a reference
    // to object 2; a new object of class 1.
    const Bytes head = {0x05, 0x00, 0xFF, 0xFF, 0x02, 0x00, 0x07, 0x00,
                        'C',  'S',  'q',  'u',  'a',  'r',  'e',  0x09};
    // The size is checked with an assertion because the slice on the next line would run past the
    // end of a shorter vector.
    ASSERT_GE(bytes.size(), head.size());
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + head.size()), head) << afxtest::Hex(bytes, 64);
    // Tag 0000 is the null, 0002 refers back to square, and 8001 is class 1 with the high bit set,
    // announcing another CSquare. The last four bytes are its size, 0B or 11.
    const Bytes tail = {0x00, 0x00, 0x02, 0x00, 0x01, 0x80, 0x0B, 0x00, 0x00, 0x00};
    EXPECT_EQ(Bytes(bytes.end() - tail.size(), bytes.end()), tail) << afxtest::Hex(bytes, 64);

    CObList loaded;
    ASSERT_EQ(LoadCause(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }), -1);
    ASSERT_EQ(loaded.GetCount(), 5);
    POSITION pos = loaded.GetHeadPosition();
    CObject* first = loaded.GetNext(pos);
    CObject* second = loaded.GetNext(pos);
    CObject* third = loaded.GetNext(pos);
    CObject* fourth = loaded.GetNext(pos);
    CObject* fifth = loaded.GetNext(pos);
    EXPECT_EQ(first->GetRuntimeClass(), RUNTIME_CLASS(CSquare));
    EXPECT_EQ(static_cast<CShape*>(first)->m_nSize, 9);
    EXPECT_EQ(second->GetRuntimeClass(), RUNTIME_CLASS(CShape));
    EXPECT_EQ(third, nullptr);
    // Both entries must be the same pointer, not equal copies: sharing survives the round trip.
    EXPECT_EQ(fourth, first);
    EXPECT_EQ(static_cast<CShape*>(fifth)->m_nSize, 11);
    // The list does not own its elements, so the test frees them. There are three deletes for five
    // entries, because the third is null and the fourth is the same object as the first.
    delete first;
    delete second;
    delete fifth;
}

TEST(ArchiveObjects, TypedExtractionChecksTheClass) {
    CSquare square;
    Bytes bytes = Stored([&](CArchive& ar) { ar << &square; });
    CShape* asShape = nullptr;
    // A CSquare is accepted where a CShape is asked for, since the check follows the inheritance
    // chain.
    EXPECT_EQ(LoadCause(bytes, [&](CArchive& ar) { ar >> asShape; }), -1);
    EXPECT_NE(asShape, nullptr);
    delete asShape;

    CShape shape;
    bytes = Stored([&](CArchive& ar) { ar << &shape; });
    CSquare* asSquare = nullptr;
    // The reverse direction fails: a stored CShape is no CSquare. The target pointer keeps its
    // null, so nothing is left for the caller to delete.
    EXPECT_EQ(LoadCause(bytes, [&](CArchive& ar) { ar >> asSquare; }), CArchiveException::badClass);
    EXPECT_EQ(asSquare, nullptr);
}

struct BadObjectCase {
    const char* label;
    Bytes bytes;
    int cause;
};

TEST(ArchiveObjects, DamagedTagsRaiseTheDocumentedCauses) {
    // A tag of FFFF is followed by schema, name length and name. The tag 8005 asks for class 5 and
    // 0003 for object 3 while nothing has been defined. In the tag that names a class, the first
    // read defines class 1 and object 2, so the following 0001 points at a class entry where an
    // object is expected.
    const BadObjectCase cases[] = {
        {"unknown class",
         {0xFF, 0xFF, 0x02, 0x00, 0x04, 0x00, 'C', 'N', 'o', 'p'},
         CArchiveException::badClass},
        {"class name too long", {0xFF, 0xFF, 0x02, 0x00, 0x40, 0x00, 'C'}, CArchiveException::badClass},
        {"wrong schema",
         {0xFF, 0xFF, 0x01, 0x00, 0x06, 0x00, 'C', 'S', 'h', 'a', 'p', 'e', 0, 0, 0, 0},
         CArchiveException::badSchema},
        {"class index never defined", {0x05, 0x80}, CArchiveException::badIndex},
        {"object index never defined", {0x03, 0x00}, CArchiveException::badIndex},
        {"object tag naming a class",
         {0xFF, 0xFF, 0x02, 0x00, 0x06, 0x00, 'C', 'S', 'h', 'a', 'p', 'e', 1, 0, 0, 0, 0x01, 0x00},
         CArchiveException::badIndex},
        {"object cut short",
         {0xFF, 0xFF, 0x02, 0x00, 0x06, 0x00, 'C', 'S', 'h', 'a', 'p', 'e', 1, 0},
         CArchiveException::endOfFile},
    };
    for (const BadObjectCase& c : cases) {
        // The count is taken anew for each case and compared after it, so one leaking case does
        // not make the later ones fail as well.
        const int live = CShape::s_nLive;
        EXPECT_EQ(LoadCause(c.bytes,
                            [](CArchive& ar) {
                                CObject* first = nullptr;
                                // An exception here skips the delete that follows, and first has
                                // not been given an object. In the cut-short case the reader
                                // itself must therefore free the CShape it had already made.
                                ar >> first;
                                delete first;
                                CObject* second = nullptr;
                                // A second read is needed for the case whose first object is sound
                                // and whose bad tag comes after it.
                                ar >> second;
                                delete second;
                            }),
                  c.cause)
            << c.label;
        EXPECT_EQ(CShape::s_nLive, live) << c.label << ": an object made before the error is freed";
    }
}

TEST(ArchiveObjects, VersionableSchemaLoadsAnyStoredSchema) {
    // Schema 1 differs from the declared 3, and no body follows the name because CLabel reads
    // none.
    Bytes bytes = {0xFF, 0xFF, 0x01, 0x00, 0x06, 0x00, 'C', 'L', 'a', 'b', 'e', 'l'};
    CLabel* label = nullptr;
    ASSERT_EQ(LoadCause(bytes, [&](CArchive& ar) { ar >> label; }), -1);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->m_nLoadedSchema, 1u);
    delete label;
}

TEST(ArchiveObjects, AClassWithoutSerialSupportCannotBeWritten) {
    bool refused = false;
    try {
        // CObject has a runtime class but was not declared with IMPLEMENT_SERIAL, so there is no
        // schema to store and WriteClass throws.
        Stored([&](CArchive& ar) { ar.WriteClass(RUNTIME_CLASS(CObject)); });
    } catch (CNotSupportedException* e) {
        refused = true;
        e->Delete();
    }
    EXPECT_TRUE(refused);
}

} // namespace
