#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/HeadlessHost.h"
#include "platform/core/Log.h"

// A fresh engine on the headless host for each test, with the log captured instead of printed.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetLogEnabled(false);
        // SDK and test threads log too: the capture takes a lock.
        sink_ = engine::Debug::AddSink([this](engine::LogLevel l, std::string_view m) {
            std::lock_guard lock(logMutex_);
            logs.push_back({l, std::string(m)});
        });
        engine_ = std::make_unique<engine::Engine>(Settings());
        host_ = std::make_unique<engine::HeadlessHost>(*engine_);
    }
    void TearDown() override {
        host_.reset();
        engine_.reset();
        engine::Debug::RemoveSink(sink_);
    }
    virtual engine::HostSettings Settings() { return {}; }

    engine::Engine& eng() { return *engine_; }
    void Step(int frames = 1) { host_->Step(frames); }
    bool Logged(engine::LogLevel level, const std::string& part) {
        std::lock_guard lock(logMutex_);
        for (auto& [l, m] : logs)
            if (l == level && m.find(part) != std::string::npos) return true;
        return false;
    }
    // Captured lines of any level containing part.
    int LogCount(const std::string& part) {
        std::lock_guard lock(logMutex_);
        int n = 0;
        for (auto& entry : logs)
            n += entry.second.find(part) != std::string::npos;
        return n;
    }
    // Steps until pred holds; the frames it took, or -1. Each frame also gives the tests' own
    // threads a moment.
    int FramesUntil(const std::function<bool()>& pred, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return i;
            Step();
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        return pred() ? maxFrames : -1;
    }
    bool StepUntil(const std::function<bool()>& pred, int maxFrames = 3000) {
        return FramesUntil(pred, maxFrames) >= 0;
    }
    // A scratch folder removed after the test.
    std::string TempDir() {
        if (tmp_.empty()) {
            tmp_ = std::filesystem::temp_directory_path() /
                   ("skyroll-test-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
            std::filesystem::remove_all(tmp_);
            std::filesystem::create_directories(tmp_);
        }
        return tmp_.string();
    }
    ~EngineFixture() override {
        if (!tmp_.empty()) std::filesystem::remove_all(tmp_);
    }

    std::vector<std::pair<engine::LogLevel, std::string>> logs;

private:
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::HeadlessHost> host_;
    int sink_ = 0;
    std::mutex logMutex_;
    std::filesystem::path tmp_;
};
