#pragma once

// Message: a spare ball is being spent; published before the count drops.
struct RespawnBallLife {};
