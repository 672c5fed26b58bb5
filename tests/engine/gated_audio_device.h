#pragma once

#include <chrono>
#include <cstdio>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_device.h"

// A sound output that decodes in the background, as a real one does, but
// whose decoding waits at a gate the test opens: until then every clip being
// prepared stays undecoded however many frames go by. A clip whose file does
// not begin as a WAV does cannot be decoded. It records the thread of each
// decoding; one on the test's own thread goes through the gate at once.
class GatedAudioDevice : public engine::AudioDevice {
 public:
  explicit GatedAudioDevice(engine::Resources& resources) : AudioDevice(resources) { Close(); }
  ~GatedAudioDevice() override {
    Open();
    FinishPreparing();
  }

  bool Silent() const override { return false; }
  std::shared_ptr<engine::AudioPlayer> CreatePlayer(engine::AudioBus bus) override {
    return std::make_shared<engine::AudioPlayer>(bus);
  }

  // Decodings started from now on wait for the next Open.
  void Close() {
    std::lock_guard lock(mutex_);
    gate_ = std::promise<void>();
    opened_ = gate_.get_future().share();
  }
  void Open() {
    std::lock_guard lock(mutex_);
    if (!IsOpen()) gate_.set_value();
  }

  // How many decodings ran, and how many of them on the thread that made the device.
  int Decodings() {
    std::lock_guard lock(mutex_);
    return static_cast<int>(threads_.size());
  }
  int DecodingsOnMainThread() {
    std::lock_guard lock(mutex_);
    int count = 0;
    for (const std::thread::id& id : threads_) count += id == main_;
    return count;
  }

 protected:
  bool DecodesInBackground() const override { return true; }

  engine::AudioClipPtr Decode(const std::string& path, const std::string& file, std::string& why) override {
    std::shared_future<void> gate;
    {
      std::lock_guard lock(mutex_);
      threads_.push_back(std::this_thread::get_id());
      gate = opened_;
    }
    if (std::this_thread::get_id() != main_) gate.wait();
    char head[4] = {};
    FILE* in = std::fopen(file.c_str(), "rb");
    const bool wav = in && std::fread(head, 1, 4, in) == 4 && std::string(head, 4) == "RIFF";
    if (in) std::fclose(in);
    if (!wav) {
      why = "not a WAV";
      return nullptr;
    }
    return std::make_shared<engine::AudioClip>(path, 1);
  }

 private:
  bool IsOpen() const { return opened_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }

  std::mutex mutex_;
  std::promise<void> gate_;
  std::shared_future<void> opened_;
  std::vector<std::thread::id> threads_;
  const std::thread::id main_ = std::this_thread::get_id();
};
