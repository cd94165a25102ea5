// The help overlay's text, line by line.
#pragma once

#include <QStringList>

QStringList HelpTextLines();
