// The desktop's clipboard as the host sees it: data offered in MIME types (image/png, text/uri-list
// ...), and what another program offers. The SDL presenter provides it on X (the CLIPBOARD
// selection); without one (headless) there is none.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace present {

class DesktopClipboard {
public:
    using Formats = std::vector<std::pair<std::string, std::string>>; // MIME type, bytes

    virtual ~DesktopClipboard() = default;
    // Takes the clipboard with the data in these types; it stays offered until another program takes
    // the clipboard. False when the desktop refuses.
    virtual bool Offer(Formats formats) = 0;
    // The types the clipboard holds now, empty when it holds nothing or cannot be asked.
    virtual std::vector<std::string> Types() = 0;
    // The clipboard's data in one type; false when it has none in that type.
    virtual bool Fetch(const std::string& type, std::string* bytes) = 0;
};

// The clipboard of the presenter in use, NULL when there is none. Not owned.
void SetDesktopClipboard(DesktopClipboard* clipboard);
DesktopClipboard* GetDesktopClipboard();

} // namespace present
