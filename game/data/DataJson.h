// How the shared records are written as JSON: the saved user data and catalogue, and the
// packaged catalogues. Decoding is strict about types (a record that does not decode is
// reported as absent by the store) and lenient about missing optional fields.
#pragma once

#include <nlohmann/json.hpp>

#include "game/data/DataModel.h"

namespace decider {

void to_json(nlohmann::json& j, const ParticipantItemModel& p);
void from_json(const nlohmann::json& j, ParticipantItemModel& p);
void to_json(nlohmann::json& j, const UDModelApp& u);
void from_json(const nlohmann::json& j, UDModelApp& u);
void to_json(nlohmann::json& j, const ListDefaultItem& i);
void from_json(const nlohmann::json& j, ListDefaultItem& i);
void to_json(nlohmann::json& j, const FilterItemModel& f);
void from_json(const nlohmann::json& j, FilterItemModel& f);
void to_json(nlohmann::json& j, const ListDefaultSO& c);
void from_json(const nlohmann::json& j, ListDefaultSO& c);

}  // namespace decider
