// The chart objects' view of the main program: the process context's request serial, quote
// link, symbol table, settings, Trade binding and window registry, the colour scheme and the
// language table. The program installs one at start-up and removes it at exit; this header
// stays free of the chart engine's records so that the program's files can include it.
#pragma once

#include <cstdint>

class CPublic;
class CColorScheme;
class CLanguageTable;

// Makes the chart objects use ctx (and the scheme and texts given, else the process-wide
// ones), and the K-line chart the drawing tools ctx bound, until RemoveProgramChartContext.
void InstallProgramChartContext(CPublic& ctx, const CColorScheme* scheme = nullptr,
                                const CLanguageTable* texts = nullptr);
void RemoveProgramChartContext();

// The trading day of a code-list record (seconds) as the charts count it: whole minutes, a
// started minute counted; 0 for a length that is not positive.
int ChartDayMinutes(int32_t daySeconds);
