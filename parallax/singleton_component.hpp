#pragma once
// Base of components that exist once: the first made is the instance and survives scene loads;
// a later one destroys itself; `singleton()` makes one on a hidden object when none exists.
#include <string>

#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"

namespace Parallax {

template <class T>
class SingletonComponent : public pf::Component {
  public:
    static T* singleton() {
        // The game runs on one thread; the lock of a threaded engine has nothing to guard here.
        if (!mSingleton) {
            T* found = pf::FindObjectOfType<T>(true);
            if (!found) {
                pf::SceneObject* o = pf::CreateObject("[singleton] " + std::string(T::kTypeName));
                found = o->AddComponent<T>();
            }
            Adopt(found);
        }
        return mSingleton.get();
    }
    static bool HasSingletonInstance() { return static_cast<bool>(mSingleton); }
    // The instance, or an existing component taken as it; never makes one.
    static T* TryGetSingleton() {
        if (!mSingleton) {
            if (T* found = pf::FindObjectOfType<T>(true)) Adopt(found);
        }
        return mSingleton.get();
    }

    static inline bool ApplicationIsQuitting = false;

    void Awake() override {
        if (!mSingleton) {
            Adopt(static_cast<T*>(this));
        } else if (mSingleton.get() != this) {
            pf::Destroy(&sceneObject());
        }
    }
    void OnDestroy() override {
        if (mSingleton.get() == this) mSingleton.reset();
    }
    void OnApplicationQuit() override { ApplicationIsQuitting = true; }

  private:
    static void Adopt(T* t) {
        mSingleton = pf::Ref<T>(t);
        pf::DontDestroyOnLoad(&t->sceneObject());
    }
    static inline pf::Ref<T> mSingleton;
};

}  // namespace Parallax
