#pragma once
// Content items made by hand, a game mode that records what the loop asks of it, and counting of the sound
// effects a scenario plays.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/sys/Random.h"
#include "gui/widgets/SoundController.h"
#include "quiz/IGameMode.h"
#include "quiz/IGameView.h"

namespace quiz_test {

class FakeItem final : public IGameDataParticleModel {
 public:
  FakeItem(int id, ETypeRegion region, std::string name) : _id(id), _region(region), _name(std::move(name)) {}
  [[nodiscard]] ETypeRegion ETypeData() const override { return _region; }
  void SetETypeData(ETypeRegion region) override { _region = region; }
  [[nodiscard]] int GetID() const override { return _id; }
  [[nodiscard]] const std::string& GetName() const override { return _name; }

 private:
  int _id;
  ETypeRegion _region;
  std::string _name;
};

// Items with ids first, first + 1, ... named "item <id>".
class Pool {
 public:
  explicit Pool(int count, int first = 1, ETypeRegion region = ETypeRegion::Europe) {
    for (int i = 0; i < count; ++i) Add(first + i, region, "item " + std::to_string(first + i));
  }
  FakeItem* Add(int id, ETypeRegion region, std::string name) {
    _items.push_back(std::make_unique<FakeItem>(id, region, std::move(name)));
    _list.push_back(_items.back().get());
    return _items.back().get();
  }
  [[nodiscard]] const GameDataList& List() const { return _list; }

 private:
  std::vector<std::unique_ptr<FakeItem>> _items;
  GameDataList _list;
};

// A mode with one view of `answers` buttons that keeps the question on screen so a test can press buttons.
class RecordingMode : public IGameMode {
 public:
  RecordingMode(const GameDataList* pool, int answers) : _pool(pool), _answers(answers) {}

  void Init() override { ++Inits; }
  void Next() override { ++Nexts; }
  void Setup(IGameDataParticleModel* question, const GameDataList& answers, std::function<void(int)> onClick,
             int gameViewIndex) override {
    Question = question;
    Answers = answers;
    OnClick = std::move(onClick);
    Blocked.clear();
    ++Setups;
    ViewIndices.push_back(gameViewIndex);
  }
  void SetRegion(ETypeRegion) override {}
  [[nodiscard]] int GetMaxAnswers(int) override { return _answers; }
  void BlockAnswer(int buttonIndex, int) override { Blocked.push_back(buttonIndex); }
  [[nodiscard]] const GameDataList* GetQuestionData() override { return _pool; }
  void Prepare(IGameDataParticleModel* next) override {
    Prepared.push_back(next);
    PreparedAtSetup.push_back(Setups);
  }

  [[nodiscard]] int RightIndex() const {
    auto it = std::find_if(Answers.begin(), Answers.end(), [this](const IGameDataParticleModel* a) {
      return a->GetID() == Question->GetID();
    });
    return static_cast<int>(it - Answers.begin());
  }
  void PressRight() { OnClick(RightIndex()); }
  // The first button that is neither right nor blocked.
  void PressWrong() {
    for (int i = 0; i < static_cast<int>(Answers.size()); ++i) {
      if (i != RightIndex() && std::find(Blocked.begin(), Blocked.end(), i) == Blocked.end()) {
        OnClick(i);
        return;
      }
    }
    FAIL() << "no wrong button left";
  }

  IGameDataParticleModel* Question = nullptr;
  GameDataList Answers;
  std::function<void(int)> OnClick;
  std::vector<int> Blocked;
  std::vector<int> ViewIndices;
  std::vector<IGameDataParticleModel*> Prepared;  // every question announced as the next one
  std::vector<int> PreparedAtSetup;               // how many questions had been shown by then
  int Inits = 0;
  int Nexts = 0;
  int Setups = 0;

 private:
  const GameDataList* _pool;
  int _answers;
};

class MockGameView : public IGameView {
 public:
  MOCK_METHOD(void, Setup, (const std::string&, const std::vector<std::string>&, std::function<void(int)>),
              (override));
  MOCK_METHOD(void, BlockButton, (int), (override));
  MOCK_METHOD(int, GetMaxAnswers, (), (override));
  MOCK_METHOD(void, Show, (bool), (override));
};

// How often each effect sounds in `scenario`. The scenario runs once per effect with a sound player that
// knows only that effect, from the same seed, so every run takes the same course.
inline std::map<ESound, int> CountSounds(const std::function<void()>& scenario, std::uint64_t seed = 7) {
  std::map<ESound, int> counts;
  const std::pair<ESound, const char*> effects[] = {{ESound::Click, "sounds/click"},
                                                    {ESound::WrongClick, "sounds/wrong"},
                                                    {ESound::AcceptClick, "sounds/accept"},
                                                    {ESound::LoseSound, "sounds/lose"},
                                                    {ESound::WinSound, "sounds/win"}};
  for (const auto& [effect, clip] : effects) {
    engine::SceneObject* object = engine::SceneManager::Persistent().CreateRoot("Sound");
    auto* controller = object->AddComponent<SoundController>();
    auto setting = std::make_shared<SoundSetting>();
    setting->Sounds.push_back(SoundModel{effect, engine::AudioSource::LoadClip(clip), clip});
    controller->SetSoundSetting(setting);
    engine::Runtime::Frames(1);
    engine::AudioSource::ResetCounters();
    engine::Random::Seed(seed);
    scenario();
    counts[effect] = engine::AudioSource::PlayedCount();
    engine::SceneObject::DestroyImmediate(object);
  }
  return counts;
}

}  // namespace quiz_test
