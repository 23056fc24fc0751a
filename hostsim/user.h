// Plays the user in front of the plug-in's modal dialogs. The steps run from
// a thread timer, which the dialog's own modal loop dispatches, so every key
// and click goes through the dialog manager as a real one would. One step
// per timer tick: a tick comes only when the queue has nothing else, so each
// step sees the effect of the one before.
//
// The steps' grammar is in hostsim/steps.h, the snapshots the user takes in
// hostsim/snapshot.h; this header includes both, for the suite.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "hostsim/plugin.h"
#include "hostsim/snapshot.h"
#include "hostsim/steps.h"
#include "hostsim/watched_calls.h"

// Where "snap" puts a picture given by a bare file name ("." at first), and
// the path a file name stands for there.
void SetPictureFolder(const std::string& folder);
std::string PicturePath(const std::string& file);

// What the user does about a dialog still up when the steps are used up:
// cancel it and record the fact (so a wrong step fails at once, instead of
// leaving the call hanging), cancel it without a word (steps that leave
// some dialogs to that cancel on purpose, as a random user's do), or leave
// it to a person at the display. A step the dialog cannot take is recorded
// whatever the choice.
enum class WhenStepsRunOut { kCancel, kCancelQuietly, kWaitForPerson };

// When the user takes the steps: one per timer tick, each on the dialog as
// the one before left it, after a snapshot of the dialog as it first shows;
// or all at once as the dialog comes up (activated), without a snapshot,
// for calls made by the thousand, where ticks would cost more than the
// dialog. A dialog left up after them is still cancelled from the timer.
enum class UserPace { kStepPerTick, kAtOnce };

// What the user saw and could not do.
struct UserRecord {
  std::vector<DialogSnapshot> dialogs;  // each as it first showed, plus "look"s
  // One line per dialog the steps did not answer and the user cancelled,
  // naming the dialog and the step that missed.
  std::vector<std::string> missedSteps;
};

// Arms the user: the modal dialogs that appear from now on are snapshotted,
// and `steps` are carried out in order on the dialog of the moment: the
// newest made since this call that is visible and enabled. Windows made
// before (a progress window a script left open, a leftover) are passed
// over. `FinishUser` disarms and returns what was seen.
void StartUser(const std::vector<UserStep>& steps, WhenStepsRunOut whenDone = WhenStepsRunOut::kCancel,
               UserPace pace = UserPace::kStepPerTick);
UserRecord FinishUser();

// Carries out one step on `dialog` at once, as the user does; false, saying
// why in `problem`, when the dialog does not offer what the step needs.
// The steps that post a person's input (press, key, type, choose, click,
// close) act on a dialog of another process as well: a test drives a
// program from outside with them.
bool PerformUserStep(HWND dialog, const UserStep& step, std::string* problem);

// Calls function `id` while the user answers its dialogs with `steps`,
// then serves the host's queue as between two calls of a script.
struct UserCall {
  FunctionOutcome outcome;
  UserRecord user;
};
UserCall CallWithUser(uint32_t id, const std::string& parameter, const std::vector<UserStep>& steps,
                      const std::string& initialResult = std::string(),
                      WhenStepsRunOut whenDone = WhenStepsRunOut::kCancel, HandleFault fault = HandleFault::kNone);

