/*
 * Describes a clip's stored fields and turns loaded data into the form playback relies on: finite
 * keys and events in time order, with one settled length. Length runs Prepare itself, while code
 * that reads curves or events directly has to call Prepare first.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace engine {

void AnimationClip::Reflect(TypeBuilder<AnimationClip>& t) {
    t.Field("length", &AnimationClip::length)
        .Field("loop", &AnimationClip::loop)
        .Field("curves", &AnimationClip::curves)
        .Field("events", &AnimationClip::events);
}

void AnimationClip::Prepare() {
    if (_prepared) return;
    // The flag stays set, so curves or events changed after the first use are not checked, sorted
    // or measured again.
    _prepared = true;
    float last = 0.f;
    for (auto& c : curves) {
        auto bad = [](const Vector2& k) { return !std::isfinite(k.x) || !std::isfinite(k.y); };
        size_t before = c.keys.size();
        c.keys.erase(std::remove_if(c.keys.begin(), c.keys.end(), bad), c.keys.end());
        if (c.keys.size() != before)
            Debug::LogWarning("clip '" + name() + "': '" + c.property +
                              "' has keys that are not numbers; dropped");
        if (!std::is_sorted(c.keys.begin(), c.keys.end(),
                            [](const Vector2& a, const Vector2& b) { return a.x < b.x; })) {
            Debug::LogWarning("clip '" + name() + "': keys of '" + c.property +
                              "' are out of order; sorted");
            // A stable sort keeps keys with equal times in their authored order.
            std::stable_sort(c.keys.begin(), c.keys.end(),
                             [](const Vector2& a, const Vector2& b) { return a.x < b.x; });
        }
        // The keys are sorted by now, so the last one is also the latest.
        if (!c.keys.empty()) last = std::max(last, c.keys.back().x);
    }
    events.erase(
        std::remove_if(events.begin(), events.end(),
                       [this](const AnimationEvent& e) {
                           bool bad = !std::isfinite(e.time) || e.functionName.empty();
                           if (bad)
                               Debug::LogWarning("clip '" + name() +
                                                 "': an event without a time or name; dropped");
                           return bad;
                       }),
        events.end());
    std::stable_sort(
        events.begin(), events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    for (auto& e : events)
        last = std::max(last, e.time);
    // A positive authored length wins even when keys lie beyond it. With length 0, a last key at
    // 0.5 and an event at 0.8, the clip lasts 0.8.
    _length = std::isfinite(length) && length > 0.f ? length : last;
    // An event at 1.2 in a clip of length 1 moves to 1, where playback still reaches it. Clamping
    // cannot upset the sorted order.
    for (auto& e : events)
        e.time = std::fmax(0.f, std::fmin(e.time, _length));
}

float AnimationClip::Length() {
    Prepare();
    return _length;
}

}  // namespace engine
