// The stamp file's framing byte for byte, and the writer's whole-or-nothing replacement.
#include "stamps/getstamp.h"
#include "tests/stamps/stamps_fixture.h"

#include <filesystem>
#include <vector>

namespace {

using namespace stampstest;

// TRUE when the call raised a framework exception, which is then deleted as its catcher must.
template <class Call> bool ThrowsFrameworkException(Call call) {
    // Only CException pointers are caught; an exception of another kind passes through and fails
    // the test.
    try {
        call();
    } catch (CException* e) {
        e->Delete();
        return true;
    }
    return false;
}

class StampFile : public StampFolder {};

TEST_F(StampFile, OneTextStampNamedAbcBeginsAsDocumented) {
    CUAOTextStamp stamp = TextStamp(L"PAID");
    CStampFileWriter writer;
    writer.AddRecord(STAMP_TYPE_TEXT, L"abc", stamp);
    ASSERT_TRUE(writer.Commit(stamps::StampFilePath(), 0));
    const std::string bytes = ReadStampFile();

    // The three bytes FF FE FF announce a wide string, and 0x20 is its length of 32 characters,
    // line feed included.
    std::string expected = "\xFF\xFE\xFF\x20";
    for (const wchar_t* p = L"Quillolc!LeafCabinet Stamp file\n"; *p; ++p)
        expected += std::string{static_cast<char>(*p), '\0'};
    // 4 bytes of prefix and length plus 32 characters of 2 bytes make 68, the offset the later cut
    // positions count from.
    ASSERT_EQ(expected.size(), 68u);
    // Version 1 in four bytes, the count 1 in two, the first visible index 0 in four. The explicit
    // lengths are needed because a plain literal would end at its first zero byte.
    expected += std::string("\x01\x00\x00\x00", 4) + std::string("\x01\x00", 2) + std::string(4, '\0');
    // The type code 1 in four bytes, then the name: wide prefix, length 3 and three two-byte
    // characters.
    expected += std::string("\x01\x00\x00\x00", 4) + "\xFF\xFE\xFF\x03" + std::string("a\0b\0c\0", 6);
    ASSERT_GE(bytes.size(), expected.size());
    EXPECT_EQ(bytes.substr(0, expected.size()), expected);
    // Comparing the whole file with the fixture's own encoding ties Header and Record to the
    // literal bytes above, so the other tests can build their expectations from them.
    EXPECT_EQ(bytes, Header(1) + Record(STAMP_TYPE_TEXT, L"abc", stamp));
}

// A count below 0xFFFF is stored as a word. 0xFFFF itself is the mark that a four-byte count
// follows, so it already needs the long form: 2 + 4 = 6 bytes.
TEST_F(StampFile, CountFromFFFFTakesSixBytes) {
    struct Case {
        DWORD count;
        // Signature plus count: 68 + 2 = 70 in the short form, 68 + 6 = 74 in the long one. The
        // two fours added in the length check are the version and the first visible index.
        size_t firstVisibleAt;
    } cases[] = {{0xFFFE, 70}, {0xFFFF, 74}, {0x10000, 74}};
    for (const Case& c : cases) {
        CMemFile file;
        {
            // The archive is closed and gone before the length is taken, since buffered bytes
            // reach the file only when it is flushed.
            CArchive ar(&file, CArchive::store);
            stamps::WriteHeader(ar, c.count, 0xA1B2C3D4);
            ar.Close();
        }
        EXPECT_EQ(file.GetLength(), c.firstVisibleAt + 4 + 4) << c.count;
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        stamps::CStampFileReader reader(ar);
        const stamps::StampHeader& header = reader.ReadHeader(stamps::SignatureCheck::Exact);
        EXPECT_EQ(header.nCount, c.count);
        EXPECT_EQ(header.dwFirstVisible, 0xA1B2C3D4u);
    }
}

// ReadHeader throws at the cut, yet Header() still gives what was complete by then. The count
// occupies bytes 72 and 73: with 73 bytes half of it is missing and nCount stays 0, with 74 it is
// known, and with 77 only the last byte of the first visible index is lacking.
TEST_F(StampFile, HeaderKeepsTheFieldsReadBeforeTheDamage) {
    const std::string header = Header(3);
    struct Case {
        size_t length;
        bool hasCount;
    } cases[] = {{30, false}, {70, false}, {73, false}, {74, true}, {77, true}};
    for (const Case& c : cases) {
        CMemFile file;
        file.Write(header.data(), static_cast<UINT>(c.length));
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        stamps::CStampFileReader reader(ar);
        EXPECT_TRUE(ThrowsFrameworkException([&] { reader.ReadHeader(stamps::SignatureCheck::Exact); }))
            << c.length;
        EXPECT_EQ(reader.Header().bHasCount != FALSE, c.hasCount) << c.length;
        EXPECT_EQ(reader.Header().nCount, c.hasCount ? 3u : 0u) << c.length;
    }
}

// Each code's payload is read by the class the one type table names for it.
TEST_F(StampFile, RecordsAreReadByTheClassTheirCodeNames) {
    CUAOTextStamp text = TextStamp(L"Received %d");
    CUAOBmpStampWithMask image = ImageStamp(L"Approved");
    CUAOBmpStamp plain = PlainImageStamp();
    const std::string bytes = Header(3) + Record(STAMP_TYPE_TEXT, L"Received", text) +
                              Record(STAMP_TYPE_BMPMASK, L"Approved", image) +
                              Record(STAMP_TYPE_BMP, L"plain", plain);
    WriteStampFile(bytes);
    // The vector lives outside the callback, so stamps read before a failure remain available to
    // the caller.
    std::vector<stamps::StoredStamp> stored;
    ASSERT_TRUE(stamps::ReadStampFile(stamps::StampFilePath(),
                                      [&stored](CArchive& ar) { stamps::ReadAllStamps(ar, stored); }));
    ASSERT_EQ(stored.size(), 3u);
    const CRuntimeClass* classes[] = {RUNTIME_CLASS(CUAOTextStamp), RUNTIME_CLASS(CUAOBmpStampWithMask),
                                      RUNTIME_CLASS(CUAOBmpStamp)};
    const wchar_t* names[] = {L"Received", L"Approved", L"plain"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(stored[i].pStamp->GetRuntimeClass(), classes[i]) << i;
        EXPECT_EQ(stored[i].strName, names[i]) << i;
    }
    // The placeholder is stored as written, not expanded.
    EXPECT_EQ(static_cast<CUAOTextStamp&>(*stored[0].pStamp).m_strRawText, L"Received %d");

    // An object of another class would read the payload with the wrong layout: refused.
    CMemFile file;
    // The same bytes are read again from memory to drive the reader by hand: header first, then a
    // record head, then its object, the order the archive position demands.
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    stamps::CStampFileReader reader(ar);
    reader.ReadHeader(stamps::SignatureCheck::Exact);
    const stamps::StampRecord record = reader.ReadRecordHead();
    CUAOBmpStamp wrong;
    EXPECT_TRUE(ThrowsFrameworkException([&] { reader.ReadObjectInto(record, wrong); }));
}

// The known codes are 0, 1 and 2. ReadStampFile turns the failure at code 3 into FALSE, and the
// first stamp, already complete, stays in the vector.
TEST_F(StampFile, UnknownTypeCodeIsAnInvalidFile) {
    CUAOTextStamp text = TextStamp(L"x");
    WriteStampFile(Header(2) + Record(STAMP_TYPE_TEXT, L"a", text) + Record(3, L"odd", text));
    std::vector<stamps::StoredStamp> stored;
    EXPECT_FALSE(stamps::ReadStampFile(stamps::StampFilePath(),
                                       [&stored](CArchive& ar) { stamps::ReadAllStamps(ar, stored); }));
    EXPECT_EQ(stored.size(), 1u);
}

// Reading every record and writing them again gives the same file.
TEST_F(StampFile, RoundTripsByteForByte) {
    CUAOTextStamp text = TextStamp(L"Received %d");
    CUAOBmpStampWithMask image = ImageStamp(L"Approved", viz::kImage48Bit);
    CUAOBmpStamp plain = PlainImageStamp();
    const std::string original = Header(3) + Record(STAMP_TYPE_TEXT, L"Received", text) +
                                 Record(STAMP_TYPE_BMPMASK, L"Approved", image) +
                                 Record(STAMP_TYPE_BMP, L"plain", plain);
    WriteStampFile(original);

    CStampFileWriter writer;
    const wchar_t* names[] = {L"Received", L"Approved", L"plain"};
    for (int i = 0; i < 3; ++i) {
        CGetStamp get(i);
        ASSERT_TRUE(get.Load()) << i;
        // The type code tells which of the three members Load filled. The casts give the branches
        // one common pointer type.
        CUAO* stamp = get.m_nStampType == STAMP_TYPE_TEXT      ? static_cast<CUAO*>(&get.m_textStamp)
                      : get.m_nStampType == STAMP_TYPE_BMPMASK ? static_cast<CUAO*>(&get.m_bmpStamp)
                                                               : static_cast<CUAO*>(&get.m_bmpStampNoMask);
        writer.AddRecord(static_cast<DWORD>(get.m_nStampType), names[i], *stamp);
    }
    // First visible index 0 matches the one Header writes; another value would break the byte
    // comparison.
    ASSERT_TRUE(writer.Commit(stamps::StampFilePath(), 0));
    EXPECT_EQ(ReadStampFile(), original);
}

TEST_F(StampFile, WriterReplacesTheWholeFile) {
    // The old content is far longer than the new file, so a tail left behind would show in the
    // comparison.
    WriteStampFile(std::string(5000, 'x'));
    CUAOTextStamp stamp = TextStamp(L"a");
    CStampFileWriter writer;
    writer.AddRecord(STAMP_TYPE_TEXT, L"a", stamp);
    ASSERT_TRUE(writer.Commit(stamps::StampFilePath(), 0));
    EXPECT_EQ(ReadStampFile(), Header(1) + Record(STAMP_TYPE_TEXT, L"a", stamp));
}

// Without records, Commit writes a header alone by default: 68 + 4 + 2 + 4 = 78 bytes. With the
// third argument TRUE it leaves a file of zero bytes, which the menu also accepts as an empty
// library.
TEST_F(StampFile, EmptyLibraryIsAHeaderOnlyOrAnEmptyFile) {
    CStampFileWriter dialogStyle;
    ASSERT_TRUE(dialogStyle.Commit(stamps::StampFilePath(), 7));
    EXPECT_EQ(ReadStampFile().size(), 78u);
    CStampFileWriter creationStyle;
    ASSERT_TRUE(creationStyle.Commit(stamps::StampFilePath(), 0, TRUE));
    EXPECT_EQ(ReadStampFile().size(), 0u);
}

// A stamp whose payload cannot be written is left out whole: the header counts only complete records.
TEST_F(StampFile, FailedRecordLeavesNoHalfRecord) {
    // Serialize writes four bytes before it throws, so the writer really has a partial record to
    // drop. AddRecord undoes it and lets the exception reach the caller.
    struct Failing : CUAOTextStamp {
        void Serialize(CArchive& ar) override {
            ar << static_cast<DWORD>(1);
            AfxThrowFileException(CFileException::diskFull);
        }
    } failing;
    CUAOTextStamp good = TextStamp(L"ok");
    CStampFileWriter writer;
    writer.AddRecord(STAMP_TYPE_TEXT, L"first", good);
    bool thrown = false;
    try {
        writer.AddRecord(STAMP_TYPE_TEXT, L"broken", failing);
    } catch (CException* e) {
        e->Delete();
        thrown = true;
    }
    EXPECT_TRUE(thrown);
    EXPECT_EQ(writer.GetRecordCount(), 1u);
    ASSERT_TRUE(writer.Commit(stamps::StampFilePath(), 0));
    // The record added before the failure is unharmed, and the writer can still commit.
    EXPECT_EQ(ReadStampFile(), Header(1) + Record(STAMP_TYPE_TEXT, L"first", good));
}

TEST_F(StampFile, FailedCommitLeavesThePreviousFile) {
    WriteStampFile("previous");
    CStampFileWriter writer;
    CUAOTextStamp stamp = TextStamp(L"a");
    writer.AddRecord(STAMP_TYPE_TEXT, L"a", stamp);
    // Commit does not create missing folders. It fails on an empty path too, and neither attempt
    // touches the file at the usual place.
    const std::string missingFolder = m_root / "no/such/folder/stamp.___";
    EXPECT_FALSE(writer.Commit(CString(missingFolder.c_str()), 0));
    EXPECT_FALSE(std::filesystem::exists(missingFolder));
    EXPECT_FALSE(writer.Commit(CString(), 0));
    EXPECT_EQ(ReadStampFile(), "previous");
}

} // namespace
