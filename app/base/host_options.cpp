#include "app/base/host_options.h"

namespace host {

const char kHostUsage[] =
    "usage: dodhost [--tour <folder>] [--presenter sdl|headless] [--report <folder>]\n"
    "  --tour <folder>   run the scripted tour, save its screenshots into <folder>, exit\n"
    "  --presenter ...   real windows (sdl) or none (headless, tours only)\n"
    "  --report <folder> keep writing what the windows show and where into <folder>\n";

namespace {

bool ParsePresenter(const std::string& value, PresenterKind* kind) {
    if (value == "sdl")
        *kind = PresenterKind::Sdl;
    else if (value == "headless")
        *kind = PresenterKind::Headless;
    else
        return false;
    return true;
}

} // namespace

std::optional<HostOptions> ParseHostOptions(const std::vector<std::string>& args, std::string* error) {
    HostOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        bool hasValue = i + 1 < args.size();
        if (arg == "--tour" && hasValue) {
            options.tourFolder = args[++i];
        } else if (arg == "--report" && hasValue) {
            options.reportFolder = args[++i];
        } else if (arg == "--presenter" && hasValue) {
            if (!ParsePresenter(args[++i], &options.presenter)) {
                *error = "unknown presenter \"" + args[i] + "\"";
                return std::nullopt;
            }
        } else {
            *error = hasValue || (arg != "--tour" && arg != "--presenter" && arg != "--report")
                         ? "unknown argument \"" + arg + "\""
                         : arg + " needs a value";
            return std::nullopt;
        }
    }
    if (options.presenter == PresenterKind::Headless && !options.tourFolder) {
        *error = "the headless presenter shows nothing: use it with --tour";
        return std::nullopt;
    }
    return options;
}

PresenterKind ChoosePresenter(const HostOptions& options, bool haveDisplay) {
    if (options.presenter != PresenterKind::Automatic)
        return options.presenter;
    return options.tourFolder && !haveDisplay ? PresenterKind::Headless : PresenterKind::Sdl;
}

} // namespace host
