// The drawing controller of one symbol: its figures, the mouse state machine, the undo
// history and the defaults new figures receive.
#pragma once
#include <vector>

#include "dt_defaults.h"
#include "graphic_item.h"
#include "painter_collection.h"

struct tagPaintor {
  DtColor lineColour;
  DtColor ghostColour;
  int penStyle;
  int penWidth;
  int state;
  CGraphicItem* currentItem;  // kept for the record, never used on restore
  CGraphicItem* ghost;
  int selectedIndex;
  int keyPointIndex;
  int toolId;
  CPainterCollection* items;  // owned
};

// Makes a figure for a tool id; null for ids without a figure class.
CGraphicItem* DtMakeTool(int toolId);

class CPaintor {
 public:
  enum { kIdle = 0, kSelected = 1, kKeyPoint = 2, kCreating = 3 };

  CPaintor();
  virtual ~CPaintor();
  CPaintor(const CPaintor&) = delete;
  CPaintor& operator=(const CPaintor&) = delete;

  int LButtonDown(int x, int y);
  int MouseMove(int x, int y);
  int LButtonUp(int x, int y);
  int KeyDown(char key);
  int CreateGraph(int toolId);
  // Starts a text icon (tool 31) with the text; 1 when creation started.
  int CreateCharIcon(const std::string& text);
  // Starts a figure the caller made (a text or symbol icon); takes ownership.
  int CreateWith(int toolId, CGraphicItem* item);
  CGraphicItem* NewGraphic();
  // Draws every figure, the ghost and the selected one; the caller double-buffers.
  void Draw(IDtCanvas* dc);
  void PreStep();
  void NextStep();
  int CanPreStep() const { return historyIndex > 0; }
  int CanNextStep() const { return historyIndex < static_cast<int>(history.size()) - 1; }
  void PushStep();
  // What the property dialog's OK applies; 0 when nothing is selected or being made.
  int ApplyProperties(const DtDefaults& props, const DtFont* font, bool saveAsDefault);
  void LoadDefaults();
  void SaveDefaults();

  DtColor lineColour = 0x0000FF;
  DtColor ghostColour = 0x00FF00;
  DtColor handleColour = 0x0000FF;
  int penStyle = 0;
  int penWidth = 1;
  int state = kIdle;
  CPainterCollection items;
  CGraphicItem* currentItem = nullptr;
  CGraphicItem* ghost = nullptr;
  int selectedIndex = -1;
  int keyPointIndex = -1;
  int toolId = 0;
  int buttonDown = 0;
  int pointAdded = 0;
  int lastX = 0, lastY = 0;
  std::vector<tagPaintor*> history;
  int historyIndex = -1;
  int dirty = 0;
  IKLine kline;

 private:
  void ReplaceGhost();
  void DeleteGhost();
  void Finish();
  void DropCurrent();
  void Restore(int index);
  static void DeleteSnapshot(tagPaintor* s);
};
