/*
 * Fills the table of factories from which the object pool makes its nodes. The small helpers each
 * wrap one way of building a node in a callable, and DefaultPoolTemplates lists their results.
 * Nothing is built while the table is filled: a node comes into being when its template is called,
 * a new one per call.
 */
#include "hud/pool_templates.h"

#include "characters/character_object.h"
#include "hud/placeholder_layer.h"
#include "hud/setting_popup_ui.h"

namespace tumo {

namespace {

constexpr engine::Vec2 FullScreen{1080, 1920};
constexpr engine::Vec2 Centre{540, 960};

// Captures by value, because the template outlives this call. A layer of exactly FullScreen size
// is set on Centre: its pivot is its middle, so it covers 0 to 1080 and 0 to 1920. Other sizes
// keep their default position.
PoolTemplate Layer(ObjectType type, engine::Vec2 size, bool locksScene) {
  return [=] {
    auto layer = std::make_unique<PlaceholderLayer>(type, size, locksScene);
    if (size == FullScreen) layer->SetLocalPosition(Centre);
    return layer;
  };
}

PoolTemplate Object(ObjectType type) {
  return [=] { return std::make_unique<PlaceholderObject>(type); };
}

PoolTemplate Effect(VFXType type) {
  return [=] { return std::make_unique<PlaceholderEffect>(type); };
}

// For kinds with a class of their own; T must be constructible without arguments.
template <class T>
PoolTemplate Make() {
  return [] { return std::make_unique<T>(); };
}

}  // namespace

PoolTemplates DefaultPoolTemplates() {
  using T = ObjectType;
  PoolTemplates templates;
  // The full-screen layers and the two chat boxes lock the scene; the smaller layers do not.
  templates.objects = {
      Layer(T::ChatPopUpScene, {1000, 560}, true),
      Layer(T::ChatPopUpSceneObject, {900, 480}, true),
      Layer(T::ChatPopUpMobile, FullScreen, true),
      Layer(T::WaitLog, {420, 140}, false),
      Layer(T::Phone, FullScreen, true),
      Layer(T::CharacterStatusUI, FullScreen, true),
      Object(T::SceneObjectA),
      Object(T::SceneObjectB),
      Make<CharacterObject>(),
      Object(T::SceneObjectC),
      Layer(T::SkinBlock, {300, 360}, false),
      Layer(T::MiniGameMenu, FullScreen, true),
      Layer(T::ShopMenu, FullScreen, true),
      Make<SettingPopupUI>(),
      Layer(T::LanguageButton, {860, 150}, false),
      Layer(T::SingleMiniGameBlock, {900, 240}, false),
      Layer(T::MiniGameLayout, FullScreen, true),
      Object(T::FishObject),
      Object(T::PaperObject),
      Layer(T::NormalSalesItemUI, {440, 560}, false),
      Layer(T::LargeSalesItemUI, {900, 560}, false),
      Layer(T::ScoreDataBlock, {900, 120}, false),
      Object(T::BGMSource),
      Layer(T::TutorialNamingUI, FullScreen, true),
  };
  templates.vfx = {Effect(VFXType::Ground), Effect(VFXType::SpeedUpVFX)};
  return templates;
}

}  // namespace tumo
