// Where the parts of TFormMain sit at any window size: the command column on
// the right, its panels scrolling when they need more room than the window
// has, and the board view with its zoom and scroll bars in the rest.
#include "shell/MorubiraU.h"

#include <QStyle>

#include <algorithm>

namespace morubira {

namespace {

constexpr int ColumnWidth = 134;
constexpr int MenuHeight = 65;
constexpr int CloseHeight = 80;
constexpr int PaletteHeight = 26;

} // namespace

void ScrollIntoView(QScrollArea& area, const QWidget& w)
{
    QScrollBar* bar = area.verticalScrollBar();
    const int top = w.mapTo(area.widget(), QPoint(0, 0)).y();
    const int seen = area.viewport()->height();
    if (top + w.height() > bar->value() + seen)
        bar->setValue(top + w.height() - seen);
    if (top < bar->value())
        bar->setValue(top);
}

void TFormMain::LayoutCommandColumn()
{
    std::vector<QWidget*> shown;
    int y = 0;
    for (QWidget* member : {static_cast<QWidget*>(PanelMondai), static_cast<QWidget*>(RadioGroupSize),
                            static_cast<QWidget*>(PanelCustomSize), static_cast<QWidget*>(GeneratePanel),
                            static_cast<QWidget*>(PanelPuzzle)}) {
        if (member->isHidden())
            continue;
        member->setGeometry(0, y, ColumnWidth, member->height());
        y += member->height();
        shown.push_back(member);
    }
    PanelStack->resize(ColumnWidth, y);
    LayoutWindow();
    // A panel shown or hidden takes its buttons' keys with it.
    Actions.Update();
    // What a command has just opened is what the user wants to see next.
    for (QWidget* member : shown)
        if (std::find(StackedPanels.begin(), StackedPanels.end(), member) == StackedPanels.end()) {
            ScrollIntoView(*ScrollPanels, *member);
            break;
        }
    StackedPanels = std::move(shown);
}

void TFormMain::LayoutWindow()
{
    const int w = width();
    const int h = height();
    const int foot = CloseHeight + PaletteHeight;
    const int room = std::max(0, h - MenuHeight - foot);
    // The scroll bar gets a width of its own rather than covering the panels' right edge.
    const bool scrolls = PanelStack->height() > room;
    const int columnWidth =
        ColumnWidth + (scrolls ? ScrollPanels->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ScrollPanels) : 0);
    // The bar's own as-needed rule lags behind a growing window; the column decides.
    ScrollPanels->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    PanelMain->setGeometry(w - columnWidth, 0, columnWidth, h);
    RadioGroupMenu->setGeometry(0, 0, columnWidth, MenuHeight);
    ScrollPanels->setGeometry(0, MenuHeight, columnWidth, room);
    CheckBoxPalette->setGeometry(8, h - foot, ColumnWidth - 8, PaletteHeight - 2);
    PanelClose->setGeometry(0, h - CloseHeight, columnWidth, CloseHeight);

    PanelImage->setGeometry(0, 0, std::max(0, w - columnWidth), h);
    const int pw = PanelImage->width();
    const int ph = PanelImage->height();
    TrackBarUnit->setGeometry(0, 0, 33, ph);
    ScrollBarYoko->setGeometry(33, ph - 17, std::max(0, pw - 33), 17);
    ScrollBarTate->setGeometry(pw - 17, 0, 17, std::max(0, ph - 17));
    if (Image != nullptr)
        Image->setGeometry(33, 0, std::max(0, pw - 33 - 17), std::max(0, ph - 17));
    // The help keeps its place relative to the panel's centre while there is
    // room, and never leaves the panel when there is not.
    const QSize help = HelpSize.boundedTo(PanelImage->size());
    MemoSetsumei->resize(help);
    MemoSetsumei->move(std::clamp((pw - HelpSize.width()) / 2 + 8, 0, pw - help.width()),
                       std::clamp((ph - HelpSize.height()) / 2 + 8, 0, ph - help.height()));
}

}  // namespace morubira
