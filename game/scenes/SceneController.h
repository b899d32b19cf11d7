// Owns the one live match scene: builds it under its container and throws it away again.
#pragma once

#include <memory>

#include "game/core/SSingleton.h"
#include "game/scenes/BaseScene.h"

namespace decider {

class SceneController : public SSingleton<SceneController> {
public:
    const char* typeName() const override { return "SceneController"; }

    void OnInited() override {
        SSingleton<SceneController>::OnInited();
        if (!gContainer) gContainer = world().createObject("SceneContainer", &object());
        Release();
    }

    // Replaces the live scene with a new T and draws it.
    template <class T>
    T* DrawScene(const BusValue& data = {}) {
        CleanScene();
        eng::Object* root = world().createObject(T::kClassName, gContainer.get());
        T* scene = root->addComponent<T>();
        curScene = scene;
        scene->InitData();
        scene->Draw(data);
        return scene;
    }

    void CleanScene() {
        if (BaseScene* s = curScene.get()) {
            s->Clear();
            world().destroy(&s->object());
        }
        curScene.reset();
    }

    BaseScene* CurScene() const { return curScene.get(); }
    eng::Handle<eng::Object> gContainer;

private:
    void Release() {
        if (eng::Object* c = gContainer.get())
            for (eng::Object* child : std::vector<eng::Object*>(c->children())) world().destroy(child);
        curScene.reset();
    }

    eng::Handle<BaseScene> curScene;
};

}  // namespace decider
