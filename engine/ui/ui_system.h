// The UI system of a world: the canvases, raycasts, the routing of pointer, text and key
// input to UI components, keyboard focus and the shared text-run cache. A Canvas adds it on
// its first use; it adds the InputSystem and the Renderer it needs.
//
// Input: it listens to the InputSystem at kInputPriority. A press that lands on a raycast
// target of an enabled canvas (see pointer_handler.h for who gets what) is taken, with every
// later event of that press; presses elsewhere and the wheel over no UI pass on to the game.
// Key and text events are taken only while an element has the focus. A press anywhere but on
// the focused element (or inside it) takes the focus away first.
//
// The canvases follow the screen size as soon as the renderer tells of a change. UI time is
// unscaled: a paused game (time scale 0) keeps scrolling, fading buttons and blinking carets.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "engine/device/clipboard.h"
#include "engine/input/input_events.h"
#include "engine/input/input_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/detail/corner_textures.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/text_run_cache.h"

namespace eng::ui {

class Canvas;
class Graphic;
class Selectable;

// Implemented by what can hold the keyboard focus (text fields).
class KeyboardHandler {
public:
    virtual ~KeyboardHandler() = default;
    // Return true when taken.
    virtual bool onText(const TextEvent& event) = 0;
    virtual bool onKey(const KeyEvent& event) = 0;
    // The focus moved elsewhere (or the element was deactivated).
    virtual void onFocusLost() = 0;
};

class UiSystem : public WorldSystem, public InputListener {
public:
    static constexpr int kInputPriority = 100;

    explicit UiSystem(World& world);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    World& world() const { return world_; }
    Renderer& renderer() const { return renderer_; }
    InputSystem& input() const { return input_; }
    TextRunCache& textRuns() { return textRuns_; }
    CornerTextures& corners() { return corners_; }

    // --- canvases, bottom first ---
    // Changes made while the tick walks the canvases take effect after the walk.
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    void canvasOrderChanged(Canvas& canvas);
    const std::vector<Canvas*>& canvases() const { return canvases_; }

    struct Hit {
        Object* object = nullptr;
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;
    };
    // The top-most raycast target at a screen point (pixels, y down), if any.
    std::optional<Hit> raycast(Vec2 screen) const;
    // Canvas world space (y up) of a screen point, for the current screen.
    Vec2 screenToWorld(Vec2 screen) const;
    Vec2 worldToScreen(Vec2 world) const;

    // --- focus ---
    // `component` must also be a KeyboardHandler; null clears the focus. The element that
    // loses it is told first.
    void setFocus(Component* component);
    Component* focus() const { return focus_.get(); }

    // What text fields copy to and paste from; none (the default): they do neither. Not
    // owned; it must outlive this system or be unset first.
    Clipboard* clipboard() const { return clipboard_; }
    void setClipboard(Clipboard* clipboard) { clipboard_ = clipboard; }

    // --- presses, for widgets ---
    // Whether the press of this pointer has become a drag, and who takes it.
    bool pointerDragging(int pointerId) const;
    Object* dragTarget(int pointerId) const;

    // --- looks ---
    // Counts what can change a selectable's state beyond its own switches, presses and
    // activation: a canvas group's interactable (or its coming, going, ignoring its parents), a
    // reparenting, any pointer event (drags). Selectables compare it rather than walk their
    // groups every tick. An activation elsewhere changes nothing a selectable looks at: the
    // groups above one that is active are active, and its own activation reaches it through
    // onEnable.
    std::uint64_t lookChanges() const { return lookChanges_; }
    void noteLookChange() {
        ++lookChanges_;
        if (!idleLooks_.empty()) wakeIdleLooks();
    }
    // An idle selectable, woken by the next noteLookChange.
    void waitForLookChange(Selectable& selectable);

    // --- dispatch ---
    // The first object from `from` up that has an enabled component taking `type`.
    static Object* findHandler(Object* from, PointerEventType type);
    // Hands the event to every enabled component of `target` taking its type.
    static void deliver(Object& target, const PointerEventData& event);

    bool onPointerEvent(const PointerEvent& event) override;
    bool onTextEvent(const TextEvent& event) override;
    bool onKeyEvent(const KeyEvent& event) override;

    void tick(const Clock& clock) override;
    void objectReparented(Object& object) override;
    void objectActivationChanged(Object& root) override;
    // After tweens and game systems, before the renderer.
    int order() const override { return 500; }

private:
    struct Press {
        int pointerId = 0;
        Handle<Object> pressed;
        Handle<Object> downTarget, upTarget, clickTarget, dragTarget;
        Handle<Canvas> canvas;
        bool dragging = false;
    };
    Press* findPress(int pointerId);
    const Press* findPress(int pointerId) const;
    PointerEventData makeData(const PointerEvent& event, const Press* press,
                              const std::optional<Hit>& hit) const;
    void dropFocusIfGone();
    void applyPendingCanvases();
    void refreshCanvases(PixelSize screen);

    // A canvas added, removed or re-sorted while the canvases are walked waits here.
    struct PendingCanvas {
        Canvas* canvas;
        enum Change : std::uint8_t { Add, Remove, Reorder } change;
    };

    World& world_;
    Renderer& renderer_;
    InputSystem& input_;
    std::vector<Canvas*> canvases_;
    std::vector<PendingCanvas> pendingCanvases_;
    bool walkingCanvases_ = false;
    std::uint64_t lookChanges_ = 0;
    std::vector<Handle<Selectable>> idleLooks_;
    std::uint64_t idleEpoch_ = 0;  // the world's placement epoch last settled
    void wakeIdleLooks();
    std::vector<Press> presses_;
    Handle<Component> focus_;
    bool focusHeld_ = false;  // focus_ was set to something: the tick looks whether it is gone
    Clipboard* clipboard_ = nullptr;
    int screenListener_ = 0;
    std::weak_ptr<const void> rendererLife_;
    TextRunCache textRuns_;
    CornerTextures corners_;
};

}  // namespace eng::ui
