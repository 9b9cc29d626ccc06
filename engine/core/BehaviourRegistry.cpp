/*
 * Keeps the behaviours of a scene in slots and runs their pending Start calls. Each behaviour
 * stores its own slot index, which makes removal a direct lookup, and Compact must renumber those
 * indices after closing gaps. Starts pass through two lists, so that queueing and removal work
 * while they run.
 */
#include "engine/core/BehaviourRegistry.h"

#include <algorithm>

#include "engine/core/Behaviour.h"

namespace engine {

void BehaviourRegistry::Add(Behaviour* behaviour) {
    if (behaviour->m_registryIndex >= 0) {
        return;
    }
    behaviour->m_registryIndex = static_cast<std::int32_t>(m_items.size());
    m_items.push_back(behaviour);
}

void BehaviourRegistry::Remove(Behaviour* behaviour) {
    if (behaviour->m_registryIndex >= 0) {
        // The slot is emptied and not erased, because erasing would shift the others under a walk
        // in progress and make their stored indices wrong.
        m_items[static_cast<std::size_t>(behaviour->m_registryIndex)] = nullptr;
        behaviour->m_registryIndex = -1;
        ++m_freed;
    }
    if (behaviour->m_startQueued) {
        std::replace(m_pendingStart.begin(), m_pendingStart.end(), behaviour,
                     static_cast<Behaviour*>(nullptr));
        // A Start may remove a behaviour that is still waiting in the batch being run, so that
        // batch is searched as well.
        std::replace(m_startScratch.begin(), m_startScratch.end(), behaviour,
                     static_cast<Behaviour*>(nullptr));
        behaviour->m_startQueued = false;
    }
}

void BehaviourRegistry::QueueStart(Behaviour* behaviour) {
    behaviour->m_startQueued = true;
    m_pendingStart.push_back(behaviour);
}

void BehaviourRegistry::Compact() {
    if (m_freed == 0) {
        return;
    }
    std::erase(m_items, nullptr);
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        // With slots a, null, b, the entry b moves from index 2 to 1 and must learn its new place.
        m_items[i]->m_registryIndex = static_cast<std::int32_t>(i);
    }
    m_freed = 0;
}

void BehaviourRegistry::RunStarts() {
    // Behaviours queued by a Start run in this same step; a queue that keeps refilling itself
    // is cut off after a few rounds and finishes next frame.
    for (int round = 0; round < 8 && !m_pendingStart.empty(); ++round) {
        m_startScratch.clear();
        std::swap(m_startScratch, m_pendingStart);
        for (std::size_t i = 0; i < m_startScratch.size(); ++i) {
            Behaviour* b = m_startScratch[i];
            if (b == nullptr) {
                continue;
            }
            if (!b->isActiveAndEnabled()) {
                // m_startQueued stays true, so Enable does not queue it a second time.
                m_pendingStart.push_back(b);  // still waiting to be switched on
                continue;
            }
            b->m_startQueued = false;
            b->m_started = true;
            b->Start();
        }
        bool anyNew = false;
        for (Behaviour* b : m_pendingStart) {
            anyNew = anyNew || (b != nullptr && b->isActiveAndEnabled());
        }
        // When only inactive behaviours remain, further rounds would just requeue them.
        if (!anyNew) {
            break;
        }
    }
    m_startScratch.clear();
}

}  // namespace engine
