/*
 * Builds, relinks, copies and tears down the object tree, and sends behaviours the engine calls
 * that these changes cause. m_parent is a plain back link, while ownership sits in the parent's
 * m_children or the scene's m_roots, so a move has to update both sides. A null m_scene marks a
 * detached tree, whose behaviours get no calls from here. Instantiate copies a template, links the
 * copy, settles its effective switches and only then enters the scene; later switch changes go
 * through RefreshActive. Destroy queues scene objects on the engine and frees detached children at
 * once.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectHandle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "platform/Log.h"

namespace engine {

RectTransform* Component::transform() const {
    return m_gameObject ? m_gameObject->transform() : nullptr;
}

GameObject::GameObject(std::string name) : m_name(std::move(name)) {
    m_id = ObjectTable::Register(this);
    m_generation = ObjectTable::Generation(m_id);
    auto transform = std::make_unique<RectTransform>();
    transform->m_gameObject = this;
    m_transform = transform.get();
    m_components.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Handles die first, so nothing reached from a destructor below finds a half-dead object.
    ObjectTable::Unregister(m_id);
    // Children go before components, and components go in reverse order, so the transform at index
    // 0 outlives the rest. reset() leaves null entries, which a component lookup from a destructor
    // skips.
    m_children.clear();
    for (auto it = m_components.rbegin(); it != m_components.rend(); ++it) {
        it->reset();
    }
    m_components.clear();
}

GameObject* GameObject::CreateChild(std::string name) {
    if (m_scene != nullptr) {
        return m_scene->CreateObject(std::move(name), this);
    }
    auto child = std::make_unique<GameObject>(std::move(name));
    child->m_parent = this;
    child->m_activeInHierarchy = m_activeInHierarchy && child->m_activeSelf;
    GameObject* raw = child.get();
    m_children.push_back(std::move(child));
    return raw;
}

bool GameObject::IsDestroying() const {
    for (const GameObject* o = this; o != nullptr; o = o->m_parent) {
        if (o->m_destroyRequested) {
            return true;
        }
    }
    return false;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) {
        return;
    }
    m_activeSelf = active;
    // Under a switched-off parent this passes false, so only the own switch is stored and no call
    // goes out until the parent comes back on.
    RefreshActive(m_parent == nullptr || m_parent->m_activeInHierarchy);
}

void GameObject::RefreshActive(bool parentActive) {
    bool now = parentActive && m_activeSelf;
    // Children depend on this object only through its effective switch, so an unchanged value ends
    // the walk. Example: switching on a grandparent stops at a child whose own switch is off.
    if (now == m_activeInHierarchy) {
        return;
    }
    m_activeInHierarchy = now;
    if (m_scene != nullptr) {
        // Indexes, not iterators: an engine call may add components or children.
        for (std::size_t i = 0; i < m_components.size(); ++i) {
            if (auto* b = dynamic_cast<Behaviour*>(m_components[i].get())) {
                if (!m_activeInHierarchy) {
                    b->HandleDeactivated();
                } else if (m_activeInHierarchy) {
                    b->HandleActivated();
                }
            }
            if (m_activeInHierarchy != now) {
                return;  // an engine call switched this object back; that call did the rest
            }
        }
    }
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        m_children[i]->RefreshActive(m_activeInHierarchy);
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->m_gameObject = this;
    m_components.push_back(std::move(component));
    auto* b = dynamic_cast<Behaviour*>(raw);
    // A behaviour on a detached object is picked up later by EnterScene; one on a switched-off
    // scene object is registered now and activated by RefreshActive.
    if (b == nullptr || m_scene == nullptr) {
        return;
    }
    m_scene->behaviours().Add(b);
    if (m_activeInHierarchy) {
        b->HandleActivated();
    }
}

void GameObject::EnterScene(Scene* scene) {
    // Everything joins the scene before any Awake, so Awake can look up the whole copy.
    auto join = [scene](auto& self, GameObject& o) -> void {
        o.m_scene = scene;
        for (auto& c : o.m_components) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                scene->behaviours().Add(b);
            }
        }
        for (auto& child : o.m_children) {
            self(self, *child);
        }
    };
    join(join, *this);
    // Parents wake before their children. A switched-off object ends its branch, since everything
    // below it is off too; RefreshActive wakes it later.
    auto wake = [](auto& self, GameObject& o) -> void {
        if (!o.m_activeInHierarchy) {
            return;
        }
        for (std::size_t i = 0; i < o.m_components.size(); ++i) {
            if (auto* b = dynamic_cast<Behaviour*>(o.m_components[i].get())) {
                b->HandleActivated();
            }
        }
        for (std::size_t i = 0; i < o.m_children.size(); ++i) {
            self(self, *o.m_children[i]);
        }
    };
    wake(wake, *this);
}

void GameObject::LeaveScene() {
    if (m_scene == nullptr) {
        return;
    }
    // Set first so IsDestroying answers true inside the calls below. m_scene stays set until the
    // subtree is done, so those calls can still reach the scene; clearing it makes a second
    // LeaveScene return at once.
    m_destroyRequested = true;
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        if (auto* b = dynamic_cast<Behaviour*>(m_components[i].get())) {
            b->HandleDestroyed();
        }
    }
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        m_children[i]->LeaveScene();
    }
    m_scene = nullptr;
}

std::vector<std::unique_ptr<GameObject>>& GameObject::SiblingList() {
    if (m_parent != nullptr) {
        return m_parent->m_children;
    }
    return m_scene->m_roots;  // only called for objects that have a parent or a scene
}

bool GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == m_parent) {
        return true;
    }
    if (newParent == this) {
        platform::LogError("SetParent: an object cannot be its own parent (" + m_name + ")");
        return false;
    }
    // Walks from the new parent to its root; meeting this object means the move would close a loop
    // cut off from its owner.
    for (GameObject* o = newParent; o != nullptr; o = o->m_parent) {
        if (o == this) {
            platform::LogError("SetParent: " + m_name + " cannot move below its own descendant");
            return false;
        }
    }
    if (m_parent == nullptr && m_scene == nullptr) {
        platform::LogError("SetParent: " + m_name + " is a detached root, owned by its holder");
        return false;
    }
    // nullptr means a root of the object's own scene. A detached child has no scene to become a
    // root of, so that is refused, while a move between two detached trees passes because both
    // scenes are null.
    Scene* targetWorld = newParent != nullptr ? newParent->m_scene : m_scene;
    if (targetWorld != m_scene || (m_scene == nullptr && newParent == nullptr)) {
        platform::LogError("SetParent: " + m_name + " cannot move between the scene and a detached tree");
        return false;
    }
    Vector3 worldPosition = m_transform->position();
    float worldRotation = m_transform->rotation();

    auto& from = SiblingList();
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    // Ownership is taken out before the erase, which would otherwise destroy this object.
    // SiblingList() follows m_parent, so the call after the assignment returns the new list.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    m_parent = newParent;
    // Only a root keeps this flag; below a parent, the root of that tree decides what survives.
    m_dontDestroyOnLoad = m_dontDestroyOnLoad && newParent == nullptr;
    SiblingList().push_back(std::move(self));

    if (worldPositionStays) {
        float parentRotation = newParent != nullptr ? newParent->m_transform->rotation() : 0.0f;
        // A world rotation of 90 under a parent at 30 becomes a local 60.
        m_transform->SetLocalRotation(worldRotation - parentRotation);
        m_transform->SetPosition(worldPosition);
    }
    RefreshActive(newParent == nullptr || newParent->m_activeInHierarchy);
    return true;
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    return m_children[static_cast<std::size_t>(index)].get();
}

// Each step takes the first child with a matching name and does not backtrack: with two children
// named a, "a/b" fails when only the second has a b. An empty part, as in "a/", looks for a child
// with an empty name.
GameObject* GameObject::Find(const std::string& path) const {
    const GameObject* current = this;
    std::size_t start = 0;
    while (current != nullptr && start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        for (const auto& child : current->m_children) {
            if (child->m_name == part) {
                next = child.get();
                break;
            }
        }
        current = next;
        if (slash == std::string::npos) {
            break;
        }
        start = slash + 1;
    }
    return const_cast<GameObject*>(current == this ? nullptr : current);
}

int GameObject::GetSiblingIndex() const {
    if (m_parent == nullptr && m_scene == nullptr) {
        return 0;
    }
    auto& list = const_cast<GameObject*>(this)->SiblingList();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (m_parent == nullptr && m_scene == nullptr) {
        return;
    }
    auto& list = SiblingList();
    int current = GetSiblingIndex();
    // The index is the final position, counted after the object is taken out: in A B C D, moving A
    // to 2 leaves B C D and then gives B C A D. An index of 9 would clamp to 3.
    int target = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (target == current) {
        return;
    }
    auto self = std::move(list[static_cast<std::size_t>(current)]);
    list.erase(list.begin() + current);
    list.insert(list.begin() + target, std::move(self));
}

void GameObject::SetAsLastSibling() {
    if (m_parent == nullptr && m_scene == nullptr) {
        return;
    }
    SetSiblingIndex(static_cast<int>(SiblingList().size()) - 1);
}

std::unique_ptr<GameObject> CloneTree(const GameObject& tmpl) {
    auto copy = std::make_unique<GameObject>(tmpl.m_name);
    copy->m_activeSelf = tmpl.m_activeSelf;
    copy->m_activeInHierarchy = tmpl.m_activeSelf;
    *copy->m_transform = *tmpl.m_transform;
    // Starts at 1 because the constructor already made the copy's transform. Clones are pushed
    // directly, without Attach, as the copy has no scene yet.
    for (std::size_t i = 1; i < tmpl.m_components.size(); ++i) {
        auto component = tmpl.m_components[i]->Clone();
        component->m_gameObject = copy.get();
        copy->m_components.push_back(std::move(component));
    }
    for (const auto& child : tmpl.m_children) {
        auto childCopy = CloneTree(*child);
        childCopy->m_parent = copy.get();
        copy->m_children.push_back(std::move(childCopy));
    }
    return copy;
}

// Visits every object without RefreshActive's early exit, because CloneTree sets each effective
// switch from the own switch alone and so leaves a child marked on under a switched-off parent.
void GameObject::SettleActive(bool parentActive) {
    m_activeInHierarchy = parentActive && m_activeSelf;
    for (const auto& child : m_children) {
        child->SettleActive(m_activeInHierarchy);
    }
}

GameObject* Instantiate(const GameObject& tmpl, GameObject* parent) {
    // A detached parent gives a null scene; the copy then joins that tree without any engine call.
    Scene* scene = parent != nullptr ? parent->scene() : SceneManager::CurrentScene();
    if (parent == nullptr && scene == nullptr) {
        platform::LogError("Instantiate: no scene to place " + tmpl.name() + " in");
        return nullptr;
    }
    auto copy = CloneTree(tmpl);
    GameObject* raw = copy.get();
    copy->m_parent = parent;
    if (parent != nullptr) {
        parent->m_children.push_back(std::move(copy));
    } else {
        scene->m_roots.push_back(std::move(copy));
    }
    // Must come before EnterScene, which wakes objects by this flag.
    raw->SettleActive(parent == nullptr || parent->activeInHierarchy());
    if (scene != nullptr) {
        raw->EnterScene(scene);
    }
    return raw;
}

void Destroy(GameObject* object) {
    if (object == nullptr) {
        return;
    }
    Scene* scene = object->scene();
    if (scene == nullptr) {
        GameObject* parent = object->parent();
        if (parent == nullptr) {
            platform::LogError("Destroy: " + object->name() + " is a detached root, owned by its holder");
            return;
        }
        // Detached trees get no engine calls, so there is nothing to defer.
        std::erase_if(parent->m_children, [object](const auto& p) { return p.get() == object; });
        // The object is already freed here, so the caller's pointer is dead on return.
        return;
    }
    scene->engine()->QueueDestroy(object);
}

}  // namespace engine
