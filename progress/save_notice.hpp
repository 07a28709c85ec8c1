#pragma once
// `SaveNotice`: a small line on screen while the player's progress cannot be saved (a full
// disk, a read-only or locked store, another copy of the game holding the record), and for a
// few seconds in the first scene that has it when an unreadable record was put aside. While
// progress cannot be saved it asks the store to try again every few seconds, so progress is saved
// as soon as it can be, without waiting for the next change.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/ui/ui_text.hpp"

class SaveNotice : public pf::Component {
  public:
    pf::Ref<pf::SceneObject> notice;  // what the player sees (set in the scene)
    pf::Ref<pf::UIText> text;         // its line, set to what is wrong
    float retryEvery = 2;             // seconds
    float asideShownFor = 10;         // seconds

    static constexpr const char* kCannotSave = "Progress could not be saved";
    static constexpr const char* kElsewhere = "Open in another window: progress is not saved";
    static constexpr const char* kMovedAside = "Saved progress was unreadable: started afresh";

    bool shown() const;
    void Update() override;

  private:
    double nextRetry_ = 0;
    double asideUntil_ = -1;
    static std::string toldAside_;  // the record put aside that a notice has shown
};
