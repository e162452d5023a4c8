/*
 * Exercises a registry-style key whose values are kept in a settings store backed by a JSON file.
 * The fixture gives each test its own temporary folder and store. A test opens or creates a key
 * over that store, writes through it, and reads back through the same key or through a second
 * store on the same file. Calls on a key that was never opened, or was closed again, must fail and
 * write nothing.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "TempDir.h"
#include "shell/RegistryKey.h"

namespace {

class RegistryKeyTest : public ::testing::Test {
 protected:
  testsupport::TempDir dir_;
  platform::SettingsStore store_{dir_.Join("settings.json")};
};

TEST_F(RegistryKeyTest, CreateWriteReadAndTypes) {
  CRegistryKey key(store_);
  // Open does not make a missing path; Create has to come first.
  EXPECT_FALSE(key.Open(RegistryRoot::LocalMachine, "Software\\Test\\Navigation"));
  ASSERT_TRUE(key.Create(RegistryRoot::LocalMachine, "Software\\Test\\Navigation"));
  uint32_t value = 0x01020304;
  ASSERT_TRUE(key.SetValue("ViewIcon", REG_DWORD, &value, 4));
  uint32_t read = 0;
  EXPECT_TRUE(key.QueryValue("ViewIcon", REG_DWORD, &read, 4));
  EXPECT_EQ(read, value);
  uint32_t size = 0;
  EXPECT_TRUE(key.QuerySize("ViewIcon", &size));
  EXPECT_EQ(size, 4u);
  // Another type than expected: false although the bytes were read.
  read = 0;
  EXPECT_FALSE(key.QueryValue("ViewIcon", REG_SZ, &read, 4));
  EXPECT_EQ(read, value);
  // A buffer that is too small: false.
  uint16_t small = 0;
  EXPECT_FALSE(key.QueryValue("ViewIcon", REG_DWORD, &small, 2));
  EXPECT_FALSE(key.QueryValue("Missing", REG_DWORD, &read, 4));
  EXPECT_FALSE(key.QuerySize("Missing", &size));
  // The values live in the store's file.
  platform::SettingsStore reread(dir_.Join("settings.json"));
  // The store is asked with a lower-case path and no root, although the key was created in mixed
  // case.
  auto stored = reread.GetValue("software\\test\\navigation", "ViewIcon");
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->AsDword().value_or(0), value);

  CRegistryKey again(store_);
  // Created under LocalMachine but found under CurrentUser: the root does not separate keys.
  EXPECT_TRUE(again.Open(RegistryRoot::CurrentUser, "Software\\Test\\Navigation"));
  char text[8] = {};
  // The size of 4 counts the terminating zero.
  ASSERT_TRUE(again.SetValue("Name", REG_SZ, "abc", 4));
  EXPECT_TRUE(again.QueryValue("Name", REG_SZ, text, sizeof(text)));
  EXPECT_STREQ(text, "abc");
}

TEST_F(RegistryKeyTest, ClosedKeyDoesNothing) {
  CRegistryKey key(store_);
  uint32_t v = 7, size = 0;
  EXPECT_FALSE(key.SetValue("A", REG_DWORD, &v, 4));
  EXPECT_FALSE(key.QueryValue("A", REG_DWORD, &v, 4));
  EXPECT_FALSE(key.QuerySize("A", &size));
  ASSERT_TRUE(key.Create(RegistryRoot::LocalMachine, "Software\\T"));
  key.Close();
  EXPECT_FALSE(key.IsOpen());
  EXPECT_FALSE(key.SetValue("A", REG_DWORD, &v, 4));
  EXPECT_TRUE(store_.ValueNames("Software\\T").empty());
  // Closing a closed key must do no harm.
  key.Close();
}

}  // namespace
