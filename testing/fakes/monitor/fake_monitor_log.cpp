/*
 * Manages the registry key that leads to the fake monitor and turns the fake's text log into Call
 * records. A test calls Install and StartLog before the monitor is used, then ReadLog, and finally
 * Remove. The key and the log path are fixed, so tests running at the same time would disturb each
 * other. No state is held in memory: each function finds the key or the file again by its name.
 */
#include "testing/fakes/monitor/fake_monitor_log.h"

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace fake_monitor {
namespace {
constexpr char kKey[] = "SOFTWARE\\Travo\\Parvena\\Client\\Vigilo";

std::string LogPath() {
  char dir[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, dir);
  // GetTempPathA returns a path ending in a backslash, so the name can follow directly.
  return std::string(dir) + "kv_fake_monitor.log";
}

void SetValue(HKEY key, const char* name, const std::string& value) {
  RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                 static_cast<DWORD>(value.size() + 1));
}
}  // namespace

void Install(const std::optional<std::string>& programFile,
             const std::optional<std::string>& library) {
  // Clears values left by an earlier call, so that a nullopt argument really means an absent
  // value.
  Remove();
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return;
  if (programFile) SetValue(key, nullptr, *programFile);
  if (library) SetValue(key, "VloApi", *library);
  RegCloseKey(key);
}

namespace {
// Puts an access list on the key: everyone may do `access` (all when null).
bool SetKeyAccess(const DWORD* access) {
  HKEY key = nullptr;
  // Asks for WRITE_DAC alone, because after AllowOnlyReading wider access would be refused, while
  // Windows still grants this right to the key's owner.
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, WRITE_DAC, &key) != ERROR_SUCCESS) return false;
  SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
  PSID everyone = nullptr;
  // An ACL must be DWORD-aligned. The single entry for everyone needs 28 bytes with the header,
  // well within 256.
  alignas(DWORD) unsigned char aclBuffer[256];
  auto* acl = reinterpret_cast<ACL*>(aclBuffer);
  SECURITY_DESCRIPTOR sd;
  bool ok = InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION) != 0;
  if (ok && access != nullptr) {
    ok = AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone) &&
         InitializeAcl(acl, sizeof(aclBuffer), ACL_REVISION) &&
         AddAccessAllowedAce(acl, ACL_REVISION, *access, everyone) &&
         SetSecurityDescriptorDacl(&sd, TRUE, acl, FALSE);
  } else if (ok) {
    ok = SetSecurityDescriptorDacl(&sd, TRUE, nullptr, FALSE) != 0;  // no list: all allowed
  }
  ok = ok && RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &sd) == ERROR_SUCCESS;
  // The descriptor only points to the list, so the list must outlive RegSetKeySecurity; the SID is
  // freed on failure paths too.
  if (everyone != nullptr) FreeSid(everyone);
  RegCloseKey(key);
  return ok;
}
}  // namespace

bool AllowOnlyReading() {
  const DWORD read = KEY_READ;
  return SetKeyAccess(&read);
}

void Remove() {
  // Lifts a read-only list first, as it would block the deletion. When the key does not exist,
  // both calls fail without effect.
  SetKeyAccess(nullptr);
  RegDeleteKeyA(HKEY_LOCAL_MACHINE, kKey);
}

void StartLog() {
  const std::string path = LogPath();
  // The fake appends to its log, so lines of an earlier test would otherwise remain.
  DeleteFileA(path.c_str());
  SetEnvironmentVariableA("KV_FAKE_MONITOR_LOG", path.c_str());
}

std::vector<Call> ReadLog() {
  std::vector<Call> calls;
  std::ifstream in(LogPath());
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    Call c;
    words >> c.entry;
    std::string word;
    while (words >> word) {
      if (word.rfind("handle=", 0) == 0) c.handle = std::stol(word.substr(7));
      if (word.rfind("at=", 0) == 0) c.at = std::stoul(word.substr(3));
      // Takes two hex digits per byte after the 6-character prefix: "bytes=0a00ff" gives 10, 0 and
      // 255. An odd last digit is dropped.
      if (word.rfind("bytes=", 0) == 0)
        for (size_t i = 6; i + 1 < word.size(); i += 2)
          c.bytes.push_back(static_cast<uint8_t>(std::stoul(word.substr(i, 2), nullptr, 16)));
    }
    calls.push_back(c);
  }
  return calls;
}

std::vector<std::string> Entries(const std::vector<Call>& calls) {
  std::vector<std::string> names;
  for (const Call& c : calls) names.push_back(c.entry);
  return names;
}

std::string BinDir() {
  std::string dir = KV_BIN_DIR;
  for (char& c : dir)
    if (c == '/') c = '\\';
  return dir;
}

}  // namespace fake_monitor
