/*
 * Plays the copy game on a real template, deciding on papers by tapping the copy button or
 * dragging them off sideways. Tests usually call Start, put a known paper on the desk with Deal,
 * act on it with Tap or Swipe, and then read the combo, score and pass or fail counts. Time moves
 * only when frames are stepped, so the waits for a paper to land are explicit. The last test
 * covers both this game and the fish game built from an empty template.
 */
#include "minigames/mini_game_copy.h"

#include <algorithm>

#include "minigames/mini_game_fish.h"

#include "audio/audio_manager.h"
#include "engine/ui/button.h"
#include "minigames/combo_layout.h"
#include "minigames/game_board_fixture.h"

namespace {

using tumo::MiniGameCopy;
using Paper = MiniGameCopy::PaperType;

class CopyGame : public GameBoard<MiniGameCopy> {
 protected:
  CopyGame() : GameBoard("copy") {}

  engine::Vec2 PaperCentre() const {
    return game->CurrentPaper->myRenderer->ScreenRect().Center();
  }
  // Deals a paper of the type and waits until it has landed.
  void Deal(Paper type) {
    // Dealing this way doesn't raise Total_Wave; only the start and the decisions do. A failed
    // assertion here leaves just this helper, and the calling test carries on.
    game->StackNewPaper(type);
    Step(0.6f);
    ASSERT_TRUE(game->CurrentPaper->GetControllable());
  }
  // Drags the paper sideways by a share of the canvas width and lets go.
  void Swipe(float share) {
    // A negative share drags to the left. Shares of 0.3 and 0.4 count as a decision in the tests
    // below, while 0.2 lets the paper come back.
    const engine::Vec2 c = PaperCentre();
    Drag(c, {c.x + share * game->CanvasWidth(), c.y});
  }
  engine::Vec2 ButtonCentre() const { return game->CopyButton->ScreenRect().Center(); }
};

TEST_F(CopyGame, GoalTurnsWithEveryFinishedGame) {
  // Five goals take turns, so the goal follows the remainder by five: 12 finished games leave 2,
  // which is CopyC.
  for (auto [played, goal] : {std::pair{0, "CopyA"}, {1, "CopyB"}, {4, "CopyE"}, {5, "CopyA"}, {12, "CopyC"}}) {
    tumo::MiniGameExtraData data;
    data.playedCount = played;
    game->initGame(data);
    EXPECT_EQ(MiniGameCopy::NameOf(game->BaseGoalType), goal) << played;
  }
}

TEST_F(CopyGame, TheSampleIsShownDuringTheReadyStageThenSettlesInItsCorner) {
  game->initGame({});
  engine::Task ready = game->GameReady(0);
  Step(1);
  EXPECT_TRUE(game->CopySample->ActiveInHierarchy());  // while the play area is hidden
  EXPECT_FALSE(game->GameLayout->ActiveSelf());
  ASSERT_NE(game->CopySample->sprite, nullptr);
  EXPECT_EQ(game->CopySample->sprite, tumo::MiniGameInstance::Sprite("CopyAP1"));
  // With the second already stepped this makes 6.1 seconds, enough for the ready task to finish.
  // The sample then needs a further moment to glide to its corner.
  Step(5.1f);
  EXPECT_TRUE(ready.Done());
  EXPECT_EQ(game->CopySample->Parent(), game->GameLayout);
  Step(0.6f);
  const engine::Vec2 at = game->CopySample->LocalPosition(), pivot = game->Sample_Pivot->LocalPosition();
  EXPECT_NEAR(at.x, pivot.x, 0.5);
  EXPECT_NEAR(at.y, pivot.y, 0.5);
  // The sample shrinks by its scale and keeps its size, so the drawn width is the product of the
  // two.
  EXPECT_NEAR(game->CopySample->LocalScale().x * game->CopySample->size.x, game->Sample_Pivot->size.x, 0.5);
}

TEST_F(CopyGame, CompletionIsRightDecisionsOverAtLeastSixtyPapers) {
  struct Case { int right, dealt; float completion; };
  // The divisor is the number of papers dealt but never less than 60: 30 right of 40 gives 30 / 60
  // = 0.5, while 90 of 100 gives 0.9.
  for (Case c : {Case{30, 40, 0.5f}, Case{90, 100, 0.9f}, Case{0, 1, 0.f}, Case{60, 60, 1.f}}) {
    game->Total_Copy = c.right;
    game->Total_Wave = c.dealt;
    EXPECT_FLOAT_EQ(game->GetMinigameCompletion(), c.completion) << c.right << "/" << c.dealt;
  }
}

TEST_F(CopyGame, CopyingAnOddPaperIsWrongAndThrowingItIsRight) {
  Start();
  Deal(Paper::P3);
  // Kept because the decision makes another paper current, and the verdict text has to be read on
  // the old one.
  tumo::PaperObject* odd = game->CurrentPaper;
  Tap(ButtonCentre());
  EXPECT_EQ(fails, 1);
  EXPECT_TRUE(odd->BadText->ActiveSelf());
  EXPECT_FALSE(odd->GoodText->ActiveSelf());
  EXPECT_NE(game->CurrentPaper, odd);
  EXPECT_EQ(score, 0);
  EXPECT_EQ(game->Combo, 0);

  Deal(Paper::P3);
  Swipe(-0.4f);
  EXPECT_EQ(passes, 1);
  EXPECT_EQ(game->Combo, 1);
  // Total_Copy counts right decisions of either kind, so a paper rightly thrown away raises it
  // too.
  EXPECT_EQ(game->Total_Copy, 1);

  // The sample itself is copied, and throwing it away is wrong.
  Deal(Paper::P1);
  Tap(ButtonCentre());
  EXPECT_EQ(game->Combo, 2);
  Deal(Paper::P1);
  Swipe(0.4f);
  EXPECT_EQ(game->Combo, 0);
  EXPECT_EQ(fails, 2);
}

TEST_F(CopyGame, AShortSwipeReturnsThePaperWithoutADecision) {
  Start();
  Deal(Paper::P2);
  const int dealt = game->Total_Wave;
  tumo::PaperObject* paper = game->CurrentPaper;
  const engine::Vec2 c = PaperCentre();
  Press(c);
  // While held, the paper follows the pointer one to one, so its offset equals the distance
  // dragged.
  MoveTo({c.x + 0.2f * game->CanvasWidth(), c.y});
  EXPECT_NEAR(paper->X(), 0.2f * game->CanvasWidth(), 1);
  Release({c.x + 0.2f * game->CanvasWidth(), c.y});
  Step(0.3f);
  EXPECT_EQ(game->CurrentPaper, paper);
  EXPECT_NEAR(paper->X(), 0, 0.01);
  EXPECT_EQ(game->Total_Wave, dealt);
  EXPECT_EQ(passes + fails, 0);
  EXPECT_TRUE(paper->GetControllable());
}

TEST_F(CopyGame, TheCopyButtonWaitsUntilThePaperHasLanded) {
  Start();
  game->StackNewPaper(Paper::P1);
  // The tap and the swipe below add six frames, about 0.1 second, so the paper is still dropping
  // during both.
  Step(0.2f);
  ASSERT_FALSE(game->CurrentPaper->GetControllable());
  Tap(ButtonCentre());
  // A swipe of a paper still dropping in is no decision either.
  Swipe(0.4f);
  EXPECT_EQ(passes + fails, 0);
  Step(0.5f);
  Tap(ButtonCentre());
  EXPECT_EQ(passes, 1);
}

TEST_F(CopyGame, ThreeRightDecisionsGiveComboThreeAndThreeHundredPoints) {
  Start();
  Deal(Paper::P1);
  Tap(ButtonCentre());
  Deal(Paper::P4);
  // Thrown to the right here and to the left below: the side makes no difference to the verdict.
  Swipe(0.3f);
  Deal(Paper::P5);
  Swipe(-0.3f);
  EXPECT_EQ(game->Combo, 3);
  EXPECT_EQ(game->comboLayout->Shown(), 3);
  EXPECT_EQ(score, 300);
  EXPECT_EQ(game->Max_Combo, 3);
  // Each decision counted the paper it dealt, after the first of the start.
  EXPECT_EQ(game->Total_Wave, 1 + 3);
}

TEST_F(CopyGame, TheButtonAndTheSwipeSound) {
  Start();
  Deal(Paper::P1);
  // Empties the record, so effects from the start and the deal don't end up in the comparison.
  tumo::AudioManager::Instance()->TakeEffectsPlayed();
  Tap(ButtonCentre());
  Step(0.6f);  // the next paper lands
  Swipe(0.4f);
  EXPECT_EQ(tumo::AudioManager::Instance()->TakeEffectsPlayed(),
            (std::vector<std::string>{"mini_game_copy_button_press", "mini_game_swipe_photo", "mini_game_swipe_photo"}));
}

TEST_F(CopyGame, PressesOutsideThePlayAreaChangeNothing) {
  Start();
  Deal(Paper::P2);
  // A paper lifted above the play area (where the layout's score and time
  // sit) cannot be taken up there.
  game->CurrentPaper->Mesh->SetLocalPosition({0, -1000});
  const engine::Vec2 c = PaperCentre();
  // Makes sure the drag really begins outside; otherwise the checks below would prove nothing.
  ASSERT_FALSE(game->PlayAreaHas(c));
  Drag(c, {c.x + 500, c.y});
  Step(0.3f);
  EXPECT_EQ(game->ControllingPaper, nullptr);
  EXPECT_NEAR(game->CurrentPaper->X(), 0, 0.01);
  EXPECT_EQ(passes + fails, 0);
}

TEST_F(CopyGame, ReportsTheGoalAndThePaperOnTheDesk) {
  Start();
  Deal(Paper::P4);
  const nlohmann::json copy = Report()["copy"];
  EXPECT_EQ(copy["goal"], "CopyA");
  EXPECT_EQ(copy["paper"]["type"], "P4");
  EXPECT_EQ(copy["paper"]["controllable"], true);
  // The reported position is the paper's centre in the same screen coordinates the pointer uses,
  // so a driver can press exactly there.
  EXPECT_NEAR(copy["paper"]["x"].get<float>(), PaperCentre().x, 1);
  EXPECT_NEAR(copy["paper"]["y"].get<float>(), PaperCentre().y, 1);
}

}  // namespace

namespace {

// A template without the game's nodes names each one and still gives games
// that play (drawing nothing where the nodes are missing).
template <class G>
void PlaysWithoutItsNodes(engine::Node& screen, const std::vector<std::string>& needed) {
  tumo::MiniGameTemplate bare;
  bare.Id = "bare";
  std::vector<tumo::FieldFault> faults;
  G* game = screen.Add<G>();
  game->Build(bare, faults);
  for (const std::string& id : needed) {
    // Faults are searched by id, so their order and any further faults don't matter.
    const bool named = std::any_of(faults.begin(), faults.end(), [&](const auto& f) { return f.id == id; });
    EXPECT_TRUE(named) << id;
  }
  game->initGame({});
  game->GameStart(0);
  // Runs 90 frames, 1.5 seconds. The loop is called by hand because the fixture only runs its own
  // game, and only while playing is set.
  for (int i = 0; i < 90; ++i) {
    game->GameLoop(0.5f);
    engine::Engine::Current()->Step(1.f / 60);
  }
  EXPECT_EQ(game->GetMinigameCompletion(), 0.f);  // played on, nothing decided
  // Clears the game off the shared screen before the next one is added.
  game->Destroy();
}

}  // namespace

TEST_F(CopyGame, BothGamesPlayOnWithoutTheirTemplateNodes) {
  PlaysWithoutItsNodes<MiniGameCopy>(engine_->Screen(), {"PlayArea", "Sample_Pivot", "Pool", "CopySample", "CopyButton", "ComboLayout"});
  PlaysWithoutItsNodes<tumo::MiniGameFish>(engine_->Screen(), {"PlayArea", "Pool", "ComboLayout"});
}
