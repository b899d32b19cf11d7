// Storage: the app's folders and its one database of preferences and save files.
//
//   auto folders = eng::prepareFolders(eng::FolderSource::fromEnvironment(dataDirFlag));
//   eng::FolderLock lock(folders->data);             // one app per folder: check lock.state()
//   auto store = eng::DataStore::open(folders->data);
//   store->preferences().setInt("volume", 3);
//   store->saveFiles().save("profile", profile);   // profile has to_json / from_json
//
// A damaged store file is moved aside and whatever can still be read from it is copied into a
// fresh one; store->recovery() tells the app whether to say so.
//
// Everything here runs on the thread that opened the store; a DataStore is not shared between
// threads. Every change is committed when its call returns.
#pragma once

#include "engine/storage/data_store.h"
#include "engine/storage/event_log.h"
#include "engine/storage/folder_lock.h"
#include "engine/storage/folders.h"
#include "engine/storage/preferences.h"
#include "engine/storage/save_files.h"
#include "engine/storage/schema.h"
#include "engine/storage/score_table.h"
#include "engine/storage/tournament_log.h"
