// A FIFO, socket or device where a file is expected is refused at once by every way of opening one, so
// no reader of the user's files can hang on it.
#include "platform/kernel/files/crtfile.h"
#include "platform/kernel/files/fileapi.h"
#include "platform/kernel/profile/profile.h"
#include "scratch.h"
#include "tests/support/fifo_feeder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Supplies a scratch folder and, on request, one bound socket whose descriptor lives as long as
// the fixture.
class SpecialFilesTest : public testing::Test {
protected:
    ScratchFolder scratch;

    // A listening-free socket bound at the name; the descriptor stays open for the test.
    std::string BindSocket(const std::string& name) {
        m_socket = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::string path = scratch.Native(name);
        // copy adds no terminator; the zeroed address and the limit of one less than the array
        // size guarantee one.
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        EXPECT_EQ(bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path;
        return path;
    }
    // This body runs before the members are destroyed, so the socket is closed before scratch goes
    // away.
    ~SpecialFilesTest() override {
        if (m_socket >= 0)
            close(m_socket);
    }

private:
    // -1 means that BindSocket was not called, and the destructor then has nothing to close.
    int m_socket = -1;
};

TEST_F(SpecialFilesTest, EveryOpenRefusesWhatIsNotARegularFile) {
    // The fed text is a valid profile with section "s" and key "k", so a profile read that
    // consumed the pipe would return "from the fifo" instead of the default checked below.
    FifoFeeder fifo(scratch.Native("fifo"), "[s]\nk=from the fifo\n");
    std::string socketPath = BindSocket("socket");
    for (const std::string& path : {scratch.Native("fifo"), socketPath, std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        std::wstring wide = kernel::FromUtf8(path);
        for (DWORD access : {GENERIC_READ, GENERIC_WRITE, GENERIC_READ | GENERIC_WRITE}) {
            // Every round expects the same error code, so clearing it first stops a value left by
            // the previous round from passing.
            SetLastError(0);
            HANDLE h = CreateFileW(wide.c_str(), access, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            EXPECT_EQ(h, INVALID_HANDLE_VALUE) << "access " << std::hex << access;
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_FILE_TYPE))
                << "access " << std::hex << access;
            if (h != INVALID_HANDLE_VALUE)
                CloseHandle(h);
        }
        for (const wchar_t* mode : {L"rb", L"rt", L"r+b", L"ab"}) {
            FILE* file = _wfopen(wide.c_str(), mode);
            EXPECT_EQ(file, nullptr) << "mode " << kernel::ToUtf8(mode);
            if (file)
                fclose(file);
        }
        std::wstring copy = scratch.Wide("copy");
        // FALSE allows overwriting, so an existing target can't be the cause of the failure. The
        // target must not appear either, which means the source is refused before "copy" is
        // created.
        EXPECT_FALSE(CopyFileW(wide.c_str(), copy.c_str(), FALSE));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_FILE_TYPE));
        EXPECT_FALSE(scratch.Exists("copy"));
        wchar_t value[64] = {};
        // This call has no separate failure result here; getting the default back is the sign that
        // the path was not read.
        GetPrivateProfileStringW(L"s", L"k", L"default", value, 64, wide.c_str());
        EXPECT_STREQ(value, L"default");
    }
}

TEST_F(SpecialFilesTest, RuntimeModesOnRegularFiles) {
    std::wstring path = scratch.Wide("file");
    // A null "after" means that no file may exist afterwards, as when "r" fails on a missing one.
    // "r+b" writes over the start without cutting: "N" over "old" leaves "Nld". Rows that don't
    // open but have a "before" check that the old contents stay untouched.
    struct Case {
        const wchar_t* mode;
        const char* before; // nullptr: no file
        const char* write;
        bool opens;
        const char* after;
    } cases[] = {
        {L"w", "old", "new", true, "new"},   {L"wb", nullptr, "new", true, "new"},
        {L"a", "old", "+", true, "old+"},    {L"ab", nullptr, "+", true, "+"},
        {L"r+b", "old", "N", true, "Nld"},   {L"r", nullptr, "", false, nullptr},
        {L"wx", "old", "new", false, "old"}, {L"wxb", nullptr, "new", true, "new"},
        {L"q", "old", "", false, "old"},     {L"w,ccs=UTF-8", "old", "x", true, "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kernel::ToUtf8(c.mode));
        // Removing the file first makes each row independent of what the previous mode left
        // behind.
        unlink(scratch.Native("file").c_str());
        if (c.before)
            scratch.Write("file", c.before);
        FILE* file = _wfopen(path.c_str(), c.mode);
        ASSERT_EQ(file != nullptr, c.opens);
        if (file) {
            fputs(c.write, file);
            // Closing flushes the buffered text, so it must come before the contents are read
            // back.
            fclose(file);
        }
        EXPECT_EQ(scratch.Exists("file"), c.after != nullptr);
        if (c.after) {
            EXPECT_EQ(scratch.Read("file"), c.after);
        }
    }
}

} // namespace
