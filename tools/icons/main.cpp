// decider_icons: the icon content tools the build runs. One subcommand per step:
//   sources    --iso F --font F --avatars F --out DIR [--flags-svg DIR]
//   circle     --in DIR --out DIR [--side 128] [--flag-side N] [--thickness 2]
//   catalogues --iso F --continents F --avatars F --resources DIR
//   menu       --font F --resources DIR
//   sheet      --resources DIR --font F --out FILE
#include <SDL.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "tools/icons/resizer_flag_image.h"
#include "tools/icons/steps.h"

namespace {

// Holds the options that follow the subcommand as name and value pairs. A malformed command line
// only sets a flag here, and main turns it into the usage text before any step runs.
class Args {
public:
    Args(int argc, char** argv) {
        // Options start at argv[2], after the program name and subcommand. Whatever follows a name
        // is taken as its value, so "--out --in x" stores "--in" under "out" and then fails on
        // "x".
        for (int i = 2; i + 1 < argc; i += 2) {
            const std::string key = argv[i];
            if (key.rfind("--", 0) != 0) {
                bad_ = true;
                break;
            }
            values_[key.substr(2)] = argv[i + 1];
        }
        // The loop never looks at a last argument without a partner, so an odd count is caught
        // here.
        if ((argc - 2) % 2 != 0) bad_ = true;
    }
    bool bad() const { return bad_; }
    // For required options: a missing one is logged by name and gives nullopt, while the overload
    // with a fallback stays silent.
    std::optional<std::string> get(const std::string& key) const {
        const auto it = values_.find(key);
        if (it == values_.end()) {
            eng::logError("decider_icons: missing --", key);
            return std::nullopt;
        }
        return it->second;
    }
    std::string get(const std::string& key, const std::string& fallback) const {
        const auto it = values_.find(key);
        return it == values_.end() ? fallback : it->second;
    }

private:
    std::map<std::string, std::string> values_;
    bool bad_ = false;
};

int usage() {
    std::fputs("usage: decider_icons sources|circle|catalogues|menu|sheet --option value ...\n", stderr);
    return 2;
}

// Maps a subcommand to its step and its result to the exit status: 0 for success, 1 for a step
// that failed, 2 from usage() for a bad command line.
int run(const std::string& command, const Args& args) {
    using icons::fs::path;
    if (command == "sources") {
        // All the options are looked up before any is tested, so one run logs every missing name.
        const auto iso = args.get("iso"), font = args.get("font"), avatars = args.get("avatars"),
                   out = args.get("out");
        if (!iso || !font || !avatars || !out) return usage();
        return icons::renderSources(*iso, *font, *avatars, args.get("flags-svg", ""), *out) ? 0 : 1;
    }
    if (command == "circle") {
        const auto in = args.get("in"), out = args.get("out");
        if (!in || !out) return usage();
        icons::ResizerFlagImage resizer;
        resizer.folderPath = *in;
        resizer.outFolderPath = *out;
        try {
            resizer.iconSide = std::stoi(args.get("side", "128"));
            resizer.antiAliasThickness = std::stof(args.get("thickness", "2"));
            // Flags take the general side unless --flag-side is given, so iconSide has to be
            // parsed before this line.
            resizer.sideOfFolder["Flags"] =
                std::stoi(args.get("flag-side", std::to_string(resizer.iconSide)));
        } catch (const std::exception&) {
            // std::stoi and std::stof throw when the text is no number or is out of range; both
            // cases end as a usage error.
            return usage();
        }
        // roundIcon takes the rim off both sides of the icon: a side of 8 allows a thickness of at
        // most 2, which leaves a picture 8 - 2 * 2 = 4 pixels wide.
        if (resizer.iconSide < 8 || resizer.sideOfFolder["Flags"] < 8 || resizer.antiAliasThickness < 0 ||
            resizer.antiAliasThickness > resizer.iconSide / 4.0f) {
            return usage();
        }
        const auto written = resizer.CovertCircleImage();
        if (!written) return 1;
        eng::logInfo("icons: ", *written, " round icons");
        return 0;
    }
    if (command == "catalogues") {
        const auto iso = args.get("iso"), continents = args.get("continents"), avatars = args.get("avatars"),
                   resources = args.get("resources");
        if (!iso || !continents || !avatars || !resources) return usage();
        return icons::buildCatalogues(*iso, *continents, *avatars, *resources) ? 0 : 1;
    }
    if (command == "menu") {
        const auto font = args.get("font"), resources = args.get("resources");
        if (!font || !resources) return usage();
        return icons::drawMenuPictures(*font, *resources) ? 0 : 1;
    }
    if (command == "sheet") {
        const auto resources = args.get("resources"), font = args.get("font"), out = args.get("out");
        if (!resources || !font || !out) return usage();
        return icons::drawContactSheet(*resources, *font, *out) ? 0 : 1;
    }
    return usage();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const Args args(argc, argv);
    if (args.bad()) return usage();
    // Only file and font work: no video, audio or events.
    if (SDL_Init(0) != 0) {
        eng::logError("decider_icons: SDL_Init failed: ", SDL_GetError());
        return 1;
    }
    // The status is kept so that SDL_Quit runs after the step has returned and its local objects,
    // such as a TtfSession, are gone.
    const int status = run(argv[1], args);
    SDL_Quit();
    return status;
}
