// A name that is not UTF-8 text (a damaged file, bytes from a paste) is saved with replacement
// characters: the store, which takes text only, never refuses the user's data for it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/data/DataJson.h"

namespace decider {
namespace {

TEST(DataNames, NamesThatAreNotUtf8AreWrittenWithReplacementCharacters) {
    UDModelApp app;
    app.Time = 60;
    app.Participants.resize(2);
    app.Participants[0].Name =
        "Jap\xff"
        "an";
    app.Participants[1].Name = "Zo\xc3\xab";
    const nlohmann::json j = app;
    std::string text;
    ASSERT_NO_THROW(text = j.dump());
    const UDModelApp back = nlohmann::json::parse(text).get<UDModelApp>();
    EXPECT_EQ(back.Participants[0].Name,
              "Jap\xEF\xBF\xBD"
              "an");
    EXPECT_EQ(back.Participants[1].Name, "Zo\xc3\xab") << "sound text is kept as it is";
    EXPECT_EQ(back.Time, 60);

    ListDefaultSO catalogue;
    catalogue.Name = "\xfe";
    catalogue.Items = std::vector<ItemRef>{std::make_shared<ListDefaultItem>()};
    (*catalogue.Items)[0]->Name = "Player \xc3";
    const nlohmann::json c = catalogue;
    ASSERT_NO_THROW(text = c.dump());
    EXPECT_EQ(nlohmann::json::parse(text)["Items"][0]["Name"], "Player \xEF\xBF\xBD");
}

}  // namespace
}  // namespace decider
