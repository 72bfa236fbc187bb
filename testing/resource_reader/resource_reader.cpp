/*
 * Decodes resources from their stored bytes instead of creating dialogs or loading strings through
 * the usual calls. ResourceBytes copies one resource, and Cursor then walks the copy for the
 * dialog parser and the string table loader. A read past the end gives zeros and clears ok(), so
 * the parsers can read on and test for failure at chosen points. ListResources is separate: three
 * nested enumeration callbacks fill one list through a shared context.
 */
#include "testing/resource_reader/resource_reader.h"

#include <cstring>

namespace resource_reader {
namespace {

// Reads a template's little-endian fields in order, remembering whether it ran past the end.
class Cursor {
 public:
  // Keeps only the pointer; the bytes must outlive the cursor.
  Cursor(const BYTE* data, size_t size) : data_(data), size_(size) {}

  bool ok() const { return ok_; }
  WORD Word() {
    WORD v = 0;
    Read(&v, sizeof v);
    return v;
  }
  DWORD Dword() {
    DWORD v = 0;
    Read(&v, sizeof v);
    return v;
  }
  short Short() { return static_cast<short>(Word()); }
  BYTE Byte() {
    BYTE v = 0;
    Read(&v, sizeof v);
    return v;
  }
  std::wstring String() {
    std::wstring s;
    for (WORD c = Word(); ok_ && c != 0; c = Word()) s.push_back(static_cast<wchar_t>(c));
    return s;
  }
  // A "string or ordinal" field: 0x0000 empty, 0xFFFF then an ordinal, else a string.
  std::wstring StringOrOrdinal(int* ordinal) {
    *ordinal = -1;
    WORD first = Word();
    if (first == 0) return {};
    if (first == 0xFFFF) {
      *ordinal = Word();
      return {};
    }
    // The word just read was the string's first character, so step back and let String read it
    // again.
    pos_ -= 2;
    return String();
  }
  void Skip(size_t n) {
    // Running over the end moves the position to the end and makes the failure permanent.
    if (pos_ + n > size_) ok_ = false;
    pos_ = ok_ ? pos_ + n : size_;
  }
  // Items start on a 32-bit boundary of the template (which itself is 32-bit aligned).
  void AlignDword() { Skip((4 - pos_ % 4) % 4); }

 private:
  // On failure the output is left untouched, which is why callers start their variables at zero.
  void Read(void* out, size_t n) {
    if (!ok_ || pos_ + n > size_) {
      ok_ = false;
      return;
    }
    std::memcpy(out, data_ + pos_, n);
    pos_ += n;
  }

  const BYTE* data_;
  size_t size_;
  size_t pos_ = 0;
  bool ok_ = true;
};

std::wstring PredefinedClass(int ordinal) {
  switch (ordinal) {
    case 0x80:
      return L"Button";
    case 0x81:
      return L"Edit";
    case 0x82:
      return L"Static";
    case 0x83:
      return L"ListBox";
    case 0x84:
      return L"ScrollBar";
    case 0x85:
      return L"ComboBox";
    default:
      // An ordinal outside the table stays visible as a number: 0x90 gives "#144".
      return L"#" + std::to_wstring(ordinal);
  }
}

std::wstring NameText(LPCWSTR name) {
  // A numbered resource carries its number in the pointer itself, so it must not be read as a
  // string: 101 gives "#101".
  if (IS_INTRESOURCE(name)) return L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(name));
  return name;
}

DialogItem ParseItem(Cursor& in, bool extended) {
  DialogItem item;
  // The variable-length strings before an item can end off the boundary: at position 10, two bytes
  // are skipped and reading goes on at 12.
  in.AlignDword();
  // The two formats store the styles in opposite order, and only the extended one has a help id.
  if (extended) {
    in.Dword();  // help id
    item.exStyle = in.Dword();
    item.style = in.Dword();
  } else {
    item.style = in.Dword();
    item.exStyle = in.Dword();
  }
  item.x = in.Short();
  item.y = in.Short();
  item.cx = in.Short();
  item.cy = in.Short();
  // A classic id of 0xFFFF becomes -1, and so does an extended id of 0xFFFFFFFF, so both compare
  // alike.
  item.id = extended ? static_cast<int>(in.Dword()) : in.Short();
  int classOrdinal;
  item.className = in.StringOrOrdinal(&classOrdinal);
  if (classOrdinal >= 0) item.className = PredefinedClass(classOrdinal);
  item.text = in.StringOrOrdinal(&item.textOrdinal);
  in.Skip(in.Word());  // creation data
  return item;
}

}  // namespace

const DialogItem* DialogTemplate::Item(int id) const {
  for (const DialogItem& item : items)
    if (item.id == id) return &item;
  return nullptr;
}

std::optional<DialogTemplate> ParseDialogTemplate(const void* data, size_t size) {
  Cursor in(static_cast<const BYTE*>(data), size);
  DialogTemplate dlg;
  WORD version = in.Word();
  WORD signature = in.Word();
  // A classic template starts with its style, whose halves land in these two words: 0x80C80080
  // reads as 0x0080 and 0x80C8. The else branch below joins them again.
  dlg.extended = version == 1 && signature == 0xFFFF;
  if (dlg.extended) {
    in.Dword();  // help id
    dlg.exStyle = in.Dword();
    dlg.style = in.Dword();
  } else {
    dlg.style = MAKELONG(version, signature);
    dlg.exStyle = in.Dword();
  }
  WORD count = in.Word();
  dlg.x = in.Short();
  dlg.y = in.Short();
  dlg.cx = in.Short();
  dlg.cy = in.Short();
  int ordinal;
  dlg.menu = in.StringOrOrdinal(&ordinal);
  dlg.windowClass = in.StringOrOrdinal(&ordinal);
  dlg.caption = in.String();
  // The font fields are stored only when this bit is set; reading them otherwise would shift
  // everything after them.
  if (dlg.style & DS_SETFONT) {
    dlg.pointSize = in.Word();
    if (dlg.extended) {
      in.Word();  // weight
      in.Byte();  // italic
      in.Byte();  // character set
    }
    dlg.font = in.String();
  }
  // A failed read ends the loop, so a large count in a damaged template does not add items
  // endlessly.
  for (WORD i = 0; i < count && in.ok(); ++i) dlg.items.push_back(ParseItem(in, dlg.extended));
  if (!in.ok()) return std::nullopt;
  return dlg;
}

std::vector<BYTE> ResourceBytes(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language) {
  HRSRC found = FindResourceExW(module, type, name, language);
  if (!found) return {};
  HGLOBAL loaded = LoadResource(module, found);
  const BYTE* bytes = static_cast<const BYTE*>(LockResource(loaded));
  // Also covers a failed LoadResource, since locking a null handle gives null.
  if (!bytes) return {};
  return std::vector<BYTE>(bytes, bytes + SizeofResource(module, found));
}

std::optional<DialogTemplate> LoadDialogTemplate(HMODULE module, LPCWSTR name, WORD language) {
  std::vector<BYTE> bytes = ResourceBytes(module, RT_DIALOG, name, language);
  if (bytes.empty()) return std::nullopt;
  return ParseDialogTemplate(bytes.data(), bytes.size());
}

std::map<UINT, std::wstring> LoadStringTable(HMODULE module, WORD language) {
  std::map<UINT, std::wstring> strings;
  // Strings are stored in blocks of 16, numbered from 1, so 4096 blocks cover ids 0 to 65535. Id
  // 17 is entry 1 of block 2.
  for (UINT block = 1; block <= 4096; ++block) {
    std::vector<BYTE> bytes = ResourceBytes(module, RT_STRING, MAKEINTRESOURCEW(block), language);
    Cursor in(bytes.data(), bytes.size());
    for (UINT i = 0; i < 16 && !bytes.empty(); ++i) {
      // Entries have a length in front and no terminator; an unused id takes one zero word.
      WORD length = in.Word();
      std::wstring text;
      for (WORD c = 0; c < length; ++c) text.push_back(static_cast<wchar_t>(in.Word()));
      // Drops the entry that was cut short but keeps the ones before it.
      if (!in.ok()) break;
      if (length > 0) strings[(block - 1) * 16 + i] = text;
    }
  }
  return strings;
}

namespace {

// Carries the current type and name down to the innermost callback, which receives them only in
// raw form.
struct ListContext {
  HMODULE module;
  std::vector<ResourceEntry>* out;
  std::wstring type;
  std::wstring name;
};

BOOL CALLBACK OnLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR param) {
  auto* ctx = reinterpret_cast<ListContext*>(param);
  ctx->out->push_back({ctx->type, ctx->name, language});
  return TRUE;
}

BOOL CALLBACK OnName(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR param) {
  auto* ctx = reinterpret_cast<ListContext*>(param);
  ctx->name = NameText(name);
  // Runs to its end before OnName returns, so ctx->name stays right for each language reported.
  EnumResourceLanguagesW(module, type, name, OnLanguage, param);
  return TRUE;
}

BOOL CALLBACK OnType(HMODULE module, LPWSTR type, LONG_PTR param) {
  auto* ctx = reinterpret_cast<ListContext*>(param);
  ctx->type = NameText(type);
  EnumResourceNamesW(module, type, OnName, param);
  return TRUE;
}

}  // namespace

std::vector<ResourceEntry> ListResources(HMODULE module) {
  std::vector<ResourceEntry> out;
  ListContext ctx{module, &out, {}, {}};
  EnumResourceTypesW(module, OnType, reinterpret_cast<LONG_PTR>(&ctx));
  return out;
}

}  // namespace resource_reader
