#pragma once

#include <string>
#include <string_view>

namespace tumo {

// The letter-by-letter reveal of one sentence, counted in characters (code
// points) of its rich text. Each step shows the text up to a point; a tag
// that lies ahead is shown in one step, up to and including its closing tag
// (or the end of an opening tag without one, such as an inline sprite), so a
// tag is never shown half-written.
class TextReveal {
 public:
  explicit TextReveal(std::string_view text);

  // Characters of the whole text.
  int Length() const { return static_cast<int>(text_.size()); }
  // One step of the reveal: the whole text once the end is reached or `skip`
  // is set, otherwise the position moves past the next tag ahead. Returns
  // how many characters from the start are shown now.
  int Step(bool skip);
  // The time between two steps: the position grows by seconds × speed.
  void Advance(float seconds, float speed);
  // True once the step showed the whole text.
  bool Done() const { return done_; }
  float Position() const { return position_; }

 private:
  // The first opening tag at or after `from`: its start and length, and its name.
  bool FindOpeningTag(int from, int& start, int& length, std::u32string& name) const;
  int Find(const std::u32string& what, int from) const;

  std::u32string text_;
  float position_ = 0;
  bool done_ = false;
};

}  // namespace tumo
