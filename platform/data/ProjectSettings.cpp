/*
 * Reads project.json from the assets folder, sets the layer names from it and passes the other
 * sections to the handlers registered under their keys. Handlers sit in one table shared by the
 * whole program, so a module must add its handler before Load runs; a section without one is
 * skipped silently. Problems are thrown as exceptions inside Load and end up as its error text and
 * a false result.
 */
#include "platform/data/ProjectSettings.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "platform/core/Layers.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneFile.h"

namespace engine {

namespace {
std::unordered_map<std::string, std::function<void(const Json&)>>& Handlers() {
    // Built on the first call, so handlers can be added during static initialisation, whatever
    // order the source files are initialised in.
    static std::unordered_map<std::string, std::function<void(const Json&)>> h;
    return h;
}
}  // namespace

void ProjectSettings::AddSectionHandler(const std::string& section,
                                        std::function<void(const Json&)> h) {
    // One handler per section: a later one replaces the earlier.
    Handlers()[section] = std::move(h);
}

bool ProjectSettings::Load(std::string& error) {
    std::string file = (std::filesystem::path(Resources::Root()) / "project.json").string();
    std::ifstream in(file, std::ios::binary);
    if (!in) return true;  // no settings: the built-in layers only
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        Json doc = SceneFile::Parse(ss.str(), file);
        if (!doc.is_object()) throw std::runtime_error(file + ": expected an object");
        LayerMask::ResetNames();
        if (doc.contains("layers")) {
            const Json& l = doc["layers"];
            if (!l.is_object())
                throw std::runtime_error(file + ": \"layers\" maps numbers to names");
            for (auto it = l.begin(); it != l.end(); ++it) {
                // A key that is no number, such as "Ball", makes stoi throw and leaves n at -1, so
                // the range test below refuses it with the same message as a 7.
                int n = -1;
                try {
                    n = std::stoi(it.key());
                } catch (...) {
                }
                if (n < 8 || n >= LayerMask::COUNT || !it.value().is_string())
                    throw std::runtime_error(file + ": layer '" + it.key() +
                                             "' must be 8..31 with a name");
                LayerMask::SetLayerName(n, it.value().get<std::string>());
            }
        }
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            if (it.key() == "layers") continue;
            auto h = Handlers().find(it.key());
            if (h == Handlers().end()) continue;
            try {
                h->second(it.value());
            } catch (const std::exception& e) {
                std::string what = e.what();
                // Plain words without the JSON library's "[json.exception...] " tag.
                if (what.rfind("[json.exception.", 0) == 0 && what.find("] ") != std::string::npos)
                    what = what.substr(what.find("] ") + 2);
                throw std::runtime_error(file + ": \"" + it.key() + "\": " + what);
            }
        }
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

}  // namespace engine
