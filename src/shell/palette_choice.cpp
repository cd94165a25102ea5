/*
 * Stores the palette choice as one text value in the user's native settings and maps a choice to
 * its palette; loading and saving must use the same names and key to find each other.
 */
#include "shell/palette_choice.h"

#include <QSettings>

namespace morubira {

namespace {

const QString SettingsName = QStringLiteral("morubira");
const QString PaletteKey = QStringLiteral("view/palette");
const QString ColorBlindValue = QStringLiteral("color-blind");

} // namespace

TPaletteChoice LoadPaletteChoice()
{
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, SettingsName, SettingsName);
    // A missing key reads as an empty string, so a first run, like an unknown value, gets the
    // standard palette.
    return settings.value(PaletteKey).toString() == ColorBlindValue ? TPaletteChoice::ColorBlind
                                                                      : TPaletteChoice::Standard;
}

void SavePaletteChoice(TPaletteChoice choice)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, SettingsName, SettingsName);
    settings.setValue(PaletteKey, choice == TPaletteChoice::ColorBlind ? ColorBlindValue : QStringLiteral("standard"));
}

const TViewPalette& PaletteOf(TPaletteChoice choice)
{
    return choice == TPaletteChoice::ColorBlind ? ColorBlindPalette : StandardPalette;
}

}  // namespace morubira
