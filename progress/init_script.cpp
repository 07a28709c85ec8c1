#include "progress/init_script.hpp"

namespace InitScriptName {

pf::Ref<InitScript> InitScript::Instance;

void InitScript::Awake() {
    Instance = this;
}

// Lives are kept by the player record (its own subsystem); until it exists there is nothing to
// give back to.
void InitScript::AddLife(int /*count*/) {}

}  // namespace InitScriptName
