#pragma once

namespace engine {

// The app as a whole going behind another app (or a full-screen ad) and coming back.
enum class AppState { Background, Foreground };

const char* AppStateName(AppState state);

}  // namespace engine
