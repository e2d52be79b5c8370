#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/HeadlessHost.h"
#include "platform/core/Log.h"
#include "platform/render/RenderTypes.h"

// A fresh engine per test on the headless host, with the render types registered and every
// logged error kept for the test to check.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<engine::Engine>();
        host = std::make_unique<engine::HeadlessHost>(*engine);
        engine::RegisterRenderTypes();
        sink = engine::Debug::AddSink([this](engine::LogLevel l, std::string_view m) {
            if (l == engine::LogLevel::Error) errors.emplace_back(m);
            if (l == engine::LogLevel::Warning) warnings.emplace_back(m);
        });
    }
    void TearDown() override {
        engine::Debug::RemoveSink(sink);
        host.reset();
        engine.reset();
    }
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::HeadlessHost> host;
    std::vector<std::string> errors, warnings;
    int sink = 0;
};
