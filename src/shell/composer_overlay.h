// The window's side of the composer's overlay: it runs the live analysis the
// session asks for on a worker, builds what the board lays over its squares
// (decided squares, clashing clues, the symmetry guide) and repaints the
// squares whose overlay changed. Editing never waits for it.
#pragma once

#include "board/board_core.h"
#include "session/composer_analysis.h"
#include "session/game_session.h"
#include "shell/board_view.h"
#include "shell/composer_panel.h"
#include "shell/latest_job.h"
#include "view/painting/board_overlay.h"

#include <QObject>

#include <optional>

namespace morubira {

class TComposerOverlay : public QObject {
    Q_OBJECT
public:
    // Lays its overlay over the squares of view, whose surface is made.
    TComposerOverlay(TComposerPanel& panel, TGameSession& game, TBoardView& view);
    ~TComposerOverlay() override;

    // The clues, the mode or the panel's choices may have changed: a new
    // analysis starts when the clues on the board have none yet, and the
    // board and the column show what is known for them now.
    void Follow();

    const TComposerAnalysis& Analysis() const { return State; }
    const TBoardOverlay& Overlay() const { return Shown; }

    // The mouse at a pixel of the surface, or gone from it: the guide frames
    // the partner of the square under it.
    void MouseMoved(QPoint pixel);
    void MouseLeft() { MovePartner(std::nullopt); }

private:
    void Finished(std::uint64_t id, const std::shared_ptr<TAnalysis>& result, std::exception_ptr error);
    void Reported(std::uint64_t id, TAnalysis sofar);
    // The overlay the state calls for, the changed squares repainted.
    void Refresh();
    // The guide's frame moved to the partner of the square under the mouse (none: off the board).
    void MovePartner(std::optional<TGridPos> hovered);
    // The square the guide frames for the one under the mouse, if any.
    std::optional<TGridPos> PartnerOf(std::optional<TGridPos> hovered) const;
    void Show(TBoardOverlay next);
    bool Editing() const;

    TComposerPanel& Panel;
    TGameSession& Game;
    TBoardView& View;
    TComposerAnalysis State;
    TBoardOverlay Shown;
    // The square under the mouse, kept so that a new symmetry frames its partner at once.
    std::optional<TGridPos> Hovered;
    std::optional<TGridPos> Partner;
    TLatestJob Job{this};
};

}  // namespace morubira
