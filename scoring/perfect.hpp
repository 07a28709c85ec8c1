#pragma once
// `Perfect`: the praise shown after a big pop. Each showing draws one of its pictures and the
// popup hides itself 2 s later.
#include <memory>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/render/sprite.hpp"

class Perfect : public pf::Component {
  public:
    std::vector<std::shared_ptr<pf::Sprite>> images;

    void OnEnable() override;

  private:
    pf::Routine HideLater();
};
