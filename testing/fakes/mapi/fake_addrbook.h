// The address book that the fake MAPI32.DLL and the fake WAB32.DLL hand out, driven by a
// description file (KV_FAKE_AB names it) and recording what it receives in a log
// (KV_FAKE_AB_LOG). Description, one line each, fields separated by tabs:
//   person <id> [name=...] [primary=...] [business=...] [home=...]   a missing key is a
//                                                          missing property
//   list <id> [name=...] members=<id>,<id>,...             a distribution list
//   other <id>                                             an entry of another kind
//   pick <id> <id> ...                                     what the address dialog returns
//   cancel                                                 the user cancels the dialog
//   fail <what>      logon, openab, wabopen, wabwarning (WABOpen answers 1 with objects),
//                    cancelwithlist (the dialog fails but hands out the picked list),
//                    openentry=<id>, getprops=<id>, contents=<id>
// Every buffer handed out comes from the fake's allocator and must go back through the
// allocator of the same library; the log's last line, written when the library is
// unloaded, counts what was not: "end buffers=N objects=N badfrees=N".
#pragma once

#include <windows.h>
// windows.h first.
#include <mapicode.h>
#include <mapidefs.h>
#include <mapitags.h>
#include <mapix.h>
#include <wabapi.h>

#include <string>

namespace fake_ab {

// The allocator's two families: MAPIAllocateBuffer / MAPIFreeBuffer and the address-book
// object's AllocateBuffer / FreeBuffer.
enum class Family { kMapi, kWab };
void SetFamily(Family family);
SCODE AllocateBuffer(Family family, ULONG size, void** out);
SCODE AllocateMore(Family family, ULONG size, void* parent, void** out);
ULONG FreeBuffer(Family family, void* buffer);

// The description, read at the first use.
bool Fails(const std::string& what);
void Log(const std::string& line);
std::string Hex(unsigned long value);

// A new address book (reference count 1).
LPADRBOOK NewAddressBook();

// Counts the fake's live objects for the leak line.
void ObjectCreated();
void ObjectDestroyed();

// Writes the leak line; called when the library is unloaded.
void WriteEnd();

// An interface method the fake does not serve, as the interfaces' method lists generate it.
#define FAKE_STUB \
  { return MAPI_E_NO_SUPPORT; }

// The IUnknown of a fake object of interface I: no other interface, a reference count that
// starts at 1, and a place in the count of live objects.
template <class I>
struct Unknown : I {
  Unknown() { ObjectCreated(); }
  virtual ~Unknown() { ObjectDestroyed(); }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    if (out) *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --refs;
    if (left == 0) delete this;
    return left;
  }
  ULONG refs = 1;
};

}  // namespace fake_ab
