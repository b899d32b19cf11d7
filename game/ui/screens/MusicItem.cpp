/*
 * Keeps a track row's playing and chosen flags in step with its buttons and mark; it starts no
 * sound itself.
 */
#include "game/ui/screens/MusicItem.h"

namespace decider {

void MusicItem::InitData(const MusicAssetModel& v, int idx) {
    data = v;
    index = idx;
    if (eng::ui::Text* name = tmpName.get()) name->setText(v.Name);
    // Going through the setters resets the buttons and the mark along with the flags.
    SetPlay(false);
    SetSelected(false);
}

void MusicItem::SetPlay(bool start) {
    isPlaying = start;
    if (eng::ui::Button* b = btnPause.get()) b->object().setActive(start);
    if (eng::ui::Button* b = btnPlay.get()) b->object().setActive(!start);
    if (eng::ui::Button* b = btnReset.get()) b->setInteractable(start);
}

void MusicItem::SetSelected(bool select) {
    isSelected = select;
    if (eng::Object* mark = gSelect.get()) mark->setActive(select);
}

}  // namespace decider
