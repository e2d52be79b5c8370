/*
 * Sends each message to the registered sinks and then, if the console is enabled, to stderr. The
 * three Log functions only pick a level and call Write. One mutex guards the switch, the id
 * counter and the sink list, all held in a single state object created on first use.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

namespace {
struct LogState {
    std::mutex mu;  // SDK stand-ins may log from their worker threads
    bool enabled = true;
    int nextId = 1;
    std::vector<std::pair<int, Debug::Sink>> sinks;
};
LogState& State() {
    static LogState s;
    return s;
}
}  // namespace

void Debug::Write(LogLevel level, std::string_view msg) {
    auto& s = State();
    std::lock_guard lock(s.mu);
    // Sinks run with the mutex held, so a sink must not call back into Debug: std::mutex is not
    // recursive.
    for (auto& [id, sink] : s.sinks)
        sink(level, msg);
    if (!s.enabled) return;
    const char* tag = level == LogLevel::Error     ? "error: "
                      : level == LogLevel::Warning ? "warning: "
                                                   : "";
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(msg.size()), msg.data());
}

void Debug::Log(std::string_view msg) {
    Write(LogLevel::Info, msg);
}
void Debug::LogWarning(std::string_view msg) {
    Write(LogLevel::Warning, msg);
}
void Debug::LogError(std::string_view msg) {
    Write(LogLevel::Error, msg);
}

void Debug::SetLogEnabled(bool on) {
    std::lock_guard lock(State().mu);
    State().enabled = on;
}

bool Debug::logEnabled() {
    std::lock_guard lock(State().mu);
    return State().enabled;
}

int Debug::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mu);
    s.sinks.emplace_back(s.nextId, std::move(sink));
    // Ids start at 1 and only rise, so a removed sink's id is not handed out again.
    return s.nextId++;
}

void Debug::RemoveSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mu);
    std::erase_if(s.sinks, [id](auto& p) { return p.first == id; });
}

}  // namespace engine
