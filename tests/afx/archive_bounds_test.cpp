// Lengths and counts read from an archive are checked against what remains before anything is
// allocated: a forged header fails with endOfFile and allocates nothing near its claimed size.
#include "platform/afx/core/collections.h"
#include "platform/afx/file/memfile.h"
#include "tests/afx/afx_test_util.h"
#include "tests/afx/alloc_probe.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

struct ForgedCase {
    const char* label;
    std::vector<BYTE> bytes;
    std::function<void(CArchive&)> read;
};

// The 64 extra bytes leave something to read after the header, yet far less than the forged
// lengths claim.
std::vector<BYTE> WithTail(std::vector<BYTE> head) {
    head.resize(head.size() + 64, 'a');
    return head;
}

TEST(ArchiveBounds, ForgedLengthsAndCountsAreRefusedWithoutALargeAllocation) {
    // Proves that the probe is linked in: without its operator new the record would stay at zero
    // and every upper limit below would pass without testing anything.
    afxtest::ResetLargestAllocation();
    std::vector<char> probe(2u << 20);
    ASSERT_GE(afxtest::LargestAllocation(), probe.size()) << "the allocation probe is not in place";
    const ForgedCase cases[] = {
        {"wide string of 0x7FFFFFF0 units",
         WithTail({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0x7F}),
         [](CArchive& ar) {
             CString s;
             ar >> s;
         }},
        {"wide string of 4 billion units",
         WithTail({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF}),
         [](CArchive& ar) {
             CString s;
             ar >> s;
         }},
        {"one-byte string of 64-bit length",
         WithTail({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 1, 0}),
         [](CArchive& ar) {
             CString s;
             ar >> s;
         }},
        {"one-byte string of 0xFFF0 bytes", WithTail({0xFF, 0xF0, 0xFF}),
         [](CArchive& ar) {
             // 0xFFF0 is 65520 bytes, well below the 1 MiB limit, so for this case only the
             // endOfFile expectation shows that the length was refused.
             CString s;
             ar >> s;
         }},
        {"DWORD array of 0x40000000", WithTail({0xFF, 0xFF, 0x00, 0x00, 0x00, 0x40}),
         [](CArchive& ar) {
             // At four bytes each, 0x40000000 elements need 4 GiB, a product that wraps to zero in
             // 32 bits. The check therefore has to hold for the count as well as for the size.
             CDWordArray a;
             a.Serialize(ar);
         }},
        {"string array of 0x10000000", WithTail({0xFF, 0xFF, 0x00, 0x00, 0x00, 0x10}),
         [](CArchive& ar) {
             CStringArray a;
             a.Serialize(ar);
         }},
        {"string list of 0x10000000", WithTail({0xFF, 0xFF, 0x00, 0x00, 0x00, 0x10}),
         [](CArchive& ar) {
             CStringList l;
             l.Serialize(ar);
         }},
    };
    for (const ForgedCase& c : cases) {
        // Cleared for each case so that the 2 MiB vector and earlier cases do not count.
        afxtest::ResetLargestAllocation();
        EXPECT_EQ(afxtest::LoadCause(c.bytes, c.read), CArchiveException::endOfFile) << c.label;
        EXPECT_LT(afxtest::LargestAllocation(), 1u << 20) << c.label;
    }
}

TEST(ArchiveBounds, ALengthThatFitsWhatRemainsIsRead) {
    // The same check must not refuse a string that ends exactly at the end of the file.
    std::vector<BYTE> bytes = {0xFF, 0xFE, 0xFF, 0x02, 'o', 0, 'k', 0};
    // The length 2 means two units of two bytes, exactly the four bytes that remain. The result -1
    // says that no archive exception was raised.
    CString text;
    EXPECT_EQ(afxtest::LoadCause(bytes, [&](CArchive& ar) { ar >> text; }), -1);
    EXPECT_TRUE(text == L"ok");
}

// A memory file that counts how often it is asked its length and position.
class CCountingFile : public CMemFile {
public:
    ULONGLONG GetLength() const override {
        ++lengthAsked;
        return CMemFile::GetLength();
    }
    ULONGLONG GetPosition() const override {
        ++positionAsked;
        return CMemFile::GetPosition();
    }
    mutable int lengthAsked = 0, positionAsked = 0;
};

// Every string's length is checked against what remains, yet a long load asks the file its length and
// position once; the check stays exact to the last byte, also after a flush gives back the read-ahead.
TEST(ArchiveBounds, ALongLoadAsksTheFileItsLengthOnce) {
    CCountingFile file;
    {
        CArchive ar(&file, CArchive::store);
        for (int i = 0; i < 5000; ++i)
            ar << CString(L"stamp name ") << static_cast<DWORD>(i);
        ar << CString(std::wstring(3000, L'x').c_str()); // longer than the buffer
    }
    file.SeekToBegin();
    file.lengthAsked = file.positionAsked = 0;
    CArchive ar(&file, CArchive::load);
    CString text;
    DWORD number = 0;
    for (int i = 0; i < 5000; ++i) {
        ar >> text >> number;
        ASSERT_EQ(number, DWORD(i));
        if (i == 2500)
            ar.Flush();
    }
    EXPECT_LE(file.lengthAsked, 2);
    EXPECT_LE(file.positionAsked, 2);
    ar >> text;
    EXPECT_EQ(text.GetLength(), 3000);
    EXPECT_EQ(ar.GetRemaining(), 0u);
    bool refused = false;
    try {
        ar.EnsureAvailable(1);
    } catch (CArchiveException* e) {
        refused = e->m_cause == CArchiveException::endOfFile;
        e->Delete();
    }
    EXPECT_TRUE(refused);
}

TEST(ArchiveBounds, ArraysAndListsRoundTripThroughTheCountEncoding) {
    CMemFile file;
    {
        // The inner scope destroys the storing archive, which flushes its buffer, before the
        // file's length is checked.
        CArchive ar(&file, CArchive::store);
        CDWordArray numbers;
        // 0x10002 is more than 16 bits can hold, so the count must take its longer form.
        for (DWORD i = 0; i < 0x10002; ++i)
            numbers.Add(i * 3);
        CStringList names;
        names.AddTail(CString(L"one"));
        names.AddTail(CString(L"two"));
        numbers.Serialize(ar);
        names.Serialize(ar);
    }
    // The array takes 6 bytes for its count, a 2-byte marker and a 4-byte number, plus 4 for each
    // element. The list takes 2 for its count and 10 for each name: a 4-byte prefix and three
    // 2-byte units.
    ASSERT_EQ(file.GetLength(), 6u + 4u * 0x10002 + 2u + 10u + 10u);
    // Writing left the position at the end, so loading has to start with a rewind.
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CDWordArray numbers;
    CStringList names;
    numbers.Serialize(ar);
    names.Serialize(ar);
    ASSERT_EQ(numbers.GetSize(), 0x10002);
    // The last element is checked, as it would be wrong if the count or any element size had
    // slipped.
    EXPECT_EQ(numbers[0x10001], 0x10001u * 3);
    ASSERT_EQ(names.GetCount(), 2);
    EXPECT_TRUE(names.GetTail() == L"two");
}

} // namespace
