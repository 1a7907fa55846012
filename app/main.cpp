// dodhost: the host application. Interactive in real windows, or a scripted tour (--tour) that saves
// screenshots and exits.
#include "app/base/display_setting.h"
#include "app/base/host_app.h"
#include "app/base/host_options.h"
#include "app/base/image_budget.h"
#include "app/base/large_blocks.h"
#include "app/menus/page_menus.h"
#include "app/menus/samples_menu.h"
#include "app/shell/main_window.h"
#include "app/shell/shown_report.h"
#include "app/tour/tour.h"
#include "platform/kernel/text/textcodec.h"
#include "platform/present/desktop_clipboard.h"
#include "platform/present/driver.h"
#include "platform/present/headless.h"
#include "platform/present/sdl_inject.h"
#include "platform/present/sdl_presenter.h"
#include "platform/windows.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

namespace {

// The application object's loop: it frees the framework's temporary wrappers whenever the queue
// runs dry.
int RunMessageLoop() {
    return AfxGetApp()->Run();
}

int RunTour(HWND mainWindow, const std::string& folder, present::SdlPresenter* sdl) {
    host::TourContext tour;
    tour.mainWindow = mainWindow;
    tour.folder = folder;
    tour.sdl = sdl;
    std::unique_ptr<present::SdlInjector> injector;
    if (sdl) {
        injector = std::make_unique<present::SdlInjector>(*sdl);
        present::SetInputInjector(injector.get());
    }
    bool ok = host::RunTour(tour, std::cerr);
    present::SetInputInjector(nullptr);
    for (const std::string& path : tour.screenshots)
        std::cout << path << "\n";
    DestroyWindow(mainWindow);
    present::RunUntilIdle();
    return ok ? 0 : 1;
}

int RunHost(const host::HostOptions& options, user::Presenter* presenter, present::SdlPresenter* sdl) {
    user::SetPresenter(presenter);
    HWND mainWindow = host::RegisterMainWindow(nullptr) ? host::CreateMainWindow(nullptr) : nullptr;
    int result = 1;
    if (!mainWindow) {
        std::cerr << "dodhost: cannot create the main window\n";
    } else if (!host::InstallSamplesMenu(mainWindow) || !host::InstallHelpMenu(mainWindow)) {
        std::cerr << "dodhost: cannot add the Samples and Help menus\n";
        DestroyWindow(mainWindow);
    } else if (options.tourFolder) {
        result = RunTour(mainWindow, *options.tourFolder, sdl);
    } else {
        ShowWindow(mainWindow, SW_SHOW);
        UpdateWindow(mainWindow);
        if (options.reportFolder)
            host::StartShownReport(*options.reportFolder, sdl, mainWindow);
        result = RunMessageLoop();
        host::StopShownReport();
    }
    host::RemoveSamplesMenu(mainWindow);
    user::SetPresenter(nullptr);
    return result;
}

// The tour adds to the stamp library and keeps a page, so it runs in a scratch profile beside its
// screenshots: the user's own library and settings are never changed by a tour, however it is started.
bool UseTourProfile(const std::string& folder) {
    const std::filesystem::path profile = std::filesystem::path(folder) / "profile";
    for (const char* variable :
         {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        std::error_code error;
        std::filesystem::create_directories(profile / variable, error);
        if (error || setenv(variable, (profile / variable).c_str(), 1) != 0)
            return false;
    }
    return true;
}

// The page keeps the name it was opened by, so a name relative to the working folder is made whole.
std::vector<std::wstring> AbsolutePaths(const std::vector<std::string>& files) {
    std::vector<std::wstring> paths;
    for (const std::string& file : files) {
        std::error_code error;
        std::filesystem::path path = std::filesystem::absolute(file, error);
        paths.push_back(kernel::FromUtf8(error ? file : path.lexically_normal().string()));
    }
    return paths;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    std::optional<host::HostOptions> options =
        host::ParseHostOptions(std::vector<std::string>(argv + 1, argv + argc), &error);
    if (!options) {
        std::cerr << "dodhost: " << error << "\n" << host::kHostUsage;
        return 2;
    }
    if (options->help || options->version) {
        std::cout << (options->help ? host::kHostUsage : host::kHostVersion);
        return 0;
    }
    host::OpenAtStart(AbsolutePaths(options->files));
    if (options->tourFolder && !UseTourProfile(*options->tourFolder)) {
        std::cerr << "dodhost: cannot make the tour's profile in " << *options->tourFolder << "\n";
        return 1;
    }
    // The application object lives for the whole run; the module it loads is freed when it ends.
    host::CHostApp app;
    host::ApplyImageBudgetSetting();
    host::ReturnLargeBlocksWhenFreed();
    if (!app.LoadModule())
        std::cerr << "dodhost: cannot load DODezOzi.dll; its dialogs and resources are missing\n";
    const char* display = std::getenv("DISPLAY");
    if (host::ChoosePresenter(*options, display && *display) == host::PresenterKind::Headless) {
        present::HeadlessPresenter headless;
        return RunHost(*options, &headless, nullptr);
    }
    std::unique_ptr<present::SdlPresenter> sdl =
        present::SdlPresenter::Create(&error, host::DisplayScaleSetting());
    if (!sdl) {
        std::cerr << "dodhost: cannot open real windows: " << error << "\n";
        return 1;
    }
    present::SetDesktopClipboard(sdl->Clipboard());
    const int result = RunHost(*options, sdl.get(), sdl.get());
    present::SetDesktopClipboard(nullptr);
    return result;
}
