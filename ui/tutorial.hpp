#pragma once
// `Tutorial`: the help popup. It shows the page of the level last played, the one that level
// brings something new in: levels 1-8 pages 0-7, then 11, 15, 17, 26 and 41 pages 8-12. For
// any other level it starts play (in a level) and hides itself.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/render/sprite.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_text.hpp"

class Tutorial : public pf::Component {
  public:
    static constexpr int kPages = 13;

    pf::Ref<pf::UIText> label;
    pf::Ref<pf::UIImage> picture;
    std::vector<std::string> labels;  // one a page
    // A page's picture, asked for only when the page shows: thirteen pictures held for one
    // shown would take megabytes.
    std::function<std::shared_ptr<pf::Sprite>(int page)> pictureOf;

    // The page of a level, or -1 when the level has none.
    static int PageOf(int level);
    // The level last played: the live level's, else the one last chosen on the map (1 for a
    // player who never chose one).
    static int LevelLastPlayed();

    // The page shown since the popup first opened in this scene (-1: none).
    int page() const { return page_; }

    void OnEnable() override;

  private:
    bool chosen_ = false;
    int page_ = -1;
};
