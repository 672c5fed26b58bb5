#include <dbus/dbus.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/notifier.h"
#include "engine/core/log.h"

namespace engine {

namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
// The key of the action a tap on the notification itself invokes.
constexpr const char* kDefaultAction = "default";

void AppendString(DBusMessageIter& iter, const std::string& text) {
  const char* value = text.c_str();
  dbus_message_iter_append_basic(&iter, DBUS_TYPE_STRING, &value);
}

void AppendUint32(DBusMessageIter& iter, std::uint32_t number) {
  const dbus_uint32_t value = number;
  dbus_message_iter_append_basic(&iter, DBUS_TYPE_UINT32, &value);
}

// The hints of a notification: {"desktop-entry": entry}, so the service can
// show the game's name and icon.
void AppendHints(DBusMessageIter& iter, const std::string& desktopEntry) {
  DBusMessageIter dict, entry, variant;
  dbus_message_iter_open_container(&iter, DBUS_TYPE_ARRAY, "{sv}", &dict);
  if (!desktopEntry.empty()) {
    dbus_message_iter_open_container(&dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
    AppendString(entry, "desktop-entry");
    dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "s", &variant);
    AppendString(variant, desktopEntry);
    dbus_message_iter_close_container(&entry, &variant);
    dbus_message_iter_close_container(&dict, &entry);
  }
  dbus_message_iter_close_container(&iter, &dict);
}

// The freedesktop notification service, reached through libdbus on the main
// thread and never waited on: a post is sent and its answer (the id the
// service gave it, or an error when there is no service) is read by a later
// Poll, as are the taps (ActionInvoked). It connects at the first post, so a
// game that never posts never touches the bus.
class DesktopNotifier : public Notifier {
 public:
  DesktopNotifier(std::string appName, std::string desktopEntry, std::string busAddress)
      : appName_(std::move(appName)), desktopEntry_(std::move(desktopEntry)), address_(std::move(busAddress)) {}
  ~DesktopNotifier() override { Disconnect(); }

  void Poll() override {
    if (!bus_) return;
    dbus_connection_read_write(bus_, 0);
    while (bus_) {
      DBusMessage* message = dbus_connection_pop_message(bus_);
      if (!message) break;
      Read(message);
      dbus_message_unref(message);
    }
    if (bus_ && !dbus_connection_get_is_connected(bus_)) GoSilent("the session bus has gone");
  }

 protected:
  bool Show(const Notice& notice) override {
    if (silent_ || (!bus_ && !Connect())) return false;
    DBusMessage* call = dbus_message_new_method_call(kService, kPath, kService, "Notify");
    if (!call) return false;
    DBusMessageIter args, actions;
    dbus_message_iter_init_append(call, &args);
    AppendString(args, appName_);
    AppendUint32(args, shownId_);  // takes the place of the one shown last
    AppendString(args, "");        // the icon comes with the desktop entry
    AppendString(args, notice.title);
    AppendString(args, notice.body);
    dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions);
    AppendString(actions, kDefaultAction);
    AppendString(actions, appName_);
    dbus_message_iter_close_container(&args, &actions);
    AppendHints(args, desktopEntry_);
    const dbus_int32_t expiry = -1;  // as long as the service keeps its own
    dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expiry);
    dbus_uint32_t serial = 0;
    const bool sent = dbus_connection_send(bus_, call, &serial);
    dbus_message_unref(call);
    if (!sent) return false;
    awaited_.push_back(serial);
    dbus_connection_flush(bus_);
    return true;
  }

 private:
  bool Connect() {
    DBusError error;
    dbus_error_init(&error);
    if (address_.empty()) {
      bus_ = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
    } else {
      bus_ = dbus_connection_open_private(address_.c_str(), &error);
      if (bus_ && !dbus_bus_register(bus_, &error)) Disconnect();
    }
    if (!bus_) {
      GoSilent(std::string("no session bus (") + (dbus_error_is_set(&error) ? error.message : "unknown") + ")");
      dbus_error_free(&error);
      return false;
    }
    dbus_connection_set_exit_on_disconnect(bus_, false);
    // Without an error to fill, the rule is sent and not waited on.
    dbus_bus_add_match(bus_, "type='signal',interface='org.freedesktop.Notifications',member='ActionInvoked'",
                       nullptr);
    return true;
  }

  void Read(DBusMessage* message) {
    const int type = dbus_message_get_type(message);
    const auto awaited = std::find(awaited_.begin(), awaited_.end(), dbus_message_get_reply_serial(message));
    const bool answer = awaited != awaited_.end();
    if (answer) awaited_.erase(awaited);
    if (answer && type == DBUS_MESSAGE_TYPE_METHOD_RETURN) {
      // Answers come in the order of the posts: the last one read is the one shown.
      dbus_uint32_t id = 0;
      if (dbus_message_get_args(message, nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID)) shownId_ = id;
    } else if (answer && type == DBUS_MESSAGE_TYPE_ERROR) {
      DBusError error;
      dbus_error_init(&error);
      dbus_set_error_from_message(&error, message);
      GoSilent(std::string("no notification service on the session bus (") + (error.name ? error.name : "") + ")");
      dbus_error_free(&error);
    } else if (dbus_message_is_signal(message, kService, "ActionInvoked")) {
      dbus_uint32_t id = 0;
      const char* key = nullptr;
      if (dbus_message_get_args(message, nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_STRING, &key, DBUS_TYPE_INVALID) &&
          id != 0 && id == shownId_ && std::string(key) == kDefaultAction)
        OnActivated.Raise();
    } else if (dbus_message_is_signal(message, DBUS_INTERFACE_LOCAL, "Disconnected")) {
      GoSilent("the session bus has gone");
    }
  }

  // The one line of a run without notifications.
  void GoSilent(const std::string& why) {
    Log::Info("Notifications are not shown in this run: " + why);
    silent_ = true;
    Disconnect();
  }

  void Disconnect() {
    if (!bus_) return;
    dbus_connection_close(bus_);
    dbus_connection_unref(bus_);
    bus_ = nullptr;
  }

  std::string appName_;
  std::string desktopEntry_;
  std::string address_;
  DBusConnection* bus_ = nullptr;
  bool silent_ = false;
  std::uint32_t shownId_ = 0;       // the service's id of the notification shown last
  std::vector<dbus_uint32_t> awaited_;  // the posts whose answers are still to come
};

}  // namespace

std::unique_ptr<Notifier> MakeDesktopNotifier(const std::string& appName, const std::string& desktopEntry,
                                              const std::string& busAddress) {
  return std::make_unique<DesktopNotifier>(appName, desktopEntry, busAddress);
}

}  // namespace engine
