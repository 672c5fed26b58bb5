"""Regenerates every sprite and the body layout table:

    python3 tools/art/make_all.py
"""
import ad_ui
import character
import chat_ui
import icons
import mask_ui
import minigames
import scene_objects
import scenes
import splash_ui
import ui

if __name__ == "__main__":
    character.main()
    ui.main()
    chat_ui.main()
    mask_ui.main()
    splash_ui.main()
    icons.main()
    minigames.main()
    scenes.main()
    scene_objects.main()
    ad_ui.main()
