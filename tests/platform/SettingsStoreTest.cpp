/*
 * Pins down the rules for keys and values with the in-memory store, so no file is involved: a key
 * holds one value of one kind, reading it as another kind gives the caller's default, and a failed
 * save loses nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/MemorySettingsStore.h"

using platform::MemorySettingsStore;

TEST(SettingsStore, KeepsOneKindPerKeyAndAnswersDefaultsForOtherKinds) {
    MemorySettingsStore store;
    store.SetInt("k", 7);
    EXPECT_EQ(store.GetInt("k", -1), 7);
    EXPECT_EQ(store.GetFloat("k", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("k", "d"), "d");

    // Setting another kind replaces the value, so the int 7 is gone and is not kept beside the
    // text.
    store.SetString("k", "text");
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetString("k"), "text");

    store.SetFloat("k", 0.1f);
    EXPECT_EQ(store.GetFloat("k"), 0.1f);
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"k"});
}

TEST(SettingsStore, MissingKeysGiveDefaultsAndDeletesRemove) {
    MemorySettingsStore store;
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", 42), 42);
    EXPECT_EQ(store.GetString("a", "x"), "x");

    store.SetInt("a", 1);
    store.SetString("b", "");
    EXPECT_TRUE(store.HasKey("b"));  // an empty string is still a stored value
    store.DeleteKey("a");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));
    // Deleting a key that was never stored must be harmless.
    store.DeleteKey("never-there");
    store.DeleteAll();
    EXPECT_TRUE(store.Keys().empty());
}

TEST(SettingsStore, MemoryStoreCountsSavesAndCanFailLikeAFullDisk) {
    MemorySettingsStore store;
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Save());
    store.SetFailSaves(true);
    EXPECT_FALSE(store.Save());
    // Only the successful save counts, so the refused one leaves the total at 1.
    EXPECT_EQ(store.SaveCount(), 1);
    EXPECT_EQ(store.GetInt("a"), 1);
}
