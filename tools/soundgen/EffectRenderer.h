#pragma once
// Turns a recipe into its finished, mastered sound (mono, 44.1 kHz).

#include "soundgen/Recipe.h"
#include "soundgen/Sound.h"

namespace soundgen {

Sound RenderRecipe(const Recipe& recipe);

}  // namespace soundgen
