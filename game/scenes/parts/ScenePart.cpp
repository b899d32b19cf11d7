#include "game/scenes/parts/ScenePart.h"

#include <typeinfo>
#include <utility>
#include <vector>

namespace decider {
namespace {

// Whether a component is a part, asked of each dynamic type once: a scene holds hundreds of
// components of a few dozen types, and a cast per component costs more than the walk itself.
class PartFinder {
public:
    void collect(const eng::Object& o, std::vector<ScenePart*>& out) {
        for (const auto& c : o.components())
            if (ScenePart* part = asPart(*c); part && part->alive()) out.push_back(part);
        for (const eng::Object* child : o.children()) collect(*child, out);
    }

private:
    ScenePart* asPart(eng::Component& c) {
        const std::type_info* type = &typeid(c);
        for (const auto& [known, isPart] : kinds_)
            if (known == type) return isPart ? static_cast<ScenePart*>(&c) : nullptr;
        ScenePart* part = dynamic_cast<ScenePart*>(&c);
        kinds_.emplace_back(type, part != nullptr);
        return part;
    }

    std::vector<std::pair<const std::type_info*, bool>> kinds_;
};

}  // namespace

void MaterialiseParts(eng::Object& root) {
    std::vector<ScenePart*> parts;
    PartFinder().collect(root, parts);
    for (ScenePart* part : parts) part->MaterialiseOnce();
}

}  // namespace decider
