// TThing: a test component with a published property of every kind, an owned part, a
// defined property, published methods and fields, and child components that stand on it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/method.h"
#include "platform/persistent.h"

namespace testing_support {

using platform::TComponent;
using platform::TNotifyEvent;
using platform::TPersistent;

enum class ThingMode { Off, Slow, Fast };

// Set members: bit i is member i.
enum ThingStyle : std::uint8_t { stBold = 1, stItalic = 2, stUnderline = 4 };
enum ThingFlag : std::uint8_t { flOne = 1, flTwo = 2 };

// The message of a thing that is asked to be its own buddy.
inline constexpr std::string_view kOwnBuddy = "A thing cannot be its own buddy";

// The innermost owned object: Level, always written.
class TThingDetail : public TPersistent {
 public:
  std::string_view ClassName() const override { return "TThingDetail"; }
  int Level() const { return level_; }
  void SetLevel(int level) { level_ = level; }

 private:
  int level_ = 0;
};

// The owned object of a thing: Size (default 0), Label, Detail (an owned object of its own),
// and the defined property Notes (a list of texts, written when it holds any).
class TThingPart : public TPersistent {
 public:
  std::string_view ClassName() const override { return "TThingPart"; }
  int Size() const { return size_; }
  void SetSize(int size) { size_ = size; }
  const std::string& Label() const { return label_; }
  void SetLabel(std::string label) { label_ = std::move(label); }
  TThingDetail& Detail() const { return *detail_; }
  std::vector<std::string> notes;

 private:
  int size_ = 0;
  std::string label_;
  std::unique_ptr<TThingDetail> detail_ = std::make_unique<TThingDetail>();
};

class TThing : public TComponent {
 public:
  std::string_view ClassName() const override { return "TThing"; }

  int Count() const { return count_; }  // -1000 to 1000, no default
  void SetCount(int count) { count_ = count; }
  int Shade() const { return shade_; }  // shade map, default 0 (shNone)
  void SetShade(int shade) { shade_ = shade; }
  std::int64_t Big() const { return big_; }  // 64-bit, default 0
  void SetBig(std::int64_t big) { big_ = big; }
  ThingMode Mode() const { return mode_; }  // default Off
  void SetMode(ThingMode mode) { mode_ = mode; }
  bool Active() const { return active_; }  // default False
  void SetActive(bool active) { active_ = active; }
  bool Ready() const { return ready_; }  // no default
  void SetReady(bool ready) { ready_ = ready; }
  std::uint8_t Styles() const { return styles_; }  // default [stBold]
  void SetStyles(std::uint8_t styles) { styles_ = styles; }
  std::uint8_t Flags() const { return flags_; }  // no default
  void SetFlags(std::uint8_t flags) { flags_ = flags; }
  const std::string& Caption() const { return caption_; }  // stored when !ParentCaption
  void SetCaption(std::string caption) { caption_ = std::move(caption); }
  bool ParentCaption() const { return parentCaption_; }  // default True
  void SetParentCaption(bool parentCaption) { parentCaption_ = parentCaption; }
  const std::string& Hint() const { return hint_; }
  void SetHint(std::string hint) { hint_ = std::move(hint); }
  TThingPart& Part() const { return *part_; }
  TComponent* Buddy() const { return buddy_; }
  // Refuses the thing itself with EInvalidOperation kOwnBuddy.
  void SetBuddy(TComponent* buddy);
  TNotifyEvent OnPing() const { return onPing_; }
  void SetOnPing(TNotifyEvent handler) { onPing_ = handler; }

  // Defined properties: Items (a list of texts, written when it holds any), Secret (read
  // only, a Boolean), Stamp (written when not 0, has no reader).
  std::vector<std::string> items;
  bool secret = false;
  int stamp = 0;

  // Published methods: ThingPing, ThingPong.
  void ThingPing(TPersistent* sender);
  void ThingPong(TPersistent* sender);
  int pings = 0;
  int pongs = 0;

  // Every reading hook run on this thing and its children, in order ("Loaded Thing1").
  std::vector<std::string> journal;

  void BeginReading() override;
  void TakeParentValues() override;
  void EndReading() override;
  void Loaded() override;

  // The owned components that stand on this thing or on nothing, in order of ownership.
  std::vector<TComponent*> ChildrenToWrite(const TComponent& root) const override;

 private:
  int count_ = 0;
  int shade_ = 0;
  std::int64_t big_ = 0;
  ThingMode mode_ = ThingMode::Off;
  bool active_ = false;
  bool ready_ = false;
  std::uint8_t styles_ = stBold;
  std::uint8_t flags_ = 0;
  std::string caption_;
  bool parentCaption_ = true;
  std::string hint_;
  std::unique_ptr<TThingPart> part_ = std::make_unique<TThingPart>();
  TComponent* buddy_ = nullptr;
  TNotifyEvent onPing_;
};

// A component that stands on a thing or on another child: Size (no default), Buddy, OnPing.
// The class of TThing's published field Child1.
class TThingChild : public TComponent {
 public:
  TThingChild() = default;
  ~TThingChild() override;
  std::string_view ClassName() const override { return "TThingChild"; }

  int Size() const { return size_; }
  void SetSize(int size) { size_ = size; }
  TComponent* Buddy() const { return buddy_; }
  void SetBuddy(TComponent* buddy) { buddy_ = buddy; }
  TNotifyEvent OnPing() const { return onPing_; }
  void SetOnPing(TNotifyEvent handler) { onPing_ = handler; }

  // What the child stands on; it writes the journal of the thing it stands on.
  TComponent* ParentComponent() const { return parent_; }
  void SetParentComponent(TComponent* parent) override;

  void BeginReading() override;
  void TakeParentValues() override;
  void EndReading() override;
  void Loaded() override;

  // The root's components that stand on this child.
  std::vector<TComponent*> ChildrenToWrite(const TComponent& root) const override;

 private:
  void note(const std::string& hook);
  void detachFromParent();

  int size_ = 0;
  TComponent* buddy_ = nullptr;
  TNotifyEvent onPing_;
  TComponent* parent_ = nullptr;
  std::vector<TThingChild*> standing_;  // the children that stand on this one
  std::vector<std::string>* journal_ = nullptr;
};

// A component that a reading may create only because it is registered with the platform.
class TThingGadget : public TComponent {
 public:
  std::string_view ClassName() const override { return "TThingGadget"; }
};

// Registers TThing, TThingChild, TThingPart, TThingDetail (type information) and
// TThingGadget (also as a class a reading may create). Idempotent.
void registerThingClasses();

}  // namespace testing_support
