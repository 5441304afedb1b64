#pragma once
// The end of a practice run: the flags that moved up a review box (answered right at the first tap) and the
// ones that stay weak (missed), each as its picture and name, with their counts; a new practice run of the
// same region, and the way home. Its back action leads to the region's mode selection.
#include <string>
#include <vector>

#include "content/ETypeRegion.h"
#include "content/Localized.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gui/widgets/UIButton.h"
#include "gui/windows/Window.h"

class PracticeSummaryWindow final : public engine::Cloneable<PracticeSummaryWindow, Window> {
 public:
  // One list of flags: its title (a format with the count) and its slots, a picture and a name each, in the
  // order they fill. Hidden when the list is empty.
  struct Section {
    engine::Handle<engine::SceneObject> Panel;
    // The card under the list, and how much of it a row of slots takes: the card keeps its top and loses
    // the rows the list does not fill.
    engine::Handle<engine::Image> Card;
    float RowHeight = 0;
    int Columns = 4;
    engine::Handle<engine::Text> Title;
    std::vector<engine::Handle<engine::Image>> Flags;
    std::vector<engine::Handle<engine::Text>> Names;
  };

  // Scene-configured.
  Section _movedUp;
  Section _weak;
  engine::Handle<Localized> _regionName;
  engine::Handle<UIButton> _repeatButton;
  engine::Handle<UIButton> _homeButton;

  // `args`: [0] the region number, [1] the ids that moved up and [2] the ids that stay weak, each a list of
  // decimal ids joined by commas, in the order asked. Without a region the main window opens instead.
  void Setup(IWindowManager& windowManager, const std::vector<std::string>& args) override;
  // Has the pictures of the summary Setup would show for these arguments prepared (IWindow::PreparePictures):
  // the region's background, the window's pieces and the flags of the slots the lists fill; and the summary
  // laid out and drawn ahead, hidden, with the lists as they stand and `last` (the flag still asked, -1 for
  // none) added to the end of either, so that its first frame draws from composites. Setup fills the
  // window anew.
  void PrepareSummary(ETypeRegion region, const std::vector<int>& movedUp, const std::vector<int>& weak,
                      int last = -1);
  [[nodiscard]] EWindowType GetPrevWindow() const override { return EWindowType::SelectModeWindow; }
  void Start() override;
  void RemapReferences(const engine::CloneMap& map) override;

  [[nodiscard]] const std::vector<int>& MovedUp() const { return _movedUpIds; }
  [[nodiscard]] const std::vector<int>& Weak() const { return _weakIds; }
  [[nodiscard]] ETypeRegion Region() const { return _region; }

 private:
  static std::vector<int> ReadIds(const std::string& text);
  static void Show(Section& section, const std::vector<int>& ids, const char* titleKey);

  ETypeRegion _region = ETypeRegion::None;
  std::vector<int> _movedUpIds;
  std::vector<int> _weakIds;
};
