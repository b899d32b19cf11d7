/*
 * Writes the bytes to a temporary file beside the target and then renames it over the target, so a
 * failed write leaves the old file as it was.
 */
#include "engine/net/file_replace.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <string>
#include <system_error>

namespace eng::net {
namespace {

std::atomic<unsigned> nextTemp{0};

}  // namespace

Result<void> replaceFile(const std::filesystem::path& target, std::string_view bytes) {
    std::filesystem::path temp = target;
    // The counter keeps concurrent calls in this process from writing to the same temporary file.
    temp += ".part" + std::to_string(nextTemp.fetch_add(1));
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return Error{"cannot write " + temp.string()};
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return Error{"cannot write " + temp.string()};
        }
    }
    // The stream was closed at the end of its block, because Windows can refuse to rename an open
    // file.
    std::error_code ec;
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return Error{"cannot replace " + target.string() + ": " + ec.message()};
    }
    return {};
}

}  // namespace eng::net
