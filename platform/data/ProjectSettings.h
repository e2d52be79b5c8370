#pragma once
#include <functional>
#include <string>

#include "platform/core/TypeRegistry.h"

namespace engine {

// assets/project.json: named layers ({"layers": {"8": "Ball"}}) and sections for the modules
// that own them (e.g. "physics"), handed over to the handler each module adds.
struct ProjectSettings {
    static bool Load(std::string& error);
    static void AddSectionHandler(const std::string& section, std::function<void(const Json&)> h);
};

}  // namespace engine
