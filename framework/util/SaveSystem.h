#pragma once
#include <cxxabi.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/Log.h"

// Saves a record as JSON under the data folder's PlayerDatas/, one file per record type.
template <class T>
class SaveSystem {
public:
    static std::string SAVE_FOLDER() {
        return engine::Application::persistentDataPath() + "/PlayerDatas/";
    }
    static void Initialize() {
        std::error_code ec;
        std::filesystem::create_directories(SAVE_FOLDER(), ec);
    }
    static void Save(const T& data) {
        std::string path = SAVE_FOLDER() + TypeName() + ".txt";
        std::ofstream out(path, std::ios::trunc);
        if (!out) {
            engine::Debug::LogWarning("SaveSystem: cannot write " + path);
            return;
        }
        out << nlohmann::json(data).dump();
    }
    // Reads nothing: loading was never part of this helper.
    static std::optional<T> Load() { return std::nullopt; }

private:
    static std::string TypeName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> d(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        return status == 0 && d ? d.get() : typeid(T).name();
    }
};
