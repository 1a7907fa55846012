// An X display for tests of real windows: the one in DISPLAY if set, otherwise a private Xvfb started
// for the test and stopped afterwards. The server picks its own free display number (-displayfd),
// so parallel tests never race for one.
#pragma once

#include <string>
#include <sys/types.h>

class VirtualDisplay {
public:
    // A test that gives the server input of its own (xdotool) asks for a private server always, so
    // that it never moves the pointer of a person's display.
    enum class Choice { ExistingOrPrivate, AlwaysPrivate };
    // A private server's screen is `screen` ("WIDTHxHEIGHT"): a large one for windows shown scaled.
    explicit VirtualDisplay(Choice choice = Choice::ExistingOrPrivate, std::string screen = "1280x1024");
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N", or empty when no display could be had; Problem() then says why.
    const std::string& Name() const { return m_name; }
    const std::string& Problem() const { return m_problem; }

private:
    void Start(const std::string& screen);
    pid_t m_server = -1;
    std::string m_name;
    std::string m_problem;
};
