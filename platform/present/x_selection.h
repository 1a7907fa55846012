// The X CLIPBOARD selection through an X connection of its own, with a small unmapped window that
// owns the selection and receives what other programs send. It answers other programs' requests
// (TARGETS and each offered type) whenever Serve runs, which the presenter does at every turn of its
// input loop, so the data stays available after the command that offered it; it drops the data when
// another program takes the selection. Large transfers to it in increments (INCR) are read whole.
#pragma once

#include "platform/present/desktop_clipboard.h"

#include <string>
#include <vector>

struct _XDisplay;

namespace present {

class XSelection : public DesktopClipboard {
public:
    // Connects to the named display (NULL: $DISPLAY); Connected() says whether it could.
    explicit XSelection(const char* displayName);
    ~XSelection() override;
    XSelection(const XSelection&) = delete;
    XSelection& operator=(const XSelection&) = delete;

    bool Connected() const { return m_display != nullptr; }
    int Descriptor() const;
    // Whether this process holds the selection now.
    bool Owned() const { return m_owned; }

    bool Offer(Formats formats) override;
    std::vector<std::string> Types() override;
    bool Fetch(const std::string& type, std::string* bytes) override;

    // Answers every request that arrived and notes a loss of the selection; never blocks.
    void Serve();

private:
    struct Event;
    unsigned long Intern(const char* name);
    std::string AtomName(unsigned long atom);
    void Handle(const Event& event);
    void Answer(const Event& event);
    // Converts the selection to `target` and reads the answer; false when refused or too late.
    bool Convert(unsigned long target, std::string* bytes, unsigned long* type);
    bool WaitFor(int type, Event* event, int timeoutMs);
    bool ReadProperty(std::string* bytes, unsigned long* type, unsigned long* itemCount, int* format);
    bool ReadIncrements(std::string* bytes, int timeoutMs);
    unsigned long ServerTime();

    ::_XDisplay* m_display = nullptr;
    unsigned long m_window = 0;
    unsigned long m_clipboard = 0, m_targets = 0, m_incr = 0, m_property = 0, m_timestampTarget = 0;
    unsigned long m_ownedSince = 0;
    bool m_owned = false;
    Formats m_formats;
};

} // namespace present
