/*
 * Turns the number of a scene event into a StartWalk or CancelWalk call on the current player, if
 * there is one.
 */
#include "player/ButtonMoveController.h"

#include "player/PlayerController.h"
#include "registry/GameManager.h"

namespace hq {

void ButtonMoveController::awake() {
  step("SetMove", [this](const StepArg& a) { SetMove(argInt(a)); });
}

void ButtonMoveController::SetMove(int move) {
  PlayerController* pc = GameManager::Instance().playerController.get();
  if (!pc) return;
  if (move != 0)
    pc->StartWalk(move < 0);
  else
    pc->CancelWalk();
}

}  // namespace hq
