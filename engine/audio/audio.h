// Audio: clips, the device they play on, and the AudioSource component.
//
//   auto& audio = world.addSystem<eng::AudioSystem>(world, eng::openAudioDevice(world.clock()));
//   auto clip = audio.loadClip("resources/Sounds/hit.wav");   // Result: check before use
//   auto* source = object->addComponent<eng::AudioSource>();
//   source->setClip(*clip);
//   source->play();
//   source->playOneShot(other, 0.5f);
//
// Devices: openAudioDevice (SDL_mixer, or silent when there is no sound device),
// SimulatedAudioDevice (silent, timed by the world's clock), RecordingAudioDevice (tests) and
// SoundTrackRecorder (keeps the files and moments of what played, for an offline mix).
// Sound runs on unscaled time; a world at time scale 0 does not pause it.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/deferred_audio_device.h"
#include "engine/audio/recording_audio_device.h"
#include "engine/audio/sdl_mixer_device.h"
#include "engine/audio/simulated_audio_device.h"
#include "engine/audio/sound_track_recorder.h"
