#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ContentError.h"
#include "platform/core/JsonFwd.h"

namespace sw {

class SceneObject;

std::string JsonTypeName(const Json& value);

// A reference written in content as a path, resolved once its whole object tree exists.
struct PendingRef {
  std::string path;
  std::string where;
  // Given the object the path names, writes the reference; returns an error text or "".
  std::function<std::string(SceneObject&)> bind;
};

// Where a value sits in a content file. The place is kept as a chain of keys and only spelled
// out as a JSON pointer when something goes wrong, so reading content stays cheap. A context
// from At() points at its parent: use it only while the parent lives.
class FieldContext {
 public:
  FieldContext(const std::string& file, std::string where, std::vector<PendingRef>* refs)
      : file_(&file), base_(std::move(where)), refs_(refs) {}

  FieldContext At(std::string_view key) const& { return FieldContext(this, key, 0, false); }
  FieldContext At(size_t index) const& { return FieldContext(this, {}, index, true); }
  // On a temporary the place is spelled out at once, so `ctx.At("a").At(1)` is safe to keep.
  FieldContext At(std::string_view key) && { return Materialized(FieldContext(this, key, 0, false)); }
  FieldContext At(size_t index) && { return Materialized(FieldContext(this, {}, index, true)); }
  FieldContext WithRefs(std::vector<PendingRef>* refs) const {
    FieldContext c = *this;
    c.refs_ = refs;
    return c;
  }

  const std::string& File() const { return *file_; }
  std::string Where() const;
  std::vector<PendingRef>* Refs() const { return refs_; }

  [[noreturn]] void Fail(const std::string& what) const { throw ContentError(*file_, Where(), what); }
  [[noreturn]] void Expected(std::string_view expected, const Json& got) const {
    Fail("expected " + std::string(expected) + ", got " + JsonTypeName(got));
  }

 private:
  FieldContext(const FieldContext* parent, std::string_view key, size_t index, bool isIndex)
      : file_(parent->file_), refs_(parent->refs_), parent_(parent), key_(key), index_(index), isIndex_(isIndex) {}

  static FieldContext Materialized(const FieldContext& child) {
    FieldContext c(*child.file_, child.Where(), child.refs_);
    return c;
  }

  const std::string* file_;
  std::string base_;
  std::vector<PendingRef>* refs_ = nullptr;
  const FieldContext* parent_ = nullptr;
  std::string_view key_;
  size_t index_ = 0;
  bool isIndex_ = false;
};

}  // namespace sw
