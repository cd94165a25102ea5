/*
 * Turns the exception being handled into Japanese text by throwing it again and letting the first
 * matching handler choose the lead line. The error's own message, read as UTF-8, follows the lead
 * where there is one.
 */
#include "shell/error_guard.h"

#include "board/errors.h"
#include "storage/puzzle_reader.h"

#include <new>

namespace morubira {

namespace {

QString RangeLead()
{
    return QStringLiteral("範囲エラー：値が許される範囲を超えました。\n");
}

} // namespace

QString DescribeCurrentError()
{
    try {
        // A bare throw raises the current exception again. With none in flight it ends the
        // program, hence the rule that this is called only inside a catch block.
        throw;
    } catch (const EPuzzleTextError& e) {
        // A file that does not fit its form is no value out of range, unless
        // a value written in it is.
        const QString lead = e.Error.Kind == TRefusalKind::Range
                                 ? RangeLead()
                                 : QStringLiteral("形式エラー：ファイルの中身が問題ファイルの形式に合いません。\n");
        return lead + QString::fromUtf8(e.what());
    } catch (const ERangeError& e) {
        return RangeLead() + QString::fromUtf8(e.what());
    } catch (const EOverflowError& e) {
        return QStringLiteral("オーバーフロー：計算の結果が大きすぎます。\n") + QString::fromUtf8(e.what());
    } catch (const EFileError& e) {
        return QStringLiteral("ファイルエラー：ファイルを読み書きできません。\n") + QString::fromUtf8(e.what());
    } catch (const EMorubiraError& e) {
        return QString::fromUtf8(e.what());
    } catch (const std::bad_alloc&) {
        // This handler must stay above std::exception, the base of bad_alloc, or it would not be
        // reached.
        return QStringLiteral("メモリが足りません。");
    } catch (const std::exception& e) {
        return QStringLiteral("予期しないエラーが発生しました。\n") + QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("予期しないエラーが発生しました。");
    }
}

}  // namespace morubira
