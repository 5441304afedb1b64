#include "gui/widgets/SoundController.h"

#include "engine/scene/SceneObject.h"
#include "player/GameData.h"
#include "quiz/IQuizSound.h"

namespace {

// The quiz's effects, played by whichever controller is in use when they sound.
class QuizSoundThroughController final : public IQuizSound {
 public:
  void Play(EQuizSound sound) override {
    SoundController::PlaySound(sound == EQuizSound::RightAnswer ? ESound::AcceptClick : ESound::WrongClick);
  }
};

QuizSoundThroughController quizSound;

}  // namespace

void SoundController::PlaySound(ESound soundId) {
  if (soundId == ESound::None) return;
  SoundController* instance = _instance.Get();
  if (!instance) return;
  instance->Play(soundId);
}

void SoundController::Start() {
  if (!_audioSource) {
    engine::AudioSource* own = Owner().GetComponent<engine::AudioSource>();
    _audioSource = own ? own : Owner().AddComponent<engine::AudioSource>();
  }
  if (!_soundSetting) _soundSetting = SoundSetting::Load();
  _instance = this;
  IQuizSound::SetCurrent(&quizSound);
  Owner().MarkPersistent();
}

void SoundController::Play(ESound soundId) {
  // Without a player record (no boot) the new record's values apply: sound on at full volume.
  const PlayerDataModel* record = GameData::GetPlayerData();
  if (record && !record->activeSound) return;
  engine::AudioSource* source = _audioSource.Get();
  if (!source) return;
  // Set on every play, so a change in the settings window is heard with the next sound, found or not.
  source->Volume = record ? record->soundVolume : 1.0f;
  if (!_soundSetting) return;
  if (const SoundModel* sound = _soundSetting->GetSound(soundId); sound && sound->SoundClip) {
    source->PlayOneShot(sound->SoundClip);
  }
}
