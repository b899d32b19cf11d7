/*
 * Exercises the typed key-value preferences of an eng::DataStore. The tests cover values read back
 * after the store is closed and reopened, reads with a type other than the written one, deletion,
 * and keys holding SQL or pattern characters. Reads of stored values pass a fallback that differs
 * from the value, so a missing entry cannot pass for a stored one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "engine/storage/storage.h"
#include "tests/engine/storage/storage_test_support.h"

namespace {

class StoragePreferences : public storage_test::StorageFixture {};

// The first store lives in an inner block so that it is destroyed before the second one opens; the
// reads then come from what was kept in the folder, not from the first object's memory.
TEST_F(StoragePreferences, ValuesSurviveReopenExactly) {
    {
        eng::DataStore store = openStore();
        eng::Preferences& prefs = store.preferences();
        EXPECT_TRUE(prefs.setInt("min", std::numeric_limits<int>::min()));
        EXPECT_TRUE(prefs.setInt("max", std::numeric_limits<int>::max()));
        // One third has no exact binary form and uses the full float precision, so the exact
        // comparison below catches digits lost in storage.
        EXPECT_TRUE(prefs.setFloat("third", 1.0f / 3.0f));
        // The smallest positive float turns into zero if subnormal values are flushed.
        EXPECT_TRUE(prefs.setFloat("tiny", std::numeric_limits<float>::denorm_min()));
        EXPECT_TRUE(prefs.setFloat("inf", std::numeric_limits<float>::infinity()));
        EXPECT_TRUE(prefs.setString("text", "Việt Nam ⚽"));
        EXPECT_TRUE(prefs.setString("empty", ""));
        EXPECT_TRUE(prefs.setInt("changed", 7));
        EXPECT_TRUE(prefs.setInt("changed", 8));
        // SQLite stores NaN as NULL; refusing it keeps the value that was there.
        EXPECT_TRUE(prefs.setFloat("volume", 0.5f));
        EXPECT_FALSE(prefs.setFloat("volume", std::nanf("")));
        prefs.save();
    }
    eng::DataStore store = openStore();
    const eng::Preferences& prefs = store.preferences();
    EXPECT_EQ(prefs.getInt("min", 1), std::numeric_limits<int>::min());
    EXPECT_EQ(prefs.getInt("max", 1), std::numeric_limits<int>::max());
    EXPECT_EQ(prefs.getFloat("third", 0.0f), 1.0f / 3.0f);
    EXPECT_EQ(prefs.getFloat("tiny", 0.0f), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(prefs.getFloat("inf", 0.0f), std::numeric_limits<float>::infinity());
    EXPECT_EQ(prefs.getString("text", "x"), "Việt Nam ⚽");
    EXPECT_EQ(prefs.getString("empty", "x"), "");
    // An empty string is a stored value, distinct from a missing key.
    EXPECT_TRUE(prefs.hasKey("empty"));
    EXPECT_EQ(prefs.getInt("changed", 0), 8);
    EXPECT_EQ(prefs.getFloat("volume", 0.0f), 0.5f);
}

// Each value is written with one type and read with all three: only its own type finds it.
// "1" as text and 1.0 as float must not be taken for the integer 1 (the sound volume is
// written as int 1 on the first run and read as a float with its default afterwards).
TEST_F(StoragePreferences, ReadWithAnotherTypeGivesTheFallback) {
    struct Case {
        const char* name;
        std::function<void(eng::Preferences&)> write;
        const char* readable;  // "int", "float" or "string"
    };
    const Case cases[] = {
        {"int", [](eng::Preferences& p) { p.setInt("k", 1); }, "int"},
        {"float", [](eng::Preferences& p) { p.setFloat("k", 1.0f); }, "float"},
        {"numeric string", [](eng::Preferences& p) { p.setString("k", "1"); }, "string"},
        {"float over int",
         [](eng::Preferences& p) {
             p.setInt("k", 1);
             p.setFloat("k", 1.0f);
         },
         "float"},
        {"int over string",
         [](eng::Preferences& p) {
             p.setString("k", "1");
             p.setInt("k", 1);
         },
         "int"},
    };
    eng::DataStore store = openStore();
    eng::Preferences& prefs = store.preferences();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case uses the key k, so the previous case's value and type must go first.
        ASSERT_TRUE(prefs.deleteAll());
        c.write(prefs);
        // Copied into a std::string because == on two const char pointers would compare addresses,
        // not text.
        const std::string readable = c.readable;
        EXPECT_TRUE(prefs.hasKey("k"));
        EXPECT_EQ(prefs.getInt("k", -5), readable == "int" ? 1 : -5);
        EXPECT_EQ(prefs.getFloat("k", -5.0f), readable == "float" ? 1.0f : -5.0f);
        EXPECT_EQ(prefs.getString("k", "none"), readable == "string" ? "1" : "none");
    }
    // Asking for the wrong type is an ordinary miss and reports no problem.
    EXPECT_TRUE(problems().empty());
}

TEST_F(StoragePreferences, DeleteKeyAndDeleteAllLeaveSaveFilesAlone) {
    {
        eng::DataStore store = openStore();
        eng::Preferences& prefs = store.preferences();
        prefs.setInt("a", 1);
        prefs.setFloat("b", 2.0f);
        prefs.setString("c", "3");
        store.saveFiles().save("record", 42);

        EXPECT_TRUE(prefs.deleteKey("a"));
        // Deleting a key that does not exist counts as success.
        EXPECT_TRUE(prefs.deleteKey("never written"));
        EXPECT_FALSE(prefs.hasKey("a"));
        EXPECT_EQ(prefs.getInt("a", 9), 9);
        EXPECT_TRUE(prefs.hasKey("b"));

        EXPECT_TRUE(prefs.deleteAll());
    }
    eng::DataStore store = openStore();
    // Checked on a reopened store, so the wipe must have reached the database.
    for (const char* key : {"a", "b", "c"}) EXPECT_FALSE(store.preferences().hasKey(key)) << key;
    EXPECT_EQ(store.preferences().getFloat("b", 9.0f), 9.0f);
    EXPECT_EQ(store.saveFiles().load<int>("record"), 42);
    // The store is usable after a wipe.
    EXPECT_TRUE(store.preferences().setInt("a", 5));
    EXPECT_EQ(store.preferences().getInt("a", 0), 5);
}

// Keys come from outside (a promoted app's id from downloaded configuration): they are only
// ever data, never SQL or patterns.
TEST_F(StoragePreferences, KeysAreOnlyData) {
    const std::string keys[] = {"",   "plain", "it's",      "x'); DELETE FROM preferences; --", "%", "_",
                                "p%", "Việt",  "two\nlines"};
    eng::DataStore store = openStore();
    eng::Preferences& prefs = store.preferences();
    // All keys are written before any is read, each with its own index, so two keys treated as one
    // would show: if "%" and "p%" shared an entry, 6 would replace the 4 stored under "%".
    for (std::size_t i = 0; i < std::size(keys); ++i) ASSERT_TRUE(prefs.setInt(keys[i], static_cast<int>(i)));
    for (std::size_t i = 0; i < std::size(keys); ++i)
        EXPECT_EQ(prefs.getInt(keys[i], -1), static_cast<int>(i));

    // As a LIKE pattern, % would match every key; the checks below show that only the exact key
    // goes.
    EXPECT_TRUE(prefs.deleteKey("%"));
    EXPECT_FALSE(prefs.hasKey("%"));
    EXPECT_TRUE(prefs.hasKey("p%"));
    EXPECT_TRUE(prefs.hasKey("plain"));
    // Key lookup is case sensitive.
    EXPECT_FALSE(prefs.hasKey("PLAIN"));
}

}  // namespace
