/*
 * Fills the summary of a practice run from two lists of flag ids and can draw it ahead of time.
 * Setup parses the lists from its text arguments, keeps them with the region, and passes each to
 * Show, which fills one section's panel, card, title and slots. PrepareSummary passes its own
 * lists through the same Show, so it writes to the real widgets but leaves the stored region and
 * ids alone; a later Setup overwrites what it wrote. The button handlers attached in Start read
 * the stored region when pressed, not when attached.
 */
#include "gui/windows/PracticeSummaryWindow.h"

#include <algorithm>

#include "content/GameDataModel.h"
#include "content/Lang.h"
#include "core/GameStaticData.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneObject.h"
#include "engine/sys/Log.h"
#include "gui/widgets/BackgroundConstruct.h"
#include "gui/windows/WindowArgs.h"
#include "quiz/GameModeFlag.h"

void PracticeSummaryWindow::Setup(IWindowManager& windowManager, const std::vector<std::string>& args) {
  Window::Setup(windowManager, args);
  const WindowArgs read(args);
  const std::optional<ETypeRegion> region = read.Region(0);
  if (!region) {
    engine::Log::Error("PracticeSummaryWindow without a region := " +
                       (args.empty() ? std::string("no argument") : args[0]));
    windowManager.SetGameScreen(EWindowType::MainWindow, EWindowType::None, {});
    return;
  }
  // Stored only once the region has been read, so a failed Setup leaves the region and both lists
  // of the previous one in place.
  _region = *region;
  const RegionFacts& facts = Facts(_region);
  SetBackground(facts.background);
  if (Localized* name = _regionName.Get()) name->Key = facts.textKey;
  _movedUpIds = ReadIds(std::string(read.Text(1)));
  _weakIds = ReadIds(std::string(read.Text(2)));
  Show(_movedUp, _movedUpIds, "practice_up_format");
  Show(_weak, _weakIds, "practice_weak_format");
}

void PracticeSummaryWindow::PrepareSummary(ETypeRegion region, const std::vector<int>& movedUp,
                                           const std::vector<int>& weak, int last) {
  if (IsChoosable(region)) BackgroundConstruct::PrepareBackground(Facts(region).background);
  // The slots' pictures are the last summary's until Setup fills them.
  std::vector<const engine::SceneObject*> skip;
  for (const Section* section : {&_movedUp, &_weak}) {
    for (const auto& flag : section->Flags) {
      if (const engine::Image* image = flag.Get()) skip.push_back(&image->Owner());
    }
  }
  PreparePicturesUnder(Owner(), skip);
  const std::pair<const Section*, const std::vector<int>*> lists[] = {{&_movedUp, &movedUp}, {&_weak, &weak}};
  for (const auto& [section, ids] : lists) {
    // As Setup reads the lists: each id once, as many as there are slots.
    std::vector<int> shown;
    for (const int id : *ids) {
      // Tested before each id is added, so `shown` never outgrows the slots and no picture is
      // prepared that Show would not draw.
      if (shown.size() >= section->Flags.size()) break;
      if (std::find(shown.begin(), shown.end(), id) == shown.end()) shown.push_back(id);
    }
    for (const int id : shown) {
      if (auto sprite = GameStaticData::GetSprite(GameModeFlag::PictureName(id)))
        engine::Platform::Prepare(sprite->Page());
    }
  }
  // The pictures above can be prepared without a usable region; the layout below needs its name
  // from Facts.
  if (!IsChoosable(region)) return;
  if (Localized* name = _regionName.Get()) name->Key = Facts(region).textKey;
  // The lists as Setup reads them (each id once), and the last answer's flag at the end of the one it joins.
  const auto with = [](const std::vector<int>& ids, int added) {
    std::vector<int> listed;
    for (const int id : ids) {
      if (std::find(listed.begin(), listed.end(), id) == listed.end()) listed.push_back(id);
    }
    // An id already listed is not added again, so the count in the title stays right. With movedUp
    // {3}, weak {8} and last 5, the two ways are {3} with {8, 5}, then {3, 5} with {8}.
    if (added >= 0 && std::find(listed.begin(), listed.end(), added) == listed.end()) listed.push_back(added);
    return listed;
  };
  std::vector<std::pair<std::vector<int>, std::vector<int>>> ways;
  if (last >= 0) {
    // Missed first, then right at the first tap, the likelier: a label holds one text, so the titles the
    // window keeps drawn ahead are the last way's.
    ways.emplace_back(with(movedUp, -1), with(weak, last));
    ways.emplace_back(with(movedUp, last), with(weak, -1));
  } else {
    ways.emplace_back(with(movedUp, -1), with(weak, -1));
  }
  for (const auto& [up, missed] : ways) {
    Show(_movedUp, up, "practice_up_format");
    Show(_weak, missed, "practice_weak_format");
    engine::Platform::PrepareShown(Owner(), [this] { FitPiecesAhead(Owner()); });
  }
  PrepareBar();
}

std::vector<int> PracticeSummaryWindow::ReadIds(const std::string& text) {
  std::vector<int> ids;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t to = text.find(',', from);
    if (to == std::string::npos) to = text.size();
    // Only the game window writes these; an id that does not read is skipped, a repeated one shown once.
    if (const std::optional<int> id = window_args::ToInt(std::string_view(text).substr(from, to - from))) {
      if (std::find(ids.begin(), ids.end(), *id) == ids.end()) ids.push_back(*id);
    }
    // Steps past the comma. When none was left, `to` is the text's length, so this ends the loop;
    // "3,7,3" gives {3, 7}.
    from = to + 1;
  }
  return ids;
}

void PracticeSummaryWindow::Show(Section& section, const std::vector<int>& ids, const char* titleKey) {
  if (engine::SceneObject* panel = section.Panel.Get()) panel->SetActive(!ids.empty());
  if (engine::Image* card = section.Card.Get(); card && section.Columns > 0) {
    const int columns = section.Columns;
    // Both row counts round up: with 8 slots in 4 columns, 5 ids take (5 + 3) / 4 = 2 rows. An
    // empty list still counts as one row, and a list longer than the slots as all of them.
    const int slotRows = (static_cast<int>(section.Flags.size()) + columns - 1) / columns;
    const int usedRows = std::clamp((static_cast<int>(ids.size()) + columns - 1) / columns, 1, slotRows);
    engine::RectTransform& rect = card->Owner().Transform();
    // Recovers the unshrunk height from the card's current state, so repeated calls do not shrink
    // it further. A card of 400 losing one row of 100 becomes 300 high at y 50, and the next call
    // reads 300 + 2 * 50 = 400 again. This relies on the card sitting at y 0 when full, and on
    // nothing else moving or resizing it.
    const float full = rect.Size().y + rect.AnchoredPosition.y * 2;
    const float height = full - static_cast<float>(slotRows - usedRows) * section.RowHeight;
    rect.SetSize(rect.Size().x, height);
    rect.AnchoredPosition.y = (full - height) / 2;
  }
  // The title counts the whole list, including ids beyond the last slot.
  if (engine::Text* title = section.Title.Get())
    title->SetText(Lang::Get(titleKey, static_cast<int>(ids.size())));
  const GameDataList* items = GameDataModel::GetData(ETypeDataModel::Flags);
  for (std::size_t slot = 0; slot < section.Flags.size(); ++slot) {
    engine::Image* flag = section.Flags[slot].Get();
    engine::Text* name = slot < section.Names.size() ? section.Names[slot].Get() : nullptr;
    const bool used = slot < ids.size();
    // The slot is switched through the picture's parent, so what else hangs under that parent goes
    // with it. An unused slot keeps its old picture and text, hidden.
    if (engine::SceneObject* entry = flag ? flag->Owner().Parent() : nullptr) entry->SetActive(used);
    if (!used) continue;
    const int id = ids[slot];
    if (flag) {
      std::shared_ptr<engine::Sprite> sprite = GameStaticData::GetSprite(GameModeFlag::PictureName(id));
      // Must come before the move below, which leaves `sprite` null. An id without a picture turns
      // the image off, so the previous summary's flag does not show.
      flag->SetEnabled(sprite != nullptr);
      flag->Sprite = std::move(sprite);
    }
    if (name) {
      // Stays empty when the id is not in the data, which clears the name left by an earlier list.
      std::string text;
      if (items) {
        auto it = std::find_if(items->begin(), items->end(),
                               [id](const IGameDataParticleModel* item) { return item->GetID() == id; });
        if (it != items->end()) text = (*it)->GetName();
      }
      name->SetText(std::move(text));
    }
  }
}

void PracticeSummaryWindow::Start() {
  if (UIButton* repeat = _repeatButton.Get()) {
    repeat->OnClick = [this](engine::SceneObject&) {
      // Checked at the press, since the handler is attached once while the region changes with
      // each Setup.
      if (WindowManager && IsChoosable(_region))
        WindowManager->SetGameScreen(EWindowType::GameWindow, EWindowType::None,
                                     {window_args::Practice, window_args::From(_region)});
    };
  }
  if (UIButton* home = _homeButton.Get()) {
    home->OnClick = [this](engine::SceneObject&) {
      if (WindowManager) WindowManager->SetGameScreen(EWindowType::MainWindow, EWindowType::None, {});
    };
  }
}

void PracticeSummaryWindow::RemapReferences(const engine::CloneMap& map) {
  Window::RemapReferences(map);
  // Every handle in a Section needs its line here, as do the window's own below, or a cloned
  // window would go on referring to the original's objects.
  for (Section* section : {&_movedUp, &_weak}) {
    map.Remap(section->Panel);
    map.Remap(section->Card);
    map.Remap(section->Title);
    map.Remap(section->Flags);
    map.Remap(section->Names);
  }
  map.Remap(_regionName);
  map.Remap(_repeatButton);
  map.Remap(_homeButton);
}
