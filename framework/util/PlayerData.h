/*
 * Holds four integers that start at zero and generates their JSON conversions.
 */
#pragma once
#include <nlohmann/json.hpp>

// Sample payload of SaveSystem.
struct PlayerData {
    int Life = 0;
    int GraphicIndex = 0;
    int SkyboxIndex = 0;
    int Levels = 0;
};
// Member names become the JSON keys; reading throws if one is absent.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(PlayerData, Life, GraphicIndex, SkyboxIndex, Levels)
