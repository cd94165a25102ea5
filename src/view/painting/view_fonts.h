// The two Japanese Gothic faces the program names, and their mapping onto
// the faces installed with the program (IPAGothic, IPAPGothic).
#pragma once

#include <QString>

namespace morubira {

// The fixed-pitch Gothic face (board numbers, command column).
QString FixedGothicFamily();
// The proportional Gothic face (default text of the window).
QString ProportionalGothicFamily();

// Maps both names onto the installed IPA faces. Call once at program start,
// after the application object exists and before any font is used.
void InstallGothicSubstitutions();

}  // namespace morubira
