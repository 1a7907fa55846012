// Counts and strings as archives write them to disk and read them back, in every length form.
#include "platform/afx/file/archive.h"
#include "platform/kernel/text/textcodec.h"
#include "tests/afx/afx_test_util.h"

#include <gtest/gtest.h>

#include <functional>

using afxtest::Bytes;
using afxtest::Hex;

namespace {

// The two directions use different names in m_dir: storing creates archive.bin and loading writes
// input.bin. Bytes captured from one archive can therefore be cut or altered and then loaded
// without touching the file they came from.
class ArchiveFileTest : public ::testing::Test {
protected:
    // The callback gets a storing archive over a newly created file, and the returned path names
    // the finished file.
    CString Store(const std::function<void(CArchive&)>& write) {
        CString path = m_dir.Path(L"archive.bin");
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store, 4096);
        write(ar);
        // The archive must be closed before its file, because Close writes out what is still in
        // the archive's buffer and needs an open file for that. Closing the file first would lose
        // the buffered tail.
        ar.Close();
        file.Close();
        return path;
    }

    Bytes StoreBytes(const std::function<void(CArchive&)>& write) { return afxtest::ReadAll(Store(write)); }

    void Load(const Bytes& bytes, const std::function<void(CArchive&)>& read) {
        CString path = m_dir.Path(L"input.bin");
        afxtest::WriteAll(path, bytes);
        CFile file(path, CFile::modeRead);
        CArchive ar(&file, CArchive::load, 4096);
        read(ar);
        ar.Close();
    }

    // The cause of the archive exception that reading raises, or -1 when it raises none.
    int LoadFailure(const Bytes& bytes, const std::function<void(CArchive&)>& read) {
        try {
            // When the callback throws, the archive and file inside Load are destroyed during
            // unwinding, before the handler below runs, so the next call can write input.bin
            // again.
            Load(bytes, read);
        } catch (CArchiveException* e) {
            // The cause is copied out first, since Delete destroys the exception that holds it.
            int cause = e->m_cause;
            e->Delete();
            return cause;
        }
        return -1;
    }

    afxtest::TempDir m_dir;
};

// The header bytes followed by count copies of fill.
Bytes Padded(Bytes head, size_t count, unsigned char fill) {
    head.resize(head.size() + count, fill);
    return head;
}

struct CountCase {
    DWORD count;
    Bytes encoded;
};

TEST_F(ArchiveFileTest, CountsUseTheShortFormBelowFFFFAndTheLongFormFromIt) {
    // FFFF in the first WORD announces a DWORD, so FFFE is the largest count that fits the
    // two-byte form. FFFF itself has to be written as FF FF followed by FF FF 00 00, and 10000 as
    // FF FF followed by 00 00 01 00, low byte first.
    const CountCase cases[] = {
        {0, {0x00, 0x00}},
        {0x1234, {0x34, 0x12}},
        {0xFFFE, {0xFE, 0xFF}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {0x10000, {0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}},
        {0xFFFFFFFEu, {0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF}},
    };
    for (const CountCase& c : cases) {
        Bytes bytes = StoreBytes([&](CArchive& ar) { ar.WriteCount(c.count); });
        EXPECT_EQ(bytes, c.encoded) << "count " << c.count << ": got " << Hex(bytes);
        DWORD_PTR read = 0;
        Load(bytes, [&](CArchive& ar) { read = ar.ReadCount(); });
        EXPECT_EQ(read, c.count);
    }
}

struct WideCase {
    const char* label;
    std::wstring text;
    Bytes prefix;
    size_t size;
};

TEST_F(ArchiveFileTest, StringsAreWrittenInTheWideFormWithEachLengthForm) {
    // FF FE FF opens a wide string, then comes a length byte below FF, or FF and a WORD, or FF,
    // FFFF and a DWORD. The WORD form stops at FFFD because FF followed by the WORD FFFE is the
    // wide marker itself. Length FFFE thus takes 3 + 1 + 2 + 4 = 10 bytes before its text. The
    // length counts 16-bit units, each of which takes two bytes on disk.
    const WideCase cases[] = {
        {"empty", L"", {0xFF, 0xFE, 0xFF, 0x00}, 4},
        {"abc", L"abc", {0xFF, 0xFE, 0xFF, 0x03, 'a', 0, 'b', 0, 'c', 0}, 10},
        {"length FE", std::wstring(0xFE, L'x'), {0xFF, 0xFE, 0xFF, 0xFE, 'x', 0}, 4 + 2 * 0xFE},
        {"length FF", std::wstring(0xFF, L'x'), {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00, 'x', 0}, 6 + 2 * 0xFF},
        {"length FFFD",
         std::wstring(0xFFFD, L'y'),
         {0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF, 'y', 0},
         6 + 2 * 0xFFFD},
        {"length FFFE",
         std::wstring(0xFFFE, L'z'),
         {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00, 'z', 0},
         10 + 2 * 0xFFFE},
        {"length FFFF",
         std::wstring(0xFFFF, L'z'),
         {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00},
         10 + 2 * 0xFFFF},
        {"length 10001",
         std::wstring(0x10001, L'q'),
         {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x01, 0x00},
         10 + 2 * 0x10001},
        // A character outside the basic plane is a surrogate pair and counts as two.
        {"non-basic plane", L"a\U0001F600", {0xFF, 0xFE, 0xFF, 0x03, 'a', 0, 0x3D, 0xD8, 0x00, 0xDE}, 10},
        {"Latin-1 and euro", L"\u00e9\u20ac", {0xFF, 0xFE, 0xFF, 0x02, 0xE9, 0x00, 0xAC, 0x20}, 8},
    };
    for (const WideCase& c : cases) {
        Bytes bytes = StoreBytes([&](CArchive& ar) { ar << CString(c.text); });
        // The min keeps the slice inside the output when fewer bytes than the prefix were written;
        // the comparison then fails normally instead of reading past the end.
        Bytes head(bytes.begin(), bytes.begin() + std::min(bytes.size(), c.prefix.size()));
        EXPECT_EQ(head, c.prefix) << c.label << ": got " << Hex(bytes);
        EXPECT_EQ(bytes.size(), c.size) << c.label;
        CString back;
        Load(bytes, [&](CArchive& ar) { ar >> back; });
        // A plain truth check keeps a failure from printing strings of up to 65537 characters; the
        // label and length identify the case.
        EXPECT_TRUE(back.Str() == c.text) << c.label << ": read " << back.GetLength() << " characters";
    }
}

struct ReadCase {
    const char* label;
    Bytes bytes;
    std::wstring expected;
};

TEST_F(ArchiveFileTest, ReaderAcceptsOneByteStringsAndEveryLengthForm) {
    // Without the FF FE FF opening, text is one byte per character. FF FE 00 is then the escape
    // byte and the WORD 00FE, giving 254 characters, while FF FE FF cannot be a length because
    // that WORD is reserved for the wide marker.
    const ReadCase cases[] = {
        {"one-byte empty", {0x00}, L""},
        {"one-byte abc", {0x03, 'a', 'b', 'c'}, L"abc"},
        // Windows-1252: 0x80 is the euro sign, 0xE9 e-acute, 0x9F Y-diaeresis.
        {"one-byte 1252", {0x03, 0x80, 0xE9, 0x9F}, L"\u20ac\u00e9\u0178"},
        {"one-byte WORD length", Padded({0xFF, 0xFE, 0x00}, 254, 'k'), std::wstring(254, L'k')},
        {"one-byte DWORD length", {0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00, 'h', 'i'}, L"hi"},
        {"wide WORD length", {0xFF, 0xFE, 0xFF, 0xFF, 0x01, 0x00, 'w', 0x00}, L"w"},
        {"wide DWORD length",
         {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00, 0x3D, 0xD8, 0x00, 0xDE},
         L"\U0001F600"},
    };
    for (const ReadCase& c : cases) {
        CString text;
        Load(c.bytes, [&](CArchive& ar) { ar >> text; });
        EXPECT_TRUE(text.Str() == c.expected) << c.label << ": read \"" << kernel::ToUtf8(text.Str()) << "\"";
    }
}

TEST_F(ArchiveFileTest, TruncatedArchiveRaisesEndOfFileAtEveryCut) {
    // The sample mixes fixed-size values with the longer length forms: 12345 needs the six-byte
    // count and 300 characters need a WORD length. Cuts therefore also fall inside markers and
    // length fields, not just inside values.
    Bytes whole = StoreBytes([](CArchive& ar) {
        ar << CString(L"Stamp") << static_cast<DWORD>(7);
        ar.WriteCount(0x12345);
        ar << CString(std::wstring(300, L'n')) << 2.5 << static_cast<WORD>(9);
    });
    // The extractions must follow the order of the insertions above, as the stream carries no type
    // or name for its values.
    auto readAll = [](CArchive& ar) {
        CString a, b;
        DWORD d;
        double x;
        WORD w;
        ar >> a >> d;
        ar.ReadCount();
        ar >> b >> x >> w;
    };
    // The uncut archive has to load first; otherwise a mismatch in readAll could look like a
    // truncation error in the loop.
    ASSERT_EQ(LoadFailure(whole, readAll), -1);
    // The loop stops one byte short of the full size, so each part lacks something. The first
    // string takes 4 + 2 * 5 = 14 bytes, for example, so a cut at 16 leaves two of the DWORD's
    // four bytes.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        Bytes part(whole.begin(), whole.begin() + cut);
        EXPECT_EQ(LoadFailure(part, readAll), CArchiveException::endOfFile) << "cut at " << cut;
    }
}

TEST_F(ArchiveFileTest, WritingToALoadingArchiveAndReadingFromAStoringOneAreRefused) {
    // The cause describes the archive's state rather than the attempted operation: a loading
    // archive is readOnly, so inserting into it raises that cause.
    EXPECT_EQ(LoadFailure({0x00}, [](CArchive& ar) { ar << static_cast<BYTE>(1); }),
              CArchiveException::readOnly);
    int cause = -1;
    // LoadFailure builds a loading archive, so the storing direction needs its own handler here.
    try {
        StoreBytes([](CArchive& ar) {
            BYTE b;
            ar >> b;
        });
    } catch (CArchiveException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(cause, CArchiveException::writeOnly);
}

TEST_F(ArchiveFileTest, LoadingFlushGivesReadAheadBackToTheFile) {
    CString path = Store([](CArchive& ar) { ar << static_cast<DWORD>(1) << static_cast<DWORD>(2); });
    CFile file(path, CFile::modeRead);
    {
        // A 4096-byte buffer can take in the whole eight-byte file while serving the first
        // four-byte read. Close must then move the file back over the unused four bytes, so that
        // whoever shares the CFile continues at the second DWORD.
        CArchive ar(&file, CArchive::load, 4096);
        DWORD first;
        ar >> first;
        ar.Close();
    }
    EXPECT_EQ(file.GetPosition(), 4u);
}

} // namespace
