#pragma once
// Clips the drawing and the pointer hits of the object's descendants to the object's rectangle (its
// axis-aligned bounds on the canvas). Masks nest: a descendant is clipped by every mask above it.
#include "engine/scene/Component.h"

namespace engine {

class RectMask : public Cloneable<RectMask> {};

}  // namespace engine
