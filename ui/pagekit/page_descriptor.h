// What an add-on hands the host to describe its property pages: page lists, page
// descriptors, control descriptors and help id tables. Every field is a 32-bit word on the
// Windows targets; the pointer fields are addresses in the add-on's own image.
#pragma once

#include <cstddef>
#include <cstdint>

// (control id, help id) pairs, ending with a zero pair. The first pair holds the template id
// and the page's help id, which is also the help id of every control not listed.
struct HelpIdPair {
  uint32_t controlId;
  uint32_t helpId;
};

enum ControlKind : uint32_t {
  kControlStatic = 0,
  kControlGroupBox = 3,
  kControlRadio = 4,
  kControlCheckBox = 7,
  kControlPushButton = 24,
};

struct ControlDescriptor {
  uint32_t kind;
  uint32_t id;
  uint32_t stringId;  // the control's description string; 0 for none
  uint32_t helpId;
  uint32_t reserved[11];
};
static_assert(sizeof(ControlDescriptor) == 60);

struct PageDescriptor {
  uint32_t templateId;
  uint32_t sheetFlags;  // passed through to the host
  uint32_t helpId;
  uint32_t reserved3;         // 0
  int32_t reserved4;          // -1
  const HelpIdPair* helpIds;  // the page's help id table
  uint32_t controlCount;
  const ControlDescriptor* controls;
  uint32_t reserved8[4];
};

struct PageList {
  uint32_t count;
  const PageDescriptor* first;
  uint32_t reserved[2];
};

#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(PageDescriptor) == 48);
static_assert(offsetof(PageDescriptor, helpIds) == 20);
static_assert(offsetof(PageDescriptor, controlCount) == 24);
static_assert(offsetof(PageDescriptor, controls) == 28);
static_assert(sizeof(PageList) == 16);
static_assert(offsetof(PageList, first) == 4);
#endif
