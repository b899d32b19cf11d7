// Runs the built program as a user would from a shell, for tests of what it answers: its
// standard output is dropped, its standard error and exit code are kept.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace decider::testing {

struct ProgramOutcome {
    int code = -1;  // the exit code, or 128 + the signal that ended it
    std::string err;
};

// `args` follow the program's name; the standard error passes through a file in `dir`, removed
// afterwards.
inline ProgramOutcome runProgram(const std::vector<std::string>& args, const std::filesystem::path& dir) {
    const std::filesystem::path errFile = dir / "stderr.txt";
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open("/dev/null", O_WRONLY);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        std::vector<char*> argv{const_cast<char*>(DECIDER_PROGRAM)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(DECIDER_PROGRAM, argv.data());
        std::_Exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ProgramOutcome r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    {
        std::ifstream in(errFile);
        r.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::error_code ec;
    std::filesystem::remove(errFile, ec);
    return r;
}

}  // namespace decider::testing
