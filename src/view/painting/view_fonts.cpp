/*
 * Names the two Gothic font families used for drawing and registers the IPA fonts Qt substitutes
 * where those are not installed.
 */
#include "view/painting/view_fonts.h"

#include <QFont>

namespace morubira {

QString FixedGothicFamily()
{
    return QStringLiteral("ＭＳ ゴシック");
}

QString ProportionalGothicFamily()
{
    return QStringLiteral("ＭＳ Ｐゴシック");
}

void InstallGothicSubstitutions()
{
    QFont::insertSubstitution(FixedGothicFamily(), QStringLiteral("IPAGothic"));
    QFont::insertSubstitution(ProportionalGothicFamily(), QStringLiteral("IPAPGothic"));
}

}  // namespace morubira
