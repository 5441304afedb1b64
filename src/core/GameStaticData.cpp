#include "core/GameStaticData.h"

#include <algorithm>
#include <string>

#include "engine/io/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/sys/Log.h"

void GameStaticData::Start() {
  _instance = engine::Handle<GameStaticData>(this);
  Owner().MarkPersistent();
}

std::shared_ptr<engine::Sprite> GameStaticData::GetSprite(std::string_view nameSprite) {
  GameStaticData* catalogue = Instance();
  if (!catalogue) return nullptr;
  std::shared_ptr<engine::Sprite> sprite =
      catalogue->_spriteAtlas ? catalogue->_spriteAtlas->GetSprite(nameSprite) : nullptr;
  if (!sprite) engine::Log::Error("Sprite := " + std::string(nameSprite) + " in sprite atlas not found!");
  return sprite;
}

std::shared_ptr<engine::Sprite> GameStaticData::GetMap(std::string_view nameSprite) {
  GameStaticData* catalogue = Instance();
  if (!catalogue || !catalogue->_mapSpriteAtlas) return nullptr;
  return catalogue->_mapSpriteAtlas->GetSprite(nameSprite);
}

GameStaticData::QuestionPicture& GameStaticData::Hold(std::string_view nameSprite) {
  for (auto it = _questionPictures.begin(); it != _questionPictures.end(); ++it) {
    if (it->name != nameSprite) continue;
    // Asked for again: the newest, kept longest.
    QuestionPicture picture = std::move(*it);
    _questionPictures.erase(it);
    _questionPictures.push_back(std::move(picture));
    return _questionPictures.back();
  }
  _questionPictures.push_back(QuestionPicture{std::string(nameSprite), nullptr, false});
  // Older pictures go: their question has been answered (the view keeps the one it shows until its next).
  while (_questionPictures.size() > HeldPictures) _questionPictures.pop_front();
  return _questionPictures.back();
}

bool GameStaticData::Read(QuestionPicture& picture) {
  if (picture.sprite || picture.missing) return false;
  const std::string path = _questionFolder + "/" + picture.name;
  // The web build fetches these files when first asked for; until one has come the atlas stands in.
  const engine::Resources::FileState state = engine::Resources::Request(path + ".png");
  if (state == engine::Resources::FileState::Coming) return false;
  bool decoded = false;
  if (state == engine::Resources::FileState::Here) {
    decoded = true;
    auto file = engine::Resources::LoadSpriteUncached(path);
    // Decoded now, in the frame set aside for it, rather than in the frame that first draws it.
    if (file && file->Page()->Surface()) {
      // Named as the atlas names the flag, so that it stands for the same picture wherever it is shown.
      picture.sprite = std::make_shared<engine::Sprite>(picture.name, file->Page(), file->PixelRect());
    }
  }
  if (!picture.sprite) {
    picture.missing = true;
    engine::Log::Warning("Question picture := " + picture.name + " not found, the atlas picture stands in");
  }
  return decoded;
}

std::shared_ptr<engine::Sprite> GameStaticData::GetQuestionSprite(std::string_view nameSprite) {
  GameStaticData* catalogue = Instance();
  if (!catalogue) return nullptr;
  QuestionPicture& picture = catalogue->Hold(nameSprite);
  catalogue->Read(picture);
  return picture.sprite;
}

void GameStaticData::PrepareQuestionSprite(std::string_view nameSprite) {
  if (GameStaticData* catalogue = Instance()) catalogue->Hold(nameSprite);
}

std::vector<std::string> GameStaticData::HeldQuestionSprites() const {
  std::vector<std::string> names;
  for (const QuestionPicture& picture : _questionPictures) names.push_back(picture.name);
  return names;
}

void GameStaticData::FetchInBackground() {
  if (!_fetchStarted) {
    if (_fetchAllAfterScene.empty() || engine::SceneManager::ActiveName() != _fetchAllAfterScene) return;
    // Not in the scene's first frame: what that frame shows comes first, and nothing else is on the way
    // until it has been drawn.
    if (++_framesInFetchScene < 2) return;
    _fetchStarted = true;
    // First what the package left out besides the question pictures: the flag atlas (the next windows'
    // flags), then the other windows' pictures and the sounds, then the CJK faces of the other languages (so
    // that every language plays offline too); then the question pictures. Whatever a screen draws before its
    // turn is asked for at once anyway.
    const std::string pictures = _questionFolder + "/";
    auto rank = [](const std::string& path) {
      if (path.rfind("atlas/", 0) == 0) return 0;
      if (path.rfind("fonts/", 0) == 0) return 2;
      return 1;
    };
    std::vector<std::string> late;
    for (const engine::Resources::LateFile& file : engine::Resources::LateFiles()) {
      if (file.path.rfind(pictures, 0) != 0) late.push_back(file.path);
    }
    std::stable_sort(late.begin(), late.end(),
                     [&](const std::string& a, const std::string& b) { return rank(a) < rank(b); });
    _toFetch.insert(_toFetch.end(), late.begin(), late.end());
    if (_spriteAtlas) {
      for (const std::string& name : _spriteAtlas->Names())
        _toFetch.push_back(_questionFolder + "/" + name + ".png");
    }
  }
  const bool hadOpen = !_fetchesOpen.empty();
  std::erase_if(_fetchesOpen, [](const std::string& file) {
    return engine::Resources::Request(file) != engine::Resources::FileState::Coming;
  });
  while (_fetchesOpen.size() < FetchesAtOnce && _fetchNext < _toFetch.size()) {
    const std::string& file = _toFetch[_fetchNext++];
    if (engine::Resources::Request(file) == engine::Resources::FileState::Coming) {
      _fetchesOpen.push_back(file);
      if (file.rfind(_questionFolder + "/", 0) == 0) ++_fetchesMade;
    }
  }
  // Where pictures had to be fetched, say when the last has come: from then on a run needs no network.
  if (hadOpen && _fetchesOpen.empty() && _fetchNext == _toFetch.size()) {
    engine::Log::Info("Question pictures fetched := " + std::to_string(_fetchesMade));
  }
}

void GameStaticData::Update() {
  FetchInBackground();
  for (QuestionPicture& picture : _questionPictures) {
    if (Read(picture)) return;
  }
}

bool GameStaticData::QuestionSpriteReady(std::string_view nameSprite) {
  GameStaticData* catalogue = Instance();
  if (!catalogue) return false;
  for (const QuestionPicture& picture : catalogue->_questionPictures) {
    if (picture.name == nameSprite) return picture.sprite != nullptr;
  }
  return false;
}
