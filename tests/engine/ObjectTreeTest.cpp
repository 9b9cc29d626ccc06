/*
 * Checks the tree of game objects: searching it, reordering and reparenting it, the transforms
 * that follow from it, handles to its objects, and copying and destroying parts of it. Numbered
 * marker components stand for objects, so a search result can be compared as a plain list of
 * values. Some tests work in the engine's scene. Others use detached objects, built directly as
 * locals, which belong to whoever holds them and get no engine calls.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/core/SceneLookup.h"

using namespace engine;
using enginetest::Log;
using enginetest::Recorder;

namespace {

struct Marker : Cloneable<Marker, Component> {
    explicit Marker(int v = 0) : value(v) {}
    int value;
};
// The value is set in the body because Marker is only an indirect base here, with Cloneable in
// between, and a constructor cannot initialise an indirect base in its initialiser list.
struct SpecialMarker : Cloneable<SpecialMarker, Marker> {
    explicit SpecialMarker(int v = 0) { value = v; }
};

class ObjectTreeTest : public ::testing::Test {
protected:
    Log log;  // outlives the engine, whose shutdown still logs
    Engine engine;
    Scene& scene() { return engine.scene(); }

    // Keeps the order of the search, so comparing the result checks the order of the walk as well
    // as its content.
    static std::vector<int> Values(const std::vector<Marker*>& markers) {
        std::vector<int> out;
        for (auto* m : markers) {
            out.push_back(m->value);
        }
        return out;
    }

    // Root1(1) { A(2) { A1(3, off) }, B(4, off) { B1(5) } }, Root2(6)
    void BuildTree() {
        GameObject* r1 = scene().CreateObject("Root1");
        r1->AddComponent<Marker>(1);
        GameObject* a = r1->CreateChild("A");
        a->AddComponent<Marker>(2);
        GameObject* a1 = a->CreateChild("A1");
        a1->AddComponent<SpecialMarker>(3);
        a1->SetActive(false);
        GameObject* b = r1->CreateChild("B");
        b->AddComponent<Marker>(4);
        b->CreateChild("B1")->AddComponent<Marker>(5);
        // Only B's own flag is cleared. B1 stays on by itself but is inactive through its parent,
        // which tests the effective state rather than the flag.
        b->SetActive(false);
        scene().CreateObject("Root2")->AddComponent<Marker>(6);
    }
};

// A kept lookup answers the object it found while that lives, and searches again once it is gone
// or, for switched-on objects only, switched off; it never answers a destroyed object.
TEST_F(ObjectTreeTest, KeptLookupFollowsTheObjectItFound) {
    // The argument makes this lookup accept objects that are switched off; the default one below
    // accepts active objects only.
    SceneLookup<SpecialMarker> any(true);
    SceneLookup<SpecialMarker> active;
    EXPECT_EQ(any.Get(), nullptr) << "nothing to find yet";
    GameObject* first = scene().CreateObject("First");
    first->AddComponent<SpecialMarker>(1);
    ASSERT_NE(any.Get(), nullptr) << "a search that found nothing is not kept";
    EXPECT_EQ(any.Get()->value, 1);
    ASSERT_NE(active.Get(), nullptr);

    GameObject* second = scene().CreateObject("Second");
    second->AddComponent<SpecialMarker>(2);
    // Splits the two lookups: one stays with the first object, while the other has to move on to
    // the second.
    first->SetActive(false);
    EXPECT_EQ(any.Get()->value, 1) << "the switched-off object is still the one found";
    EXPECT_EQ(active.Get()->value, 2) << "a lookup of switched-on objects looks again";

    Destroy(first);
    Destroy(second);
    engine.Frame();
    GameObject* third = scene().CreateObject("Third");
    third->AddComponent<SpecialMarker>(3);
    ASSERT_NE(any.Get(), nullptr);
    EXPECT_EQ(any.Get()->value, 3) << "a destroyed object is searched for again";
    EXPECT_EQ(active.Get()->value, 3);
}

TEST_F(ObjectTreeTest, SceneLookupsGoRootsInOrderDepthFirst) {
    BuildTree();
    // A1 and B are off themselves and B1 is off through B, so 3, 4 and 5 drop out.
    EXPECT_EQ(Values(SceneManager::FindObjectsOfType<Marker>()), (std::vector<int>{1, 2, 6}));
    EXPECT_EQ(Values(SceneManager::FindObjectsOfType<Marker>(true)), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // The only special marker sits on the switched-off A1, so it takes the flag to find it.
    EXPECT_EQ(SceneManager::FindObjectOfType<SpecialMarker>(), nullptr);
    ASSERT_NE(SceneManager::FindObjectOfType<SpecialMarker>(true), nullptr);
    EXPECT_EQ(SceneManager::FindObjectOfType<SpecialMarker>(true)->value, 3);
    EXPECT_EQ(SceneManager::Find("B1"), nullptr);
    EXPECT_NE(SceneManager::Find("B1", true), nullptr);
}

TEST_F(ObjectTreeTest, ObjectLookupsBelowAndAbove) {
    BuildTree();
    GameObject* r1 = scene().GetRoot(0);
    EXPECT_EQ(Values(r1->GetComponentsInChildren<Marker>()), (std::vector<int>{1, 2}));
    EXPECT_EQ(Values(r1->GetComponentsInChildren<Marker>(true)), (std::vector<int>{1, 2, 3, 4, 5}));
    // A path lookup passes through switched-off objects without needing a flag, unlike the search
    // by name through the scene.
    GameObject* b1 = r1->Find("B/B1");
    ASSERT_NE(b1, nullptr);
    EXPECT_EQ(b1->GetComponentInChildren<Marker>(), nullptr);  // switched off by its parent
    EXPECT_EQ(b1->GetComponentInChildren<Marker>(true)->value, 5);
    // The upward search starts at the object itself, so it answers 5 and not B's 4, and it does so
    // although B1 is inactive.
    EXPECT_EQ(b1->GetComponentInParent<Marker>()->value, 5);
    EXPECT_EQ(r1->Find("A/A1")->GetComponentInParent<SpecialMarker>()->value, 3);
    EXPECT_EQ(r1->Find("A/A1")->GetComponent<Marker>()->value, 3);  // derived types match
    // A has only a plain marker. The special one is below it, where an upward search does not
    // look.
    EXPECT_EQ(r1->Find("A")->GetComponentInParent<SpecialMarker>(), nullptr);
    EXPECT_EQ(r1->Find("A/Nope"), nullptr);
    // The transform is found like any other component, although the test never added one.
    EXPECT_NE(r1->GetComponent<RectTransform>(), nullptr);
    EXPECT_EQ(r1->GetComponent<RectTransform>(), r1->transform());
}

TEST_F(ObjectTreeTest, SiblingOrderOperations) {
    GameObject* p = scene().CreateObject("P");
    GameObject* a = p->CreateChild("a");
    GameObject* b = p->CreateChild("b");
    GameObject* c = p->CreateChild("c");
    auto names = [p] {
        std::string s;
        for (int i = 0; i < p->childCount(); ++i) {
            s += p->GetChild(i)->name();
        }
        return s;
    };
    c->SetAsFirstSibling();
    EXPECT_EQ(names(), "cab");
    c->SetAsLastSibling();
    EXPECT_EQ(names(), "abc");
    // The index counts places after the object has been taken out: "abc" without a is "bc", and
    // putting a in at 1 gives "bac".
    a->SetSiblingIndex(1);
    EXPECT_EQ(names(), "bac");
    // An index past the end is cut down to the last place, whereas reading a child past the end
    // gives null.
    a->SetSiblingIndex(99);
    EXPECT_EQ(names(), "bca");
    EXPECT_EQ(b->GetSiblingIndex(), 0);
    EXPECT_EQ(p->GetChild(3), nullptr);
}

TEST_F(ObjectTreeTest, SetParentRefusesCyclesAndCrossingWorlds) {
    GameObject* a = scene().CreateObject("A");
    GameObject* b = a->CreateChild("B");
    // Making an object a child of its own descendant, or of itself, would cut the loop off from
    // the scene.
    EXPECT_FALSE(a->SetParent(b));
    EXPECT_FALSE(a->SetParent(a));
    GameObject detached("Template");
    // Scene objects and detached ones do not mix, and a detached root cannot be handed to another
    // parent either. A refused move returns false and leaves the old parent in place, as the check
    // on B's parent below shows.
    EXPECT_FALSE(b->SetParent(&detached));
    GameObject otherDetached("Other");
    EXPECT_FALSE(otherDetached.SetParent(&detached));  // its holder owns it
    EXPECT_EQ(b->parent(), a);
    EXPECT_TRUE(b->SetParent(nullptr));
    EXPECT_EQ(scene().rootCount(), 2);
    EXPECT_EQ(scene().GetRoot(1), b);
}

TEST_F(ObjectTreeTest, SetParentKeepsWorldPositionOnRequest) {
    GameObject* parent = scene().CreateObject("Parent");
    parent->transform()->SetLocalPosition({100, 50, 0});
    parent->transform()->SetLocalScale({2, 2, 1});
    GameObject* o = scene().CreateObject("O");
    o->transform()->SetLocalPosition({300, 250, 0});
    ASSERT_TRUE(o->SetParent(parent, true));
    // Undoing the parent's offset and scale gives (300 - 100) / 2 = 100 and (250 - 50) / 2 = 100.
    EXPECT_EQ(o->transform()->localPosition(), (Vector3{100, 100, 0}));
    EXPECT_EQ(o->transform()->position(), (Vector3{300, 250, 0}));
    // Without the request the local position stays as it is, so (100, 100) becomes the world
    // position and the object moves.
    ASSERT_TRUE(o->SetParent(nullptr, false));
    EXPECT_EQ(o->transform()->position(), (Vector3{100, 100, 0}));
}

TEST(RectTransformTest, WorldPositionComposesParentsRotationAndScale) {
    GameObject root("Root");
    root.transform()->SetLocalPosition({10, 0, 0});
    root.transform()->SetLocalRotation(90.0f);
    root.transform()->SetLocalScale({2, 3, 1});
    GameObject* child = root.CreateChild("Child");
    child->transform()->SetLocalPosition({1, 1, 0});
    Vector3 world = child->transform()->position();
    // The point (1, 1) scales to (2, 3), turns to (-3, 2) and moves by the parent's 10 to (7, 2).
    // Another order of these steps would give a different point.
    EXPECT_NEAR(world.x, 10 - 3, 1e-4);  // scaled (2, 3), then turned a quarter
    EXPECT_NEAR(world.y, 2, 1e-4);
    // Setting a world position has to run the same steps backwards: the offset (-10, 0) turns back
    // to (0, 10) and is divided by the scale to about (0, 3.33).
    child->transform()->SetPosition({0, 0, 0});
    EXPECT_NEAR(child->transform()->position().x, 0.0f, 1e-4);
    EXPECT_NEAR(child->transform()->position().y, 0.0f, 1e-4);
    // The child was never turned or scaled itself, so both values come from the parent.
    EXPECT_FLOAT_EQ(child->transform()->rotation(), 90.0f);
    EXPECT_EQ(child->transform()->lossyScale(), (Vector3{2, 3, 1}));
}

TEST_F(ObjectTreeTest, HandlesDieWithTheirObjectEvenWhenIdsAreReused) {
    GameObject* o = scene().CreateObject("O");
    auto* marker = o->AddComponent<Marker>(7);
    ObjectHandle<GameObject> handle(o);
    ObjectHandle<Marker> markerHandle(marker);
    EXPECT_EQ(handle.Get(), o);
    EXPECT_EQ(markerHandle->value, 7);
    std::uint32_t id = o->id();
    Destroy(o);
    engine.Frame();
    GameObject* reused = scene().CreateObject("New");
    // This makes the next checks meaningful: the new object has the old id, so a handle that
    // compared ids alone would wrongly answer it.
    EXPECT_EQ(reused->id(), id);  // slot reused with a new generation
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(markerHandle.Get(), nullptr);
    EXPECT_FALSE(ObjectHandle<GameObject>(nullptr));
}

TEST_F(ObjectTreeTest, InstantiateDeepCopiesTemplateAndWakesTheCopy) {
    GameObject tmpl("Tube");
    tmpl.transform()->SetLocalScale({0.5f, 0.5f, 1});
    tmpl.AddComponent<Marker>(9);
    tmpl.AddComponent<Recorder>(&log, "tube");
    GameObject* cap = tmpl.CreateChild("Cap");
    cap->AddComponent<Recorder>(&log, "cap");
    GameObject* hidden = tmpl.CreateChild("Hidden");
    hidden->SetActive(false);
    hidden->AddComponent<Recorder>(&log, "hidden");
    EXPECT_TRUE(log.empty());  // templates get no engine calls

    GameObject* board = scene().CreateObject("Board");
    // Waking happens within this call, with no frame needed, once the copy is in the scene.
    GameObject* copy = Instantiate(tmpl, board);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), board);
    EXPECT_EQ(copy->name(), "Tube");
    EXPECT_EQ(copy->transform()->localScale(), (Vector3{0.5f, 0.5f, 1}));
    EXPECT_EQ(copy->GetComponent<Marker>()->value, 9);
    EXPECT_NE(copy->GetComponent<Marker>(), tmpl.GetComponent<Marker>());
    // A copied component must belong to the copy, not point back at the template's object.
    EXPECT_EQ(copy->GetComponent<Marker>()->gameObject(), copy);
    EXPECT_EQ(copy->childCount(), 2);
    EXPECT_FALSE(copy->Find("Hidden")->activeSelf());
    // Each object gets both calls before its children get theirs. The hidden child is copied with
    // its flag off, so it stays silent.
    EXPECT_EQ(log, (Log{"tube:Awake", "tube:OnEnable", "cap:Awake", "cap:OnEnable"}));
    // Three and not six, because the template's own recorders are in no scene.
    EXPECT_EQ(SceneManager::FindObjectsOfType<Recorder>(true).size(), 3u);

    // No parent is given, so the copy goes to the end of the root list, even though its source
    // sits under the board.
    GameObject* root = Instantiate(*copy);  // from a scene object, as a new root
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_EQ(scene().GetRoot(scene().rootCount() - 1), root);
}

TEST(DetachedTreeTest, DestroyOfDetachedChildIsImmediateAndRootIsRefused) {
    GameObject tmpl("T");
    GameObject* child = tmpl.CreateChild("C");
    ObjectHandle<GameObject> handle(child);
    // No engine exists here and no frame will run, so the child has to go within the call itself.
    Destroy(child);
    EXPECT_EQ(tmpl.childCount(), 0);
    EXPECT_EQ(handle.Get(), nullptr);
    Destroy(&tmpl);  // logged and refused: the holder owns it
    EXPECT_EQ(tmpl.name(), "T");
}

}  // namespace
