#include "shell/message_lines.h"

#include <QFontMetricsF>
#include <QStringList>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <vector>

namespace morubira {

namespace {

// Where a reader expects a line to end: after a comma, a full stop or a
// colon, or before an opening bracket.
const QString BreakAfter = QStringLiteral("、。，．：:；;");
const QString BreakBefore = QStringLiteral("（(「");
// Fewer characters than this on a line of their own look like a mistake.
constexpr size_t ShortLine = 4;

// One line of the text, measured once character by character so that a long
// line is broken in time in proportion to its length. Characters measured
// alone add up to about the width of a line of them; each line chosen is
// measured again whole, as the box will lay it out.
class TParagraphBreaker {
public:
    TParagraphBreaker(const QString& text, const QFont& font, int maxWidth)
        : Text(text), Metrics(font), MaxWidth(maxWidth), LineBreak(static_cast<size_t>(text.size()) + 1, false)
    {
        Stops.push_back(0);
        Left.push_back(0);
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
        for (qsizetype at = characters.toNextBoundary(); at > 0; at = characters.toNextBoundary()) {
            const qsizetype from = Stops.back();
            Left.push_back(Left.back() + (at == from + 1 ? Metrics.horizontalAdvance(text.at(from))
                                                         : Metrics.horizontalAdvance(text.mid(from, at - from))));
            Stops.push_back(at);
        }
        QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
        for (qsizetype at = lines.toNextBoundary(); at > 0; at = lines.toNextBoundary())
            LineBreak[static_cast<size_t>(at)] = true;
    }

    QStringList Lines() const
    {
        const size_t n = Stops.size() - 1;
        QStringList lines;
        size_t start = 0;
        // Each line takes its share of what is left, over as many lines as
        // that needs at least, so the last one is as long as the others.
        while (n - start >= 2 && !RestFits(start)) {
            const qreal rest = Width(start, n);
            const qreal count = std::max<qreal>(2, std::ceil(rest / MaxWidth));
            const size_t end = BestBreak(start, rest / count);
            lines << Piece(start, end);
            start = end;
        }
        lines << Piece(start, n);
        return lines;
    }

private:
    bool Blank(size_t i) const { return Text.at(Stops[i]) == QLatin1Char(' '); }

    // The characters from stop a to stop b without the blanks at either end.
    std::pair<size_t, size_t> Trimmed(size_t a, size_t b) const
    {
        while (a < b && Blank(a))
            ++a;
        while (b > a && Blank(b - 1))
            --b;
        return {a, b};
    }

    qreal Width(size_t a, size_t b) const
    {
        const auto [from, to] = Trimmed(a, b);
        return Left[to] - Left[from];
    }

    QString Piece(size_t a, size_t b) const
    {
        const auto [from, to] = Trimmed(a, b);
        return Text.mid(Stops[from], Stops[to] - Stops[from]);
    }

    bool Short(size_t a, size_t b) const
    {
        const auto [from, to] = Trimmed(a, b);
        return to - from < ShortLine;
    }

    bool Fits(size_t a, size_t b) const { return Metrics.horizontalAdvance(Piece(a, b)) <= MaxWidth; }
    // Measured whole only when it may fit, so that a long text is not measured again at every line.
    bool RestFits(size_t start) const
    {
        const size_t n = Stops.size() - 1;
        return Width(start, n) <= 2 * MaxWidth && Fits(start, n);
    }

    bool Preferred(size_t stop) const
    {
        const auto [from, to] = Trimmed(0, stop);
        if (to > from && BreakAfter.contains(Text.at(Stops[to] - 1)))
            return true;
        const auto [next, last] = Trimmed(stop, Stops.size() - 1);
        return next < last && BreakBefore.contains(Text.at(Stops[next]));
    }

    // The stop after start where a line of about target pixels ends best:
    // a break the line-breaking rules allow (between two characters only when
    // none fits), a little shorter or longer rather than at the wrong place,
    // and never one that leaves a few characters alone.
    size_t BestBreak(size_t start, qreal target) const
    {
        const size_t n = Stops.size() - 1;
        std::vector<std::pair<qreal, size_t>> candidates;
        for (size_t stop = start + 1; stop < n; ++stop) {
            const qreal width = Width(start, stop);
            if (width > MaxWidth)
                break;
            qreal cost = std::abs(width - target);
            if (!LineBreak[Stops[stop]] || Short(start, stop) || (Width(stop, n) <= MaxWidth && Short(stop, n)))
                cost += MaxWidth;
            else if (Preferred(stop))
                cost -= target / 2;
            candidates.emplace_back(cost, stop);
        }
        std::sort(candidates.begin(), candidates.end());
        for (const auto& [cost, stop] : candidates)
            if (Fits(start, stop))
                return stop;
        // A character wider than the line still takes one.
        return start + 1;
    }

    const QString& Text;
    const QFontMetricsF Metrics;
    const int MaxWidth;
    std::vector<qsizetype> Stops;
    std::vector<qreal> Left;
    std::vector<bool> LineBreak;
};

} // namespace

QString BreakMessageLines(const QString& text, const QFont& font, int maxWidth)
{
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        lines << TParagraphBreaker(line, font, maxWidth).Lines();
    return lines.join(QLatin1Char('\n'));
}

}  // namespace morubira
