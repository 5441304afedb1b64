#pragma once
// The records of the background layout file "db/background_setting": per background id, the day and night
// pictures of the back and front layers, their vertical offsets and how the front layer is sized. Keys are
// the field names; a key absent from the file keeps the value given here.
#include <string>
#include <vector>

#include "engine/io/Json.h"

struct BackgroundDataModel {
  std::string id;
  // Sprite names under "Sprites/Background/"; empty for none.
  std::string imageBackgroundDay;
  std::string imageBackgroundNight;
  std::string imageDay;
  std::string imageNight;
  int offsetDay = 0;
  int offsetNight = 0;
  // Height of a fixed bottom band in canvas units; -1 for none.
  int bottom = -1;
  // Read but not consulted: both pictures are always drawn sliced.
  bool sliced = false;
  // The front picture gets the size 1080 x 5000.
  bool unlimitedSize = false;
  // The front picture follows the canvas offset.
  bool needDynamicChangePosition = true;
};

struct BackgroundsDataModel {
  std::vector<BackgroundDataModel> backgrounds;
};

ENGINE_JSON_RECORD(BackgroundDataModel, id, imageBackgroundDay, imageBackgroundNight, imageDay, imageNight,
                   offsetDay, offsetNight, bottom, sliced, unlimitedSize, needDynamicChangePosition)
ENGINE_JSON_RECORD(BackgroundsDataModel, backgrounds)
