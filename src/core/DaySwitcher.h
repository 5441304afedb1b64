#pragma once
// The day or night flag of the colour theme, one per process: the newest switcher constructed is
// `Instance()`. The boot makes it with `Create()` before the save file is read; the save file sets `IsDay`,
// the top menu bar flips it and themed elements read it.
#include <memory>

class DaySwitcher final {
 public:
  DaySwitcher();
  ~DaySwitcher();
  DaySwitcher(const DaySwitcher&) = delete;
  DaySwitcher& operator=(const DaySwitcher&) = delete;

  // True for the day theme.
  bool IsDay = true;

  // The newest switcher, or null before the boot.
  [[nodiscard]] static DaySwitcher* Instance() { return _instance; }
  // A new switcher owned by the process (freeing the one made before), now `Instance()`.
  static DaySwitcher& Create();
  static void DestroyCreated();

 private:
  static inline DaySwitcher* _instance = nullptr;
  static std::unique_ptr<DaySwitcher> _created;
};
