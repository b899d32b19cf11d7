// engine/render: drawing the world with SDL2, into a window or an offscreen surface with the
// same code. A Renderer system draws the world through the main Camera: SpriteRenderer,
// TrailRenderer, WorldText, ShapeRenderer, ArcRenderer and GlowRenderer components (all
// Renderables) in sorting order, then screen-space overlays. Textures keep their pixels and
// upload lazily to each target; shapes, arcs and glows are drawn from generated textures
// cached per size and colour, and batches of triangles are built in buffers reused every
// frame; frames can be captured to images. app_loop.h runs a world in a window (ticks paced
// by real time, separate from frames) or headless.
#pragma once

#include "engine/render/app_loop.h"
#include "engine/render/arc_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/draw_context.h"
#include "engine/render/font_cache.h"
#include "engine/render/glow_renderer.h"
#include "engine/render/picture_key.h"
#include "engine/render/pixel_types.h"
#include "engine/render/render_target.h"
#include "engine/render/renderable.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_video.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/shape_textures.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/render/tick_pacer.h"
#include "engine/render/trail_renderer.h"
#include "engine/render/vertex.h"
#include "engine/render/view_transform.h"
#include "engine/render/window_habits.h"
#include "engine/render/world_text.h"
