// A shown main window on the scripted platform, working in a fresh temporary folder.
#pragma once

#include "scripted_platform.h"
#include "shell/MorubiraU.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

struct TWindowFixture {
    QTemporaryDir Dir;
    QString OldDir = QDir::currentPath();
    TScriptedPlatform P;
    std::unique_ptr<TFormMain> W;

    TWindowFixture()
    {
        QDir::setCurrent(Dir.path());
        W = std::make_unique<TFormMain>(P.Platform);
        W->show();
        (void)QTest::qWaitForWindowExposed(W.get());
    }
    ~TWindowFixture()
    {
        W.reset();
        QDir::setCurrent(OldDir);
    }
    TWindowFixture(const TWindowFixture&) = delete;
    TWindowFixture& operator=(const TWindowFixture&) = delete;

    QString File(const QString& name) const { return Dir.filePath(name); }
};
