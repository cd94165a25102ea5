/*
 * Builds the help text as a list in which each entry is one line of the overlay, with indentation
 * and blank lines written into the entries themselves.
 */
#include "shell/help_text.h"

namespace morubira {

QStringList HelpTextLines()
{
    // Nothing here wraps a long sentence: it is split by hand, and its second half is an entry of
    // its own with deeper indentation. A new key or command has to be described in the same way,
    // and the key names are plain text that must be kept in step with the real shortcuts by hand.
    QStringList lines{
        QString(),
        QStringLiteral("    ザルモパズル　もるびら"),
        QStringLiteral("      (1) すべてのマスを島のマスか壁のマスに塗り分ける．"),
        QStringLiteral("      (2) 標準の配色では島は黄，壁は緑，空のマスは水色．"),
        QStringLiteral("      (3) 縦横につながっている（壁に囲まれた）島のマスのまとまりを島という．"),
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
        QStringLiteral("      (3) キー操作: F5 開始，Space か P 中断・続行，H ヒント，"),
        QStringLiteral("          Ctrl+Z 一手戻る，Ctrl+Y 一手進む．"),
        QStringLiteral("      (4) 解説（W）: 今の盤から解までの筋道を一手ずつ示す．次へ PgDown，前へ PgUp，"),
        QStringLiteral("          盤に反映 Ctrl+Return（示した手順を手として指す），閉じる Esc．"),
        QStringLiteral("      (5) 仮置き（T）: 仮の手に点の印を付ける．確定 Return，取消 Backspace（まとめて戻す）．"),
        QStringLiteral("      (6) キーで操作（K）: 矢印でカーソルを動かし（Shift で10マス），Z で左クリック，X で右クリック．"),
        QString(),
        QStringLiteral("    画面の操作"),
        QStringLiteral("      (1) 左端にあるトラックバーの爪を移動すると，拡大縮小する。"),
        QStringLiteral("      (2) 右端にあるスクロールバーの爪を移動すると，盤が上下に移動する。"),
        QStringLiteral("      (3) 下端にあるスクロールバーの爪を移動すると，盤が左右に移動する。"),
        QStringLiteral("      (4) 「色覚配慮の配色」にすると，島・壁・空のマスが"),
        QStringLiteral("          色覚の違いがあっても見分けやすい色になる．"),
        QString(),
    };
    // Adds six lines of a single space after the closing empty one, so the 29 entries above become
    // 35 and the text ends in seven blank lines.
    for (int i = 0; i < 6; ++i)
        lines << QStringLiteral(" ");
    return lines;
}

}  // namespace morubira
