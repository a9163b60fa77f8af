#pragma once
// The application's version string and the build's date, fixed at build time.
#include <cstdint>

const char* GameVersion();
// Unix seconds at the start of the UTC day the build was configured on: no clock that
// is right reads earlier.
int64_t BuildUnixTime();
