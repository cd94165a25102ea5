#include "shell/recovery_store.h"

#include "board/errors.h"
#include "shell/puzzle_names.h"
#include "storage/atomic_file.h"

#include <QDir>

namespace morubira {

TRecoveryStore::TRecoveryStore(const QString& folder)
    : Lock(QDir(folder).filePath(QStringLiteral("recovery.lock"))),
      Copy(LocalFileName(QDir(folder).filePath(QStringLiteral("recovery.txt"))))
{
}

std::unique_ptr<TRecoveryStore> TRecoveryStore::Open(const QString& folder)
{
    try {
        MakePrivateFolder(LocalFileName(folder));
    } catch (const EFileError&) {
        return nullptr;
    }
    std::unique_ptr<TRecoveryStore> store(new TRecoveryStore(folder));
    // Held for the whole run; only a live window's lock is respected.
    store->Lock.setStaleLockTime(0);
    if (!store->Lock.tryLock(0))
        return nullptr;
    return store;
}

QString RecoveryFolder()
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    // The XDG rule: a relative path is to be ignored.
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/morubira");
}

}  // namespace morubira
