/*
 * Serves an address book from a text description and logs the calls it receives, so that a test
 * can see what a client asked for and whether it gave everything back. The description is parsed
 * once; the address book opens its entries as mail users or distribution lists, and a list hands
 * out a table whose rows are its members' properties. Results come from a tracking allocator,
 * whose shared state also holds the current family and the counters for the closing log line.
 */
#include "testing/fakes/mapi/fake_addrbook.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace fake_ab {
namespace {

// ---- the description -------------------------------------------------------------------

struct Entry {
  std::string id;
  char kind = 'o';  // 'p' person, 'l' list, 'o' other
  std::map<std::string, std::string> fields;
  std::vector<std::string> members;
};

// The ids in `pick` and in an entry's members are not checked against the entries. An unknown id
// still yields a row, with its entry id filled in and its other properties as errors.
struct Description {
  std::vector<Entry> entries;
  std::vector<std::string> pick;
  bool cancel = false;
  std::set<std::string> fails;
};

// A value that does not fit gives an empty string, not a cut one: the call then returns the size
// it needs, which is above the buffer's size.
std::string Env(const char* name) {
  char value[1024] = {};
  const DWORD n = GetEnvironmentVariableA(name, value, sizeof value);
  return n > 0 && n < sizeof value ? std::string(value, n) : std::string();
}

// Empty fields in the middle are kept but a trailing one is not: "a,,b" gives three fields, "a,"
// gives one and an empty line gives none.
std::vector<std::string> Split(const std::string& line, char separator) {
  std::vector<std::string> out;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, separator)) out.push_back(field);
  return out;
}

Description Read() {
  Description d;
  FILE* f = std::fopen(Env("KV_FAKE_AB").c_str(), "rb");
  // Without a readable file the book is simply empty: no entries, nothing picked and no failures.
  if (f == nullptr) return d;
  std::string text;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
  std::fclose(f);
  for (std::string line : Split(text, '\n')) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::vector<std::string> f = Split(line, '\t');
    if (f.empty()) continue;
    if (f[0] == "pick") {
      // A later pick line replaces an earlier one, while fail lines add up.
      d.pick.assign(f.begin() + 1, f.end());
    } else if (f[0] == "cancel") {
      d.cancel = true;
    } else if (f[0] == "fail" && f.size() > 1) {
      d.fails.insert(f[1]);
    } else if ((f[0] == "person" || f[0] == "list" || f[0] == "other") && f.size() > 1) {
      Entry e;
      // The keyword's first letter is the kind, so the three keywords must keep different
      // initials.
      e.kind = f[0][0];
      e.id = f[1];
      for (size_t i = 2; i < f.size(); ++i) {
        // The first '=' ends the key, so a value may contain more of them. A field without one is
        // skipped.
        const size_t eq = f[i].find('=');
        if (eq == std::string::npos) continue;
        const std::string key = f[i].substr(0, eq), value = f[i].substr(eq + 1);
        if (key == "members")
          e.members = Split(value, ',');
        else
          e.fields[key] = value;
      }
      d.entries.push_back(e);
    }
  }
  return d;
}

const Description& TheDescription() {
  // Read once and never freed, so the entry pointers that Find returns stay valid until the
  // process ends.
  static const Description* d = new Description(Read());
  return *d;
}

// With duplicate ids the first entry in the file wins.
const Entry* Find(const std::string& id) {
  for (const Entry& e : TheDescription().entries)
    if (e.id == id) return &e;
  return nullptr;
}

// ---- the allocator ---------------------------------------------------------------------

struct Block {
  Family family;
  // Null for a buffer from AllocateBuffer, which the client frees itself; otherwise the block it
  // was attached to and is freed with.
  void* parent;
  std::vector<void*> children;
};

struct Heap {
  std::map<void*, Block> blocks;
  // Also counts AllocateMore calls whose parent is not a live block.
  int badFrees = 0;
  int objects = 0;
  Family family = Family::kMapi;
};
Heap& TheHeap() {
  static Heap* heap = new Heap;  // outlives every static destructor of the library
  return *heap;
}

const char* Name(Family f) { return f == Family::kMapi ? "MAPI" : "WAB"; }

void* Take(Family family, ULONG size, void* parent) {
  // The memory must be zeroed: Fill leaves the first four bytes of an entry id unwritten, and
  // CompareEntryIDs compares them too. A size of 0 still gets one byte, so null means only that
  // memory ran out.
  void* p = std::calloc(1, size == 0 ? 1 : size);
  if (p != nullptr) TheHeap().blocks[p] = Block{family, parent, {}};
  return p;
}

void Drop(void* p) {
  Heap& h = TheHeap();
  auto it = h.blocks.find(p);
  if (it == h.blocks.end()) return;
  // Copied because erasing the block destroys its list of children, which the loop still needs.
  const std::vector<void*> children = it->second.children;
  h.blocks.erase(it);
  for (void* c : children) Drop(c);
  std::free(p);
}

// ---- building results ------------------------------------------------------------------

Family Fam() { return TheHeap().family; }

void* More(void* parent, ULONG size) {
  void* p = nullptr;
  AllocateMore(Fam(), size, parent, &p);
  return p;
}

// Undoes the layout made by Fill, four leading bytes and then the id without a terminator: "ab"
// travels as 6 bytes. Anything shorter than the lead gives an empty id.
std::string IdOf(ULONG cb, const void* bytes) {
  if (bytes == nullptr || cb < 4) return std::string();
  return std::string(static_cast<const char*>(bytes) + 4, cb - 4);
}

ULONG TypeOf(const Entry* e) {
  if (e == nullptr) return 0;
  return e->kind == 'p' ? MAPI_MAILUSER : e->kind == 'l' ? MAPI_DISTLIST : MAPI_ABCONT;
}

const char* FieldFor(ULONG tag) {
  switch (tag) {
    case PR_DISPLAY_NAME_A:
      return "name";
    case PR_PRIMARY_FAX_NUMBER_A:
      return "primary";
    case PR_BUSINESS_FAX_NUMBER_A:
      return "business";
    case PR_HOME_FAX_NUMBER_A:
      return "home";
    default:
      return nullptr;
  }
}

// One value of an entry into `v`; false when the entry lacks it (a PT_ERROR value).
bool Fill(SPropValue& v, ULONG tag, const std::string& id, const Entry* e, void* parent) {
  v.ulPropTag = tag;
  // Answered even without an entry, since the id alone is enough to build it.
  if (tag == PR_ENTRYID) {
    v.Value.bin.cb = static_cast<ULONG>(4 + id.size());
    v.Value.bin.lpb = static_cast<LPBYTE>(More(parent, v.Value.bin.cb));
    std::memcpy(v.Value.bin.lpb + 4, id.data(), id.size());
    return true;
  }
  if (tag == PR_OBJECT_TYPE && e != nullptr) {
    v.Value.ul = TypeOf(e);
    return true;
  }
  const char* field = FieldFor(tag);
  if (field != nullptr && e != nullptr) {
    auto it = e->fields.find(field);
    if (it != e->fields.end()) {
      // The string hangs on the property array, so freeing the array frees it as well.
      char* s = static_cast<char*>(More(parent, static_cast<ULONG>(it->second.size() + 1)));
      std::memcpy(s, it->second.c_str(), it->second.size() + 1);
      v.Value.lpszA = s;
      return true;
    }
  }
  // The property keeps its id but its type becomes PT_ERROR, so a client must check the tag before
  // it reads the value.
  v.ulPropTag = PROP_TAG(PT_ERROR, PROP_ID(tag));
  v.Value.err = MAPI_E_NOT_FOUND;
  return false;
}

// A property array of its own buffer; `missing` tells whether a value is PT_ERROR.
LPSPropValue Props(const std::vector<ULONG>& tags, const std::string& id, bool* missing) {
  void* p = nullptr;
  // Each array is a root buffer, not part of the row or list that points to it, and so has to be
  // freed separately. An empty tag list still gets room for one value.
  AllocateBuffer(Fam(), static_cast<ULONG>(sizeof(SPropValue) * (tags.empty() ? 1 : tags.size())),
                 &p);
  auto* values = static_cast<LPSPropValue>(p);
  const Entry* e = Find(id);
  bool lacks = false;
  for (size_t i = 0; i < tags.size(); ++i)
    if (!Fill(values[i], tags[i], id, e, values)) lacks = true;
  if (missing) *missing = lacks;
  return values;
}

std::string Tags(const SPropTagArray* tags) {
  std::string out;
  for (ULONG i = 0; tags != nullptr && i < tags->cValues; ++i)
    out += (i ? "," : "") + Hex(tags->aulPropTag[i]);
  return out;
}

// Keeps a null pointer and an empty string apart in the log: null against "".
std::string Text(const void* s) {
  return s == nullptr ? std::string("null")
                      : "\"" + std::string(static_cast<const char*>(s)) + "\"";
}

// ---- the objects -----------------------------------------------------------------------

struct MailUserStubs : Unknown<IMailUser> {
  // Gives every property method a body that answers MAPI_E_NO_SUPPORT; the derived fake overrides
  // just what it serves. The other stub structs work the same way.
  MAPI_IMAPIPROP_METHODS(FAKE_STUB)
};
struct DistListStubs : Unknown<IDistList> {
  MAPI_IMAPIPROP_METHODS(FAKE_STUB)
  MAPI_IMAPICONTAINER_METHODS(FAKE_STUB)
  MAPI_IDISTLIST_METHODS(FAKE_STUB)
};
struct TableStubs : Unknown<IMAPITable> {
  MAPI_IMAPITABLE_METHODS(FAKE_STUB)
};
struct AddrBookStubs : Unknown<IAddrBook> {
  MAPI_IMAPIPROP_METHODS(FAKE_STUB)
  MAPI_IADDRBOOK_METHODS(FAKE_STUB)
};

const std::vector<ULONG> kPersonProps = {PR_DISPLAY_NAME_A, PR_PRIMARY_FAX_NUMBER_A,
                                         PR_BUSINESS_FAX_NUMBER_A, PR_HOME_FAX_NUMBER_A};

struct FakeMailUser final : MailUserStubs {
  explicit FakeMailUser(std::string id) : id_(std::move(id)) {}
  HRESULT STDMETHODCALLTYPE GetProps(LPSPropTagArray tags, ULONG flags, ULONG* count,
                                     LPSPropValue* out) override {
    // Logged before the failure check, so that a call made to fail is on record too.
    Log("GetProps " + id_ + " tags=" + Tags(tags) + " flags=" + Hex(flags));
    *count = 0;
    *out = nullptr;
    if (Fails("getprops=" + id_)) return MAPI_E_CALL_FAILED;
    std::vector<ULONG> asked = kPersonProps;
    if (tags != nullptr) asked.assign(tags->aulPropTag, tags->aulPropTag + tags->cValues);
    bool missing = false;
    *out = Props(asked, id_, &missing);
    *count = static_cast<ULONG>(asked.size());
    // The warning is a success code: the array is handed out with PT_ERROR in the missing places
    // and must still be freed.
    return missing ? MAPI_W_ERRORS_RETURNED : S_OK;
  }
  std::string id_;
};

struct FakeTable final : TableStubs {
  explicit FakeTable(std::string id) : id_(std::move(id)) {}
  HRESULT STDMETHODCALLTYPE SetColumns(LPSPropTagArray tags, ULONG flags) override {
    Log("SetColumns " + id_ + " tags=" + Tags(tags) + " flags=" + Hex(flags));
    // Replaces the earlier columns. Until this is called, rows come back with no values.
    columns_.clear();
    if (tags != nullptr) columns_.assign(tags->aulPropTag, tags->aulPropTag + tags->cValues);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SeekRow(BOOKMARK origin, LONG rows, LONG* sought) override {
    Log("SeekRow " + id_ + " origin=" + Hex(origin) + " rows=" + std::to_string(rows));
    // Only a seek from the beginning is served, and it goes to the first row whatever `rows` says.
    if (origin != BOOKMARK_BEGINNING) return MAPI_E_INVALID_BOOKMARK;
    position_ = 0;
    if (sought) *sought = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE QueryRows(LONG count, ULONG, LPSRowSet* out) override {
    Log("QueryRows " + id_ + " count=" + std::to_string(count));
    const Entry* list = Find(id_);
    const size_t total = list ? list->members.size() : 0;
    // With 5 members, position 3 and a count of 10, two rows are returned and the next call gets
    // none. A negative count sets no limit.
    size_t n = position_ < total ? total - position_ : 0;
    if (count >= 0 && n > static_cast<size_t>(count)) n = static_cast<size_t>(count);
    void* p = nullptr;
    // The end of the table is a row set with zero rows, not a null pointer, so the client has to
    // free that one too.
    AllocateBuffer(Fam(), static_cast<ULONG>(CbNewSRowSet(n == 0 ? 1 : n)), &p);
    auto* rows = static_cast<LPSRowSet>(p);
    rows->cRows = static_cast<ULONG>(n);
    for (size_t i = 0; i < n; ++i) {
      rows->aRow[i].cValues = static_cast<ULONG>(columns_.size());
      rows->aRow[i].lpProps = Props(columns_, list->members[position_ + i], nullptr);
    }
    position_ += n;
    *out = rows;
    return S_OK;
  }
  std::string id_;
  std::vector<ULONG> columns_;
  size_t position_ = 0;
};

struct FakeDistList final : DistListStubs {
  explicit FakeDistList(std::string id) : id_(std::move(id)) {}
  HRESULT STDMETHODCALLTYPE GetContentsTable(ULONG flags, LPMAPITABLE* out) override {
    Log("GetContentsTable " + id_ + " flags=" + Hex(flags));
    *out = nullptr;
    if (Fails("contents=" + id_)) return MAPI_E_NO_SUPPORT;
    *out = new FakeTable(id_);
    return S_OK;
  }
  std::string id_;
};

struct FakeAddrBook final : AddrBookStubs {
  HRESULT STDMETHODCALLTYPE OpenEntry(ULONG cb, LPENTRYID entry, LPCIID iface, ULONG flags,
                                      ULONG* type, LPUNKNOWN* out) override {
    const std::string id = IdOf(cb, entry);
    Log("OpenEntry " + id + " iface=" + (iface ? "set" : "null") + " flags=" + Hex(flags));
    *out = nullptr;
    const Entry* e = Find(id);
    // An entry of the other kind exists and shows a type in the dialog's list, yet cannot be
    // opened.
    if (e == nullptr || e->kind == 'o' || Fails("openentry=" + id)) return MAPI_E_NOT_FOUND;
    *type = TypeOf(e);
    // The new object starts with one reference, which belongs to the caller.
    if (e->kind == 'p')
      *out = new FakeMailUser(id);
    else
      *out = new FakeDistList(id);
    return S_OK;
  }
  // The lengths are compared first, so the byte comparison never runs past the shorter id.
  HRESULT STDMETHODCALLTYPE CompareEntryIDs(ULONG cb1, LPENTRYID id1, ULONG cb2, LPENTRYID id2,
                                            ULONG, ULONG* result) override {
    *result = cb1 == cb2 && std::memcmp(id1, id2, cb1) == 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Address(ULONG_PTR* ui, LPADRPARM param, LPADRLIST* out) override {
    std::string line = "Address ui=" + Hex(ui ? static_cast<unsigned long>(*ui) : 0);
    if (param != nullptr) {
      // The texts are 8-bit: the ANSI form of the dialog.
      const auto text = [](const void* s) { return Text(s); };
      line +=
          " container=" + Hex(param->cbABContEntryID) +
          (param->lpABContEntryID ? "/set" : "/null") + " flags=" + Hex(param->ulFlags) +
          " help=" + Hex(param->ulHelpContext) + "/" + text(param->lpszHelpFileName) +
          " callbacks=" +
          ((param->lpfnABSDI || param->lpfnDismiss || param->lpvDismissContext) ? "set" : "null") +
          " caption=" + text(param->lpszCaption) + " newentry=" + text(param->lpszNewEntryTitle) +
          " wells=" + text(param->lpszDestWellsTitle) +
          " fields=" + std::to_string(param->cDestFields) +
          " focus=" + std::to_string(param->nDestFieldFocus);
      for (ULONG i = 0; i < param->cDestFields && param->lppszDestTitles; ++i)
        line += " title" + std::to_string(i) + "=" + text(param->lppszDestTitles[i]);
      for (ULONG i = 0; i < param->cDestFields && param->lpulDestComps; ++i)
        line += " comp" + std::to_string(i) + "=" + Hex(param->lpulDestComps[i]);
      line += std::string(" restrictions=") +
              ((param->lpContRestriction || param->lpHierRestriction) ? "set" : "null");
    }
    Log(line);
    *out = nullptr;
    // "cancel" returns no list; "fail cancelwithlist" returns the picked list with the
    // failure, which the caller must give back all the same.
    const bool cancelWithList = Fails("cancelwithlist");
    // A "fail cancelwithlist" line takes precedence over "cancel".
    if (TheDescription().cancel && !cancelWithList) return MAPI_E_USER_CANCEL;
    const std::vector<std::string>& pick = TheDescription().pick;
    void* p0 = nullptr;
    AllocateBuffer(Fam(), static_cast<ULONG>(CbNewADRLIST(pick.empty() ? 1 : pick.size())), &p0);
    auto* list = static_cast<LPADRLIST>(p0);
    list->cEntries = static_cast<ULONG>(pick.size());
    const std::vector<ULONG> tags = {PR_ENTRYID, PR_OBJECT_TYPE, PR_DISPLAY_NAME_A};
    for (size_t i = 0; i < pick.size(); ++i) {
      list->aEntries[i].cValues = static_cast<ULONG>(tags.size());
      // Every picked entry has its own buffer besides the list: two picks leave the client three
      // buffers to free.
      list->aEntries[i].rgPropVals = Props(tags, pick[i], nullptr);
    }
    *out = list;
    return cancelWithList ? MAPI_E_USER_CANCEL : S_OK;
  }
};

}  // namespace

// Sets the family that the objects' own results are allocated from, and so the library whose free
// function must take them back.
void SetFamily(Family family) { TheHeap().family = family; }

SCODE AllocateBuffer(Family family, ULONG size, void** out) {
  *out = Take(family, size, nullptr);
  return *out ? S_OK : MAPI_E_NOT_ENOUGH_MEMORY;
}

SCODE AllocateMore(Family family, ULONG size, void* parent, void** out) {
  *out = nullptr;
  Heap& h = TheHeap();
  auto it = h.blocks.find(parent);
  // The parent may itself be a part of another buffer; it only has to be live.
  if (it == h.blocks.end()) {
    ++h.badFrees;
    Log("badmore " + std::string(Name(family)));
    return MAPI_E_INVALID_PARAMETER;
  }
  *out = Take(family, size, parent);
  if (*out == nullptr) return MAPI_E_NOT_ENOUGH_MEMORY;
  h.blocks[parent].children.push_back(*out);
  return S_OK;
}

ULONG FreeBuffer(Family family, void* buffer) {
  if (buffer == nullptr) return 0;
  Heap& h = TheHeap();
  auto it = h.blocks.find(buffer);
  // Covers a second free, a foreign pointer and a part made by AllocateMore. Nothing is freed
  // here, since a part goes with its parent.
  if (it == h.blocks.end() || it->second.parent != nullptr) {
    ++h.badFrees;
    Log("badfree " + std::string(Name(family)) + " not a buffer handed out");
    return 0;
  }
  if (it->second.family != family) {
    // The wrong library's free function is counted, but the buffer is still released, so one
    // mistake does not show up as a leak too.
    ++h.badFrees;
    Log("badfree " + std::string(Name(family)) + " of a " + Name(it->second.family) + " buffer");
  }
  Drop(buffer);
  return 0;
}

bool Fails(const std::string& what) { return TheDescription().fails.count(what) != 0; }

void Log(const std::string& line) {
  const std::string path = Env("KV_FAKE_AB_LOG");
  if (path.empty()) return;
  // Opened and closed for each line, so what was logged so far is in the file even if the process
  // ends abruptly. An existing log is appended to.
  HANDLE f = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, 0,
                         nullptr);
  if (f == INVALID_HANDLE_VALUE) return;
  const std::string out = line + "\n";
  DWORD written = 0;
  WriteFile(f, out.data(), static_cast<DWORD>(out.size()), &written, nullptr);
  CloseHandle(f);
}

std::string Hex(unsigned long value) {
  char s[16];
  std::snprintf(s, sizeof s, "%lX", value);
  return s;
}

LPADRBOOK NewAddressBook() { return new FakeAddrBook; }

// Called by the constructor and destructor of Unknown, so an object with a reference left over
// stays in the count.
void ObjectCreated() { ++TheHeap().objects; }
void ObjectDestroyed() { --TheHeap().objects; }

void WriteEnd() {
  const Heap& h = TheHeap();
  size_t roots = 0;  // a leaked buffer's own AllocateMore parts go with it
  for (const auto& [block, info] : h.blocks)
    if (info.parent == nullptr) ++roots;
  Log("end buffers=" + std::to_string(roots) + " objects=" + std::to_string(h.objects) +
      " badfrees=" + std::to_string(h.badFrees));
}

}  // namespace fake_ab
