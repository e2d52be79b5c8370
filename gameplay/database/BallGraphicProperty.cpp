/*
 * Checks a skin for its two required references; the others may be unset.
 */
#include "gameplay/database/BallGraphicProperty.h"

bool BallGraphicProperty::IsValid() const {
    return rollablePart && rollableMaterial;
}
