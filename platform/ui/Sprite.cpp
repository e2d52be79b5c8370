/*
 * Makes sprites from textures and resolves asset paths to them. Load and the field reader choose
 * alike: a path with '#' goes to its sprite sheet, a sprite asset is taken as it is, and a texture
 * is wrapped by ForTexture, which keeps one sprite per texture in an engine service. They differ
 * on failure: Load returns null, while the reader throws FieldError for a wrong kind of value or
 * asset.
 */
#include "platform/ui/Sprite.h"

#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/Resources.h"
#include "platform/render/Texture.h"
#include "platform/ui/SpriteSheet.h"

namespace engine {

namespace {
// Whole-texture sprites, one per texture, living with the engine.
struct SpriteCache : EngineService {
    // Keyed by the texture's address. The map owns the sprites but not the textures.
    std::unordered_map<const Texture*, std::unique_ptr<Sprite>> byTexture;
};
}  // namespace

Sprite::~Sprite() = default;

Sprite::Sprite(Texture* t, Rect r) : texture(t), rect(r) {}

Vector4 Sprite::UvRect() const {
    // Without a usable size the full unit rectangle is returned, which also avoids dividing by
    // zero.
    if (!texture || texture->width <= 0 || texture->height <= 0) return {0.f, 0.f, 1.f, 1.f};
    float w = static_cast<float>(texture->width), h = static_cast<float>(texture->height);
    // For example, rect (64, 0, 32, 32) in a 128 x 64 texture gives (0.5, 0, 0.25, 0.5).
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

std::unique_ptr<Sprite> Sprite::FromTexture(std::unique_ptr<Texture> tex) {
    auto s = std::make_unique<Sprite>();
    s->rect = Rect{0.f, 0.f, static_cast<float>(tex->width), static_cast<float>(tex->height)};
    // The size and raw pointer must be taken before the move below, which leaves tex null.
    s->texture = tex.get();
    s->_owned = std::move(tex);
    return s;
}

Sprite* Sprite::ForTexture(Texture* tex) {
    if (!tex || !Engine::Exists()) return nullptr;
    auto& cache = Engine::Get().Service<SpriteCache>().byTexture;
    // The lookup inserts an empty slot on the first request; later requests find it filled and
    // return the same pointer.
    auto& slot = cache[tex];
    if (!slot) {
        slot = std::make_unique<Sprite>(
            tex, Rect{0.f, 0.f, static_cast<float>(tex->width), static_cast<float>(tex->height)});
        slot->SetName(tex->name());
    }
    return slot.get();
}

Sprite* Sprite::Load(const std::string& path) {
    if (SpriteSheet::IsSheetReference(path)) {
        try {
            return SpriteSheet::FromReference(path, nullptr);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Sprite '") + path + "': " + e.what());
            return nullptr;
        }
    }
    Object* o = Resources::Get().LoadObject(path);
    if (auto* s = dynamic_cast<Sprite*>(o)) return s;
    if (auto* t = dynamic_cast<Texture*>(o)) return ForTexture(t);
    if (dynamic_cast<SpriteSheet*>(o))
        Debug::LogWarning("Sprite: " + path + " is a sprite sheet; name one of its sprites as " +
                          path + "#name");
    else if (o)
        Debug::LogWarning("Sprite: " + path + " is neither an image nor a sprite");
    return nullptr;
}

void FieldTraits<Ref<Sprite>>::Read(const Json& v, Ref<Sprite>& out, ReadContext& ctx) {
    // Cleared first, so a JSON null, or a load that yields no object, leaves the field empty.
    out = Ref<Sprite>();
    if (v.is_null()) return;
    if (!v.is_string())
        throw FieldError(std::string("expected a sprite or image path, or null, got ") +
                         JsonKind(v));
    const std::string& path = v.get_ref<const std::string&>();
    if (SpriteSheet::IsSheetReference(path)) {
        out = SpriteSheet::FromReference(path, &ctx);
        return;
    }
    Object* o = ctx.LoadAsset(path);
    if (auto* s = dynamic_cast<Sprite*>(o))
        out = s;
    else if (dynamic_cast<SpriteSheet*>(o))
        throw FieldError("'" + path + "' is a sprite sheet; name one of its sprites as '" + path +
                         "#name'");
    else if (auto* t = dynamic_cast<Texture*>(o))
        out = Sprite::ForTexture(t);
    else if (o)
        throw FieldError("the reference is neither an image nor a sprite");
}

}  // namespace engine
