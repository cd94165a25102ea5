// TFormMain's hooks for the composer: clues typed for the chosen square and
// the live overlay following every change of the clues or the mode.
#include "shell/MorubiraU.h"

#include "input/clue_keys.h"

namespace morubira {

void TFormMain::FollowClues()
{
    if (Composer != nullptr)
        Composer->Follow();
}

void TFormMain::AddClueKeys()
{
    const auto picking = [this] {
        return Game != nullptr && Game->Mode() == TMode::Editing && !BoardView->RadioGroupTarget->isHidden();
    };
    std::vector<int> keys{Qt::Key_Return, Qt::Key_Enter, Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Escape};
    for (int digit = Qt::Key_0; digit <= Qt::Key_9; ++digit)
        keys.push_back(digit);
    for (const int key : keys) {
        // The keypad's digits are the same keys to the shortcuts.
        const std::optional<TClueKey> clueKey = ClueKeyFor(key, Qt::NoModifier);
        Actions.Add({QKeySequence(key)}, [this, clueKey] {
            Handle([&] {
                Input->PickerKey(*clueKey);
                FollowClues();
            });
        }, picking);
    }
}

}  // namespace morubira
