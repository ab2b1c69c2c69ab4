// Draw-order widgets move objects to the front or the back of their siblings.
#include "WidgetFixture.h"
#include "ui/UISiblingIndex.h"
#include "ui/UISiblingIndexSelf.h"

namespace uitest {
namespace {

class UISiblingIndexTest : public WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    parent_ = &Rect("Parent").Object();
    for (const char* name : {"A", "B", "C", "D"}) Rect(name, parent_);
  }
  sw::SceneObject& Child(const char* name) { return *parent_->FindChild(name); }
  // Joins the children's one-letter names from first to last sibling, so a whole order compares as
  // one string.
  std::string Order() const {
    std::string out;
    for (const sw::SceneObject* c : parent_->Children()) out += c->Name();
    return out;
  }
  sw::SceneObject* parent_ = nullptr;
};

TEST_F(UISiblingIndexTest, TargetsKeepTheirListOrderAtEitherEnd) {
  struct Case {
    UISiblingIndexType type;
    std::vector<const char*> targets;
    const char* order;
  };
  // Sending D and then C to the front one by one would give CDAB. The expected DCAB keeps the list
  // order, as the Last row does with B before A.
  const Case cases[] = {
      {UISiblingIndexType::First, {"D", "C"}, "DCAB"},
      {UISiblingIndexType::Last, {"B", "A"}, "CDBA"},
      {UISiblingIndexType::First, {}, "ABCD"},
  };
  for (const Case& c : cases) {
    // Sending A to D to the end in turn restores ABCD, whatever the previous row left.
    for (const char* name : {"A", "B", "C", "D"}) Child(name).SetAsLastSibling();
    sw::SceneObject& holder = engine().CreateObject("Holder");
    holder.SetActive(false);
    auto& widget = holder.AddComponent<UISiblingIndex>();
    widget._type = c.type;
    for (const char* name : c.targets) widget._targets.emplace_back(&Child(name));
    // The widget acts on activation, so its type and targets must be set before this.
    holder.SetActive(true);
    EXPECT_EQ(Order(), c.order);
  }
}

TEST_F(UISiblingIndexTest, SelfMovesItsOwnObjectOnceWhenFirstEnabled) {
  sw::SceneObject& c = Child("C");
  c.SetActive(false);
  c.AddComponent<UISiblingIndexSelf>()._type = UISiblingIndexType::First;
  c.SetActive(true);
  EXPECT_EQ(Order(), "CABD");
  sw::SceneObject& b = Child("B");
  b.SetActive(false);
  b.AddComponent<UISiblingIndexSelf>()._type = UISiblingIndexType::Last;
  b.SetActive(true);
  EXPECT_EQ(Order(), "CADB");
  // This turns CADB into ADBC. If switching C off and on moved it to the front again, the order
  // would return to CADB.
  c.SetAsLastSibling();
  c.SetActive(false);
  c.SetActive(true);
  EXPECT_EQ(Order(), "ADBC");
}

}  // namespace
}  // namespace uitest
