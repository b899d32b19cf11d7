// Owns the one live match scene: builds a scene of a class from its template
// "Prefabs/Scene/" + class name under its container, and throws it away again.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/result.h"
#include "engine/resources/resources.h"
#include "game/core/SSingleton.h"
#include "game/scenes/BaseScene.h"

namespace decider {

// The template path of a scene class.
std::string SceneTemplatePath(std::string_view className);

// Instantiates a scene template under `parent` and turns its parts into engine bodies and
// colliders (game/scenes/parts); the tree's creation hooks have run when it returns.
eng::Result<eng::Object*> BuildSceneObject(eng::World& world, const eng::ComponentRegistry& registry,
                                           eng::Resources& resources, std::string_view className,
                                           eng::Object* parent = nullptr);

class SceneController : public SSingleton<SceneController> {
public:
    const char* typeName() const override { return "SceneController"; }
    ~SceneController() override;

    // Set in the service's template; made under the service when left out.
    eng::Handle<eng::Object> gContainer;

    void OnInited() override;

    // Throws the live scene away, builds a T from its template and draws it. A missing
    // template raises MissingSceneError, leaving no live scene.
    template <class T>
    T* DrawScene(const BusValue& data = {}) {
        return dynamic_cast<T*>(DrawSceneNamed(T::kClassName, data));
    }
    BaseScene* DrawSceneNamed(const std::string& className, const BusValue& data = {});
    // Clears, hides and destroys the live scene, if any.
    void CleanScene();
    BaseScene* CurScene() const { return curScene.get(); }

    // Whether the class's scene template is packaged (modes that do not exist yet have none).
    bool HasTemplate(const std::string& className);

    eng::ComponentRegistry& Registry();
    eng::Resources& Resources();

private:
    BaseScene* GetNewScene(const std::string& className);
    void Release();

    eng::Handle<BaseScene> curScene;
    // Used when the platform hands over none (tests).
};

}  // namespace decider
