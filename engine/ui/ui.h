// engine/ui: the UI toolkit. A Canvas (with a CanvasScaler) roots a tree of RectTransforms
// laid out in reference units and drawn over the scene; CanvasGroups fade and block whole
// subtrees; Image and Text draw; Button, Toggle, Slider, TextInput and Dropdown take input;
// ScrollView scrolls and ListView recycles cells for a delegate; EventTrigger listens on any
// element; DesktopGalleryPicker and DesktopImageCropper are the desktop's gallery and cropping
// view. Pointer input reaches them through the UiSystem (see pointer_handler.h for who
// gets which event); UiDriver drives it all in tests. registerUiComponents makes every
// component available to templates. FrameRateOverlay draws frame times over everything.
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/crop_view.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/frame_rate_overlay.h"
#include "engine/ui/gallery_view.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/list_view.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_edit.h"
#include "engine/ui/text_input.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_build.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_registry.h"
#include "engine/ui/ui_system.h"
