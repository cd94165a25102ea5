// The help overlay's text, line by line.
#pragma once

#include <QStringList>

namespace morubira {

QStringList HelpTextLines();

}  // namespace morubira
