/*
 * Runs two routines side by side from Start: one keeps rewriting the text, the other loads the
 * next scene and holds back its activation.
 */
#include "ui/asychroniousloadscene.hpp"

#include "platform/core/log.hpp"

void asychroniousloadscene::Start() {
    StartRoutine(Dots());
    StartRoutine(Load());
}

pf::Routine asychroniousloadscene::Dots() {
    static const char* const kTexts[] = {"Loading.", "Loading..", "Loading..."};
    // Runs until the scene is replaced.
    for (;;) {
        for (const char* t : kTexts) {
            if (pf::UIText* l = loadingtext.get()) l->text = t;
            co_await pf::Wait(dotStep);
        }
    }
}

pf::Routine asychroniousloadscene::Load() {
    asy = pf::SceneManager::LoadSceneAsync(sceneToLoad);
    if (!asy) {
        pf::Log("loading", "there is no scene \"" + sceneToLoad + "\" to open");
        co_return;
    }
    // Held before the wait begins: a scene ready after 1 s still waits until minimumShowTime is
    // over.
    asy->allowSceneActivation = false;
    co_await pf::Wait(minimumShowTime);
    asy->allowSceneActivation = true;
}
