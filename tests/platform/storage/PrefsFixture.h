#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

// A fresh engine over its own temporary data folder; Reopen() ends the engine (closing the store)
// and starts another on the same folder, as a relaunch of the game would.
class PrefsFixture : public ::testing::Test {
protected:
    PrefsFixture() {
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "skyroll-prefs-XXXXXX").string();
        dir_ = mkdtemp(tmpl.data());
        sink_ = engine::Debug::AddSink([this](engine::LogLevel level, std::string_view msg) {
            if (level == engine::LogLevel::Warning) warnings_.emplace_back(msg);
        });
        Start();
    }
    ~PrefsFixture() override {
        engine_.reset();
        engine::Debug::RemoveSink(sink_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    void Start() {
        engine::HostSettings s;
        s.dataPath = dir_.string();
        engine_ = std::make_unique<engine::Engine>(s);
    }
    void Reopen() {
        engine_.reset();
        Start();
    }
    std::filesystem::path DbPath() const { return dir_ / "prefs.db"; }
    // Names in the data folder that start with prefix.
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(dir_)) {
            std::string name = e.path().filename().string();
            if (name.rfind(prefix, 0) == 0) out.push_back(name);
        }
        return out;
    }

    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> engine_;
    std::vector<std::string> warnings_;
    int sink_ = 0;
};
