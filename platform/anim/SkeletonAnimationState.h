#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "platform/anim/SkeletonData.h"
#include "platform/anim/SkeletonPose.h"
#include "platform/anim/SkeletonTrackEntry.h"

namespace engine {

// The tracks of one skeleton. Complete fires at the end of every pass of a looping animation and
// once at the end of a one-pass animation, which then holds its last pose.
class SkeletonAnimationState {
public:
    static constexpr int MAX_TRACKS = 4;
    using Listener = std::function<void(const SkeletonTrackEntry&)>;

    void SetData(SkeletonData* data) { _data = data; }
    SkeletonData* data() const { return _data.get(); }

    // None (and one error line) for an unknown animation or track; the track is left as it was.
    SkeletonTrackEntry* SetAnimation(int trackIndex, std::string_view animationName, bool loop);
    SkeletonTrackEntry* GetCurrent(int trackIndex);
    void ClearTrack(int trackIndex);
    void ClearTracks();

    int AddCompleteListener(Listener l);
    void RemoveCompleteListener(int id);

    void Update(float deltaTime);
    // The sprite's pose from track 0 (rest when it is empty).
    SkeletonPose Pose() const;

    float timeScale = 1.f;

private:
    void RaiseComplete(const SkeletonTrackEntry& e);
    Ref<SkeletonData> _data;
    SkeletonTrackEntry _tracks[MAX_TRACKS];
    std::vector<std::pair<int, Listener>> _listeners;
    int _nextListener = 1;
    uint32_t _nextSerial = 1;
};

}  // namespace engine
