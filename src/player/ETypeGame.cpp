/*
 * Names a game type through a switch without a default; unlisted values reach the last return.
 */
#include "player/ETypeGame.h"

const char* EnumName(ETypeGame type) {
  switch (type) {
    case ETypeGame::Game50Question:
      return "Game50Question";
    case ETypeGame::Game100Question:
      return "Game100Question";
    case ETypeGame::TimeGame:
      return "TimeGame";
  }
  return "Unknown";
}
