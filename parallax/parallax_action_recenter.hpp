#pragma once
// For a button: puts the view back to the rest position.
#include "parallax/parallax_manager.hpp"

namespace Parallax {

class Parallax_Action_Recenter : public pf::Component {
  public:
    void Awake() override {
        BindMethod("Recenter", [] { Recenter(); });
    }
    static void Recenter() {
        if (Parallax_Manager* m = Parallax_Manager::TryGetSingleton()) m->Recenter();
    }
};

}  // namespace Parallax
