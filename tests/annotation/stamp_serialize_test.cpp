// Stamp payloads: what is written reads back into a fresh object with the same values, image blocks
// of every depth byte for byte, and a damaged payload is refused without leaking what it read.
#include "hostlib/annot/stamp_font.h"
#include "platform/kernel/memory/globalmem.h"
#include "tests/annotation/annot_test_util.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstring>
#include <functional>

namespace {

CUAOTextStamp SampleTextStamp() {
    LOGFONTW lf{};
    lf.lfHeight = -28;
    lf.lfWeight = 700;
    lf.lfItalic = 1;
    lf.lfCharSet = 128;
    lf.lfClipPrecision = 2;
    std::wcscpy(lf.lfFaceName, L"DejaVu Sans");
    CString text(L"APPROVED\n%d");
    CUAOTextStamp stamp(&lf, &text, RGB(200, 0, 40), 9);
    stamp.m_rcPos = CRect(5, 6, 120, 48);
    stamp.m_bAutoSize = FALSE;
    return stamp;
}

TEST(TextStampPayload, RoundTripsEveryStoredField) {
    CUAOTextStamp source = SampleTextStamp();
    CUAOTextStamp loaded;
    annottest::Load(loaded, annottest::Store(source));
    EXPECT_EQ(loaded.m_rcPos, source.m_rcPos);
    EXPECT_EQ(loaded.m_crText, source.m_crText);
    EXPECT_EQ(loaded.m_strRawText, source.m_strRawText);
    EXPECT_EQ(loaded.m_dwExtra, 9u);
    EXPECT_FALSE(loaded.m_bAutoSize);
    EXPECT_EQ(std::memcmp(&loaded.m_lf, &source.m_lf, sizeof(LOGFONTW)), 0);
    EXPECT_EQ(loaded.m_nType, 6);
    // The display text is rebuilt: the placeholder is gone, the first line stays.
    EXPECT_EQ(loaded.m_strText.Find(L"%d"), -1);
    EXPECT_EQ(loaded.m_strText.Left(9), L"APPROVED\n");
}

TEST(TextStampPayload, LoadingReplacesEarlierContent) {
    CUAOTextStamp first = SampleTextStamp(), second;
    second.m_strRawText = L"x";
    second.m_rcPos = CRect(0, 0, 1, 1);
    CUAOTextStamp target;
    annottest::Load(target, annottest::Store(first));
    annottest::Load(target, annottest::Store(second));
    EXPECT_EQ(target.m_strRawText, L"x");
    EXPECT_EQ(target.m_rcPos, CRect(0, 0, 1, 1));
    EXPECT_EQ(target.m_lf.lfFaceName[0], L'\0');
}

struct DepthCase {
    const char* name;
    int type;
};
// Cases print by name in test listings.
void PrintTo(const DepthCase& c, std::ostream* out) {
    *out << c.name;
}

class ImagePayload : public ::testing::TestWithParam<DepthCase> {};

// 48-bit and 16-bit grey blocks have no platform bitmap form; the payload must still carry them.
TEST_P(ImagePayload, CarriesBlocksOfEveryDepthExactly) {
    const size_t before = kernel::LiveGlobalBlocks();
    {
        CUAOBmpStampWithMask source;
        source.m_hDib = annottest::MakePatternDib(GetParam().type, 7, 5);
        source.m_hMask = annottest::MakePatternDib(5, 7, 5);
        source.m_strFile = L"/stamps/paid.png";
        source.m_strName = L"Paid";
        source.m_strExtra = L"extra";
        source.m_rcPos = CRect(0, 0, 7, 5);
        ASSERT_NE(source.m_hDib, nullptr);
        CUAOBmpStampWithMask loaded;
        annottest::Load(loaded, annottest::Store(source));
        EXPECT_EQ(annottest::BlockBytes(loaded.m_hDib), annottest::BlockBytes(source.m_hDib));
        EXPECT_EQ(annottest::BlockBytes(loaded.m_hMask), annottest::BlockBytes(source.m_hMask));
        EXPECT_EQ(loaded.m_strFile, source.m_strFile);
        EXPECT_EQ(loaded.m_strName, L"Paid");
        EXPECT_EQ(loaded.m_strExtra, L"extra");
        EXPECT_EQ(loaded.m_rcPos, source.m_rcPos);

        CUAOBmpStamp plain, plainLoaded;
        plain.m_hDib = annottest::MakePatternDib(GetParam().type, 3, 9);
        annottest::Load(plainLoaded, annottest::Store(plain));
        EXPECT_EQ(annottest::BlockBytes(plainLoaded.m_hDib), annottest::BlockBytes(plain.m_hDib));
    }
    EXPECT_EQ(kernel::LiveGlobalBlocks(), before);
}

INSTANTIATE_TEST_SUITE_P(Depths, ImagePayload,
                         ::testing::Values(DepthCase{"Mono", 0}, DepthCase{"Rgb24", 1},
                                           DepthCase{"Palette8", 3}, DepthCase{"Grey8", 5},
                                           DepthCase{"Rgb565", 7}, DepthCase{"Rgb32", 8},
                                           DepthCase{"Rgb48", 9}, DepthCase{"Grey16", 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ImagePayloadBlocks, MissingBlocksStayMissingAndOldOnesAreReleased) {
    const size_t before = kernel::LiveGlobalBlocks();
    {
        CUAOBmpStampWithMask empty, target;
        target.m_hDib = annottest::MakeDib(1, 4, 4, 0);
        target.m_hMask = annottest::MakeDib(5, 4, 4, 0);
        annottest::Load(target, annottest::Store(empty));
        EXPECT_EQ(target.m_hDib, nullptr);
        EXPECT_EQ(target.m_hMask, nullptr);
    }
    EXPECT_EQ(kernel::LiveGlobalBlocks(), before);
}

bool LoadFails(CObject& object, const std::string& bytes) {
    try {
        annottest::Load(object, bytes);
    } catch (CException* e) {
        e->Delete();
        return true;
    }
    return false;
}

// Every cut of a valid payload is refused, and the blocks read before the cut are released.
TEST(DamagedPayload, EveryTruncationIsRefusedWithoutLeaks) {
    CUAOBmpStampWithMask source;
    source.m_hDib = annottest::MakePatternDib(1, 3, 2);
    source.m_hMask = annottest::MakePatternDib(5, 3, 2);
    source.m_strName = L"Void";
    const std::string whole = annottest::Store(source);
    CUAOTextStamp text = SampleTextStamp();
    const std::string wholeText = annottest::Store(text);
    const size_t before = kernel::LiveGlobalBlocks();
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        CUAOBmpStampWithMask target;
        EXPECT_TRUE(LoadFails(target, whole.substr(0, cut))) << "cut at " << cut;
    }
    for (size_t cut = 0; cut < wholeText.size(); ++cut) {
        CUAOTextStamp target;
        EXPECT_TRUE(LoadFails(target, wholeText.substr(0, cut))) << "cut at " << cut;
    }
    EXPECT_EQ(kernel::LiveGlobalBlocks(), before);
}

// Offsets of the fields after the strings of an image payload written by this test's stamp.
struct ForgedImage {
    std::string bytes;
    size_t maskSize; // offset of the mask block's byte count
};

ForgedImage ImageWithMask() {
    CUAOBmpStampWithMask source;
    source.m_hDib = annottest::MakeDib(1, 2, 2, 0x123456);
    source.m_hMask = annottest::MakeDib(5, 2, 2, 0xFFFFFF);
    // a WORD version, three empty strings of 4 bytes, dwExtra, the rectangle
    return {annottest::Store(source), 2 + 12 + 4 + 16};
}

void PutDword(std::string& bytes, size_t at, DWORD value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

TEST(DamagedPayload, ForgedBlockSizesAndContentsAreRefused) {
    const ForgedImage image = ImageWithMask();
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
    } cases[] = {
        {"size claims 4 GB", [&](std::string& b) { PutDword(b, image.maskSize, 0xFFFFFFF0u); }},
        {"size past the end",
         [&](std::string& b) { PutDword(b, image.maskSize, static_cast<DWORD>(b.size())); }},
        {"header not a bitmap", [&](std::string& b) { PutDword(b, image.maskSize + 4, 12345); }},
        // A colour count of -1 once made the image library's layout check copy a negative size.
        {"colour count -1", [&](std::string& b) { PutDword(b, image.maskSize + 4 + 32, 0xFFFFFFFFu); }},
        {"unknown version", [](std::string& b) { b[0] = 2; }},
    };
    const size_t before = kernel::LiveGlobalBlocks();
    for (const Case& c : cases) {
        std::string bytes = image.bytes;
        c.damage(bytes);
        CUAOBmpStampWithMask target;
        kernel::ResetLargestGlobalRequest();
        EXPECT_TRUE(LoadFails(target, bytes)) << c.what;
        // A claimed size is checked against what the record holds before a block is asked for.
        EXPECT_LT(kernel::LargestGlobalRequest(), bytes.size()) << c.what;
    }
    EXPECT_EQ(kernel::LiveGlobalBlocks(), before);
}

// The face name travels as a counted string: 31 characters (the longest that fits beside the
// terminator) load, longer ones are refused.
TEST(DamagedPayload, FaceNamesLoadUpToTheLongestThatFits) {
    CUAOTextStamp stamp = SampleTextStamp();
    std::string bytes = annottest::Store(stamp);
    // The face name string follows 2 + 16 + 16 + 20 + 8 bytes: FF FE FF, length, characters.
    const size_t faceAt = 2 + 16 + 16 + 20 + 8;
    ASSERT_EQ(static_cast<BYTE>(bytes[faceAt]), 0xFF);
    const int oldLength = static_cast<BYTE>(bytes[faceAt + 3]);
    struct Case {
        int length;
        bool loads;
    } cases[] = {{31, true}, {40, false}};
    for (const Case& c : cases) {
        std::string face;
        for (int i = 0; i < c.length; ++i)
            face += std::string("A\0", 2);
        std::string forged = bytes.substr(0, faceAt + 3) + std::string(1, char(c.length)) + face +
                             bytes.substr(faceAt + 4 + 2 * oldLength);
        CUAOTextStamp target;
        EXPECT_EQ(LoadFails(target, forged), !c.loads) << c.length;
        if (c.loads) {
            EXPECT_EQ(std::wstring(target.m_lf.lfFaceName), std::wstring(size_t(c.length), L'A'));
        }
    }
    // The same record with the original name still loads, so the test's offsets are right.
    CUAOTextStamp target;
    EXPECT_FALSE(LoadFails(target, bytes));
}

// A text stamp's font numbers from a file are brought into a stamp's sizes before anything uses them:
// extreme values cost no memory and overflow nothing, ordinary ones load unchanged.
TEST(DamagedPayload, ExtremeFontNumbersAreBroughtIntoAStampsSizes) {
    const LONG kMin = LONG(0x80000000), kMax = 0x7FFFFFFF, kLimit = annot::kMaxStampFontPixels;
    struct Case {
        LONG height, width, escapement, weight;
        LONG loadedHeight, loadedWidth, loadedEscapement, loadedWeight;
    } cases[] = {
        {kMin, kMin, kMin, kMin, -kLimit, 0, kMin % 3600, 0},
        {kMax, kMax, kMax, kMax, kLimit, kLimit, kMax % 3600, 1000},
        {-65560, 0, 3600, 700, -kLimit, 0, 0, 700},
        {-28, 12, -900, 400, -28, 12, -900, 400},
        {0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        CUAOTextStamp source = SampleTextStamp();
        source.m_lf.lfHeight = c.height;
        source.m_lf.lfWidth = c.width;
        source.m_lf.lfEscapement = source.m_lf.lfOrientation = c.escapement;
        source.m_lf.lfWeight = c.weight;
        CUAOTextStamp loaded;
        annottest::Load(loaded, annottest::Store(source));
        EXPECT_EQ(loaded.m_lf.lfHeight, c.loadedHeight) << c.height;
        EXPECT_EQ(loaded.m_lf.lfWidth, c.loadedWidth) << c.width;
        EXPECT_EQ(loaded.m_lf.lfEscapement, c.loadedEscapement) << c.escapement;
        EXPECT_EQ(loaded.m_lf.lfOrientation, c.loadedEscapement) << c.escapement;
        EXPECT_EQ(loaded.m_lf.lfWeight, c.loadedWeight) << c.weight;
        EXPECT_EQ(std::wstring(loaded.m_lf.lfFaceName), L"DejaVu Sans");
    }
}

TEST(StrokePayload, PointsGoAsACountAndCoordinatePairs) {
    CUAOStroke stroke;
    stroke.m_rcPos = CRect(1, 2, 30, 40);
    stroke.m_nAttr1 = 3;
    stroke.m_arrPoints.Add(CPoint(1, 2));
    stroke.m_arrPoints.Add(CPoint(-5, 40));
    const std::string bytes = annottest::Store(stroke);
    // After the version, bounds, colour and width: a WORD count of 2 and four 32-bit coordinates.
    const std::string tail = bytes.substr(2 + 16 + 4 + 4);
    ASSERT_EQ(tail.size(), 2u + 16u);
    EXPECT_EQ(tail.substr(0, 2), std::string("\x02\x00", 2));
    EXPECT_EQ(tail.substr(10, 4), std::string("\xFB\xFF\xFF\xFF", 4));
    CUAOStroke loaded;
    annottest::Load(loaded, bytes);
    ASSERT_EQ(loaded.m_arrPoints.GetSize(), 2);
    EXPECT_EQ(loaded.m_arrPoints[1], CPoint(-5, 40));
    EXPECT_EQ(loaded.m_rcPos, stroke.m_rcPos);
    EXPECT_EQ(loaded.m_nAttr1, 3);
    // A count larger than what follows is refused before room is made for it.
    std::string forged = bytes.substr(0, 2 + 16 + 4 + 4) + std::string("\xFF\xFF\xFF\xFF\xFF\x0F", 6);
    CUAOStroke target;
    EXPECT_TRUE(LoadFails(target, forged));
}

} // namespace
