// The live behaviours of a scene in registration order, walked by the frame loop.
//
// Slots of removed behaviours are cleared at once and compacted at Compact() (step 8), so the
// order stays stable and a walk never sees a dead pointer; behaviours added during a walk are
// appended and wait for the next walk.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Behaviour;

class BehaviourRegistry {
public:
    void Add(Behaviour* behaviour);
    void Remove(Behaviour* behaviour);
    // Queues a behaviour for Start at the next step 3.
    void QueueStart(Behaviour* behaviour);
    void Compact();

    std::size_t size() const { return m_items.size(); }
    // nullptr for a slot freed since the last Compact.
    Behaviour* at(std::size_t i) const { return m_items[i]; }

    // Step 3: Start for queued behaviours that are active and enabled; others stay queued.
    void RunStarts();

private:
    std::vector<Behaviour*> m_items;
    std::vector<Behaviour*> m_pendingStart;
    std::vector<Behaviour*> m_startScratch;
    std::size_t m_freed = 0;
};

}  // namespace engine
