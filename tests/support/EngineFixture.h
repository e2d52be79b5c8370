#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/HeadlessHost.h"
#include "platform/core/Log.h"

// A fresh engine on the headless host for each test, with the log captured instead of printed.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetLogEnabled(false);
        sink_ = engine::Debug::AddSink([this](engine::LogLevel l, std::string_view m) {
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
    bool Logged(engine::LogLevel level, const std::string& part) const {
        for (auto& [l, m] : logs)
            if (l == level && m.find(part) != std::string::npos) return true;
        return false;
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
    std::filesystem::path tmp_;
};
