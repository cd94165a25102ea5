// A shown main window on the scripted platform, working in a fresh temporary folder.
#pragma once

#include "scripted_platform.h"
#include "testable_form.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace morubira {

struct TWindowFixture {
    QTemporaryDir Dir;
    QString OldDir = QDir::currentPath();
    TScriptedPlatform P;
    std::unique_ptr<TTestableForm> W;

    TWindowFixture()
    {
        QDir::setCurrent(Dir.path());
        W = std::make_unique<TTestableForm>(P.Platform);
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

    // The surface point at the centre of square (r, c).
    QPoint SquarePoint(int r, int c) const
    {
        return W->WorldToPixel(2.0 * c - 1 - W->Session().Core().B.Cols, 2.0 * r - 1 - W->Session().Core().B.Rows);
    }
    void Click(int r, int c, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(W->Image, button, Qt::NoModifier, SquarePoint(r, c));
    }
    void Hover(int r, int c) { QTest::mouseMove(W->Image, SquarePoint(r, c)); }
};

inline void WriteTextFile(const QString& path, const QStringList& lines)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    for (const QString& l : lines)
        f.write(l.toUtf8() + "\r\n");
}

inline QStringList ReadTextLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("<missing>")};
    QStringList lines = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// A 3 x 3 puzzle whose solution is the four corner islands and a cross of five walls.
inline const QStringList CornerPuzzle{QStringLiteral("   3   3"), QStringLiteral("1.1"), QStringLiteral("..."),
                                      QStringLiteral("1.1")};

}  // namespace morubira
