/*
 * Supplies itself as T and so has a holder of its own.
 */
#pragma once
#include "framework/pool/SimpleContainer.h"

class PreviewBallContainer : public SimpleContainerOf<PreviewBallContainer> {};
