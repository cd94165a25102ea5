// The board's palette the player chose, kept in the user's settings (QSettings
// under the name "morubira", so $XDG_CONFIG_HOME/morubira/morubira.conf).
#pragma once

#include "view/painting/view_color.h"

namespace morubira {

enum class TPaletteChoice { Standard, ColorBlind };

TPaletteChoice LoadPaletteChoice();
void SavePaletteChoice(TPaletteChoice choice);
const TViewPalette& PaletteOf(TPaletteChoice choice);

}  // namespace morubira
