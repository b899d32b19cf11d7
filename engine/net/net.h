// engine/net: HTTP GET downloads on worker threads (libcurl) whose answers reach the caller on
// the main thread, and replacing a file whole so a half-written one is never left behind.
#pragma once

#include "engine/net/file_replace.h"
#include "engine/net/http_client.h"
