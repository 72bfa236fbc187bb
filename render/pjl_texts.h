// The PJL texts the render add-on writes and the keyword tables for the FaxDS options.
// Every text is written as it stands, with one call of the host's write function.
#pragma once

extern const char PJL_CommentStartJob[];
extern const char PJL_CommentEndJob[];
extern const char PJL_TimeEnd[];
extern const char PJL_JobAccount[];
extern const char PJL_ClientID[];
extern const char PJL_CommandEnd[];
extern const char PJL_PrintUserID[];
extern const char PJL_PrintDocName[];
extern const char PJL_PrintPassword[];
extern const char PJL_PrintSecure[];
extern const char PJL_PrintSample[];
extern const char PJL_FaxNumber[];
extern const char PJL_FaxRes[];
extern const char PJL_TxReport[];
extern const char PJL_TxHeader[];
extern const char PJL_DelaySend[];
extern const char PJL_CollateQty[];

// Indexed by FaxDS::resolution (0-3) and FaxDS::txReport (0-2).
inline constexpr int kResStrings = 4;
inline constexpr int kRptStrings = 3;
extern const char* const ResString[kResStrings];
extern const char* const RptString[kRptStrings];

// The header line's values carry their own line end.
extern const char PJL_HeaderOn[];
extern const char PJL_HeaderOff[];
