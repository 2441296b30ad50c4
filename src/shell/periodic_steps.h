// The main loop's periodic steps, one row each: what makes it a step at all, when it falls due, what
// it runs and where in the turn. The turn (MainTurn) runs them and the idle wait (NextDueIn) sleeps
// until the nearest one is due, both from this one table, so a new step is written once.
#pragma once

#include <span>
#include <string_view>

#include "base/due_time.h"

namespace zorp {

struct Zorp;

// Where in a turn a step runs.
enum class TurnPhase {
  BeforeInput,  // first, before the TNC's waiting lines and the key
  AfterKeys,    // after the key, before the port notice and the wait
};

struct PeriodicStep {
  std::string_view name;  // for the tests' messages
  TurnPhase phase = TurnPhase::BeforeInput;
  bool (*applies)(const Zorp&) = nullptr;    // the device or state that makes it a step at all, now
  DueTime (*due)(const Zorp&) = nullptr;     // when its timed work falls due
  void (*run)(Zorp&, double now) = nullptr;  // now: the timer at the start of the turn
  // The step runs every turn it applies and tests its own timing, through the same due: it reads its
  // port each turn, and it is called from elsewhere too. Otherwise the turn runs it once due.
  bool everyTurn = false;
  // Whether the step's timed work waits for input the platform watches (its device's data, a key),
  // due or not: the idle wait then leaves the wake to that input. Null: it never does.
  bool (*waitsForInput)(const Zorp&) = nullptr;
};

// Every step, in the order a turn runs them.
std::span<const PeriodicStep> PeriodicSteps();
// The steps of one phase of the turn, each that applies, when it is due (or every turn).
void RunPeriodicSteps(Zorp& z, TurnPhase phase, double now);
// Seconds from now until the nearest applying step falls due, 0 when one is due now; steps waiting
// for input are left out. Infinite when none is left.
double NextStepDueIn(const Zorp& z, double now);

}  // namespace zorp
