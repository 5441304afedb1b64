#pragma once
// How the quiz makes itself heard without knowing who plays sound: the effects of answering, and the one
// player it asks. The sound player in use (gui/widgets/SoundController) sets itself as that player; while
// none is set the quiz is silent.

enum class EQuizSound { RightAnswer, WrongAnswer };

class IQuizSound {
 public:
  virtual ~IQuizSound() = default;
  virtual void Play(EQuizSound sound) = 0;

  // The player the quiz asks, null for none. The player must outlive its time as the current one.
  [[nodiscard]] static IQuizSound* Current() { return _current; }
  static void SetCurrent(IQuizSound* player) { _current = player; }

 protected:
  IQuizSound() = default;
  IQuizSound(const IQuizSound&) = default;
  IQuizSound& operator=(const IQuizSound&) = default;

 private:
  static inline IQuizSound* _current = nullptr;
};
