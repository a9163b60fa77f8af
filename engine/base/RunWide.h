#pragma once
// Run-wide state: what outlives one run of the loop (singletons, installed services,
// statics a run sets). Each owner enrols how to drop its state when the state is first
// made, so ResetRunWide() brings back what a fresh process has without anyone keeping
// a list: tests call it before and after each test.
//
//   static const bool enrolled = engine::EnrolReset([] { Installed().reset(); });
namespace engine {

// Adds `reset` to what ResetRunWide runs; the same function again is ignored. Returns
// true, so it can initialise a static that makes the enrolment happen once.
bool EnrolReset(void (*reset)());

// Runs every enrolled reset, the latest enrolled first (as destructors run).
void ResetRunWide();

}  // namespace engine
