/*
 * Uses itself as T, so its holder is shared with no other kind.
 */
#pragma once
#include "framework/pool/SimpleContainer.h"

class PickUpContainer : public SimpleContainerOf<PickUpContainer> {};
