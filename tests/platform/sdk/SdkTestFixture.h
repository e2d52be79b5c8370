/*
 * Boots an engine and a headless host for one test, over a temporary data folder, and steps frames
 * for it. Host() and Settings() go through Engine(), so whichever a test calls first builds both
 * objects. Messages of any level but Info are collected under logMutex, as they may be logged from
 * another thread, and Warnings() hands back a copy.
 */
#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "platform/core/Engine.h"
#include "platform/core/HeadlessHost.h"
#include "platform/core/Log.h"
#include "platform/sdk/SdkRuntime.h"

// A fresh engine on the headless host with its own data folder, and the warnings it logs.
class SdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        // The process id keeps test programs running side by side apart, the counter the tests
        // within one: the third test of process 812 gets skyroll-sdk-812-2.
        dataPath = (std::filesystem::temp_directory_path() /
                    ("skyroll-sdk-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
                       .string();
        std::filesystem::create_directories(dataPath);
        sink = engine::Debug::AddSink([this](engine::LogLevel level, std::string_view msg) {
            if (level == engine::LogLevel::Info) return;
            std::lock_guard lock(logMutex);
            warnings.emplace_back(msg);
        });
        mainThread = std::this_thread::get_id();
    }
    void TearDown() override {
        // The host was built on a reference to the engine, so it goes first. The sink writes into
        // members of this object and stays until both are gone, so messages logged while they shut
        // down are still caught.
        host.reset();
        engine.reset();
        engine::Debug::RemoveSink(sink);
        std::error_code ec;
        std::filesystem::remove_all(dataPath, ec);
    }

    // Made on demand so a test can write files into the data folder first.
    engine::Engine& Engine() {
        if (!engine) {
            engine::HostSettings hs;
            hs.dataPath = dataPath;
            engine = std::make_unique<engine::Engine>(hs);
            host = std::make_unique<engine::HeadlessHost>(*engine);
        }
        return *engine;
    }
    engine::HeadlessHost& Host() {
        Engine();
        return *host;
    }
    engine::SdkSettings& Settings() {
        Engine();
        return engine::SdkRuntime::Get().settings;
    }

    // Steps frames until pred holds. Worker-thread events arrive in real time, so it also yields.
    bool StepUntil(const std::function<bool()>& pred, int maxFrames = 2000) {
        // The check comes before the step, so a condition that already holds costs no frame. The
        // sleep falls on every fourth frame (i = 3, 7, ...): 2000 frames give the worker at least
        // 100 ms of real time.
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            Host().Step();
            if (i % 4 == 3) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return pred();
    }
    // Steps a number of virtual seconds, giving the worker time to keep up.
    void StepSeconds(float seconds) {
        // Adding 0.5 rounds to the nearest frame at 60 a second: 0.51 s is 30.6 frames and becomes
        // 31.
        int frames = static_cast<int>(seconds * 60.f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            Host().Step();
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }

    std::vector<std::string> Warnings() {
        std::lock_guard lock(logMutex);
        return warnings;
    }
    bool OnMainThread() const { return std::this_thread::get_id() == mainThread; }

    void WriteFile(const std::string& name, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed when this statement ends.
        std::ofstream(std::filesystem::path(dataPath) / name) << text;
    }
    std::vector<nlohmann::json> ReadJsonLines(const std::string& name) {
        std::vector<nlohmann::json> lines;
        std::ifstream in(std::filesystem::path(dataPath) / name);
        std::string line;
        // A missing file gives an empty list, while a line that is not JSON makes parse throw and
        // fails the test.
        while (std::getline(in, line))
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    std::string ReadText(const std::string& name) {
        std::ifstream in(std::filesystem::path(dataPath) / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::string dataPath;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::HeadlessHost> host;
    std::thread::id mainThread;
    std::mutex logMutex;
    std::vector<std::string> warnings;
    int sink = 0;
};
