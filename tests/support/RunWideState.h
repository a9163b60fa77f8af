#pragma once
// Everything that outlives one test: the game's singletons and statics, the installed
// host services and the asset root. The test environment resets it before and after
// every test (TestEnvironment.cpp), so each test starts from what a fresh run has.

// Safe without an engine: nothing it drops needs one.
void ResetRunWideState();
