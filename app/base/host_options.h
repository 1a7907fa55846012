// The host's command line, as GNU programs have it: options, then the files to open.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host {

enum class PresenterKind { Automatic, Sdl, Headless };

struct HostOptions {
    std::optional<std::string> tourFolder; // --tour <folder>: run the scripted tour, then exit
    PresenterKind presenter = PresenterKind::Automatic;
    std::optional<std::string> reportFolder; // --report <folder>: write what is shown there (tests)
    std::vector<std::string> files;          // page files or images to open, in order; the last wins
    bool help = false;                       // --help: print the usage, exit 0
    bool version = false;                    // --version: print the version, exit 0
};

// Parses the arguments after the program name; on a bad command line returns nullopt and sets `error`.
std::optional<HostOptions> ParseHostOptions(const std::vector<std::string>& args, std::string* error);

// Real windows unless told otherwise, or a tour without a display.
PresenterKind ChoosePresenter(const HostOptions& options, bool haveDisplay);

extern const char kHostUsage[];
// "dodhost <version>", from the project's one version number.
extern const char kHostVersion[];

} // namespace host
