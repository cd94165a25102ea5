// Where the recovery copy lives and who may keep it: a folder of the user's
// alone under the user's state folder ($XDG_STATE_HOME, else ~/.local/state),
// and a lock in it so that a second window running at the same time neither
// offers nor overwrites the first one's copy. A lock left by a killed program
// is taken over.
#pragma once

#include "session/recovery_copy.h"

#include <QLockFile>
#include <QString>

#include <memory>

namespace morubira {

class TRecoveryStore {
public:
    // Nothing when the folder cannot be made or another running window holds it.
    static std::unique_ptr<TRecoveryStore> Open(const QString& folder);

    TRecoveryKeeper& Keeper() { return Copy; }

    TRecoveryStore(const TRecoveryStore&) = delete;
    TRecoveryStore& operator=(const TRecoveryStore&) = delete;

private:
    explicit TRecoveryStore(const QString& folder);

    QLockFile Lock;
    TRecoveryKeeper Copy;
};

// The program's folder under the user's state folder.
QString RecoveryFolder();

}  // namespace morubira
