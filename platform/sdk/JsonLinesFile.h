#pragma once
#include <deque>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

// An append-only file of one JSON object per line, so a person can read what the game sent.
// Safe from any thread. Also keeps the latest lines in memory for tests. An empty path (no data
// folder) keeps the memory record only.
class JsonLinesFile {
public:
    static constexpr size_t MAX_KEPT_LINES = 1000;

    explicit JsonLinesFile(std::string path);
    // Stamps the line with the wall-clock time first, then the fields in the order given.
    void Append(const nlohmann::ordered_json& fields);
    std::vector<nlohmann::ordered_json> Lines() const;
    void ClearMemory();
    const std::string& Path() const { return _path; }

    static std::string NowIso8601();

private:
    mutable std::mutex _mutex;
    std::string _path;
    std::ofstream _out;
    bool _failed = false;
    std::deque<nlohmann::ordered_json> _kept;
};

}  // namespace engine
