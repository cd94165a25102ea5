// Turning file names into puzzle names, and puzzle names into the bytes of
// the record book and of the file system.
#pragma once

#include "session/game_session.h"

#include <QString>

#include <string>

namespace morubira {

// The folder parts go (cut at "/"), then 99 characters from the first "_",
// then 99 from the first ".". A part or a position beyond 255 characters is the range error.
QString PuzzleNameFromFile(const QString& fileName);

// The name in Shift-JIS for the record book; a name Shift-JIS cannot hold is refused.
std::string RecordBookName(const QString& name);

// A file name in the file system's encoding.
std::string LocalFileName(const QString& name);

// The three spellings of a puzzle's name; raises for a name the record book cannot hold.
TPuzzleNames PuzzleNamesFor(const QString& name);

}  // namespace morubira
