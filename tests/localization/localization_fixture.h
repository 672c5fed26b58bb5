#pragma once

#include <string>

#include "core/game_fixture.h"
#include "localization/localization_manager.h"

// A game whose localization reads a small table of terms in English and
// Traditional Chinese instead of the asset folder's.
class LocalizationFixture : public GameFixture {
 protected:
  static constexpr const char* Terms =
      "Key,English,ChineseTrad\n"
      "greeting,Hello,你好\n"
      "skin_name_TumoFat,Chubby Tumo,肥肥豬豬\n"
      "scene_object_Park_old_bench,old bench,舊長椅\n"
      "scene_object_Home_lamp,lamp,燈\n"
      "todo_term,TODO,TODO\n"
      "bold_term,@bold[Tumo] is here,@bold[豬豬]在這裡\n"
      "skin_name_self,@skinName[self],\n"
      "skin_name_ping,@scene_object_Park_pong,\n"
      "scene_object_Park_pong,@skinName[ping],\n"
      "params,@param1 pays @param2 (@param3),\n"
      "only_chinese,,中文\n";

  LocalizationFixture() {
    manager = tumo::LocalizationManager::Instance();
    manager->Package().LoadText(Terms, "test terms");
    manager->Package().SetCurrentLanguage("English");
  }

  tumo::LocalizationManager* manager = nullptr;
};
