#pragma once

// The kind of a pick-up; also the message that a coin or key total changed.
enum class PickUpType : int {
    Coin = 0,
    Banana = 1,
    Key = 2,
};
