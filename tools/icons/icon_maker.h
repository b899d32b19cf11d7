// IconMaker: fills a catalogue from a list of pictures, one entry per picture, and optionally
// adds a filter spanning the new entries.
#pragma once

#include <string>
#include <vector>

#include "tools/icons/catalogue_model.h"

namespace icons {

struct IconPicture {
    std::string sprIcon;  // resource path without extension
    std::string name;     // may be empty: the entry's Name is then empty too
};

struct IconMaker {
    ListDefaultSO* listDefaultSO = nullptr;
    std::vector<IconPicture> listIcon;
    int StartId = 0;
    std::string FilterName;

    // Entries get Id = StartId + index, appended after any the catalogue has. With a
    // FilterName, a filter of that name covers them by IndexRange [first, last] position.
    void CreateData();
};

}  // namespace icons
