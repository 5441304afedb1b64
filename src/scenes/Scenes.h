#pragma once
// Registers the builders of the game's scenes: "_Start" (the boot and the flag catalogue), "Loading" and
// "Main". The program calls this once before it loads "_Start".
void RegisterScenes();
