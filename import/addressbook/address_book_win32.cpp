/*
 * Imports fax numbers from a MAPI address book or from a Windows Address Book file.
 * RunAddressBookSource opens the source for its code, lets the user pick addresses, evaluates the
 * pick and closes the source again, also after an opening that failed halfway. Evaluation walks
 * the picked entries, expands distribution lists into their members, and hands the names and fax
 * numbers of persons to an EntryCollector. Library handles, allocators, interfaces and the lists
 * expanded so far are kept in one shared AddressBookState.
 */
#include "import/addressbook/address_book_win32.h"

#include <cstring>

#include "import/addressbook/addressbook_entries.h"
#include "import/app/import_run.h"
#include "import/app/library_path_win32.h"

namespace addressbook {

// One state for the whole program, built at the first call. The functions here share it instead of
// passing it along, so two imports cannot be open at once.
AddressBookState& AddressBook() {
  static AddressBookState state;
  return state;
}

namespace {
constexpr const wchar_t kNoMapiText[] =
    L"Um arquivo .DLL necessário, MAPI32.DLL, não foi encontrado.";
constexpr const wchar_t kNoMapiCaption[] = L"Erro de Inicialização do Subsistema MAPI";
constexpr const wchar_t kWabFailedText[] =
    L"Falha ao abrir o Catálogo de Endereços do Windows.\nNão é possível importar dados de %s.";
constexpr const wchar_t kWabDefaultName[] = L"Arquivo WAB Padrão";
constexpr const wchar_t kWabCaption[] = L"Erro ao Importar WAB";

// The properties read from a person, in this order, and the columns of a list's contents.
const SizedSPropTagArray(4, kPersonTags) = {
    4,
    {PR_DISPLAY_NAME_A, PR_PRIMARY_FAX_NUMBER_A, PR_BUSINESS_FAX_NUMBER_A, PR_HOME_FAX_NUMBER_A}};
const SizedSPropTagArray(3, kMemberColumns) = {3, {PR_DISPLAY_NAME_A, PR_ENTRYID, PR_OBJECT_TYPE}};

// The source's allocator: the address-book object's when there is one, else MAPI's.
void* Allocate(ULONG size) {
  AddressBookState& s = AddressBook();
  void* buffer = nullptr;
  // The object is tested first, because a buffer has to be freed by the source that made it; Free
  // chooses in the same order.
  if (s.wabObject != nullptr) {
    if (FAILED(s.wabObject->AllocateBuffer(size, &buffer))) return nullptr;
  } else if (s.mapiAllocate == nullptr || FAILED(s.mapiAllocate(size, &buffer))) {
    return nullptr;
  }
  return buffer;
}

void Free(void* buffer) {
  if (buffer == nullptr) return;
  AddressBookState& s = AddressBook();
  if (s.wabObject != nullptr)
    s.wabObject->FreeBuffer(buffer);
  else if (s.mapiFree != nullptr)
    s.mapiFree(buffer);
}

// MAPI's FreeProws convention: each row's property array, then the set.
void FreeRows(LPSRowSet rows) {
  if (rows == nullptr) return;
  for (ULONG i = 0; i < rows->cRows; ++i) Free(rows->aRow[i].lpProps);
  Free(rows);
}

template <typename T>
void Release(T*& object) {
  if (object != nullptr) object->Release();
  object = nullptr;
}

// Matches the whole tag, type included, so a property returned as an error value counts as absent.
// The result points into `props` and lasts no longer than it.
const SPropValue* FindProp(const SPropValue* props, ULONG count, ULONG tag) {
  for (ULONG i = 0; props != nullptr && i < count; ++i)
    if (props[i].ulPropTag == tag) return &props[i];
  return nullptr;
}

// One entry of the picked list or of a list's contents.
struct EntryRef {
  const SBinary* id = nullptr;
  ULONG type = 0;
};

EntryRef ReadEntry(const SPropValue* props, ULONG count) {
  EntryRef e;
  if (const SPropValue* id = FindProp(props, count, PR_ENTRYID)) e.id = &id->Value.bin;
  if (const SPropValue* type = FindProp(props, count, PR_OBJECT_TYPE)) e.type = type->Value.ul;
  return e;
}

// A string value of the person's properties; none when it is missing (PT_ERROR) or is not
// the property asked for.
std::optional<std::string> Text(const SPropValue& value, ULONG tag) {
  // MAPI puts PT_ERROR in the type half of a missing property's tag, which makes the tag differ
  // from the one asked for.
  if (value.ulPropTag != tag || value.Value.lpszA == nullptr) return std::nullopt;
  return std::string(value.Value.lpszA, strnlen(value.Value.lpszA, kEntryTextMax));
}

class Evaluation {
 public:
  Evaluation(ImportList& list, ImportStats& stats) : stats_(stats), collector_(list, stats) {}

  // An entry met in the picked list (`member` false) or in an expanded list.
  void Visit(const SPropValue* props, ULONG count, bool member) {
    const EntryRef e = ReadEntry(props, count);
    AddressBookState& s = AddressBook();
    // Once kMaxExpandedLists lists are kept, a further list falls through to the counting below
    // and ends up evaluated and rejected, not being a mail user.
    if (e.type == MAPI_DISTLIST && s.expandedCount < AddressBookState::kMaxExpandedLists) {
      // A picked list is expanded even when it was met as a member before.
      if (member && WasExpanded(e.id)) return;
      // Remembered before it is expanded, so a list that contains itself, directly or through
      // another list, is met as known and the recursion ends.
      if (Remember(e.id)) Expand(*e.id);
      return;
    }
    ++stats_.evaluated;
    if (e.type == MAPI_MAILUSER)
      EvaluatePerson(e.id);
    else
      ++stats_.rejected;
  }

 private:
  bool WasExpanded(const SBinary* id) {
    if (id == nullptr) return false;
    AddressBookState& s = AddressBook();
    for (int i = 0; i < s.expandedCount; ++i) {
      ULONG same = FALSE;
      SBinary& known = s.expanded[i];
      // CompareEntryIDs and not a byte comparison, because different identifiers can name the same
      // object. A comparison that fails counts as different.
      if (SUCCEEDED(s.addressBook->CompareEntryIDs(id->cb, reinterpret_cast<LPENTRYID>(id->lpb),
                                                   known.cb, reinterpret_cast<LPENTRYID>(known.lpb),
                                                   0, &same)) &&
          same)
        return true;
    }
    return false;
  }

  // Keeps a copy of a list's identifier. A list without one, or without memory for it, is
  // not expanded: it could not be recognised when it is met again.
  bool Remember(const SBinary* id) {
    if (id == nullptr || id->cb == 0 || id->lpb == nullptr) return false;
    void* copy = Allocate(id->cb);
    if (copy == nullptr) return false;
    // The caller's identifier goes when its table row is freed, so the bytes are copied, not just
    // the SBinary.
    std::memcpy(copy, id->lpb, id->cb);
    AddressBookState& s = AddressBook();
    s.expanded[s.expandedCount++] = SBinary{id->cb, static_cast<LPBYTE>(copy)};
    return true;
  }

  // Depth first: each member list is expanded where it is met. A list that cannot be opened
  // or read is passed over.
  void Expand(const SBinary& id) {
    AddressBookState& s = AddressBook();
    ULONG type = 0;
    LPUNKNOWN opened = nullptr;
    if (FAILED(s.addressBook->OpenEntry(id.cb, reinterpret_cast<LPENTRYID>(id.lpb), nullptr, 0,
                                        &type, &opened)) ||
        opened == nullptr) {
      Release(opened);
      return;
    }
    // The same reference under another type: it is released once, through `distList`.
    LPDISTLIST distList = reinterpret_cast<LPDISTLIST>(opened);
    LPMAPITABLE table = nullptr;
    if (SUCCEEDED(distList->GetContentsTable(0, &table)) && table != nullptr &&
        SUCCEEDED(table->SetColumns(
            const_cast<LPSPropTagArray>(reinterpret_cast<const SPropTagArray*>(&kMemberColumns)),
            0)) &&
        SUCCEEDED(table->SeekRow(BOOKMARK_BEGINNING, 0, nullptr))) {
      for (;;) {
        // One row at a time; an empty set is how the table reports its end.
        LPSRowSet rows = nullptr;
        if (FAILED(table->QueryRows(1, 0, &rows)) || rows == nullptr || rows->cRows == 0) {
          FreeRows(rows);
          break;
        }
        for (ULONG i = 0; i < rows->cRows; ++i)
          Visit(rows->aRow[i].lpProps, rows->aRow[i].cValues, true);
        // Not before Visit has returned: the member's identifier points into these rows during the
        // whole nested expansion.
        FreeRows(rows);
      }
    }
    Release(table);
    Release(distList);
  }

  // A person whose properties cannot be had gave no entry: counted as rejected.
  void EvaluatePerson(const SBinary* id) {
    AddressBookState& s = AddressBook();
    ULONG type = 0;
    LPUNKNOWN opened = nullptr;
    if (id == nullptr ||
        FAILED(s.addressBook->OpenEntry(id->cb, reinterpret_cast<LPENTRYID>(id->lpb), nullptr, 0,
                                        &type, &opened)) ||
        opened == nullptr) {
      Release(opened);
      ++stats_.rejected;
      return;
    }
    LPMAILUSER person = reinterpret_cast<LPMAILUSER>(opened);
    ULONG count = 0;
    LPSPropValue values = nullptr;
    // A warning (MAPI_W_ERRORS_RETURNED) only says that some properties are missing; they
    // come back as PT_ERROR values.
    const HRESULT got = person->GetProps(
        const_cast<LPSPropTagArray>(reinterpret_cast<const SPropTagArray*>(&kPersonTags)), 0,
        &count, &values);
    // The values were allocated on their own and outlive the person; from here on Free has to get
    // them on each way out.
    Release(person);
    // GetProps gives one value for each tag asked, in the same order, which the fixed indexes
    // below rely on.
    if (FAILED(got) || values == nullptr || count != kPersonTags.cValues) {
      Free(values);
      ++stats_.rejected;
      return;
    }
    PersonFax fax;
    fax.name = Text(values[0], PR_DISPLAY_NAME_A);
    // values[0] is the name, so number i is at i + 1: primary, business, home.
    for (int i = 0; i < 3; ++i) fax.numbers[i] = Text(values[i + 1], kPersonTags.aulPropTag[i + 1]);
    Free(values);
    collector_.AddFaxNumbers(fax);
  }

  ImportStats& stats_;
  EntryCollector collector_;
};

// Needs the allocator that made the copies, so it must run while the source is still open.
void ForgetExpandedLists() {
  AddressBookState& s = AddressBook();
  for (int i = 0; i < s.expandedCount; ++i) Free(s.expanded[i].lpb);
  s.expandedCount = 0;
}

template <typename F>
F Entry(HMODULE library, const char* name) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}
}  // namespace

// A false result can leave the library, the session or MAPI itself open, so CloseMapiAddressBook
// must follow in either case.
bool OpenMapiAddressBook(HWND startingWindow) {
  AddressBookState& s = AddressBook();
  s.mapiLibrary = LoadRunTimeLibrary(RunTimeLibraryPath("MAPI32.DLL"));
  if (s.mapiLibrary == nullptr) {
    ImportMessage(kNoMapiText, kNoMapiCaption, MB_OK | MB_ICONERROR);
    return false;
  }
  s.mapiAllocate = Entry<LPMAPIALLOCATEBUFFER>(s.mapiLibrary, "MAPIAllocateBuffer");
  s.mapiFree = Entry<LPMAPIFREEBUFFER>(s.mapiLibrary, "MAPIFreeBuffer");
  const auto initialize = Entry<LPMAPIINITIALIZE>(s.mapiLibrary, "MAPIInitialize");
  const auto logon = Entry<MapiLogonExA>(s.mapiLibrary, "MAPILogonEx");
  if (initialize == nullptr || logon == nullptr || s.mapiAllocate == nullptr ||
      s.mapiFree == nullptr)
    return false;
  initialize(nullptr);  // its result says nothing that the logon would not
  s.mapiInitialized = true;
  const ULONG_PTR window = reinterpret_cast<ULONG_PTR>(startingWindow);
  if (FAILED(logon(window, nullptr, nullptr, MAPI_LOGON_UI | MAPI_EXTENDED | MAPI_NO_MAIL,
                   &s.session)))
    return false;
  // The logon may have shown a dialog of its own over the starting window.
  KeepStartingWindowDisabled();
  if (s.session == nullptr) return false;
  // A success code with a warning is enough here, provided there is an address book; the WAB side
  // insists on S_OK.
  return SUCCEEDED(s.session->OpenAddressBook(window, nullptr, 0, &s.addressBook)) &&
         s.addressBook != nullptr;
}

void CloseMapiAddressBook() {
  AddressBookState& s = AddressBook();
  // From the inside out: address book, session, MAPI, library. The interfaces' code goes away with
  // the library, so they are released first.
  Release(s.addressBook);
  if (s.session != nullptr) {
    s.session->Logoff(reinterpret_cast<ULONG_PTR>(ImportRun().startingWindow), MAPI_LOGOFF_UI, 0);
    Release(s.session);
  }
  if (s.mapiLibrary != nullptr) {
    const auto uninitialize = Entry<LPMAPIUNINITIALIZE>(s.mapiLibrary, "MAPIUninitialize");
    if (s.mapiInitialized && uninitialize != nullptr) uninitialize();
    FreeLibrary(s.mapiLibrary);
  }
  s.mapiLibrary = nullptr;
  s.mapiInitialized = false;
  // These pointed into the unloaded library; as null they make Allocate answer null and Free do
  // nothing.
  s.mapiAllocate = nullptr;
  s.mapiFree = nullptr;
}

bool OpenWabAddressBook(const std::string& file) {
  AddressBookState& s = AddressBook();
  const std::string& found = ImportRun().wabLibraryPath;
  s.wabLibrary = LoadRunTimeLibrary(found.empty() ? RunTimeLibraryPath("WAB32.DLL") : found);
  if (s.wabLibrary == nullptr) return false;
  const auto open = Entry<LPWABOPEN>(s.wabLibrary, "WABOpen");
  if (open == nullptr) return false;
  std::string name = file;  // WABOpen takes a writable text
  WabParam16 param = {sizeof(WabParam16), nullptr, name.data(), 0};
  // Whatever comes back is kept, so that CloseWabAddressBook releases it also when the
  // result is not a plain success.
  const HRESULT result =
      open(&s.addressBook, &s.wabObject, reinterpret_cast<LPWAB_PARAM>(&param), 0);
  return result == S_OK && s.addressBook != nullptr && s.wabObject != nullptr;
}

void CloseWabAddressBook() {
  AddressBookState& s = AddressBook();
  Release(s.addressBook);
  // Null again after this, so Allocate and Free turn back to MAPI's functions.
  Release(s.wabObject);
  if (s.wabLibrary != nullptr) FreeLibrary(s.wabLibrary);
  s.wabLibrary = nullptr;
}

LPADRLIST PickAddresses(HWND startingWindow) {
  AddressBookState& s = AddressBook();
  // The dialog parameters hold bare pointers to these strings, which must therefore live until
  // Address returns.
  std::string caption = Narrow(L"Catálogo de Endereços");
  std::string newEntry = Narrow(L"Usado apenas para mensagem, não para importar fax");
  std::string wells = Narrow(L"Destinatários Selecionados");
  std::string to = "Para";
  LPSTR titles[1] = {to.data()};
  ULONG kinds[1] = {MAPI_TO};
  AdrParmA param = {};
  param.ulFlags = DIALOG_MODAL;
  param.lpszCaption = caption.data();
  param.lpszNewEntryTitle = newEntry.data();
  param.lpszDestWellsTitle = wells.data();
  param.cDestFields = 1;
  param.nDestFieldFocus = 0;
  param.lppszDestTitles = titles;
  param.lpulDestComps = kinds;
  ULONG_PTR window = reinterpret_cast<ULONG_PTR>(startingWindow);
  LPADRLIST picked = nullptr;
  const HRESULT result =
      s.addressBook->Address(&window, reinterpret_cast<LPADRPARM>(&param), &picked);
  // Before the result is looked at, so it also happens when the dialog was cancelled.
  KeepStartingWindowDisabled();
  if (FAILED(result)) {
    FreeAddressList(picked);
    return nullptr;
  }
  return picked;
}

void FreeAddressList(LPADRLIST list) {
  if (list == nullptr) return;
  // The property arrays are separate allocations and have to go before the list that points to
  // them.
  for (ULONG i = 0; i < list->cEntries; ++i) Free(list->aEntries[i].rgPropVals);
  Free(list);
}

void EvaluateAddresses(const ADRLIST& picked, ImportList& list, ImportStats& stats) {
  ProgressNotice notice;
  // The list starts afresh, while the counts in `stats` are not reset here.
  list.count = 0;
  list.entries.clear();
  ForgetExpandedLists();
  Evaluation evaluation(list, stats);
  for (ULONG i = 0; i < picked.cEntries; ++i)
    evaluation.Visit(picked.aEntries[i].rgPropVals, picked.aEntries[i].cValues, false);
  ForgetExpandedLists();
}

namespace {
void PickAndEvaluate() {
  ImportRunState& run = ImportRun();
  LPADRLIST picked = PickAddresses(run.startingWindow);
  // An empty or cancelled pick skips the evaluation, which would have cleared the list, so earlier
  // results stay.
  if (picked != nullptr && picked->cEntries > 0) EvaluateAddresses(*picked, run.list, run.stats);
  FreeAddressList(picked);
}
}  // namespace

void RunAddressBookSource(int code, const std::string& path) {
  if (code == kSourceMapi) {
    if (OpenMapiAddressBook(ImportRun().startingWindow)) PickAndEvaluate();
    CloseMapiAddressBook();
    return;
  }
  const std::string file = code == kSourceWabFile ? path : std::string();
  if (OpenWabAddressBook(file)) {
    PickAndEvaluate();
  } else if (code == kSourceWabFile) {
    ImportMessage(kWabFailedText, kWabCaption, MB_OK | MB_ICONERROR, path);
  } else {
    std::wstring text = kWabFailedText;
    // The default book has no path to show. The text must keep its %s: without it find gives npos
    // and replace throws.
    text.replace(text.find(L"%s"), 2, kWabDefaultName);
    ImportMessage(text.c_str(), kWabCaption, MB_OK | MB_ICONERROR);
  }
  CloseWabAddressBook();
}

namespace {
// The initializer does the work: the source is registered when the program's statics are set up,
// without a call from elsewhere.
const bool registered = RegisterAddressBookSource(&RunAddressBookSource);
}  // namespace

}  // namespace addressbook
