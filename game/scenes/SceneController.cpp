/*
 * Builds a scene from its template, draws it and takes it down again, keeping at most one as the
 * current scene. DrawSceneNamed clears the old scene, has GetNewScene build and check the new one,
 * then draws and activates it. The curScene handle and the children of gContainer are the shared
 * state, and Release empties both.
 */
#include "game/scenes/SceneController.h"

#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/core/Platform.h"
#include "game/scenes/MissingSceneError.h"
#include "game/scenes/parts/ScenePart.h"

namespace decider {

std::string SceneTemplatePath(std::string_view className) {
    return "Prefabs/Scene/" + std::string(className);
}

eng::Result<eng::Object*> BuildSceneObject(eng::World& world, const eng::ComponentRegistry& registry,
                                           eng::Resources& resources, std::string_view className,
                                           eng::Object* parent) {
    auto built = eng::instantiate(world, registry, resources, SceneTemplatePath(className), parent);
    // A failed build is passed on as an error; GetNewScene is where it becomes an exception.
    if (!built) return built.error();
    MaterialiseParts(*built.value());
    return built.value();
}

SceneController::~SceneController() = default;

void SceneController::OnInited() {
    SSingleton<SceneController>::OnInited();
    if (!gContainer) gContainer = world().createObject("SceneContainer", &object());
    // Runs once the container exists, and also removes children that the service's template put in
    // it.
    Release();
}

eng::ComponentRegistry& SceneController::Registry() {
    return Platform::Registry();
}

eng::Resources& SceneController::Resources() {
    return Platform::Resources();
}

bool SceneController::HasTemplate(const std::string& className) {
    return static_cast<bool>(Resources().roots().locate(SceneTemplatePath(className), {".json"}));
}

BaseScene* SceneController::DrawSceneNamed(const std::string& className, const BusValue& data) {
    CleanScene();
    BaseScene* scene = GetNewScene(className);
    // Set before Draw, so CurScene() already gives the new scene to code that Draw calls.
    curScene = scene;
    scene->Draw(data);
    scene->object().setActive(true);
    return scene;
}

BaseScene* SceneController::GetNewScene(const std::string& className) {
    const std::string path = SceneTemplatePath(className);
    // Built in its container from the start: moving a finished scene there walks every
    // transform and body in it once more.
    auto built = BuildSceneObject(world(), Registry(), Resources(), className, gContainer.get());
    if (!built) throw MissingSceneError(path);
    eng::Object* root = built.value();
    BaseScene* scene = root->getComponent<BaseScene>();
    if (!scene) {
        // The tree already hangs in the container, so without this a template lacking a BaseScene
        // would leave its objects there after the throw.
        world().destroy(root);
        throw MissingSceneError(path);
    }
    root->setLocalScale({1, 1, 1});
    root->setLocalPosition({0, 0, 0});
    scene->InitData();
    return scene;
}

void SceneController::CleanScene() {
    BaseScene* s = curScene.get();
    if (!s) return;
    s->Clear();
    s->object().setActive(false);
    // The handle is emptied before the destroy call, so CurScene() no longer gives a scene that is
    // on its way out; `s` keeps the pointer for the last line.
    curScene.reset();
    world().destroy(&s->object());
}

void SceneController::Release() {
    // Walks a copy of the child list, since destroying a child may change the list itself.
    if (eng::Object* c = gContainer.get())
        for (eng::Object* child : std::vector<eng::Object*>(c->children())) {
            child->setActive(false);
            world().destroy(child);
        }
    curScene.reset();
}

}  // namespace decider
