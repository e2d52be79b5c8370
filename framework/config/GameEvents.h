/*
 * Declares an empty class; including it adds only a type name.
 */
#pragma once

class GameEvents {};
