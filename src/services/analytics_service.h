#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tumo {

// A report's parameters, in the order they are given.
using AnalyticsParams = std::vector<std::pair<std::string, std::string>>;

// What the analytics service did with one report.
enum class EventRecordStatus { Recorded, NotStarted, Dropped };

// "Recorded", "NotStarted", "Dropped".
const char* EventRecordStatusName(EventRecordStatus status);

// The push-message callbacks of the analytics service.
class AnalyticsListener {
 public:
  virtual ~AnalyticsListener() = default;
  // Whether the game handled the message itself.
  virtual bool OnMessageReceived(const std::string& title) = 0;
  virtual bool OnMessageClicked(const std::string& title) = 0;
  virtual void OnMessageDismissed(const std::string& title) = 0;
  virtual void OnTokenRefresh() = 0;
  virtual void OnNonServiceMessage() = 0;
};

// How the service is started.
struct AnalyticsStartSettings {
  bool crashReporting = true;
  bool logging = true;
  bool verboseLogging = true;
  bool pushMessages = true;
};

// The analytics service the game reports its moments to: named events with
// string parameters. The game ships with a local one (LocalAnalyticsService).
class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;

  virtual void Start(const std::string& apiKey, const AnalyticsStartSettings& settings) = 0;
  virtual std::string AgentVersion() const = 0;
  virtual std::string ReleaseVersion() const = 0;
  // The listener stays the caller's; null removes it.
  virtual void SetListener(AnalyticsListener* listener) = 0;
  virtual EventRecordStatus LogEvent(const std::string& name, const AnalyticsParams& params) = 0;
};

}  // namespace tumo
