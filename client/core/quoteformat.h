// Price, time and date texts of the quote windows and charts, and the rank ordering of
// column positions. Pure functions; times are taken as given (no time zone involved).
#pragma once
#include <cstdint>
#include <vector>

#include "afxstr.h"

// "%.1f" .. "%.6f" for 1 to 6 decimals, "%.f" for any other count.
CString FormatPriceDecimals(double value, int decimals);
int DaysInMonth(int year, int month);
CString FormatTwoDigits(int n);
// Up to 2400 hhmm as "hh:mm", above it hhmmss as "hh:mm:ss".
CString FormatHourMinute(int value);
// Minute periods (period <= 100): key MMddhhmm as "MM/dd hh:mm"; longer periods: key yyyyMMdd
// (day 0 the month's last day) as "yyyy/MM/dd/" and the weekday character. Empty when a
// field is out of range.
CString FormatQuoteTime(int key, int period);
// yyyyMMddhhmmss: form 2 "yyyy/MM/dd hh:mm", 1 "yyyy/MM/dd", 0 "hh:mm"; empty otherwise.
CString FormatDateTime(int64_t value, int form);
// Each value becomes its rank in ascending order (equal values keep their order). Values of
// 100 or more, and -1, are given the ranks after all others, in their order of appearance.
void RankOrder(std::vector<int>& values);
