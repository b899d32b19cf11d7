// A damaged byte inside a stored name costs that character, not the record: the user's other
// settings are read as they were, and the stored text is left for whoever can read it.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/storage/storage.h"
#include "tests/engine/storage/storage_test_support.h"

namespace {

class StorageTextRecord : public storage_test::StorageFixture {};

TEST_F(StorageTextRecord, NamesThatAreNotUtf8AreReadWithReplacementCharacters) {
    { eng::DataStore store = openStore(); }
    const std::string stored =
        "{\"Participants\":[{\"Name\":\"Jap\xff"
        "an\"},{\"Name\":\"\xc3\"}],\"Time\":60}";
    ASSERT_NO_FATAL_FAILURE(
        storage_test::execRaw(databaseFile(), "INSERT INTO records VALUES('ES3_UDM_APP', '" + stored + "')"));
    eng::DataStore store = openStore();
    const auto document = store.saveFiles().loadJson("ES3_UDM_APP");
    ASSERT_TRUE(document.has_value()) << "the record is read, not lost";
    EXPECT_EQ((*document)["Time"], 60);
    EXPECT_EQ((*document)["Participants"][0]["Name"],
              "Jap\xEF\xBF\xBD"
              "an");
    EXPECT_EQ((*document)["Participants"][1]["Name"], "\xEF\xBF\xBD");
    EXPECT_EQ(storage_test::rawRecord(databaseFile(), "ES3_UDM_APP"), stored) << "stored text untouched";
    EXPECT_EQ(problems().size(), 1u) << "one warning for the record";
}

}  // namespace
