// Formula.dll's exported interface. A CFormulaFace holds no state of its own: every member
// works on the library's single engine, bar store and formula store, so any number of them
// may exist and all are interchangeable. Everything runs on the UI thread.
//
// Returned pointers belong to the library: output series and names until the next
// SelectFormular, Calc or ResetIt through any CFormulaFace; formula names, grid texts and
// period rows until the store changes; GetLastErr's buffer always.
#pragma once

#include <cstdint>

#include "historyunit.h"

#if defined(_WIN32) && defined(FORMULA_BUILD_DLL)
#define FORMULA_API __declspec(dllexport)
#elif defined(_WIN32) && defined(FORMULA_USE_DLL)
#define FORMULA_API __declspec(dllimport)
#else
#define FORMULA_API
#endif

class CString;
class CWnd;

#pragma pack(push, 1)
// The 12-byte symbol key handed to the data callback; Formula never reads it.
struct SCodeInfo {
  char code[12];
};
#pragma pack(pop)
static_assert(sizeof(SCodeInfo) == 12, "SCodeInfo is a 12-byte key");

// The kind of data a data callback would be asked for; the engine never asks.
enum DATA_TYPE { DATA_HISTORY = 0 };

typedef int32_t (*FormulaDataCallback)(SCodeInfo code, DATA_TYPE type, void* data, short count);

// What the formula editor reports when it opens.
struct SDefineReturn {
  int32_t drawArea;   // the editor's drawing-area choice; 0 when it opens
  int32_t gridValue;  // leading number of the formula's fixed Y-axis grid text; 0 when none
};

// Tests: the program folder whose "formula" folder the store and the description files
// use from the next InitDefineTech on (empty: the library's own folder).
FORMULA_API void FormulaUseProgramFolder(const char* folder);

class FORMULA_API CFormulaFace {
 public:
  typedef float PeriodRow[12];

  CFormulaFace() {}
  CFormulaFace(const CFormulaFace&) {}
  CFormulaFace& operator=(const CFormulaFace&) { return *this; }
  virtual ~CFormulaFace() {}

  // Store: loads (InitDefineTech) and saves (ExitDefineTech) the five kinds of the formula
  // folder beside the library.
  static void InitDefineTech();
  static void ExitDefineTech();
  static int SizeAtSet(short kind);
  static char* FormuCode(int index, short kind);
  static char* FormuName(int index, short kind);
  static char* FormuEnumName(int index);

  // Windows of the formula editor and the parameter dialogs (Windows only; elsewhere each
  // returns failure, 0 or IDCANCEL, and opens nothing).
  static int OnOpenDefineTechDlg(SDefineReturn& ret, const char* name, CWnd* parent);
  static int OnOpenFormulaDesc(const char* name);
  static int OnOpenFormulaParasSet(CString& name);
  static int OnOpenSingleFormulaParasSet(CString name);

  // Engine.
  void RegisterDataIO(FormulaDataCallback callback);
  void ResetIt();
  int SelectFormular(short kind, const char* name);
  int Calc(short kind, const char* name, const SHistoryUnit* bars, short count);
  char* GetLastErr();

  int GetOutVarSize();
  char* GetOutVarWord(int i);
  int GetOutVarProperty(int i);
  float* operator[](int i);

  int GetRegParSize();
  char* GetParaName(int i);
  float GetRegParFloat(int i);
  int SetRegParFloat(int i, float value);
  // The selected formula's twelve parameter values for a chart period (0..7, larger ones
  // are 7): a copy of its row in the store, an unset row first filled from the declared
  // defaults; 1 to 12 without a selection or a parameter set. Writing to it changes nothing.
  PeriodRow& PeriodsPar(int period);
  char* GetFormulaGridInfo(char* name);
};
