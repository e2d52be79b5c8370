/*
 * Writes each record as one time-stamped JSON line to a file and keeps the latest ones in memory.
 * Lines reads only that memory, so it works with an empty path or a file that would not open. One
 * mutex guards the memory and the stream.
 */
#include "platform/sdk/JsonLinesFile.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "platform/core/Log.h"

namespace engine {

JsonLinesFile::JsonLinesFile(std::string path) : _path(std::move(path)) {}

std::string JsonLinesFile::NowIso8601() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    // Milliseconds within the second, which strftime cannot print; 7 is padded to ".007Z".
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&t, &utc);
    char buf[40];
    size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(buf + n, sizeof buf - n, ".%03dZ", static_cast<int>(ms));
    return buf;
}

void JsonLinesFile::Append(const nlohmann::ordered_json& fields) {
    nlohmann::ordered_json line;
    line["time"] = NowIso8601();
    // The time goes in first and ordered_json keeps insertion order, so it leads the line. A
    // "time" field passed in replaces its value.
    for (auto it = fields.begin(); it != fields.end(); ++it)
        line[it.key()] = it.value();
    // Replacement of bad UTF-8 keeps one odd name from failing the whole line.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);

    std::lock_guard lock(_mutex);
    _kept.push_back(std::move(line));
    if (_kept.size() > MAX_KEPT_LINES) _kept.pop_front();
    if (_path.empty() || _failed) return;
    if (!_out.is_open()) {
        std::error_code ec;
        // An error here is not checked, because the open below fails if the folder is unusable.
        std::filesystem::create_directories(std::filesystem::path(_path).parent_path(), ec);
        _out.open(_path, std::ios::app);
        if (!_out) {
            // Stops later calls from trying to open the file and warning again.
            _failed = true;
            Debug::LogWarning(_path + ": cannot be opened for writing; lines kept in memory only");
            return;
        }
    }
    _out << text << '\n';
    _out.flush();  // readable while the game runs
}

std::vector<nlohmann::ordered_json> JsonLinesFile::Lines() const {
    std::lock_guard lock(_mutex);
    return {_kept.begin(), _kept.end()};
}

// Empties only the memory; lines already in the file stay.
void JsonLinesFile::ClearMemory() {
    std::lock_guard lock(_mutex);
    _kept.clear();
}

}  // namespace engine
