#pragma once
// Registers the builders of the game's scenes ("_Start", "Loading", "Main") with the scene manager. The
// program calls it once before it enters "_Start".
void RegisterScenes();
