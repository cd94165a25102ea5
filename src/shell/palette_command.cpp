// The board's palette choice.
#include "shell/MorubiraU.h"

#include <QSignalBlocker>


namespace morubira {

void TFormMain::CheckBoxPaletteClick(bool colorBlind)
{
    Handle([this, colorBlind] {
        const TPaletteChoice choice = colorBlind ? TPaletteChoice::ColorBlind : TPaletteChoice::Standard;
        ApplyPaletteChoice(choice);
        SavePaletteChoice(choice);
    });
}

// The check box emits nothing while it is set here, so StartUp can show the loaded choice through
// this method without the change passing for a click; CheckBoxPaletteClick saves after calling it.
void TFormMain::ApplyPaletteChoice(TPaletteChoice choice)
{
    const QSignalBlocker quiet(CommandColumn->CheckBoxPalette);
    CommandColumn->CheckBoxPalette->setChecked(choice == TPaletteChoice::ColorBlind);
    BoardView->SetPalette(choice);
}

}  // namespace morubira
