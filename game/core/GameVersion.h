#pragma once
// The application's version string, fixed at build time (the project version).
const char* GameVersion();
