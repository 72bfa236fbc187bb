// A fake MAPI32.DLL: the calls the import program makes of MAPI, over the fake address
// book of fake_addrbook.h. Installed in the system directory and loaded with
// WINEDLLOVERRIDES="mapi32=n", so that Wine's own library stays out of the way.
#include "testing/fakes/mapi/fake_addrbook.h"

namespace {
using fake_ab::Hex;
using fake_ab::Log;

// Gives the listed session methods stub bodies, so FakeSession can be instantiated while
// overriding only the calls that need an answer of their own.
struct SessionStubs : fake_ab::Unknown<IMAPISession> {
  MAPI_IMAPISESSION_METHODS(FAKE_STUB)
};

struct FakeSession final : SessionStubs {
  HRESULT STDMETHODCALLTYPE OpenAddressBook(ULONG_PTR ui, LPCIID iface, ULONG flags,
                                            LPADRBOOK* out) override {
    // Logged before the outcome is decided, so a refused call shows up too. The result pointer is
    // then cleared, and a failure leaves the caller with null.
    Log("OpenAddressBook ui=" + Hex(ui) + " iface=" + (iface ? "set" : "null") +
        " flags=" + Hex(flags));
    *out = nullptr;
    if (fake_ab::Fails("openab")) return MAPI_E_NO_ACCESS;
    *out = fake_ab::NewAddressBook();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Logoff(ULONG_PTR ui, ULONG flags, ULONG) override {
    Log("Logoff ui=" + Hex(ui) + " flags=" + Hex(flags));
    return S_OK;
  }
};
}  // namespace

extern "C" {

__declspec(dllexport) HRESULT WINAPI MAPIInitialize(LPVOID params) {
  Log(std::string("MAPIInitialize params=") + (params ? "set" : "null"));
  return S_OK;
}

__declspec(dllexport) void WINAPI MAPIUninitialize() { Log("MAPIUninitialize"); }

__declspec(dllexport) HRESULT WINAPI MAPILogonEx(ULONG_PTR ui, LPTSTR profile, LPTSTR password,
                                                 ULONG flags, LPMAPISESSION* session) {
  // Profile and password are recorded only as given or not, never by content.
  Log("MAPILogonEx ui=" + Hex(ui) + " profile=" + (profile ? "set" : "null") +
      " password=" + (password ? "set" : "null") + " flags=" + Hex(flags));
  *session = nullptr;
  if (fake_ab::Fails("logon")) return MAPI_E_LOGON_FAILED;
  *session = new FakeSession;
  // The caller owns the new session and gives it up through Release, as with any COM object.
  return S_OK;
}

__declspec(dllexport) SCODE WINAPI MAPIAllocateBuffer(ULONG size, LPVOID* out) {
  // The WAB fake uses the same allocator with kWab. All three buffer exports here must pass kMapi,
  // so that a block is allocated, extended and freed under one family.
  return fake_ab::AllocateBuffer(fake_ab::Family::kMapi, size, out);
}

__declspec(dllexport) SCODE WINAPI MAPIAllocateMore(ULONG size, LPVOID parent, LPVOID* out) {
  return fake_ab::AllocateMore(fake_ab::Family::kMapi, size, parent, out);
}

__declspec(dllexport) ULONG WINAPI MAPIFreeBuffer(LPVOID buffer) {
  return fake_ab::FreeBuffer(fake_ab::Family::kMapi, buffer);
}

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    fake_ab::SetFamily(fake_ab::Family::kMapi);
    Log("load MAPI32");
  } else if (reason == DLL_PROCESS_DETACH) {
    // Runs when the library is unloaded or the process exits normally; a process ended by
    // TerminateProcess never gets here, so its log lacks whatever WriteEnd adds.
    fake_ab::WriteEnd();
  }
  return TRUE;
}
}
