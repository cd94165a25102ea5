#include "shell/help_text.h"

namespace morubira {

QStringList HelpTextLines()
{
    QStringList lines{
        QString(),
        QStringLiteral("    ザルモパズル　もるびら"),
        QStringLiteral("      (1) すべてのマスを緑または黄に塗り分ける．"),
        QStringLiteral("      (2) 緑のマスを壁という．"),
        QStringLiteral("      (3) 縦横につながっている（壁に囲まれた）黄マスを島という．"),
        QStringLiteral("      (4) 島は数が書いてあるマスを１つ含み，その数だけのマスからなる．"),
        QStringLiteral("      (5) すべての壁は縦横に一つながりになる（盤面が島で分断されない）．"),
        QStringLiteral("      (6) 壁が２×２のかたまりを含んではいけない．"),
        QString(),
        QStringLiteral("    問題作成の操作"),
        QStringLiteral("      (1) 数を入れるマスをクリックして数を選ぶ．"),
        QString(),
        QStringLiteral("    パズル実行時の操作"),
        QStringLiteral("      (1) マスを左クリックすると，黄（島）←水（空）←緑（壁）と変化する．"),
        QStringLiteral("      (2) マスを右クリックすると，黄（島）→水（空）→緑（壁）と変化する．"),
        QString(),
        QStringLiteral("    画面の操作"),
        QStringLiteral("      (1) 左端にあるトラックバーの爪を移動すると，拡大縮小する。"),
        QStringLiteral("      (2) 右端にあるスクロールバーの爪を移動すると，盤が上下に移動する。"),
        QStringLiteral("      (3) 下端にあるスクロールバーの爪を移動すると，盤が左右に移動する。"),
        QString(),
    };
    for (int i = 0; i < 10; ++i)
        lines << QStringLiteral(" ");
    return lines;
}

}  // namespace morubira
