// storage_crash_writer FOLDER RUN
//
// Opens the store in FOLDER and, for n = 1, 2, 3..., saves the record "RUN-n" = {"run", "n"}
// and the preference "latest-RUN" = n, records the event "m_RUN-n" (time n), then writes
// "n\n" to stdout. A line is written only after all three returned, so every number the
// reader sees is a change the store promised to keep. Runs until killed; it also ends when stdout closes
// (SIGPIPE) or a save fails.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "engine/storage/storage.h"

namespace {

bool writeLine(const std::string& line) {
    std::size_t done = 0;
    while (done < line.size()) {
        ssize_t n = ::write(STDOUT_FILENO, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: storage_crash_writer FOLDER RUN\n");
        return 2;
    }
    const std::string run = argv[2];
    std::optional<eng::DataStore> store = eng::DataStore::open(argv[1]);
    if (!store) return 1;
    eng::EventLog* events = store->events();
    if (!events) return 1;

    for (int n = 1;; ++n) {
        const std::string key = run + "-" + std::to_string(n);
        if (!store->saveFiles().save(key, nlohmann::json{{"run", run}, {"n", n}})) return 1;
        if (!store->preferences().setInt("latest-" + run, n)) return 1;
        if (!events->append({{static_cast<double>(n), "m_" + key}})) return 1;
        if (!writeLine(std::to_string(n) + "\n")) return 1;
    }
}
