// The base of everything attached to a GameObject; a component lives and dies with its object.
//
// Deep copies of object trees (Instantiate) need every component to copy itself: derive from
// Cloneable<Derived, Base> instead of Base and the copy constructor of Derived does the work.
// A copy keeps the designer state only; its owner is set by the object that receives it.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// What the UI walk asks of every component of every drawn object each frame, answered without a
// dynamic_cast: set once by the constructors of the UI's drawing base and of the mask.
enum class ComponentRole : std::uint8_t { Other, Graphic, Mask };

class GameObject;
class RectTransform;
std::unique_ptr<GameObject> CloneTree(const GameObject& tmpl);

class Component {
public:
    virtual ~Component() = default;

    GameObject* gameObject() const { return m_gameObject; }
    RectTransform* transform() const;
    ComponentRole role() const { return m_role; }

    // A fresh copy of this component with no owner yet.
    virtual std::unique_ptr<Component> Clone() const = 0;

protected:
    Component() = default;
    explicit Component(ComponentRole role) : m_role(role) {}
    // Copies keep no owner: the receiving object attaches them.
    Component(const Component& other) : m_gameObject(nullptr), m_role(other.m_role) {}
    Component& operator=(const Component&) { return *this; }

private:
    friend class GameObject;
    friend std::unique_ptr<GameObject> CloneTree(const GameObject&);
    GameObject* m_gameObject = nullptr;
    ComponentRole m_role = ComponentRole::Other;
};

// Gives Derived its Clone through its copy constructor.
template <typename Derived, typename Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
