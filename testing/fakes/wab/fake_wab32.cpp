// A fake WAB32.DLL: WABOpen and the address-book object's allocator, over the fake address
// book of testing/fakes/mapi/fake_addrbook.h. Wine has no library of this name, so the one
// the registry names is this one.
#include "testing/fakes/mapi/fake_addrbook.h"

namespace {
using fake_ab::Family;
using fake_ab::Hex;
using fake_ab::Log;

struct WabObjectStubs : fake_ab::Unknown<IWABObject> {
  WAB_IWABOBJECT_METHODS(FAKE_STUB)
};

struct FakeWabObject final : WabObjectStubs {
  HRESULT STDMETHODCALLTYPE AllocateBuffer(ULONG size, LPVOID* out) override {
    return fake_ab::AllocateBuffer(Family::kWab, size, out);
  }
  HRESULT STDMETHODCALLTYPE AllocateMore(ULONG size, LPVOID parent, LPVOID* out) override {
    return fake_ab::AllocateMore(Family::kWab, size, parent, out);
  }
  HRESULT STDMETHODCALLTYPE FreeBuffer(LPVOID buffer) override {
    fake_ab::FreeBuffer(Family::kWab, buffer);
    return S_OK;
  }
};
}  // namespace

extern "C" {

// The parameter block is read in its 16-byte form: size, window, file name, flags.
__declspec(dllexport) HRESULT STDMETHODCALLTYPE
    WABOpen(LPADRBOOK* book, LPWABOBJECT* object, LPWAB_PARAM param, DWORD reserved) {
  std::string line = "WABOpen";
  if (param == nullptr) {
    line += " param=null";
  } else {
    const char* file = reinterpret_cast<const char*>(param->szFileName);
    line += " size=" + std::to_string(param->cbSize) +
            " hwnd=" + Hex(static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(param->hwnd))) +
            " file=" + (file ? "\"" + std::string(file) + "\"" : std::string("null")) +
            " flags=" + Hex(param->ulFlags);
  }
  Log(line + " reserved=" + Hex(reserved));
  *book = nullptr;
  *object = nullptr;
  if (fake_ab::Fails("wabopen")) return MAPI_E_NOT_FOUND;
  *book = fake_ab::NewAddressBook();
  *object = new FakeWabObject;
  // A success code that is not zero: the program must still release both.
  return fake_ab::Fails("wabwarning") ? S_FALSE : S_OK;
}

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    fake_ab::SetFamily(Family::kWab);
    Log("load WAB32");
  } else if (reason == DLL_PROCESS_DETACH) {
    fake_ab::WriteEnd();
  }
  return TRUE;
}
}
