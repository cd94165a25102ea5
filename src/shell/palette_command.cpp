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

void TFormMain::ApplyPaletteChoice(TPaletteChoice choice)
{
    const QSignalBlocker quiet(CheckBoxPalette);
    CheckBoxPalette->setChecked(choice == TPaletteChoice::ColorBlind);
    if (Painter != nullptr) {
        // Every square changes colour: the whole board is repainted.
        Painter->SetPalette(PaletteOf(choice));
        Painter->DrawBoard();
    }
}

}  // namespace morubira
