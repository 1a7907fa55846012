// CFile over real files: open errors and their causes, reading and writing, seeking, length, status,
// removing and renaming; CMemFile growth and its fixed-buffer limit.
#include "platform/afx/file/memfile.h"
#include "platform/kernel/text/textcodec.h"
#include "tests/afx/afx_test_util.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// gtest builds a new fixture for each test, so each one gets its own m_dir and files cannot carry
// over between tests.
class FileTest : public ::testing::Test {
protected:
    afxtest::TempDir m_dir;
};

// The name is relative to the test's folder, and cause is the expected m_cause of the error.
struct OpenErrorCase {
    const char* label;
    const wchar_t* name;
    UINT flags;
    int cause;
};

TEST_F(FileTest, OpenErrorsMapToTheFrameworkCauses) {
    // The cases depend on these two entries: an ordinary file called plain and a folder called
    // folder.
    afxtest::WriteAll(m_dir.Path(L"plain"), {1, 2, 3});
    ASSERT_EQ(mkdir((m_dir.Native() + "/folder").c_str(), 0700), 0);
    // A missing last component is fileNotFound, while a path that cannot be followed to its last
    // component is badPath, whether a folder is missing or a plain file stands in its place.
    const OpenErrorCase cases[] = {
        {"missing file", L"missing.bin", CFile::modeRead, CFileException::fileNotFound},
        {"missing folder", L"nofolder/x.bin", CFile::modeRead, CFileException::badPath},
        {"create in missing folder", L"nofolder/x.bin", CFile::modeCreate | CFile::modeWrite,
         CFileException::badPath},
        {"folder as file", L"folder", CFile::modeRead, CFileException::accessDenied},
        {"file as folder", L"plain/x.bin", CFile::modeRead, CFileException::badPath},
    };
    for (const OpenErrorCase& c : cases) {
        CFile file;
        CFileException error;
        // Open reports failure through its return value and fills the caller's exception object,
        // so nothing is thrown and nothing needs deleting.
        EXPECT_FALSE(file.Open(m_dir.Path(c.name), c.flags, &error)) << c.label;
        EXPECT_EQ(error.m_cause, c.cause) << c.label << " (os error " << error.m_lOsError << ")";
        EXPECT_TRUE(error.m_strFileName == m_dir.Path(c.name)) << c.label;
        // A failed open must leave the object without a handle, in the same state as after Close.
        EXPECT_EQ(file.m_hFile, CFile::hFileNull) << c.label;
    }
}

TEST_F(FileTest, TheOpeningConstructorThrowsAHeapExceptionThatDeleteFrees) {
    int cause = -1;
    try {
        CFile file(m_dir.Path(L"missing"), CFile::modeRead | CFile::shareDenyNone);
    } catch (CException* e) {
        ASSERT_TRUE(e->IsKindOf(RUNTIME_CLASS(CFileException)));
        cause = static_cast<CFileException*>(e)->m_cause;
        wchar_t message[64];
        // The size passed is that of the whole array, terminator included, so the text may have at
        // most 63 characters.
        EXPECT_TRUE(e->GetErrorMessage(message, 64));
        EXPECT_LT(wcslen(message), 64u);
        e->Delete(); // LeakSanitizer checks that nothing stays behind
    }
    EXPECT_EQ(cause, CFileException::fileNotFound);
}

TEST_F(FileTest, CreateTruncatesUnlessNoTruncateIsGiven) {
    CString path = m_dir.Path(L"data.bin");
    afxtest::WriteAll(path, {9, 9, 9, 9});
    {
        // The braces close the file before its bytes are read back through another handle.
        CFile file(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
        EXPECT_EQ(file.GetLength(), 4u);
        // Opening leaves the position at 0 even for a kept file; without this seek the new byte
        // would overwrite the first 9.
        file.SeekToEnd();
        file.Write("\x01", 1);
    }
    EXPECT_EQ(afxtest::ReadAll(path), (afxtest::Bytes{9, 9, 9, 9, 1}));
    {
        CFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        EXPECT_EQ(file.GetLength(), 0u);
    }
    EXPECT_TRUE(afxtest::ReadAll(path).empty());
}

TEST_F(FileTest, ReadWriteSeekAndLength) {
    CString path = m_dir.Path(L"rw.bin");
    CFile file(path, CFile::modeCreate | CFile::modeReadWrite);
    file.Write("abcdefgh", 8);
    EXPECT_EQ(file.GetPosition(), 8u);
    // The offset counts from position 8, so the result is 5 and three bytes remain to be read.
    EXPECT_EQ(file.Seek(-3, CFile::current), 5u);
    // The zeros matter: the read fills three bytes without a terminator, and the string comparison
    // below needs one.
    char buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, 8), 3u); // a short read at the end is no error
    EXPECT_STREQ(buffer, "fgh");
    EXPECT_EQ(file.Read(buffer, 8), 0u);
    file.SeekToBegin();
    EXPECT_EQ(file.Read(buffer, 2), 2u);
    // The position was 2 after the last read; setting the length also moves it to the new end, 3.
    file.SetLength(3);
    EXPECT_EQ(file.GetLength(), 3u);
    EXPECT_EQ(file.GetPosition(), 3u);
    file.SetLength(6); // extending fills with zeros
    // The file is still open while it is read by path, so pending data is pushed out first.
    file.Flush();
    EXPECT_EQ(afxtest::ReadAll(path), (afxtest::Bytes{'a', 'b', 'c', 0, 0, 0}));
    EXPECT_TRUE(file.GetFileName() == L"rw.bin");
    EXPECT_TRUE(file.GetFileTitle() == L"rw");
    EXPECT_TRUE(file.GetFilePath() == path);
    file.Close();
    EXPECT_EQ(file.m_hFile, CFile::hFileNull);
}

TEST_F(FileTest, SeekBeforeTheStartRaisesBadSeek) {
    CFile file(m_dir.Path(L"s.bin"), CFile::modeCreate | CFile::modeReadWrite);
    int cause = -1;
    // A target before the beginning is refused with an exception, not clamped to 0.
    try {
        file.Seek(-1, CFile::begin);
    } catch (CFileException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(cause, CFileException::badSeek);
}

TEST_F(FileTest, StatusReportsSizeTimeAttributesAndFullName) {
    CString path = m_dir.Path(L"status.bin");
    afxtest::WriteAll(path, afxtest::Bytes(1234, 7));
    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(path, status));
    EXPECT_EQ(status.m_size, 1234u);
    EXPECT_TRUE(CString(status.m_szFullName) == path);
    EXPECT_EQ(status.m_attribute & CFile::directory, 0);
    // The difference may have either sign, so its absolute value is compared, with five minutes of
    // slack between the file's time and the system clock.
    CTimeSpan age = CTime::GetCurrentTime() - status.m_mtime;
    EXPECT_LT(std::llabs(age.GetTotalSeconds()), 300);

    CFile file(path, CFile::modeRead);
    CFileStatus open;
    // This overload asks the open file rather than a path, and both must agree on size and time.
    ASSERT_TRUE(file.GetStatus(open));
    EXPECT_EQ(open.m_size, 1234u);
    EXPECT_EQ(open.m_mtime, status.m_mtime);

    // Mode 0400 removes the write permission, which has to show up as the readOnly attribute.
    ASSERT_EQ(chmod(kernel::ToUtf8(path.Str()).c_str(), 0400), 0);
    ASSERT_TRUE(CFile::GetStatus(path, status));
    EXPECT_NE(status.m_attribute & CFile::readOnly, 0);
    // A failed query also clears the status: the size was 1234 from the call before and must now
    // be 0, so stale values cannot pass for an answer.
    EXPECT_FALSE(CFile::GetStatus(m_dir.Path(L"none"), status));
    EXPECT_EQ(status.m_size, 0u);
    EXPECT_EQ(status.m_mtime.GetTime(), 0);
}

TEST_F(FileTest, RemoveAndRenameThrowWhenTheyFail) {
    CString from = m_dir.Path(L"a.txt");
    CString to = m_dir.Path(L"b.txt");
    afxtest::WriteAll(from, {1});
    // The checks on the new name show that the file moved; deleting it then sets up the failing
    // second Remove.
    CFile::Rename(from, to);
    CFileStatus status;
    EXPECT_TRUE(CFile::GetStatus(to, status));
    CFile::Remove(to);
    EXPECT_FALSE(CFile::GetStatus(to, status));
    int cause = -1;
    try {
        CFile::Remove(to);
    } catch (CFileException* e) {
        cause = e->m_cause;
        // The exception names the file concerned, so a handler can report it without knowing the
        // call.
        EXPECT_TRUE(e->m_strFileName == to);
        e->Delete();
    }
    EXPECT_EQ(cause, CFileException::fileNotFound);
}

TEST(MemFile, GrowsByStepsAndAFixedBufferRefusesToGrow) {
    // The argument is the growth step, so forty single-byte writes must outgrow the memory at 16
    // and again at 32 bytes without losing the length.
    CMemFile grow(16);
    for (int i = 0; i < 40; ++i)
        grow.Write("x", 1);
    EXPECT_EQ(grow.GetLength(), 40u);
    // Seeking past the end is allowed; the write then extends the file from 40 to 51 bytes, and
    // offset 45 lies in the gap.
    grow.Seek(50, CFile::begin);
    grow.Write("y", 1); // the gap reads as zeros
    // A nonzero start value proves that the zero comes from the read.
    char gap = 1;
    grow.Seek(45, CFile::begin);
    grow.Read(&gap, 1);
    EXPECT_EQ(gap, 0);

    BYTE fixed[4] = {1, 2, 3, 4};
    // The file works directly on the caller's array, whose four bytes count as content from the
    // start; without a growth step it cannot be enlarged.
    CMemFile file(fixed, 4);
    EXPECT_EQ(file.GetLength(), 4u);
    file.Write("\x09\x08", 2);
    EXPECT_EQ(fixed[0], 9);
    bool refused = false;
    try {
        // The position is 2 after the first write, so three more bytes would need five in a buffer
        // of four.
        file.Write("abc", 3);
    } catch (CMemoryException* e) {
        refused = true;
        e->Delete();
    }
    EXPECT_TRUE(refused);
}

} // namespace
