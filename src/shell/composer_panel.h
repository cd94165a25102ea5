// The composer's part of the edit panel: the check box that lays the live
// analysis over the board, the verdict it reaches, and the symmetry guide's
// choice, in a Qt layout under the edit panel.
#pragma once

#include "session/symmetry_guide.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>

namespace morubira {

class TComposerPanel : public QFrame {
    Q_OBJECT
public:
    explicit TComposerPanel(QWidget* parent);

    TSymmetry Symmetry() const { return static_cast<TSymmetry>(SymmetryBox->currentIndex()); }

    QCheckBox* CheckBoxDecided = nullptr;
    QLabel* LabelVerdict = nullptr;
    QComboBox* SymmetryBox = nullptr;

signals:
    // The check box or the symmetry changed by the user.
    void Changed();
};

}  // namespace morubira
