/*
 * Checks that typed records and raw JSON survive being stored under a key, and that text which
 * cannot be decoded or encoded never costs the user what is already in the file. Values go in
 * through a store opened on the fixture's folder and are read back through a second store, so the
 * result comes from disk. Where the app would not write such text itself, it is planted with raw
 * SQL between two openings. Warnings collected by the fixture show which failures are reported.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/storage.h"
#include "tests/engine/storage/storage_test_support.h"

namespace savetest {

struct Member {
    int id = 0;
    std::string name;
    bool operator==(const Member&) const = default;
};

// The defaulted comparison is exact, floats included, so test values for time need an exact binary
// form.
struct Roster {
    std::vector<Member> members;
    float time = 0.0f;
    bool night = false;
    std::int64_t seed = 0;
    bool operator==(const Roster&) const = default;
};

// Strict readers: a missing or mistyped field throws, as the game's own records do.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Member, id, name)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Roster, members, time, night, seed)

}  // namespace savetest

namespace {

using savetest::Member;
using savetest::Roster;

class StorageSaveFiles : public storage_test::StorageFixture {};

// Each value strains the encoding: non-ASCII text, embedded quotes of both kinds, an empty name,
// and the largest 64-bit integer, which would change if it passed through a double. 37.25 is exact
// in binary, so equality holds after a round trip.
const Roster kRoster{{{51001, "Người chơi"}, {2, "it's \"quoted\""}, {3, ""}},
                     37.25f,
                     true,
                     std::numeric_limits<std::int64_t>::max()};

TEST_F(StorageSaveFiles, RecordsRoundTripAcrossReopen) {
    const nlohmann::json raw = {{"list", {1, 2.5, "three", nullptr}}, {"nested", {{"deep", {{"x", -0.1}}}}}};
    {
        eng::DataStore store = openStore();
        eng::SaveFiles& files = store.saveFiles();
        EXPECT_FALSE(files.keyExists("roster"));
        EXPECT_FALSE(files.load<Roster>("roster"));
        // The default roster goes in first so that the next save meets an existing key.
        EXPECT_TRUE(files.save("roster", Roster{}));
        EXPECT_TRUE(files.save("roster", kRoster));  // replaces
        EXPECT_TRUE(files.saveJson("raw", raw));
        EXPECT_TRUE(files.save("gone", 1));
        EXPECT_TRUE(files.deleteKey("gone"));
    }
    eng::DataStore store = openStore();
    const eng::SaveFiles& files = store.saveFiles();
    EXPECT_TRUE(files.keyExists("roster"));
    EXPECT_EQ(files.load<Roster>("roster"), kRoster);
    EXPECT_EQ(files.loadJson("raw"), raw);
    EXPECT_EQ(files.load<nlohmann::json>("raw"), raw);
    EXPECT_FALSE(files.keyExists("gone"));
    EXPECT_FALSE(files.loadJson("gone"));
    // Looking up an absent key is an ordinary result and must not log a warning.
    EXPECT_TRUE(problems().empty());
}

// Text planted in the file, as an older version or an edit might leave it. Each is reported
// as absent with a warning, and stays in the file untouched.
TEST_F(StorageSaveFiles, UndecodableRecordIsAbsentAndKept) {
    // isJson separates text that does not parse at all from valid JSON of the wrong shape, which
    // loadJson still returns.
    struct Case {
        const char* name;
        const char* stored;
        bool isJson;
    };
    const Case cases[] = {
        {"not json", "{\"members\": [", false},
        {"empty text", "", false},
        {"wrong field type", R"({"members":[],"time":"late","night":false,"seed":1})", true},
        {"missing field", R"({"members":[],"time":1.0,"night":false})", true},
        {"another record", "42", true},
    };
    { eng::DataStore store = openStore(); }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The text is pasted into a single-quoted SQL literal, so no case may contain a single
        // quote. The records table already exists because a store was opened and closed above.
        ASSERT_NO_FATAL_FAILURE(storage_test::execRaw(
            databaseFile(),
            "DELETE FROM records; INSERT INTO records VALUES('roster', '" + std::string(c.stored) + "')"));
        // Logged lines pile up across the cases, so each case must add to the count rather than
        // merely find it above zero.
        const std::size_t problemsBefore = problems().size();
        {
            eng::DataStore store = openStore();
            EXPECT_TRUE(store.saveFiles().keyExists("roster"));
            EXPECT_FALSE(store.saveFiles().load<Roster>("roster"));
            EXPECT_EQ(store.saveFiles().loadJson("roster").has_value(), c.isJson);
        }
        std::vector<std::string> logged = problems();
        ASSERT_GT(logged.size(), problemsBefore);
        EXPECT_NE(logged.back().find("roster"), std::string::npos) << logged.back();
        EXPECT_EQ(storage_test::rawRecord(databaseFile(), "roster"), c.stored);
    }
}

TEST_F(StorageSaveFiles, UnencodableValueIsRefusedAndKeepsTheOldRecord) {
    eng::DataStore store = openStore();
    ASSERT_TRUE(store.saveFiles().save("roster", kRoster));
    Roster broken = kRoster;
    // 0xff and 0xfe never occur in UTF-8, so the JSON library cannot serialize this name.
    broken.members[0].name = "\xff\xfe not UTF-8";
    EXPECT_FALSE(store.saveFiles().save("roster", broken));
    EXPECT_EQ(store.saveFiles().load<Roster>("roster"), kRoster);
    EXPECT_FALSE(problems().empty());
}

}  // namespace

// The moved text is cut-off JSON, so the rename cannot depend on decoding it. The target key is
// already taken: 'old' is replaced, and the refused second rename must leave the new text there.
TEST_F(StorageSaveFiles, RenameKeyKeepsTheStoredTextUnderTheNewKey) {
    { eng::DataStore store = openStore(); }
    ASSERT_NO_FATAL_FAILURE(storage_test::execRaw(
        databaseFile(), "INSERT INTO records VALUES('roster', '{\"members\": ['), ('aside', 'old')"));
    eng::DataStore store = openStore();
    eng::SaveFiles& files = store.saveFiles();
    EXPECT_TRUE(files.renameKey("roster", "aside"));
    EXPECT_FALSE(files.keyExists("roster"));
    EXPECT_FALSE(files.renameKey("roster", "aside")) << "nothing left to move";
    EXPECT_EQ(storage_test::rawRecord(databaseFile(), "aside"), "{\"members\": [");
}
