#pragma once
// What the boot chose that a service reads: whether the ads use the ad network's published test ids. It lives
// here, below the services, so that they read it without including the boot; Startup (boot/) sets it and
// inherits it, so it is also Startup::TestADS.

struct BootChoices {
  // Whether the ads use the ad network's published test ids.
  static inline bool TestADS = true;
};
