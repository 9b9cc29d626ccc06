/*
 * Covers the static lookups the framework shares, such as Pool, Controllers, the find cache and
 * the prefab copies, together with helpers and UI parts that rely on them. The base fixture
 * empties those registries around each test, so a test starts without entries. The tablet answer
 * and the developer logging switch are not part of that reset, so the tests that change them put
 * them back themselves. Where a failure is meant to be reported, a LogCapture is created first and
 * its error lines are compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeindex>

#include "config/Game.h"
#include "config/GameConfig.h"
#include "engine/ui/Image.h"
#include "framework/CommonButton.h"
#include "framework/EmptyController.h"
#include "framework/EmptyGroup.h"
#include "framework/EventList.h"
#include "framework/ModuleController.h"
#include "framework/Utility.h"
#include "platform/DeviceFacts.h"
#include "platform/Log.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/support/LogCapture.h"
#include "ui/UIGroup.h"

namespace framework_test {
namespace {

using Orlix::Pool;

// The default of 7 tells a newly made object from one built by a factory or changed by a test.
struct Counter {
    int value = 7;
};

class RegistryTest : public FrameworkTest {};

TEST_F(RegistryTest, PoolMakesADefaultDataObjectOnceAndKeepsIt) {
    // Nothing was stored beforehand, so this first call makes the object with its defaults. Later
    // calls return the same one, including the change to blindMode.
    Orlix::Game* game = Pool::Get<Orlix::Game>();
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->isPourAllWater);
    EXPECT_EQ(game->blindMode, 0);
    EXPECT_FALSE(game->isHaveMinorTube);
    game->blindMode = 2;
    EXPECT_EQ(Pool::Get<Orlix::Game>(), game);
    // The shared form hands out the stored object and not a copy.
    EXPECT_EQ(Pool::GetShared<Orlix::Game>().get(), game);
}

TEST_F(RegistryTest, PoolSetReplacesAndNullLeavesThePreviousEntry) {
    testing_support::LogCapture log;
    auto first = std::make_shared<Counter>();
    Pool::Set(first);
    EXPECT_EQ(Pool::Get<Counter>(), first.get());
    auto second = std::make_shared<Counter>();
    Pool::Set(second);
    EXPECT_EQ(Pool::Get<Counter>(), second.get());

    // Null is refused in both forms, as a shared data object and as a component pointer. Each
    // attempt logs one error, and the stored Counter stays as it was.
    Pool::Set(std::shared_ptr<Counter>());
    Pool::Set<Orlix::UIGroup>(nullptr);
    EXPECT_EQ(Pool::Get<Counter>(), second.get());
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{"Cannot set null object to Pool", "Cannot set null object to Pool"}));
}

TEST_F(RegistryTest, PoolComponentsAreNeverMadeAndReadAsNothingOfAnotherTypeOrWhenGone) {
    // Components are not made on demand like data objects: with none registered the answer is
    // null.
    EXPECT_EQ(Pool::Get<Orlix::UIGroup>(), nullptr);
    engine::GameObject* object = scene().CreateObject("UI");
    auto* ui = object->AddComponent<Orlix::UIGroup>();
    ui->LocateGroup();
    EXPECT_EQ(Pool::Get<Orlix::UIGroup>(), ui);

    auto* other = scene().CreateObject("Other")->AddComponent<Orlix::EmptyGroup>();
    // Stores an EmptyGroup under UIGroup's key. The lookup compares the real type and answers null
    // instead of a wrongly cast pointer. The entry that LocateGroup made is replaced.
    Pool::Set(std::type_index(typeid(Orlix::UIGroup)), other);
    EXPECT_EQ(Pool::Get<Orlix::UIGroup>(), nullptr);

    other->LocateGroup();  // under its own dynamic type
    EXPECT_EQ(Pool::Get<Orlix::EmptyGroup>(), other);
    // The entry is not removed by hand. Once the frame has completed the destruction, the lookup
    // reads it as null.
    engine::Destroy(other->gameObject());
    Frames(1);
    EXPECT_EQ(Pool::Get<Orlix::EmptyGroup>(), nullptr);
}

TEST_F(RegistryTest, PoolFactoriesRunOnEveryCallAndStoreNothing) {
    int made = 0;
    EXPECT_EQ(Pool::GetCreate<Counter>()->value, 7);  // no factory: a new default
    // The factory numbers its products, so the value shows which call made an object and the
    // counter shows how often it ran.
    Pool::SetCreate<Counter>([&made]() {
        ++made;
        auto c = std::make_shared<Counter>();
        c->value = made;
        return c;
    });
    auto a = Pool::GetCreate<Counter>();
    auto b = Pool::GetCreate<Counter>();
    EXPECT_NE(a, b);
    // The second call ran the factory again instead of returning the first object.
    EXPECT_EQ(b->value, 2);

    Pool::Set(std::make_shared<Counter>());
    // Drops the factories and leaves stored objects alone, so GetCreate goes back to making
    // defaults.
    Pool::ClearAllCreate();
    EXPECT_EQ(Pool::GetCreate<Counter>()->value, 7);
    Pool::Get<Counter>()->value = 99;
    // The stored object holding 99 is dropped, and the next Get makes a new one with 7.
    Pool::ClearAllSingle();
    EXPECT_EQ(Pool::Get<Counter>()->value, 7);
    // Still 2: after the factories were cleared, nothing called the old one again.
    EXPECT_EQ(made, 2);
}

TEST_F(RegistryTest, ControllersAnswerNothingUntilAddedAndTheLastAddWins) {
    testing_support::LogCapture log;
    EXPECT_EQ(Controllers::Get<Orlix::EmptyController>(), nullptr);
    auto* first = scene().CreateObject("C1")->AddComponent<Orlix::EmptyController>();
    auto* second = scene().CreateObject("C2")->AddComponent<Orlix::EmptyController>();
    first->LocateController();
    // Both controllers register under the same type, and the later one replaces the earlier
    // without an error.
    second->LocateController();
    EXPECT_EQ(Controllers::Get<Orlix::EmptyController>(), second);
    // An entry of another type reads as nothing.
    Controllers::Add<engine::Behaviour>(second);
    // The key is the type named in the call, not the object's own, so one controller can be found
    // under several types.
    EXPECT_EQ(Controllers::Get<engine::Behaviour>(), second);
    EXPECT_EQ(Controllers::Get<Recorder>(), nullptr);

    // Adding null logs an error and also empties the entry. Pool::Set differs here, as it keeps
    // the previous object.
    Controllers::Add<Orlix::EmptyController>(nullptr);
    EXPECT_EQ(Controllers::Get<Orlix::EmptyController>(), nullptr);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"add null controller"}));
}

TEST_F(RegistryTest, SingleFindKeepsEvenAnEmptyResult) {
    // This null answer is stored, so the object created next is not noticed until the cache is
    // cleared.
    EXPECT_EQ(BaseBehaviour::SingleFind<Orlix::UIGroup>(), nullptr);
    scene().CreateObject("UI")->AddComponent<Orlix::UIGroup>();
    EXPECT_EQ(BaseBehaviour::SingleFind<Orlix::UIGroup>(), nullptr);
    BaseBehaviour::ClearFindCache();
    auto* first = BaseBehaviour::SingleFind<Orlix::UIGroup>();
    ASSERT_NE(first, nullptr);

    // Once the found object is gone (a scene load), the next call looks again.
    engine::Destroy(first->gameObject());
    Frames(1);
    auto* second = scene().CreateObject("UI2")->AddComponent<Orlix::UIGroup>();
    // A result that was found and later destroyed is handled differently from a stored null: the
    // search runs again without clearing the cache.
    EXPECT_EQ(BaseBehaviour::SingleFind<Orlix::UIGroup>(), second);
}

TEST_F(RegistryTest, ChildLookupIsCachedWithTheFirstCallsFlagAndReadsNothingOnceDestroyed) {
    engine::GameObject* root = scene().CreateObject("Root");
    auto* owner = root->AddComponent<Orlix::EmptyGroup>();
    engine::GameObject* child = root->CreateChild("Child");
    child->SetActive(false);
    auto* hidden = child->AddComponent<Orlix::UIGroup>();

    // The child is inactive and the flag excludes inactive ones, so the answer is null, and that
    // null is cached for this owner and type.
    EXPECT_EQ(owner->SingleGetChild<Orlix::UIGroup>(false), nullptr);
    EXPECT_EQ(owner->SingleGetChild<Orlix::UIGroup>(true), nullptr);  // first flag decided
    EXPECT_EQ(owner->SingleGetChild<Orlix::IGroup>(true), owner);     // interfaces, self first
    // Asking for another type has its own cache entry, so the stored null for UIGroup does not get
    // in the way.
    EXPECT_EQ(owner->SingleGet<Orlix::EmptyGroup>(), owner);

    auto* other = scene().CreateObject("Other")->AddComponent<Orlix::EmptyGroup>();
    // Caches a null for this second owner before the child is moved under it.
    EXPECT_EQ(other->SingleGetChild<Orlix::UIGroup>(true), nullptr);
    child->SetParent(other->gameObject());
    auto* third = scene().CreateObject("Third")->AddComponent<Orlix::EmptyGroup>();
    child->SetParent(third->gameObject());
    // The third owner was not asked before, so it really searches and finds the inactive child.
    // The cache belongs to each owner separately.
    EXPECT_EQ(third->SingleGetChild<Orlix::UIGroup>(true), hidden);
    engine::Destroy(child);
    Frames(1);
    // The cached child has been destroyed, so the entry now reads as null.
    EXPECT_EQ(third->SingleGetChild<Orlix::UIGroup>(true), nullptr);
}

TEST_F(RegistryTest, CreateIfNotExistKeysByTypeNameUnlessACustomNameIsGiven) {
    testing_support::LogCapture log;
    auto* b = scene().CreateObject("B")->AddComponent<Orlix::EmptyGroup>();
    // Counts how often the maker runs. The values 41 and 42 show which run produced a result.
    int calls = 0;
    auto make = [&calls]() {
        ++calls;
        return 40 + calls;
    };
    EXPECT_EQ(*b->SingleCreateIfNotExist<int>(make), 41);
    // An empty name means the same as no name. The key is the type name again, so the existing 41
    // is returned and the maker does not run.
    EXPECT_EQ(*b->SingleCreateIfNotExist<int>(make, ""), 41);
    EXPECT_EQ(*b->SingleCreateIfNotExist<int>("custom", make), 42);
    EXPECT_EQ(calls, 2);

    // Clears the entry kept under the type name. The one named custom survives, as the next two
    // checks show.
    b->SingleClear<int>();
    EXPECT_EQ(b->GetSingleCreate<int>(), nullptr);
    EXPECT_EQ(*b->GetSingleCreate<int>("custom"), 42);

    // The key custom held an int until now. The string takes its place, so reading it back as int
    // gives null.
    b->SetSingleCreateIfNotExist<std::string>("text", "custom");
    EXPECT_EQ(*b->GetSingleCreate<std::string>("custom"), "text");
    EXPECT_EQ(b->GetSingleCreate<int>("custom"), nullptr);
    // Exactly one error is logged over the whole sequence.
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(RegistryTest, PrefabCopiesAreReusedAndOtherObjectsDestroyed) {
    testing_support::LogCapture log;
    engine::GameObject tmpl("Ball");
    tmpl.transform()->SetAnchoredPosition({5.0f, 6.0f});
    PrefabHelper::SetUpPrefab(nullptr);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"prefab is null"}));

    // Prepares two waiting copies. Each Clone takes one from the waiting count and each Destroy
    // puts one back.
    PrefabHelper::SetUpPrefab(&tmpl, 2);
    EXPECT_EQ(PrefabHelper::WaitingCount(&tmpl), 2);
    engine::GameObject* parent = scene().CreateObject("Parent");
    engine::GameObject* copy = PrefabHelper::Clone(&tmpl, parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_EQ(PrefabHelper::WaitingCount(&tmpl), 1);

    copy->transform()->SetAnchoredPosition({100.0f, 100.0f});
    // For a copy made from a prefab, destroying means switching it off and keeping it for reuse,
    // so the pointer stays valid.
    PrefabHelper::Destroy(copy);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(PrefabHelper::WaitingCount(&tmpl), 2);
    engine::GameObject* again = PrefabHelper::Clone(&tmpl, parent);
    // The copy handed back is the one reused, although another was waiting. Its position is taken
    // from the template again, 5 and not the 100 set in between.
    EXPECT_EQ(again, copy);
    EXPECT_EQ(again->transform()->anchoredPosition().x, 5.0f);

    engine::GameObject* stranger = scene().CreateObject("Stranger");
    engine::ObjectHandle<engine::GameObject> strangerHandle(stranger);
    // This object did not come from a template, so it really is destroyed. The handle shows it
    // after the next frame.
    PrefabHelper::Destroy(stranger);
    Frames(1);
    EXPECT_EQ(strangerHandle.Get(), nullptr);
}

TEST_F(RegistryTest, CloneRectTransformTakesTheTemplatesParentAndPlacement) {
    engine::GameObject* parent = scene().CreateObject("Parent");
    engine::GameObject* tmpl = parent->CreateChild("Item");
    tmpl->transform()->SetAnchoredPosition({12.0f, -3.0f});
    tmpl->transform()->SetSizeDelta({40.0f, 50.0f});
    tmpl->transform()->SetLocalRotation(30.0f);
    // No parent is passed in: the copy goes under the template's own parent and takes over
    // position, size and rotation.
    engine::GameObject* copy = PrefabHelper::CloneRectTransform(tmpl);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_EQ(copy->transform()->anchoredPosition().x, 12.0f);
    EXPECT_EQ(copy->transform()->sizeDelta().y, 50.0f);
    EXPECT_EQ(copy->transform()->localRotation(), 30.0f);
}

TEST_F(RegistryTest, CloneRendererShowsTheTemplatesSpriteOnAReusedCopy) {
    engine::GameObject tmpl("Coin");
    tmpl.AddComponent<engine::Image>()->SetSprite("coin");
    engine::GameObject* copy = PrefabHelper::CloneRenderer(&tmpl);
    ASSERT_NE(copy, nullptr);
    // Changes the copy's sprite before it is returned, so that a reuse which kept the old state
    // would show gem instead of coin.
    copy->GetComponent<engine::Image>()->SetSprite("gem");
    PrefabHelper::Destroy(copy);
    engine::GameObject* again = PrefabHelper::CloneRenderer(&tmpl);
    EXPECT_EQ(again, copy);
    EXPECT_EQ(again->GetComponent<engine::Image>()->sprite(), engine::SpriteRef("coin"));
}

// Width and height may come in either order, because the check compares the longer side with the
// shorter.
struct ScreenCase {
    int width;
    int height;
    bool tablet;
};

// The ratios are 1.78, 1.33, 1.499, 1.501 and a screen of zero size. The two close to 1.5 pin down
// the limit, and zero has to give false.
TEST_F(RegistryTest, TabletShapeIsALongToShortRatioOfAtMostOneAndAHalf) {
    for (const ScreenCase& c :
         {ScreenCase{1080, 1920, false}, ScreenCase{1536, 2048, true}, ScreenCase{2000, 1334, true},
          ScreenCase{1000, 1501, false}, ScreenCase{0, 0, false}}) {
        auto facts = std::make_unique<platform::FixedDeviceFacts>();
        facts->screenWidth = c.width;
        facts->screenHeight = c.height;
        platform::SetDeviceFacts(std::move(facts));
        // The answer is kept after the first call, so without clearing it the later screens would
        // all get the first one's result.
        Utility::ClearCache();
        EXPECT_EQ(Utility::IsTabletDevice(), c.tablet) << c.width << "x" << c.height;
    }
    // Kept after the first answer.
    platform::SetDeviceFacts(nullptr);
    // The last case answered false, and that stays even though the device facts are gone. Clearing
    // afterwards keeps it from reaching other tests.
    EXPECT_FALSE(Utility::IsTabletDevice());
    Utility::ClearCache();
}

TEST_F(RegistryTest, DeveloperLoggingSwitchIsTheSettingOne) {
    // The switch is global and the fixture does not reset it, so its value is saved here and
    // restored at the end.
    const bool before = platform::IsDeveloperLogging();
    // Exactly 1 turns logging on. The value 2 is included to show that other non-zero numbers do
    // not.
    for (auto [value, on] : {std::pair{1, true}, std::pair{0, false}, std::pair{2, false}}) {
        platform::Settings().SetInt(ModuleController::kDeveloperLoggingKey, value);
        ModuleController::ApplyLogLevel();
        EXPECT_EQ(platform::IsDeveloperLogging(), on) << value;
    }
    platform::SetDeveloperLogging(before);
}

TEST_F(RegistryTest, SecondModuleHolderDestroysItself) {
    auto* first = scene().CreateObject("Modules")->AddComponent<ModuleController>();
    engine::GameObject* second = scene().CreateObject("Modules copy");
    second->AddComponent<ModuleController>();
    // The handle tells whether the second holder's whole object is gone after the frame, while the
    // first stays the instance.
    engine::ObjectHandle<engine::GameObject> secondHandle(second);
    Frames(1);
    EXPECT_EQ(ModuleController::Instance(), first);
    EXPECT_EQ(secondHandle.Get(), nullptr);
}

TEST_F(RegistryTest, CommonButtonRaisesItsEventAndDropsEarlierHandlers) {
    engine::GameObject* root = scene().CreateObject("Dispatcher");
    // The recorder stands in for the game: a click counts as delivered when its event turns up in
    // the journal.
    AddRecorder(root, "A")->logUpdates = false;
    root->AddComponent<Orlix::EventController>();
    engine::GameObject* object = scene().CreateObject("Button");
    auto* button = object->AddComponent<engine::Button>();
    auto* common = object->AddComponent<CommonButton>();
    int older = 0;
    // Added before SetEvent, which replaces the button's listeners, so this one must not run on
    // the click.
    button->AddListener([&older]() { ++older; });
    common->SetEvent(EventList::GamePlay::ON_SHOW_FULL_ADS);
    journal.clear();
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(older, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"A:GamePlay.ON_SHOW_FULL_ADS"}));

    // A copy binds its event again.
    journal.clear();
    engine::GameObject* copy = engine::Instantiate(*object);
    // Exactly one line is expected, so the copied button raises the event once and not twice.
    EXPECT_TRUE(copy->GetComponent<engine::Button>()->Click());
    EXPECT_EQ(journal, (std::vector<std::string>{"A:GamePlay.ON_SHOW_FULL_ADS"}));
}

TEST_F(RegistryTest, CommonButtonWithoutAButtonIsAnError) {
    testing_support::LogCapture log;
    auto* common = scene().CreateObject("Bare")->AddComponent<CommonButton>();
    // The name is stored even though there is no button to bind it to. The problem is reported as
    // one error line.
    common->SetEvent(EventList::NONE);
    EXPECT_EQ(common->eventName(), EventList::NONE);
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(RegistryTest, EmptyTemplatesRegisterAndLogTheNoneEvent) {
    testing_support::LogCapture log;
    // The dispatcher applies the developer switch itself when it builds its tables.
    platform::Settings().SetInt(ModuleController::kDeveloperLoggingKey, 1);
    engine::GameObject* root = scene().CreateObject("Dispatcher");
    auto* empty = root->CreateChild("Empty")->AddComponent<Orlix::EmptyController>();
    // The group is outside the dispatcher's tree, yet it is found in Pool once the dispatcher has
    // been added.
    auto* group = scene().CreateObject("Group")->AddComponent<Orlix::EmptyGroup>();
    root->AddComponent<Orlix::EventController>();
    EXPECT_EQ(Controllers::Get<Orlix::EmptyController>(), empty);
    EXPECT_EQ(Pool::Get<Orlix::EmptyGroup>(), group);
    Orlix::EventController::RaiseEvent(EventList::NONE, EventParam());
    const auto lines = log.Of(platform::LogLevel::Log);
    // The line is looked for anywhere in the log, since other messages may be written at the same
    // level.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "event none"), lines.end());
    // Switches the global flag off again, since adding the dispatcher turned it on through the
    // setting above.
    platform::SetDeveloperLogging(false);
}

TEST_F(RegistryTest, LayoutSwitchesMoveAndShowThePlayScreensButtons) {
    engine::GameObject* uiObject = scene().CreateObject("UI");
    auto* ui = uiObject->AddComponent<Orlix::UIGroup>();
    auto* screen = uiObject->CreateChild("PlayScreen")->AddComponent<GamePlayUIGroup>();
    screen->replayBtn = screen->gameObject()->CreateChild("Replay");
    screen->replayBtn->AddComponent<engine::Button>();
    screen->adsOneTubeBtn = screen->gameObject()->CreateChild("AdsOneTube");
    screen->adsOneTubeBtn->AddComponent<engine::Button>();
    screen->undoBtn = screen->gameObject()->CreateChild("Undo");
    screen->undoBtn->AddComponent<engine::Button>();
    // The controller reaches the buttons through the UI group, so the screen has to be attached
    // and the group registered in Pool first.
    ui->gamePlayUIGroup = screen;
    ui->LocateGroup();
    auto* controller = scene().CreateObject("C")->AddComponent<Orlix::EmptyController>();

    // Refers to the object stored in Pool, so changing the switches in the loop is visible to the
    // controller. It must not be used after ClearAllSingle below.
    Orlix::Game& game = *Pool::Get<Orlix::Game>();
    // Running on and then off checks that the layout change can also be undone.
    for (bool on : {true, false}) {
        game.isHaveAdsOneTube = on;
        game.isHaveUndo = on;
        controller->UpdateAbTestAdOneTube();
        controller->UpdateAbTestUndo();
        const engine::RectTransform* replay = screen->replayBtn->transform();
        EXPECT_EQ(screen->adsOneTubeBtn->activeSelf(), on);
        EXPECT_EQ(screen->undoBtn->activeSelf(), on);
        // Replay keeps 125 units from an edge: with the switches on it is anchored left at 0 and
        // moved by +125, with them off anchored right at 1 and moved by -125.
        EXPECT_EQ(replay->anchoredPosition().x, on ? 125.0f : -125.0f);
        EXPECT_EQ(replay->anchorMin().x, on ? 0.0f : 1.0f);
        EXPECT_EQ(replay->anchorMax().y, 1.0f);
    }
    // Without a UI group nothing happens and nothing fails.
    Pool::ClearAllSingle();
    controller->UpdateAbTestAdOneTube();
    controller->UpdateAbTestUndo();
    // Compares addresses: the controller's configuration is the very object Pool hands out, not a
    // copy of it.
    EXPECT_EQ(&controller->Config(), Pool::Get<GameConfig>());
}

}  // namespace
}  // namespace framework_test
