#pragma once

// Game-time stamps of the current level, in seconds of scaled time, so a pause does not count.
class TimeManager {
public:
    TimeManager() = delete;

    static inline float LevelStartTime = 0.f;
    static inline float LevelEndTime = 0.f;
    static inline float LevelLoseTime = 0.f;

    static float GetTotalLevelPlayTime() { return LevelEndTime - LevelStartTime; }
    static float GetLoseLevelPlayTime() { return LevelLoseTime - LevelStartTime; }
};
