// One track row of the music chooser: its name, the chosen mark, and play / pause / restart
// buttons for a preview.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/audio/AudioManager.h"

namespace decider {

class MusicItem : public eng::Component {
public:
    const char* typeName() const override { return "MusicItem"; }

    // Set in the template. btnSelect is the row itself: pressing it chooses the track.
    eng::Handle<eng::ui::Button> btnSelect, btnPlay, btnPause, btnReset;
    eng::Handle<eng::ui::Text> tmpName;
    eng::Handle<eng::Object> gSelect;

    // Keeps the track and its number (from 1); stopped and not chosen.
    void InitData(const MusicAssetModel& v, int idx);
    // Playing shows the pause button, stopped the play button; restart works only while playing.
    void SetPlay(bool start);
    void SetSelected(bool select);

    const MusicAssetModel& Data() const { return data; }
    int Index() const { return index; }
    bool IsPlaying() const { return isPlaying; }
    bool IsSelected() const { return isSelected; }

private:
    MusicAssetModel data;
    int index = 0;
    bool isPlaying = false;
    bool isSelected = false;
};

}  // namespace decider
