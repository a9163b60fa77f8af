#pragma once
// What each test starts from: a fresh process's state. Every singleton, installed
// service and run-wide static enrols its own reset when it is made (engine/base/RunWide.h);
// this runs them all, then does what the game does as it starts: the desktop's decoders
// and every registration. The test environment calls it before every test
// (TestEnvironment.cpp); safe without an engine.
void StartFreshRun();
