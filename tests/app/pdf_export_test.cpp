// File > Export as PDF, read back by the PDF tools a user has: the text stamps are text a reader
// finds, the page image keeps its own resolution, the sheet is A4 in points, and the page as a
// reader draws it is the page as Export as PNG writes it.
#include "app/base/commands.h"
#include "app/base/host_texts.h"
#include "platform/present/png_io.h"
#include "tests/app/host_fixture.h"
#include "tests/app/told_boxes.h"
#include "tests/comdlg/filedlg_driver.h"
#include "tests/e2e/subprocess.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

constexpr int kToolMs = 60000;
constexpr int kImageWide = 1200, kImageHigh = 900;

class PdfExport : public apptest::HostWindow {
protected:
    void SetUp() override {
        HostWindow::SetUp();
        // A photograph-sized image, larger than the sheet on the screen, of stripes a reader's
        // smoothing cannot hide: red and white bands 100 pixels wide and a blue lower half.
        auto image = std::make_unique<PViz>();
        ASSERT_TRUE(image->CreateImage(1, kImageWide, kImageHigh, 0, nullptr, 0, 0, 0xF, 0, 0));
        image->FillRect(nullptr, 0xFFFFFF);
        for (int x = 0; x < kImageWide; x += 200) {
            RECT band{x, 0, x + 100, kImageHigh / 2};
            image->FillRect(&band, 0xCC2020);
        }
        RECT lower{0, kImageHigh / 2, kImageWide, kImageHigh};
        image->FillRect(&lower, 0x2040B0);
        m_doc->SetImage(std::move(image));
        // The installed set's first image stamp, with its mask, and a text stamp with today's date.
        ASSERT_NE(PlaceStamp(0, OnSheet(1, 1)), nullptr);
        auto text = std::make_unique<CUAOTextStamp>(stampstest::TextStamp(L"Approved %d"));
        text->m_lf.lfHeight = -28;
        text->FormatText(1);
        m_text = std::wstring(static_cast<LPCWSTR>(text->m_strText));
        const POINT at = OnSheet(2, 8);
        m_doc->Place(std::move(text), CRect(at.x, at.y, at.x + 10, at.y + 10));
        m_doc->Select(host::CPageDocument::kNone);
        present::RunUntilIdle(); // painted once: the text stamp sizes itself to its text
    }
    void RunWithName(UINT command, const std::string& name) {
        present::ModalScripts scripts;
        scripts.Then([&](HWND dialog) { filedlgtest::TypeNameAndEnter(dialog, filedlgtest::Widen(name)); });
        SendMessageW(m_main, WM_COMMAND, command, 0);
        present::RunUntilIdle();
        EXPECT_EQ(scripts.Pending(), 0u) << "no file name dialog";
    }
    ProcessResult Tool(const std::vector<std::string>& argv) {
        ProcessResult r = RunProcess(argv, {}, kToolMs, m_root.path().string());
        EXPECT_TRUE(r.started) << argv[0] << " is missing: tools/deps installs poppler-utils";
        EXPECT_EQ(r.exitCode, 0) << argv[0] << ": " << r.err;
        return r;
    }
    std::string Exported() {
        const std::string pdf = m_root / "page.pdf";
        RunWithName(host::ID_PAGE_EXPORT_PDF, pdf);
        EXPECT_TRUE(fs::exists(pdf));
        return pdf;
    }

    std::wstring m_text;
};

TEST_F(PdfExport, TheTextIsTextAndTheSheetIsA4InPoints) {
    const std::string pdf = Exported();
    const std::string narrow(m_text.begin(), m_text.end());
    ASSERT_GT(narrow.size(), std::string("Approved ").size()) << "the date was not formatted";
    ProcessResult text = Tool({"pdftotext", "-layout", pdf, "-"});
    EXPECT_NE(text.out.find("Approved"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find(narrow.substr(9)), std::string::npos) << narrow << " in " << text.out;
    ProcessResult info = Tool({"pdfinfo", pdf});
    EXPECT_NE(info.out.find(" 1\nEncrypted:"), std::string::npos) << "one page:\n" << info.out;
    EXPECT_NE(info.out.find(" 595.276 x 841.89 pts (A4)\n"), std::string::npos) << info.out;
    ProcessResult fonts = Tool({"pdffonts", pdf});
    EXPECT_NE(fonts.out.find("DejaVuSans"), std::string::npos) << fonts.out;
}

TEST_F(PdfExport, ThePageImageKeepsItsResolutionAndTheStampItsMask) {
    ProcessResult images = Tool({"pdfimages", "-list", Exported()});
    // "page num  type   width height color comp bpc  enc interp  object ID ..."
    EXPECT_NE(images.out.find("image    " + std::to_string(kImageWide) + "   " + std::to_string(kImageHigh)),
              std::string::npos)
        << images.out;
    EXPECT_NE(images.out.find("smask"), std::string::npos) << "the image stamp lost its mask:\n"
                                                           << images.out;
}

TEST_F(PdfExport, AReaderDrawsThePageAsExportAsPngWritesIt) {
    const std::string pdf = Exported(), png = m_root / "page.png";
    RunWithName(host::ID_PAGE_EXPORT, png);
    gdi::Surface expected, drawn;
    std::string error;
    ASSERT_TRUE(present::ReadPng(png, expected, &error)) << error;
    Tool({"pdftoppm", "-png", "-singlefile", "-scale-to-x", std::to_string(expected.width), "-scale-to-y",
          std::to_string(expected.height), pdf, m_root / "drawn"});
    ASSERT_TRUE(present::ReadPng(m_root / "drawn.png", drawn, &error)) << error;
    ASSERT_EQ(drawn.width, expected.width);
    ASSERT_EQ(drawn.height, expected.height);
    // Edges fall a pixel apart (the reader scales the full image and places text in fractions of a
    // pixel, the screen in whole ones), so a pixel matches when one within a pixel of it in the
    // other drawing has every channel within a quarter of it.
    auto near = [](uint32_t a, uint32_t b) {
        for (int shift : {0, 8, 16})
            if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > 64)
                return false;
        return true;
    };
    long differing = 0;
    const long total = long(expected.width) * expected.height;
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x) {
            bool matched = false;
            for (int dy = -1; dy <= 1 && !matched; ++dy)
                for (int dx = -1; dx <= 1 && !matched; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    matched = nx >= 0 && ny >= 0 && nx < drawn.width && ny < drawn.height &&
                              near(expected.At(x, y), drawn.At(nx, ny));
                }
            differing += !matched;
        }
    EXPECT_LT(differing, total / 200) << differing << " of " << total << " pixels differ";
}

TEST_F(PdfExport, AFailureIsToldAndWhatIsThereStays) {
    // A link to a folder that does not exist: the file cannot be written where it leads.
    const std::string pdf = m_root / "taken.pdf";
    fs::create_symlink(m_root / "gone/taken.pdf", pdf);
    apptest::ToldBoxes boxes;
    RunWithName(host::ID_PAGE_EXPORT_PDF, pdf);
    ASSERT_EQ(boxes.Told().size(), 1u);
    CString told;
    told.Format(host::HostText(L"IDS_PAGE_EXPORT_FAILED"), std::wstring(pdf.begin(), pdf.end()).c_str());
    EXPECT_EQ(boxes.Told()[0], std::wstring(told));
    EXPECT_TRUE(fs::is_symlink(pdf));
    EXPECT_FALSE(fs::exists(m_root / "gone"));
}

} // namespace
