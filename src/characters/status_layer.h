#pragma once

#include <string>

#include "core/player_records.h"
#include "widgets/canvas_ui.h"

namespace engine {
class Image;
class Label;
class ScrollView;
}  // namespace engine

namespace tumo {

class ProfileImage;

// The numbers page of the character status screen: the portrait, the name
// and age, looks, IQ and battle points, the grade and happiness icons and
// the diary, oldest line first, in a scrolling box.
class StatusLayer : public CanvasUI {
 public:
  // Laid out over a panel of this size (the status screen's).
  explicit StatusLayer(engine::Vec2 panelSize);

  ProfileImage* profileImage = nullptr;
  engine::Label* NameUI = nullptr;
  engine::Label* AgeUI = nullptr;
  engine::Label* LookUI = nullptr;
  engine::Label* IQUI = nullptr;
  engine::Label* BattlePointUI = nullptr;
  engine::Label* descriptionUI = nullptr;
  engine::Image* ScoreUI = nullptr;
  engine::Image* HappinessUI = nullptr;

  void SetCharacterData(const CharacterPresistentData& data);

  // The sprite names of the icons shown now.
  const std::string& GradeName() const { return gradeName_; }
  const std::string& HappinessName() const { return happinessName_; }
  engine::ScrollView* Diary() const { return diary_; }

 private:
  std::string gradeName_;
  std::string happinessName_;
  engine::ScrollView* diary_ = nullptr;
  engine::Label* captions_[4] = {};

  void Relabel();
};

}  // namespace tumo
