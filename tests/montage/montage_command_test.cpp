// tumo-montage as scripts/docs_screenshots runs it: pictures side by side,
// tops aligned, and a clear failure for a picture it cannot read.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "e2e/png.h"
#include "command_run.h"
#include "engine/scratch_folder.h"
#include "tumo_build_paths.h"

namespace {

// The arguments are joined into one command text, so paths are separated by plain spaces and the
// sheet to write comes first.
CommandRun RunMontage(const std::string& arguments) { return RunCommand(std::string(TUMO_MONTAGE) + " " + arguments); }

// Writes a w x h PNG of one colour (0xRRGGBB).
std::string SolidPng(const ScratchFolder& folder, const std::string& name, int w, int h, Uint32 rgb) {
  const std::string path = folder / name;
  // 32 bits per pixel without alpha, so the colour given as 0xRRGGBB can be filled in as it is.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  SDL_FillRect(s, nullptr, rgb);
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  return path;
}

}  // namespace

TEST(MontageCommand, LaysThePicturesLeftToRightWithTheirTopsAligned) {
  ScratchFolder folder;
  const std::string red = SolidPng(folder, "red.png", 30, 20, 0xff0000);
  const std::string blue = SolidPng(folder, "blue.png", 50, 40, 0x0000ff);
  const std::string sheet = folder / "sheet.png";
  const CommandRun run = RunMontage(sheet + " " + red + " " + blue);
  ASSERT_EQ(run.status, 0) << run.output;

  Surface out = LoadPng(sheet);
  ASSERT_TRUE(out) << IMG_GetError();
  // Widths add up, 30 + 50 = 80, while the height is the larger of 20 and 40.
  EXPECT_EQ(out->w, 80);
  EXPECT_EQ(out->h, 40) << "as tall as the tallest";
  // The mask drops the top byte, which may hold alpha, and leaves 0xRRGGBB. The points checked are
  // the first and last pixel of each picture: red ends at (29, 19), blue runs from (30, 0) to (79,
  // 39).
  EXPECT_EQ(PixelAt(out.get(), 0, 0) & 0xffffff, 0xff0000u);
  EXPECT_EQ(PixelAt(out.get(), 29, 19) & 0xffffff, 0xff0000u);
  EXPECT_EQ(PixelAt(out.get(), 30, 0) & 0xffffff, 0x0000ffu) << "the second starts where the first ends";
  EXPECT_EQ(PixelAt(out.get(), 79, 39) & 0xffffff, 0x0000ffu);
  // Column 10 belongs to the red picture, but row 30 is below its 20 rows. Only "not red" is
  // required; the background colour is left open.
  EXPECT_NE(PixelAt(out.get(), 10, 30) & 0xffffff, 0xff0000u) << "nothing below the shorter picture";
}

TEST(MontageCommand, APictureItCannotReadFailsAndWritesNothing) {
  ScratchFolder folder;
  const std::string red = SolidPng(folder, "red.png", 10, 10, 0xff0000);
  const std::string sheet = folder / "sheet.png";
  // The readable picture comes first, so the command has already been given something it could
  // draw when it meets the missing one.
  const CommandRun run = RunMontage(sheet + " " + red + " " + (folder / "missing.png"));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("missing.png"), std::string::npos) << run.output;
  EXPECT_FALSE(std::filesystem::exists(sheet));
  // Status 2 for wrong usage is kept apart from status 1 for a picture that fails to load, so a
  // calling script can tell them apart.
  EXPECT_EQ(RunMontage(sheet).status, 2) << "no pictures is a usage error";
}
