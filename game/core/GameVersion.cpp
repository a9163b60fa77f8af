#include "game/core/GameVersion.h"

const char* GameVersion() { return CC_VERSION; }
