#include "game/startup_commands.h"

#include <optional>
#include <string>
#include <vector>

#include "core/enum_names.h"
#include "core/game_system.h"
#include "engine/app/driver.h"
#include "engine/app/engine.h"
#include "engine/ui/canvas.h"
#include "game/game_application_manager.h"
#include "tutorial/scene_mask.h"
#include "hud/hud_commands.h"
#include "world/scene_object.h"

namespace tumo {

namespace {

using engine::DriverReply;
using nlohmann::json;

// Has three outcomes: a missing argument gives the fallback and leaves error alone, a good name
// gives its value, and a wrong type or unknown name gives nothing and fills error. Callers test
// the optional, not the error text.
template <class T>
std::optional<T> EnumArgument(const json& args, const char* name, T fallback, std::string& error) {
  const auto it = args.find(name);
  if (it == args.end()) return fallback;
  if (!it->is_string()) {
    error = std::string(name) + " wants a " + std::string(EnumTraits<T>::kName) + " name";
    return std::nullopt;
  }
  const auto value = TryParseEnum<T>(it->get<std::string>());
  if (!value) error = "unknown " + std::string(EnumTraits<T>::kName) + " " + it->get<std::string>();
  return value;
}

// Whether a layer shows anything: the mask's layer while its cover is up, the
// arrow's while the arrow shows, a layer of pictures while it holds one.
bool Shown(engine::Node& layer) {
  if (!layer.ActiveInHierarchy()) return false;
  if (const SceneMask* mask = SceneMask::ins()) {
    // The cover counts as up while it takes taps, whatever its opacity.
    if (&layer == mask) return mask->mask->raycastTarget;
    // The arrow's layer is found by walking up from the arrow to its canvas, so it need not be
    // known by name.
    if (&layer == mask->arrow->FindInParents<engine::Canvas>()) return mask->arrow->ActiveInHierarchy();
  }
  // ActiveSelf is enough for the children, since the layer itself was found active in the
  // hierarchy above.
  for (const auto& child : layer.Children())
    if (child->ActiveSelf()) return true;
  return false;
}

// The names of the shown screen layers, bottom to top.
json OpenLayers() {
  json names = json::array();
  engine::Engine* e = engine::Engine::Current();
  if (!e) return names;
  std::vector<engine::Node*> order;
  // The draw order also holds nodes that are not canvases; the cast below leaves them out.
  engine::Canvas::InDrawOrder(e->Screen(), order);
  for (engine::Node* node : order)
    if (dynamic_cast<engine::Canvas*>(node) && Shown(*node)) names.push_back(node->Name());
  return names;
}

// The name of what the arrow follows now: a scene object (followed through
// its touch area) by its id, anything else by its node's name. Not the name
// the tutorial last asked for, which the arrow may not be on yet.
std::string ArrowTarget(engine::Node& followed) {
  if (const SceneObject* object = followed.FindInParents<SceneObject>()) return object->Id;
  return followed.Name();
}

}  // namespace

void RegisterStartupCommands(engine::Driver& driver) {
  driver.AddCommand("load", [](const json& args) {
    GameApplicationManager* application = GameApplicationManager::ins();
    if (!application) return DriverReply::Fail("no application manager is running");
    if (!args.contains("scene")) return DriverReply::Fail("load wants scene: a SceneId name");
    std::string error;
    const auto scene = EnumArgument(args, "scene", SceneId::None, error);
    const auto screen = EnumArgument(args, "screen", LoadingScreenType::Normal, error);
    if (!scene || !screen) return DriverReply::Fail(error);
    application->LoadScene(*scene, *screen);
    return DriverReply::Ok();
  });

  driver.AddCommand("ui", [](const json&) {
    GameApplicationManager* application = GameApplicationManager::ins();
    const engine::Node* locked = GameSystem::LockButtonObject.Get();
    json mask = nullptr, arrow = nullptr;
    if (const SceneMask* sceneMask = SceneMask::ins()) {
      mask = {{"type", EnumNameString(sceneMask->screenType)},
              {"opacity", sceneMask->mask->color.a}};
      if (engine::Node* followed = sceneMask->arrowFollow.Get(); followed && followed->ActiveInHierarchy())
        arrow = ArrowTarget(*followed);
    }
    return DriverReply::Ok({{"loading", application && application->IsLoading()},
                            {"mask", mask},
                            {"arrow", arrow},
                            {"lockSceneControl", GameSystem::LockSceneControl},
                            {"lockButtonObject", locked ? json(locked->Name()) : json(nullptr)},
                            {"openLayers", OpenLayers()},
                            {"buttons", TappableButtons()}});
  });
}

}  // namespace tumo
