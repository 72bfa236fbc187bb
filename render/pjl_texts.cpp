/*
 * Holds the PJL command texts and option keywords; a text that stops at an open quote or an equals
 * sign is completed by a value and a line end written after it.
 */
#include "render/pjl_texts.h"

const char PJL_CommentStartJob[] = "@PJL COMMENT - Job started at \"";
const char PJL_CommentEndJob[] = "@PJL COMMENT - Job ended at \"";
const char PJL_TimeEnd[] = "\"\r\n";
// The "@" is inside the quotes, so it precedes the owner's name in the value.
const char PJL_JobAccount[] = "@PJL JOBINFO ACCTUSER=\"@";
const char PJL_ClientID[] = "@PJL JOBINFO JOBCLIENTID = ";
const char PJL_CommandEnd[] = "\r\n";
const char PJL_PrintUserID[] = "@PJL SET USERNAME=\"";
const char PJL_PrintDocName[] = "@PJL SET JOBNAME=\"";
const char PJL_PrintPassword[] = "@PJL SET HOLDKEY=\"";
const char PJL_PrintSecure[] = "@PJL SET HOLD=STORE\r\n";
const char PJL_PrintSample[] = "@PJL SET HOLD=PROOF\r\n";
// The number line that follows brings its own line feed.
const char PJL_FaxNumber[] = "@PJL ORBSND FAXNUM = ";
const char PJL_FaxRes[] = "@PJL ORBSND FAXRES = ";
const char PJL_TxReport[] = "@PJL ORBSND TXRPT = ";
const char PJL_TxHeader[] = "@PJL ORBSND TXHDR = ";
const char PJL_DelaySend[] = "@PJL ORBSND DELAYSEND = ";
const char PJL_CollateQty[] = "@PJL SET QTY=";

// The order is the meaning: resolution 2 writes SUPERFINE.
const char* const ResString[kResStrings] = {"NORMAL", "FINE", "SUPERFINE", "ULTRAFINE"};
const char* const RptString[kRptStrings] = {"ON", "ONERROR", "OFF"};

const char PJL_HeaderOn[] = "ON\n";
const char PJL_HeaderOff[] = "OFF\n";
