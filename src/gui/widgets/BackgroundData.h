#pragma once
// The background layouts by id, read once from "db/background_setting" when the application root adds this
// service during the boot. A file that is missing or malformed, or that repeats an id, ends the boot.
#include <map>
#include <string>
#include <string_view>

#include "core/TheGameComponent.h"
#include "gui/widgets/BackgroundDataModel.h"

class BackgroundData final : public engine::Cloneable<BackgroundData, TheGameComponent> {
 public:
  static constexpr const char* FileName = "db/background_setting";

  void Init() override;
  // Reads the file into the dictionary. Throws ContentError naming the file and the reason.
  void Load();
  // Adds the records of a layout document in file order. Throws ContentError on malformed text or a repeated
  // id.
  void LoadFromText(std::string_view text);

  // The record of `id`, or null after the error line "Background not Found! id := <id>".
  [[nodiscard]] const BackgroundDataModel* GetBackground(std::string_view id) const;
  [[nodiscard]] std::size_t Count() const { return _backgroundDataModels.size(); }

 private:
  std::map<std::string, BackgroundDataModel, std::less<>> _backgroundDataModels;
};
