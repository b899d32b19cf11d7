/*
 * Resolves the links between records: filters to the catalogue entries they select, and
 * participants to the entry and icon their type and id name. Lookups hand out the shared entry
 * objects themselves, so an icon set later on an entry shows through each holder. SetData has to
 * run again after Items changes, because a built filter list does not follow it.
 */
#include "game/data/DataModel.h"

#include "engine/render/sprite.h"
#include "game/data/DataManager.h"

namespace decider {

// The list is rebuilt from empty at each call. Ids without an entry are skipped, and an entry
// chosen by both ItemIDs and IndexRange appears twice.
void FilterItemModel::SetFilterItems(const std::vector<ItemRef>& items) {
    filterItems = std::vector<ItemRef>{};
    if (ItemIDs) {
        for (int id : *ItemIDs)
            for (const auto& item : items)
                if (item && item->Id == id) {
                    filterItems->push_back(item);
                    break;
                }
    }
    if (IndexRange && IndexRange->size() >= 2) {
        const int first = (*IndexRange)[0], last = (*IndexRange)[1];
        // Both ends are inclusive and cut to the list: over four items, [-1, 1] gives positions 0
        // and 1, and [2, 9] gives 2 and 3.
        for (int p = std::max(first, 0); p <= last; ++p) {
            if (static_cast<std::size_t>(p) >= items.size()) break;
            filterItems->push_back(items[static_cast<std::size_t>(p)]);
        }
    }
}

void ListDefaultSO::SetData() {
    if (!Filters || !Items) return;
    for (auto& f : *Filters) f.SetFilterItems(*Items);
}

std::shared_ptr<ListDefaultSO> ListDefaultSO::Clone() const {
    auto copy = std::make_shared<ListDefaultSO>();
    copy->Type = Type;
    copy->Name = Name;
    if (Items) {
        copy->Items = std::vector<ItemRef>{};
        for (const auto& item : *Items)
            if (item) copy->Items->push_back(std::make_shared<ListDefaultItem>(*item));
    }
    if (Filters) {
        copy->Filters = std::vector<FilterItemModel>{};
        // Copied field by field because a plain copy would carry the built list, which points at
        // the original's entries.
        for (const auto& f : *Filters) {
            FilterItemModel g;
            g.Name = f.Name;
            g.ItemIDs = f.ItemIDs;
            g.IndexRange = f.IndexRange;
            copy->Filters->push_back(std::move(g));
        }
    }
    return copy;
}

ItemRef ParticipantItemModel::DefaultItem(const AppConfigSO& config) {
    // An Id changed since the last lookup misses the cache and is searched anew.
    if (defaultItem && defaultItem->Id == Id) return defaultItem;
    for (const auto& catalogue : config.ListDefaults) {
        if (!catalogue || catalogue->Type != Type) continue;
        // Only the first catalogue of the type is searched.
        if (catalogue->Items)
            for (const auto& item : *catalogue->Items)
                if (item && item->Id == Id) {
                    defaultItem = item;
                    break;
                }
        break;
    }
    return defaultItem;
}

ItemRef ParticipantItemModel::DefaultItem() {
    if (!DataManager::HasInstance()) return defaultItem;
    return DefaultItem(DataManager::Instance()->AppConfigSO);
}

eng::Sprite WorldIconSprite(const SpriteRef& icon) {
    if (!icon) return {};
    eng::Sprite s = *icon;
    // A 256-pixel icon gets twice the default pixels per unit, so it is as wide in the world as a
    // 128-pixel one. Narrower icons keep their scale, and the shared sprite is unchanged because
    // `s` is a copy.
    if (s.rect.w > kIconDesignPixels)
        s.pixelsPerUnit =
            eng::Sprite::kDefaultPixelsPerUnit * static_cast<float>(s.rect.w) / kIconDesignPixels;
    return s;
}

SpriteRef ParticipantItemModel::Icon(const AppConfigSO& config) {
    ItemRef item = DefaultItem(config);
    return item && item->sprIcon ? item->sprIcon : config.sprNoneIcon;
}

int ClampedMatchTime(int time, const AppConfigSO& config) {
    // The minimum wins over a maximum below it, as in the time editor.
    if (time < config.TimeMin) return config.TimeMin;
    if (time > config.TimeMax) return config.TimeMax;
    return time;
}

}  // namespace decider
