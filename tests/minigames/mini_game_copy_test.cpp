#include "minigames/mini_game_copy.h"

#include <algorithm>
#include <map>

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

TEST_F(CopyGame, TheSampleAndTheRuleAreShownDuringTheReadyStageThenTheSampleSettlesInItsCorner) {
  game->initGame({});
  EXPECT_FALSE(game->CopyRule->ActiveInHierarchy());
  engine::Task ready = game->GameReady(0);
  Step(1);
  EXPECT_TRUE(game->CopySample->ActiveInHierarchy());  // while the play area is hidden
  EXPECT_TRUE(game->CopyRule->ActiveInHierarchy());
  EXPECT_FALSE(game->GameLayout->ActiveSelf());
  ASSERT_NE(game->CopySample->sprite, nullptr);
  EXPECT_EQ(game->CopySample->sprite, tumo::MiniGameInstance::Sprite("CopyAP1"));
  Step(5.1f);
  EXPECT_TRUE(ready.Done());
  EXPECT_EQ(game->CopySample->Parent(), game->GameLayout);
  EXPECT_FALSE(game->CopyRule->ActiveInHierarchy());
  Step(0.6f);
  const engine::Vec2 at = game->CopySample->LocalPosition(), pivot = game->Sample_Pivot->LocalPosition();
  EXPECT_NEAR(at.x, pivot.x, 0.5);
  EXPECT_NEAR(at.y, pivot.y, 0.5);
  EXPECT_NEAR(game->CopySample->LocalScale().x * game->CopySample->size.x, game->Sample_Pivot->size.x, 0.5);
}

TEST_F(CopyGame, CompletionIsPagesCopiedLessPagesSpoiledOverTheSamplesOrTheFullPayCount) {
  ASSERT_EQ(game->FullPayPages, 25);
  struct Case { int copied, spoiled, samples, dealt; float completion; };
  for (Case c : {Case{25, 0, 25, 50, 1.f},     // careful: every sample copied, nothing else
                 Case{30, 0, 30, 61, 1.f},     // a fast careful run
                 Case{10, 0, 10, 20, 0.4f},    // careful but slow: few samples seen
                 Case{27, 3, 30, 60, 0.8f},    // a few slips both ways
                 Case{0, 0, 30, 60, 0.f},      // every paper thrown away
                 Case{30, 30, 30, 60, 0.f},    // every paper copied
                 Case{10, 20, 30, 60, 0.f}}) {  // more spoiled than copied
    game->Total_Copy = c.copied;
    game->Total_Spoiled = c.spoiled;
    game->Total_Samples = c.samples;
    game->Total_Wave = c.dealt;
    EXPECT_FLOAT_EQ(game->GetMinigameCompletion(), c.completion) << c.copied << " " << c.spoiled << " " << c.samples;
  }
}

TEST_F(CopyGame, HalfThePapersShowTheSampleAndTheRestAreTheFourOthersAlike) {
  game->initGame({});
  std::map<Paper, int> seen;
  constexpr int kPapers = 4000;
  for (int i = 0; i < kPapers; ++i) ++seen[game->GeneratePaperType()];
  EXPECT_NEAR(seen[Paper::P1] / static_cast<double>(kPapers), 0.5, 0.03);
  for (Paper odd : {Paper::P2, Paper::P3, Paper::P4, Paper::P5})
    EXPECT_NEAR(seen[odd] / static_cast<double>(kPapers), 0.125, 0.02) << MiniGameCopy::NameOf(odd);
}

TEST_F(CopyGame, CopyingAnOddPaperIsWrongAndThrowingItIsRight) {
  Start();
  Deal(Paper::P3);
  tumo::PaperObject* odd = game->CurrentPaper;
  Tap(ButtonCentre());
  EXPECT_EQ(fails, 1);
  EXPECT_TRUE(odd->BadText->ActiveSelf());
  EXPECT_FALSE(odd->GoodText->ActiveSelf());
  EXPECT_NE(game->CurrentPaper, odd);
  EXPECT_EQ(score, -100);  // a wasted copy (the manager keeps the total at 0 or above)
  EXPECT_EQ(game->Combo, 0);

  EXPECT_EQ(game->Total_Spoiled, 1);

  Deal(Paper::P3);
  Swipe(-0.4f);
  EXPECT_EQ(passes, 1);
  EXPECT_EQ(game->Combo, 1);
  EXPECT_EQ(game->Total_Copy, 0);  // a page thrown away is no copy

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

TEST_F(CopyGame, EachDecisionScoresAndCountsWhatItDid) {
  // A copy of the sample is worth most; a right throw a little; a wasted
  // copy costs points; throwing a sample away only breaks the combo.
  enum class Act { Copy, Throw };
  struct Case { Paper paper; Act act; int points, combo, copied, spoiled, samples; };
  Start();
  score = 1000;
  const Case cases[] = {
      {Paper::P1, Act::Copy, 100, 1, 1, 0, 1},   {Paper::P4, Act::Throw, 20, 2, 1, 0, 1},
      {Paper::P5, Act::Throw, 20, 3, 1, 0, 1},   {Paper::P1, Act::Copy, 100, 4, 2, 0, 2},
      {Paper::P2, Act::Copy, -100, 0, 2, 1, 2},  {Paper::P1, Act::Throw, 0, 0, 2, 1, 3},
      {Paper::P1, Act::Copy, 100, 1, 3, 1, 4},
  };
  int step = 0;
  for (const Case& c : cases) {
    Deal(c.paper);
    const int before = score;
    if (c.act == Act::Copy) Tap(ButtonCentre());
    else Swipe(step % 2 == 0 ? 0.3f : -0.3f);
    ++step;
    EXPECT_EQ(score - before, c.points) << "decision " << step;
    EXPECT_EQ(game->Combo, c.combo) << "decision " << step;
    EXPECT_EQ(game->comboLayout->Shown(), c.combo) << "decision " << step;
    EXPECT_EQ(game->Total_Copy, c.copied) << "decision " << step;
    EXPECT_EQ(game->Total_Spoiled, c.spoiled) << "decision " << step;
    EXPECT_EQ(game->Total_Samples, c.samples) << "decision " << step;
  }
  EXPECT_EQ(game->Max_Combo, 4);
  // Each decision counted the paper it dealt, after the first of the start.
  EXPECT_EQ(game->Total_Wave, 1 + step);
  // The results name the pages copied and spoiled apart from the combo.
  const std::vector<tumo::MiniGameScoreData> lines = game->GetScoreDatas();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].title, "Pages copied");
  EXPECT_EQ(lines[0].score, 3);
  EXPECT_EQ(lines[1].title, "Pages spoiled");
  EXPECT_EQ(lines[1].score, 1);
  EXPECT_EQ(lines[2].title, "Best combo");
  EXPECT_EQ(lines[2].score, 4);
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
  PlaysWithoutItsNodes<MiniGameCopy>(engine_->Screen(), {"PlayArea", "Sample_Pivot", "Pool", "CopySample", "CopyButton", "ComboLayout", "CopyRule"});
  PlaysWithoutItsNodes<tumo::MiniGameFish>(engine_->Screen(), {"PlayArea", "Pool", "ComboLayout"});
}
