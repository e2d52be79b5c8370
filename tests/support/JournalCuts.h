#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/storage/PrefsStore.h"

// What the key-value store would hold had the game been killed between any two of the commits
// its journal (prefs.db-wal) received since it was `walStart` bytes long: `read` is run on a copy
// of the data folder cut after each commit frame, the first row before them, the last after all.
inline std::vector<std::vector<std::string>> StoreAtEachCommit(
    const std::filesystem::path& data, std::uintmax_t walStart,
    const std::function<std::vector<std::string>(engine::PrefsStore&)>& read) {
    std::ifstream in(data / "prefs.db-wal", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    auto be32 = [&](size_t at) {
        return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
               (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
    };
    std::vector<std::vector<std::string>> rows;
    if (bytes.size() < 32) return rows;
    const size_t frame = 24 + be32(8);
    std::vector<size_t> cuts{static_cast<size_t>(walStart)};
    for (size_t at = 32; at + frame <= bytes.size(); at += frame)
        if (at >= walStart && be32(at + 4) != 0) cuts.push_back(at + frame);  // a commit frame
    for (size_t cut : cuts) {
        const auto copy = data / ("cut" + std::to_string(cut));
        std::filesystem::create_directories(copy);
        std::filesystem::copy_file(data / "prefs.db", copy / "prefs.db",
                                   std::filesystem::copy_options::overwrite_existing);
        std::ofstream(copy / "prefs.db-wal", std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(cut));
        engine::PrefsStore store(copy.string());
        rows.push_back(read(store));
    }
    return rows;
}
