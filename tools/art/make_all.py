"""Regenerates every sprite and the body layout table:

    python3 tools/art/make_all.py
"""
import ad_ui
import character
import chat_ui
import hud_ui
import icons
import mask_ui
import minigames
import minigame_areas
import minigame_frame
import scene_objects
import scenes
import splash_ui
import store_ui
import status_ui
import ui

if __name__ == "__main__":
    character.main()
    ui.main()
    chat_ui.main()
    mask_ui.main()
    splash_ui.main()
    store_ui.main()
    hud_ui.main()
    status_ui.main()
    icons.main()
    minigames.main()
    minigame_areas.main()
    minigame_frame.main()
    scenes.main()
    scene_objects.main()
    ad_ui.main()
