#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/app/notifier.h"
#include "engine/core/log.h"
#include "fake_notification_service.h"
#include "session_bus.h"

namespace {

using engine::LogLevel;

std::unique_ptr<engine::Notifier> Desktop(const std::string& address) {
  return engine::MakeDesktopNotifier("Tumo Town", "tumo-town", address);
}

// Lets the notifier read what came back until `done` holds, for a few seconds at most.
bool PollUntil(engine::Notifier& notifier, const std::function<bool()>& done) {
  for (int i = 0; i < 400 && !done(); ++i) {
    notifier.Poll();
    ::usleep(10000);
  }
  return done();
}

}  // namespace

// A post reaches the service as a Notify call with the game's name, the
// texts, a tap action and its desktop entry; the next one takes the place of
// the first (the id the service answered), so one shows at a time.
TEST(DesktopNotifier, PostsANotifyCallThatReplacesTheLastOne) {
  SessionBus bus;
  ASSERT_TRUE(bus.Ok()) << bus.Error();
  FakeNotificationService service(bus.Address());
  ASSERT_TRUE(service.Ok()) << service.Error();
  auto notifier = Desktop(bus.Address());

  ASSERT_TRUE(notifier->Post("Tumo Town", "Tumo is back from school!"));
  ASSERT_TRUE(service.PumpUntil([&] { return service.Calls().size() == 1; }));
  const FakeNotificationService::Call first = service.Calls()[0];
  EXPECT_EQ(first.appName, "Tumo Town");
  EXPECT_EQ(first.replacesId, 0u);
  EXPECT_EQ(first.summary, "Tumo Town");
  EXPECT_EQ(first.body, "Tumo is back from school!");
  ASSERT_GE(first.actions.size(), 2u);
  EXPECT_EQ(first.actions[0], "default");
  EXPECT_EQ(first.hints.at("desktop-entry"), "tumo-town");

  // Posted again until one goes out after an answer was read: it replaces
  // the one the service answered (the posts made before that are new ones).
  ASSERT_TRUE(PollUntil(*notifier, [&] {
    notifier->Post("Tumo Town", "The cookies are ready to come out of the oven!");
    service.Pump(10);
    return service.Calls().back().replacesId != 0;
  })) << "no later post replaces the one shown";
  const std::uint32_t replaced = service.Calls().back().replacesId;
  EXPECT_TRUE(std::any_of(service.Calls().begin(), service.Calls().end() - 1,
                          [&](const FakeNotificationService::Call& call) { return call.id == replaced; }))
      << "it replaces " << replaced << ", an id the service never gave";
  EXPECT_EQ(service.Calls().back().body, "The cookies are ready to come out of the oven!");
}

// Only a tap on this game's latest notification itself brings the game to the front.
TEST(DesktopNotifier, ATapOnItsNotificationActivatesTheGame) {
  SessionBus bus;
  ASSERT_TRUE(bus.Ok()) << bus.Error();
  FakeNotificationService service(bus.Address());
  ASSERT_TRUE(service.Ok()) << service.Error();
  auto notifier = Desktop(bus.Address());
  int activated = 0;
  notifier->OnActivated.Connect([&] { ++activated; });
  ASSERT_TRUE(notifier->Post("Tumo Town", "Tumo is awake after a nap!"));
  ASSERT_TRUE(service.PumpUntil([&] { return !service.Calls().empty(); }));
  const std::uint32_t id = service.Calls()[0].id;

  struct Case {
    const char* what;
    std::uint32_t id;
    const char* action;
    int activated;
  };
  const Case cases[] = {
      {"another application's notification", id + 1, "default", 0},
      {"another action of it", id, "dismiss", 0},
      {"a tap on it", id, "default", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    activated = 0;
    service.Invoke(c.id, c.action);
    // Then a tap that activates: once it is read, the case's signal was read before it.
    service.Invoke(id);
    ASSERT_TRUE(PollUntil(*notifier, [&] { return activated > c.activated; }));
    EXPECT_EQ(activated, c.activated + 1);
  }
}

// A desktop without a bus, or without a notification service on it, costs
// one log line; the game goes on and later posts are not handed over.
TEST(DesktopNotifier, WithoutAServiceItLogsOnceAndStaysSilent) {
  SessionBus bus;
  ASSERT_TRUE(bus.Ok()) << bus.Error();
  struct Case {
    const char* what;
    std::string address;
  };
  const Case cases[] = {{"no bus", "unix:path=/nonexistent/tumo-test-bus"}, {"no service", bus.Address()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::LogCapture logs;
    engine::Log::SetEcho(false);
    auto notifier = Desktop(c.address);
    notifier->Post("Tumo Town", "Tumo is back from school!");
    ASSERT_TRUE(PollUntil(*notifier, [&] { return logs.Count(LogLevel::Info, "Notifications are not shown") > 0; }));
    EXPECT_FALSE(notifier->Post("Tumo Town", "The cookies are ready to come out of the oven!"));
    for (int i = 0; i < 5; ++i) notifier->Poll();
    EXPECT_FALSE(notifier->Post("Tumo Town", "The dog walk is over."));
    EXPECT_EQ(logs.Lines().size(), 1u) << logs.Lines().back().text;
    engine::Log::SetEcho(true);
  }
}
