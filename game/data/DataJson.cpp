/*
 * Converts the shared records to and from JSON through to_json and from_json overloads that
 * nlohmann::json picks by type, so a nested record is handled by its own overload. Required fields
 * are read with at(), which throws when the key is missing; optional ones keep their default.
 * Sprites, built filter lists and cached entries are not written, as they are resolved again after
 * loading.
 */
#include "game/data/DataJson.h"

#include "engine/core/core.h"

namespace decider {
namespace {

using nlohmann::json;

// A cast alone would accept any integer, so the values are listed: 51 passes, while 3 throws and
// the whole record fails to decode. A new ParticipantType has to be added here too.
ParticipantType typeFrom(const json& j) {
    const int v = j.get<int>();
    switch (v) {
        case 0:
        case 1:
        case 2:
        case 51:
            return static_cast<ParticipantType>(v);
        default:
            throw std::invalid_argument("unknown participant type " + std::to_string(v));
    }
}

// Names are written as text whatever bytes they came with (a damaged file, a cut paste), so a
// save is never refused for one of them.
std::string text(const std::string& name) {
    return eng::utf8::repaired(name);
}

// An absent key and an explicit null both leave `out` as it was; a present value of the wrong type
// still throws.
template <class T>
void readOptional(const json& j, const char* key, T& out) {
    if (auto it = j.find(key); it != j.end() && !it->is_null()) out = it->get<T>();
}

}  // namespace

void to_json(json& j, const ParticipantItemModel& p) {
    j = json{{"Id", p.Id}, {"Type", static_cast<int>(p.Type)}, {"Name", text(p.Name)}};
}
void from_json(const json& j, ParticipantItemModel& p) {
    p.Id = j.at("Id").get<int>();
    p.Type = typeFrom(j.at("Type"));
    readOptional(j, "Name", p.Name);
}

void to_json(json& j, const UDModelApp& u) {
    j = json{{"Participants", u.Participants}, {"Time", u.Time}, {"IsNightMode", u.IsNightMode}};
}
void from_json(const json& j, UDModelApp& u) {
    u.Participants = j.at("Participants").get<std::vector<ParticipantItemModel>>();
    u.Time = j.at("Time").get<int>();
    readOptional(j, "IsNightMode", u.IsNightMode);
}

void to_json(json& j, const ListDefaultItem& i) {
    j = json{{"Id", i.Id}, {"Name", text(i.Name)}};
}
void from_json(const json& j, ListDefaultItem& i) {
    i.Id = j.at("Id").get<int>();
    readOptional(j, "Name", i.Name);
}

// A missing list is written as null rather than [], so it stays distinct from one that is present
// but empty.
void to_json(json& j, const FilterItemModel& f) {
    j = json{{"Name", text(f.Name)}};
    j["ItemIDs"] = f.ItemIDs ? json(*f.ItemIDs) : json(nullptr);
    j["IndexRange"] = f.IndexRange ? json(*f.IndexRange) : json(nullptr);
}
void from_json(const json& j, FilterItemModel& f) {
    readOptional(j, "Name", f.Name);
    // Cleared first, so decoding into a used object can't keep lists the JSON lacks.
    f.ItemIDs.reset();
    f.IndexRange.reset();
    if (auto it = j.find("ItemIDs"); it != j.end() && !it->is_null()) f.ItemIDs = it->get<std::vector<int>>();
    if (auto it = j.find("IndexRange"); it != j.end() && !it->is_null())
        f.IndexRange = it->get<std::vector<int>>();
}

void to_json(json& j, const ListDefaultSO& c) {
    j = json{{"Type", static_cast<int>(c.Type)}, {"Name", text(c.Name)}};
    if (c.Items) {
        // Starts as an array so that an empty catalogue is saved as [] and not null. Null entries
        // are dropped, since an entry without an Id would not decode.
        json items = json::array();
        for (const auto& i : *c.Items)
            if (i) items.push_back(*i);
        j["Items"] = std::move(items);
    } else {
        j["Items"] = nullptr;
    }
    j["Filters"] = c.Filters ? json(*c.Filters) : json(nullptr);
}
void from_json(const json& j, ListDefaultSO& c) {
    c.Type = typeFrom(j.at("Type"));
    readOptional(j, "Name", c.Name);
    c.Items.reset();
    c.Filters.reset();
    if (auto it = j.find("Items"); it != j.end() && !it->is_null()) {
        c.Items = std::vector<ItemRef>{};
        for (const auto& e : *it)
            c.Items->push_back(std::make_shared<ListDefaultItem>(e.get<ListDefaultItem>()));
    }
    if (auto it = j.find("Filters"); it != j.end() && !it->is_null())
        c.Filters = it->get<std::vector<FilterItemModel>>();
}

}  // namespace decider
