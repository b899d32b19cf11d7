// The records the whole app shares: participants, catalogues and their filters, menu entries and
// the app configuration. Catalogue entries are shared objects: filters and participants' caches
// hold the same entries the catalogue lists, as the editor and the scenes expect.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
struct Sprite;
}

namespace decider {

using SpriteRef = std::shared_ptr<eng::Sprite>;

// Participant icons take the world room of a 128-pixel picture (custom photos are cut to 128,
// emoji avatars come at 128); a sharper one (the 256-pixel flags) keeps that size in the world
// and spends its extra pixels on detail. An empty sprite for none.
inline constexpr int kIconDesignPixels = 128;
eng::Sprite WorldIconSprite(const SpriteRef& icon);

enum class ParticipantType : int { Any = 0, Country = 1, Avatar = 2, Custom = 51 };

// One catalogue entry.
struct ListDefaultItem {
    int Id = 0;
    std::string Name;
    SpriteRef sprIcon;  // custom entries get theirs from the stored file at start
};
using ItemRef = std::shared_ptr<ListDefaultItem>;

// A named subset of one catalogue.
class FilterItemModel {
public:
    std::string Name;
    std::optional<std::vector<int>> ItemIDs;
    std::optional<std::vector<int>> IndexRange;

    // The entries named by ItemIDs (in their order), then the run IndexRange gives.
    void SetFilterItems(const std::vector<ItemRef>& items);
    // None until SetFilterItems has run.
    const std::optional<std::vector<ItemRef>>& FilterItems() const { return filterItems; }

private:
    std::optional<std::vector<ItemRef>> filterItems;
};

// One catalogue.
struct ListDefaultSO {
    ParticipantType Type = ParticipantType::Any;
    std::string Name;
    std::optional<std::vector<ItemRef>> Items;
    std::optional<std::vector<FilterItemModel>> Filters;

    // Builds every filter's list from Items.
    void SetData();
    // A deep copy: new entry objects, no built filter lists.
    std::shared_ptr<ListDefaultSO> Clone() const;
};
using CatalogueRef = std::shared_ptr<ListDefaultSO>;

// One game-mode entry of the menu.
struct MenuItemModel {
    int Id = 0;
    SpriteRef SprIcon;
    std::string Name;
    std::string IconPath;  // the packaged picture SprIcon is loaded from
};

// The app configuration.
struct AppConfigSO {
    std::vector<MenuItemModel> menuItems;
    std::vector<CatalogueRef> ListDefaults;
    int TimeMax = 120;
    int TimeMin = 15;
    int TimeDelta = 5;
    SpriteRef sprNoneIcon;
};

// One participant: a name and a catalogue entry named by type and id.
class ParticipantItemModel {
public:
    int Id = 0;
    ParticipantType Type = ParticipantType::Any;
    std::string Name;

    // The entry, resolved through the first catalogue of this type in `config` and cached; when
    // nothing is found the cache is returned as it was (none, or an earlier entry).
    ItemRef DefaultItem(const AppConfigSO& config);
    // Resolved through the data store's configuration.
    ItemRef DefaultItem();
    void SetDefaultItem(ItemRef item) { defaultItem = std::move(item); }
    // The sprite readers show: the entry's, or the configuration's none-icon.
    SpriteRef Icon(const AppConfigSO& config);

private:
    ItemRef defaultItem;
};

// The user's data, saved as a whole.
struct UDModelApp {
    std::vector<ParticipantItemModel> Participants;
    int Time = 45;
    bool IsNightMode = false;
};

// The match time a stored `time` plays: held to the configured bounds. A stored value outside
// them (an older version's, a damaged one) is left in the store; the time editor shows it
// clamped and saves it on OK.
int ClampedMatchTime(int time, const AppConfigSO& config);

}  // namespace decider
