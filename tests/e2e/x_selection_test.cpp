// The CLIPBOARD selection of the presenter against another X program that uses it (xclip): what
// the host offers another program reads, in each type and in one piece however large; what another
// program offers the host reads, increments (INCR) included; and another program taking the
// clipboard ends the host's offer.
#include "platform/present/x_selection.h"
#include "tests/common/scratch.h"
#include "tests/e2e/subprocess.h"
#include "tests/e2e/virtual_display.h"
#include "tests/e2e/x_tools.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <random>
#include <sys/wait.h>
#include <thread>

namespace {

std::string Noise(size_t size) {
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = char(random());
    return bytes;
}

class XClipboard : public testing::Test {
protected:
    void SetUp() override {
        m_display = PrivateDisplay();
        ASSERT_FALSE(m_display->Name().empty()) << m_display->Problem();
        m_selection = std::make_unique<present::XSelection>(m_display->Name().c_str());
        ASSERT_TRUE(m_selection->Connected());
    }
    void TearDown() override {
        m_selection.reset();
        m_display.reset(); // ends any xclip still serving
    }
    // Runs `xclip -selection clipboard args...` while the selection answers, as the host's input
    // loop does; xclip's standard output.
    std::string Xclip(const std::vector<std::string>& args) {
        return ::Xclip(m_display->Name(), m_scratch.path().string(), args, [this] { m_selection->Serve(); });
    }
    // Another program takes the clipboard with `bytes` of `type` (xclip keeps serving it).
    void OfferFromXclip(const std::string& type, const std::string& bytes) {
        lcctest::WriteFile(m_scratch / "offered", bytes);
        Xclip({"-t", type, "-i", m_scratch / "offered"});
    }

    lcctest::TempFolder m_scratch{"x-clipboard"};
    std::unique_ptr<VirtualDisplay> m_display;
    std::unique_ptr<present::XSelection> m_selection;
};

TEST_F(XClipboard, AnotherProgramReadsEachTypeOfferedWhole) {
    const std::string png = "\x89PNG\r\n\x1a\n" + Noise(300), uris = "file:///tmp/a%20b.png\r\n";
    // Larger than the server's plain request limit (256 KiB): it needs the big-requests extension.
    const std::string large = Noise(3 << 20);
    ASSERT_TRUE(m_selection->Offer({{"image/png", png}, {"text/uri-list", uris}, {"image/x-large", large}}));
    EXPECT_TRUE(m_selection->Owned());
    const std::string targets = Xclip({"-o", "-t", "TARGETS"});
    for (const char* type : {"TARGETS\n", "image/png\n", "text/uri-list\n", "image/x-large\n"})
        EXPECT_NE(targets.find(type), std::string::npos) << type << " in\n" << targets;
    EXPECT_EQ(Xclip({"-o", "-t", "image/png"}), png);
    EXPECT_EQ(Xclip({"-o", "-t", "text/uri-list"}), uris);
    EXPECT_TRUE(Xclip({"-o", "-t", "image/x-large"}) == large) << "the large offer did not arrive whole";
    // Asked for a type it does not hold, the host says so, and xclip fails.
    const int pid =
        StartProcess({"xclip", "-selection", "clipboard", "-o", "-t", "image/jpeg"},
                     ProcessEnv{{{"DISPLAY", m_display->Name()}}, {}}, m_scratch / "o", m_scratch / "e");
    int status = 0;
    for (int i = 0; i < 5000 && waitpid(pid, &status, WNOHANG) != pid; ++i) {
        m_selection->Serve();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0);
    EXPECT_TRUE(m_selection->Owned()) << "answering took the offer away";
}

TEST_F(XClipboard, TheHostReadsWhatAnotherProgramOffersInOnePieceOrInIncrements) {
    struct Case {
        const char* type;
        size_t size;
    } cases[] = {{"image/jpeg", 5000}, {"image/png", 6 << 20}}; // xclip sends the second in increments
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const std::string bytes = Noise(c.size);
        OfferFromXclip(c.type, bytes);
        // xclip's background half takes the clipboard a moment after it returns.
        std::vector<std::string> types;
        for (int i = 0; i < 100; ++i) {
            types = m_selection->Types();
            if (std::find(types.begin(), types.end(), c.type) != types.end())
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_NE(std::find(types.begin(), types.end(), c.type), types.end())
            << testing::PrintToString(types);
        std::string fetched;
        ASSERT_TRUE(m_selection->Fetch(c.type, &fetched));
        EXPECT_TRUE(fetched == bytes) << fetched.size() << " bytes of " << bytes.size();
    }
}

TEST_F(XClipboard, AnotherProgramTakingTheClipboardEndsTheOffer) {
    ASSERT_TRUE(m_selection->Offer({{"image/png", "ours"}}));
    OfferFromXclip("text/plain", "theirs");
    for (int i = 0; i < 500 && m_selection->Owned(); ++i) {
        m_selection->Serve();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(m_selection->Owned());
    const std::vector<std::string> types = m_selection->Types();
    EXPECT_EQ(std::find(types.begin(), types.end(), "image/png"), types.end())
        << "the old offer is still there";
    std::string fetched;
    ASSERT_TRUE(m_selection->Fetch("text/plain", &fetched));
    EXPECT_EQ(fetched, "theirs");
}

} // namespace
