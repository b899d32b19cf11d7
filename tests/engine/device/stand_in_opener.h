// A stand-in xdg-open first on PATH for one test: it writes how many arguments it got and the
// first one into a FIFO, which the test reads back, so the test sees exactly what the system's
// opener would have received.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace eng::testing {

class StandInOpener {
public:
    StandInOpener() {
        std::string pattern = (std::filesystem::path(::testing::TempDir()) / "opener_XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return;
        dir_ = pattern;
        fifo_ = dir_ / "argv";
        if (::mkfifo(fifo_.c_str(), 0600) != 0) return;
        const std::filesystem::path fake = dir_ / "xdg-open";
        {
            std::ofstream script(fake);
            script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << fifo_.string() << "'\n";
        }
        std::filesystem::permissions(fake, std::filesystem::perms::owner_all);
        const char* oldPath = std::getenv("PATH");
        saved_ = oldPath ? oldPath : "";
        ::setenv("PATH", dir_.c_str(), 1);
        ready_ = true;
    }
    ~StandInOpener() {
        if (ready_) ::setenv("PATH", saved_.c_str(), 1);
        std::error_code ignored;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
    }
    StandInOpener(const StandInOpener&) = delete;
    StandInOpener& operator=(const StandInOpener&) = delete;

    bool ready() const { return ready_; }
    // A folder of the test's own, removed with the stand-in.
    const std::filesystem::path& dir() const { return dir_; }

    // Everything the opener wrote until it closed the FIFO; empty when nothing came within ten
    // seconds (the opener runs detached, so only its output says it ran).
    std::string received() const {
        const int fd = ::open(fifo_.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd < 0) return {};
        std::string text;
        bool wroteOnce = false;
        for (;;) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 10000) <= 0) break;
            char buffer[256];
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n > 0) {
                text.append(buffer, static_cast<std::size_t>(n));
                wroteOnce = true;
            } else if (n == 0 && wroteOnce) {
                break;
            } else if (n < 0 && errno != EAGAIN) {
                break;
            }
        }
        ::close(fd);
        return text;
    }

private:
    std::filesystem::path dir_, fifo_;
    std::string saved_;
    bool ready_ = false;
};

}  // namespace eng::testing
