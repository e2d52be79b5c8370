#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Console log with an on/off switch. Sinks see every line even while the console is off,
// so tests can check what was reported.
struct Debug {
    static void Log(std::string_view msg);
    static void LogWarning(std::string_view msg);
    static void LogError(std::string_view msg);
    static void Write(LogLevel level, std::string_view msg);
    static void SetLogEnabled(bool on);
    static bool logEnabled();
    using Sink = std::function<void(LogLevel, std::string_view)>;
    static int AddSink(Sink s);
    static void RemoveSink(int id);
};

}  // namespace engine
