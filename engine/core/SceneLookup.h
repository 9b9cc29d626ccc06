// A scene-wide type lookup made once and kept through a checked handle, for callers that need the
// same object every frame.
//
// Get() answers the object found earlier while it lives (and, for a lookup of switched-on objects
// only, while it is still switched on); once it is destroyed, with its scene or on its own, the next
// Get() searches again, in FindObjectOfType's order. A search that finds nothing is not kept, so an
// object that appears later is found. Main thread only.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/ObjectHandle.h"
#include "engine/core/SceneManager.h"

namespace engine {

template <typename T>
class SceneLookup {
public:
    explicit SceneLookup(bool includeInactive = false) : m_IncludeInactive(includeInactive) {}

    T* Get() {
        if (T* kept = m_Found.Get()) {
            if (m_IncludeInactive || kept->gameObject()->activeInHierarchy()) {
                return kept;
            }
        }
        T* found = SceneManager::FindObjectOfType<T>(m_IncludeInactive);
        m_Found = found;
        return found;
    }
    void Reset() { m_Found.Reset(); }

private:
    ObjectHandle<T> m_Found;
    bool m_IncludeInactive;
};

}  // namespace engine
