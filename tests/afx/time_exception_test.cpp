// CTime in a fixed time zone, and the exception family's causes, messages and deletion.
#include "platform/afx/core/ctime.h"
#include "platform/afx/core/exceptions.h"

#include "platform/kernel/text/textcodec.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cwchar>

#include <cstdlib>
#include <ctime>

namespace {

// The time zone belongs to the whole process, so the fixture saves TZ, sets UTC for the test and
// puts the old state back. With UTC the local fields and the expected seconds agree on every
// machine.
class UtcTime : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // The value is copied before setenv runs, since the pointer from getenv may not survive a
        // change of the environment.
        m_saved = tz ? tz : "";
        // An unset TZ and an empty one are different states; m_saved is empty in both, so this
        // flag tells TearDown which of them to restore.
        m_hadTz = tz != nullptr;
        setenv("TZ", "UTC", 1);
        // The C library takes up a changed TZ reliably only after tzset, which is why TearDown
        // calls it too.
        tzset();
    }
    void TearDown() override {
        if (m_hadTz)
            setenv("TZ", m_saved.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    std::string m_saved;
    bool m_hadTz = false;
};

TEST_F(UtcTime, FieldsComeFromTheLocalTime) {
    CTime t(2013, 7, 31, 14, 5, 9);
    // 15917 days of 86400 seconds plus 14:05:09, which is 50709 seconds, make 1375279509.
    EXPECT_EQ(t.GetTime(), 1375279509);
    EXPECT_EQ(t.GetYear(), 2013);
    EXPECT_EQ(t.GetMonth(), 7);
    EXPECT_EQ(t.GetDay(), 31);
    EXPECT_EQ(t.GetHour(), 14);
    EXPECT_EQ(t.GetMinute(), 5);
    EXPECT_EQ(t.GetSecond(), 9);
    EXPECT_EQ(t.GetDayOfWeek(), 4); // a Wednesday; Sunday is 1
    SYSTEMTIME st;
    ASSERT_TRUE(t.GetAsSystemTime(st));
    EXPECT_EQ(st.wYear, 2013);
    // The trip through SYSTEMTIME loses nothing, because the time holds whole seconds.
    EXPECT_EQ(CTime(st).GetTime(), t.GetTime());
}

TEST_F(UtcTime, FormatCodes) {
    CTime t(2013, 3, 7, 9, 4, 2);
    struct Case {
        const wchar_t* format;
        const wchar_t* expected;
    };
    // The # flag drops the leading zero, so %#d gives 7 where %d gives 07. %j is the day of the
    // year in three digits: 31 + 28 + 7 = 66, printed as 066. A lone % at the end is kept as it
    // stands.
    const Case cases[] = {
        {L"%d-%m-%Y %H:%M:%S", L"07-03-2013 09:04:02"},
        {L"%#d/%#m/%y", L"7/3/13"},
        {L"%A %B %j", L"Thursday March 066"},
        {L"100%% %q", L"100% %q"}, // unknown codes are copied
        {L"trailing %", L"trailing %"},
        {L"", L""},
    };
    // The result is converted to UTF-8 for the failure message, which goes to a narrow stream.
    for (const Case& c : cases)
        EXPECT_TRUE(t.Format(c.format) == c.expected) << kernel::ToUtf8(t.Format(c.format).Str());
}

TEST_F(UtcTime, DifferencesAndSpans) {
    CTime a(2013, 7, 31, 0, 0, 0);
    CTime b = a + CTimeSpan(1, 2, 3, 4);
    CTimeSpan span = b - a;
    // The four getters split the span into parts, so GetHours gives the 2 left over after whole
    // days and not 26. Only GetTotalSeconds covers everything: 86400 + 7200 + 180 + 4 = 93784.
    EXPECT_EQ(span.GetDays(), 1);
    EXPECT_EQ(span.GetHours(), 2);
    EXPECT_EQ(span.GetMinutes(), 3);
    EXPECT_EQ(span.GetSeconds(), 4);
    EXPECT_EQ(span.GetTotalSeconds(), 93784);
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(b - span == a);
    EXPECT_TRUE(CTime(-1) == -1); // the "no time" value compares with a plain number
}

struct OsErrorCase {
    LONG error;
    int cause;
};

TEST(FileExceptionCauses, OsErrorsAndErrnoMapToCauses) {
    // The mapping is many to one: a path not found and an overlong file name both become badPath.
    // Codes without a cause of their own, -1 among them, fall back to genericException.
    const OsErrorCase cases[] = {
        {ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
        {ERROR_PATH_NOT_FOUND, CFileException::badPath},
        {ERROR_ACCESS_DENIED, CFileException::accessDenied},
        {ERROR_TOO_MANY_OPEN_FILES, CFileException::tooManyOpenFiles},
        {ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
        {ERROR_DISK_FULL, CFileException::diskFull},
        {ERROR_HANDLE_EOF, CFileException::endOfFile},
        {ERROR_NEGATIVE_SEEK, CFileException::badSeek},
        {ERROR_DIR_NOT_EMPTY, CFileException::removeCurrentDir},
        {ERROR_FILENAME_EXCED_RANGE, CFileException::badPath},
        {ERROR_INVALID_PARAMETER, CFileException::genericException},
        {-1, CFileException::genericException},
    };
    for (const OsErrorCase& c : cases)
        EXPECT_EQ(CFileException::OsErrorToException(c.error), c.cause) << "error " << c.error;
    EXPECT_EQ(CFileException::ErrnoToException(ENOENT), CFileException::fileNotFound);
    EXPECT_EQ(CFileException::ErrnoToException(EACCES), CFileException::accessDenied);
    EXPECT_EQ(CFileException::ErrnoToException(ENOSPC), CFileException::diskFull);
    // The errno mapping has the same fallback for values it does not single out.
    EXPECT_EQ(CFileException::ErrnoToException(EXDEV), CFileException::genericException);
}

TEST(FileExceptionCauses, ThrowOsErrorThrowsOnlyForAnError) {
    // Zero means no error, so a caller can pass on a status without testing it first.
    EXPECT_NO_THROW(CFileException::ThrowOsError(0, L"x"));
    try {
        CFileException::ThrowOsError(ERROR_ACCESS_DENIED, L"/data/stamp.___");
        // Without this line a call that returned normally would skip the handler and let the test
        // pass.
        FAIL() << "nothing thrown";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::accessDenied);
        // The exception keeps the system's own code beside the cause mapped from it.
        EXPECT_EQ(e->m_lOsError, ERROR_ACCESS_DENIED);
        EXPECT_TRUE(e->m_strFileName == L"/data/stamp.___");
        // The exception is thrown as a pointer, and whoever catches it has to release it through
        // Delete.
        e->Delete();
    }
    try {
        CFileException::ThrowErrno(ENOENT);
    } catch (CException* e) {
        // The handler catches by the base class, so the cast is needed to reach m_cause.
        EXPECT_EQ(static_cast<CFileException*>(e)->m_cause, CFileException::fileNotFound);
        e->Delete();
    }
}

TEST(Exceptions, MessagesAreBoundedByTheCallersBuffer) {
    // This exception is a local object that was not thrown, so it goes with the scope and needs no
    // Delete.
    CFileException e(CFileException::fileNotFound, ERROR_FILE_NOT_FOUND, L"/very/long/path/to/stamp.___");
    wchar_t full[256];
    ASSERT_TRUE(e.GetErrorMessage(full, 256));
    EXPECT_NE(std::wcsstr(full, L"/very/long/path/to/stamp.___"), nullptr);
    wchar_t small[8];
    // With room for 8 characters the message is cut to 7 plus the terminator, and the call still
    // succeeds. What remains is the start of the full text.
    ASSERT_TRUE(e.GetErrorMessage(small, 8));
    EXPECT_EQ(std::wcslen(small), 7u);
    EXPECT_EQ(std::wmemcmp(small, full, 7), 0);
    CArchiveException a(CArchiveException::endOfFile);
    ASSERT_TRUE(a.GetErrorMessage(full, 256));
    EXPECT_NE(std::wcsstr(full, L"end of file"), nullptr);
    CUserException user(FALSE);
    EXPECT_FALSE(user.GetErrorMessage(full, 256));
    // On failure the buffer is emptied, so the text left in it by the archive exception does not
    // linger.
    EXPECT_EQ(full[0], L'\0');
}

TEST(Exceptions, MacrosCatchByClassAndTheMemoryExceptionIsStatic) {
    int caught = 0;
    // The value of caught records which handler ran: 1 for the wrong class, 2 for the right class
    // and cause, 3 for the right class with another cause.
    TRY {
        AfxThrowArchiveException(CArchiveException::badSchema);
    }
    CATCH(CFileException, e) {
        e->Delete();
        caught = 1;
    }
    AND_CATCH(CArchiveException, e) {
        caught = e->m_cause == CArchiveException::badSchema ? 2 : 3;
        e->Delete();
    }
    END_CATCH
    EXPECT_EQ(caught, 2);

    CException* first = nullptr;
    CException* second = nullptr;
    try {
        AfxThrowMemoryException();
    } catch (CException* e) {
        first = e;
        e->Delete(); // does nothing for the preallocated object
    }
    try {
        AfxThrowMemoryException();
    } catch (CMemoryException* e) {
        second = e;
        e->Delete();
    }
    // Both throws hand out the same object, so the pointers can be compared and used even after
    // Delete was called on each.
    EXPECT_EQ(first, second);
    EXPECT_TRUE(second->IsKindOf(RUNTIME_CLASS(CMemoryException)));
}

} // namespace
