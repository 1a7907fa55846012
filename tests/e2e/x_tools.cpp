/*
 * Works an X server through external programs: xdotool for input and window searches, xwd for
 * pixels and xclip for the clipboard. Each tool runs as its own process with DISPLAY set to the
 * chosen server, and its files go into the scratch directory. A capture travels from xwd into a
 * file, is read back whole and is decoded by ParseXwd() into a surface of 0x00RRGGBB pixels.
 * Xclip() alone runs its tool in the background, so that the calling process can answer selection
 * requests meanwhile.
 */
#include "tests/e2e/x_tools.h"

#include "tests/common/scratch.h"
#include "tests/e2e/read_whole.h"
#include "tests/e2e/subprocess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sys/wait.h>
#include <thread>

namespace {

constexpr int kToolTimeoutMs = 10000;
constexpr int kXclipMs = 15000;
constexpr int kPointerSettleMs = 100;
constexpr size_t kXwdHeaderFields = 25;

// The caller makes sure that four bytes exist from `at`. The casts to uint8_t keep bytes of 0x80
// and above from being sign-extended into the higher bits. Example: 00 00 00 64 (hex) gives 100.
uint32_t BigEndian(const std::string& bytes, size_t at) {
    return uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16 |
           uint32_t(uint8_t(bytes[at + 2])) << 8 | uint32_t(uint8_t(bytes[at + 3]));
}

// The bit position of a channel mask's lowest bit.
int Shift(uint32_t mask) {
    int shift = 0;
    // A mask of 0xff00 takes eight steps and gives 8. Testing `mask` first ends the loop for 0,
    // which has no set bit to find.
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

} // namespace

XTools::XTools(std::string display, std::string scratch)
    : m_display(std::move(display)), m_scratch(std::move(scratch)) {}

bool XTools::Xdo(const std::vector<std::string>& args, std::string* out) const {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    ProcessResult r = RunProcess(argv, ProcessEnv{{{"DISPLAY", m_display}}, {}}, kToolTimeoutMs, m_scratch);
    // The output is handed over before success is judged, so *out is filled on failure too.
    if (out)
        *out = r.out;
    return r.started && !r.timedOut && r.exitCode == 0;
}

unsigned long XTools::FindWindow(const std::string& title, int timeoutMs) const {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The clock is tested before the search, so a timeout of 0 returns 0 without looking.
    while (std::chrono::steady_clock::now() < deadline) {
        std::string out;
        // Several matches come one id to a line; stoul stops at the first line's end, so the first
        // match wins. The title is part of a regular expression, anchored to match the whole name.
        if (Xdo({"search", "--onlyvisible", "--name", "^" + title + "$"}, &out) && !out.empty())
            return std::stoul(out);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
}

bool XTools::Capture(unsigned long window, gdi::Surface* pixels, std::string* error) const {
    const std::string file = m_scratch + "/capture.xwd";
    std::vector<std::string> argv{"xwd", "-silent", "-out", file};
    // FindWindow() also returns 0 for "not found", so its result must be checked before it comes
    // here, or the whole screen is captured instead.
    if (window)
        argv.insert(argv.end(), {"-id", std::to_string(window)});
    else
        argv.push_back("-root");
    ProcessResult r = RunProcess(argv, ProcessEnv{{{"DISPLAY", m_display}}, {}}, kToolTimeoutMs, m_scratch);
    if (!r.started || r.timedOut || r.exitCode != 0) {
        *error = "xwd failed: " + r.err;
        return false;
    }
    return ParseXwd(ReadWhole(file), pixels, error);
}

// The pointer arrives first and the click follows a moment later, as a hand does: a button pressed
// in the same instant as the pointer enters a window can reach the client before the enter does.
void XTools::Click(int x, int y) const {
    Xdo({"mousemove", std::to_string(x), std::to_string(y)});
    std::this_thread::sleep_for(std::chrono::milliseconds(kPointerSettleMs));
    Xdo({"click", "1"});
}

void XTools::Key(const std::string& keys) const {
    Xdo({"key", keys});
}

std::unique_ptr<VirtualDisplay> PrivateDisplay() {
    // This object lives until the display has been constructed, so DISPLAY is absent while the
    // server is being started.
    lcctest::ScopedEnvironment noDesktop;
    noDesktop.clear("DISPLAY");
    return std::make_unique<VirtualDisplay>(VirtualDisplay::Choice::AlwaysPrivate);
}

std::string Xclip(const std::string& display, const std::string& scratch,
                  const std::vector<std::string>& args, const std::function<void()>& serve) {
    std::vector<std::string> argv = {"xclip", "-selection", "clipboard"};
    argv.insert(argv.end(), args.begin(), args.end());
    const std::string out = scratch + "/xclip-out", err = scratch + "/xclip-err";
    // Started without waiting: if this process owns the selection, xclip can finish only after
    // `serve` has answered it, and a blocking run would keep both waiting.
    const int pid = StartProcess(argv, ProcessEnv{{{"DISPLAY", display}}, {}}, out, err);
    EXPECT_GT(pid, 0);
    int status = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kXclipMs);
    // `serve` runs on this thread about every 2 ms and must return promptly, since neither xclip's
    // exit nor the deadline is noticed while it runs.
    while (waitpid(pid, &status, WNOHANG) != pid) {
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "xclip did not finish";
            StopProcess(pid, 100);
            return "";
        }
        if (serve)
            serve();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A failed expectation does not stop the function, so the output is still returned after a bad
    // exit.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "xclip is missing (tools/deps installs it) or failed: " << ReadWhole(err);
    return ReadWhole(out);
}

// The header is 25 big-endian 32-bit fields; the window name and the colour map follow it.
bool ParseXwd(const std::string& bytes, gdi::Surface* pixels, std::string* error) {
    // The fields read below reach up to index 19, so the 100 bytes of the header must be there
    // first.
    if (bytes.size() < kXwdHeaderFields * 4) {
        *error = "xwd file shorter than its header";
        return false;
    }
    auto field = [&](int i) { return BigEndian(bytes, size_t(i) * 4); };
    const uint32_t headerSize = field(0), format = field(2), width = field(4), height = field(5);
    const uint32_t byteOrder = field(7), bitsPerPixel = field(11), bytesPerLine = field(12);
    const uint32_t red = field(14), green = field(15), blue = field(16), colours = field(19);
    // The pixels begin after the header, whose stated size includes the window name, and after 12
    // bytes for each colour map entry. A size of 104 with 256 colours puts them at 104 + 3072 =
    // 3176.
    const size_t start = size_t(headerSize) + size_t(colours) * 12;
    // This comes before Resize(), so a refused dump leaves the caller's surface as it was. The
    // sums are done in size_t so that large header values do not wrap at 32 bits.
    if (format != 2 || (bitsPerPixel != 32 && bitsPerPixel != 24) || width > 16384 || height > 16384 ||
        start + size_t(bytesPerLine) * height > bytes.size()) {
        *error = "unexpected xwd layout (format " + std::to_string(format) + ", " +
                 std::to_string(bitsPerPixel) + " bits)";
        return false;
    }
    pixels->Resize(int(width), int(height));
    const size_t step = bitsPerPixel / 8;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            // Rows are found by bytesPerLine because lines may be padded: five 24-bit pixels take
            // 15 bytes but may fill a line of 16.
            const size_t at = start + size_t(y) * bytesPerLine + size_t(x) * step;
            uint32_t v = 0;
            for (size_t b = 0; b < step; ++b) {
                const uint32_t byte = uint8_t(bytes[at + b]);
                // Order 0 puts the lowest byte first: 30 20 10 00 (hex) becomes 0x00102030.
                // Otherwise the highest comes first, and 00 10 20 30 gives the same value.
                v |= byteOrder == 0 ? byte << (8 * b) : byte << (8 * (step - 1 - b));
            }
            // The masks say where the server keeps each channel. With a red mask of 0xff0000 the
            // shift is 16, so 0x102030 yields 0x10. Rebuilding the pixel from the three parts
            // gives one layout whatever the server's order, with any unused byte dropped.
            const uint32_t r = (v & red) >> Shift(red), g = (v & green) >> Shift(green),
                           bl = (v & blue) >> Shift(blue);
            pixels->Row(int(y))[x] = r << 16 | g << 8 | bl;
        }
    return true;
}
