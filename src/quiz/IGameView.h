#pragma once
// What a game mode needs of a question view: show a question with its answer texts, block a wrong button,
// the number of buttons, and showing or hiding. The views of the game window implement it.
#include <functional>
#include <string>
#include <vector>

class IGameView {
 public:
  virtual ~IGameView() = default;
  // `onClickButtonQuestion` is called with the index of a pressed answer button; the view keeps only the
  // handler of the question it shows.
  virtual void Setup(const std::string& question, const std::vector<std::string>& answerQuestions,
                     std::function<void(int)> onClickButtonQuestion) = 0;
  virtual void BlockButton(int index) = 0;
  // Shows the texts of the question on screen again (after a language change), keeping its blocked buttons
  // and its handler. Views without texts of their own ignore it.
  virtual void ShowTexts(const std::string& question, const std::vector<std::string>& answerQuestions) {}
  // Lights the answer button at `index` as the right one (a tapped right answer, or the answer shown after a
  // run is lost); -1 puts every light out. A view without that look ignores it.
  virtual void MarkRight(int index) {}
  [[nodiscard]] virtual int GetMaxAnswers() = 0;
  virtual void Show(bool show) = 0;
  // The question after the one on screen will be `question` on this view: a view that shows it as a large
  // picture can make that ready meanwhile. Nothing by default.
  virtual void Prepare(const std::string& question) {}
};
