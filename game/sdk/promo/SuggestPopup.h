// The cross-promotion popup: one suggested app with its picture or clip, a play button that
// opens its store page and a close button. It destroys itself when hidden after a show.
#pragma once

#include <memory>
#include <optional>

#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/data/DataModel.h"
#include "game/sdk/config/SDataModel.h"
#include "game/sdk/promo/SuggestVideoPlayer.h"
#include "game/sdk/ui/SDKBasePopup.h"

namespace decider {

class SuggestPopup : public SDKBasePopup {
public:
    const char* typeName() const override { return "SuggestPopup"; }

    // Editor-set.
    eng::Handle<eng::ui::Image> imgGame;
    eng::Handle<eng::ui::Text> tmpTitle, tmpPlay, tmpNameGame;
    eng::Handle<eng::ui::Image> videoGame;  // the clip's frames are drawn here
    eng::Handle<eng::ui::Button> btnPlay, btnClose;

    void Init() override;
    // `data` is the SuggestItemModel to show.
    void Show(const BusValue& data) override;
    void Hide() override;
    void Clear() override;

    void OnClickedPlayButton();
    void OnClickedCloseButton();

    bool IsShowed() const { return isShowed; }
    const std::optional<SuggestItemModel>& App() const { return app; }
    // The clip's player while one plays (tests and offline rendering wait on it).
    SuggestVideoPlayer* Player() const { return player_.get(); }

protected:
    // Moves the clip by scaled game time, as the show animation moves: a paused game holds both.
    void onTick(float dt) override;

private:
    void ShowVideo();
    void ShowImage();
    void ClearMedia();
    void MarkDone();
    // No clip that plays: the app is not offered again and the popup hides.
    void DropClip();
    // False when the popup was hidden (and so is gone).
    bool ShowSprite(const SpriteRef& sprite);

    std::optional<SuggestItemModel> app;
    bool isShowed = false;
    std::unique_ptr<SuggestVideoPlayer> player_;
};

}  // namespace decider
