// The host's command line.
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
};

// Parses the arguments after the program name; on a bad command line returns nullopt and sets `error`.
std::optional<HostOptions> ParseHostOptions(const std::vector<std::string>& args, std::string* error);

// Real windows unless told otherwise, or a tour without a display.
PresenterKind ChoosePresenter(const HostOptions& options, bool haveDisplay);

extern const char kHostUsage[];

} // namespace host
