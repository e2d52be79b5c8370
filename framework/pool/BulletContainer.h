/*
 * Passes itself as T, so it gets its own holder.
 */
#pragma once
#include "framework/pool/SimpleContainer.h"

class BulletContainer : public SimpleContainerOf<BulletContainer> {};
