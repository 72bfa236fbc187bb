/*
 * Describes the pages to the host in constant tables and picks the list that fits the fax setting.
 * A page list points to page descriptors, and each descriptor points to a help id table and a
 * control table. All of it is static, so the references and pointers handed out stay valid while
 * the module is loaded. Help ids stand in both the control and the help tables and have to agree.
 */
#include "ui/pages/page_tables.h"

#include "ui/pages/pages_ids.h"

namespace {

// The first pair is the page itself and supplies the help id for controls without a pair. The zero
// pair ends the table, so new pairs go between the two.
constexpr HelpIdPair kFaxHelpIds[] = {
    {IDD_FAX_OPTIONS_PAGE, 111},
    {IDC_RESOLUTION_GROUP, 212},
    {IDC_RES_NORMAL, 212},
    {IDC_RES_FINE, 212},
    {IDC_RES_SUPERFINE, 212},
    {IDC_RES_ULTRAFINE, 212},
    {IDC_REPORT_GROUP, 213},
    {IDC_REPORT_ALWAYS, 213},
    {IDC_REPORT_ON_ERROR, 213},
    {IDC_REPORT_NONE, 213},
    {IDC_SEND_HEADER, 214},
    {IDC_FAX_DIRECTORY, 215},
    {0, 0},
};

constexpr HelpIdPair kAboutHelpIds[] = {
    {IDD_ABOUT_PAGE, 10000},    {IDC_ABOUT_PRODUCT, 15000}, {IDC_ABOUT_VERSION, 15000},
    {IDC_ABOUT_NOTICE1, 15000}, {IDC_ABOUT_NOTICE2, 15000}, {0, 0},
};

constexpr ControlDescriptor kFaxControls[] = {
    {kControlGroupBox, IDC_RESOLUTION_GROUP, IDS_DESC_RESOLUTION_GROUP, 212, {}},
    {kControlRadio, IDC_RES_NORMAL, IDS_DESC_RES_NORMAL, 212, {}},
    {kControlRadio, IDC_RES_FINE, IDS_DESC_RES_FINE, 212, {}},
    {kControlRadio, IDC_RES_SUPERFINE, IDS_DESC_RES_SUPERFINE, 212, {}},
    {kControlRadio, IDC_RES_ULTRAFINE, IDS_DESC_RES_ULTRAFINE, 212, {}},
    {kControlGroupBox, IDC_REPORT_GROUP, IDS_DESC_REPORT_GROUP, 213, {}},
    {kControlRadio, IDC_REPORT_ALWAYS, IDS_DESC_REPORT_ALWAYS, 213, {}},
    {kControlRadio, IDC_REPORT_ON_ERROR, IDS_DESC_REPORT_ON_ERROR, 213, {}},
    {kControlRadio, IDC_REPORT_NONE, IDS_DESC_REPORT_NONE, 213, {}},
    {kControlCheckBox, IDC_SEND_HEADER, IDS_DESC_SEND_HEADER, 214, {}},
    {kControlPushButton, IDC_FAX_DIRECTORY, IDS_DESC_FAX_DIRECTORY, 0, {}},
    {kControlPushButton, IDC_RESTORE_DEFAULTS, IDS_DESC_RESTORE_DEFAULTS, 0, {}},
};

constexpr ControlDescriptor kAboutControls[] = {
    {kControlStatic, IDC_ABOUT_PRODUCT, 0, 15000, {}},
    {kControlStatic, IDC_ABOUT_VERSION, 0, 15000, {}},
    {kControlStatic, IDC_ABOUT_NOTICE1, 0, 15000, {}},
    {kControlStatic, IDC_ABOUT_NOTICE2, 0, 15000, {}},
};

// The sheet flags are the one value that varies between uses of a page. The 12 is the length of
// kFaxControls and has to change with it.
constexpr PageDescriptor FaxPage(uint32_t flags) {
  return {IDD_FAX_OPTIONS_PAGE, flags, 111, 0, -1, kFaxHelpIds, 12, kFaxControls, {}};
}
constexpr PageDescriptor AboutPage(uint32_t flags) {
  return {IDD_ABOUT_PAGE, flags, 10000, 0, -1, kAboutHelpIds, 4, kAboutControls, {}};
}

// About is listed twice because each of the host's two sheets shows one of the entries, told apart
// by flags 3 and 1.
constexpr PageDescriptor kWithFax[] = {FaxPage(3), AboutPage(3), AboutPage(1)};
constexpr PageDescriptor kWithoutFax[] = {AboutPage(3), AboutPage(1)};
constexpr PageList kWithFaxList = {3, kWithFax, {}};
constexpr PageList kWithoutFaxList = {2, kWithoutFax, {}};

static_assert(sizeof(kFaxControls) / sizeof(kFaxControls[0]) == 12);
static_assert(sizeof(kAboutControls) / sizeof(kAboutControls[0]) == 4);

}  // namespace

// Reordering these ids changes what gets stored: ticking the third one, superfine, writes 2. The
// fax page also reads exactly four entries here and three from the report list.
const int kResolutionRadios[] = {IDC_RES_NORMAL, IDC_RES_FINE, IDC_RES_SUPERFINE, IDC_RES_ULTRAFINE,
                                 -1};
const int kReportRadios[] = {IDC_REPORT_ALWAYS, IDC_REPORT_ON_ERROR, IDC_REPORT_NONE, -1};

const PageList& PageListFor(bool faxInstalled) {
  return faxInstalled ? kWithFaxList : kWithoutFaxList;
}

const HelpIdPair* FaxPageHelpIds() { return kFaxHelpIds; }
const HelpIdPair* AboutPageHelpIds() { return kAboutHelpIds; }
