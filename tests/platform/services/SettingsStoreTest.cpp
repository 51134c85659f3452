// The contract every settings backend keeps, run against each of them.
#include "platform/core/Debug.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/SqliteSettingsStore.h"

#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
namespace {

// Gives the typed tests one way to reach a backend and to restart it. Reopen may replace the store
// object, so a reference from Store() must not be kept across it.
class StoreMaker {
public:
    virtual ~StoreMaker() = default;
    virtual SettingsStore& Store() = 0;
    // Drops the store and opens it again, as a new launch of the game would.
    virtual void Reopen() = 0;
};

// Memory has nothing to load again, so Reopen does nothing and the values stay. Checks made after
// a reopen therefore test persistence only for the SQLite backend.
class MemoryMaker : public StoreMaker {
public:
    SettingsStore& Store() override { return store_; }
    void Reopen() override {}

private:
    MemorySettingsStore store_;
};

class SqliteMaker : public StoreMaker {
public:
    // A virtual call from a constructor resolves to this class's own Reopen, which is the one
    // needed here.
    SqliteMaker() { Reopen(); }
    SettingsStore& Store() override { return *store_; }
    void Reopen() override
    {
        // The old connection is closed before the file is opened again; assigning the new store
        // directly would have both open for a moment.
        store_.reset();
        std::string error;
        store_ = SqliteSettingsStore::Open(dir_.Path(), error);
        // A constructor and a void helper cannot return the failure, so it is thrown and Store()
        // never dereferences null.
        if (!store_) throw std::runtime_error(error);
    }

private:
    // Declared before store_ because members are destroyed in reverse order: the database closes
    // first, then its directory object goes.
    Testing::TempDirectory dir_;
    std::unique_ptr<SqliteSettingsStore> store_;
};

template <typename Maker>
class SettingsStoreTest : public ::testing::Test {
protected:
    Maker maker;
    // Tests call this as this->store(), because names from a base class that depends on a template
    // parameter are not found without this->.
    SettingsStore& store() { return maker.Store(); }
};

using Backends = ::testing::Types<MemoryMaker, SqliteMaker>;
TYPED_TEST_SUITE(SettingsStoreTest, Backends);

TYPED_TEST(SettingsStoreTest, AbsentKeysReadAsDefaults)
{
    EXPECT_EQ(this->store().GetInt("Money"), 0);
    EXPECT_EQ(this->store().GetString("Name"), "");
    EXPECT_FALSE(this->store().HasKey("Money"));
}

TYPED_TEST(SettingsStoreTest, ValuesReadBackAndLastWriteWins)
{
    EXPECT_TRUE(this->store().SetInt("Money", 20));
    EXPECT_TRUE(this->store().SetInt("Money", -7));
    EXPECT_TRUE(this->store().SetString("Name", "Player1234"));
    EXPECT_TRUE(this->store().SetInt("Extremes", 2147483647));
    EXPECT_EQ(this->store().GetInt("Money"), -7);
    EXPECT_EQ(this->store().GetString("Name"), "Player1234");
    EXPECT_EQ(this->store().GetInt("Extremes"), 2147483647);
    EXPECT_TRUE(this->store().HasKey("Money"));
}

TYPED_TEST(SettingsStoreTest, KeyHoldsOneKindAtATime)
{
    // Writing one kind must hide the other in both directions. After SetString the old 5 may not
    // show through GetInt, and after SetInt(9) the old text may not show through GetString.
    this->store().SetInt("Key", 5);
    EXPECT_EQ(this->store().GetString("Key"), "");
    this->store().SetString("Key", "text");
    EXPECT_EQ(this->store().GetInt("Key"), 0);
    EXPECT_EQ(this->store().GetString("Key"), "text");
    this->store().SetInt("Key", 9);
    EXPECT_EQ(this->store().GetInt("Key"), 9);
    EXPECT_EQ(this->store().GetString("Key"), "");
}

TYPED_TEST(SettingsStoreTest, DeleteAllLeavesEveryKeyAbsentAndStoreUsable)
{
    this->store().SetInt("Level", 3);
    this->store().SetString("Name", "Raft");
    // The empty string is a key like the others, so DeleteAll has to remove it too.
    this->store().SetString("", "empty key");
    ASSERT_TRUE(this->store().DeleteAll());
    for (const char* key : {"Level", "Name", ""}) {
        EXPECT_FALSE(this->store().HasKey(key)) << key;
        EXPECT_EQ(this->store().GetInt(key), 0) << key;
        EXPECT_EQ(this->store().GetString(key), "") << key;
    }
    // Shows that the deletion reached the disk and did not just clear what the open store held.
    this->maker.Reopen();
    EXPECT_FALSE(this->store().HasKey("Level"));
    this->store().SetInt("Level", 1);
    EXPECT_EQ(this->store().GetInt("Level"), 1);
}

TYPED_TEST(SettingsStoreTest, AwkwardKeysAndValuesRoundTripAcrossReopen)
{
    // Quotes and SQL fragments would break a statement built by joining strings. The keys and
    // values with NUL bytes are given explicit lengths, 10 and 15, because construction from a
    // plain literal would stop at the first NUL.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"it's", "value with 'single' quotes"},
        {"\"double\"", "\"quoted\" value"},
        {"'; DROP TABLE settings; --", "'); DELETE FROM settings; --"},
        {"Имя-船-🚢", "Игрок 玩家 🛶"},
        {std::string("nul\0inside", 10), std::string("value\0with\0nuls", 15)},
        {"long", std::string(10 * 1024, 'x') + "end"},
        {"", "empty key"},
    };
    for (const auto& [key, value] : cases) ASSERT_TRUE(this->store().SetString(key, value)) << key;
    // An integer under an awkward key goes through the other setter, which needs the same care
    // with quoting.
    this->store().SetInt("'; DROP TABLE settings; --int", 42);
    this->maker.Reopen();
    for (const auto& [key, value] : cases) {
        EXPECT_TRUE(this->store().HasKey(key)) << key;
        EXPECT_EQ(this->store().GetString(key), value) << key;
    }
    EXPECT_EQ(this->store().GetInt("'; DROP TABLE settings; --int"), 42);
    EXPECT_FALSE(this->store().HasKey("nul")) << "a key must not be cut at its NUL byte";
}

} // namespace
} // namespace Engine
