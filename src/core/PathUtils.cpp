/*
 * Builds the prefix to which a file name can be appended directly.
 */
#include "core/PathUtils.h"

#include "engine/sys/Application.h"

std::string PathUtils::Get() {
  return engine::Application::PersistentDataPath().string() + "/";
}
