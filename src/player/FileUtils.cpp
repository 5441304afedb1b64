/*
 * Passes the loader's result on unchanged and logs a missing resource here, so callers need no
 * message of their own.
 */
#include "player/FileUtils.h"

#include "engine/io/Log.h"
#include "engine/io/Resources.h"

std::optional<std::string> FileUtils::LoadTextFromResources(std::string_view fullFileName) {
  std::optional<std::string> text = engine::Resources::LoadText(fullFileName);
  if (!text) engine::Log::Error("File := " + std::string(fullFileName) + " not found!");
  return text;
}
