// Texts of values and times as the chart shows them.
#pragma once
#include <string>

// The value with that many decimals ("%.<n>f").
std::string FormatFloat(double value, int decimals);
// "%.<n>f" for a decimal count: the format the tables keep for their values.
std::string DecimalFormat(int decimals);
// Values up to 2400 read as hhmm and shown hh:mm, larger ones as hhmmss shown hh:mm:ss.
std::string FormatHourMinute(int time);
// A bar time key: for periods up to 100 the MMDDhhmm key as "mm/dd HH:MM", for longer ones the
// YYYYMMDD key as "YYYY/mm/dd/" and the weekday character; empty for an invalid month or day.
std::string FormatQuoteTime(unsigned key, int period);
// Two YYYYMMDD keys less than a week apart whose weekdays do not run backwards.
bool IsSameWeek(unsigned key1, unsigned key2);
// "%02d:%02d" of a minute of the day.
std::string FormatMinuteOfDay(int minute);
// Local-time "%H:%M:%S" of a quote time.
std::string FormatClock(long long seconds);
// Local date (yyyymmdd) and time (hhmmss) of a quote time; both 0 when it cannot be broken down.
void LocalDateTime(long long seconds, int* date, int* time);
// The calendar day before a yyyymmdd date.
int PreviousDay(int date);
