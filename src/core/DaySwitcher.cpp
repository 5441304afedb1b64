/*
 * Keeps a pointer to the newest switcher and owns the one made by Create().
 */
#include "core/DaySwitcher.h"

std::unique_ptr<DaySwitcher> DaySwitcher::_created;

DaySwitcher::DaySwitcher() {
  _instance = this;
}

DaySwitcher::~DaySwitcher() {
  // Create() constructs the new switcher before the old one is freed, so the old one must not
  // clear the pointer.
  if (_instance == this) _instance = nullptr;
}

DaySwitcher& DaySwitcher::Create() {
  auto made = std::make_unique<DaySwitcher>();
  DaySwitcher& ref = *made;
  _created = std::move(made);
  return ref;
}

void DaySwitcher::DestroyCreated() {
  _created.reset();
}
