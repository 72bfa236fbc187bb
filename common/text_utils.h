// Small text routines shared by the add-ons. 8-bit texts are in the system ANSI code page;
// wide texts are UTF-16 (char16_t here, wchar_t at the Win32 boundary). None of them
// allocates or depends on the C++ runtime, so the render add-on can use them as they are.
#pragma once

#include <cstddef>

// Copies `count` bytes; a count of 0 or less copies nothing.
void memcpyn(void* dst, const void* src, int count);
// Copies a string with its terminator; returns its length.
int memcpys(char* dst, const char* src);
// Number of characters before the terminator.
int ASCIIstrlen(const char* s);
// Decimal value of a digit string, value * 10 + (c - '0') for every character, unchecked.
int myatoi(const char* text);
// Case-insensitive comparison for A-Z/a-z; a byte of 128 or above starts a double-byte
// character whose second byte is compared exactly. Returns the first difference as signed
// bytes, or the difference where either string ends.
int ASCIIstrcmpi(const char* a, const char* b);
// Copies an 8-bit string, turning capital letters into telephone keypad digits.
void DecodeFaxNum(const char* src, char* dst);
// Copies at most size - 1 characters and zeroes the rest of the `size` bytes.
void CopyStringA(char* dst, const char* src, int size);
// Right-aligns the `len` characters at the start of `buf` in `width`, filling with '0';
// nothing when `len` is already `width` or more.
void padzeroA(char* buf, int len, int width);
void padzeroW(char16_t* buf, int len, int width);
// Removes leading and trailing spaces in place.
void TrimBlanksW(char16_t* text);
