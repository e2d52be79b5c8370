/*
 * Plays animations on a fixed set of tracks and turns track 0 into a sprite pose. SetAnimation
 * fills a track's slot, Update advances the occupied slots and raises completion, and Pose
 * computes the movement from the elapsed time without changing anything. Listeners run in the
 * middle of Update and may set a track again, which is why entries are copied, flagged and
 * compared by serial around each call. An animation index below 0 marks an empty track.
 */
#include "platform/anim/SkeletonAnimationState.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace engine {

SkeletonTrackEntry* SkeletonAnimationState::SetAnimation(int trackIndex,
                                                         std::string_view animationName,
                                                         bool loop) {
    SkeletonData* d = _data.get();
    if (trackIndex < 0 || trackIndex >= MAX_TRACKS) {
        Debug::LogError("skeleton: track " + std::to_string(trackIndex) + " does not exist");
        return nullptr;
    }
    int a = d ? d->FindAnimation(animationName) : -1;
    if (a < 0) {
        Debug::LogError("skeleton '" + (d ? d->name() : std::string("(no data)")) +
                        "' has no animation '" + std::string(animationName) + "'");
        return nullptr;
    }
    SkeletonTrackEntry& e = _tracks[trackIndex];
    const SkeletonAnimationData& anim = d->animations[static_cast<size_t>(a)];
    e = SkeletonTrackEntry{};
    e.trackIndex = trackIndex;
    e.animation = a;
    e.animationName = anim.name;
    e.loop = loop;
    // A duration that is zero, negative or not finite is stored as 0: Update then completes the
    // animation once, even a looping one, and Pose shows the end of the pass.
    e.duration = std::isfinite(anim.duration) && anim.duration > 0.f ? anim.duration : 0.f;
    e.serial = _nextSerial++;
    return &e;
}

SkeletonTrackEntry* SkeletonAnimationState::GetCurrent(int trackIndex) {
    if (trackIndex < 0 || trackIndex >= MAX_TRACKS) return nullptr;
    SkeletonTrackEntry& e = _tracks[trackIndex];
    return e.animation >= 0 ? &e : nullptr;
}

void SkeletonAnimationState::ClearTrack(int trackIndex) {
    if (trackIndex >= 0 && trackIndex < MAX_TRACKS) _tracks[trackIndex] = SkeletonTrackEntry{};
}

void SkeletonAnimationState::ClearTracks() {
    for (int i = 0; i < MAX_TRACKS; ++i)
        ClearTrack(i);
}

int SkeletonAnimationState::AddCompleteListener(Listener l) {
    _listeners.emplace_back(_nextListener, std::move(l));
    return _nextListener++;
}

void SkeletonAnimationState::RemoveCompleteListener(int id) {
    for (auto& [lid, fn] : _listeners)
        if (lid == id) fn = nullptr;  // emptied, not erased: a listener may remove itself
}

void SkeletonAnimationState::RaiseComplete(const SkeletonTrackEntry& e) {
    // A copy: a listener may set the track again, which overwrites e.
    const SkeletonTrackEntry done = e;
    for (size_t i = 0; i < _listeners.size(); ++i)
        if (_listeners[i].second) _listeners[i].second(done);
}

void SkeletonAnimationState::Update(float deltaTime) {
    float dt = deltaTime * (std::isfinite(timeScale) && timeScale > 0.f ? timeScale : 0.f);
    // Written as a negation so that a NaN step is turned away too, before it can spoil trackTime.
    if (!(dt > 0.f)) return;
    for (int i = 0; i < MAX_TRACKS; ++i) {
        SkeletonTrackEntry& e = _tracks[i];
        if (e.animation < 0) continue;
        const float before = e.trackTime;
        e.trackTime += dt;
        if (e.duration <= 0.f) {
            if (!e.completed) {
                // Set before raising: e refers to the slot itself, so if a listener restarted this
                // track, setting the flag afterwards would mark the new animation as finished.
                e.completed = true;
                RaiseComplete(e);
            }
            continue;
        }
        if (!e.loop) {
            if (!e.completed && e.trackTime >= e.duration) {
                e.completed = true;
                RaiseComplete(e);
            }
            continue;
        }
        // Each pass finished in this step completes once (capped for absurd steps).
        int passes = static_cast<int>(std::floor(e.trackTime / e.duration)) -
                     static_cast<int>(std::floor(before / e.duration));
        // A listener that sets this track again changes its serial, which ends the loop, so the
        // new animation gets no completions owed to the old one. With duration 1, a step from 0.9
        // to 3.2 makes 3 passes.
        const uint32_t serial = e.serial;
        for (int p = 0; p < passes && p < 8 && e.serial == serial; ++p)
            RaiseComplete(e);
    }
    // Drop listeners that were removed.
    for (size_t i = _listeners.size(); i-- > 0;)
        if (!_listeners[i].second)
            _listeners.erase(_listeners.begin() + static_cast<std::ptrdiff_t>(i));
}

SkeletonPose SkeletonAnimationState::Pose() const {
    SkeletonPose pose;
    const SkeletonTrackEntry& e = _tracks[0];
    SkeletonData* d = _data.get();
    // The index was found in the data set at that time; the size check covers data swapped since
    // for one with fewer animations.
    if (e.animation < 0 || !d || e.animation >= static_cast<int>(d->animations.size())) return pose;
    const SkeletonAnimationData& a = d->animations[static_cast<size_t>(e.animation)];
    const float u = e.duration > 0.f ? e.AnimationTime() / e.duration : 1.f;  // 0..1 in the pass
    const float w = 2.f * Mathf::PI * u;
    const float amp = std::isfinite(a.amplitude) ? a.amplitude : 1.f;
    switch (a.motion) {
        case SkeletonMotion::Bob:
            pose.offset.y = 0.1f * amp * std::sin(w);
            break;
        case SkeletonMotion::Pulse:
            pose.scale = 1.f + 0.1f * amp * std::sin(w);
            break;
        case SkeletonMotion::Shake:
            // Four swings a pass, fading to nothing at its end: with amplitude 1 and u = 1/16 the
            // sine is 1 and the turn is 12 * 15/16 = 11.25 degrees.
            pose.rotation = 12.f * amp * std::sin(4.f * w) * (1.f - u);
            break;
        case SkeletonMotion::Spin:
            pose.rotation = -360.f * u * amp;
            break;
        case SkeletonMotion::Pop: {
            // Grows from 0 to 1.2 at u = 0.6, then settles to 1 at u = 1; at u = 0.8, s is 1.1.
            float s = u < 0.6f ? u / 0.6f * 1.2f : 1.2f - 0.2f * (u - 0.6f) / 0.4f;
            pose.scale = 1.f + (s - 1.f) * amp;
            break;
        }
        case SkeletonMotion::Swing:
            pose.rotation = 15.f * amp * std::sin(w);
            break;
        case SkeletonMotion::None:
            break;
    }
    return pose;
}

}  // namespace engine
