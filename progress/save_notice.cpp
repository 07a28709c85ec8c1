#include "progress/save_notice.hpp"

#include "platform/core/time.hpp"
#include "platform/prefs/prefs.hpp"

std::string SaveNotice::toldAside_;

bool SaveNotice::shown() const {
    pf::SceneObject* n = notice.get();
    return n && n->activeSelf();
}

void SaveNotice::Update() {
    auto stuck = [] { return pf::Prefs::saveFailing() || pf::Prefs::heldElsewhere(); };
    bool failing = stuck();
    if (!failing) {
        nextRetry_ = 0;
    } else if (nextRetry_ == 0) {
        nextRetry_ = pf::Time::time() + retryEvery;
    } else if (pf::Time::IsDue(pf::Time::time(), nextRetry_)) {
        pf::Prefs::Flush();
        failing = stuck();
        nextRetry_ = failing ? pf::Time::time() + retryEvery : 0;
    }
    const std::string movedAside = pf::Prefs::movedAside();
    if (!movedAside.empty() && movedAside != toldAside_) {
        toldAside_ = movedAside;
        asideUntil_ = pf::Time::time() + asideShownFor;
    }
    const bool aside = asideUntil_ >= 0 && !pf::Time::IsDue(pf::Time::time(), asideUntil_);
    const bool show = failing || aside;
    if (pf::UIText* t = text.get())
        if (show)
            t->text = pf::Prefs::heldElsewhere() ? kElsewhere : failing ? kCannotSave : kMovedAside;
    if (pf::SceneObject* n = notice.get())
        if (n->activeSelf() != show) n->SetActive(show);
}
