// The MAPI and address-book interfaces as the import program uses them: mingw-w64's headers,
// and the few declarations they lack. Every string crossing these interfaces is 8-bit ANSI.
#pragma once

#include <windows.h>
// windows.h first; mapix.h brings the MAPI definitions, wabapi.h the address-book object.
#include <mapicode.h>
#include <mapidefs.h>
#include <mapitags.h>
#include <mapix.h>
#include <wabapi.h>

#include <cstddef>

namespace addressbook {

// WABOpen's parameter block in its first, 16-byte form: mingw-w64's WAB_PARAM carries a
// property-sheet GUID after these fields, which a library that reads cbSize never looks at.
struct WabParam16 {
  ULONG cbSize;
  HWND hwnd;
  LPSTR szFileName;
  ULONG ulFlags;
};
static_assert(sizeof(WabParam16) == 16);
static_assert(offsetof(WAB_PARAM, szFileName) == offsetof(WabParam16, szFileName));

// ADRPARM with its texts as 8-bit strings. mingw-w64 declares them as TCHAR texts, which are
// UTF-16 in a UNICODE build; the address dialog is asked for the ANSI form (no MAPI_UNICODE).
struct AdrParmA {
  ULONG cbABContEntryID;
  LPENTRYID lpABContEntryID;
  ULONG ulFlags;
  LPVOID lpReserved;
  ULONG ulHelpContext;
  LPSTR lpszHelpFileName;
  LPFNABSDI lpfnABSDI;
  LPFNDISMISS lpfnDismiss;
  LPVOID lpvDismissContext;
  LPSTR lpszCaption;
  LPSTR lpszNewEntryTitle;
  LPSTR lpszDestWellsTitle;
  ULONG cDestFields;
  ULONG nDestFieldFocus;
  LPSTR* lppszDestTitles;
  ULONG* lpulDestComps;
  LPSRestriction lpContRestriction;
  LPSRestriction lpHierRestriction;
};
static_assert(sizeof(AdrParmA) == sizeof(ADRPARM));
static_assert(offsetof(AdrParmA, lpszCaption) == offsetof(ADRPARM, lpszCaption));
static_assert(offsetof(AdrParmA, lpulDestComps) == offsetof(ADRPARM, lpulDestComps));
static_assert(offsetof(AdrParmA, lpHierRestriction) == offsetof(ADRPARM, lpHierRestriction));

// MAPILogonEx with 8-bit profile name and password.
typedef HRESULT(WINAPI* MapiLogonExA)(ULONG_PTR uiParam, LPSTR profileName, LPSTR password,
                                      ULONG flags, LPMAPISESSION* session);

}  // namespace addressbook
