/*
 * Reads the icon tools' input tables and derives file and sorting keys from country data. Both TSV
 * readers go through one line splitter that fixes the column count, then apply their own checks;
 * the JSON reader validates its entries itself. The readers are all-or-nothing: the first
 * malformed or repeated row is logged and discards the whole result, so a caller never gets a
 * partial table.
 */
#include "tools/icons/tables.h"

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/utf8.h"

namespace icons {
namespace {

// Tab-separated lines; '#' starts a comment line; blank lines are skipped.
std::optional<std::vector<std::vector<std::string>>> readTsv(const std::filesystem::path& path,
                                                             std::size_t columns) {
    // A line is skipped only if it is completely empty or has '#' as its first character; one
    // holding just spaces counts as a one-field row and fails the column check.
    std::ifstream in(path);
    if (!in) {
        eng::logError("icons: cannot read ", path.string());
        return std::nullopt;
    }
    std::vector<std::vector<std::string>> rows;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Skipped lines are counted too, so the number in the log matches the line in the file.
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::stringstream split(line);
        std::string field;
        while (std::getline(split, field, '\t')) fields.push_back(field);
        // getline yields no field after a final tab, so with two columns "DE" followed by a tab
        // gives one field and is rejected: the last column cannot be empty.
        if (fields.size() != columns) {
            eng::logError("icons: ", path.string(), ":", number, ": expected ", columns, " fields, got ",
                          fields.size());
            return std::nullopt;
        }
        rows.push_back(std::move(fields));
    }
    return rows;
}

// Turns whitespace-separated hexadecimal code points into one string, so an emoji made of several,
// such as "1F1E9 1F1EA", becomes a single value. A list with no words gives nullopt.
std::optional<std::string> codePointsToUtf8(const std::string& hexList) {
    std::stringstream in(hexList);
    std::string word;
    std::string out;
    while (in >> word) {
        std::size_t used = 0;
        unsigned long cp = 0;
        try {
            // stoul throws when there are no leading digits or the value overflows, but it stops
            // quietly at trailing junk. Comparing used with the word length catches that: "1F600x"
            // consumes 5 of 6 characters. Surrogates and values above 0x10FFFF are not encodable
            // characters.
            cp = std::stoul(word, &used, 16);
        } catch (const std::exception&) {
            return std::nullopt;
        }
        if (used != word.size() || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        eng::utf8::append(out, static_cast<char32_t>(cp));
    }
    if (out.empty()) return std::nullopt;
    return out;
}

}  // namespace

std::optional<std::vector<Country>> readIsoCountries(const std::filesystem::path& json) {
    std::ifstream in(json);
    if (!in) {
        eng::logError("icons: cannot read ", json.string());
        return std::nullopt;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value. The contains
    // test must precede doc["3166-1"], since indexing a const object by an absent key is not
    // allowed.
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("3166-1") || !doc["3166-1"].is_array()) {
        eng::logError("icons: ", json.string(), " is not an ISO 3166-1 list");
        return std::nullopt;
    }
    std::vector<Country> countries;
    std::set<std::string> seen;
    for (const auto& entry : doc["3166-1"]) {
        if (!entry.is_object() || !entry.contains("flag")) continue;
        const auto alpha2 = entry.value("alpha_2", std::string());
        // The inner lookup supplies the default for the outer one, so name is used only when
        // common_name is absent.
        const auto name = entry.value("common_name", entry.value("name", std::string()));
        const auto flag = entry.value("flag", std::string());
        const bool validCode = alpha2.size() == 2 && std::isupper(static_cast<unsigned char>(alpha2[0])) &&
                               std::isupper(static_cast<unsigned char>(alpha2[1]));
        // The insert comes last, so a code is recorded only once its entry has passed the other
        // checks; a false second means the code was already there. An entry whose flag is present
        // but empty is an error, unlike one with no flag at all.
        if (!validCode || name.empty() || flag.empty() || !seen.insert(alpha2).second) {
            eng::logError("icons: bad or repeated ISO entry '", alpha2, "'");
            return std::nullopt;
        }
        countries.push_back({alpha2, name, flag});
    }
    return countries;
}

std::optional<std::map<std::string, std::string>> readContinents(const std::filesystem::path& tsv) {
    const auto rows = readTsv(tsv, 2);
    if (!rows) return std::nullopt;
    std::map<std::string, std::string> continents;
    for (const auto& row : *rows) {
        // emplace leaves an existing key untouched and reports false, which exposes a repeated
        // country instead of letting the later row win.
        if (!continents.emplace(row[0], row[1]).second) {
            eng::logError("icons: ", tsv.string(), ": ", row[0], " listed twice");
            return std::nullopt;
        }
    }
    return continents;
}

// Columns are group, key, code points and name. Only the code points are converted; the other
// three are stored as read.
std::optional<std::vector<AvatarEntry>> readAvatars(const std::filesystem::path& tsv) {
    const auto rows = readTsv(tsv, 4);
    if (!rows) return std::nullopt;
    std::vector<AvatarEntry> avatars;
    std::set<std::string> keys;
    for (const auto& row : *rows) {
        const auto emoji = codePointsToUtf8(row[2]);
        if (!emoji) {
            eng::logError("icons: ", tsv.string(), ": bad code points '", row[2], "'");
            return std::nullopt;
        }
        // The key becomes a file name, so only lower-case ASCII letters, digits and hyphens pass:
        // "cat-2" is accepted, "Cat" and "a/b" are not.
        const bool safeKey =
            !row[1].empty() &&
            row[1].find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-") == std::string::npos;
        if (!safeKey || !keys.insert(row[1]).second) {
            eng::logError("icons: ", tsv.string(), ": key '", row[1],
                          "' is repeated or not a plain file stem");
            return std::nullopt;
        }
        avatars.push_back({row[0], row[1], *emoji, row[3]});
    }
    return avatars;
}

std::string flagKey(const std::string& alpha2) {
    std::string key = alpha2;
    // The cast to unsigned char matters because tolower is undefined for negative values other
    // than EOF.
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

// The result is meant for comparing, not for display. Characters outside ASCII and the folded
// range keep their bytes, so they sort after ASCII letters.
std::string sortKey(const std::string& utf8Name) {
    // The few Latin letters with accents that country names use, by their UTF-8 second byte
    // after 0xC3 (Latin-1 Supplement).
    static constexpr std::string_view kFold =
        "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTsaaaaaaaceeeeiiiidnooooo/ouuuuyty";
    std::string key;
    for (std::size_t i = 0; i < utf8Name.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8Name[i]);
        if (c == 0xC3 && i + 1 < utf8Name.size()) {
            const auto next = static_cast<unsigned char>(utf8Name[i + 1]);
            // The table has 64 entries, one for each continuation byte 0x80 to 0xBF. "Å" is C3 85,
            // so index 5 gives 'A', and "Åland" ends up as "aland".
            if (next >= 0x80 && next <= 0xBF) key += kFold[next - 0x80];
            // Steps over the second byte, which the table lookup has already consumed.
            ++i;
        } else if (c < 0x80) {
            key += static_cast<char>(std::tolower(c));
        } else {
            key += static_cast<char>(c);
        }
    }
    // The table yields capitals for capital letters, so this second pass is what makes the folded
    // ones lower-case.
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

}  // namespace icons
