/*
 * Names itself as T, which gives it a separate holder instance.
 */
#pragma once
#include "framework/pool/SimpleContainer.h"

class EffectContainer : public SimpleContainerOf<EffectContainer> {};
