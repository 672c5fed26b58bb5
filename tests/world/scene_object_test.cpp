/*
 * Checks what a player sees and taps on scene objects: outline colour and width, the sign,
 * visibility, and the click that runs an event. The world fixtures start from event rows given as
 * text; events are refreshed for a time of day and a layout is loaded, after which the tests
 * press, detach or hide objects and look at the result. The map's doors and a button built by hand
 * are covered too. LockSceneControl is shared by the whole program, so a test must not leave it
 * raised.
 */
#include <ostream>

#include "characters/sprite_atlas_manager.h"
#include "engine/scene/collider.h"
#include "world/scene_button.h"
#include "engine/scene/outline.h"
#include "world/world_fixture.h"

namespace {

using tumo::SceneId;

// The phone of the authored Home layout carries an ordinary event, the oven a
// critical (so special) one.
class SceneObjectTest : public WorldFixture {
 protected:
  SceneObjectTest()
      : WorldFixture("call,ms,s[Home]:so[phone],x,0,0,0,100,1,1,0,0\n"
                     "bake,ms,s[Home]:so[oven],x,0,1,0,100,1,1,0,0\n") {
    events->RefreshEventAtTime(tumo::GameTime::MorningStart);
    scenes->LoadLayout(SceneId::Home);
    phone = Object("phone");
  }
  // The lock is static and the click test's last case leaves it at 1, which would block presses in
  // later tests.
  ~SceneObjectTest() override { tumo::GameSystem::LockSceneControl = 0; }

  engine::Color PhoneOutline() { return phone->outlineEffects.at(0)->color; }

  tumo::SceneObject* phone = nullptr;
};

TEST_F(SceneObjectTest, APressAndReleaseUnderFivePixelsApartClicks) {
  struct Case {
    float distance;
    int locks;
    bool runs;
    bool pressedColour;  // the outline turned green on the press
  };
  // Distances are screen pixels between press and release. 4 still clicks and 5 no longer does, so
  // the limit itself is excluded. The green outline depends on the press alone, so it appears even
  // when the release comes too far away; with a lock of 1 neither happens.
  const std::vector<Case> cases{{0, 0, true, true}, {4, 0, true, true}, {5, 0, false, true}, {40, 0, false, true},
                                {0, 1, false, false}};
  ASSERT_TRUE(phone && phone->HasEvent());
  for (const Case& c : cases) {
    runs.clear();
    tumo::GameSystem::LockSceneControl = c.locks;
    const engine::Vec2 at = ScreenPointOf("phone");
    Press(at);
    EXPECT_EQ(PhoneOutline() == phone->outLineColorB, c.pressedColour) << c.distance;
    Release(at + engine::Vec2{0, c.distance});
    EXPECT_EQ(PhoneOutline(), phone->outLineColorA) << c.distance;
    EXPECT_EQ(runs, c.runs ? std::vector<std::string>{"phone"} : std::vector<std::string>{}) << c.distance;
    Frames(2);  // the repeatable event ends and stays on the phone
  }
}

TEST_F(SceneObjectTest, OutlinesAndSignsFollowTheEventsKind) {
  struct Case {
    const char* id;
    // The outline's width in percent of the picture's width: a picture 2 units wide gets 0.06 with
    // factor 3 and 0.12 with factor 6.
    float factor;
    bool sign;
  };
  for (const Case& c : {Case{"phone", 3, false}, Case{"oven", 6, true}}) {
    tumo::SceneObject* o = Object(c.id);
    ASSERT_TRUE(o && o->GetSprite());
    const engine::Outline* outline = o->outlineEffects.at(0);
    EXPECT_TRUE(outline->enabled) << c.id;
    EXPECT_FLOAT_EQ(outline->width, o->GetSprite()->WorldSize().x * c.factor / 100) << c.id;
    EXPECT_EQ(o->trigger->Sign->ActiveSelf(), c.sign) << c.id;
  }
  // Without an event the outline goes off.
  tumo::SceneObject* oven = Object("oven");
  // The id is not that of the oven's event, "bake", and the event goes all the same: detaching
  // here does not depend on a matching id.
  oven->DetachEvent("some other id");
  EXPECT_FALSE(oven->HasEvent());
  EXPECT_FALSE(oven->outlineEffects.at(0)->enabled);
  EXPECT_FALSE(oven->trigger->Sign->ActiveSelf());
}

TEST_F(SceneObjectTest, AnInactiveObjectWithAnEventStaysVisibleAndTappable) {
  // This clears isActive at once, but the event keeps the object visible; when the event is
  // detached, the hiding takes effect without a second call.
  scenes->SetSceneObjectActiveAtScene(SceneId::Home, "phone", false);
  EXPECT_FALSE(phone->isActive);
  EXPECT_TRUE(phone->Visible());
  const engine::Vec2 at = ScreenPointOf("phone");
  Press(at);
  Release(at);
  EXPECT_EQ(runs, std::vector<std::string>{"phone"});
  Frames(2);
  phone->DetachEvent("call");
  EXPECT_FALSE(phone->Visible());
  // An object without an event is hidden as it is told.
  scenes->SetSceneObjectActiveAtScene(SceneId::Home, "package", false);
  EXPECT_FALSE(Object("package")->Visible());
}

TEST_F(SceneObjectTest, AWaitingLogKeepsItsObjectShownAndASecondOneWarns) {
  tumo::SceneObject* package = Object("package");
  package->ToggleObject(false);
  package->AttachWaitingEvent("first");
  // A waiting event overrides the hiding just as an ordinary one does. Once it is detached the
  // object is hidden again, since it is still switched off.
  EXPECT_TRUE(package->Visible());
  EXPECT_EQ(package->waitId, "first");
  package->AttachWaitingEvent("second");
  EXPECT_TRUE(logs.Contains("SceneObject [package] already has a waiting event"));
  package->DetachWaitingEvent();
  EXPECT_FALSE(package->WaitLog());
  EXPECT_FALSE(package->Visible());
}

}  // namespace

namespace {

// The child at Home carries the event of the phase: a critical one holds the
// phase, a special one is marked, an ordinary one is only outlined.
struct ChildCase {
  const char* name;
  const char* row;
  bool sign;
  float factor;  // the outline's width factor
};

// GoogleTest finds PrintTo through the argument's namespace, so it has to stay beside ChildCase.
// Without it a failing parameter would be printed as raw bytes instead of its name.
void PrintTo(const ChildCase& c, std::ostream* os) { *os << c.name; }

class ChildSign : public WorldFixture, public ::testing::WithParamInterface<ChildCase> {
 protected:
  ChildSign() : WorldFixture(GetParam().row) {
    system->playerData.Characters.at(0).CurrentSceneId = SceneId::Home;
    scenes->GetSceneData(SceneId::Home)->SceneObjectInSlots["child_0"] = "Character_0";
    events->RefreshEventAtTime(tumo::GameTime::AfternoonStart);
    scenes->LoadLayout(SceneId::Home);
  }
};

TEST_P(ChildSign, TheChildShowsItsSignAndOutlineLikeAnyObject) {
  const ChildCase& c = GetParam();
  tumo::SceneObject* child = Object("Character_0");
  ASSERT_TRUE(child && child->HasEvent());
  EXPECT_EQ(child->IsSpecial(), c.sign);
  ASSERT_TRUE(child->trigger->Sign);
  EXPECT_EQ(child->trigger->Sign->ActiveSelf(), c.sign);
  // Without this an empty list would let the loops below pass with nothing checked.
  ASSERT_FALSE(child->outlineEffects.empty());
  for (const engine::Outline* outline : child->outlineEffects) {
    EXPECT_TRUE(outline->enabled);
    ASSERT_TRUE(outline->Target() && outline->Target()->sprite);
    EXPECT_FLOAT_EQ(outline->width, outline->Target()->sprite->WorldSize().x * c.factor / 100);
  }
  // Once the event is gone both go off.
  child->DetachEvent("talk");
  EXPECT_FALSE(child->trigger->Sign->ActiveSelf());
  for (const engine::Outline* outline : child->outlineEffects) EXPECT_FALSE(outline->enabled);
}

// The rows differ only in their sixth and seventh fields: a 1 in the sixth makes the event
// critical, a condition in the seventh makes it special, and with neither it is ordinary. The last
// argument names the tests after the cases.
INSTANTIATE_TEST_SUITE_P(Events, ChildSign,
                         ::testing::Values(ChildCase{"Critical", "talk,as,anyCharacter,x,0,1,,100,30,0,0,0\n", true, 6},
                                           ChildCase{"Special", "talk,as,anyCharacter,x,0,0,GameDayMoreThan[0],100,30,0,0,0\n",
                                                     true, 6},
                                           ChildCase{"Ordinary", "talk,as,anyCharacter,x,0,0,,100,30,0,0,0\n", false, 3}),
                         [](const ::testing::TestParamInfo<ChildCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A critical event waits at Home; the town map's door to Home shows its sign.
class SceneButtonObjectTest : public WorldFixture {
 protected:
  // Events are not refreshed here, unlike in the fixtures above, so the test can first see the
  // door without a sign.
  SceneButtonObjectTest() : WorldFixture("bake,ms,s[Home]:so[oven],x,0,1,0,100,1,1,0,0\n") {}
};

TEST_F(SceneButtonObjectTest, ADoorSignsWhatWaitsBehindIt) {
  scenes->LoadLayout(tumo::SceneId::MainMenu);
  Frames(1);  // the doors' first frame
  tumo::SceneObject* home = Object("SceneButton_Home");
  ASSERT_TRUE(home && home->trigger && home->trigger->Sign);
  EXPECT_FALSE(home->trigger->Sign->ActiveSelf());
  events->RefreshEventAtTime(tumo::GameTime::MorningStart);
  // The door is already loaded and has to follow the refreshed events through this call, with no
  // frame run in between.
  tumo::GameSystem::OnEventDataChanged();
  EXPECT_TRUE(home->trigger->Sign->ActiveSelf());
  EXPECT_FALSE(Object("SceneButton_Park")->trigger->Sign->ActiveSelf());
}

}  // namespace

namespace {

class SceneButtonTest : public GameFixture {};

// A stand-alone button: outlined while active, green while pressed, and
// untouched while a pop-up locks the scene.
TEST_F(SceneButtonTest, TheOutlineFollowsTheButtonAndItsPresses) {
  auto* button = game->Engine().World().Add<tumo::SceneButton>();
  auto* picture = button->Add<engine::SpriteRenderer>();
  picture->sprite = tumo::SpriteAtlasManager::ins()->GetSceneObject("tv");
  ASSERT_TRUE(picture->sprite);
  picture->Add<engine::Collider>();
  const engine::Outline* outline = picture->Add<engine::Outline>();
  button->Init();
  button->SetActive(true);
  EXPECT_TRUE(outline->enabled);
  EXPECT_FLOAT_EQ(outline->width, picture->sprite->WorldSize().x * 3 / 100);
  const engine::Vec2 at = game->Engine().MainCamera().WorldToScreen(picture->WorldRect().Center());
  // The locked round comes first and the last one sets the lock to 0, so nothing stays locked for
  // later tests.
  for (int locks : {1, 0}) {
    tumo::GameSystem::LockSceneControl = locks;
    game->Engine().GetInput().Press(at);
    Frames(1);
    EXPECT_EQ(outline->color, locks ? button->outLineColorA : button->outLineColorB) << locks;
    game->Engine().GetInput().Release(at + engine::Vec2{30, 0});
    Frames(1);
    EXPECT_EQ(outline->color, button->outLineColorA) << locks;
  }
  button->SetActive(false);
  EXPECT_FALSE(outline->enabled);
  // SetActive switches the outline, not the node: the button itself is still active.
  EXPECT_TRUE(button->ActiveSelf());
}

}  // namespace
