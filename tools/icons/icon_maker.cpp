/*
 * Builds the new entries in a vector of their own, then adds them to the catalogue and notes the
 * position they start at, which the optional filter needs.
 */
#include "tools/icons/icon_maker.h"

#include <stdexcept>

#include "engine/core/log.h"

namespace icons {

void IconMaker::CreateData() {
    if (!listDefaultSO) throw std::invalid_argument("IconMaker: no catalogue to fill");
    std::vector<ListDefaultItem> made;
    made.reserve(listIcon.size());
    for (std::size_t i = 0; i < listIcon.size(); ++i) {
        made.push_back({StartId + static_cast<int>(i), listIcon[i].name, listIcon[i].sprIcon});
    }
    auto& items = listDefaultSO->Items;
    int baseIndex = 0;
    if (items && !items->empty()) {
        // The filter range counts positions in Items, not Ids: with 10 entries present and 3
        // pictures added, it is [10, 12] whatever StartId is.
        baseIndex = static_cast<int>(items->size());
        items->insert(items->end(), made.begin(), made.end());
    } else {
        items = std::move(made);
    }
    if (!FilterName.empty()) {
        if (!listDefaultSO->Filters) listDefaultSO->Filters.emplace();
        listDefaultSO->Filters->push_back(
            {FilterName, std::nullopt,
             std::vector<int>{baseIndex, baseIndex + static_cast<int>(listIcon.size()) - 1}});
    }
    eng::logDebug("========= DONE ========== ", items->size());
}

}  // namespace icons
