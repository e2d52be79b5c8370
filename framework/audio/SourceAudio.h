#pragma once

// Which of MusicController's two sources plays a clip.
enum class SourceAudio : int { Music = 0, SFX = 1 };
