#pragma once
// The sprite catalogue of the flag pictures, handed out by picture name ("007", "123"). It publishes itself
// and becomes persistent in its first frame; the newest catalogue is the one used. It does not own the
// sprites: its atlases do, and they live as long as it.
//
// It also hands out the question view's pictures: each flag drawn at the size the picture question shows it
// (the atlas's pictures, sized for the six-flag grid, would be drawn at twice their pixels there). They are
// files of their own ("flags/004.png"), made ready one at a time: the next question's while the previous one
// is on screen, and dropped once two newer ones have been asked for, so at most the one on screen and the
// next are held. Until a picture is ready the atlas's picture stands in.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class GameStaticData final : public engine::Cloneable<GameStaticData> {
 public:
  // Scene-configured: the flag pictures, and a second atlas read only by GetMap.
  std::shared_ptr<engine::SpriteAtlas> _spriteAtlas;
  std::shared_ptr<engine::SpriteAtlas> _mapSpriteAtlas;
  // Scene-configured: the resource folder of the question view's pictures.
  std::string _questionFolder = "flags";
  // Scene-configured: the scene after whose start every question picture is asked for in the background, a
  // few at a time (where they are fetched, as in the web build, a later visit then has them all offline);
  // empty for none.
  std::string _fetchAllAfterScene = "Main";

  // The catalogue in use; null until one has passed its first frame, or once it is destroyed.
  [[nodiscard]] static GameStaticData* Instance() { return _instance.Get(); }

  // The flag picture of that name; null (with the error line "Sprite := <name> in sprite atlas not found!")
  // when the atlas lacks it, null without a line before any catalogue exists.
  [[nodiscard]] static std::shared_ptr<engine::Sprite> GetSprite(std::string_view nameSprite);
  // The same from the second atlas, silent when the name is missing.
  [[nodiscard]] static std::shared_ptr<engine::Sprite> GetMap(std::string_view nameSprite);

  // The question view's picture of that name when it is ready, else null (the caller shows the atlas's
  // picture meanwhile). A picture not asked for before is read at once, since its question is on screen. A
  // picture that is not there gives one warning, "Question picture := <name> not found, the atlas picture
  // stands in", and null from then on. Null without a line before any catalogue exists.
  [[nodiscard]] static std::shared_ptr<engine::Sprite> GetQuestionSprite(std::string_view nameSprite);
  // Makes the question picture of that name ready in a later frame, for the question that comes next.
  static void PrepareQuestionSprite(std::string_view nameSprite);
  // Whether the question picture of that name has been read (held and not missing).
  [[nodiscard]] static bool QuestionSpriteReady(std::string_view nameSprite);
  // Names of the question pictures held now, oldest first (the question on screen and the next).
  [[nodiscard]] std::vector<std::string> HeldQuestionSprites() const;

  void Start() override;
  // Reads one prepared picture a frame, so that no frame pays for more than one.
  void Update() override;

 private:
  struct QuestionPicture {
    std::string name;
    std::shared_ptr<engine::Sprite> sprite;
    bool missing = false;  // not there: asked once, not again
  };
  static constexpr std::size_t HeldPictures = 2;

  QuestionPicture& Hold(std::string_view nameSprite);
  // Reads the picture if its file is here; true when that took a decode.
  bool Read(QuestionPicture& picture);

  void FetchInBackground();

  std::deque<QuestionPicture> _questionPictures;
  static constexpr std::size_t FetchesAtOnce = 4;
  bool _fetchStarted = false;
  int _framesInFetchScene = 0;            // frames seen of the scene after which the fetches start
  std::vector<std::string> _toFetch;      // the late files, then every question picture, by file
  std::size_t _fetchNext = 0;             // the next of _toFetch to ask for
  std::vector<std::string> _fetchesOpen;  // asked for and still coming
  int _fetchesMade = 0;                   // of them, the ones that had to be fetched
  static inline engine::Handle<GameStaticData> _instance;
};
