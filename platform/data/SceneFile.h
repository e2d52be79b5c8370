#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

// Reads the object-tree files (scenes and templates) and data assets.
//
// A tree file is {"objects": [object, ...]}, an object being
//   {"id": 1, "name": "...", "tag": "...", "layer": "Default", "active": true,
//    "position": [x,y,z], "rotation": [x,y,z] (Euler degrees), "scale": [x,y,z],
//    "components": [{"type": "TypeName", "id": 2, "enabled": true, "fields": {...}}],
//    "children": [object, ...]}
// or an instance of a template with optional pose, name, activity and field overrides:
//   {"template": "templates/Coin", "id": 3, "position": [...],
//    "overrides": {"TypeName": {"field": value}}, "children": [...]}.
// A field refers to an object or component of the same file as {"id": N} and to an asset by
// its path. Whatever is wrong, the whole file is refused with one line naming the file, the
// object, the component and the field, and nothing it built is left behind.
// Files that refer to each other (templates placing templates, assets naming assets) through a
// longer chain than MAX_TREE_DEPTH. Each file on the way names itself in place of the one it
// loaded, so the line names the file that was asked for instead of growing once per file.
struct ChainTooDeep : std::runtime_error {
    explicit ChainTooDeep(const std::string& file)
        : std::runtime_error(file + ": refers through a chain of files deeper than " +
                             std::to_string(MAX_CHAIN) + " (too deep)") {}
    static constexpr int MAX_CHAIN = 256;
};

struct SceneFile {
    // Deepest object tree a file may build, counting the trees of the templates it places.
    // 256 is far past any authored tree (a handful of levels) and keeps every recursive walk of
    // a tree, here and in cloning, destroying and transform updates, to a small part of a stack.
    static constexpr int MAX_TREE_DEPTH = 256;
    // Bracket nesting of any JSON file: room for a tree at the limit (two levels per object)
    // and the fields of its components.
    static constexpr int MAX_JSON_DEPTH = 2 * MAX_TREE_DEPTH + 64;
    // Builds the detached roots of a tree file. Throws std::runtime_error with the one-line
    // reason; on failure nothing stays built.
    static std::vector<GameObject*> BuildTrees(const Json& doc, const std::string& file);
    // Builds a data asset of a registered type. Throws like BuildTrees.
    static std::unique_ptr<Object> BuildAsset(const Json& doc, const std::string& file);
    // Parses JSON text; throws std::runtime_error naming the file and the parse error.
    static Json Parse(const std::string& text, const std::string& file);
};

}  // namespace engine
