// Writes a payload into a FIFO each time a reader has it open, then closes it, and opens it for reading
// now and then. Code that still blocks in open() or read() on the FIFO then goes on (a reader with the
// payload), so the test fails instead of hanging.
#pragma once

#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

class FifoFeeder {
public:
    FifoFeeder(std::string path, std::string payload)
        : m_path(std::move(path)), m_payload(std::move(payload)) {
        std::signal(SIGPIPE, SIG_IGN); // a reader that closes early must not end the test
        mkfifo(m_path.c_str(), 0600);
        m_thread = std::thread([this] { Feed(); });
    }
    ~FifoFeeder() {
        m_stop = true;
        m_thread.join();
    }
    FifoFeeder(const FifoFeeder&) = delete;
    FifoFeeder& operator=(const FifoFeeder&) = delete;

private:
    void Feed() {
        while (!m_stop) {
            int fd = open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ssize_t written = write(fd, m_payload.data(), m_payload.size());
                (void)written;
                close(fd);
            }
            int reader = open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (reader >= 0)
                close(reader);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::string m_path;
    std::string m_payload;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
