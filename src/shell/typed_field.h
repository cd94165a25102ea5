// A field being typed in (a custom size, a seed) keeps every key it is given:
// none of the window's shortcuts fires from it, so digits, arrows, Space and
// Ctrl+Z edit the field as in any text box.
#pragma once

#include <QEvent>

namespace morubira {

template <class TField>
class TTypedField : public TField {
public:
    using TField::TField;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::ShortcutOverride) {
            e->accept();
            return true;
        }
        return TField::event(e);
    }
};

}  // namespace morubira
