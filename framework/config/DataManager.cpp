/*
 * Passes each getter and setter straight to PlayerPrefs under its own key; a value never stored
 * reads back as 0.
 */
#include "framework/config/DataManager.h"

#include "platform/storage/PlayerPrefs.h"

void DataManager::SetCurrentLevel(int value) {
    engine::PlayerPrefs::SetInt(CURRENT_LEVEL, value);
}

int DataManager::GetCurrentLevel() {
    return engine::PlayerPrefs::GetInt(CURRENT_LEVEL, 0);
}

void DataManager::SetThemeID(int value) {
    engine::PlayerPrefs::SetInt(THEME_ID, value);
}

int DataManager::GetThemeID() {
    return engine::PlayerPrefs::GetInt(THEME_ID, 0);
}
