/*
 * Cuts a puzzle's name out of a file path, and spells a name in UTF-8, in Shift-JIS and in the
 * file system's encoding.
 */
#include "shell/puzzle_names.h"

#include "board/errors.h"

#include <QFile>
#include <QStringEncoder>

namespace morubira {

namespace {

// The 1-based place of c in s, checked against the 8-bit count it is kept in.
qsizetype Place(const QString& s, QChar c)
{
    const qsizetype i = s.indexOf(c);
    if (i < 0)
        return 0;
    if (i + 1 > 255)
        throw ERangeError("範囲外の値です: ファイル名の「" + QString(c).toStdString() + "」の位置 " +
                          std::to_string(i + 1) + "（1～255）");
    return i + 1;
}

} // namespace

QString PuzzleNameFromFile(const QString& fileName)
{
    QString s = fileName;
    // Each pass drops the text up to the first slash: "/a/b_1.txt" becomes "a/b_1.txt", then
    // "b_1.txt". Place returns 0 when no slash is left, which ends the loop.
    while (const qsizetype p = Place(s, QLatin1Char('/')))
        s.remove(0, p);
    // p counts from 1, so p - 1 is the underscore's own index: "b_1.txt" gives p = 2 and leaves
    // "b".
    if (const qsizetype p = Place(s, QLatin1Char('_')))
        s.remove(p - 1, 99);
    if (const qsizetype p = Place(s, QLatin1Char('.')))
        s.remove(p - 1, 99);
    return s;
}

std::string RecordBookName(const QString& name)
{
    QStringEncoder encoder("Shift_JIS");
    if (!encoder.isValid())
        throw EFileError("シフトJISの変換が使えません。");
    // The conversion to QByteArray is what runs the encoder, so it has to come before hasError()
    // is asked.
    const QByteArray bytes = encoder.encode(name);
    if (encoder.hasError())
        throw EMorubiraError("問題名「" + name.toStdString() + "」はシフトJISで表せない文字を含むため、記録簿に書けません。");
    return bytes.toStdString();
}

std::string LocalFileName(const QString& name)
{
    return QFile::encodeName(name).toStdString();
}

TPuzzleNames PuzzleNamesFor(const QString& name)
{
    return {name.toStdString(), RecordBookName(name), LocalFileName(name)};
}

}  // namespace morubira
