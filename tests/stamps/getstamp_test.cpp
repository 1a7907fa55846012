// Stamp retrieval by position: what is found, what is reported when nothing is, and damaged files.
#include "stamps/getstamp.h"
#include "tests/stamps/stamps_fixture.h"

namespace {

using namespace stampstest;

class GetStamp : public StampFolder {
protected:
    // Text "T0", image "I1", text "T2".
    std::string ThreeStamps() {
        CUAOTextStamp t0 = TextStamp(L"zero"), t2 = TextStamp(L"two");
        CUAOBmpStampWithMask i1 = ImageStamp(L"one");
        return Header(3) + Record(1, L"T0", t0) + Record(2, L"I1", i1) + Record(1, L"T2", t2);
    }
};

TEST_F(GetStamp, FindsEachPositionWithItsClass) {
    WriteStampFile(ThreeStamps());
    struct Case {
        int index;
        int type;
        const wchar_t* rawText;
    } cases[] = {{0, 1, L"zero"}, {1, 2, nullptr}, {2, 1, L"two"}};
    for (const Case& c : cases) {
        CGetStamp get(c.index);
        ASSERT_TRUE(get.Load()) << c.index;
        EXPECT_EQ(get.m_nStampType, c.type);
        if (c.rawText)
            EXPECT_EQ(get.m_textStamp.m_strRawText, c.rawText);
        else
            EXPECT_EQ(get.m_bmpStamp.m_strName, L"one");
    }
}

TEST_F(GetStamp, PositionsOutsideTheFileAreNotFound) {
    WriteStampFile(ThreeStamps());
    for (int index : {3, 4, 1000, -1}) {
        CGetStamp get(index);
        EXPECT_FALSE(get.Load()) << index;
        EXPECT_EQ(get.m_nStampType, CGetStamp::kNotFound) << index;
    }
}

TEST_F(GetStamp, PositionBeyondTheCountReadsNoRecord) {
    // The header promises three records and what follows is no record at all: reading it would
    // raise the invalid-file exception, so only a position past the count returns quietly.
    const std::string bytes = Header(3) + Dword(77) + std::string(8, 'x');
    struct Case {
        int index;
        bool readsRecords;
    } cases[] = {{4, false}, {1000, false}, {3, true}, {1, true}};
    for (const Case& c : cases) {
        CMemFile file;
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        CGetStamp get(c.index);
        bool thrown = false;
        try {
            EXPECT_FALSE(get.GetUAO(ar)) << c.index;
        } catch (CException* e) {
            e->Delete();
            thrown = true;
        }
        EXPECT_EQ(thrown, c.readsRecords) << c.index;
        EXPECT_EQ(get.m_nStampType, CGetStamp::kNotFound) << c.index;
    }
}

// An image stamp without mask before the wanted one is read whole, so the next record is in place.
TEST_F(GetStamp, ReadsImageStampsWithoutMask) {
    CUAOBmpStamp plain = PlainImageStamp();
    CUAOTextStamp text = TextStamp(L"after");
    WriteStampFile(Header(2) + Record(0, L"plain", plain) + Record(1, L"after", text));
    CGetStamp second(1), first(0);
    ASSERT_TRUE(second.Load());
    EXPECT_EQ(second.m_textStamp.m_strRawText, L"after");
    ASSERT_TRUE(first.Load());
    EXPECT_EQ(first.m_nStampType, 0);
    EXPECT_NE(first.m_bmpStampNoMask.m_hDib, nullptr);
}

TEST_F(GetStamp, DamagedFilesAreNotFoundAndLeakNothing) {
    const std::string good = ThreeStamps();
    CUAOTextStamp text = TextStamp(L"x");
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"no file", ""},
        {"empty file", std::string()},
        {"cut in the header", good.substr(0, 40)},
        {"cut in the wanted record", good.substr(0, good.size() - 3)},
        {"unknown type code", Header(2) + Record(7, L"odd", text) + Record(1, L"x", text)},
        {"four billion records", Header(0xF0000000u) + Record(1, L"x", text)},
    };
    const size_t before = kernel::LiveGlobalBlocks();
    for (const Case& c : cases) {
        if (std::string(c.what) != "no file")
            WriteStampFile(c.bytes);
        CGetStamp get(2);
        EXPECT_FALSE(get.Load()) << c.what;
        EXPECT_EQ(get.m_nStampType, CGetStamp::kNotFound) << c.what;
    }
    EXPECT_EQ(kernel::LiveGlobalBlocks(), before);
}

// The retrieval reads the signature without judging it; a file differing only in case still works.
TEST_F(GetStamp, DoesNotJudgeTheSignature) {
    CUAOTextStamp text = TextStamp(L"x");
    WriteStampFile(Header(1, L"quillolc!leafcabinet stamp file\n") + Record(1, L"x", text));
    CGetStamp get(0);
    EXPECT_TRUE(get.Load());
}

TEST_F(GetStamp, LongNamesAreReadInFull) {
    CUAOTextStamp text = TextStamp(L"after");
    WriteStampFile(Header(2) + Record(1, std::wstring(600, L'n'), text) + Record(1, L"b", text));
    CGetStamp get(1);
    EXPECT_TRUE(get.Load());
    EXPECT_EQ(get.m_textStamp.m_strRawText, L"after");
}

TEST_F(GetStamp, ReadsOneByteNames) {
    CUAOTextStamp text = TextStamp(L"t");
    WriteStampFile(Header(1) + OneByteNameRecord(1, "caf\xe9", text));
    CGetStamp get(0);
    EXPECT_TRUE(get.Load());
    EXPECT_EQ(get.m_textStamp.m_strRawText, L"t");
}

} // namespace
