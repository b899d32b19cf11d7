// The user's own folders (pictures, videos) as the desktop names them, and new files in them
// that never replace one already there.
//
//   if (auto folder = eng::userFolder(eng::UserFolder::Pictures))
//       auto file = eng::claimNewFile(*folder, [&](int n) { return "Decider-" + day + "-" + std::to_string(n)
//       + ".png"; });
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace eng {

enum class UserFolder { Pictures, Videos };

// XDG_PICTURES_DIR / XDG_VIDEOS_DIR of $XDG_CONFIG_HOME/user-dirs.dirs (default ~/.config),
// else ~/Pictures / ~/Videos; none when neither exists.
std::optional<std::filesystem::path> userFolder(UserFolder kind);
// The same from the given home and configuration folders (tests).
std::optional<std::filesystem::path> userFolder(UserFolder kind, const std::filesystem::path& home,
                                                const std::filesystem::path& configHome);

// Creates an empty file `folder / nameFor(n)` for the first n in 1..maxTries whose name is
// free, atomically (a file that appears meanwhile is skipped, never truncated), and returns its
// path; none when every name is taken or the folder cannot be written. The caller fills it.
std::optional<std::filesystem::path> claimNewFile(const std::filesystem::path& folder,
                                                  const std::function<std::string(int n)>& nameFor,
                                                  int maxTries = 10000);

}  // namespace eng
