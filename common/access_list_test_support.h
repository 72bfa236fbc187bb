// Access lists of files for the Windows tests: one of a test's own to set, and the bytes of
// a file's list to compare.
#pragma once

#include <windows.h>

#include <string>

// Gives the file an access list of its own: the user only, nobody else (a new file of the
// folder lets everyone read it).
inline bool SetOwnAccessList(const std::wstring& path) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
  unsigned char userBuffer[256];
  DWORD size = 0;
  const bool gotUser =
      GetTokenInformation(token, TokenUser, userBuffer, sizeof(userBuffer), &size) != 0;
  CloseHandle(token);
  if (!gotUser) return false;
  PSID user = reinterpret_cast<TOKEN_USER*>(userBuffer)->User.Sid;
  alignas(DWORD) unsigned char aclBuffer[512];
  auto* acl = reinterpret_cast<ACL*>(aclBuffer);
  SECURITY_DESCRIPTOR sd;
  const bool ok = InitializeAcl(acl, sizeof(aclBuffer), ACL_REVISION) &&
                  AddAccessAllowedAce(acl, ACL_REVISION, FILE_ALL_ACCESS, user) &&
                  InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION) &&
                  SetSecurityDescriptorDacl(&sd, TRUE, acl, FALSE) &&
                  SetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, &sd);
  return ok;
}

// The file's access list as bytes ("<none>" without one).
inline std::string AccessList(const std::wstring& path) {
  unsigned char buffer[4096];
  DWORD need = 0;
  auto* sd = reinterpret_cast<PSECURITY_DESCRIPTOR>(buffer);
  if (!GetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, sd, sizeof(buffer), &need)) {
    return "<unreadable>";
  }
  BOOL present = FALSE, defaulted = FALSE;
  ACL* acl = nullptr;
  if (!GetSecurityDescriptorDacl(sd, &present, &acl, &defaulted) || !present || acl == nullptr) {
    return "<none>";
  }
  return std::string(reinterpret_cast<const char*>(acl), acl->AclSize);
}
