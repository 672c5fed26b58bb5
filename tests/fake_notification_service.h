#pragma once

#include <dbus/dbus.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// The freedesktop notification service played by a test on its own bus: it
// owns org.freedesktop.Notifications, answers each Notify call with a new id
// (or with the id it was asked to replace) and keeps the calls; it sends
// ActionInvoked as a service does when the player taps a notification.
class FakeNotificationService {
 public:
  struct Call {
    std::string appName;
    std::uint32_t replacesId = 0;
    std::string summary;
    std::string body;
    std::vector<std::string> actions;
    std::map<std::string, std::string> hints;  // the text-valued ones
    std::uint32_t id = 0;                      // the id answered
  };

  explicit FakeNotificationService(const std::string& address) {
    DBusError error;
    dbus_error_init(&error);
    bus_ = dbus_connection_open_private(address.c_str(), &error);
    if (bus_ && dbus_bus_register(bus_, &error) &&
        dbus_bus_request_name(bus_, "org.freedesktop.Notifications", DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) ==
            DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER)
      ok_ = true;
    if (dbus_error_is_set(&error)) error_ = error.message;
    dbus_error_free(&error);
  }
  ~FakeNotificationService() {
    if (!bus_) return;
    dbus_connection_close(bus_);
    dbus_connection_unref(bus_);
  }
  FakeNotificationService(const FakeNotificationService&) = delete;
  FakeNotificationService& operator=(const FakeNotificationService&) = delete;

  bool Ok() const { return ok_; }
  const std::string& Error() const { return error_; }
  const std::vector<Call>& Calls() const { return calls_; }

  // Reads and answers what has come, waiting up to `millis` for it.
  void Pump(int millis = 0) {
    if (!ok_) return;
    dbus_connection_read_write(bus_, millis);
    while (DBusMessage* message = dbus_connection_pop_message(bus_)) {
      if (dbus_message_is_method_call(message, "org.freedesktop.Notifications", "Notify")) Answer(message);
      dbus_message_unref(message);
    }
  }
  // Pumps until `done` holds, for a few seconds at most; whether it holds.
  bool PumpUntil(const std::function<bool()>& done, const std::function<void()>& between = {}) {
    for (int i = 0; i < 400 && !done(); ++i) {
      Pump(10);
      if (between) between();
    }
    return done();
  }

  // The player taps notification `id` (the action "default" is the tap on it).
  void Invoke(std::uint32_t id, const std::string& action = "default") {
    DBusMessage* signal =
        dbus_message_new_signal("/org/freedesktop/Notifications", "org.freedesktop.Notifications", "ActionInvoked");
    const dbus_uint32_t number = id;
    const char* key = action.c_str();
    dbus_message_append_args(signal, DBUS_TYPE_UINT32, &number, DBUS_TYPE_STRING, &key, DBUS_TYPE_INVALID);
    dbus_connection_send(bus_, signal, nullptr);
    dbus_connection_flush(bus_);
    dbus_message_unref(signal);
  }

 private:
  static std::string Text(DBusMessageIter& iter) {
    const char* text = "";
    if (dbus_message_iter_get_arg_type(&iter) == DBUS_TYPE_STRING) dbus_message_iter_get_basic(&iter, &text);
    return text;
  }

  void Answer(DBusMessage* message) {
    Call call;
    DBusMessageIter args;
    dbus_message_iter_init(message, &args);
    call.appName = Text(args);
    dbus_message_iter_next(&args);
    dbus_uint32_t replaces = 0;
    if (dbus_message_iter_get_arg_type(&args) == DBUS_TYPE_UINT32) dbus_message_iter_get_basic(&args, &replaces);
    call.replacesId = replaces;
    dbus_message_iter_next(&args);
    dbus_message_iter_next(&args);  // the icon
    call.summary = Text(args);
    dbus_message_iter_next(&args);
    call.body = Text(args);
    dbus_message_iter_next(&args);
    DBusMessageIter list;
    dbus_message_iter_recurse(&args, &list);
    for (; dbus_message_iter_get_arg_type(&list) == DBUS_TYPE_STRING; dbus_message_iter_next(&list))
      call.actions.push_back(Text(list));
    dbus_message_iter_next(&args);
    dbus_message_iter_recurse(&args, &list);
    for (; dbus_message_iter_get_arg_type(&list) == DBUS_TYPE_DICT_ENTRY; dbus_message_iter_next(&list)) {
      DBusMessageIter entry, variant;
      dbus_message_iter_recurse(&list, &entry);
      const std::string name = Text(entry);
      dbus_message_iter_next(&entry);
      dbus_message_iter_recurse(&entry, &variant);
      call.hints[name] = Text(variant);
    }
    call.id = call.replacesId != 0 ? call.replacesId : ++lastId_;
    calls_.push_back(call);
    DBusMessage* reply = dbus_message_new_method_return(message);
    const dbus_uint32_t id = call.id;
    dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
    dbus_connection_send(bus_, reply, nullptr);
    dbus_connection_flush(bus_);
    dbus_message_unref(reply);
  }

  DBusConnection* bus_ = nullptr;
  bool ok_ = false;
  std::string error_;
  std::vector<Call> calls_;
  std::uint32_t lastId_ = 40;  // ids a real service might give
};
