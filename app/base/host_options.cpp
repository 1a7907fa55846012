/*
 * Turns the command line into a HostOptions value and picks the presenter from it.
 * ParseHostOptions walks the arguments once, sorting them into files, flags and options with a
 * value, then checks combinations that make no sense together. The first problem found ends the
 * parse with a message in *error. ChoosePresenter is meant for the parsed result, since it relies
 * on those checks for a headless choice without a tour.
 */
#include "app/base/host_options.h"

namespace host {

const char kHostUsage[] =
    "usage: dodhost [OPTION]... [FILE]...\n"
    "Opens each FILE in turn, a page file or an image to put on the page; the last that opens stays.\n"
    "\n"
    "  --tour <folder>   run the scripted tour, save its screenshots into <folder>, exit\n"
    "  --presenter ...   real windows (sdl) or none (headless, tours only)\n"
    "  --report <folder> keep writing what the windows show and where into <folder>\n"
    "  --help            print this help and exit\n"
    "  --version         print the version and exit\n";

// The pieces join at compile time, so DOD_VERSION must be a string literal.
const char kHostVersion[] = "dodhost " DOD_VERSION "\n";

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

// Names listed here must each have a branch in the parser's final chain, whose last branch treats
// whatever is left as --presenter.
bool TakesValue(const std::string& name) {
    return name == "--tour" || name == "--report" || name == "--presenter";
}

} // namespace

std::optional<HostOptions> ParseHostOptions(const std::vector<std::string>& args, std::string* error) {
    HostOptions options;
    bool onlyFiles = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // "-" alone and anything after "--" name files, as in every GNU program.
        if (onlyFiles || arg.size() < 2 || arg[0] != '-') {
            options.files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            onlyFiles = true;
            continue;
        }
        // "--tour=out" as well as "--tour out".
        std::string name = arg;
        std::optional<std::string> value;
        // The split is at the first equals sign, so "--tour=a=b" gives the name "--tour" and the
        // value "a=b". Single-dash arguments are not split.
        if (const size_t equals = arg.find('='); arg.starts_with("--") && equals != std::string::npos) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
        }
        // With a value attached, as in "--help=x", this test fails and the argument is reported as
        // unknown below.
        if (name == "--help" && !value) {
            options.help = true;
            continue;
        }
        if (name == "--version" && !value) {
            options.version = true;
            continue;
        }
        if (!TakesValue(name)) {
            *error = "unknown argument \"" + arg + "\"";
            return std::nullopt;
        }
        if (!value) {
            if (i + 1 >= args.size()) {
                *error = name + " needs a value";
                return std::nullopt;
            }
            // The next argument is taken whatever it looks like: "--tour --help" names a folder
            // "--help". The increment keeps the loop from reading it again.
            value = args[++i];
        }
        if (name == "--tour") {
            options.tourFolder = *value;
        } else if (name == "--report") {
            options.reportFolder = *value;
        } else if (!ParsePresenter(*value, &options.presenter)) {
            *error = "unknown presenter \"" + *value + "\"";
            return std::nullopt;
        }
    }
    // Help and version skip the combination checks, so "--help --tour out a.png" still succeeds;
    // an unknown argument anywhere on the line has already failed by now.
    if (options.help || options.version)
        return options;
    if (options.tourFolder && !options.files.empty()) {
        *error = "the tour opens no files: give either --tour or files";
        return std::nullopt;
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
    // Headless is picked for a tour without a display. Without a tour the answer is Sdl even when
    // there is no display, and opening the windows then reports the failure.
    return options.tourFolder && !haveDisplay ? PresenterKind::Headless : PresenterKind::Sdl;
}

} // namespace host
