/*
 * Exercises a pool that hands out items with GetItem, lists them as in use and takes them back
 * with ResetItem into an idle queue served oldest first. FuncNew supplies an item when none is
 * idle, and ActionReset, if set, runs on new and returned items. Pooled components belong to their
 * scene objects and may be destroyed behind the pool's back, whereas plain items are deleted by
 * the pool itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "ShellFixture.h"
#include "shell/ZKPool.h"

namespace sw {
namespace {

class PooledThing : public Component {
 public:
  // Counts the runs of ActionReset on this item, which lets a test tell a real return from an
  // ignored one.
  int resets = 0;
};

class ZKPoolTest : public test::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    pool.FuncNew = [this] {
      ++made;
      // The pointer refers to a component owned by the new scene object, so the pool must not
      // delete it.
      return &engine().CreateObject("Item").AddComponent<PooledThing>();
    };
    pool.ActionReset = [](PooledThing* t) {
      ++t->resets;
      t->Object().SetActive(false);
    };
  }
  ZKPool<PooledThing> pool;
  int made = 0;
};

TEST_F(ZKPoolTest, EmptyPoolMakesAResetItemAndListsItInUse) {
  PooledThing* a = pool.GetItem();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(made, 1);
  // A new item is reset before it is handed out, so it arrives inactive and the user has to
  // activate it.
  EXPECT_EQ(a->resets, 1);
  EXPECT_FALSE(a->Object().ActiveSelf());
  EXPECT_EQ(pool.Items(), std::vector<PooledThing*>{a});
}

TEST_F(ZKPoolTest, ReturnedItemsComeBackOldestFirst) {
  pool.InitItems(3);
  EXPECT_EQ(made, 3);
  PooledThing* a = pool.GetItem();
  PooledThing* b = pool.GetItem();
  PooledThing* c = pool.GetItem();
  // b goes back before a, so b comes out first. The in-use list follows the order of taking: c was
  // never returned and leads, then b and a.
  pool.ResetItem(b);
  pool.ResetItem(a);
  EXPECT_EQ(pool.GetItem(), b);
  EXPECT_EQ(pool.GetItem(), a);
  EXPECT_EQ(made, 3);
  EXPECT_EQ(pool.Items(), (std::vector<PooledThing*>{c, b, a}));
}

TEST_F(ZKPoolTest, ReturningTwiceNeverHandsOneItemToTwoUsers) {
  PooledThing* a = pool.GetItem();
  pool.ResetItem(a);
  pool.ResetItem(a);
  EXPECT_EQ(pool.IdleCount(), 1u);
  // One reset from the making and one from the first return; the second return adds neither a
  // reset nor an idle entry.
  EXPECT_EQ(a->resets, 2);
  PooledThing* first = pool.GetItem();
  PooledThing* second = pool.GetItem();
  EXPECT_NE(first, second);
}

TEST_F(ZKPoolTest, AForeignItemIsAdoptedWithoutAReset) {
  auto& foreign = engine().CreateObject("Foreign").AddComponent<PooledThing>();
  pool.ResetItem(&foreign);
  EXPECT_EQ(foreign.resets, 0);
  EXPECT_EQ(pool.GetItem(), &foreign);
}

TEST_F(ZKPoolTest, ResetItemsResetsEveryItemIdleOrInUse) {
  pool.InitItems(1);
  PooledThing* a = pool.GetItem();
  PooledThing* b = pool.GetItem();
  pool.ResetItem(a);
  // Taking an idle item does not reset it, so this adds nothing to the count checked below.
  pool.GetItem();  // a again
  pool.ResetItems();
  EXPECT_TRUE(pool.Items().empty());
  EXPECT_EQ(pool.IdleCount(), 2u);
  EXPECT_EQ(a->resets, 3);  // made, returned, swept
  EXPECT_EQ(b->resets, 2);  // made, swept
}

TEST_F(ZKPoolTest, ItemsDestroyedByTheirSceneAreDroppedIdleOrInUse) {
  PooledThing* idle = pool.GetItem();
  PooledThing* busy = pool.GetItem();
  pool.ResetItem(idle);
  engine().Destroy(&idle->Object());
  engine().Destroy(&busy->Object());
  // Destruction is only requested above; the frame carries it out.
  engine().RunFrames(1);
  EXPECT_TRUE(pool.Items().empty());
  PooledThing* fresh = pool.GetItem();
  // Two items were made at the start and a third here, because the destroyed idle one may not be
  // handed out again.
  EXPECT_EQ(made, 3);
  pool.ResetItems();  // must not touch the freed ones
  EXPECT_EQ(fresh->resets, 2);
  EXPECT_EQ(pool.IdleCount(), 1u);
}

TEST_F(ZKPoolTest, CountsWhatItMadeAndWhatIsInUse) {
  auto counts = [this] {
    // Each snapshot also checks the invariant that an item the pool still knows is either in use
    // or idle. The result lists made, known, in use and idle, in that order.
    EXPECT_EQ(pool.Created(), pool.InUseCount() + pool.IdleCount());
    return std::vector<size_t>{pool.MadeCount(), pool.Created(), pool.InUseCount(), pool.IdleCount()};
  };
  pool.InitItems(2);
  EXPECT_EQ(counts(), (std::vector<size_t>{2, 2, 0, 2}));
  PooledThing* a = pool.GetItem();
  PooledThing* b = pool.GetItem();
  PooledThing* c = pool.GetItem();
  EXPECT_EQ(counts(), (std::vector<size_t>{3, 3, 3, 0}));
  pool.ResetItem(a);
  pool.ResetItem(a);
  EXPECT_EQ(counts(), (std::vector<size_t>{3, 3, 2, 1})) << "a second return counts once";
  // Warm: taking and returning makes nothing.
  for (int i = 0; i < 5; ++i) pool.ResetItem(pool.GetItem());
  EXPECT_EQ(counts(), (std::vector<size_t>{3, 3, 2, 1}));
  // Items destroyed by their scene leave every count but the number made.
  engine().Destroy(&b->Object());
  engine().Destroy(&a->Object());
  engine().RunFrames(1);
  // b was in use and a was idle. Both are forgotten, which leaves c as the one known item while
  // the number made stays 3.
  EXPECT_EQ(counts(), (std::vector<size_t>{3, 1, 1, 0}));
  pool.ResetItem(c);
  EXPECT_EQ(counts(), (std::vector<size_t>{3, 1, 0, 1}));
}

TEST_F(ZKPoolTest, DelayedReturnWaitsForItsTime) {
  auto& owner = engine().CreateObject("Owner").AddComponent<PooledThing>();
  PooledThing* a = pool.GetItem();
  // The delay is in milliseconds and RunSeconds takes seconds, so 0.2 s is too early for 250 and
  // 0.3 s in total is enough.
  pool.ResetItemDelay(owner, a, 250);
  engine().RunSeconds(0.2);
  EXPECT_EQ(pool.Items().size(), 1u);
  engine().RunSeconds(0.1);
  EXPECT_TRUE(pool.Items().empty());
}

TEST(ZKPoolPlain, PlainItemsAreOwnedByThePool) {
  // Shared with the test so that it can still be read after the pool and its items are gone.
  auto alive = std::make_shared<int>(0);
  struct Plain {
    std::shared_ptr<int> count;
    explicit Plain(std::shared_ptr<int> c) : count(std::move(c)) { ++*count; }
    ~Plain() { --*count; }
  };
  {
    ZKPool<Plain> pool;
    pool.FuncNew = [alive] { return new Plain(alive); };
    pool.InitItems(1);
    Plain* p = pool.GetItem();
    pool.ResetItem(p);
    EXPECT_EQ(pool.GetItem(), p);
    // p is still in use, so this makes a second item. Both are in use when the pool leaves scope,
    // and the final zero shows that it deletes those too.
    pool.GetItem();
    EXPECT_EQ(*alive, 2);
  }
  EXPECT_EQ(*alive, 0);
}

}  // namespace
}  // namespace sw
