/*
 * Wraps the build's CC_VERSION and CC_BUILD_UNIX_TIME in plain functions for callers.
 */
#include "game/core/GameVersion.h"

const char* GameVersion() { return CC_VERSION; }

int64_t BuildUnixTime() { return CC_BUILD_UNIX_TIME; }
